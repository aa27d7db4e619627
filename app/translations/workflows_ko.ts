<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>분석 보고서</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>플레이트 개요</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>사용</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>추가 정보</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>장치가 오류 %1을(를) 보고했습니다.</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>장치 초기화 실패</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>판독 실패</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>장치 재초기화 실패</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>연결된 장치 없음</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>계속하려면 장치를 연결하십시오.</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>일련 번호</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>온도</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>측정 시작 시간</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>측정 종료 시간</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>적분 시간</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>적분 모드</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>빠름</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>민감</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>초민감</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1은(는) 로고로 사용할 수 있는 이미지 파일이 아닙니다. 로고가 변경되지 않았습니다.</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1은(는) 너무 커서 로고로 사용할 수 없습니다: %2 × %3 픽셀이며, 이미지는 최대 %4메가픽셀(예: %5 × %5 픽셀)까지 가능합니다. 로고가 변경되지 않았습니다.</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>판독 방향</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>위</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>아래</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>샘플 파장(nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>기준 파장(nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>빠른 측정</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>플레이트에 할당된 웰이 없습니다</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>&lt;b&gt;준비&lt;/b&gt;(으)로 돌아가 원하는 플레이트 레이아웃을 구성하십시오.</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>선택된 신호 파장 없음</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>&lt;b&gt;준비&lt;/b&gt;(으)로 돌아가 &lt;b&gt;판독 설정&lt;/b&gt; 섹션에서 신호 파장을 선택하십시오.</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>사용할 수 없는 파장이 선택됨</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>연결된 장치는 선택한 파장을 제공하지 않습니다. 다른 장치를 연결하거나 &lt;b&gt;준비&lt;/b&gt;(으)로 돌아가 &lt;b&gt;판독 설정&lt;/b&gt; 섹션에서 사용 가능한 파장을 선택하십시오.</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>다른 장치</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>다른 장치가 감지되었습니다. 측정을 시작한 장치를 다시 연결하거나 측정을 중단하십시오. 예상: %1, 연결됨: %2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>장치를 다시 초기화하는 중입니다.</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>판독이 진행 중입니다. 잠시 기다리십시오.</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>판독이 진행 중입니다. 잠시 기다리십시오.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>장치가 옆으로 놓여 있습니다. 계속하려면 장치를 바로 세워 주십시오.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>장치가 옆으로 놓여 있습니다. 계속하려면 장치를 거꾸로 뒤집어 주십시오.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>장치가 옆으로 놓여 있습니다. 계속하려면 장치를 바로 세우거나 거꾸로 뒤집어 주십시오.</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>장치의 실제 방향이 &lt;b&gt;준비&lt;/b&gt;에서 설정한 방향과 일치하는지 확인하십시오.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>마이크로플레이트를 장치에 넣으십시오. 장치 부품이 올바르게 맞춰져 있는지 확인하십시오.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>마이크로플레이트를 넣고 장치를 닫으면 판독이 시작됩니다. 장치 부품이 올바르게 맞춰져 있는지 확인하십시오.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>다음 측정을 계속하려면 장치를 여십시오.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>마이크로플레이트를 장치에 넣으십시오. 장치 부품이 올바르게 맞춰져 있는지 확인하십시오.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>마이크로플레이트를 넣고 장치를 닫으면 판독이 시작됩니다. 장치 부품이 올바르게 맞춰져 있는지 확인하십시오.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>다음 측정을 계속하려면 장치를 여십시오.</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>마이크로플레이트를 슬롯에 넣으십시오. 슬롯 아래쪽의 화살표가 완전히 보이는지 확인하십시오.</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>마이크로플레이트를 슬롯에 넣으면 판독이 시작됩니다. 슬롯 아래쪽의 화살표가 완전히 보이는지 확인하십시오.</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>다음 측정을 계속하려면 슬롯에서 마이크로플레이트를 꺼내십시오.</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>초기화 중입니다. 슬롯에 아무것도 넣지 마십시오.</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>초기화 중입니다. 장치를 열지 마십시오.</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>레이블 %1</translation>
    </message>
</context>
</TS>
