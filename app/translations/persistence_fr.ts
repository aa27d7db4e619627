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
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>Le fichier contient plus de données que ce programme ne peut en lire.</translation>
    </message>
    <message id="persistence-error-file-write-protected">
        <source>The file %1 is write-protected.</source>
        <translation>Le fichier %1 est protégé en écriture.</translation>
    </message>
    <message id="persistence-error-link-loop">
        <source>The links at %1 lead in a circle and reach no file.</source>
        <translation>Les liens de %1 tournent en rond et n'atteignent aucun fichier.</translation>
    </message>
    <message id="persistence-error-folder-not-synced">
        <source>The file %1 was written, but the disk failed to secure its entry in the folder (%2): after a power cut the file may be missing or hold its earlier content.</source>
        <translation>Le fichier %1 a été écrit, mais le disque n'a pas pu sécuriser son entrée dans le dossier (%2) : après une coupure de courant, le fichier peut manquer ou garder son contenu antérieur.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Certaines parties du fichier sont endommagées et n'ont pas été chargées : %1. Enregistrer l'espace de travail sous le même nom les supprimera définitivement.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Fichier chargé de manière incomplète</translation>
    </message>
    <message id="protocol-name">
        <source>Protocol</source>
        <translation>Protocole</translation>
    </message>
    <message id="assay-name">
        <source>Assay</source>
        <translation>Essai</translation>
    </message>
    <message id="persistence-error-results-not-settled">
        <source>The results could not be completed, so nothing was written. Please try again.</source>
        <translation>Les résultats n'ont pas pu être finalisés ; rien n'a été écrit. Veuillez réessayer.</translation>
    </message>
    <message id="persistence-error-disk-full">
        <source>There is not enough space on the disk in the folder %1.</source>
        <translation>Il n'y a pas assez d'espace sur le disque dans le dossier %1.</translation>
    </message>
    <message id="persistence-error-disk-read-only">
        <source>The folder %1 lies on a disk that can only be read.</source>
        <translation>Le dossier %1 se trouve sur un disque accessible en lecture seule.</translation>
    </message>
    <message id="persistence-error-no-write-permission">
        <source>There is no permission to write in the folder %1.</source>
        <translation>Il n'y a pas l'autorisation d'écrire dans le dossier %1.</translation>
    </message>
    <message id="persistence-error-no-folder">
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n'existe pas.</translation>
    </message>
    <message id="persistence-error-write-failed">
        <source>Writing in the folder %1 failed: %2</source>
        <translation>L'écriture dans le dossier %1 a échoué : %2</translation>
    </message>
</context>
</TS>
