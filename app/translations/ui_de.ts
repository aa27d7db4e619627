<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>CSV-Option</translation>
    </message>
    <message id="app-csv-option-custom">
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message id="app-csv-option-custom-decimal-point">
        <source>Decimal point</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message id="app-csv-option-custom-delimiter">
        <source>Delimiter</source>
        <translation>Feldtrennzeichen</translation>
    </message>
    <message id="app-csv-option-default">
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>Farbschema</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>App-Version</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>Ordner wählen…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>Automatischer Export fehlgeschlagen</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>Exportordner</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>Exportordner wählen</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>In den Exportordner kann nicht geschrieben werden. Der automatische Modus startet nur mit einem Ordner, der seine Dateien aufnimmt.</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>Assay-Datei</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>CSV-Datei</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>Exportformate</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>Es ist kein Dateiformat gewählt. Der automatische Modus startet nur, wenn er die Ergebnisse jeder Platte in eine Datei schreibt (CSV oder die Assay-Datei).</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>Automatikmodus</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>Automatischer Modus beendet</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>Für diese Version nicht mehr anzeigen</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>Mehr anzeigen...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>Warum?</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>Der Grenzwert selbst gehört zur Klasse darüber</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>Bitte wählen Sie eine Farbe</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="custom-label-notes-placeholdertext">
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message id="custom-label-shortname-label">
        <source>Abbreviation</source>
        <translation>Kürzel</translation>
    </message>
    <message id="custom-label-tooltip-remove-label">
        <source>Remove Label</source>
        <translation>Kennzeichnung entfernen</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>Zuweisungen der ausgewählten Wells entfernen.</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>Verdünnungsfaktor</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>Replikatmuster</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>Letzten Eintrag entfernen</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>Es können höchstens %1 Einträge angelegt werden.</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>Vorschläge</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>Entwicklungsvorschau --- Nicht für den Produktiveinsatz</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>Gerätediagnose</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>Diese Funktion wird für das verbundene Gerät derzeit nicht unterstützt.</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>Legen Sie hier eine Protokoll- oder Assay-Datei ab, um sie zu öffnen.</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>%B0 berechnen</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>Mittlere OD der NSB-Kontrollen von allen anderen ODs abziehen</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>Mittlere OD der Leerwerte von allen anderen ODs abziehen</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>Mittlere OD von S0 von allen anderen ODs abziehen</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>App-Protokolldatei exportieren...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>Komprimierte Protokolldatei</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>Assay-Dateien</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>Protokolldateien</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>Gerätediagnosebericht exportieren</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>Protokoll- oder Assay-Datei auswählen</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>Bitte stellen Sie sicher, dass das Gerät leer und geschlossen ist, bevor Sie die Diagnose starten. Der Vorgang kann bis zu einer Minute dauern.</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>Ausrichtung prüfen</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Platte einsetzen</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>Platte messen</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>höchstens %1 Messungen</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>Die Firmware des verbundenen Geräts ist beschädigt und muss aktualisiert werden. Bitte aktualisieren Sie das Gerät in den Einstellungen.</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;Herzlichen Glückwunsch&lt;/b&gt;, Sie haben erfolgreich auf Version &lt;b&gt;%1&lt;/b&gt; aktualisiert! Die Neuerungen dieser Version:</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>Die Firmware des verbundenen Geräts ist veraltet und hat bekannte Leistungsprobleme. Bitte aktualisieren Sie das Gerät in den Einstellungen.</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>Bitte entnehmen Sie die Mikroplatte aus dem Gerät.</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>Dämpfe der Lösung in der Mikroplatte können das Gerät beschädigen, wenn sie längere Zeit einwirken.</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>App-Protokollierung</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>Wartung</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>Alle nicht gespeicherten Daten werden verworfen.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>Der Assay-Typ und die Zuordnungen der Kontroll-Wells werden verworfen.</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>Die neue Messreihe ersetzt die Ergebnisse, die nicht gespeichert wurden.</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>Die nächste Platte des automatischen Modus ersetzt die Ergebnisse, die weder gespeichert noch exportiert wurden.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>Die neue Messung ersetzt die Ergebnisse, die weder gespeichert noch exportiert wurden.</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>Bitte bestätigen</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>Messung beenden</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>Weiter messen</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>Änderungen behalten</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>Messart wechseln</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>Assay behalten</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>Neue Messreihe starten</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>Ergebnisse behalten</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Mehrere Wellenlängen</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>Messung</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>Einrichtung</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>Handbuch herunterladen</translation>
    </message>
    <message id="navigation-open-project">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="navigation-save-project">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="navigation-settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="o96-formulaeditor-heading-input">
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message id="o96-formulaeditor-heading-operators">
        <source>Operators</source>
        <translation>Operatoren</translation>
    </message>
    <message id="o96-formulaeditor-heading-wells">
        <source>Wells</source>
        <translation>Wells</translation>
    </message>
    <message id="o96-formulaeditor-mainheading">
        <source>Formula Editor</source>
        <translation>Formeleditor</translation>
    </message>
    <message id="o96-step-calibration">
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message id="o96-step-empty-slot">
        <source>Empty Slot</source>
        <translation>Leerer Schacht</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Platte einsetzen</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>Platte messen</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>Kennzeichnung hinzufügen</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>Plattenbelegung</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>Wählen Sie oben eine Tabelle und ziehen Sie dann über die Wells, um ihre Einträge in Zugrichtung zuzuweisen.</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>Logo ändern...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>Logo wählen...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>Logo wählen</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>Bilddateien</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>Logo entfernen</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>Hersteller</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>Assay-Name</translation>
    </message>
    <message id="rapid-mode">
        <source>Rapid Mode</source>
        <translation>Schnellmodus</translation>
    </message>
    <message id="readout-abort">
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="readout-auto-mode-export-failed">
        <source>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</source>
        <translation>Der automatische Modus wurde beendet: Die Ergebnisse der letzten Platte konnten nicht exportiert werden. Sie bleiben im Arbeitsbereich; speichern Sie sie vor der nächsten Messung. Gelesene Platten: %1.</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>Der automatische Modus hat sich selbst beendet: Er konnte seine Dateien nicht mehr schreiben (siehe unten). Gelesene Platten: %1. Starten beginnt ihn erneut, sobald die Einrichtung ihm einen Ordner und ein Dateiformat gibt, die er schreiben kann.</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>Der automatische Modus braucht einen Exportordner, in den er schreiben kann, und ein Dateiformat. Wählen Sie beides in der Einrichtung aus, um ihn zu starten.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>Das Gerät wurde getrennt, während der automatische Modus auf eine Platte wartete. Der automatische Modus geht weiter, sobald es wieder verbunden ist, und wartet dann auf die nächste Platte; Abbrechen beendet ihn.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>Das Gerät wurde getrennt, während der automatische Modus auf die Entnahme der gemessenen Platte wartete. Sobald es wieder verbunden ist, bittet der automatische Modus darum, diese Platte zu entnehmen, ohne sie erneut zu messen, und wartet dann auf die nächste Platte; Abbrechen beendet ihn.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>Das Gerät wurde getrennt, während der automatische Modus eine Platte maß; diese Messung wurde nicht behalten. Sobald es wieder verbunden ist, misst der automatische Modus die Platte im Schacht erneut und geht weiter; Abbrechen beendet ihn.</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>Fortfahren</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>Die Messung ist abgeschlossen.</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>Die Messung dauert etwa %1 s.</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>Die Messung ist wegen des unten genannten Fehlers fehlgeschlagen. Wiederholen startet sie neu; Abbrechen beendet sie.</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>Die Messung ist wegen des unten genannten Fehlers fehlgeschlagen. Sobald er behoben ist, setzt Wiederholen die Messung dort fort, wo sie stehen blieb; Abbrechen beendet sie.</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>Die Messreihe ist wegen des unten genannten Fehlers fehlgeschlagen und kann nicht fortgesetzt werden. Neue Messreihe starten beginnt eine neue; Abbrechen beendet sie und behält ihre Messungen.</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>Alle anzeigen</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>Neueste anzeigen</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>Messprotokoll</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>Das Gerät wurde während der Messreihe getrennt, die nicht fortgesetzt werden kann. Sobald es wieder verbunden ist, beginnt Neue Messreihe starten eine neue; Abbrechen beendet sie und behält ihre Messungen.</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>Die Messreihe wurde abgebrochen. Behaltene Messungen: %1.</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>Die Messreihe wartet auf ihr Gerät und wird fortgesetzt, sobald es wieder verbunden ist. Abbrechen beendet die Messreihe und behält ihre Messungen.</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>Die Messreihe wurde vorzeitig beendet: ihr Gerät war erst nach der Dauer der Messreihe wieder verbunden. Behaltene Messungen: %1.</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>Der automatische Modus wird durch den unten genannten Fehler angehalten. Sobald er behoben ist, setzt Wiederholen den automatischen Modus fort; Abbrechen beendet ihn.</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>Das Gerät wurde getrennt, während der automatische Modus auf eine Platte wartete. Sobald es wieder verbunden ist, setzt Wiederholen den automatischen Modus fort; Abbrechen beendet ihn.</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>Der automatische Modus wurde beendet. Gemessene Platten: %1. Die Messungen der abgebrochenen Serie bleiben in den Ergebnissen, wurden aber nicht exportiert.</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>Der automatische Modus wurde beendet. Gemessene Platten: %1.</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>Messungen: %1 von %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>Beliebig</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>Die Messung wurde abgebrochen. Starten Sie eine neue Messung, sobald Sie bereit sind.</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>Die Verbindung zum Gerät wurde während der Messung getrennt. Sobald es wieder verbunden ist, startet Wiederholen die Messung neu; Abbrechen beendet sie.</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>Die Messung wird vorbereitet. Bitte warten.</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>Bereit. Starten Sie die Messung, sobald die Plattenbelegung eingerichtet ist.</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>Messeinstellungen</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>Messung starten</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>Messung</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>Messart</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>Endpunkt</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>Kinetik</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>Noch keine Messung.</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>Noch keine Messung. Führen Sie eine Messung durch, um die Werte der Platte zu sehen.</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>Plattenergebnisse</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>Gerätediagnosebericht erstellen</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>Eine geänderte Sprache wird nach einem Neustart der App wirksam. Alle Sprachen außer Englisch sind zumindest teilweise maschinell übersetzt.</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>Messwellenlängen</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>Plattenfach: leer</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>Plattenfach: Platte eingelegt</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>Plattenfach: unbekannt</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>Keine Tabelle verfügbar.</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>Unbenannter Assay</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>Ansichtsoptionen</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>Auswertungsparameter</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>Wählen Sie die &lt;b&gt;Assay-Art&lt;/b&gt; und die &lt;b&gt;Auswertungsmethode&lt;/b&gt;. Beide bestimmen, wie die Ergebnisse interpretiert werden.</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>Keine Auswertung</translation>
    </message>
    <message id="evaluation-template-quantitative">
        <source>Quantitative</source>
        <translation>Quantitativ</translation>
    </message>
    <message id="evaluation-template-qualitative">
        <source>Qualitative</source>
        <translation>Qualitativ</translation>
    </message>
    <message id="evaluation-fitting-method">
        <source>Fitting Method</source>
        <translation>Anpassungsmethode</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>Punkt-zu-Punkt</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>Lineare Regression</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>4PL-Regression</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>5PL-Regression</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>Quadratische Regression</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>Kubische Regression</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>Natürlicher Spline</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>Anpassungsmethode wählen</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>Extrapolation der Konzentration begrenzen</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>Automatikmodus</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>Benutzerdefinierte Integrationszeit</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Mehrere Wellenlängen</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>Die Extrapolation berechneter Konzentrationen wird auf die höchste bekannte Standardkonzentration multipliziert mit dem Extrapolationsfaktor begrenzt.</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>Vordefinierte Standardkurve verwenden</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>Laden Sie die Parameter der Standardkurve aus einem früheren Assay oder geben Sie die Werte von Hand ein.</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>Eingabeformel</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>Dieses Diagramm zeigt die Verteilung der berechneten Eingabewerte für Proben und Kontrollen. Die Hintergrundfarbe zeigt die Klassengrenzen.</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>Diese &lt;b&gt;Kurve&lt;/b&gt; ist die beste Anpassung an die Standardwerte. Mit der passenden Regressionsmethode wird der Abstand der Kurve zu jedem Punkt minimiert. Aus der Standardkurve wird die &lt;b&gt;Konzentration&lt;/b&gt; jeder Probe berechnet.</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>Proben-ID</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>Eingabewert</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>Kein Eingabewert für %1: %2</translation>
    </message>
    <message id="plot-axis-concentration">
        <source>Concentration (%1)</source>
        <translation>Konzentration (%1)</translation>
    </message>
    <message id="plot-axis-concentration-no-unit">
        <source>Concentration</source>
        <translation>Konzentration</translation>
    </message>
    <message id="plot-axis-optical-density-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="trigger-export">
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message id="trigger-print">
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message id="export-format-pdf">
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message id="export-format-csv">
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message id="file-dialog-title-export-project-pdf">
        <source>Export As PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message id="file-dialog-title-export-project-csv">
        <source>Export As CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message id="classification-add-class">
        <source>Add Class Below</source>
        <translation>Klasse darunter hinzufügen</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>Klasse entfernen</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>Untergrenze der Klasse darüber</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>Werte über allen Grenzen</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>Bezeichnung</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>Neue Bezeichnung</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>Das Dezimalzeichen darf kein doppeltes Anführungszeichen, kein Zeilenumbruch und nicht das Trennzeichen sein.</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>Das Trennzeichen darf kein doppeltes Anführungszeichen, kein Zeilenumbruch und nicht das Dezimalzeichen sein.</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>Nicht in der Anpassung: Eine logistische Anpassung nimmt keine negativen Konzentrationen.</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>Nicht übernommen: Die Integrationszeit muss zwischen %1 s und %2 s liegen.</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>Eine Klassifizierung hat höchstens %1 Bezeichnungen.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>Eine Messung läuft. Sie wird abgebrochen.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>Eine Messung läuft. Sie wird abgebrochen, und alle nicht gespeicherten Daten gehen verloren.</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>Wellenlänge (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>Messung %1 von %2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>PDF-Dokument</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>CSV-Datei</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>Faktor</translation>
    </message>
</context>
</TS>
