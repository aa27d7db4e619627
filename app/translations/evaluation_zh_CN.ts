<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>正在处理...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>临界值定义不完整。</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>限值未严格递减。</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>限值公式的结果必须是标量。</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>限值不是有限数。</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>某个对照孔没有测量值。</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>板方向</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>复孔</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>标准品</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>复孔的 %1 %CV 在范围内 (%CV ≤ %2%)。</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>复孔的 %1 %CV 异常偏高 (%CV &gt; %2%)。请检查所有复孔是否分配正确。</translation>
    </message>
    <message id="plate-validation-smart-duplicates-outofrange-fail">
        <source>%1 %CV of replicate wells cannot be computed: wells %2 were read out of range.</source>
        <translation>无法计算复孔的 %1 %CV：孔 %2 的读数超出范围。</translation>
    </message>
    <message id="plate-validation-smart-noreading-warning">
        <source>Wells without a reading: %1. Please read the plate again.</source>
        <translation>无读数的孔：%1。请重新读取微孔板。</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>已分配孔的测量值表明板布局正确。</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>已分配孔的 OD 测量值低于预期。可能有孔分配错误。
请检查孔的分配。</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>所定义的标准品得到单调的测量序列。</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>所定义的标准品得到非单调的测量序列。请检查标准品。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>标准曲线计算失败。请选择拟合方法。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>缺少标准品浓度的已知值。请检查准备设置。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>标准曲线计算失败。请检查标准品和拟合方法。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>曲线拟合良好 (R² &gt; %1)。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>曲线拟合的 R² 值 ≤ %1。请检查标准品。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>曲线拟合良好 (%1% ≤ 回收率 ≤ %2%)。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>曲线拟合的回收率低于 %1% 或高于 %2%。请检查标准品。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>拟合的样条无自相交且单调。</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>所定义的标准品得到自相交的样条。请检查标准品。</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>所定义的标准品得到非单调的样条。请检查标准品。</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>标准品的分配得到可接受的曲线拟合。</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>旋转 180 度方向对应的标准品拟合效果更好。请检查微孔板的方向是否正确。</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>公式的结果不是布尔值。</translation>
    </message>
    <message id="evaluation-standards-table">
        <source>Standards</source>
        <translation>标准品</translation>
    </message>
    <message id="evaluation-labels-table">
        <source>Controls</source>
        <translation>对照</translation>
    </message>
    <message id="evaluation-samples-table">
        <source>Samples</source>
        <translation>样品</translation>
    </message>
    <message id="evaluation-sample-assignment">
        <source>Sample</source>
        <translation>样品</translation>
    </message>
    <message id="evaluation-standard-Assignment">
        <source>Standard</source>
        <translation>标准品</translation>
    </message>
    <message id="well-label-blank-long">
        <source>Blank</source>
        <translation>空白</translation>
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
        <translation>分配空白。其平均值将从所有其他读数中减去。</translation>
    </message>
    <message id="data-table-description-s0-control">
        <source>S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all other components for a successful color reaction are being added.</source>
        <translation>S0 是一种阴性对照，不含标准品（也不含任何其他形式的分析物，如样品），但加入了显色反应所需的所有其他成分。</translation>
    </message>
    <message id="data-table-description-nsb-control">
        <source>Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the conjugated enzyme.</source>
        <translation>非特异性结合 (NSB) 用于测定由酶结合物的非特异性结合所产生的背景。</translation>
    </message>
    <message id="data-table-description-b0-control">
        <source>B0 is a specific denomination of zero standard controls in competitive ELISAs.</source>
        <translation>B0 是竞争 ELISA 中零标准对照的专用名称。</translation>
    </message>
    <message id="data-table-description-ta-control">
        <source>Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin or analyte.</source>
        <translation>总活性 (TA) 对照用于确认酶标抗体、生物素或分析物的酶活性。</translation>
    </message>
    <message id="data-table-description-cutoff-control">
        <source>Assign cut-off controls.</source>
        <translation>分配临界值对照。</translation>
    </message>
    <message id="data-table-description-positive-control">
        <source>Assign positive controls.</source>
        <translation>分配阳性对照。</translation>
    </message>
    <message id="data-table-description-neg-control">
        <source>Assign negative controls.</source>
        <translation>分配阴性对照。</translation>
    </message>
    <message id="qualitative-result-positive">
        <source>Positive</source>
        <translation>阳性</translation>
    </message>
    <message id="qualitative-result-intermediate">
        <source>Intermediate</source>
        <translation>可疑</translation>
    </message>
    <message id="qualitative-result-negative">
        <source>Negative</source>
        <translation>阴性</translation>
    </message>
    <message id="curve-params-load-data-failed">
        <source>Failed to load file.</source>
        <translation>无法加载文件。</translation>
    </message>
    <message id="curve-params-load-data-incompatible">
        <source>The selected file does not seem to contain a compatible curve.</source>
        <translation>所选文件似乎不包含兼容的曲线。</translation>
    </message>
    <message id="load-curve-parameters">
        <source>Load Previous</source>
        <translation>加载以前的</translation>
    </message>
    <message id="plot-title">
        <source>Plot View</source>
        <translation>图表视图</translation>
    </message>
    <message id="fitting-properties">
        <source>Fitting Properties</source>
        <translation>拟合属性</translation>
    </message>
    <message id="graph-logarithmic-x-axis">
        <source>Logarithmic X Axis</source>
        <translation>对数 X 轴</translation>
    </message>
    <message id="graph-show-standards">
        <source>Show Standards</source>
        <translation>显示标准品</translation>
    </message>
    <message id="graph-show-samples">
        <source>Show Samples</source>
        <translation>显示样品</translation>
    </message>
    <message id="visibility-ic50">
        <source>Show IC50</source>
        <translation>显示 IC50</translation>
    </message>
    <message id="visibility-limit-extrapolation">
        <source>Limit Extrapolation</source>
        <translation>限制外推</translation>
    </message>
    <message id="visibility-predefined-curve">
        <source>Predefined Standard Curve</source>
        <translation>预定义的标准曲线</translation>
    </message>
    <message id="visibility-measured-quantity-cv">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="visibility-concentration-cv">
        <source>Concentration %CV</source>
        <translation>浓度 %CV</translation>
    </message>
    <message id="status-pass">
        <source>Pass</source>
        <translation>通过</translation>
    </message>
    <message id="status-warning">
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message id="status-fail">
        <source>Fail</source>
        <translation>失败</translation>
    </message>
    <message id="status-not-applicable">
        <source>Not applicable</source>
        <translation>不适用</translation>
    </message>
    <message id="plate-validation-section">
        <source>Assay Validation</source>
        <translation>检测验证</translation>
    </message>
    <message id="plate-validation-setup-help-text">
        <source>Verify your results and check your performance against a set of defined criteria specific to your application.</source>
        <translation>验证结果，并按照针对您应用所定义的一组标准检查性能。</translation>
    </message>
    <message id="plate-validation-smart">
        <source>Smart Validation</source>
        <translation>智能验证</translation>
    </message>
    <message id="plate-validation-custom">
        <source>Custom Validation</source>
        <translation>自定义验证</translation>
    </message>
    <message id="plate-validation-description">
        <source>Identifies potential issues by performing a series of automatic evaluations to verify plate orientation, replicate performance, well assignment, and more.</source>
        <translation>通过一系列自动评估来检查板方向、复孔表现、孔分配等，找出潜在问题。</translation>
    </message>
    <message id="plate-validation-title-custom-validation-placeholder">
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message id="plate-validation-remove-custom-validation">
        <source>Remove this validation</source>
        <translation>删除此验证</translation>
    </message>
    <message id="plate-validation-title-condition-formula">
        <source>Validation Formula</source>
        <translation>验证公式</translation>
    </message>
    <message id="plate-validation-add-custom-validation">
        <source>New Validation</source>
        <translation>新建验证</translation>
    </message>
    <message id="validation-formula-concentration">
        <source>Concentration (%1)</source>
        <translation>浓度 (%1)</translation>
    </message>
    <message id="validation-formula-concentration-no-unit">
        <source>Concentration</source>
        <translation>浓度</translation>
    </message>
    <message id="curve-problem-flat">
        <source>The curve does not change over the standards' concentrations; no concentration can be read from it.</source>
        <translation>曲线在标准品浓度范围内没有变化，无法从中读取浓度。</translation>
    </message>
    <message id="curve-problem-turns-back">
        <source>The curve turns back in concentration between the standards at %1 and %2.</source>
        <translation>曲线在浓度为 %1 和 %2 的标准品之间发生折返。</translation>
    </message>
    <message id="plate-validation-rules-limit-reached">
        <source>At most %1 validations can be added.</source>
        <translation>最多可添加 %1 个验证。</translation>
    </message>
    <message id="validation-formula-measured-quantity">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="classification-error-control-without-wells">
        <source>No wells assigned to %1.</source>
        <translation>没有孔分配给 %1。</translation>
    </message>
    <message id="plate-validation-formula-undefined-value">
        <source>%1 has no value: the value of wells %2 cannot be computed from their readings.</source>
        <translation>%1 无值：孔 %2 的值无法根据其读数计算。</translation>
    </message>
    <message id="plate-validation-smart-orientation-notread">
        <source>Could not be checked: the wells of a turned plate's standards were not read.</source>
        <translation>无法检查：旋转后微孔板的标准品孔未被读取。</translation>
    </message>
</context>
</TS>
