<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="persistence-error-io-read">
        <source>The file could not be opened.</source>
        <translation>Não foi possível abrir o ficheiro.</translation>
    </message>
    <message id="persistence-error-io-write">
        <source>The file could not be written to disk.</source>
        <translation>Não foi possível gravar o ficheiro no disco.</translation>
    </message>
    <message id="persistence-error-malformed-document">
        <source>The file is damaged.</source>
        <translation>O ficheiro está danificado.</translation>
    </message>
    <message id="persistence-error-data-from-the-future">
        <source>The file is incompatible with this program version. Please try updating your installation.</source>
        <translation>O ficheiro é incompatível com esta versão do programa. Tente atualizar a sua instalação.</translation>
    </message>
    <message id="persistence-error-data-from-another-mother">
        <source>The file is incompatible with this program. Please use %1 to open this file.</source>
        <translation>O ficheiro é incompatível com este programa. Utilize %1 para o abrir.</translation>
    </message>
    <message id="persistence-error-unsupported-file-type">
        <source>Unsupported file type: %1</source>
        <translation>Tipo de ficheiro não suportado: %1</translation>
    </message>
    <message id="persistence-error-unsupported-url-scheme">
        <source>Unsupported URL type: %1</source>
        <translation>Tipo de URL não suportado: %1</translation>
    </message>
    <message id="persistence-error-no-printer">
        <source>No printer found. Please connect a printer.</source>
        <translation>Nenhuma impressora encontrada. Ligue uma impressora.</translation>
    </message>
    <message id="persistence-error-print-failed">
        <source>The report could not be printed.</source>
        <translation>Não foi possível imprimir o relatório.</translation>
    </message>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>O arquivo contém mais dados do que este programa consegue ler.</translation>
    </message>
    <message id="persistence-error-file-write-protected">
        <source>The file %1 is write-protected.</source>
        <translation>O arquivo %1 está protegido contra gravação.</translation>
    </message>
    <message id="persistence-error-link-loop">
        <source>The links at %1 lead in a circle and reach no file.</source>
        <translation>Os links em %1 formam um círculo e não chegam a nenhum arquivo.</translation>
    </message>
    <message id="persistence-error-folder-not-synced">
        <source>The file %1 was written, but the disk failed to secure its entry in the folder (%2): after a power cut the file may be missing or hold its earlier content.</source>
        <translation>O arquivo %1 foi gravado, mas o disco não conseguiu garantir sua entrada na pasta (%2): após uma queda de energia, o arquivo pode faltar ou manter o conteúdo anterior.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Partes do arquivo estão danificadas e não foram carregadas: %1. Salvar o espaço de trabalho com o mesmo nome as removerá definitivamente.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Arquivo carregado de forma incompleta</translation>
    </message>
    <message id="protocol-name">
        <source>Protocol</source>
        <translation>Protocolo</translation>
    </message>
    <message id="assay-name">
        <source>Assay</source>
        <translation>Ensaio</translation>
    </message>
    <message id="persistence-error-results-not-settled">
        <source>The results could not be completed, so nothing was written. Please try again.</source>
        <translation>Não foi possível concluir os resultados, por isso nada foi gravado. Tente novamente.</translation>
    </message>
    <message id="persistence-error-disk-full">
        <source>There is not enough space on the disk in the folder %1.</source>
        <translation>Não há espaço suficiente no disco na pasta %1.</translation>
    </message>
    <message id="persistence-error-disk-read-only">
        <source>The folder %1 lies on a disk that can only be read.</source>
        <translation>A pasta %1 está num disco que só pode ser lido.</translation>
    </message>
    <message id="persistence-error-no-write-permission">
        <source>There is no permission to write in the folder %1.</source>
        <translation>Não há permissão para escrever na pasta %1.</translation>
    </message>
    <message id="persistence-error-no-folder">
        <source>The folder %1 does not exist.</source>
        <translation>A pasta %1 não existe.</translation>
    </message>
    <message id="persistence-error-write-failed">
        <source>Writing in the folder %1 failed: %2</source>
        <translation>Falha ao escrever na pasta %1: %2</translation>
    </message>
</context>
</TS>
