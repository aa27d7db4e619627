<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>CSV 选项</translation>
    </message>
    <message id="app-csv-option-custom">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="app-csv-option-custom-decimal-point">
        <source>Decimal point</source>
        <translation>小数点</translation>
    </message>
    <message id="app-csv-option-custom-delimiter">
        <source>Delimiter</source>
        <translation>分隔符</translation>
    </message>
    <message id="app-csv-option-default">
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>颜色主题</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>应用版本</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>选择文件夹…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>自动导出失败</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>导出文件夹</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>选择导出文件夹</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>无法写入导出文件夹。只有在文件夹可以存放其文件时，自动模式才会启动。</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>检测文件</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>CSV 文件</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>导出格式</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>未选择文件格式。只有在将每块板的结果写入文件（CSV 或检测文件）时，自动模式才会启动。</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>自动模式</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>自动模式已停止</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>此版本不再显示</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>显示更多...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>查看原因...</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>界限值本身属于上方类别</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>请选择颜色</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message id="custom-label-notes-placeholdertext">
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message id="custom-label-shortname-label">
        <source>Abbreviation</source>
        <translation>缩写</translation>
    </message>
    <message id="custom-label-tooltip-remove-label">
        <source>Remove Label</source>
        <translation>删除标签</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>添加条目</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>清除所选孔的分配。</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>稀释倍数</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>复孔模式</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>删除最后一个条目</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>最多可添加 %1 个条目。</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>建议</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>开发预览版 --- 请勿用于生产</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>设备诊断</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>所连接的设备目前不支持此功能。</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>将协议文件或检测文件拖放到此处即可打开。</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>计算 %B0</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>从所有其他 OD 中减去 NSB 对照的平均 OD</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>从所有其他 OD 中减去空白的平均 OD</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>从所有其他 OD 中减去 S0 的平均 OD</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>导出应用日志文件...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>压缩的日志文件</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>所有支持的文件</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>检测文件</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>协议文件</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>文本文件</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>导出设备诊断报告</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>选择协议文件或检测文件</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>保存项目</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>运行诊断前，请确保设备为空且已关闭。该过程最多需要一分钟。</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>检查方向</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>放入板</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>读板</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>持续时间</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>最多 %1 次读数</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>所连接设备的固件已损坏，需要更新。请在设置界面中更新设备。</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;恭喜&lt;/b&gt;，您已成功更新到版本 &lt;b&gt;%1&lt;/b&gt;！本版本的亮点：</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>所连接设备的固件已过时，存在已知的性能问题。请在设置界面中更新设备。</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>请从设备中取出微孔板。</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>长时间暴露于微孔板中溶液的蒸气可能会损坏仪器。</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>葡萄牙语</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>西班牙语</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>应用日志</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>所有未保存的数据都将被丢弃。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>检测类型和对照孔的分配将被丢弃。</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>新的系列将替换尚未保存的结果。</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>自动模式的下一块微孔板将替换既未保存也未导出的结果。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>新的测量将替换既未保存也未导出的结果。</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>请确认</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>停止读数</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>继续读数</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>放弃更改</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>保留更改</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>更改读数类型</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>保留检测</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>开始新系列</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>保留结果</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>多波长</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>读数</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>准备</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>下载手册</translation>
    </message>
    <message id="navigation-open-project">
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message id="navigation-save-project">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="navigation-settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="o96-formulaeditor-heading-input">
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message id="o96-formulaeditor-heading-operators">
        <source>Operators</source>
        <translation>运算符</translation>
    </message>
    <message id="o96-formulaeditor-heading-wells">
        <source>Wells</source>
        <translation>孔</translation>
    </message>
    <message id="o96-formulaeditor-mainheading">
        <source>Formula Editor</source>
        <translation>公式编辑器</translation>
    </message>
    <message id="o96-step-calibration">
        <source>Calibrate</source>
        <translation>校准</translation>
    </message>
    <message id="o96-step-empty-slot">
        <source>Empty Slot</source>
        <translation>清空插槽</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>放入板</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>读板</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>添加标签</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>板布局</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>先在上方选择一个表，然后在孔上拖动，按拖动方向分配表中的条目。</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>更改徽标...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>选择徽标...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>选择徽标</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>图像文件</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>移除徽标</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>供应商</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>检测名称</translation>
    </message>
    <message id="rapid-mode">
        <source>Rapid Mode</source>
        <translation>快速模式</translation>
    </message>
    <message id="readout-abort">
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message id="readout-auto-mode-export-failed">
        <source>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</source>
        <translation>自动模式已停止：最后一块微孔板的结果无法导出。结果保留在工作区中；请在下一次读数前保存。已读取微孔板：%1。</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>自动模式已自行停止：它无法再写入其文件（见下文）。已读取的板：%1。在设置中为其指定可写入的文件夹和文件格式后，点击开始即可重新启动。</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>自动模式需要一个可写入的导出文件夹和一种文件格式。请在设置中选择这两项后再启动。</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>自动模式等待微孔板时设备已断开连接。重新连接后自动模式将继续，并等待下一块微孔板；点击中止可停止自动模式。</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>自动模式等待取出已读取的微孔板时设备已断开连接。重新连接后，自动模式将要求取出该微孔板（不会再次读取），然后等待下一块微孔板；点击中止可停止自动模式。</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>自动模式读取微孔板时设备已断开连接，该次读取未被保留。重新连接后，自动模式将重新读取槽中的微孔板并继续；点击中止可停止自动模式。</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>读数已完成。</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>读数约需 %1 秒。</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>由于下方所示故障，读数失败。点击重试将重新开始读数；点击中止将结束读数。</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>由于下方所示故障，读数失败。故障排除后，点击重试将从中断处继续读数；点击中止将结束读数。</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>由于下方所示故障，该系列失败且无法继续。点击开始新系列将开始新的系列；点击中止将结束该系列并保留其读数。</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>全部显示</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>显示最新</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>读数日志</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>系列进行中设备已断开连接，该系列无法继续。重新连接后，点击开始新系列将开始新的系列；点击中止将结束该系列并保留其读数。</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>系列已中止。保留的读数：%1。</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>该系列正在等待其设备，重新连接后将继续。中止将结束该系列并保留其读数。</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>系列已提前结束：其设备在系列时长过后才恢复连接。保留的读数：%1。</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>自动模式因下方的故障而暂停。故障排除后，点击重试可继续自动模式；点击中止可停止自动模式。</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>自动模式等待微孔板时设备已断开连接。重新连接后，点击重试可继续自动模式；点击中止可停止自动模式。</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>自动模式已停止。已读取的板：%1。被中断系列的读数保留在结果中，但未导出。</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>自动模式已停止。已读取的板：%1。</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>读数：%1 / %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>任意</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>读数已中止。准备就绪后请开始新的读数。</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>读数期间设备连接已断开。重新连接后，“重试”将重新开始读数；“中止”将结束读数。</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>正在准备读数。请稍候。</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>就绪。设置好板布局后即可开始读数。</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>读数设置</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>开始读数</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>读数</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>读数类型</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>终点法</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>动力学</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>无</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>尚无读数。</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>尚无测量。运行读数即可查看板的数值。</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>板结果</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>生成设备诊断报告</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>语言更改将在重新启动应用后生效。除英语外，所有语言均至少部分为机器翻译。</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>信号波长</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>板槽：空</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>板槽：已放入板</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>板槽：未知</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>没有可用的表。</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>未命名检测</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>未保存</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>视图选项</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>分析参数</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>请选择&lt;b&gt;检测类型&lt;/b&gt;和&lt;b&gt;数据评估方法&lt;/b&gt;。这将影响结果的解读。</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>不评估</translation>
    </message>
    <message id="evaluation-template-quantitative">
        <source>Quantitative</source>
        <translation>定量</translation>
    </message>
    <message id="evaluation-template-qualitative">
        <source>Qualitative</source>
        <translation>定性</translation>
    </message>
    <message id="evaluation-fitting-method">
        <source>Fitting Method</source>
        <translation>拟合方法</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>点对点</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>线性回归</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>4PL 回归</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>5PL 回归</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>二次回归</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>三次回归</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>自然样条</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>请选择拟合方法</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>限制浓度外推</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>自动模式</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>自定义积分时间</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>多波长</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>计算浓度的外推上限为已知的最大标准品浓度乘以外推系数。</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>使用预定义的标准曲线</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>从之前运行的检测中加载标准曲线参数，或手动输入数值。</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>输入公式</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>此图显示样品和对照的计算输入值的分布。背景颜色表示分类边界。</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>此&lt;b&gt;曲线&lt;/b&gt;是标准值的最佳拟合。选择合适的回归方法可使曲线到各点的距离最小。根据标准曲线计算每个样品的&lt;b&gt;浓度&lt;/b&gt;。</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>样品 ID</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>输入值</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>%1 没有输入值：%2</translation>
    </message>
    <message id="plot-axis-concentration">
        <source>Concentration (%1)</source>
        <translation>浓度 (%1)</translation>
    </message>
    <message id="plot-axis-concentration-no-unit">
        <source>Concentration</source>
        <translation>浓度</translation>
    </message>
    <message id="plot-axis-optical-density-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="trigger-export">
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message id="trigger-print">
        <source>Print...</source>
        <translation>打印...</translation>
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
        <translation>导出为 PDF</translation>
    </message>
    <message id="file-dialog-title-export-project-csv">
        <source>Export As CSV</source>
        <translation>导出为 CSV</translation>
    </message>
    <message id="classification-add-class">
        <source>Add Class Below</source>
        <translation>在下方添加类别</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>删除类别</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>上方类别的下限</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>高于所有限值的值</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>新标签</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>小数点不能是双引号、换行符或分隔符。</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>分隔符不能是双引号、换行符或小数点。</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>未参与拟合：逻辑拟合不接受负浓度。</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>未应用：积分时间必须介于 %1 秒和 %2 秒之间。</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>一个分类最多有 %1 个标签。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>正在进行读数。读数将被停止。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>正在进行读数。读数将被停止，所有未保存的数据都将被丢弃。</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>波长 (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>读数 %1/%2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>便携式文档格式</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>CSV 文件</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>系数</translation>
    </message>
</context>
</TS>
