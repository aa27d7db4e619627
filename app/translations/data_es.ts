<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="quantity-out-of-range">
        <source>Out of range</source>
        <translation>Fuera de rango</translation>
    </message>
    <message id="unit-name-od">
        <source>Absorbance</source>
        <translation>Absorbancia</translation>
    </message>
    <message id="unit-name-rlu">
        <source>Luminescence</source>
        <translation>Luminiscencia</translation>
    </message>
    <message id="absorbance">
        <source>Absorbance</source>
        <translation>Absorbancia</translation>
    </message>
    <message id="luminescence">
        <source>Luminescence</source>
        <translation>Luminiscencia</translation>
    </message>
    <message id="number-refused-not-a-number">
        <source>Not applied: &quot;%1&quot; is not a number.</source>
        <translation>No aplicado: «%1» no es un número.</translation>
    </message>
    <message id="number-refused-separators">
        <source>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</source>
        <translation>No aplicado: los separadores de «%1» no están donde este idioma los escribe.</translation>
    </message>
    <message id="number-refused-whole">
        <source>Not applied: a whole number is needed here.</source>
        <translation>No aplicado: aquí se necesita un número entero.</translation>
    </message>
    <message id="number-refused-range">
        <source>Not applied: the number must lie between %1 and %2.</source>
        <translation>No aplicado: el número debe estar entre %1 y %2.</translation>
    </message>
    <message id="number-refused-minimum">
        <source>Not applied: the number must be %1 or more.</source>
        <translation>No aplicado: el número debe ser %1 o más.</translation>
    </message>
</context>
</TS>
