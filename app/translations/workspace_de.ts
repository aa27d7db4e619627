<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="message-dialog-title-document-load-failed">
        <source>Error loading file</source>
        <translation>Fehler beim Laden der Datei</translation>
    </message>
    <message id="message-dialog-text-document-load-failed">
        <source>The file '%1' could not be loaded.</source>
        <translation>Die Datei '%1' konnte nicht geladen werden.</translation>
    </message>
    <message id="message-dialog-text-download-too-slow">
        <source>The download did not finish within %1 seconds.</source>
        <translation>Der Download wurde nicht innerhalb von %1 Sekunden abgeschlossen.</translation>
    </message>
    <message id="message-dialog-title-document-save-failed">
        <source>Error saving file</source>
        <translation>Fehler beim Speichern der Datei</translation>
    </message>
    <message id="message-dialog-text-document-save-failed">
        <source>The file '%1' could not be saved.
%2</source>
        <translation>Die Datei '%1' konnte nicht gespeichert werden.
%2</translation>
    </message>
    <message id="message-dialog-title-log-file-export-failed">
        <source>Error saving file</source>
        <translation>Fehler beim Speichern der Datei</translation>
    </message>
    <message id="message-dialog-text-log-file-export-failed">
        <source>The log file could not be exported.</source>
        <translation>Die Protokolldatei konnte nicht exportiert werden.</translation>
    </message>
    <message id="message-dialog-title-device-diagnostic-export-failed">
        <source>Error saving file</source>
        <translation>Fehler beim Speichern der Datei</translation>
    </message>
    <message id="message-dialog-text-device-diagnostic-export-failed">
        <source>The device diagnostic file could not be generated.</source>
        <translation>Die Diagnosedatei des Geräts konnte nicht erstellt werden.</translation>
    </message>
    <message id="message-dialog-title-print-failed">
        <source>Printing failed</source>
        <translation>Drucken fehlgeschlagen</translation>
    </message>
    <message id="workspace-error-export-no-writer">
        <source>The file %1 was not written: the program is not ready to write files.</source>
        <translation>Die Datei %1 wurde nicht geschrieben: Das Programm ist nicht bereit, Dateien zu schreiben.</translation>
    </message>
</context>
</TS>
