<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>Opción de CSV</translation>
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
        <translation>Predeterminado</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>Tema de color</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>Versión de la aplicación</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>Elegir carpeta…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>Error en la exportación automática</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>Carpeta de exportación</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>Elegir carpeta de exportación</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>No se puede escribir en la carpeta de exportación. El modo automático solo se inicia con una carpeta que admita sus archivos.</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>Archivo de ensayo</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>Archivo CSV</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>Formatos de exportación</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>No se ha elegido ningún formato de archivo. El modo automático solo se inicia si escribe los resultados de cada placa en un archivo (CSV o el archivo del ensayo).</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>Modo automático</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>Modo automático detenido</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>No volver a mostrar para esta versión</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>Mostrar más...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>¿Por qué?</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>El valor del límite pertenece a la clase superior</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>Elija un color</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>Nombre</translation>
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
        <translation>Quitar etiqueta</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>Añadir entrada</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>Unidad</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>Quitar las asignaciones de los pocillos seleccionados.</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>Factor de dilución</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>Patrón de réplicas</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>Quitar la última entrada</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>Se pueden añadir como máximo %1 entradas.</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>Sugerencias</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>Versión preliminar de desarrollo --- No apta para uso en producción</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>Diagnóstico del dispositivo</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>Esta función no está disponible actualmente para el dispositivo conectado.</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>Suelte aquí un archivo de protocolo o de ensayo para abrirlo.</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>Calcular %B0</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>Restar la DO media del control NSB de todas las demás DO</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>Restar la DO media del blanco de todas las demás DO</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>Restar la DO media de S0 de todas las demás DO</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>Exportar el archivo de registro de la aplicación...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>Archivo de registro comprimido</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>Todos los archivos compatibles</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>Archivos de ensayo</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>Archivos de protocolo</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>Archivos de texto</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>Exportar informe de diagnóstico del dispositivo</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>Seleccionar archivo de protocolo o de ensayo</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>Asegúrese de que el dispositivo esté vacío y cerrado antes de ejecutar el diagnóstico. El proceso puede tardar hasta un minuto.</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>Comprobar orientación</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Insertar placa</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>Leer placa</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>como máximo %1 lecturas</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>El firmware del dispositivo conectado está dañado y debe actualizarse. Actualice el dispositivo desde la pantalla de configuración.</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;Enhorabuena&lt;/b&gt;, ha actualizado correctamente a la versión &lt;b&gt;%1&lt;/b&gt;. Novedades de esta versión:</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>El firmware del dispositivo conectado está obsoleto y tiene problemas de rendimiento conocidos. Actualice el dispositivo desde la pantalla de configuración.</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>Retire la microplaca del dispositivo.</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>La exposición prolongada a los vapores de la solución de la microplaca puede dañar el instrumento.</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>Chino</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>Japonés</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>Coreano</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>Portugués</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>Registro de la aplicación</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>Mantenimiento</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>Se descartarán todos los datos no guardados.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>Se descartarán el tipo de ensayo y las asignaciones de los pocillos de control.</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>La nueva serie sustituye a los resultados, que no se han guardado.</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>La siguiente placa del modo automático sustituye a los resultados, que no se han guardado ni exportado.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>La nueva medición sustituye a los resultados, que no se han guardado ni exportado.</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>Confirme</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>Detener la lectura</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>Seguir leyendo</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>Descartar los cambios</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>Conservar los cambios</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>Cambiar el tipo de lectura</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>Conservar el ensayo</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>Iniciar una nueva serie</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>Conservar los resultados</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Varias longitudes de onda</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>Lectura</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>Preparación</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>Descargar manual</translation>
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
        <translation>Configuración</translation>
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
        <translation>Pocillos</translation>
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
        <translation>Ranura vacía</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Insertar placa</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>Leer placa</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>Añadir etiqueta</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>Distribución de la placa</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>Elija una tabla arriba y arrastre sobre los pocillos para asignar sus entradas en la dirección del arrastre.</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>Cambiar logotipo...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>Elegir logotipo...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>Elegir un logotipo</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>Archivos de imagen</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>Quitar logotipo</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>Protocolo</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>Proveedor</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>Nombre del ensayo</translation>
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
        <translation>El modo automático se detuvo: no se pudieron exportar los resultados de la última placa. Se conservan en el espacio de trabajo; guárdelos antes de la siguiente lectura. Placas leídas: %1.</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>El modo automático se detuvo por sí mismo: ya no podía escribir sus archivos (véase abajo). Placas leídas: %1. Iniciar lo comienza de nuevo cuando la configuración le da una carpeta y un formato de archivo que puede escribir.</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>El modo automático necesita una carpeta de exportación en la que pueda escribir y un formato de archivo. Elija ambos en la configuración para iniciarlo.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>El dispositivo se desconectó mientras el modo automático esperaba una placa. El modo automático continúa cuando vuelva a estar conectado y luego espera la siguiente placa; Cancelar lo detiene.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>El dispositivo se desconectó mientras el modo automático esperaba que se retirara la placa que leyó. Cuando vuelva a estar conectado, el modo automático pide retirar esa placa, sin volver a leerla, y luego espera la siguiente placa; Cancelar lo detiene.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>El dispositivo se desconectó mientras el modo automático leía una placa; esa lectura no se conservó. Cuando vuelva a estar conectado, el modo automático vuelve a leer la placa que esté dentro y continúa; Cancelar lo detiene.</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>La lectura ha finalizado.</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>La lectura tarda unos %1 s.</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>La lectura falló por el error indicado abajo. Reintentar la inicia de nuevo; Cancelar la termina.</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>La lectura falló por el error indicado abajo. Una vez resuelto, Reintentar continúa donde se detuvo la lectura; Cancelar la termina.</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>La serie falló por el error indicado abajo y no puede continuar. Iniciar una nueva serie comienza una nueva; Cancelar la termina y conserva sus lecturas.</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>Mostrar todo</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>Mostrar lo último</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>Registro de lectura</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>El dispositivo se desconectó durante la serie, que no puede continuar. Cuando vuelva a estar conectado, Iniciar una nueva serie comienza una nueva; Cancelar la termina y conserva sus lecturas.</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>La serie se detuvo. Lecturas conservadas: %1.</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>La serie espera a su dispositivo y continúa en cuanto vuelva a estar conectado. Cancelar termina la serie y conserva sus lecturas.</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>La serie terminó antes de tiempo: su dispositivo volvió solo después de la duración de la serie. Lecturas conservadas: %1.</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>El modo automático está detenido por el fallo indicado abajo. Una vez resuelto, Reintentar continúa con el modo automático; Cancelar lo detiene.</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>El dispositivo se desconectó mientras el modo automático esperaba una placa. Cuando vuelva a estar conectado, Reintentar continúa con el modo automático; Cancelar lo detiene.</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>Se detuvo el modo automático. Placas leídas: %1. Las lecturas de la serie interrumpida permanecen en los resultados, pero no se exportaron.</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>Se detuvo el modo automático. Placas leídas: %1.</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>Lecturas: %1 de %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>Cualquiera</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>La lectura se ha cancelado. Inicie una nueva lectura cuando esté listo.</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>El dispositivo se desconectó durante la lectura. Cuando vuelva a estar conectado, Reintentar inicia la lectura de nuevo; Cancelar la termina.</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>Se está preparando la lectura. Espere, por favor.</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>Listo. Inicie la lectura cuando la distribución de la placa esté preparada.</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>Ajustes de lectura</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>Iniciar lectura</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>Lectura</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>Tipo de lectura</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>Punto final</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>Cinética</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>Aún no hay lectura.</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>Aún no hay medición. Realice una lectura para ver los valores de la placa.</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>Resultados de la placa</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>Generar informe de diagnóstico del dispositivo</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>Los cambios de idioma se aplicarán al reiniciar la aplicación. Todos los idiomas excepto el inglés están traducidos, al menos en parte, de forma automática.</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>Longitudes de onda de señal</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>Bandeja de placas: vacía</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>Bandeja de placas: placa insertada</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>Bandeja de placas: desconocido</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>No hay ninguna tabla disponible.</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>Ensayo sin título</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>Sin guardar</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>Opciones de vista</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>Parámetros de análisis</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>Elija el &lt;b&gt;tipo de ensayo&lt;/b&gt; y el &lt;b&gt;método de evaluación de datos&lt;/b&gt;. Esto influye en la interpretación de los resultados.</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>Sin evaluación</translation>
    </message>
    <message id="evaluation-template-quantitative">
        <source>Quantitative</source>
        <translation>Cuantitativo</translation>
    </message>
    <message id="evaluation-template-qualitative">
        <source>Qualitative</source>
        <translation>Cualitativo</translation>
    </message>
    <message id="evaluation-fitting-method">
        <source>Fitting Method</source>
        <translation>Método de ajuste</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>Punto a punto</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>Regresión lineal</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>Regresión 4PL</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>Regresión 5PL</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>Regresión cuadrática</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>Regresión cúbica</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>Spline natural</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>Elija un método de ajuste</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>Limitar la extrapolación de la concentración</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>Modo automático</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>Tiempo de integración personalizado</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Varias longitudes de onda</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>La extrapolación de las concentraciones calculadas se limita a la concentración máxima conocida de los estándares multiplicada por el factor de extrapolación.</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>Usar curva estándar predefinida</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>Cargue los parámetros de la curva estándar de un ensayo anterior o introduzca los valores manualmente.</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>Fórmula de entrada</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>Este gráfico muestra la distribución de los valores de entrada calculados para muestras y controles. El color de fondo indica los límites de clasificación.</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>Esta &lt;b&gt;curva&lt;/b&gt; representa el mejor ajuste de los valores de los estándares. Al elegir el método de regresión adecuado, se minimiza la distancia de la curva a cada punto. Con la curva estándar se calcula la &lt;b&gt;concentración&lt;/b&gt; de cada muestra.</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>ID de muestra</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>Valor de entrada</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>Sin valor de entrada para %1: %2</translation>
    </message>
    <message id="plot-axis-concentration">
        <source>Concentration (%1)</source>
        <translation>Concentración (%1)</translation>
    </message>
    <message id="plot-axis-concentration-no-unit">
        <source>Concentration</source>
        <translation>Concentración</translation>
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
        <translation>Añadir clase debajo</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>Quitar clase</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>Límite inferior de la clase superior</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>Valores por encima de todos los límites</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>Nueva etiqueta</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>El separador decimal no puede ser una comilla doble, un salto de línea ni el delimitador.</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>El delimitador no puede ser una comilla doble, un salto de línea ni el separador decimal.</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>Excluido del ajuste: un ajuste logístico no admite concentraciones negativas.</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>No aplicado: el tiempo de integración debe estar entre %1 s y %2 s.</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>Una clasificación tiene como máximo %1 etiquetas.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>Hay una lectura en curso. Se detendrá.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>Hay una lectura en curso. Se detendrá y se descartarán todos los datos no guardados.</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>Longitud de onda (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>Lectura %1 de %2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>Formato de documento portátil</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>Archivo CSV</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>Factor</translation>
    </message>
</context>
</TS>
