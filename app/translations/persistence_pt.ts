<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name></name>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>O arquivo contém mais dados do que este programa consegue ler.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Partes do arquivo estão danificadas e não foram carregadas: %1. Salvar o espaço de trabalho com o mesmo nome as removerá definitivamente.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Arquivo carregado de forma incompleta</translation>
    </message>
</context>
</TS>
