<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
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
        <translation>孔</translation>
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
        <translation>输入值</translation>
    </message>
    <message id="column-title-qualitative-result">
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message id="column-title-concentration-variation">
        <source>Concentration %CV</source>
        <translation>浓度 %CV</translation>
    </message>
    <message id="column-title-concentration">
        <source>Concentration</source>
        <translation>浓度</translation>
    </message>
    <message id="column-title-concentration-known">
        <source>Standard Concentration</source>
        <translation>标准品浓度</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>稀释倍数</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>超出范围</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>无读数</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>未选择拟合方法</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>未分配标准品孔</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>没有标准品的已知浓度</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>标准品没有读数</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>有已知浓度和读数的标准品不足：拟合方法需要 %2 个，现有 %1 个</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>所选拟合方法未能找到通过标准品的曲线。请检查其读数或选择其他方法。</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>空白无读数</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>无结果：输入值超出范围</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>仅一个读数</translation>
    </message>
</context>
</TS>
