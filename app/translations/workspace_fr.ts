<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="message-dialog-title-document-load-failed">
        <source>Error loading file</source>
        <translation>Erreur lors du chargement du fichier</translation>
    </message>
    <message id="message-dialog-text-document-load-failed">
        <source>The file '%1' could not be loaded.</source>
        <translation>Le fichier '%1' n’a pas pu être chargé.</translation>
    </message>
    <message id="message-dialog-text-download-too-slow">
        <source>The download did not finish within %1 seconds.</source>
        <translation>Le téléchargement ne s’est pas terminé en %1 secondes.</translation>
    </message>
    <message id="message-dialog-title-document-save-failed">
        <source>Error saving file</source>
        <translation>Erreur lors de l’enregistrement du fichier</translation>
    </message>
    <message id="message-dialog-text-document-save-failed">
        <source>The file '%1' could not be saved.
%2</source>
        <translation>Le fichier '%1' n’a pas pu être enregistré.
%2</translation>
    </message>
    <message id="message-dialog-title-log-file-export-failed">
        <source>Error saving file</source>
        <translation>Erreur lors de l’enregistrement du fichier</translation>
    </message>
    <message id="message-dialog-text-log-file-export-failed">
        <source>The log file could not be exported.</source>
        <translation>Le fichier journal n’a pas pu être exporté.</translation>
    </message>
    <message id="message-dialog-title-device-diagnostic-export-failed">
        <source>Error saving file</source>
        <translation>Erreur lors de l’enregistrement du fichier</translation>
    </message>
    <message id="message-dialog-text-device-diagnostic-export-failed">
        <source>The device diagnostic file could not be generated.</source>
        <translation>Le fichier de diagnostic de l’appareil n’a pas pu être généré.</translation>
    </message>
    <message id="message-dialog-title-print-failed">
        <source>Printing failed</source>
        <translation>Échec de l'impression</translation>
    </message>
    <message id="workspace-error-export-no-writer">
        <source>The file %1 was not written: the program is not ready to write files.</source>
        <translation>Le fichier %1 n’a pas été écrit : le programme n’est pas prêt à écrire des fichiers.</translation>
    </message>
</context>
</TS>
