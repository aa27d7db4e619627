<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>CSV Option</translation>
    </message>
    <message id="app-csv-option-custom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="app-csv-option-custom-decimal-point">
        <source>Decimal point</source>
        <translation>Decimal point</translation>
    </message>
    <message id="app-csv-option-custom-delimiter">
        <source>Delimiter</source>
        <translation>Delimiter</translation>
    </message>
    <message id="app-csv-option-default">
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>Color theme</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>App version</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>Choose Folder…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>Automatic Export Failed</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>Export Folder</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>Choose Export Folder</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>Assay File</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>CSV File</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>Export Formats</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>Automatic Mode</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>Automatic Mode Stopped</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>Don't show again for this version</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>Show More...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>Show Why...</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>A limit's own value belongs to the class above</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>Please choose a color</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="custom-label-notes-placeholdertext">
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message id="custom-label-shortname-label">
        <source>Abbreviation</source>
        <translation>Abbreviation</translation>
    </message>
    <message id="custom-label-tooltip-remove-label">
        <source>Remove Label</source>
        <translation>Remove Label</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>Add Entry</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>Remove assignments from selected wells.</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>Dilution Factor</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>Duplication Pattern</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>Remove Bottom Entry</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>At most %1 entries can be added.</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>Suggestions</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>Development Preview --- Not for Production Use</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>Device Diagnostics</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>This feature is currently not supported for the connected device.</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>Drop a protocol or assay file here to open.</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>Calculate %B0</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>Subtract NSB Contol average OD from all other ODs</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>Subtract Blank average OD from all other ODs</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>Subtract S0 average OD from all other ODs</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>Export app log file...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>Compressed Log File</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>All Supported Files</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>Assay Files</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>Protocol Files</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>Text files</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>Export Device Diagnostic Report</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>Select Protocol or Assay File</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>Save Project</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>Check Orientation</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Insert Plate</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>Read Plate</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>Interval</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>at most %1 readouts</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>Please remove the microplate from the device.</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>French</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>German</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>App Logging</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>All unsaved data will be discarded.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>The assay type and the assignments of the control wells will be discarded.</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>The new series replaces the results, which have not been saved.</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>The new readout replaces the results, which have been neither saved nor exported.</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>Please Confirm</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>Stop Readout</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>Keep Reading</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>Discard Changes</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>Keep Changes</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>Change Readout Type</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>Keep Assay</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>Start New Series</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>Keep Results</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Multiple Wavelengths</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>Readout</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>Download Manual</translation>
    </message>
    <message id="navigation-open-project">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="navigation-save-project">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="navigation-settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="o96-formulaeditor-heading-input">
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message id="o96-formulaeditor-heading-operators">
        <source>Operators</source>
        <translation>Operators</translation>
    </message>
    <message id="o96-formulaeditor-heading-wells">
        <source>Wells</source>
        <translation>Wells</translation>
    </message>
    <message id="o96-formulaeditor-mainheading">
        <source>Formula Editor</source>
        <translation>Formula Editor</translation>
    </message>
    <message id="o96-step-calibration">
        <source>Calibrate</source>
        <translation>Calibrate</translation>
    </message>
    <message id="o96-step-empty-slot">
        <source>Empty Slot</source>
        <translation>Empty Slot</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>Insert Plate</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>Read Plate</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>Add Label</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>Plate Layout</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>Change Logo...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>Choose Logo...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>Choose a Logo</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>Image files</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>Remove Logo</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>Supplier</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>Assay Name</translation>
    </message>
    <message id="rapid-mode">
        <source>Rapid Mode</source>
        <translation>Rapid Mode</translation>
    </message>
    <message id="readout-abort">
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message id="readout-auto-mode-export-failed">
        <source>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</source>
        <translation>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>The readout has finished.</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>The readout takes about %1 s.</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>The readout failed for the fault below. Retry starts it anew; Abort ends it.</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>Show All</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>Show Latest</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>Readout Log</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>The series was stopped. Readouts kept: %1.</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>Automatic mode was stopped. Plates read: %1.</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>Readouts: %1 of %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>Any</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>The readout was aborted. Start a new readout when you are ready.</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>The readout is being prepared. Please wait.</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>Ready. Start the readout when the plate layout is set up.</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>Readout Settings</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>Start Readout</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>Readout</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>Readout Type</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>Endpoint</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>Kinetic</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>No readout yet.</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>No measurement yet. Run a readout to see the plate's values.</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>Plate Results</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>Generate Device Diagnostics Report</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>Signal Wavelengths</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>Plate slot: empty</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>Plate slot: plate inserted</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>Plate slot: unknown</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>No table available.</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>Untitled Assay</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>Unsaved</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>View Options</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>Analysis Parameters</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>No Evaluation</translation>
    </message>
    <message id="evaluation-template-quantitative">
        <source>Quantitative</source>
        <translation>Quantitative</translation>
    </message>
    <message id="evaluation-template-qualitative">
        <source>Qualitative</source>
        <translation>Qualitative</translation>
    </message>
    <message id="evaluation-fitting-method">
        <source>Fitting Method</source>
        <translation>Fitting Method</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>Point-to-Point</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>Linear Regression</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>4PL Regression</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>5PL Regression</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>Quadratic Regression</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>Cubic Regression</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>Natural Spline</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>Choose a fitting method</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>Limit Concentration Extrapolation</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>Automatic Mode</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>Custom Integration Time</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>Multiple Wavelengths</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>Use Predefined Standard Curve</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>Load standard curve parameters from a previously run assay or input the values manually.</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>Input Formula</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>Sample ID</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>Input Value</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>No input value for %1: %2</translation>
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
        <translation>Export</translation>
    </message>
    <message id="trigger-print">
        <source>Print...</source>
        <translation>Print...</translation>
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
        <translation>Export As PDF</translation>
    </message>
    <message id="file-dialog-title-export-project-csv">
        <source>Export As CSV</source>
        <translation>Export As CSV</translation>
    </message>
    <message id="classification-add-class">
        <source>Add Class Below</source>
        <translation>Add Class Below</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>Remove Class</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>Lower Limit of the Class Above</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>Values above every limit</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>New Label</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>The decimal point can't be a double quote, a line break or the delimiter.</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>The delimiter can't be a double quote, a line break or the decimal point.</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>Left out of the fit: a logistic fit takes no negative concentrations.</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>Not applied: the integration time must lie between %1 s and %2 s.</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>A classification holds at most %1 labels.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>A readout is running. It will be stopped.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>A readout is running. It will be stopped, and all unsaved data will be discarded.</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>Wavelength (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>Readout %1 of %2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>Portable Document Format</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>CSV File</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>Factor</translation>
    </message>
</context>
</TS>
