<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>処理中...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>カットオフの定義が不完全です。</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>限界値が厳密に減少していません。</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>限界値の式はスカラーを返す必要があります。</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>限界値が有限の数ではありません。</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>コントロールウェルに測定値がありません。</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>プレートの向き</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>反復</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>標準</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>反復ウェルの %1 %CV は範囲内です (%CV ≤ %2%)。</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>反復ウェルの %1 %CV が異常に高くなっています (%CV &gt; %2%)。すべての反復が正しく割り当てられているか確認してください。</translation>
    </message>
    <message id="plate-validation-smart-duplicates-outofrange-fail">
        <source>%1 %CV of replicate wells cannot be computed: wells %2 were read out of range.</source>
        <translation>反復ウェルの %1 %CV を計算できません: ウェル %2 は測定範囲外で読み取られました。</translation>
    </message>
    <message id="plate-validation-smart-noreading-warning">
        <source>Wells without a reading: %1. Please read the plate again.</source>
        <translation>測定値のないウェル: %1。プレートをもう一度読み取ってください。</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>割り当てたウェルの測定値から、プレートレイアウトは正しいと判断されます。</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>割り当てたウェルの OD 測定値が予想より低くなっています。ウェルが誤って割り当てられている可能性があります。
ウェルの割り当てを確認してください。</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>定義した標準から単調な測定系列が得られました。</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>定義した標準から単調でない測定系列が得られました。標準を確認してください。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>標準曲線を計算できませんでした。フィッティング方法を選択してください。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>標準濃度の既知の値がありません。セットアップを確認してください。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>標準曲線を計算できませんでした。標準とフィッティング方法を確認してください。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>曲線のフィッティングは良好です (R² &gt; %1)。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>曲線のフィッティングの R² 値が %1 以下です。標準を確認してください。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>曲線のフィッティングは良好です (%1% ≤ 回収率 ≤ %2%)。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>曲線のフィッティングの回収率が %1% 未満または %2% 超です。標準を確認してください。</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>フィットしたスプラインは自己交差がなく単調です。</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>定義した標準から自己交差するスプラインが得られました。標準を確認してください。</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>定義した標準から単調でないスプラインが得られました。標準を確認してください。</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>標準の割り当てにより、許容できる曲線フィッティングが得られました。</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>180 度逆向きに対応する標準のほうが曲線によく当てはまります。マイクロプレートの向きが正しいか確認してください。</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>式の結果がブール値になりませんでした。</translation>
    </message>
    <message id="evaluation-standards-table">
        <source>Standards</source>
        <translation>標準</translation>
    </message>
    <message id="evaluation-labels-table">
        <source>Controls</source>
        <translation>コントロール</translation>
    </message>
    <message id="evaluation-samples-table">
        <source>Samples</source>
        <translation>サンプル</translation>
    </message>
    <message id="evaluation-sample-assignment">
        <source>Sample</source>
        <translation>サンプル</translation>
    </message>
    <message id="evaluation-standard-Assignment">
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message id="well-label-blank-long">
        <source>Blank</source>
        <translation>ブランク</translation>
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
        <translation>ブランクを割り当てます。その平均値が他のすべての読み取り値から差し引かれます。</translation>
    </message>
    <message id="data-table-description-s0-control">
        <source>S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all other components for a successful color reaction are being added.</source>
        <translation>S0 は陰性コントロールで、標準 (およびサンプルなど他のいかなる形の分析対象物) を含まず、発色反応に必要な他のすべての成分を加えたものです。</translation>
    </message>
    <message id="data-table-description-nsb-control">
        <source>Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the conjugated enzyme.</source>
        <translation>非特異的結合 (NSB) は、結合酵素の非特異的な結合によって生じるバックグラウンドの測定に使用します。</translation>
    </message>
    <message id="data-table-description-b0-control">
        <source>B0 is a specific denomination of zero standard controls in competitive ELISAs.</source>
        <translation>B0 は、競合 ELISA におけるゼロ標準コントロールの特定の呼称です。</translation>
    </message>
    <message id="data-table-description-ta-control">
        <source>Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin or analyte.</source>
        <translation>総活性 (TA) コントロールは、酵素標識した抗体、ビオチン、または分析対象物の酵素活性を確認するためのものです。</translation>
    </message>
    <message id="data-table-description-cutoff-control">
        <source>Assign cut-off controls.</source>
        <translation>カットオフコントロールを割り当てます。</translation>
    </message>
    <message id="data-table-description-positive-control">
        <source>Assign positive controls.</source>
        <translation>陽性コントロールを割り当てます。</translation>
    </message>
    <message id="data-table-description-neg-control">
        <source>Assign negative controls.</source>
        <translation>陰性コントロールを割り当てます。</translation>
    </message>
    <message id="qualitative-result-positive">
        <source>Positive</source>
        <translation>陽性</translation>
    </message>
    <message id="qualitative-result-intermediate">
        <source>Intermediate</source>
        <translation>判定保留</translation>
    </message>
    <message id="qualitative-result-negative">
        <source>Negative</source>
        <translation>陰性</translation>
    </message>
    <message id="curve-params-load-data-failed">
        <source>Failed to load file.</source>
        <translation>ファイルを読み込めませんでした。</translation>
    </message>
    <message id="curve-params-load-data-incompatible">
        <source>The selected file does not seem to contain a compatible curve.</source>
        <translation>選択したファイルには互換性のある曲線が含まれていないようです。</translation>
    </message>
    <message id="load-curve-parameters">
        <source>Load Previous</source>
        <translation>以前のものを読み込む</translation>
    </message>
    <message id="plot-title">
        <source>Plot View</source>
        <translation>グラフ表示</translation>
    </message>
    <message id="fitting-properties">
        <source>Fitting Properties</source>
        <translation>フィッティングのプロパティ</translation>
    </message>
    <message id="graph-logarithmic-x-axis">
        <source>Logarithmic X Axis</source>
        <translation>対数 X 軸</translation>
    </message>
    <message id="graph-show-standards">
        <source>Show Standards</source>
        <translation>標準を表示</translation>
    </message>
    <message id="graph-show-samples">
        <source>Show Samples</source>
        <translation>サンプルを表示</translation>
    </message>
    <message id="visibility-ic50">
        <source>Show IC50</source>
        <translation>IC50 を表示</translation>
    </message>
    <message id="visibility-limit-extrapolation">
        <source>Limit Extrapolation</source>
        <translation>外挿を制限</translation>
    </message>
    <message id="visibility-predefined-curve">
        <source>Predefined Standard Curve</source>
        <translation>定義済みの標準曲線</translation>
    </message>
    <message id="visibility-measured-quantity-cv">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="visibility-concentration-cv">
        <source>Concentration %CV</source>
        <translation>濃度 %CV</translation>
    </message>
    <message id="status-pass">
        <source>Pass</source>
        <translation>合格</translation>
    </message>
    <message id="status-warning">
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message id="status-fail">
        <source>Fail</source>
        <translation>不合格</translation>
    </message>
    <message id="status-not-applicable">
        <source>Not applicable</source>
        <translation>該当なし</translation>
    </message>
    <message id="plate-validation-section">
        <source>Assay Validation</source>
        <translation>アッセイのバリデーション</translation>
    </message>
    <message id="plate-validation-setup-help-text">
        <source>Verify your results and check your performance against a set of defined criteria specific to your application.</source>
        <translation>結果を検証し、用途に応じて定義した一連の基準に照らして性能を確認します。</translation>
    </message>
    <message id="plate-validation-smart">
        <source>Smart Validation</source>
        <translation>スマートバリデーション</translation>
    </message>
    <message id="plate-validation-custom">
        <source>Custom Validation</source>
        <translation>カスタムバリデーション</translation>
    </message>
    <message id="plate-validation-description">
        <source>Identifies potential issues by performing a series of automatic evaluations to verify plate orientation, replicate performance, well assignment, and more.</source>
        <translation>一連の自動評価を行ってプレートの向き、反復の性能、ウェルの割り当てなどを確認し、問題となりうる点を特定します。</translation>
    </message>
    <message id="plate-validation-title-custom-validation-placeholder">
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message id="plate-validation-remove-custom-validation">
        <source>Remove this validation</source>
        <translation>このバリデーションを削除</translation>
    </message>
    <message id="plate-validation-title-condition-formula">
        <source>Validation Formula</source>
        <translation>バリデーション式</translation>
    </message>
    <message id="plate-validation-add-custom-validation">
        <source>New Validation</source>
        <translation>新しいバリデーション</translation>
    </message>
    <message id="validation-formula-concentration">
        <source>Concentration (%1)</source>
        <translation>濃度 (%1)</translation>
    </message>
    <message id="validation-formula-concentration-no-unit">
        <source>Concentration</source>
        <translation>濃度</translation>
    </message>
    <message id="curve-problem-flat">
        <source>The curve does not change over the standards' concentrations; no concentration can be read from it.</source>
        <translation>標準の濃度範囲で曲線が変化しないため、濃度を読み取ることができません。</translation>
    </message>
    <message id="curve-problem-turns-back">
        <source>The curve turns back in concentration between the standards at %1 and %2.</source>
        <translation>%1 と %2 の標準の間で、曲線が濃度方向に折り返しています。</translation>
    </message>
    <message id="plate-validation-rules-limit-reached">
        <source>At most %1 validations can be added.</source>
        <translation>追加できるバリデーションは最大 %1 件です。</translation>
    </message>
    <message id="validation-formula-measured-quantity">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="classification-error-control-without-wells">
        <source>No wells assigned to %1.</source>
        <translation>%1 にウェルが割り当てられていません。</translation>
    </message>
    <message id="plate-validation-formula-undefined-value">
        <source>%1 has no value: the value of wells %2 cannot be computed from their readings.</source>
        <translation>%1 には値がありません: ウェル %2 の値は測定値から計算できません。</translation>
    </message>
    <message id="plate-validation-smart-orientation-notread">
        <source>Could not be checked: the wells of a turned plate's standards were not read.</source>
        <translation>確認できません: 回転したプレートの標準のウェルが読み取られていません。</translation>
    </message>
</context>
</TS>
