<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="column-title-index">
        <source>#</source>
        <translation>#</translation>
    </message>
    <message id="column-title-identifier">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="column-title-well-positions">
        <source>Well</source>
        <translation>Poço</translation>
    </message>
    <message id="column-title-mean">
        <source>Mean %1</source>
        <translation>Média %1</translation>
    </message>
    <message id="column-title-variation">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="column-title-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="column-title-mean-bb0">
        <source>Mean %B0</source>
        <translation>Média %B0</translation>
    </message>
    <message id="column-title-qualitative-input-value">
        <source>Input Value</source>
        <translation>Valor de entrada</translation>
    </message>
    <message id="column-title-qualitative-result">
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message id="column-title-concentration-variation">
        <source>Concentration %CV</source>
        <translation>Concentração %CV</translation>
    </message>
    <message id="column-title-concentration">
        <source>Concentration</source>
        <translation>Concentração</translation>
    </message>
    <message id="column-title-concentration-known">
        <source>Standard Concentration</source>
        <translation>Concentração do padrão</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>Fator de diluição</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>Fora do intervalo</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>Sem leitura</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>Nenhum método de ajuste escolhido</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>Nenhum poço de padrão atribuído</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>Nenhuma concentração conhecida dos padrões</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>Os padrões não têm leitura</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>Poucos padrões: %1 dos %2 que o método de ajuste requer têm concentração conhecida e leitura</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>O método de ajuste escolhido não encontrou nenhuma curva pelos padrões. Verifique as leituras ou escolha outro método.</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>O branco não tem leitura</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>Sem resultado: o valor de entrada está fora do intervalo</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>Apenas uma leitura</translation>
    </message>
</context>
</TS>
