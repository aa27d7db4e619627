<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="quantity-out-of-range">
        <source>Out of range</source>
        <translation>超出范围</translation>
    </message>
    <message id="unit-name-od">
        <source>Absorbance</source>
        <translation>吸光度</translation>
    </message>
    <message id="unit-name-rlu">
        <source>Luminescence</source>
        <translation>发光</translation>
    </message>
    <message id="absorbance">
        <source>Absorbance</source>
        <translation>吸光度</translation>
    </message>
    <message id="luminescence">
        <source>Luminescence</source>
        <translation>发光</translation>
    </message>
    <message id="number-refused-not-a-number">
        <source>Not applied: &quot;%1&quot; is not a number.</source>
        <translation>未应用：“%1”不是数字。</translation>
    </message>
    <message id="number-refused-separators">
        <source>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</source>
        <translation>未应用：“%1”中的分隔符不在此语言书写它们的位置。</translation>
    </message>
    <message id="number-refused-whole">
        <source>Not applied: a whole number is needed here.</source>
        <translation>未应用：此处需要整数。</translation>
    </message>
    <message id="number-refused-range">
        <source>Not applied: the number must lie between %1 and %2.</source>
        <translation>未应用：数字必须介于 %1 和 %2 之间。</translation>
    </message>
    <message id="number-refused-minimum">
        <source>Not applied: the number must be %1 or more.</source>
        <translation>未应用：数字必须大于或等于 %1。</translation>
    </message>
</context>
</TS>
