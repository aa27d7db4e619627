<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="quantity-out-of-range">
        <source>Out of range</source>
        <translation>Fora do intervalo</translation>
    </message>
    <message id="unit-name-od">
        <source>Absorbance</source>
        <translation>Absorvância</translation>
    </message>
    <message id="unit-name-rlu">
        <source>Luminescence</source>
        <translation>Luminescência</translation>
    </message>
    <message id="absorbance">
        <source>Absorbance</source>
        <translation>Absorvância</translation>
    </message>
    <message id="luminescence">
        <source>Luminescence</source>
        <translation>Luminescência</translation>
    </message>
    <message id="number-refused-not-a-number">
        <source>Not applied: &quot;%1&quot; is not a number.</source>
        <translation>Não aplicado: &quot;%1&quot; não é um número.</translation>
    </message>
    <message id="number-refused-separators">
        <source>Not applied: the separators in &quot;%1&quot; are not where this language writes them.</source>
        <translation>Não aplicado: os separadores em &quot;%1&quot; não estão onde este idioma os escreve.</translation>
    </message>
    <message id="number-refused-whole">
        <source>Not applied: a whole number is needed here.</source>
        <translation>Não aplicado: aqui é necessário um número inteiro.</translation>
    </message>
    <message id="number-refused-range">
        <source>Not applied: the number must lie between %1 and %2.</source>
        <translation>Não aplicado: o número deve estar entre %1 e %2.</translation>
    </message>
    <message id="number-refused-minimum">
        <source>Not applied: the number must be %1 or more.</source>
        <translation>Não aplicado: o número deve ser %1 ou mais.</translation>
    </message>
</context>
</TS>
