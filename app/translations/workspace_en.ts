<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="message-dialog-title-document-load-failed">
        <source>Error loading file</source>
        <translation>Error loading file</translation>
    </message>
    <message id="message-dialog-text-document-load-failed">
        <source>The file '%1' could not be loaded.</source>
        <translation>The file '%1' could not be loaded.</translation>
    </message>
    <message id="message-dialog-text-download-too-slow">
        <source>The download did not finish within %1 seconds.</source>
        <translation>The download did not finish within %1 seconds.</translation>
    </message>
    <message id="message-dialog-title-document-save-failed">
        <source>Error saving file</source>
        <translation>Error saving file</translation>
    </message>
    <message id="message-dialog-text-document-save-failed">
        <source>The file '%1' could not be saved.
%2</source>
        <translation>The file '%1' could not be saved.
%2</translation>
    </message>
    <message id="message-dialog-title-log-file-export-failed">
        <source>Error saving file</source>
        <translation>Error saving file</translation>
    </message>
    <message id="message-dialog-text-log-file-export-failed">
        <source>The log file could not be exported.</source>
        <translation>The log file could not be exported.</translation>
    </message>
    <message id="message-dialog-title-device-diagnostic-export-failed">
        <source>Error saving file</source>
        <translation>Error saving file</translation>
    </message>
    <message id="message-dialog-text-device-diagnostic-export-failed">
        <source>The device diagnostic file could not be generated.</source>
        <translation>The device diagnostic file could not be generated.</translation>
    </message>
    <message id="message-dialog-title-print-failed">
        <source>Printing failed</source>
        <translation>Printing failed</translation>
    </message>
    <message id="workspace-error-export-no-writer">
        <source>The file %1 was not written: the program is not ready to write files.</source>
        <translation>The file %1 was not written: the program is not ready to write files.</translation>
    </message>
</context>
</TS>
