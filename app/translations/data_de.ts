<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="quantity-out-of-range">
        <source>Out of range</source>
        <translation>Außerhalb des Bereichs</translation>
    </message>
    <message id="unit-name-od">
        <source>Absorbance</source>
        <translation>Absorption</translation>
    </message>
    <message id="unit-name-rlu">
        <source>Luminescence</source>
        <translation>Lumineszenz</translation>
    </message>
    <message id="absorbance">
        <source>Absorbance</source>
        <translation>Absorption</translation>
    </message>
    <message id="luminescence">
        <source>Luminescence</source>
        <translation>Lumineszenz</translation>
    </message>
    <message id="number-refused-not-a-number">
        <source>Not applied: &quot;%1&quot; is not a number.</source>
        <translation>Nicht übernommen: „%1“ ist keine Zahl.</translation>
    </message>
    <message id="number-refused-separators">
        <source>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</source>
        <translation>Nicht übernommen: Die Trennzeichen in „%1“ stehen nicht dort, wo diese Sprache sie schreibt.</translation>
    </message>
    <message id="number-refused-whole">
        <source>Not applied: a whole number is needed here.</source>
        <translation>Nicht übernommen: Hier ist eine ganze Zahl nötig.</translation>
    </message>
    <message id="number-refused-range">
        <source>Not applied: the number must lie between %1 and %2.</source>
        <translation>Nicht übernommen: Die Zahl muss zwischen %1 und %2 liegen.</translation>
    </message>
    <message id="number-refused-minimum">
        <source>Not applied: the number must be %1 or more.</source>
        <translation>Nicht übernommen: Die Zahl muss mindestens %1 sein.</translation>
    </message>
</context>
</TS>
