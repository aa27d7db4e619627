<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="quantity-out-of-range">
        <source>Out of range</source>
        <translation>Out of range</translation>
    </message>
    <message id="unit-name-od">
        <source>Absorbance</source>
        <translation>Absorbance</translation>
    </message>
    <message id="unit-name-rlu">
        <source>Luminescence</source>
        <translation>Luminescence</translation>
    </message>
    <message id="absorbance">
        <source>Absorbance</source>
        <translation>Absorbance</translation>
    </message>
    <message id="luminescence">
        <source>Luminescence</source>
        <translation>Luminescence</translation>
    </message>
</context>
</TS>
