<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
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
        <translation>웰</translation>
    </message>
    <message id="column-title-mean">
        <source>Mean %1</source>
        <translation>평균 %1</translation>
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
        <translation>평균 %B0</translation>
    </message>
    <message id="column-title-qualitative-input-value">
        <source>Input Value</source>
        <translation>입력값</translation>
    </message>
    <message id="column-title-qualitative-result">
        <source>Result</source>
        <translation>결과</translation>
    </message>
    <message id="column-title-concentration-variation">
        <source>Concentration %CV</source>
        <translation>농도 %CV</translation>
    </message>
    <message id="column-title-concentration">
        <source>Concentration</source>
        <translation>농도</translation>
    </message>
    <message id="column-title-concentration-known">
        <source>Standard Concentration</source>
        <translation>표준 농도</translation>
    </message>
    <message id="column-title-dilution">
        <source>Dilution Factor</source>
        <translation>희석 배수</translation>
    </message>
    <message id="value-out-of-range">
        <source>Out of range</source>
        <translation>범위 밖</translation>
    </message>
    <message id="value-no-reading">
        <source>No reading</source>
        <translation>측정값 없음</translation>
    </message>
    <message id="curve-no-fitting-method">
        <source>No fitting method chosen</source>
        <translation>피팅 방법이 선택되지 않았습니다</translation>
    </message>
    <message id="curve-no-standard-wells">
        <source>No standard wells assigned</source>
        <translation>표준 웰이 할당되지 않았습니다</translation>
    </message>
    <message id="curve-no-known-concentrations">
        <source>No known concentrations of the standards</source>
        <translation>표준의 알려진 농도가 없습니다</translation>
    </message>
    <message id="curve-no-standard-readings">
        <source>The standards have no reading</source>
        <translation>표준에 측정값이 없습니다</translation>
    </message>
    <message id="curve-too-few-standards">
        <source>Too few standards: %1 of the %2 the fitting method needs have a known concentration and a reading</source>
        <translation>알려진 농도와 측정값이 있는 표준이 부족합니다: 피팅 방법에 필요한 %2개 중 %1개</translation>
    </message>
    <message id="curve-fit-failed">
        <source>The chosen fitting method found no curve through the standards. Check their readings or choose another method.</source>
        <translation>선택한 피팅 방법으로 표준을 지나는 곡선을 찾지 못했습니다. 측정값을 확인하거나 다른 방법을 선택하십시오.</translation>
    </message>
    <message id="value-blank-no-reading">
        <source>Blank has no reading</source>
        <translation>블랭크에 측정값이 없음</translation>
    </message>
    <message id="qualitative-result-out-of-range">
        <source>No result: the input value is out of range</source>
        <translation>결과 없음: 입력 값이 범위를 벗어났습니다</translation>
    </message>
    <message id="value-cv-one-reading">
        <source>One reading only</source>
        <translation>측정값 1개뿐</translation>
    </message>
</context>
</TS>
