<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="persistence-error-io-read">
        <source>The file could not be opened.</source>
        <translation>Le fichier n’a pas pu être ouvert.</translation>
    </message>
    <message id="persistence-error-io-write">
        <source>The file could not be written to disk.</source>
        <translation>Le fichier n’a pas pu être écrit sur le disque.</translation>
    </message>
    <message id="persistence-error-malformed-document">
        <source>The file is damaged.</source>
        <translation>Le fichier est endommagé.</translation>
    </message>
    <message id="persistence-error-data-from-the-future">
        <source>The file is incompatible with this program version. Please try updating your installation.</source>
        <translation>Le fichier est incompatible avec cette version du programme. Veuillez mettre à jour votre installation.</translation>
    </message>
    <message id="persistence-error-data-from-another-mother">
        <source>The file is incompatible with this program. Please use %1 to open this file.</source>
        <translation>Le fichier est incompatible avec ce programme. Veuillez utiliser %1 pour l’ouvrir.</translation>
    </message>
    <message id="persistence-error-unsupported-file-type">
        <source>Unsupported file type: %1</source>
        <translation>Type de fichier non pris en charge : %1</translation>
    </message>
    <message id="persistence-error-unsupported-url-scheme">
        <source>Unsupported URL type: %1</source>
        <translation>Type d’URL non pris en charge : %1</translation>
    </message>
    <message id="persistence-error-no-printer">
        <source>No printer found. Please connect a printer.</source>
        <translation>Aucune imprimante trouvée. Veuillez connecter une imprimante.</translation>
    </message>
    <message id="persistence-error-print-failed">
        <source>The report could not be printed.</source>
        <translation>Le rapport n’a pas pu être imprimé.</translation>
    </message>
</context>
</TS>
