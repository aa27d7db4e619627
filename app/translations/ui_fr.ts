<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>Option CSV</translation>
    </message>
    <message id="app-csv-option-custom">
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message id="app-csv-option-custom-decimal-point">
        <source>Decimal point</source>
        <translation>Séparateur décimal</translation>
    </message>
    <message id="app-csv-option-custom-delimiter">
        <source>Delimiter</source>
        <translation>Délimiteur</translation>
    </message>
    <message id="app-csv-option-default">
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>Thème de couleurs</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>Version de l’application</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>Choisir un dossier…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>Échec de l'exportation automatique</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>Dossier d’exportation</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>Choisir le dossier d’exportation</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>Impossible d'écrire dans le dossier d'exportation. Le mode automatique ne démarre qu'avec un dossier qui accepte ses fichiers.</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>Fichier d’essai</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>Fichier CSV</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>Formats d’exportation</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>Aucun format de fichier n'est choisi. Le mode automatique ne démarre que s'il écrit les résultats de chaque plaque dans un fichier (CSV ou le fichier d'essai).</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>Mode automatique</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>Mode automatique arrêté</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>Ne plus afficher pour cette version</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>Afficher plus...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>Pourquoi ?</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>La valeur limite appartient à la classe supérieure</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>Veuillez choisir une couleur</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message id="custom-label-notes-placeholdertext">
        <source>Notes</source>
        <translation>Remarques</translation>
    </message>
    <message id="custom-label-shortname-label">
        <source>Abbreviation</source>
        <translation>Abréviation</translation>
    </message>
    <message id="custom-label-tooltip-remove-label">
        <source>Remove Label</source>
        <translation>Supprimer l’étiquette</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>Ajouter une entrée</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>Supprimer les attributions des puits sélectionnés.</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>Facteur de dilution</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>Motif des réplicats</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>Supprimer la dernière entrée</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>Au plus %1 entrées peuvent être ajoutées.</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>Suggestions</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>Préversion de développement --- Ne pas utiliser en production</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>Diagnostic de l’appareil</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>Cette fonction n’est actuellement pas prise en charge pour l’appareil connecté.</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>Déposez ici un fichier de protocole ou d’essai pour l’ouvrir.</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>Calculer %B0</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>Soustraire la DO moyenne du contrôle NSB de toutes les autres DO</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>Soustraire la DO moyenne des blancs de toutes les autres DO</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>Soustraire la DO moyenne de S0 de toutes les autres DO</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>Exporter le fichier journal de l’application...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>Fichier journal compressé</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>Tous les fichiers pris en charge</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>Fichiers d’essai</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>Fichiers de protocole</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>Fichiers texte</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>Exporter le rapport de diagnostic de l’appareil</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>Sélectionner un fichier de protocole ou d’essai</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>Veuillez vérifier que l’appareil est vide et fermé avant de lancer le diagnostic. L’opération peut durer jusqu’à une minute.</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>Vérifier l’orientation</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Insérer la plaque</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>Lire la plaque</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>Intervalle</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>au plus %1 lectures</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>Le micrologiciel de l’appareil connecté est endommagé et doit être mis à jour. Veuillez mettre à jour l’appareil depuis l’écran des paramètres.</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;Félicitations&lt;/b&gt;, la mise à jour vers la version &lt;b&gt;%1&lt;/b&gt; a réussi ! Les nouveautés de cette version :</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>Le micrologiciel de l’appareil connecté est obsolète et présente des problèmes de performances connus. Veuillez mettre à jour l’appareil depuis l’écran des paramètres.</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>Veuillez retirer la microplaque de l’appareil.</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>Une exposition prolongée aux vapeurs de la solution contenue dans la microplaque peut endommager l’instrument.</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>Chinois</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>Japonais</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>Coréen</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>Portugais</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>Journalisation de l’application</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>Toutes les données non enregistrées seront perdues.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>Le type d’essai et les affectations des puits de contrôle seront supprimés.</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>La nouvelle série remplace les résultats, qui n’ont pas été enregistrés.</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>La prochaine plaque du mode automatique remplace les résultats, qui n’ont été ni enregistrés ni exportés.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>La nouvelle mesure remplace les résultats, qui n’ont été ni enregistrés ni exportés.</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>Veuillez confirmer</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>Arrêter la lecture</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>Continuer la lecture</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>Abandonner les modifications</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>Conserver les modifications</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>Changer le type de lecture</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>Conserver l’essai</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>Lancer une nouvelle série</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>Conserver les résultats</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Plusieurs longueurs d’onde</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>Lecture</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>Préparation</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>Télécharger le manuel</translation>
    </message>
    <message id="navigation-open-project">
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message id="navigation-save-project">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="navigation-settings">
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message id="o96-formulaeditor-heading-input">
        <source>Input</source>
        <translation>Saisie</translation>
    </message>
    <message id="o96-formulaeditor-heading-operators">
        <source>Operators</source>
        <translation>Opérateurs</translation>
    </message>
    <message id="o96-formulaeditor-heading-wells">
        <source>Wells</source>
        <translation>Puits</translation>
    </message>
    <message id="o96-formulaeditor-mainheading">
        <source>Formula Editor</source>
        <translation>Éditeur de formules</translation>
    </message>
    <message id="o96-step-calibration">
        <source>Calibrate</source>
        <translation>Calibrer</translation>
    </message>
    <message id="o96-step-empty-slot">
        <source>Empty Slot</source>
        <translation>Fente vide</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Insérer la plaque</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>Lire la plaque</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>Ajouter une étiquette</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>Plan de plaque</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>Choisissez un tableau ci-dessus, puis faites glisser sur les puits pour leur attribuer ses entrées dans le sens du glissement.</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>Changer de logo...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>Choisir un logo...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>Choisir un logo</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>Fichiers image</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>Supprimer le logo</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>Protocole</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>Fournisseur</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>Nom de l’essai</translation>
    </message>
    <message id="rapid-mode">
        <source>Rapid Mode</source>
        <translation>Mode rapide</translation>
    </message>
    <message id="readout-abort">
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message id="readout-auto-mode-export-failed">
        <source>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</source>
        <translation>Le mode automatique a été arrêté : les résultats de la dernière plaque n'ont pas pu être exportés. Ils sont conservés dans l'espace de travail ; enregistrez-les avant la prochaine lecture. Plaques lues : %1.</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>Le mode automatique s'est arrêté de lui-même : il ne pouvait plus écrire ses fichiers (voir ci-dessous). Plaques lues : %1. Démarrer le relance dès que la configuration lui donne un dossier et un format de fichier qu'il peut écrire.</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>Le mode automatique a besoin d'un dossier d'exportation dans lequel il peut écrire et d'un format de fichier. Choisissez les deux dans la configuration pour le démarrer.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>L'appareil a été déconnecté pendant que le mode automatique attendait une plaque. Le mode automatique reprend dès qu'il est reconnecté, puis attend la plaque suivante ; Interrompre l'arrête.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>L'appareil a été déconnecté pendant que le mode automatique attendait le retrait de la plaque qu'il a lue. Dès qu'il est reconnecté, le mode automatique demande de retirer cette plaque, sans la relire, puis attend la plaque suivante ; Interrompre l'arrête.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>L'appareil a été déconnecté pendant que le mode automatique lisait une plaque ; cette lecture n'a pas été conservée. Dès qu'il est reconnecté, le mode automatique relit la plaque présente et continue ; Interrompre l'arrête.</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>La lecture est terminée.</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>La lecture dure environ %1 s.</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>La lecture a échoué à cause du défaut ci-dessous. Réessayer la recommence ; Interrompre la termine.</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>La lecture a échoué à cause du défaut ci-dessous. Une fois celui-ci levé, Réessayer reprend la lecture là où elle s'est arrêtée ; Interrompre la termine.</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>La série a échoué à cause du défaut ci-dessous et ne peut pas continuer. Lancer une nouvelle série en commence une autre ; Interrompre la termine et garde ses lectures.</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>Tout afficher</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>Afficher les dernières</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>Journal de lecture</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>L'appareil a été déconnecté pendant la série, qui ne peut pas continuer. Une fois reconnecté, Lancer une nouvelle série en commence une autre ; Interrompre la termine et garde ses lectures.</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>La série a été interrompue. Lectures conservées : %1.</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>La série attend son appareil et reprend dès qu'il est de nouveau connecté. Interrompre termine la série et conserve ses lectures.</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>La série a été écourtée : son appareil n'est revenu qu'après la durée de la série. Lectures conservées : %1.</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>Le mode automatique est suspendu par l'erreur ci-dessous. Une fois celle-ci corrigée, Réessayer reprend le mode automatique ; Interrompre l'arrête.</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>L'appareil a été déconnecté pendant que le mode automatique attendait une plaque. Une fois reconnecté, Réessayer reprend le mode automatique ; Interrompre l'arrête.</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>Le mode automatique a été arrêté. Plaques lues : %1. Les lectures de la série interrompue restent dans les résultats mais n'ont pas été exportées.</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>Le mode automatique a été arrêté. Plaques lues : %1.</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>Lectures : %1 sur %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>Indifférente</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>La lecture a été interrompue. Lancez une nouvelle lecture lorsque vous êtes prêt.</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>L'appareil a été déconnecté pendant la lecture. Une fois qu'il est reconnecté, Réessayer relance la lecture ; Interrompre y met fin.</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>La lecture est en préparation. Veuillez patienter.</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>Prêt. Lancez la lecture une fois le plan de plaque établi.</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>Paramètres de lecture</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>Lancer la lecture</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>Lecture</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>Type de lecture</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>Point final</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>Cinétique</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>Aucune lecture pour l’instant.</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>Aucune mesure pour l’instant. Lancez une lecture pour voir les valeurs de la plaque.</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>Résultats de la plaque</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>Générer le rapport de diagnostic de l’appareil</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>Le changement de langue prendra effet après le redémarrage de l’application. Toutes les langues sauf l’anglais sont traduites au moins en partie automatiquement.</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>Longueurs d’onde du signal</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>Tiroir à plaque : vide</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>Tiroir à plaque : plaque insérée</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>Tiroir à plaque : inconnu</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>Aucun tableau disponible.</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>Essai sans titre</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>Non enregistré</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>Options d’affichage</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>Paramètres d’analyse</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>Choisissez le &lt;b&gt;type d’essai&lt;/b&gt; et la &lt;b&gt;méthode d’évaluation des données&lt;/b&gt;. Ce choix influe sur l’interprétation des résultats.</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>Aucune évaluation</translation>
    </message>
    <message id="evaluation-template-quantitative">
        <source>Quantitative</source>
        <translation>Quantitatif</translation>
    </message>
    <message id="evaluation-template-qualitative">
        <source>Qualitative</source>
        <translation>Qualitatif</translation>
    </message>
    <message id="evaluation-fitting-method">
        <source>Fitting Method</source>
        <translation>Méthode d’ajustement</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>Point à point</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>Régression linéaire</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>Régression 4PL</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>Régression 5PL</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>Régression quadratique</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>Régression cubique</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>Spline naturelle</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>Choisissez une méthode d’ajustement</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>Limiter l’extrapolation des concentrations</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>Mode automatique</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>Temps d’intégration personnalisé</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Plusieurs longueurs d’onde</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>L’extrapolation des concentrations calculées est limitée à la concentration connue la plus élevée des étalons multipliée par le facteur d’extrapolation.</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>Utiliser une courbe d’étalonnage prédéfinie</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>Chargez les paramètres de la courbe d’étalonnage d’un essai précédent ou saisissez les valeurs manuellement.</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>Formule d’entrée</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>Ce graphique montre la distribution des valeurs d’entrée calculées pour les échantillons et les contrôles. La couleur de fond indique les limites de classification.</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>Cette &lt;b&gt;courbe&lt;/b&gt; représente le meilleur ajustement des valeurs des étalons. Le choix de la bonne méthode de régression minimise la distance entre la courbe et chaque point. La courbe d’étalonnage permet de calculer la &lt;b&gt;concentration&lt;/b&gt; de chaque échantillon.</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>ID de l’échantillon</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>Valeur d’entrée</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>Pas de valeur d'entrée pour %1 : %2</translation>
    </message>
    <message id="plot-axis-concentration">
        <source>Concentration (%1)</source>
        <translation>Concentration (%1)</translation>
    </message>
    <message id="plot-axis-concentration-no-unit">
        <source>Concentration</source>
        <translation>Concentration</translation>
    </message>
    <message id="plot-axis-optical-density-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="trigger-export">
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message id="trigger-print">
        <source>Print...</source>
        <translation>Imprimer...</translation>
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
        <translation>Exporter en PDF</translation>
    </message>
    <message id="file-dialog-title-export-project-csv">
        <source>Export As CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message id="classification-add-class">
        <source>Add Class Below</source>
        <translation>Ajouter une classe en dessous</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>Supprimer la classe</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>Limite inférieure de la classe au-dessus</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>Valeurs au-dessus de toutes les limites</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>Nouvelle étiquette</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>Le séparateur décimal ne peut pas être un guillemet double, un saut de ligne ni le délimiteur.</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>Le délimiteur ne peut pas être un guillemet double, un saut de ligne ni le séparateur décimal.</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>Exclu de l'ajustement : un ajustement logistique n'accepte pas de concentrations négatives.</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>Non appliqué : le temps d'intégration doit être compris entre %1 s et %2 s.</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>Une classification compte au plus %1 étiquettes.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>Une lecture est en cours. Elle sera arrêtée.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>Une lecture est en cours. Elle sera arrêtée et toutes les données non enregistrées seront perdues.</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>Longueur d’onde (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>Lecture %1 sur %2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>Format de document portable</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>Fichier CSV</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>Facteur</translation>
    </message>
</context>
</TS>
