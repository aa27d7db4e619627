<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="quantity-out-of-range">
        <source>Out of range</source>
        <translation>범위 초과</translation>
    </message>
    <message id="unit-name-od">
        <source>Absorbance</source>
        <translation>흡광도</translation>
    </message>
    <message id="unit-name-rlu">
        <source>Luminescence</source>
        <translation>발광</translation>
    </message>
    <message id="absorbance">
        <source>Absorbance</source>
        <translation>흡광도</translation>
    </message>
    <message id="luminescence">
        <source>Luminescence</source>
        <translation>발광</translation>
    </message>
    <message id="number-refused-not-a-number">
        <source>Not applied: &quot;%1&quot; is not a number.</source>
        <translation>적용되지 않음: &quot;%1&quot;은(는) 숫자가 아닙니다.</translation>
    </message>
    <message id="number-refused-separators">
        <source>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</source>
        <translation>적용되지 않음: &quot;%1&quot;의 구분 기호가 이 언어에서 쓰는 위치에 있지 않습니다.</translation>
    </message>
    <message id="number-refused-whole">
        <source>Not applied: a whole number is needed here.</source>
        <translation>적용되지 않음: 여기에는 정수가 필요합니다.</translation>
    </message>
    <message id="number-refused-range">
        <source>Not applied: the number must lie between %1 and %2.</source>
        <translation>적용되지 않음: 숫자는 %1에서 %2 사이여야 합니다.</translation>
    </message>
    <message id="number-refused-minimum">
        <source>Not applied: the number must be %1 or more.</source>
        <translation>적용되지 않음: 숫자는 %1 이상이어야 합니다.</translation>
    </message>
</context>
</TS>
