<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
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
        <translation>Pocillo</translation>
    </message>
    <message id="column-title-mean">
        <source>Mean %1</source>
        <translation>Media %1</translation>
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
        <translation>Media %B0</translation>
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
        <translation>Concentración %CV</translation>
    </message>
    <message id="column-title-concentration">
        <source>Concentration</source>
        <translation>Concentración</translation>
    </message>
    <message id="column-title-concentration-known">
        <source>Standard Concentration</source>
        <translation>Concentración del estándar</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>Factor de dilución</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>Fuera de rango</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>Sin lectura</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>No se ha elegido ningún método de ajuste</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>No hay pocillos de estándar asignados</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>No hay concentraciones conocidas de los estándares</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>Los estándares no tienen lectura</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>Muy pocos estándares: %1 de los %2 que necesita el método de ajuste tienen concentración conocida y lectura</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>El método de ajuste elegido no encontró ninguna curva a través de los estándares. Compruebe sus lecturas o elija otro método.</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>El blanco no tiene lectura</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>Sin resultado: el valor de entrada está fuera de rango</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>Solo una lectura</translation>
    </message>
</context>
</TS>
