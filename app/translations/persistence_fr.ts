<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>Le fichier contient plus de données que ce programme ne peut en lire.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Certaines parties du fichier sont endommagées et n'ont pas été chargées : %1. Enregistrer l'espace de travail sous le même nom les supprimera définitivement.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Fichier chargé de manière incomplète</translation>
    </message>
</context>
</TS>
