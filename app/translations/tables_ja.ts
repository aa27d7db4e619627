<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="column-title-index">
        <source>#</source>
        <translation>#</translation>
    </message>
    <message id="column-title-identifier">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="column-title-well-positions">
        <source>Well</source>
        <translation>ウェル</translation>
    </message>
    <message id="column-title-mean">
        <source>Mean %1</source>
        <translation>平均 %1</translation>
    </message>
    <message id="column-title-variation">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="column-title-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="column-title-mean-bb0">
        <source>Mean %B0</source>
        <translation>平均 %B0</translation>
    </message>
    <message id="column-title-qualitative-input-value">
        <source>Input Value</source>
        <translation>入力値</translation>
    </message>
    <message id="column-title-qualitative-result">
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message id="column-title-concentration-variation">
        <source>Concentration %CV</source>
        <translation>濃度 %CV</translation>
    </message>
    <message id="column-title-concentration">
        <source>Concentration</source>
        <translation>濃度</translation>
    </message>
    <message id="column-title-concentration-known">
        <source>Standard Concentration</source>
        <translation>標準濃度</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>希釈倍率</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>範囲外</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>測定値なし</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>フィッティング方法が選択されていません</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>標準のウェルが割り当てられていません</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>標準の既知濃度がありません</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>標準に測定値がありません</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>既知濃度と測定値のある標準が不足しています：フィッティング方法に必要な %2 個のうち %1 個</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>選択したフィッティング方法では標準を通る曲線が見つかりませんでした。標準の測定値を確認するか、別の方法を選択してください。</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>ブランクに測定値がありません</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>結果なし: 入力値が範囲外です</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>測定値が1つのみ</translation>
    </message>
</context>
</TS>
