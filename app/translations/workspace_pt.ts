<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="message-dialog-title-document-load-failed">
        <source>Error loading file</source>
        <translation>Erro ao carregar o ficheiro</translation>
    </message>
    <message id="message-dialog-text-document-load-failed">
        <source>The file '%1' could not be loaded.</source>
        <translation>Não foi possível carregar o ficheiro '%1'.</translation>
    </message>
    <message id="message-dialog-text-download-too-slow">
        <source>The download did not finish within %1 seconds.</source>
        <translation>O download não terminou em %1 segundos.</translation>
    </message>
    <message id="message-dialog-title-document-save-failed">
        <source>Error saving file</source>
        <translation>Erro ao guardar o ficheiro</translation>
    </message>
    <message id="message-dialog-text-document-save-failed">
        <source>The file '%1' could not be saved.
%2</source>
        <translation>Não foi possível guardar o ficheiro '%1'.
%2</translation>
    </message>
    <message id="message-dialog-title-log-file-export-failed">
        <source>Error saving file</source>
        <translation>Erro ao guardar o ficheiro</translation>
    </message>
    <message id="message-dialog-text-log-file-export-failed">
        <source>The log file could not be exported.</source>
        <translation>Não foi possível exportar o ficheiro de registo.</translation>
    </message>
    <message id="message-dialog-title-device-diagnostic-export-failed">
        <source>Error saving file</source>
        <translation>Erro ao guardar o ficheiro</translation>
    </message>
    <message id="message-dialog-text-device-diagnostic-export-failed">
        <source>The device diagnostic file could not be generated.</source>
        <translation>Não foi possível gerar o ficheiro de diagnóstico do dispositivo.</translation>
    </message>
    <message id="message-dialog-title-print-failed">
        <source>Printing failed</source>
        <translation>Falha na impressão</translation>
    </message>
    <message id="workspace-error-export-no-writer">
        <source>The file %1 was not written: the program is not ready to write files.</source>
        <translation>O arquivo %1 não foi gravado: o programa não está pronto para gravar arquivos.</translation>
    </message>
</context>
</TS>
