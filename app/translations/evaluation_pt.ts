<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name></name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>A processar...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>Definição dos valores de corte incompleta.</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>Os limites não são estritamente decrescentes.</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>A fórmula do limite tem de dar um escalar.</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>O limite não é um número finito.</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>Um poço de controlo não tem valor medido.</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>Orientação da placa</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>Réplicas</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>Padrões</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>O %1 %CV dos poços replicados está dentro do intervalo (%CV ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>O %1 %CV dos poços replicados é anormalmente elevado (%CV &gt; %2%). Verifique se todas as réplicas estão corretamente atribuídas.</translation>
    </message>
    <message id="plate-validation-smart-duplicates-outofrange-fail">
        <source>%1 %CV of replicate wells cannot be computed: wells %2 were read out of range.</source>
        <translation>O %1 %CV dos poços replicados não pode ser calculado: os poços %2 foram lidos fora do intervalo.</translation>
    </message>
    <message id="plate-validation-smart-noreading-warning">
        <source>Wells without a reading: %1. Please read the plate again.</source>
        <translation>Poços sem leitura: %1. Leia a placa novamente.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>Os valores medidos dos poços atribuídos indicam uma disposição correta da placa.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>Os valores de DO medidos nos poços atribuídos são mais baixos do que o esperado. Alguns poços podem ter sido mal atribuídos. 
Verifique a atribuição dos poços.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>Os padrões definidos deram uma série de medições monótona.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>Os padrões definidos deram uma série de medições não monótona. Verifique os padrões.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>Não foi possível calcular a curva padrão. Selecione um método de ajuste.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>Faltam os valores conhecidos das concentrações dos padrões. Verifique a preparação.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>Não foi possível calcular a curva padrão. Verifique os padrões e o método de ajuste.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>Bom ajuste da curva (R² &gt; %1).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>O ajuste da curva deu um valor de R² ≤ %1. Verifique os padrões.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>Bom ajuste da curva (%1% ≤ recuperação ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>O ajuste da curva deu uma recuperação inferior a %1% ou superior a %2%. Verifique os padrões.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>O spline ajustado não se autointerseta e é monótono.</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>Os padrões definidos deram um spline que se autointerseta. Verifique os padrões.</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>Os padrões definidos deram um spline não monótono. Verifique os padrões.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>A atribuição dos padrões deu um ajuste de curva aceitável.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>Os padrões da orientação invertida em 180 graus mostram um melhor ajuste de curva. Verifique se a microplaca está na orientação correta.</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>A fórmula não deu um valor booleano.</translation>
    </message>
    <message id="evaluation-standards-table">
        <source>Standards</source>
        <translation>Padrões</translation>
    </message>
    <message id="evaluation-labels-table">
        <source>Controls</source>
        <translation>Controlos</translation>
    </message>
    <message id="evaluation-samples-table">
        <source>Samples</source>
        <translation>Amostras</translation>
    </message>
    <message id="evaluation-sample-assignment">
        <source>Sample</source>
        <translation>Amostra</translation>
    </message>
    <message id="evaluation-standard-Assignment">
        <source>Standard</source>
        <translation>Padrão</translation>
    </message>
    <message id="well-label-blank-long">
        <source>Blank</source>
        <translation>Branco</translation>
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
        <translation>Atribua os brancos. O seu valor médio será subtraído de todas as outras leituras.</translation>
    </message>
    <message id="data-table-description-s0-control">
        <source>S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all other components for a successful color reaction are being added.</source>
        <translation>S0 é um controlo negativo que não contém padrão (nem qualquer outra forma de analito, p. ex. amostra), mas ao qual são adicionados todos os outros componentes necessários para uma reação de cor bem-sucedida.</translation>
    </message>
    <message id="data-table-description-nsb-control">
        <source>Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the conjugated enzyme.</source>
        <translation>A ligação não específica (NSB) serve para determinar o fundo causado pela ligação não específica da enzima conjugada.</translation>
    </message>
    <message id="data-table-description-b0-control">
        <source>B0 is a specific denomination of zero standard controls in competitive ELISAs.</source>
        <translation>B0 é uma designação específica dos controlos de padrão zero em ELISAs competitivos.</translation>
    </message>
    <message id="data-table-description-ta-control">
        <source>Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin or analyte.</source>
        <translation>Os controlos de atividade total (TA) garantem a atividade enzimática do anticorpo, da biotina ou do analito conjugados com a enzima.</translation>
    </message>
    <message id="data-table-description-cutoff-control">
        <source>Assign cut-off controls.</source>
        <translation>Atribua os controlos de corte.</translation>
    </message>
    <message id="data-table-description-positive-control">
        <source>Assign positive controls.</source>
        <translation>Atribua os controlos positivos.</translation>
    </message>
    <message id="data-table-description-neg-control">
        <source>Assign negative controls.</source>
        <translation>Atribua os controlos negativos.</translation>
    </message>
    <message id="qualitative-result-positive">
        <source>Positive</source>
        <translation>Positivo</translation>
    </message>
    <message id="qualitative-result-intermediate">
        <source>Intermediate</source>
        <translation>Intermédio</translation>
    </message>
    <message id="qualitative-result-negative">
        <source>Negative</source>
        <translation>Negativo</translation>
    </message>
    <message id="curve-params-load-data-failed">
        <source>Failed to load file.</source>
        <translation>Não foi possível carregar o ficheiro.</translation>
    </message>
    <message id="curve-params-load-data-incompatible">
        <source>The selected file does not seem to contain a compatible curve.</source>
        <translation>O ficheiro selecionado não parece conter uma curva compatível.</translation>
    </message>
    <message id="load-curve-parameters">
        <source>Load Previous</source>
        <translation>Carregar anterior</translation>
    </message>
    <message id="plot-title">
        <source>Plot View</source>
        <translation>Vista do gráfico</translation>
    </message>
    <message id="fitting-properties">
        <source>Fitting Properties</source>
        <translation>Propriedades do ajuste</translation>
    </message>
    <message id="graph-logarithmic-x-axis">
        <source>Logarithmic X Axis</source>
        <translation>Eixo X logarítmico</translation>
    </message>
    <message id="graph-show-standards">
        <source>Show Standards</source>
        <translation>Mostrar padrões</translation>
    </message>
    <message id="graph-show-samples">
        <source>Show Samples</source>
        <translation>Mostrar amostras</translation>
    </message>
    <message id="visibility-ic50">
        <source>Show IC50</source>
        <translation>Mostrar IC50</translation>
    </message>
    <message id="visibility-limit-extrapolation">
        <source>Limit Extrapolation</source>
        <translation>Limitar extrapolação</translation>
    </message>
    <message id="visibility-predefined-curve">
        <source>Predefined Standard Curve</source>
        <translation>Curva padrão predefinida</translation>
    </message>
    <message id="visibility-measured-quantity-cv">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="visibility-concentration-cv">
        <source>Concentration %CV</source>
        <translation>Concentração %CV</translation>
    </message>
    <message id="status-pass">
        <source>Pass</source>
        <translation>Aprovado</translation>
    </message>
    <message id="status-warning">
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message id="status-fail">
        <source>Fail</source>
        <translation>Reprovado</translation>
    </message>
    <message id="status-not-applicable">
        <source>Not applicable</source>
        <translation>Não aplicável</translation>
    </message>
    <message id="plate-validation-section">
        <source>Assay Validation</source>
        <translation>Validação do ensaio</translation>
    </message>
    <message id="plate-validation-setup-help-text">
        <source>Verify your results and check your performance against a set of defined criteria specific to your application.</source>
        <translation>Verifique os seus resultados e compare o desempenho com um conjunto de critérios definidos para a sua aplicação.</translation>
    </message>
    <message id="plate-validation-smart">
        <source>Smart Validation</source>
        <translation>Validação inteligente</translation>
    </message>
    <message id="plate-validation-custom">
        <source>Custom Validation</source>
        <translation>Validação personalizada</translation>
    </message>
    <message id="plate-validation-description">
        <source>Identifies potential issues by performing a series of automatic evaluations to verify plate orientation, replicate performance, well assignment, and more.</source>
        <translation>Identifica potenciais problemas através de uma série de avaliações automáticas que verificam a orientação da placa, as réplicas, a atribuição dos poços e muito mais.</translation>
    </message>
    <message id="plate-validation-title-custom-validation-placeholder">
        <source>Custom</source>
        <translation>Personalizada</translation>
    </message>
    <message id="plate-validation-remove-custom-validation">
        <source>Remove this validation</source>
        <translation>Remover esta validação</translation>
    </message>
    <message id="plate-validation-title-condition-formula">
        <source>Validation Formula</source>
        <translation>Fórmula de validação</translation>
    </message>
    <message id="plate-validation-add-custom-validation">
        <source>New Validation</source>
        <translation>Nova validação</translation>
    </message>
    <message id="validation-formula-concentration">
        <source>Concentration (%1)</source>
        <translation>Concentração (%1)</translation>
    </message>
    <message id="validation-formula-concentration-no-unit">
        <source>Concentration</source>
        <translation>Concentração</translation>
    </message>
    <message id="curve-problem-flat">
        <source>The curve does not change over the standards' concentrations; no concentration can be read from it.</source>
        <translation>A curva não varia nas concentrações dos padrões; nenhuma concentração pode ser lida a partir dela.</translation>
    </message>
    <message id="curve-problem-turns-back">
        <source>The curve turns back in concentration between the standards at %1 and %2.</source>
        <translation>A curva retrocede em concentração entre os padrões em %1 e %2.</translation>
    </message>
    <message id="plate-validation-rules-limit-reached">
        <source>At most %1 validations can be added.</source>
        <translation>Podem ser adicionadas no máximo %1 validações.</translation>
    </message>
    <message id="validation-formula-measured-quantity">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="classification-error-control-without-wells">
        <source>No wells assigned to %1.</source>
        <translation>Nenhum poço atribuído a %1.</translation>
    </message>
    <message id="plate-validation-formula-undefined-value">
        <source>%1 has no value: the value of wells %2 cannot be computed from their readings.</source>
        <translation>%1 não tem valor: o valor dos poços %2 não pode ser calculado a partir das suas leituras.</translation>
    </message>
    <message id="plate-validation-smart-orientation-notread">
        <source>Could not be checked: the wells of a turned plate's standards were not read.</source>
        <translation>Não foi possível verificar: os poços dos padrões de uma placa girada não foram lidos.</translation>
    </message>
</context>
</TS>
