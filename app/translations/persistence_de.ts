<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>Die Datei enthält mehr Daten, als dieses Programm lesen kann.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Teile der Datei sind beschädigt und wurden nicht geladen: %1. Wenn Sie den Arbeitsbereich unter demselben Namen speichern, gehen sie endgültig verloren.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Datei unvollständig geladen</translation>
    </message>
</context>
</TS>
