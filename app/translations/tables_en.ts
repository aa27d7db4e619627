<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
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
        <translation>Well</translation>
    </message>
    <message id="column-title-mean">
        <source>Mean %1</source>
        <translation>Mean %1</translation>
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
        <translation>Mean %B0</translation>
    </message>
    <message id="column-title-qualitative-input-value">
        <source>Input Value</source>
        <translation>Input Value</translation>
    </message>
    <message id="column-title-qualitative-result">
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message id="column-title-concentration-variation">
        <source>Concentration %CV</source>
        <translation>Concentration %CV</translation>
    </message>
    <message id="column-title-concentration">
        <source>Concentration</source>
        <translation>Concentration</translation>
    </message>
    <message id="column-title-concentration-known">
        <source>Standard Concentration</source>
        <translation>Standard Concentration</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>Dilution Factor</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>Out of range</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>No reading</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>No fitting method chosen</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>No standard wells assigned</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>No known concentrations of the standards</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>The standards have no reading</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>Blank has no reading</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>No result: the input value is out of range</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>One reading only</translation>
    </message>
</context>
</TS>
