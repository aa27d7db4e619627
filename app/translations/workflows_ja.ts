<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>アッセイレポート</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>プレート概要</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>追加情報</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>デバイスがエラー %1 を報告しました。</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>デバイスの初期化に失敗しました</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>読み取りに失敗しました</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>デバイスの再初期化に失敗しました</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>デバイスが接続されていません</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>続行するにはデバイスを接続してください。</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>シリアル番号</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>測定開始時刻</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>測定終了時刻</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>積算時間</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>積算モード</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>高速</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>高感度</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>超高感度</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1 はロゴとして使用できる画像ファイルではありません。ロゴは変更されていません。</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1 は大きすぎるためロゴとして使用できません: %2 × %3 ピクセルあります。画像は最大 %4 メガピクセル (例: %5 × %5 ピクセル) までです。ロゴは変更されていません。</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>読み取り方向</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>サンプル波長 (nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>参照波長 (nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>高速測定</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>プレートにウェルが割り当てられていません</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>&lt;b&gt;セットアップ&lt;/b&gt; に戻り、目的のプレートレイアウトを設定してください。</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>信号波長が選択されていません</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>&lt;b&gt;セットアップ&lt;/b&gt; に戻り、&lt;b&gt;読み取り設定&lt;/b&gt; セクションで信号波長を選択してください。</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>使用できない波長が選択されています</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>接続されているデバイスは選択した波長に対応していません。別のデバイスを接続するか、&lt;b&gt;セットアップ&lt;/b&gt; に戻って &lt;b&gt;読み取り設定&lt;/b&gt; セクションで使用可能な波長を選択してください。</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>別のデバイス</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>別のデバイスが検出されました。測定を開始したデバイスを接続し直すか、測定を中止してください。想定: %1、接続中: %2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>デバイスを再初期化しています。</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>読み取り中です。お待ちください。</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>読み取り中です。お待ちください。</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>デバイスが横向きに置かれています。続行するにはデバイスを正しい向きに立ててください。</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>デバイスが横向きに置かれています。続行するにはデバイスを上下逆さまにしてください。</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>デバイスが横向きに置かれています。続行するにはデバイスを正しい向きに立てるか、上下逆さまにしてください。</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>デバイスの物理的な向きが &lt;b&gt;セットアップ&lt;/b&gt; で設定した向きと一致していることを確認してください。</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>マイクロプレートをデバイスに挿入してください。デバイスの部品が正しくそろっていることを確認してください。</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>マイクロプレートを挿入してデバイスを閉じると読み取りが始まります。デバイスの部品が正しくそろっていることを確認してください。</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>次の測定に進むにはデバイスを開いてください。</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>マイクロプレートをデバイスに挿入してください。デバイスの部品が正しくそろっていることを確認してください。</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>マイクロプレートを挿入してデバイスを閉じると読み取りが始まります。デバイスの部品が正しくそろっていることを確認してください。</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>次の測定に進むにはデバイスを開いてください。</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>マイクロプレートをスロットに挿入してください。スロット裏面の矢印が完全に見えていることを確認してください。</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>マイクロプレートをスロットに挿入すると読み取りが始まります。スロット裏面の矢印が完全に見えていることを確認してください。</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>次の測定に進むには、スロットからマイクロプレートを取り出してください。</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>初期化中です。スロットに何も挿入しないでください。</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>初期化中です。デバイスを開けないでください。</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>ラベル %1</translation>
    </message>
</context>
</TS>
