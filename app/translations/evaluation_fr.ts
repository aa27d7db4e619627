<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>Traitement en cours...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>Définition des seuils incomplète.</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>Les limites ne sont pas strictement décroissantes.</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>La formule de limite doit donner un scalaire.</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>La limite n’est pas un nombre fini.</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>Un puits de contrôle n’a pas de valeur mesurée.</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>Orientation de la plaque</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>Réplicats</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>Étalons</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>Le %1 %CV des puits répliqués est dans la plage admise (%CV ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>Le %1 %CV des puits répliqués est anormalement élevé (%CV &gt; %2%). Veuillez vérifier que tous les réplicats sont correctement attribués.</translation>
    </message>
    <message id="plate-validation-smart-duplicates-outofrange-fail">
        <source>%1 %CV of replicate wells cannot be computed: wells %2 were read out of range.</source>
        <translation>Le %1 %CV des puits répliqués ne peut pas être calculé : les puits %2 ont été lus hors plage.</translation>
    </message>
    <message id="plate-validation-smart-noreading-warning">
        <source>Wells without a reading: %1. Please read the plate again.</source>
        <translation>Puits sans mesure : %1. Veuillez relire la plaque.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>Les valeurs mesurées des puits attribués indiquent un plan de plaque correct.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>Les valeurs de DO mesurées dans les puits attribués sont plus faibles que prévu. Des puits ont peut-être été mal attribués. 
Veuillez vérifier l’attribution des puits.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>Les étalons définis ont donné une série de mesures monotone.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>Les étalons définis ont donné une série de mesures non monotone. Veuillez vérifier les étalons.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>Le calcul de la courbe d’étalonnage a échoué. Veuillez choisir une méthode d’ajustement.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>Les valeurs connues des concentrations des étalons manquent. Veuillez vérifier la préparation.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>Le calcul de la courbe d’étalonnage a échoué. Veuillez vérifier les étalons et la méthode d’ajustement.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>Bon ajustement de la courbe (R² &gt; %1).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>L’ajustement de la courbe a donné une valeur de R² ≤ %1. Veuillez vérifier les étalons.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>Bon ajustement de la courbe (%1% ≤ recouvrement ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>L’ajustement de la courbe a donné un recouvrement inférieur à %1% ou supérieur à %2%. Veuillez vérifier les étalons.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>La spline ajustée ne se recoupe pas et est monotone.</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>Les étalons définis ont donné une spline qui se recoupe. Veuillez vérifier les étalons.</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>Les étalons définis ont donné une spline non monotone. Veuillez vérifier les étalons.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>L’attribution des étalons a donné un ajustement de courbe acceptable.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>Les étalons de l’orientation inversée de 180 degrés donnent un meilleur ajustement de courbe. Veuillez vérifier que la microplaque est correctement orientée.</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>La formule n’a pas donné de valeur booléenne.</translation>
    </message>
    <message id="evaluation-standards-table">
        <source>Standards</source>
        <translation>Étalons</translation>
    </message>
    <message id="evaluation-labels-table">
        <source>Controls</source>
        <translation>Contrôles</translation>
    </message>
    <message id="evaluation-samples-table">
        <source>Samples</source>
        <translation>Échantillons</translation>
    </message>
    <message id="evaluation-sample-assignment">
        <source>Sample</source>
        <translation>Échantillon</translation>
    </message>
    <message id="evaluation-standard-Assignment">
        <source>Standard</source>
        <translation>Étalon</translation>
    </message>
    <message id="well-label-blank-long">
        <source>Blank</source>
        <translation>Blanc</translation>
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
        <translation>Attribuez les blancs. Leur valeur moyenne sera soustraite de toutes les autres lectures.</translation>
    </message>
    <message id="data-table-description-s0-control">
        <source>S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all other components for a successful color reaction are being added.</source>
        <translation>S0 est un contrôle négatif qui ne contient pas d’étalon (ni aucune autre forme d’analyte, p. ex. un échantillon), mais auquel sont ajoutés tous les autres composants nécessaires à une réaction colorée réussie.</translation>
    </message>
    <message id="data-table-description-nsb-control">
        <source>Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the conjugated enzyme.</source>
        <translation>La liaison non spécifique (NSB) sert à déterminer le bruit de fond dû à la liaison non spécifique de l’enzyme conjuguée.</translation>
    </message>
    <message id="data-table-description-b0-control">
        <source>B0 is a specific denomination of zero standard controls in competitive ELISAs.</source>
        <translation>B0 désigne spécifiquement les contrôles d’étalon zéro dans les ELISA compétitifs.</translation>
    </message>
    <message id="data-table-description-ta-control">
        <source>Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin or analyte.</source>
        <translation>Les contrôles d’activité totale (TA) garantissent l’activité enzymatique de l’anticorps, de la biotine ou de l’analyte conjugués à l’enzyme.</translation>
    </message>
    <message id="data-table-description-cutoff-control">
        <source>Assign cut-off controls.</source>
        <translation>Attribuez les contrôles de seuil.</translation>
    </message>
    <message id="data-table-description-positive-control">
        <source>Assign positive controls.</source>
        <translation>Attribuez les contrôles positifs.</translation>
    </message>
    <message id="data-table-description-neg-control">
        <source>Assign negative controls.</source>
        <translation>Attribuez les contrôles négatifs.</translation>
    </message>
    <message id="qualitative-result-positive">
        <source>Positive</source>
        <translation>Positif</translation>
    </message>
    <message id="qualitative-result-intermediate">
        <source>Intermediate</source>
        <translation>Intermédiaire</translation>
    </message>
    <message id="qualitative-result-negative">
        <source>Negative</source>
        <translation>Négatif</translation>
    </message>
    <message id="curve-params-load-data-failed">
        <source>Failed to load file.</source>
        <translation>Le fichier n’a pas pu être chargé.</translation>
    </message>
    <message id="curve-params-load-data-incompatible">
        <source>The selected file does not seem to contain a compatible curve.</source>
        <translation>Le fichier sélectionné ne semble pas contenir de courbe compatible.</translation>
    </message>
    <message id="load-curve-parameters">
        <source>Load Previous</source>
        <translation>Charger un précédent</translation>
    </message>
    <message id="plot-title">
        <source>Plot View</source>
        <translation>Vue graphique</translation>
    </message>
    <message id="fitting-properties">
        <source>Fitting Properties</source>
        <translation>Propriétés de l’ajustement</translation>
    </message>
    <message id="graph-logarithmic-x-axis">
        <source>Logarithmic X Axis</source>
        <translation>Axe X logarithmique</translation>
    </message>
    <message id="graph-show-standards">
        <source>Show Standards</source>
        <translation>Afficher les étalons</translation>
    </message>
    <message id="graph-show-samples">
        <source>Show Samples</source>
        <translation>Afficher les échantillons</translation>
    </message>
    <message id="visibility-ic50">
        <source>Show IC50</source>
        <translation>Afficher l’IC50</translation>
    </message>
    <message id="visibility-limit-extrapolation">
        <source>Limit Extrapolation</source>
        <translation>Limiter l’extrapolation</translation>
    </message>
    <message id="visibility-predefined-curve">
        <source>Predefined Standard Curve</source>
        <translation>Courbe d’étalonnage prédéfinie</translation>
    </message>
    <message id="visibility-measured-quantity-cv">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="visibility-concentration-cv">
        <source>Concentration %CV</source>
        <translation>%CV de la concentration</translation>
    </message>
    <message id="status-pass">
        <source>Pass</source>
        <translation>Réussi</translation>
    </message>
    <message id="status-warning">
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message id="status-fail">
        <source>Fail</source>
        <translation>Échec</translation>
    </message>
    <message id="status-not-applicable">
        <source>Not applicable</source>
        <translation>Non applicable</translation>
    </message>
    <message id="plate-validation-section">
        <source>Assay Validation</source>
        <translation>Validation de l’essai</translation>
    </message>
    <message id="plate-validation-setup-help-text">
        <source>Verify your results and check your performance against a set of defined criteria specific to your application.</source>
        <translation>Vérifiez vos résultats et comparez les performances à un ensemble de critères définis pour votre application.</translation>
    </message>
    <message id="plate-validation-smart">
        <source>Smart Validation</source>
        <translation>Validation intelligente</translation>
    </message>
    <message id="plate-validation-custom">
        <source>Custom Validation</source>
        <translation>Validation personnalisée</translation>
    </message>
    <message id="plate-validation-description">
        <source>Identifies potential issues by performing a series of automatic evaluations to verify plate orientation, replicate performance, well assignment, and more.</source>
        <translation>Détecte les problèmes potentiels grâce à une série d’évaluations automatiques qui vérifient l’orientation de la plaque, les réplicats, l’attribution des puits, etc.</translation>
    </message>
    <message id="plate-validation-title-custom-validation-placeholder">
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message id="plate-validation-remove-custom-validation">
        <source>Remove this validation</source>
        <translation>Supprimer cette validation</translation>
    </message>
    <message id="plate-validation-title-condition-formula">
        <source>Validation Formula</source>
        <translation>Formule de validation</translation>
    </message>
    <message id="plate-validation-add-custom-validation">
        <source>New Validation</source>
        <translation>Nouvelle validation</translation>
    </message>
    <message id="validation-formula-concentration">
        <source>Concentration (%1)</source>
        <translation>Concentration (%1)</translation>
    </message>
    <message id="validation-formula-concentration-no-unit">
        <source>Concentration</source>
        <translation>Concentration</translation>
    </message>
    <message id="curve-problem-flat">
        <source>The curve does not change over the standards' concentrations; no concentration can be read from it.</source>
        <translation>La courbe ne varie pas sur les concentrations des étalons ; aucune concentration ne peut y être lue.</translation>
    </message>
    <message id="curve-problem-turns-back">
        <source>The curve turns back in concentration between the standards at %1 and %2.</source>
        <translation>La courbe revient en arrière en concentration entre les étalons à %1 et %2.</translation>
    </message>
    <message id="plate-validation-rules-limit-reached">
        <source>At most %1 validations can be added.</source>
        <translation>Au plus %1 validations peuvent être ajoutées.</translation>
    </message>
    <message id="validation-formula-measured-quantity">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="classification-error-control-without-wells">
        <source>No wells assigned to %1.</source>
        <translation>Aucun puits n’est attribué à %1.</translation>
    </message>
    <message id="plate-validation-formula-undefined-value">
        <source>%1 has no value: the value of wells %2 cannot be computed from their readings.</source>
        <translation>%1 n’a pas de valeur : la valeur des puits %2 ne peut pas être calculée à partir de leurs mesures.</translation>
    </message>
    <message id="plate-validation-smart-orientation-notread">
        <source>Could not be checked: the wells of a turned plate's standards were not read.</source>
        <translation>Vérification impossible : les puits des standards d’une plaque tournée n’ont pas été lus.</translation>
    </message>
</context>
</TS>
