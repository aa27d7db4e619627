<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>El archivo contiene más datos de los que este programa puede leer.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Algunas partes del archivo están dañadas y no se cargaron: %1. Si guarda el espacio de trabajo con el mismo nombre, se perderán definitivamente.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Archivo cargado de forma incompleta</translation>
    </message>
</context>
</TS>
