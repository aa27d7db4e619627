<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="com.zelvat-UNKNOWN_ERROR">
        <source>Unknown error</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_CALIB">
        <source>Calibration failed</source>
        <translation>보정에 실패했습니다</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_AMBIENT">
        <source>There was excessive ambient light. Please reduce the amount of light entering the device.</source>
        <translation>주변광이 너무 강합니다. 장치로 들어가는 빛을 줄여 주십시오.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_USB">
        <source>Insufficient USB power supply</source>
        <translation>USB 전원 공급이 부족합니다</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_HARDWARE">
        <source>Hardware defect. Please contact support.</source>
        <translation>하드웨어 결함입니다. 지원팀에 문의하십시오.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_TEMPERATURE">
        <source>Device temperature is out of specification range</source>
        <translation>장치 온도가 사양 범위를 벗어났습니다</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_NO_MEASUREMENTUNIT">
        <source>No communication with the upper section possible. Please ensure that the device parts are properly aligned and seated.</source>
        <translation>상단부와 통신할 수 없습니다. 장치 부품이 올바르게 정렬되고 장착되었는지 확인하십시오.</translation>
    </message>
    <message id="com.zelvat-Orx96-mismatched-absorbance-measurement-report">
        <source>Communication error. Please try again.</source>
        <translation>통신 오류입니다. 다시 시도하십시오.</translation>
    </message>
    <message id="com.zelvat-OrxOne-AMBIENT_LIGHT_ERROR">
        <source>Ambient light error</source>
        <translation>주변광 오류</translation>
    </message>
    <message id="com.zelvat-OrxOne-MIN_LIGHT_ERROR">
        <source>Insufficient light error</source>
        <translation>광량 부족 오류</translation>
    </message>
    <message id="com.zelvat-OrxOne-HARDWARE_ERROR">
        <source>Hardware error</source>
        <translation>하드웨어 오류</translation>
    </message>
    <message id="com.zelvat-OrxOne-TIMEOUT_ERROR">
        <source>Timeout error</source>
        <translation>시간 초과 오류</translation>
    </message>
    <message id="com.zelvat-OrxOne-NOISE_LIMIT_ERROR">
        <source>Noise limit error</source>
        <translation>노이즈 한계 오류</translation>
    </message>
    <message id="com.zelvat-OrxOne-UNRECOVERABLE_ERROR">
        <source>Unrecoverable error</source>
        <translation>복구할 수 없는 오류</translation>
    </message>
    <message id="com.zelvat-Kelv96-trigger-unanswered">
        <source>The reader stopped answering the request to read the plate.</source>
        <translation>리더가 플레이트 읽기 요청에 더 이상 응답하지 않았습니다.</translation>
    </message>
    <message id="com.zelvat-Kelv96-result-pages-missing">
        <source>The reader began the readout but did not send all of its result pages.</source>
        <translation>리더가 판독을 시작했지만 결과 페이지를 모두 보내지 않았습니다.</translation>
    </message>
    <message id="com.zelvat-Kelv96-broken-page-sequence">
        <source>The reader&apos;s results kept arriving incomplete.</source>
        <translation>리더의 결과가 반복해서 불완전하게 도착했습니다.</translation>
    </message>
    <message id="com.zelvat-Kelv96-mismatched-luminescence-measurement-report">
        <source>Mismatch between configuration and measurement.</source>
        <translation>구성과 측정이 일치하지 않습니다.</translation>
    </message>
    <message id="com.zelvat-action-ensure-empty-slot">
        <source>Please ensure that the slot is empty for initialization.</source>
        <translation>초기화를 위해 슬롯이 비어 있는지 확인하십시오.</translation>
    </message>
</context>
</TS>
