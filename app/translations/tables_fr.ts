<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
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
        <translation>Puits</translation>
    </message>
    <message id="column-title-mean">
        <source>Mean %1</source>
        <translation>Moyenne %1</translation>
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
        <translation>Moyenne %B0</translation>
    </message>
    <message id="column-title-qualitative-input-value">
        <source>Input Value</source>
        <translation>Valeur d'entrée</translation>
    </message>
    <message id="column-title-qualitative-result">
        <source>Result</source>
        <translation>Résultat</translation>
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
        <translation>Concentration de l'étalon</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>Facteur de dilution</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>Hors plage</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>Aucune mesure</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>Aucune méthode d’ajustement choisie</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>Aucun puits d’étalon attribué</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>Aucune concentration connue des étalons</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>Les étalons n’ont aucune mesure</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>Trop peu d’étalons : %1 sur les %2 requis par la méthode d’ajustement ont une concentration connue et une mesure</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>La méthode d’ajustement choisie n’a trouvé aucune courbe passant par les standards. Vérifiez leurs mesures ou choisissez une autre méthode.</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>Le blanc n’a aucune mesure</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>Aucun résultat : la valeur d’entrée est hors plage</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>Une seule mesure</translation>
    </message>
</context>
</TS>
