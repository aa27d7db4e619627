<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="persistence-error-io-read">
        <source>The file could not be opened.</source>
        <translation>No se pudo abrir el archivo.</translation>
    </message>
    <message id="persistence-error-io-write">
        <source>The file could not be written to disk.</source>
        <translation>No se pudo escribir el archivo en el disco.</translation>
    </message>
    <message id="persistence-error-malformed-document">
        <source>The file is damaged.</source>
        <translation>El archivo está dañado.</translation>
    </message>
    <message id="persistence-error-data-from-the-future">
        <source>The file is incompatible with this program version. Please try updating your installation.</source>
        <translation>El archivo no es compatible con esta versión del programa. Intente actualizar su instalación.</translation>
    </message>
    <message id="persistence-error-data-from-another-mother">
        <source>The file is incompatible with this program. Please use %1 to open this file.</source>
        <translation>El archivo no es compatible con este programa. Utilice %1 para abrirlo.</translation>
    </message>
    <message id="persistence-error-unsupported-file-type">
        <source>Unsupported file type: %1</source>
        <translation>Tipo de archivo no admitido: %1</translation>
    </message>
    <message id="persistence-error-unsupported-url-scheme">
        <source>Unsupported URL type: %1</source>
        <translation>Tipo de URL no admitido: %1</translation>
    </message>
    <message id="persistence-error-no-printer">
        <source>No printer found. Please connect a printer.</source>
        <translation>No se encontró ninguna impresora. Conecte una impresora.</translation>
    </message>
    <message id="persistence-error-print-failed">
        <source>The report could not be printed.</source>
        <translation>No se pudo imprimir el informe.</translation>
    </message>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>El archivo contiene más datos de los que este programa puede leer.</translation>
    </message>
    <message id="persistence-error-file-write-protected">
        <source>The file %1 is write-protected.</source>
        <translation>El archivo %1 está protegido contra escritura.</translation>
    </message>
    <message id="persistence-error-link-loop">
        <source>The links at %1 lead in a circle and reach no file.</source>
        <translation>Los enlaces en %1 forman un círculo y no llegan a ningún archivo.</translation>
    </message>
    <message id="persistence-error-folder-not-synced">
        <source>The file %1 was written, but the disk failed to secure its entry in the folder (%2): after a power cut the file may be missing or hold its earlier content.</source>
        <translation>El archivo %1 se escribió, pero el disco no pudo asegurar su entrada en la carpeta (%2): tras un corte de corriente, el archivo puede faltar o conservar su contenido anterior.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Algunas partes del archivo están dañadas y no se cargaron: %1. Si guarda el espacio de trabajo con el mismo nombre, se perderán definitivamente.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Archivo cargado de forma incompleta</translation>
    </message>
    <message id="protocol-name">
        <source>Protocol</source>
        <translation>Protocolo</translation>
    </message>
    <message id="assay-name">
        <source>Assay</source>
        <translation>Ensayo</translation>
    </message>
    <message id="persistence-error-results-not-settled">
        <source>The results could not be completed, so nothing was written. Please try again.</source>
        <translation>No se pudieron completar los resultados, por lo que no se escribió nada. Inténtelo de nuevo.</translation>
    </message>
    <message id="persistence-error-disk-full">
        <source>There is not enough space on the disk in the folder %1.</source>
        <translation>No hay espacio suficiente en el disco en la carpeta %1.</translation>
    </message>
    <message id="persistence-error-disk-read-only">
        <source>The folder %1 lies on a disk that can only be read.</source>
        <translation>La carpeta %1 está en un disco que solo se puede leer.</translation>
    </message>
    <message id="persistence-error-no-write-permission">
        <source>There is no permission to write in the folder %1.</source>
        <translation>No hay permiso para escribir en la carpeta %1.</translation>
    </message>
    <message id="persistence-error-no-folder">
        <source>The folder %1 does not exist.</source>
        <translation>La carpeta %1 no existe.</translation>
    </message>
    <message id="persistence-error-write-failed">
        <source>Writing in the folder %1 failed: %2</source>
        <translation>No se pudo escribir en la carpeta %1: %2</translation>
    </message>
</context>
</TS>
