<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>Opção de CSV</translation>
    </message>
    <message id="app-csv-option-custom">
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message id="app-csv-option-custom-decimal-point">
        <source>Decimal point</source>
        <translation>Separador decimal</translation>
    </message>
    <message id="app-csv-option-custom-delimiter">
        <source>Delimiter</source>
        <translation>Delimitador</translation>
    </message>
    <message id="app-csv-option-default">
        <source>Default</source>
        <translation>Predefinido</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>Tema de cores</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>Escuro</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>Versão da aplicação</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>Escolher pasta…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>Falha na exportação automática</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>Pasta de exportação</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>Escolher pasta de exportação</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>Não é possível gravar na pasta de exportação. O modo automático só inicia com uma pasta que aceite seus arquivos.</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>Arquivo de ensaio</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>Arquivo CSV</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>Formatos de exportação</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>Nenhum formato de arquivo foi escolhido. O modo automático só inicia quando grava os resultados de cada placa em um arquivo (CSV ou o arquivo do ensaio).</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>Modo automático</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>Modo automático parado</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>Não voltar a mostrar nesta versão</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>Mostrar mais...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>Porquê?</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>O próprio valor-limite pertence à classe acima</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>Escolha uma cor</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message id="custom-label-notes-placeholdertext">
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message id="custom-label-shortname-label">
        <source>Abbreviation</source>
        <translation>Abreviatura</translation>
    </message>
    <message id="custom-label-tooltip-remove-label">
        <source>Remove Label</source>
        <translation>Remover etiqueta</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>Adicionar entrada</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>Unidade</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>Remover as atribuições dos poços selecionados.</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>Fator de diluição</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>Padrão de réplicas</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>Remover a última entrada</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>Podem ser adicionadas no máximo %1 entradas.</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>Sugestões</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>Pré-visualização de desenvolvimento --- Não usar em produção</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>Diagnóstico do dispositivo</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>Esta função não é atualmente suportada pelo dispositivo ligado.</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>Largue aqui um ficheiro de protocolo ou de ensaio para o abrir.</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>Calcular %B0</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>Subtrair a DO média do controlo NSB de todas as outras DO</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>Subtrair a DO média do branco de todas as outras DO</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>Subtrair a DO média de S0 de todas as outras DO</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>Exportar o ficheiro de registo da aplicação...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>Ficheiro de registo comprimido</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>Todos os ficheiros suportados</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>Ficheiros de ensaio</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>Ficheiros de protocolo</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>Ficheiros de texto</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>Exportar relatório de diagnóstico do dispositivo</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>Selecionar ficheiro de protocolo ou de ensaio</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>Guardar projeto</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>Certifique-se de que o dispositivo está vazio e fechado antes de executar o diagnóstico. O processo pode demorar até um minuto.</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>Verificar orientação</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Inserir placa</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>Ler placa</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>Duração</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>no máximo %1 leituras</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>O firmware do dispositivo ligado está danificado e tem de ser atualizado. Atualize o dispositivo a partir do ecrã de definições.</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;Parabéns&lt;/b&gt;, atualizou com êxito para a versão &lt;b&gt;%1&lt;/b&gt;! Novidades desta versão:</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>O firmware do dispositivo ligado está desatualizado e tem problemas de desempenho conhecidos. Atualize o dispositivo a partir do ecrã de definições.</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>Retire a microplaca do dispositivo.</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>A exposição prolongada aos vapores da solução na microplaca pode danificar o instrumento.</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>Chinês</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>Inglês</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>Francês</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>Alemão</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>Japonês</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>Coreano</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>Português</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>Espanhol</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>Registo da aplicação</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>Manutenção</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>Todos os dados não guardados serão descartados.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>O tipo de ensaio e as atribuições dos poços de controlo serão descartados.</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>A nova série substitui os resultados, que não foram guardados.</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>A próxima placa do modo automático substitui os resultados, que não foram guardados nem exportados.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>A nova medição substitui os resultados, que não foram guardados nem exportados.</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>Confirme</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>Parar a leitura</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>Continuar a leitura</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>Descartar as alterações</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>Manter as alterações</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>Mudar o tipo de leitura</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>Manter o ensaio</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>Iniciar nova série</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>Manter os resultados</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Vários comprimentos de onda</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>Leitura</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>Preparação</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>Novo</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>Transferir manual</translation>
    </message>
    <message id="navigation-open-project">
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message id="navigation-save-project">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="navigation-settings">
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message id="o96-formulaeditor-heading-input">
        <source>Input</source>
        <translation>Entrada</translation>
    </message>
    <message id="o96-formulaeditor-heading-operators">
        <source>Operators</source>
        <translation>Operadores</translation>
    </message>
    <message id="o96-formulaeditor-heading-wells">
        <source>Wells</source>
        <translation>Poços</translation>
    </message>
    <message id="o96-formulaeditor-mainheading">
        <source>Formula Editor</source>
        <translation>Editor de fórmulas</translation>
    </message>
    <message id="o96-step-calibration">
        <source>Calibrate</source>
        <translation>Calibrar</translation>
    </message>
    <message id="o96-step-empty-slot">
        <source>Empty Slot</source>
        <translation>Ranhura vazia</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Inserir placa</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>Ler placa</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>Adicionar etiqueta</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>Limpar</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>Disposição da placa</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>Escolha uma tabela acima e arraste sobre os poços para lhes atribuir as entradas no sentido do arrasto.</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>Alterar logotipo...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>Escolher logotipo...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>Escolher um logotipo</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>Arquivos de imagem</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>Remover logotipo</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>Protocolo</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>Fornecedor</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>Nome do ensaio</translation>
    </message>
    <message id="rapid-mode">
        <source>Rapid Mode</source>
        <translation>Modo rápido</translation>
    </message>
    <message id="readout-abort">
        <source>Abort</source>
        <translation>Cancelar</translation>
    </message>
    <message id="readout-auto-mode-export-failed">
        <source>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</source>
        <translation>O modo automático foi interrompido: os resultados da última placa não puderam ser exportados. Eles são mantidos no espaço de trabalho; salve-os antes da próxima leitura. Placas lidas: %1.</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>O modo automático parou por si: já não conseguia gravar os seus ficheiros (ver abaixo). Placas lidas: %1. Iniciar recomeça-o quando a configuração lhe der uma pasta e um formato de ficheiro que possa gravar.</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>O modo automático precisa de uma pasta de exportação na qual possa gravar e de um formato de arquivo. Escolha ambos na configuração para iniciá-lo.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>O dispositivo foi desconectado enquanto o modo automático aguardava uma placa. O modo automático continua quando estiver conectado novamente e então aguarda a próxima placa; Cancelar o encerra.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>O dispositivo foi desconectado enquanto o modo automático aguardava a remoção da placa que leu. Quando estiver conectado novamente, o modo automático pede a remoção dessa placa, sem a ler de novo, e então aguarda a próxima placa; Cancelar o encerra.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>O dispositivo foi desconectado enquanto o modo automático lia uma placa; essa leitura não foi guardada. Quando estiver conectado novamente, o modo automático lê de novo a placa inserida e continua; Cancelar o encerra.</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>A leitura terminou.</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>A leitura leva cerca de %1 s.</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>A leitura falhou pela falha abaixo. Tentar novamente a inicia de novo; Cancelar a encerra.</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>A leitura falhou pela falha abaixo. Quando ela for resolvida, Tentar novamente continua de onde a leitura parou; Cancelar a encerra.</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>A série falhou pela falha abaixo e não pode continuar. Iniciar nova série começa uma nova; Cancelar a encerra e mantém suas leituras.</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>Mostrar tudo</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>Mostrar as últimas</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>Registro de leitura</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>O dispositivo foi desconectado durante a série, que não pode continuar. Quando estiver conectado novamente, Iniciar nova série começa uma nova; Cancelar a encerra e mantém suas leituras.</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>A série foi interrompida. Leituras mantidas: %1.</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>A série aguarda o seu dispositivo e continua assim que ele for ligado novamente. Cancelar termina a série e mantém as suas leituras.</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>A série terminou antes do tempo: o seu dispositivo só voltou após a duração da série. Leituras mantidas: %1.</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>O modo automático está parado pela falha abaixo. Depois de resolvida, Tentar novamente continua o modo automático; Cancelar o encerra.</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>O dispositivo foi desconectado enquanto o modo automático aguardava uma placa. Quando estiver conectado novamente, Tentar novamente continua o modo automático; Cancelar o encerra.</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>O modo automático foi parado. Placas lidas: %1. As leituras da série interrompida permanecem nos resultados, mas não foram exportadas.</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>O modo automático foi parado. Placas lidas: %1.</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>Leituras: %1 de %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>Qualquer</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>A leitura foi cancelada. Inicie uma nova leitura quando estiver pronto.</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>O dispositivo foi desconectado durante a leitura. Quando estiver conectado novamente, Tentar novamente reinicia a leitura; Cancelar a encerra.</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>A leitura está sendo preparada. Aguarde.</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>Pronto. Inicie a leitura quando a disposição da placa estiver preparada.</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>Tentar novamente</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>Definições de leitura</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>Iniciar leitura</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>Leitura</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>Tipo de leitura</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>Ponto final</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>Cinética</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>Nenhum</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>Ainda sem leitura.</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>Ainda sem medição. Efetue uma leitura para ver os valores da placa.</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>Resultados da placa</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>Gerar relatório de diagnóstico do dispositivo</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>As alterações de idioma entram em vigor depois de reiniciar a aplicação. Todos os idiomas, exceto o inglês, foram traduzidos, pelo menos em parte, por tradução automática.</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>Comprimentos de onda do sinal</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>Compartimento de placa: vazio</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>Compartimento de placa: placa inserida</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>Compartimento de placa: desconhecido</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>Nenhuma tabela disponível.</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>Ensaio sem título</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>Não guardado</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>Opções de visualização</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>Parâmetros de análise</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>Escolha o &lt;b&gt;tipo de ensaio&lt;/b&gt; e o &lt;b&gt;método de avaliação dos dados&lt;/b&gt;. Isto influencia a interpretação dos resultados.</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>Sem avaliação</translation>
    </message>
    <message id="evaluation-template-quantitative">
        <source>Quantitative</source>
        <translation>Quantitativo</translation>
    </message>
    <message id="evaluation-template-qualitative">
        <source>Qualitative</source>
        <translation>Qualitativo</translation>
    </message>
    <message id="evaluation-fitting-method">
        <source>Fitting Method</source>
        <translation>Método de ajuste</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>Ponto a ponto</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>Regressão linear</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>Regressão 4PL</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>Regressão 5PL</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>Regressão quadrática</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>Regressão cúbica</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>Spline natural</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>Escolha um método de ajuste</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>Limitar a extrapolação da concentração</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>Modo automático</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>Tempo de integração personalizado</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Vários comprimentos de onda</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>A extrapolação das concentrações calculadas é limitada à concentração máxima conhecida dos padrões multiplicada pelo fator de extrapolação.</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>Usar curva padrão predefinida</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>Carregue os parâmetros da curva padrão de um ensaio anterior ou introduza os valores manualmente.</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>Fórmula de entrada</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>Este gráfico mostra a distribuição dos valores de entrada calculados para amostras e controlos. A cor de fundo indica os limites de classificação.</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>Esta &lt;b&gt;curva&lt;/b&gt; representa o melhor ajuste dos valores dos padrões. Ao escolher o método de regressão certo, a distância da curva a cada ponto é minimizada. Com a curva padrão, calcula-se a &lt;b&gt;concentração&lt;/b&gt; de cada amostra.</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>ID da amostra</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>Valor de entrada</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>Sem valor de entrada para %1: %2</translation>
    </message>
    <message id="plot-axis-concentration">
        <source>Concentration (%1)</source>
        <translation>Concentração (%1)</translation>
    </message>
    <message id="plot-axis-concentration-no-unit">
        <source>Concentration</source>
        <translation>Concentração</translation>
    </message>
    <message id="plot-axis-optical-density-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="trigger-export">
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message id="trigger-print">
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message id="export-format-pdf">
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message id="export-format-csv">
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message id="file-dialog-title-export-project-pdf">
        <source>Export As PDF</source>
        <translation>Exportar como PDF</translation>
    </message>
    <message id="file-dialog-title-export-project-csv">
        <source>Export As CSV</source>
        <translation>Exportar como CSV</translation>
    </message>
    <message id="classification-add-class">
        <source>Add Class Below</source>
        <translation>Adicionar classe abaixo</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>Remover classe</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>Limite inferior da classe acima</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>Valores acima de todos os limites</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>Nova etiqueta</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>O separador decimal não pode ser aspas duplas, uma quebra de linha nem o delimitador.</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>O delimitador não pode ser aspas duplas, uma quebra de linha nem o separador decimal.</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>Excluído do ajuste: um ajuste logístico não aceita concentrações negativas.</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>Não aplicado: o tempo de integração deve estar entre %1 s e %2 s.</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>Uma classificação tem no máximo %1 etiquetas.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>Uma leitura está em curso. Ela será interrompida.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>Uma leitura está em curso. Ela será interrompida e todos os dados não guardados serão descartados.</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>Comprimento de onda (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>Leitura %1 de %2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>Formato de documento portátil</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>Arquivo CSV</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>Fator</translation>
    </message>
</context>
</TS>
