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
</context>
</TS>
