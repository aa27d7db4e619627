<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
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
        <translation>Mittelwert %1</translation>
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
        <translation>Mittelwert %B0</translation>
    </message>
    <message id="column-title-qualitative-input-value">
        <source>Input Value</source>
        <translation>Eingabewert</translation>
    </message>
    <message id="column-title-qualitative-result">
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message id="column-title-concentration-variation">
        <source>Concentration %CV</source>
        <translation>Konzentration %CV</translation>
    </message>
    <message id="column-title-concentration">
        <source>Concentration</source>
        <translation>Konzentration</translation>
    </message>
    <message id="column-title-concentration-known">
        <source>Standard Concentration</source>
        <translation>Standardkonzentration</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>Verdünnungsfaktor</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>Außerhalb des Bereichs</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>Kein Messwert</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>Keine Methode gewählt</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>Keine Standard-Wells zugewiesen</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>Keine bekannte Konzentration der Standards</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>Die Standards haben keinen Messwert</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>Zu wenige Standards: %1 der %2, die die Methode braucht, haben bekannte Konzentration und Messwert</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>Die gewählte Methode fand keine Kurve durch die Standards. Prüfen Sie deren Messwerte oder wählen Sie eine andere Methode.</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>Leerwert hat keinen Messwert</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>Kein Ergebnis: Der Eingabewert liegt außerhalb des Bereichs</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>Nur ein Messwert</translation>
    </message>
</context>
</TS>
