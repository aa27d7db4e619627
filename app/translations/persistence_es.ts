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
</context>
</TS>
