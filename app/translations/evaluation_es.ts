<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>Procesando...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>Definición de valores de corte incompleta.</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>Los límites no son estrictamente decrecientes.</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>La fórmula del límite debe dar un escalar.</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>El límite no es un número finito.</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>Un pocillo de control no tiene valor medido.</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>Orientación de la placa</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>Réplicas</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>Estándares</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>El %1 %CV de los pocillos replicados está dentro del rango (%CV ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>El %1 %CV de los pocillos replicados es anormalmente alto (%CV &gt; %2%). Compruebe que todas las réplicas estén bien asignadas.</translation>
    </message>
    <message id="plate-validation-smart-duplicates-outofrange-fail">
        <source>%1 %CV of replicate wells cannot be computed: wells %2 were read out of range.</source>
        <translation>El %1 %CV de los pocillos replicados no se puede calcular: los pocillos %2 se leyeron fuera de rango.</translation>
    </message>
    <message id="plate-validation-smart-noreading-warning">
        <source>Wells without a reading: %1. Please read the plate again.</source>
        <translation>Pocillos sin lectura: %1. Vuelva a leer la placa.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>Los valores medidos de los pocillos asignados indican una distribución de placa correcta.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>Los valores de DO medidos en los pocillos asignados son más bajos de lo esperado. Es posible que algunos pocillos se hayan asignado mal. 
Compruebe la asignación de los pocillos.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>Los estándares definidos dieron una serie de mediciones monótona.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>Los estándares definidos dieron una serie de mediciones no monótona. Compruebe los estándares.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>No se pudo calcular la curva estándar. Seleccione un método de ajuste.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>Faltan los valores conocidos de las concentraciones de los estándares. Compruebe la preparación.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>No se pudo calcular la curva estándar. Compruebe los estándares y el método de ajuste.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>Buen ajuste de la curva (R² &gt; %1).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>El ajuste de la curva dio un valor de R² ≤ %1. Compruebe los estándares.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>Buen ajuste de la curva (%1% ≤ recuperación ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>El ajuste de la curva dio una recuperación inferior al %1% o superior al %2%. Compruebe los estándares.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>El spline ajustado no se cruza consigo mismo y es monótono.</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>Los estándares definidos dieron un spline que se cruza consigo mismo. Compruebe los estándares.</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>Los estándares definidos dieron un spline no monótono. Compruebe los estándares.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>La asignación de los estándares dio un ajuste de curva aceptable.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>Los estándares de la orientación girada 180 grados muestran un mejor ajuste de curva. Compruebe que la microplaca esté bien orientada.</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>La fórmula no dio un valor booleano.</translation>
    </message>
    <message id="evaluation-standards-table">
        <source>Standards</source>
        <translation>Estándares</translation>
    </message>
    <message id="evaluation-labels-table">
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message id="evaluation-samples-table">
        <source>Samples</source>
        <translation>Muestras</translation>
    </message>
    <message id="evaluation-sample-assignment">
        <source>Sample</source>
        <translation>Muestra</translation>
    </message>
    <message id="evaluation-standard-Assignment">
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message id="well-label-blank-long">
        <source>Blank</source>
        <translation>Blanco</translation>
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
        <translation>Asigne los blancos. Su valor medio se restará de todas las demás lecturas.</translation>
    </message>
    <message id="data-table-description-s0-control">
        <source>S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all other components for a successful color reaction are being added.</source>
        <translation>S0 es un control negativo que no contiene estándar (ni ninguna otra forma de analito, p. ej. muestra), pero al que se añaden todos los demás componentes necesarios para una reacción de color correcta.</translation>
    </message>
    <message id="data-table-description-nsb-control">
        <source>Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the conjugated enzyme.</source>
        <translation>La unión no específica (NSB) se usa para determinar el fondo debido a la unión no específica de la enzima conjugada.</translation>
    </message>
    <message id="data-table-description-b0-control">
        <source>B0 is a specific denomination of zero standard controls in competitive ELISAs.</source>
        <translation>B0 es una denominación específica de los controles de estándar cero en los ELISA competitivos.</translation>
    </message>
    <message id="data-table-description-ta-control">
        <source>Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin or analyte.</source>
        <translation>Los controles de actividad total (TA) garantizan la actividad enzimática del anticuerpo, la biotina o el analito conjugados con la enzima.</translation>
    </message>
    <message id="data-table-description-cutoff-control">
        <source>Assign cut-off controls.</source>
        <translation>Asigne los controles de corte.</translation>
    </message>
    <message id="data-table-description-positive-control">
        <source>Assign positive controls.</source>
        <translation>Asigne los controles positivos.</translation>
    </message>
    <message id="data-table-description-neg-control">
        <source>Assign negative controls.</source>
        <translation>Asigne los controles negativos.</translation>
    </message>
    <message id="qualitative-result-positive">
        <source>Positive</source>
        <translation>Positivo</translation>
    </message>
    <message id="qualitative-result-intermediate">
        <source>Intermediate</source>
        <translation>Intermedio</translation>
    </message>
    <message id="qualitative-result-negative">
        <source>Negative</source>
        <translation>Negativo</translation>
    </message>
    <message id="curve-params-load-data-failed">
        <source>Failed to load file.</source>
        <translation>No se pudo cargar el archivo.</translation>
    </message>
    <message id="curve-params-load-data-incompatible">
        <source>The selected file does not seem to contain a compatible curve.</source>
        <translation>El archivo seleccionado no parece contener una curva compatible.</translation>
    </message>
    <message id="load-curve-parameters">
        <source>Load Previous</source>
        <translation>Cargar anterior</translation>
    </message>
    <message id="plot-title">
        <source>Plot View</source>
        <translation>Vista del gráfico</translation>
    </message>
    <message id="fitting-properties">
        <source>Fitting Properties</source>
        <translation>Propiedades del ajuste</translation>
    </message>
    <message id="graph-logarithmic-x-axis">
        <source>Logarithmic X Axis</source>
        <translation>Eje X logarítmico</translation>
    </message>
    <message id="graph-show-standards">
        <source>Show Standards</source>
        <translation>Mostrar estándares</translation>
    </message>
    <message id="graph-show-samples">
        <source>Show Samples</source>
        <translation>Mostrar muestras</translation>
    </message>
    <message id="visibility-ic50">
        <source>Show IC50</source>
        <translation>Mostrar IC50</translation>
    </message>
    <message id="visibility-limit-extrapolation">
        <source>Limit Extrapolation</source>
        <translation>Limitar extrapolación</translation>
    </message>
    <message id="visibility-predefined-curve">
        <source>Predefined Standard Curve</source>
        <translation>Curva estándar predefinida</translation>
    </message>
    <message id="visibility-measured-quantity-cv">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="visibility-concentration-cv">
        <source>Concentration %CV</source>
        <translation>Concentración %CV</translation>
    </message>
    <message id="status-pass">
        <source>Pass</source>
        <translation>Correcto</translation>
    </message>
    <message id="status-warning">
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message id="status-fail">
        <source>Fail</source>
        <translation>Fallido</translation>
    </message>
    <message id="status-not-applicable">
        <source>Not applicable</source>
        <translation>No aplicable</translation>
    </message>
    <message id="plate-validation-section">
        <source>Assay Validation</source>
        <translation>Validación del ensayo</translation>
    </message>
    <message id="plate-validation-setup-help-text">
        <source>Verify your results and check your performance against a set of defined criteria specific to your application.</source>
        <translation>Verifique sus resultados y compare el rendimiento con un conjunto de criterios definidos para su aplicación.</translation>
    </message>
    <message id="plate-validation-smart">
        <source>Smart Validation</source>
        <translation>Validación inteligente</translation>
    </message>
    <message id="plate-validation-custom">
        <source>Custom Validation</source>
        <translation>Validación personalizada</translation>
    </message>
    <message id="plate-validation-description">
        <source>Identifies potential issues by performing a series of automatic evaluations to verify plate orientation, replicate performance, well assignment, and more.</source>
        <translation>Detecta posibles problemas mediante una serie de evaluaciones automáticas que verifican la orientación de la placa, las réplicas, la asignación de pocillos y más.</translation>
    </message>
    <message id="plate-validation-title-custom-validation-placeholder">
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message id="plate-validation-remove-custom-validation">
        <source>Remove this validation</source>
        <translation>Quitar esta validación</translation>
    </message>
    <message id="plate-validation-title-condition-formula">
        <source>Validation Formula</source>
        <translation>Fórmula de validación</translation>
    </message>
    <message id="plate-validation-add-custom-validation">
        <source>New Validation</source>
        <translation>Nueva validación</translation>
    </message>
    <message id="validation-formula-concentration">
        <source>Concentration (%1)</source>
        <translation>Concentración (%1)</translation>
    </message>
    <message id="validation-formula-concentration-no-unit">
        <source>Concentration</source>
        <translation>Concentración</translation>
    </message>
    <message id="curve-problem-flat">
        <source>The curve does not change over the standards' concentrations; no concentration can be read from it.</source>
        <translation>La curva no cambia en el intervalo de concentraciones de los estándares; no se puede leer ninguna concentración en ella.</translation>
    </message>
    <message id="curve-problem-turns-back">
        <source>The curve turns back in concentration between the standards at %1 and %2.</source>
        <translation>La curva retrocede en concentración entre los estándares de %1 y %2.</translation>
    </message>
    <message id="plate-validation-rules-limit-reached">
        <source>At most %1 validations can be added.</source>
        <translation>Se pueden añadir como máximo %1 validaciones.</translation>
    </message>
    <message id="validation-formula-measured-quantity">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="classification-error-control-without-wells">
        <source>No wells assigned to %1.</source>
        <translation>No hay pocillos asignados a %1.</translation>
    </message>
    <message id="plate-validation-formula-undefined-value">
        <source>%1 has no value: the value of wells %2 cannot be computed from their readings.</source>
        <translation>%1 no tiene valor: el valor de los pocillos %2 no se puede calcular a partir de sus lecturas.</translation>
    </message>
    <message id="plate-validation-smart-orientation-notread">
        <source>Could not be checked: the wells of a turned plate's standards were not read.</source>
        <translation>No se pudo comprobar: no se leyeron los pocillos de los estándares de una placa girada.</translation>
    </message>
</context>
</TS>
