<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>Wird verarbeitet...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>Unvollständige Definition der Grenzwerte.</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>Die Grenzwerte sind nicht streng fallend.</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>Die Grenzwertformel muss einen Skalar ergeben.</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>Der Grenzwert ist keine endliche Zahl.</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>Ein Kontroll-Well hat keinen Messwert.</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>Plattenausrichtung</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>Replikate</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>Standards</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>%1 %CV der Replikat-Wells liegen im zulässigen Bereich (%CV ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>%1 %CV der Replikat-Wells ist ungewöhnlich hoch (%CV &gt; %2%). Bitte prüfen Sie, ob alle Replikate richtig zugewiesen sind.</translation>
    </message>
    <message id="plate-validation-smart-duplicates-outofrange-fail">
        <source>%1 %CV of replicate wells cannot be computed: wells %2 were read out of range.</source>
        <translation>%1 %CV der Replikat-Wells ist nicht berechenbar: Die Wells %2 wurden außerhalb des Messbereichs gelesen.</translation>
    </message>
    <message id="plate-validation-smart-noreading-warning">
        <source>Wells without a reading: %1. Please read the plate again.</source>
        <translation>Wells ohne Messwert: %1. Bitte lesen Sie die Platte erneut aus.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>Die Messwerte der zugewiesenen Wells sprechen für eine korrekte Plattenbelegung.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>Die gemessenen OD-Werte der zugewiesenen Wells sind niedriger als erwartet. Möglicherweise wurden Wells falsch zugewiesen. 
Bitte prüfen Sie die Zuweisung der Wells.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>Die festgelegten Standards ergaben eine monotone Messreihe.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>Die festgelegten Standards ergaben eine nicht monotone Messreihe. Bitte prüfen Sie die Standards.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>Die Berechnung der Standardkurve ist fehlgeschlagen. Bitte wählen Sie eine Anpassungsmethode.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>Bekannte Werte für die Standardkonzentrationen fehlen. Bitte prüfen Sie die Einrichtung.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>Die Berechnung der Standardkurve ist fehlgeschlagen. Bitte prüfen Sie die Standards und die Anpassungsmethode.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>Gute Kurvenanpassung (R² &gt; %1).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>Die Kurvenanpassung ergab einen R²-Wert ≤ %1. Bitte prüfen Sie die Standards.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>Gute Kurvenanpassung (%1% ≤ Wiederfindung ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>Die Kurvenanpassung ergab eine Wiederfindung unter %1% oder über %2%. Bitte prüfen Sie die Standards.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>Der angepasste Spline ist überschneidungsfrei und monoton.</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>Die festgelegten Standards ergaben einen sich selbst überschneidenden Spline. Bitte prüfen Sie die Standards.</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>Die festgelegten Standards ergaben einen nicht monotonen Spline. Bitte prüfen Sie die Standards.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>Die Zuordnung der Standards ergab eine annehmbare Kurvenanpassung.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>Die Standards der um 180 Grad gedrehten Ausrichtung ergeben eine bessere Kurvenanpassung. Bitte prüfen Sie, ob die Mikroplatte richtig ausgerichtet ist.</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>Die Formel ergab keinen Wahrheitswert.</translation>
    </message>
    <message id="evaluation-standards-table">
        <source>Standards</source>
        <translation>Standards</translation>
    </message>
    <message id="evaluation-labels-table">
        <source>Controls</source>
        <translation>Kontrollen</translation>
    </message>
    <message id="evaluation-samples-table">
        <source>Samples</source>
        <translation>Proben</translation>
    </message>
    <message id="evaluation-sample-assignment">
        <source>Sample</source>
        <translation>Probe</translation>
    </message>
    <message id="evaluation-standard-Assignment">
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message id="well-label-blank-long">
        <source>Blank</source>
        <translation>Leerwert</translation>
    </message>
    <message id="well-label-s0-control-long">
        <source>S0</source>
        <translation>S0</translation>
    </message>
    <message id="well-label-nsb-control-long">
        <source>NSB</source>
        <translation>NSB</translation>
    </message>
    <message id="well-label-b0-control-long">
        <source>B0</source>
        <translation>B0</translation>
    </message>
    <message id="well-label-ta-control-long">
        <source>TA</source>
        <translation>TA</translation>
    </message>
    <message id="well-label-cutoff-control-long">
        <source>CUT</source>
        <translation>CUT</translation>
    </message>
    <message id="well-label-positive-control-long">
        <source>POS</source>
        <translation>POS</translation>
    </message>
    <message id="well-label-negative-control-long">
        <source>NEG</source>
        <translation>NEG</translation>
    </message>
    <message id="data-table-description-blank">
        <source>Assign blanks. Their mean value will be subtracted from all other readings.</source>
        <translation>Leerwerte zuweisen. Ihr Mittelwert wird von allen anderen Messwerten abgezogen.</translation>
    </message>
    <message id="data-table-description-s0-control">
        <source>S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all other components for a successful color reaction are being added.</source>
        <translation>S0 ist eine Negativkontrolle ohne Standard (und ohne jede andere Form des Analyten, z. B. Probe), der aber alle anderen Komponenten für eine erfolgreiche Farbreaktion zugesetzt werden.</translation>
    </message>
    <message id="data-table-description-nsb-control">
        <source>Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the conjugated enzyme.</source>
        <translation>Mit der unspezifischen Bindung (NSB) wird der Hintergrund bestimmt, der durch unspezifische Bindung des konjugierten Enzyms entsteht.</translation>
    </message>
    <message id="data-table-description-b0-control">
        <source>B0 is a specific denomination of zero standard controls in competitive ELISAs.</source>
        <translation>B0 ist eine besondere Bezeichnung für Nullstandard-Kontrollen in kompetitiven ELISAs.</translation>
    </message>
    <message id="data-table-description-ta-control">
        <source>Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin or analyte.</source>
        <translation>Kontrollen der Gesamtaktivität (TA) stellen die enzymatische Aktivität des enzymkonjugierten Antikörpers, Biotins oder Analyten sicher.</translation>
    </message>
    <message id="data-table-description-cutoff-control">
        <source>Assign cut-off controls.</source>
        <translation>Cut-off-Kontrollen zuweisen.</translation>
    </message>
    <message id="data-table-description-positive-control">
        <source>Assign positive controls.</source>
        <translation>Positivkontrollen zuweisen.</translation>
    </message>
    <message id="data-table-description-neg-control">
        <source>Assign negative controls.</source>
        <translation>Negativkontrollen zuweisen.</translation>
    </message>
    <message id="qualitative-result-positive">
        <source>Positive</source>
        <translation>Positiv</translation>
    </message>
    <message id="qualitative-result-intermediate">
        <source>Intermediate</source>
        <translation>Grenzwertig</translation>
    </message>
    <message id="qualitative-result-negative">
        <source>Negative</source>
        <translation>Negativ</translation>
    </message>
    <message id="curve-params-load-data-failed">
        <source>Failed to load file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message id="curve-params-load-data-incompatible">
        <source>The selected file does not seem to contain a compatible curve.</source>
        <translation>Die ausgewählte Datei scheint keine kompatible Kurve zu enthalten.</translation>
    </message>
    <message id="load-curve-parameters">
        <source>Load Previous</source>
        <translation>Frühere laden</translation>
    </message>
    <message id="plot-title">
        <source>Plot View</source>
        <translation>Diagrammansicht</translation>
    </message>
    <message id="fitting-properties">
        <source>Fitting Properties</source>
        <translation>Anpassungseigenschaften</translation>
    </message>
    <message id="graph-logarithmic-x-axis">
        <source>Logarithmic X Axis</source>
        <translation>Logarithmische X-Achse</translation>
    </message>
    <message id="graph-show-standards">
        <source>Show Standards</source>
        <translation>Standards anzeigen</translation>
    </message>
    <message id="graph-show-samples">
        <source>Show Samples</source>
        <translation>Proben anzeigen</translation>
    </message>
    <message id="visibility-ic50">
        <source>Show IC50</source>
        <translation>IC50 anzeigen</translation>
    </message>
    <message id="visibility-limit-extrapolation">
        <source>Limit Extrapolation</source>
        <translation>Extrapolation begrenzen</translation>
    </message>
    <message id="visibility-predefined-curve">
        <source>Predefined Standard Curve</source>
        <translation>Vordefinierte Standardkurve</translation>
    </message>
    <message id="visibility-measured-quantity-cv">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="visibility-concentration-cv">
        <source>Concentration %CV</source>
        <translation>Konzentration %CV</translation>
    </message>
    <message id="status-pass">
        <source>Pass</source>
        <translation>Bestanden</translation>
    </message>
    <message id="status-warning">
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message id="status-fail">
        <source>Fail</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message id="status-not-applicable">
        <source>Not applicable</source>
        <translation>Nicht anwendbar</translation>
    </message>
    <message id="plate-validation-section">
        <source>Assay Validation</source>
        <translation>Assay-Validierung</translation>
    </message>
    <message id="plate-validation-setup-help-text">
        <source>Verify your results and check your performance against a set of defined criteria specific to your application.</source>
        <translation>Prüfen Sie Ihre Ergebnisse und vergleichen Sie die Leistung mit festgelegten Kriterien für Ihre Anwendung.</translation>
    </message>
    <message id="plate-validation-smart">
        <source>Smart Validation</source>
        <translation>Smart-Validierung</translation>
    </message>
    <message id="plate-validation-custom">
        <source>Custom Validation</source>
        <translation>Benutzerdefinierte Validierung</translation>
    </message>
    <message id="plate-validation-description">
        <source>Identifies potential issues by performing a series of automatic evaluations to verify plate orientation, replicate performance, well assignment, and more.</source>
        <translation>Erkennt mögliche Probleme durch eine Reihe automatischer Auswertungen, die Plattenausrichtung, Replikate, Well-Zuweisung und mehr prüfen.</translation>
    </message>
    <message id="plate-validation-title-custom-validation-placeholder">
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message id="plate-validation-remove-custom-validation">
        <source>Remove this validation</source>
        <translation>Diese Validierung entfernen</translation>
    </message>
    <message id="plate-validation-title-condition-formula">
        <source>Validation Formula</source>
        <translation>Validierungsformel</translation>
    </message>
    <message id="plate-validation-add-custom-validation">
        <source>New Validation</source>
        <translation>Neue Validierung</translation>
    </message>
    <message id="validation-formula-concentration">
        <source>Concentration (%1)</source>
        <translation>Konzentration (%1)</translation>
    </message>
    <message id="validation-formula-concentration-no-unit">
        <source>Concentration</source>
        <translation>Konzentration</translation>
    </message>
    <message id="curve-problem-flat">
        <source>The curve does not change over the standards' concentrations; no concentration can be read from it.</source>
        <translation>Die Kurve ändert sich über die Konzentrationen der Standards nicht; aus ihr kann keine Konzentration abgelesen werden.</translation>
    </message>
    <message id="curve-problem-turns-back">
        <source>The curve turns back in concentration between the standards at %1 and %2.</source>
        <translation>Die Kurve läuft zwischen den Standards bei %1 und %2 in der Konzentration zurück.</translation>
    </message>
    <message id="plate-validation-rules-limit-reached">
        <source>At most %1 validations can be added.</source>
        <translation>Es können höchstens %1 Validierungen angelegt werden.</translation>
    </message>
    <message id="validation-formula-measured-quantity">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="classification-error-control-without-wells">
        <source>No wells assigned to %1.</source>
        <translation>%1 sind keine Wells zugeordnet.</translation>
    </message>
    <message id="plate-validation-formula-undefined-value">
        <source>%1 has no value: the value of wells %2 cannot be computed from their readings.</source>
        <translation>%1 hat keinen Wert: Der Wert der Wells %2 lässt sich aus ihren Messwerten nicht berechnen.</translation>
    </message>
    <message id="plate-validation-smart-orientation-notread">
        <source>Could not be checked: the wells of a turned plate's standards were not read.</source>
        <translation>Nicht prüfbar: Die Wells der Standards einer gedrehten Platte wurden nicht ausgelesen.</translation>
    </message>
</context>
</TS>
