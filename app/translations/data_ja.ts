<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="quantity-out-of-range">
        <source>Out of range</source>
        <translation>範囲外</translation>
    </message>
    <message id="unit-name-od">
        <source>Absorbance</source>
        <translation>吸光度</translation>
    </message>
    <message id="unit-name-rlu">
        <source>Luminescence</source>
        <translation>発光</translation>
    </message>
    <message id="absorbance">
        <source>Absorbance</source>
        <translation>吸光度</translation>
    </message>
    <message id="luminescence">
        <source>Luminescence</source>
        <translation>発光</translation>
    </message>
    <message id="number-refused-not-a-number">
        <source>Not applied: &quot;%1&quot; is not a number.</source>
        <translation>適用されません：「%1」は数値ではありません。</translation>
    </message>
    <message id="number-refused-separators">
        <source>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</source>
        <translation>適用されません：「%1」の区切り記号の位置がこの言語の書き方と異なります。</translation>
    </message>
    <message id="number-refused-whole">
        <source>Not applied: a whole number is needed here.</source>
        <translation>適用されません：ここには整数が必要です。</translation>
    </message>
    <message id="number-refused-range">
        <source>Not applied: the number must lie between %1 and %2.</source>
        <translation>適用されません：数値は %1 から %2 の間でなければなりません。</translation>
    </message>
    <message id="number-refused-minimum">
        <source>Not applied: the number must be %1 or more.</source>
        <translation>適用されません：数値は %1 以上でなければなりません。</translation>
    </message>
</context>
</TS>
