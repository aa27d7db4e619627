<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>The file holds more data than this program can read.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>File loaded incompletely</translation>
    </message>
</context>
</TS>
