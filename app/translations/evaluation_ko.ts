<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="classification-error-pending">
        <source>Processing...</source>
        <translation>처리 중...</translation>
    </message>
    <message id="classification-error-underdefined">
        <source>Incomplete cut-off definition.</source>
        <translation>컷오프 정의가 완전하지 않습니다.</translation>
    </message>
    <message id="classification-error-non-monotonic">
        <source>Limit bounds are not strictly decreasing.</source>
        <translation>한계값이 엄격하게 감소하지 않습니다.</translation>
    </message>
    <message id="classification-error-non-scalar">
        <source>Limit formula must evaluate to a scalar.</source>
        <translation>한계 수식은 스칼라 값이어야 합니다.</translation>
    </message>
    <message id="classification-error-non-finite">
        <source>Limit bound is not a finite number.</source>
        <translation>한계값이 유한한 수가 아닙니다.</translation>
    </message>
    <message id="classification-error-control-without-value">
        <source>A control well has no measured value.</source>
        <translation>대조군 웰에 측정값이 없습니다.</translation>
    </message>
    <message id="plate-validation-smart-orientation">
        <source>Plate Orientation</source>
        <translation>플레이트 방향</translation>
    </message>
    <message id="plate-validation-smart-duplicates">
        <source>Replicates</source>
        <translation>반복</translation>
    </message>
    <message id="plate-validation-smart-monotonestandards">
        <source>Standards</source>
        <translation>표준</translation>
    </message>
    <message id="plate-validation-smart-duplicates-pass">
        <source>%1 %CV of replicate wells are within range (%CV ≤ %2%).</source>
        <translation>반복 웰의 %1 %CV가 범위 안에 있습니다(%CV ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-duplicates-warning">
        <source>%1 %CV of replicate wells is abnormally high (%CV &gt; %2%). Please verify that all replicates are properly assigned.</source>
        <translation>반복 웰의 %1 %CV가 비정상적으로 높습니다(%CV &gt; %2%). 모든 반복이 올바르게 할당되었는지 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-duplicates-outofrange-fail">
        <source>%1 %CV of replicate wells cannot be computed: wells %2 were read out of range.</source>
        <translation>반복 웰의 %1 %CV를 계산할 수 없습니다: 웰 %2이(가) 범위를 벗어나 읽혔습니다.</translation>
    </message>
    <message id="plate-validation-smart-noreading-warning">
        <source>Wells without a reading: %1. Please read the plate again.</source>
        <translation>측정값이 없는 웰: %1. 플레이트를 다시 읽어 주십시오.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-pass">
        <source>Measured values of assigned wells indicate correct plate layout.</source>
        <translation>할당된 웰의 측정값으로 보아 플레이트 레이아웃이 올바릅니다.</translation>
    </message>
    <message id="plate-validation-smart-missingassignedwells-warning">
        <source>The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly assigned. 
Please ensure correct well assignment.</source>
        <translation>할당된 웰의 OD 측정값이 예상보다 낮습니다. 웰이 잘못 할당되었을 수 있습니다. 
웰 할당을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-pass">
        <source>Defined standards resulted in a monotonic measurement series.</source>
        <translation>정의한 표준으로 단조로운 측정 계열을 얻었습니다.</translation>
    </message>
    <message id="plate-validation-smart-monotoneStandardsValidation-warning">
        <source>Defined standards resulted in a non-monotonic measurement series. Please check the standards.</source>
        <translation>정의한 표준으로 단조롭지 않은 측정 계열을 얻었습니다. 표준을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-nofittingmethod-warning">
        <source>Calculation of standard curve failed. Please select a fitting method.</source>
        <translation>표준 곡선을 계산하지 못했습니다. 피팅 방법을 선택하십시오.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-concentrationmissing-warning">
        <source>Known values for standard concentrations are missing. Please check setup.</source>
        <translation>표준 농도의 알려진 값이 없습니다. 준비 단계를 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-fittingerror-warning">
        <source>Calculation of standard curve failed. Please check standards and fitting method.</source>
        <translation>표준 곡선을 계산하지 못했습니다. 표준과 피팅 방법을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-pass">
        <source>Curve fitting good (R² &gt; %1).</source>
        <translation>곡선 피팅이 양호합니다(R² &gt; %1).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-polynomialregression-warning">
        <source>Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.</source>
        <translation>곡선 피팅의 R² 값이 %1 이하입니다. 표준을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-pass">
        <source>Curve fitting is good (%1% ≤ recovery ≤ %2%).</source>
        <translation>곡선 피팅이 양호합니다(%1% ≤ 회수율 ≤ %2%).</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-logisticregression-warning">
        <source>Curve fitting resulted in a recovery below %1% or above %2%. Please check the standards.</source>
        <translation>곡선 피팅의 회수율이 %1% 미만이거나 %2%를 넘습니다. 표준을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-standardcurve-spline-pass">
        <source>Fitted spline is non-self-intersecting and monotonic.</source>
        <translation>피팅된 스플라인은 자기 교차가 없고 단조롭습니다.</translation>
    </message>
    <message id="plate-validation-smart-self-intersecting-spline-warning">
        <source>Defined standards resulted in a self-intersecting spline. Please check the standards.</source>
        <translation>정의한 표준으로 자기 교차하는 스플라인이 만들어졌습니다. 표준을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-non-monotonic-spline-warning">
        <source>Defined standards resulted in a non-monotonic spline. Please check the standards.</source>
        <translation>정의한 표준으로 단조롭지 않은 스플라인이 만들어졌습니다. 표준을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-pass">
        <source>Mapping of standards resulted in an acceptable curve fitting.</source>
        <translation>표준 배치로 허용 가능한 곡선 피팅을 얻었습니다.</translation>
    </message>
    <message id="plate-validation-smart-orientation-standardcurvevalidation-warning">
        <source>The standards corresponding to the 180-degree reverse orientation show a better curve fit. Please verify the microplate is in the correct orientation.</source>
        <translation>180도 뒤집힌 방향에 해당하는 표준이 곡선에 더 잘 맞습니다. 마이크로플레이트 방향이 올바른지 확인하십시오.</translation>
    </message>
    <message id="plate-validation-formula-not-boolean">
        <source>Formula did not evaluate to a boolean value.</source>
        <translation>수식의 결과가 부울 값이 아닙니다.</translation>
    </message>
    <message id="evaluation-standards-table">
        <source>Standards</source>
        <translation>표준</translation>
    </message>
    <message id="evaluation-labels-table">
        <source>Controls</source>
        <translation>대조군</translation>
    </message>
    <message id="evaluation-samples-table">
        <source>Samples</source>
        <translation>샘플</translation>
    </message>
    <message id="evaluation-sample-assignment">
        <source>Sample</source>
        <translation>샘플</translation>
    </message>
    <message id="evaluation-standard-Assignment">
        <source>Standard</source>
        <translation>표준</translation>
    </message>
    <message id="well-label-blank-long">
        <source>Blank</source>
        <translation>블랭크</translation>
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
        <translation>블랭크를 할당합니다. 그 평균값을 다른 모든 판독값에서 뺍니다.</translation>
    </message>
    <message id="data-table-description-s0-control">
        <source>S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all other components for a successful color reaction are being added.</source>
        <translation>S0은 표준(또는 샘플 등 다른 어떤 형태의 분석물)은 들어 있지 않지만 발색 반응에 필요한 다른 모든 성분을 넣은 음성 대조군입니다.</translation>
    </message>
    <message id="data-table-description-nsb-control">
        <source>Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the conjugated enzyme.</source>
        <translation>비특이적 결합(NSB)은 접합 효소의 비특이적 결합으로 생기는 배경값을 구하는 데 사용합니다.</translation>
    </message>
    <message id="data-table-description-b0-control">
        <source>B0 is a specific denomination of zero standard controls in competitive ELISAs.</source>
        <translation>B0은 경쟁 ELISA에서 영 표준 대조군을 특별히 이르는 이름입니다.</translation>
    </message>
    <message id="data-table-description-ta-control">
        <source>Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin or analyte.</source>
        <translation>총 활성(TA) 대조군은 효소가 접합된 항체, 비오틴 또는 분석물의 효소 활성을 확인합니다.</translation>
    </message>
    <message id="data-table-description-cutoff-control">
        <source>Assign cut-off controls.</source>
        <translation>컷오프 대조군을 할당합니다.</translation>
    </message>
    <message id="data-table-description-positive-control">
        <source>Assign positive controls.</source>
        <translation>양성 대조군을 할당합니다.</translation>
    </message>
    <message id="data-table-description-neg-control">
        <source>Assign negative controls.</source>
        <translation>음성 대조군을 할당합니다.</translation>
    </message>
    <message id="qualitative-result-positive">
        <source>Positive</source>
        <translation>양성</translation>
    </message>
    <message id="qualitative-result-intermediate">
        <source>Intermediate</source>
        <translation>판정 보류</translation>
    </message>
    <message id="qualitative-result-negative">
        <source>Negative</source>
        <translation>음성</translation>
    </message>
    <message id="curve-params-load-data-failed">
        <source>Failed to load file.</source>
        <translation>파일을 불러오지 못했습니다.</translation>
    </message>
    <message id="curve-params-load-data-incompatible">
        <source>The selected file does not seem to contain a compatible curve.</source>
        <translation>선택한 파일에 호환되는 곡선이 없는 것 같습니다.</translation>
    </message>
    <message id="load-curve-parameters">
        <source>Load Previous</source>
        <translation>이전 항목 불러오기</translation>
    </message>
    <message id="plot-title">
        <source>Plot View</source>
        <translation>그래프 보기</translation>
    </message>
    <message id="fitting-properties">
        <source>Fitting Properties</source>
        <translation>피팅 속성</translation>
    </message>
    <message id="graph-logarithmic-x-axis">
        <source>Logarithmic X Axis</source>
        <translation>로그 X축</translation>
    </message>
    <message id="graph-show-standards">
        <source>Show Standards</source>
        <translation>표준 표시</translation>
    </message>
    <message id="graph-show-samples">
        <source>Show Samples</source>
        <translation>샘플 표시</translation>
    </message>
    <message id="visibility-ic50">
        <source>Show IC50</source>
        <translation>IC50 표시</translation>
    </message>
    <message id="visibility-limit-extrapolation">
        <source>Limit Extrapolation</source>
        <translation>외삽 제한</translation>
    </message>
    <message id="visibility-predefined-curve">
        <source>Predefined Standard Curve</source>
        <translation>미리 정의된 표준 곡선</translation>
    </message>
    <message id="visibility-measured-quantity-cv">
        <source>%1 %CV</source>
        <translation>%1 %CV</translation>
    </message>
    <message id="visibility-concentration-cv">
        <source>Concentration %CV</source>
        <translation>농도 %CV</translation>
    </message>
    <message id="status-pass">
        <source>Pass</source>
        <translation>통과</translation>
    </message>
    <message id="status-warning">
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message id="status-fail">
        <source>Fail</source>
        <translation>실패</translation>
    </message>
    <message id="status-not-applicable">
        <source>Not applicable</source>
        <translation>해당 없음</translation>
    </message>
    <message id="plate-validation-section">
        <source>Assay Validation</source>
        <translation>분석 검증</translation>
    </message>
    <message id="plate-validation-setup-help-text">
        <source>Verify your results and check your performance against a set of defined criteria specific to your application.</source>
        <translation>결과를 검증하고 용도에 맞게 정의한 기준에 따라 성능을 확인하십시오.</translation>
    </message>
    <message id="plate-validation-smart">
        <source>Smart Validation</source>
        <translation>스마트 검증</translation>
    </message>
    <message id="plate-validation-custom">
        <source>Custom Validation</source>
        <translation>사용자 지정 검증</translation>
    </message>
    <message id="plate-validation-description">
        <source>Identifies potential issues by performing a series of automatic evaluations to verify plate orientation, replicate performance, well assignment, and more.</source>
        <translation>일련의 자동 평가로 플레이트 방향, 반복 성능, 웰 할당 등을 확인하여 잠재적인 문제를 찾아냅니다.</translation>
    </message>
    <message id="plate-validation-title-custom-validation-placeholder">
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message id="plate-validation-remove-custom-validation">
        <source>Remove this validation</source>
        <translation>이 검증 제거</translation>
    </message>
    <message id="plate-validation-title-condition-formula">
        <source>Validation Formula</source>
        <translation>검증 수식</translation>
    </message>
    <message id="plate-validation-add-custom-validation">
        <source>New Validation</source>
        <translation>새 검증</translation>
    </message>
    <message id="validation-formula-concentration">
        <source>Concentration (%1)</source>
        <translation>농도(%1)</translation>
    </message>
    <message id="validation-formula-concentration-no-unit">
        <source>Concentration</source>
        <translation>농도</translation>
    </message>
    <message id="curve-problem-flat">
        <source>The curve does not change over the standards' concentrations; no concentration can be read from it.</source>
        <translation>표준 농도 범위에서 곡선이 변하지 않아 농도를 읽을 수 없습니다.</translation>
    </message>
    <message id="curve-problem-turns-back">
        <source>The curve turns back in concentration between the standards at %1 and %2.</source>
        <translation>%1 및 %2 표준 사이에서 곡선이 농도 방향으로 되돌아갑니다.</translation>
    </message>
    <message id="plate-validation-rules-limit-reached">
        <source>At most %1 validations can be added.</source>
        <translation>검증은 최대 %1개까지 추가할 수 있습니다.</translation>
    </message>
    <message id="validation-formula-measured-quantity">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="classification-error-control-without-wells">
        <source>No wells assigned to %1.</source>
        <translation>%1에 할당된 웰이 없습니다.</translation>
    </message>
    <message id="plate-validation-formula-undefined-value">
        <source>%1 has no value: the value of wells %2 cannot be computed from their readings.</source>
        <translation>%1에 값이 없습니다: 웰 %2의 값은 측정값으로 계산할 수 없습니다.</translation>
    </message>
    <message id="plate-validation-smart-orientation-notread">
        <source>Could not be checked: the wells of a turned plate's standards were not read.</source>
        <translation>확인할 수 없음: 회전된 플레이트의 표준 웰을 읽지 않았습니다.</translation>
    </message>
</context>
</TS>
