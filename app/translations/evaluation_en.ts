<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>evaluation</name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>Processing...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>Incomplete cut-off definition.</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>Limit bounds are not strictly decreasing.</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>Limit formula must evaluate to a scalar.</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>Limit bound is not a finite number.</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>A control well has no measured value.</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>Plate Orientation</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>Replicates</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>Standards</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>%1 %CV of replicate wells are within range (%CV ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>Measured values of assigned wells indicate correct plate layout.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>Defined standards resulted in a monotonic measurement series.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>Calculation of standard curve failed. Please select a fitting method.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>Known values for standard concentrations are missing. Please check setup.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>Calculation of standard curve failed. Please check standards and fitting method.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>Curve fitting good (R² &gt; %1).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>Curve fitting is good (%1% ≤ recovery ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>Fitted spline is non-self-intersecting and monotonic.</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>Defined standards resulted in a self-intersecting spline. Please check the standards.</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>Defined standards resulted in a non-monotonic spline. Please check the standards.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>Mapping of standards resulted in an acceptable curve fitting.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>Formula did not evaluate to a boolean value.</translation>
    </message>
</context>
</TS>
