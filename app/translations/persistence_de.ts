<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="persistence-error-io-read">
        <source>The file could not be opened.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message id="persistence-error-io-write">
        <source>The file could not be written to disk.</source>
        <translation>Die Datei konnte nicht auf den Datenträger geschrieben werden.</translation>
    </message>
    <message id="persistence-error-malformed-document">
        <source>The file is damaged.</source>
        <translation>Die Datei ist beschädigt.</translation>
    </message>
    <message id="persistence-error-data-from-the-future">
        <source>The file is incompatible with this program version. Please try updating your installation.</source>
        <translation>Die Datei ist mit dieser Programmversion nicht kompatibel. Bitte aktualisieren Sie Ihre Installation.</translation>
    </message>
    <message id="persistence-error-data-from-another-mother">
        <source>The file is incompatible with this program. Please use %1 to open this file.</source>
        <translation>Die Datei ist mit diesem Programm nicht kompatibel. Bitte öffnen Sie die Datei mit %1.</translation>
    </message>
    <message id="persistence-error-unsupported-file-type">
        <source>Unsupported file type: %1</source>
        <translation>Nicht unterstützter Dateityp: %1</translation>
    </message>
    <message id="persistence-error-unsupported-url-scheme">
        <source>Unsupported URL type: %1</source>
        <translation>Nicht unterstützter URL-Typ: %1</translation>
    </message>
    <message id="persistence-error-no-printer">
        <source>No printer found. Please connect a printer.</source>
        <translation>Kein Drucker gefunden. Bitte schließen Sie einen Drucker an.</translation>
    </message>
    <message id="persistence-error-print-failed">
        <source>The report could not be printed.</source>
        <translation>Der Bericht konnte nicht gedruckt werden.</translation>
    </message>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>Die Datei enthält mehr Daten, als dieses Programm lesen kann.</translation>
    </message>
    <message id="persistence-error-file-write-protected">
        <source>The file %1 is write-protected.</source>
        <translation>Die Datei %1 ist schreibgeschützt.</translation>
    </message>
    <message id="persistence-error-link-loop">
        <source>The links at %1 lead in a circle and reach no file.</source>
        <translation>Die Verknüpfungen bei %1 führen im Kreis und erreichen keine Datei.</translation>
    </message>
    <message id="persistence-error-folder-not-synced">
        <source>The file %1 was written, but the disk failed to secure its entry in the folder (%2): after a power cut the file may be missing or hold its earlier content.</source>
        <translation>Die Datei %1 wurde geschrieben, aber die Festplatte konnte ihren Eintrag im Ordner nicht sichern (%2): Nach einem Stromausfall kann die Datei fehlen oder ihren früheren Inhalt haben.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>Teile der Datei sind beschädigt und wurden nicht geladen: %1. Wenn Sie den Arbeitsbereich unter demselben Namen speichern, gehen sie endgültig verloren.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>Datei unvollständig geladen</translation>
    </message>
    <message id="protocol-name">
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message id="assay-name">
        <source>Assay</source>
        <translation>Assay</translation>
    </message>
    <message id="persistence-error-results-not-settled">
        <source>The results could not be completed, so nothing was written. Please try again.</source>
        <translation>Die Ergebnisse konnten nicht fertiggestellt werden, daher wurde nichts geschrieben. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="persistence-error-disk-full">
        <source>There is not enough space on the disk in the folder %1.</source>
        <translation>Auf dem Datenträger ist nicht genügend Speicherplatz im Ordner %1 frei.</translation>
    </message>
    <message id="persistence-error-disk-read-only">
        <source>The folder %1 lies on a disk that can only be read.</source>
        <translation>Der Ordner %1 liegt auf einem Datenträger, der nur gelesen werden kann.</translation>
    </message>
    <message id="persistence-error-no-write-permission">
        <source>There is no permission to write in the folder %1.</source>
        <translation>Im Ordner %1 fehlt die Berechtigung zum Schreiben.</translation>
    </message>
    <message id="persistence-error-no-folder">
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message id="persistence-error-write-failed">
        <source>Writing in the folder %1 failed: %2</source>
        <translation>Das Schreiben im Ordner %1 ist fehlgeschlagen: %2</translation>
    </message>
</context>
</TS>
