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
</context>
</TS>
