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
    <message id="number-refused-not-a-number">
        <source>Not applied: &quot;%1&quot; is not a number.</source>
        <translation>Not applied: &quot;%1&quot; is not a number.</translation>
    </message>
    <message id="number-refused-separators">
        <source>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</source>
        <translation>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</translation>
    </message>
    <message id="number-refused-whole">
        <source>Not applied: a whole number is needed here.</source>
        <translation>Not applied: a whole number is needed here.</translation>
    </message>
    <message id="number-refused-range">
        <source>Not applied: the number must lie between %1 and %2.</source>
        <translation>Not applied: the number must lie between %1 and %2.</translation>
    </message>
    <message id="number-refused-minimum">
        <source>Not applied: the number must be %1 or more.</source>
        <translation>Not applied: the number must be %1 or more.</translation>
    </message>
</context>
</TS>
