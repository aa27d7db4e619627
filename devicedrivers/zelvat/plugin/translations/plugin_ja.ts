<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="com.zelvat-UNKNOWN_ERROR">
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_CALIB">
        <source>Calibration failed</source>
        <translation>キャリブレーションに失敗しました</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_AMBIENT">
        <source>There was excessive ambient light. Please reduce the amount of light entering the device.</source>
        <translation>周囲光が強すぎます。装置に入る光を減らしてください。</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_USB">
        <source>Insufficient USB power supply</source>
        <translation>USB電源が不足しています</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_HARDWARE">
        <source>Hardware defect. Please contact support.</source>
        <translation>ハードウェアの故障です。サポートにお問い合わせください。</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_TEMPERATURE">
        <source>Device temperature is out of specification range</source>
        <translation>装置の温度が仕様範囲外です</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_NO_MEASUREMENTUNIT">
        <source>No communication with the upper section possible. Please ensure that the device parts are properly aligned and seated.</source>
        <translation>上部ユニットと通信できません。装置の各部が正しく揃い、しっかり装着されていることを確認してください。</translation>
    </message>
    <message id="com.zelvat-Orx96-mismatched-absorbance-measurement-report">
        <source>Communication error. Please try again.</source>
        <translation>通信エラーです。もう一度お試しください。</translation>
    </message>
    <message id="com.zelvat-OrxOne-AMBIENT_LIGHT_ERROR">
        <source>Ambient light error</source>
        <translation>周囲光エラー</translation>
    </message>
    <message id="com.zelvat-OrxOne-MIN_LIGHT_ERROR">
        <source>Insufficient light error</source>
        <translation>光量不足エラー</translation>
    </message>
    <message id="com.zelvat-OrxOne-HARDWARE_ERROR">
        <source>Hardware error</source>
        <translation>ハードウェアエラー</translation>
    </message>
    <message id="com.zelvat-OrxOne-TIMEOUT_ERROR">
        <source>Timeout error</source>
        <translation>タイムアウトエラー</translation>
    </message>
    <message id="com.zelvat-OrxOne-NOISE_LIMIT_ERROR">
        <source>Noise limit error</source>
        <translation>ノイズ限界エラー</translation>
    </message>
    <message id="com.zelvat-OrxOne-UNRECOVERABLE_ERROR">
        <source>Unrecoverable error</source>
        <translation>回復不能なエラー</translation>
    </message>
    <message id="com.zelvat-Kelv96-trigger-unanswered">
        <source>The reader stopped answering the request to read the plate.</source>
        <translation>リーダーがプレート読み取りの要求に応答しなくなりました。</translation>
    </message>
    <message id="com.zelvat-Kelv96-result-pages-missing">
        <source>The reader began the readout but did not send all of its result pages.</source>
        <translation>リーダーは読み取りを開始しましたが、結果ページをすべて送信しませんでした。</translation>
    </message>
    <message id="com.zelvat-Kelv96-broken-page-sequence">
        <source>The reader&apos;s results kept arriving incomplete.</source>
        <translation>リーダーの結果が繰り返し不完全に届きました。</translation>
    </message>
    <message id="com.zelvat-Kelv96-mismatched-luminescence-measurement-report">
        <source>Mismatch between configuration and measurement.</source>
        <translation>設定と測定が一致しません。</translation>
    </message>
    <message id="com.zelvat-action-ensure-empty-slot">
        <source>Please ensure that the slot is empty for initialization.</source>
        <translation>初期化のためにスロットが空であることを確認してください。</translation>
    </message>
</context>
</TS>
