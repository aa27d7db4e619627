<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>CSV オプション</translation>
    </message>
    <message id="app-csv-option-custom">
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message id="app-csv-option-custom-decimal-point">
        <source>Decimal point</source>
        <translation>小数点記号</translation>
    </message>
    <message id="app-csv-option-custom-delimiter">
        <source>Delimiter</source>
        <translation>区切り文字</translation>
    </message>
    <message id="app-csv-option-default">
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>カラーテーマ</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>アプリのバージョン</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>フォルダーを選択…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>自動エクスポートに失敗しました</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>エクスポート先フォルダー</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>エクスポート先フォルダーを選択</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>エクスポートフォルダーに書き込めません。自動モードはファイルを保存できるフォルダーがある場合にのみ開始します。</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>アッセイファイル</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>CSV ファイル</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>エクスポート形式</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>ファイル形式が選択されていません。自動モードは各プレートの結果をファイル（CSV またはアッセイファイル）に書き込む場合にのみ開始します。</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>自動モード</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>自動モードが停止しました</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>このバージョンでは今後表示しない</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>詳細を表示...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>理由を表示...</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>限界値そのものは上のクラスに属します</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>色を選択してください</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message id="custom-label-notes-placeholdertext">
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message id="custom-label-shortname-label">
        <source>Abbreviation</source>
        <translation>略称</translation>
    </message>
    <message id="custom-label-tooltip-remove-label">
        <source>Remove Label</source>
        <translation>ラベルを削除</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>エントリを追加</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>選択したウェルの割り当てを解除します。</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>希釈倍率</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>反復パターン</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>最後のエントリを削除</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>追加できるエントリは最大 %1 件です。</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>候補</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>開発プレビュー --- 本番環境では使用しないでください</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>デバイス診断</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>この機能は、接続されているデバイスでは現在サポートされていません。</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>プロトコルファイルまたはアッセイファイルをここにドロップして開きます。</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>%B0 を計算</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>NSB コントロールの平均 OD を他のすべての OD から差し引く</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>ブランクの平均 OD を他のすべての OD から差し引く</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>S0 の平均 OD を他のすべての OD から差し引く</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>アプリのログファイルをエクスポート...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>圧縮ログファイル</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>サポートされているすべてのファイル</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>アッセイファイル</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>プロトコルファイル</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>テキストファイル</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>デバイス診断レポートのエクスポート</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>プロトコルファイルまたはアッセイファイルの選択</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>プロジェクトの保存</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>診断を実行する前に、デバイスが空で閉じていることを確認してください。処理には最大 1 分かかります。</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>向きの確認</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>プレートの挿入</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>プレートの読み取り</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>測定時間</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>最大 %1 回の読み取り</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>接続されているデバイスのファームウェアが破損しているため、更新が必要です。設定画面からデバイスを更新してください。</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;おめでとうございます&lt;/b&gt;。バージョン &lt;b&gt;%1&lt;/b&gt; への更新が完了しました。このリリースの主な変更点:</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>接続されているデバイスのファームウェアが古く、既知の性能上の問題があります。設定画面からデバイスを更新してください。</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>デバイスからマイクロプレートを取り出してください。</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>マイクロプレート内の溶液から出る蒸気に長時間さらされると、装置が損傷するおそれがあります。</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>フランス語</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>ポルトガル語</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>スペイン語</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>アプリのログ</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>保存されていないデータはすべて破棄されます。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>アッセイの種類とコントロールウェルの割り当ては破棄されます。</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>新しいシリーズは、保存されていない結果を置き換えます。</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>自動モードの次のプレートは、保存もエクスポートもされていない結果を置き換えます。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>新しい測定は、保存もエクスポートもされていない結果を置き換えます。</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>確認してください</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>読み取りを停止</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>読み取りを続ける</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>変更を破棄</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>変更を保持</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>読み取りの種類を変更</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>アッセイを保持</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>新しいシリーズを開始</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>結果を保持</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>複数波長</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>読み取り</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>結果</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>セットアップ</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>マニュアルをダウンロード</translation>
    </message>
    <message id="navigation-open-project">
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message id="navigation-save-project">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="navigation-settings">
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message id="o96-formulaeditor-heading-input">
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message id="o96-formulaeditor-heading-operators">
        <source>Operators</source>
        <translation>演算子</translation>
    </message>
    <message id="o96-formulaeditor-heading-wells">
        <source>Wells</source>
        <translation>ウェル</translation>
    </message>
    <message id="o96-formulaeditor-mainheading">
        <source>Formula Editor</source>
        <translation>数式エディター</translation>
    </message>
    <message id="o96-step-calibration">
        <source>Calibrate</source>
        <translation>校正</translation>
    </message>
    <message id="o96-step-empty-slot">
        <source>Empty Slot</source>
        <translation>スロットを空にする</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>プレートの挿入</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>プレートの読み取り</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>ラベルを追加</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>プレートレイアウト</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>上でテーブルを選び、ウェルの上をドラッグすると、ドラッグした方向にそのエントリが割り当てられます。</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>ロゴを変更...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>ロゴを選択...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>ロゴの選択</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>画像ファイル</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>ロゴを削除</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>プロトコル</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>供給元</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>アッセイ名</translation>
    </message>
    <message id="rapid-mode">
        <source>Rapid Mode</source>
        <translation>高速モード</translation>
    </message>
    <message id="readout-abort">
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message id="readout-auto-mode-export-failed">
        <source>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</source>
        <translation>自動モードを停止しました。最後のプレートの結果をエクスポートできませんでした。結果はワークスペースに保持されています。次の測定の前に保存してください。読み取ったプレート: %1。</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>自動モードは自ら停止しました：ファイルを書き込めなくなりました（下記参照）。読み取ったプレート：%1。書き込み可能なフォルダーとファイル形式を設定で指定すると、開始で再開します。</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>自動モードには書き込み可能なエクスポートフォルダーとファイル形式が必要です。開始するには設定で両方を選択してください。</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>自動モードがプレートを待っている間にデバイスの接続が切れました。再接続されると自動モードは続行し、次のプレートを待ちます。中止で自動モードを終了します。</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>自動モードが読み取ったプレートの取り出しを待っている間にデバイスの接続が切れました。再接続されると自動モードはそのプレートを再度読み取らずに取り出しを求め、その後次のプレートを待ちます。中止で自動モードを終了します。</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>自動モードがプレートを読み取っている間にデバイスの接続が切れました。その読み取り結果は保持されていません。再接続されると自動モードはスロット内のプレートを再度読み取って続行します。中止で自動モードを終了します。</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>読み取りが完了しました。</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>読み取りには約 %1 秒かかります。</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>下記の障害により測定に失敗しました。再試行で測定を最初からやり直します。中止で測定を終了します。</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>下記の障害により測定に失敗しました。障害が解消したら、再試行で中断したところから測定を続行します。中止で測定を終了します。</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>下記の障害によりシリーズが失敗し、続行できません。新しいシリーズを開始で新しいシリーズを始めます。中止でシリーズを終了し、測定結果は保持されます。</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>すべて表示</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>最新を表示</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>読み取りログ</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>シリーズ中にデバイスの接続が切れたため、シリーズを続行できません。再接続後、新しいシリーズを開始で新しいシリーズを始めます。中止でシリーズを終了し、測定結果は保持されます。</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>シリーズは中止されました。保持された読み取り: %1。</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>シリーズはデバイスを待っており、再接続されると続行します。中止するとシリーズは終了し、読み取りは保持されます。</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>シリーズは途中で終了しました。デバイスが戻ったのはシリーズの期間の後でした。保持された読み取り: %1。</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>自動モードは下記のエラーにより停止しています。エラーを解消したら、再試行で自動モードを続行します。中止で自動モードを終了します。</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>自動モードがプレートを待っている間にデバイスの接続が切れました。再接続後、再試行で自動モードを続行します。中止で自動モードを終了します。</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>自動モードは停止されました。読み取ったプレート: %1。中断されたシリーズの読み取り値は結果に残っていますが、エクスポートされていません。</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>自動モードは停止されました。読み取ったプレート: %1。</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>読み取り: %1 / %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>任意</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>測定は中止されました。準備ができたら新しい測定を開始してください。</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>測定中にデバイスの接続が切れました。再接続後、「再試行」で測定をやり直し、「中止」で終了します。</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>測定を準備しています。お待ちください。</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>準備完了。プレートレイアウトの設定が済んだら読み取りを開始してください。</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>読み取り設定</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>読み取り開始</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>読み取り</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>読み取りの種類</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>エンドポイント</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>カイネティック</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>まだ読み取りがありません。</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>まだ測定がありません。読み取りを実行するとプレートの値が表示されます。</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>プレートの結果</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>デバイス診断レポートを生成</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>言語の変更はアプリの再起動後に有効になります。英語以外のすべての言語は、少なくとも一部が機械翻訳されています。</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>信号波長</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>プレートスロット：空</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>プレートスロット：プレートあり</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>プレートスロット：不明</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>使用できるテーブルがありません。</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>無題のアッセイ</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>未保存</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>表示オプション</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>解析パラメーター</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>&lt;b&gt;アッセイの種類&lt;/b&gt;と&lt;b&gt;データ評価方法&lt;/b&gt;を選択してください。結果の解釈に影響します。</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>評価なし</translation>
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
        <translation>フィッティング方法</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>ポイント間</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>線形回帰</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>4PL 回帰</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>5PL 回帰</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>2 次回帰</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>3 次回帰</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>自然スプライン</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>フィッティング方法を選択してください</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>濃度の外挿を制限</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>自動モード</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>カスタム積分時間</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>複数波長</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>算出濃度の外挿は、既知の最大標準濃度に外挿係数を掛けた値までに制限されます。</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>定義済みの標準曲線を使用</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>以前に実行したアッセイから標準曲線のパラメーターを読み込むか、値を手動で入力します。</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>入力式</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>このグラフは、サンプルとコントロールについて算出した入力値の分布を示します。背景色は分類の境界を示します。</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>この&lt;b&gt;曲線&lt;/b&gt;は標準値に最もよく当てはまるフィットです。適切な回帰方法を選ぶと、曲線と各点の距離が最小になります。標準曲線から各サンプルの&lt;b&gt;濃度&lt;/b&gt;を算出します。</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>サンプル ID</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>入力値</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>%1 の入力値がありません: %2</translation>
    </message>
    <message id="plot-axis-concentration">
        <source>Concentration (%1)</source>
        <translation>濃度 (%1)</translation>
    </message>
    <message id="plot-axis-concentration-no-unit">
        <source>Concentration</source>
        <translation>濃度</translation>
    </message>
    <message id="plot-axis-optical-density-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="trigger-export">
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message id="trigger-print">
        <source>Print...</source>
        <translation>印刷...</translation>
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
        <translation>PDF としてエクスポート</translation>
    </message>
    <message id="file-dialog-title-export-project-csv">
        <source>Export As CSV</source>
        <translation>CSV としてエクスポート</translation>
    </message>
    <message id="classification-add-class">
        <source>Add Class Below</source>
        <translation>下にクラスを追加</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>クラスを削除</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>上のクラスの下限</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>すべての限界を超える値</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>新しいラベル</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>小数点には二重引用符、改行、区切り文字を使用できません。</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>区切り文字には二重引用符、改行、小数点を使用できません。</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>フィットから除外：ロジスティックフィットは負の濃度を扱いません。</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>適用されません：積分時間は %1 秒から %2 秒の間でなければなりません。</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>1 つの分類に使えるラベルは最大 %1 個です。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>読み取りを実行中です。読み取りは中止されます。</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>読み取りを実行中です。読み取りは中止され、保存されていないデータはすべて破棄されます。</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>チャンネル</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>波長 (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>読み取り %1/%2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>PDF ドキュメント</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>CSV ファイル</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>係数</translation>
    </message>
</context>
</TS>
