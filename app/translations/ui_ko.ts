<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name></name>
    <message id="app-csv-option">
        <source>CSV Option</source>
        <translation>CSV 옵션</translation>
    </message>
    <message id="app-csv-option-custom">
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message id="app-csv-option-custom-decimal-point">
        <source>Decimal point</source>
        <translation>소수점 기호</translation>
    </message>
    <message id="app-csv-option-custom-delimiter">
        <source>Delimiter</source>
        <translation>구분 기호</translation>
    </message>
    <message id="app-csv-option-default">
        <source>Default</source>
        <translation>기본값</translation>
    </message>
    <message id="app-language">
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message id="app-theme">
        <source>Color theme</source>
        <translation>색 테마</translation>
    </message>
    <message id="app-theme-dark">
        <source>Dark</source>
        <translation>어둡게</translation>
    </message>
    <message id="app-theme-light">
        <source>Light</source>
        <translation>밝게</translation>
    </message>
    <message id="app-version">
        <source>App version</source>
        <translation>앱 버전</translation>
    </message>
    <message id="auto-export-choose-folder">
        <source>Choose Folder…</source>
        <translation>폴더 선택…</translation>
    </message>
    <message id="auto-export-failed">
        <source>Automatic Export Failed</source>
        <translation>자동 내보내기 실패</translation>
    </message>
    <message id="auto-export-folder">
        <source>Export Folder</source>
        <translation>내보내기 폴더</translation>
    </message>
    <message id="auto-export-folder-dialog-title">
        <source>Choose Export Folder</source>
        <translation>내보내기 폴더 선택</translation>
    </message>
    <message id="auto-export-folder-unusable">
        <source>The export folder cannot be written to. Automatic mode starts only with a folder that takes its files.</source>
        <translation>내보내기 폴더에 쓸 수 없습니다. 자동 모드는 파일을 저장할 수 있는 폴더가 있을 때만 시작됩니다.</translation>
    </message>
    <message id="auto-export-format-assay">
        <source>Assay File</source>
        <translation>분석 파일</translation>
    </message>
    <message id="auto-export-format-csv">
        <source>CSV File</source>
        <translation>CSV 파일</translation>
    </message>
    <message id="auto-export-formats">
        <source>Export Formats</source>
        <translation>내보내기 형식</translation>
    </message>
    <message id="auto-export-no-format">
        <source>No file format is chosen. Automatic mode starts only when it writes each plate's results to a file (CSV or the assay file).</source>
        <translation>파일 형식이 선택되지 않았습니다. 자동 모드는 각 플레이트의 결과를 파일(CSV 또는 분석 파일)에 쓸 때만 시작됩니다.</translation>
    </message>
    <message id="auto-mode">
        <source>Automatic Mode</source>
        <translation>자동 모드</translation>
    </message>
    <message id="auto-mode-halted">
        <source>Automatic Mode Stopped</source>
        <translation>자동 모드 중지됨</translation>
    </message>
    <message id="button-acknowledge-changelog">
        <source>Don't show again for this version</source>
        <translation>이 버전에서 다시 표시 안 함</translation>
    </message>
    <message id="button-show-full-changelog">
        <source>Show More...</source>
        <translation>자세히 보기...</translation>
    </message>
    <message id="button-show-plate-warning-information">
        <source>Show Why...</source>
        <translation>이유 보기...</translation>
    </message>
    <message id="classification-limit-mode-upper">
        <source>A limit's own value belongs to the class above</source>
        <translation>한계값 자체는 위 클래스에 속합니다</translation>
    </message>
    <message id="custom-label-color-label">
        <source>Color</source>
        <translation>색</translation>
    </message>
    <message id="custom-label-colorpicker-title">
        <source>Please choose a color</source>
        <translation>색을 선택하십시오</translation>
    </message>
    <message id="custom-label-longname-label">
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message id="custom-label-notes-placeholdertext">
        <source>Notes</source>
        <translation>메모</translation>
    </message>
    <message id="custom-label-shortname-label">
        <source>Abbreviation</source>
        <translation>약어</translation>
    </message>
    <message id="custom-label-tooltip-remove-label">
        <source>Remove Label</source>
        <translation>레이블 제거</translation>
    </message>
    <message id="data-table-add-row-at-bottom">
        <source>Add Entry</source>
        <translation>항목 추가</translation>
    </message>
    <message id="data-table-apply-dilution-factor">
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message id="data-table-concentration-unit">
        <source>Unit</source>
        <translation>단위</translation>
    </message>
    <message id="data-table-description-clear">
        <source>Remove assignments from selected wells.</source>
        <translation>선택한 웰의 할당을 제거합니다.</translation>
    </message>
    <message id="data-table-dilution">
        <source>Dilution Factor</source>
        <translation>희석 배수</translation>
    </message>
    <message id="data-table-duplication-pattern">
        <source>Duplication Pattern</source>
        <translation>반복 패턴</translation>
    </message>
    <message id="data-table-remove-bottom-row">
        <source>Remove Bottom Entry</source>
        <translation>마지막 항목 제거</translation>
    </message>
    <message id="data-table-rows-limit-reached">
        <source>At most %1 entries can be added.</source>
        <translation>항목은 최대 %1개까지 추가할 수 있습니다.</translation>
    </message>
    <message id="data-table-unit-suggestions-title">
        <source>Suggestions</source>
        <translation>추천</translation>
    </message>
    <message id="development-preview">
        <source>Development Preview --- Not for Production Use</source>
        <translation>개발 미리 보기 --- 실제 업무에 사용하지 마십시오</translation>
    </message>
    <message id="device-diagnostics">
        <source>Device Diagnostics</source>
        <translation>장치 진단</translation>
    </message>
    <message id="device-diagnostics-unsupported">
        <source>This feature is currently not supported for the connected device.</source>
        <translation>연결된 장치에서는 현재 이 기능을 지원하지 않습니다.</translation>
    </message>
    <message id="drop-file-request">
        <source>Drop a protocol or assay file here to open.</source>
        <translation>프로토콜 또는 분석 파일을 여기에 끌어다 놓으면 열립니다.</translation>
    </message>
    <message id="evaluation-use-bb0">
        <source>Calculate %B0</source>
        <translation>%B0 계산</translation>
    </message>
    <message id="evaluation-use-nsb">
        <source>Subtract NSB Contol average OD from all other ODs</source>
        <translation>NSB 대조군의 평균 OD를 다른 모든 OD에서 빼기</translation>
    </message>
    <message id="evaluation-use-plate-blanks">
        <source>Subtract Blank average OD from all other ODs</source>
        <translation>블랭크의 평균 OD를 다른 모든 OD에서 빼기</translation>
    </message>
    <message id="evaluation-use-s0">
        <source>Subtract S0 average OD from all other ODs</source>
        <translation>S0의 평균 OD를 다른 모든 OD에서 빼기</translation>
    </message>
    <message id="export-log-file">
        <source>Export app log file...</source>
        <translation>앱 로그 파일 내보내기...</translation>
    </message>
    <message id="file-dialog-filter-export-log-file">
        <source>Compressed Log File</source>
        <translation>압축된 로그 파일</translation>
    </message>
    <message id="file-dialog-filter-project">
        <source>All Supported Files</source>
        <translation>지원되는 모든 파일</translation>
    </message>
    <message id="file-dialog-filter-project-assay">
        <source>Assay Files</source>
        <translation>분석 파일</translation>
    </message>
    <message id="file-dialog-filter-project-protocol">
        <source>Protocol Files</source>
        <translation>프로토콜 파일</translation>
    </message>
    <message id="file-dialog-filter-text-file">
        <source>Text files</source>
        <translation>텍스트 파일</translation>
    </message>
    <message id="file-dialog-title-export-device-diagnostic">
        <source>Export Device Diagnostic Report</source>
        <translation>장치 진단 보고서 내보내기</translation>
    </message>
    <message id="file-dialog-title-open-project">
        <source>Select Protocol or Assay File</source>
        <translation>프로토콜 또는 분석 파일 선택</translation>
    </message>
    <message id="file-dialog-title-save-project">
        <source>Save Project</source>
        <translation>프로젝트 저장</translation>
    </message>
    <message id="help-device-diagnostics">
        <source>Please ensure the device is empty and closed before running the diagnostic function. The process can take up to a minute to complete.</source>
        <translation>진단 기능을 실행하기 전에 장치가 비어 있고 닫혀 있는지 확인하십시오. 최대 1분 정도 걸릴 수 있습니다.</translation>
    </message>
    <message id="integration-preset-custom">
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message id="k96-step-check-orientation">
        <source>Check Orientation</source>
        <translation>방향 확인</translation>
    </message>
    <message id="k96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>플레이트 삽입</translation>
    </message>
    <message id="k96-step-read-plate">
        <source>Read Plate</source>
        <translation>플레이트 판독</translation>
    </message>
    <message id="kinetic-duration">
        <source>Duration</source>
        <translation>측정 시간</translation>
    </message>
    <message id="kinetic-interval">
        <source>Interval</source>
        <translation>간격</translation>
    </message>
    <message id="kinetic-maximum-readouts">
        <source>at most %1 readouts</source>
        <translation>최대 %1회 판독</translation>
    </message>
    <message id="label-intro-broken-firmware-warning">
        <source>The firmware of the connected device is corrupted and needs to be updated. Please update the device from the settings screen.</source>
        <translation>연결된 장치의 펌웨어가 손상되어 업데이트해야 합니다. 설정 화면에서 장치를 업데이트하십시오.</translation>
    </message>
    <message id="label-intro-changelog">
        <source>&lt;b&gt;Congratulations&lt;/b&gt;, you successfully updated to version &lt;b&gt;%1&lt;/b&gt;! Highlights in this release:</source>
        <translation>&lt;b&gt;축하합니다&lt;/b&gt;. 버전 &lt;b&gt;%1&lt;/b&gt;(으)로 업데이트했습니다. 이번 릴리스의 주요 내용:</translation>
    </message>
    <message id="label-intro-old-firmware-warning">
        <source>The firmware of the connected device is outdated and has known performance issues. Please update the device from the settings screen.</source>
        <translation>연결된 장치의 펌웨어가 오래되어 알려진 성능 문제가 있습니다. 설정 화면에서 장치를 업데이트하십시오.</translation>
    </message>
    <message id="label-intro-plate-warning">
        <source>Please remove the microplate from the device.</source>
        <translation>장치에서 마이크로플레이트를 꺼내십시오.</translation>
    </message>
    <message id="label-plate-warning-information">
        <source>Prolonged exposure to vapors from the solution in the microplate may damage the instrument.</source>
        <translation>마이크로플레이트 안 용액의 증기에 오래 노출되면 기기가 손상될 수 있습니다.</translation>
    </message>
    <message id="language-chinese">
        <source>Chinese</source>
        <translation>중국어</translation>
    </message>
    <message id="language-english">
        <source>English</source>
        <translation>영어</translation>
    </message>
    <message id="language-french">
        <source>French</source>
        <translation>프랑스어</translation>
    </message>
    <message id="language-german">
        <source>German</source>
        <translation>독일어</translation>
    </message>
    <message id="language-japanese">
        <source>Japanese</source>
        <translation>일본어</translation>
    </message>
    <message id="language-korean">
        <source>Korean</source>
        <translation>한국어</translation>
    </message>
    <message id="language-portuguese">
        <source>Portuguese</source>
        <translation>포르투갈어</translation>
    </message>
    <message id="language-spanish">
        <source>Spanish</source>
        <translation>스페인어</translation>
    </message>
    <message id="logging">
        <source>App Logging</source>
        <translation>앱 로그 기록</translation>
    </message>
    <message id="maintenance">
        <source>Maintenance</source>
        <translation>유지 관리</translation>
    </message>
    <message id="message-dialog-text-confirm-data-loss">
        <source>All unsaved data will be discarded.</source>
        <translation>저장하지 않은 모든 데이터가 삭제됩니다.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-type">
        <source>The assay type and the assignments of the control wells will be discarded.</source>
        <translation>분석 유형과 대조 웰의 할당이 삭제됩니다.</translation>
    </message>
    <message id="message-dialog-text-confirm-series-replaces-results">
        <source>The new series replaces the results, which have not been saved.</source>
        <translation>새 시리즈가 저장되지 않은 결과를 대체합니다.</translation>
    </message>
    <message id="message-dialog-text-confirm-auto-mode-replaces-results">
        <source>Automatic mode's next plate replaces the results, which have been neither saved nor exported.</source>
        <translation>자동 모드의 다음 플레이트가 저장되지도 내보내지도 않은 결과를 대체합니다.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-replaces-results">
        <source>The new readout replaces the results, which have been neither saved nor exported.</source>
        <translation>새 측정이 저장되거나 내보내지지 않은 결과를 대체합니다.</translation>
    </message>
    <message id="message-dialog-title-confirm-data-loss">
        <source>Please Confirm</source>
        <translation>확인하십시오</translation>
    </message>
    <message id="message-dialog-button-stop-readout">
        <source>Stop Readout</source>
        <translation>판독 중지</translation>
    </message>
    <message id="message-dialog-button-keep-reading">
        <source>Keep Reading</source>
        <translation>판독 계속</translation>
    </message>
    <message id="message-dialog-button-discard">
        <source>Discard Changes</source>
        <translation>변경 내용 버리기</translation>
    </message>
    <message id="message-dialog-button-keep-changes">
        <source>Keep Changes</source>
        <translation>변경 내용 유지</translation>
    </message>
    <message id="message-dialog-button-change-readout-type">
        <source>Change Readout Type</source>
        <translation>판독 유형 변경</translation>
    </message>
    <message id="message-dialog-button-keep-assay">
        <source>Keep Assay</source>
        <translation>분석 유지</translation>
    </message>
    <message id="message-dialog-button-start-series">
        <source>Start New Series</source>
        <translation>새 시리즈 시작</translation>
    </message>
    <message id="message-dialog-button-keep-results">
        <source>Keep Results</source>
        <translation>결과 유지</translation>
    </message>
    <message id="multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>다중 파장</translation>
    </message>
    <message id="navigate-workspace-readout">
        <source>Readout</source>
        <translation>판독</translation>
    </message>
    <message id="navigate-workspace-results">
        <source>Results</source>
        <translation>결과</translation>
    </message>
    <message id="navigate-workspace-setup">
        <source>Setup</source>
        <translation>준비</translation>
    </message>
    <message id="navigation-new-project">
        <source>New</source>
        <translation>새로 만들기</translation>
    </message>
    <message id="navigation-open-manual">
        <source>Download Manual</source>
        <translation>설명서 다운로드</translation>
    </message>
    <message id="navigation-open-project">
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message id="navigation-save-project">
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message id="navigation-settings">
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message id="o96-formulaeditor-heading-input">
        <source>Input</source>
        <translation>입력</translation>
    </message>
    <message id="o96-formulaeditor-heading-operators">
        <source>Operators</source>
        <translation>연산자</translation>
    </message>
    <message id="o96-formulaeditor-heading-wells">
        <source>Wells</source>
        <translation>웰</translation>
    </message>
    <message id="o96-formulaeditor-mainheading">
        <source>Formula Editor</source>
        <translation>수식 편집기</translation>
    </message>
    <message id="o96-step-calibration">
        <source>Calibrate</source>
        <translation>보정</translation>
    </message>
    <message id="o96-step-empty-slot">
        <source>Empty Slot</source>
        <translation>슬롯 비우기</translation>
    </message>
    <message id="o96-step-insert-plate">
        <source>Insert Plate</source>
        <translation>플레이트 삽입</translation>
    </message>
    <message id="o96-step-read-plate">
        <source>Read Plate</source>
        <translation>플레이트 판독</translation>
    </message>
    <message id="plate-add-custom-label">
        <source>Add Label</source>
        <translation>레이블 추가</translation>
    </message>
    <message id="plate-data-clear">
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
    <message id="plate-layout">
        <source>Plate Layout</source>
        <translation>플레이트 레이아웃</translation>
    </message>
    <message id="plate-layout-done">
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message id="plate-layout-hint">
        <source>Choose a table above, then drag across the wells to assign its entries in the direction of the drag.</source>
        <translation>위에서 표를 선택한 다음 웰 위로 끌면 끈 방향으로 표의 항목이 할당됩니다.</translation>
    </message>
    <message id="protocol-header-description">
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message id="protocol-header-logo-change">
        <source>Change Logo...</source>
        <translation>로고 변경...</translation>
    </message>
    <message id="protocol-header-logo-choose">
        <source>Choose Logo...</source>
        <translation>로고 선택...</translation>
    </message>
    <message id="protocol-header-logo-dialog-title">
        <source>Choose a Logo</source>
        <translation>로고 선택</translation>
    </message>
    <message id="protocol-header-logo-file-filter">
        <source>Image files</source>
        <translation>이미지 파일</translation>
    </message>
    <message id="protocol-header-logo-remove">
        <source>Remove Logo</source>
        <translation>로고 제거</translation>
    </message>
    <message id="protocol-header-protocol-name">
        <source>Protocol</source>
        <translation>프로토콜</translation>
    </message>
    <message id="protocol-header-supplier">
        <source>Supplier</source>
        <translation>공급업체</translation>
    </message>
    <message id="protocol-header-workspace-name">
        <source>Assay Name</source>
        <translation>분석 이름</translation>
    </message>
    <message id="rapid-mode">
        <source>Rapid Mode</source>
        <translation>빠른 모드</translation>
    </message>
    <message id="readout-abort">
        <source>Abort</source>
        <translation>중단</translation>
    </message>
    <message id="readout-auto-mode-export-failed">
        <source>Automatic mode was stopped: the last plate's results could not be exported. They are kept in the workspace; save them before the next readout. Plates read: %1.</source>
        <translation>자동 모드가 중지되었습니다. 마지막 플레이트의 결과를 내보낼 수 없었습니다. 결과는 작업 공간에 보관되어 있으니 다음 측정 전에 저장하십시오. 읽은 플레이트: %1.</translation>
    </message>
    <message id="readout-auto-mode-halted">
        <source>Automatic mode stopped by itself: it could no longer write its files (see below). Plates read: %1. Start begins it again once the set-up gives it a folder and a file format it can write.</source>
        <translation>자동 모드가 스스로 중지되었습니다: 더 이상 파일을 쓸 수 없습니다(아래 참조). 읽은 플레이트: %1. 설정에서 쓸 수 있는 폴더와 파일 형식을 지정하면 시작으로 다시 시작합니다.</translation>
    </message>
    <message id="readout-auto-mode-needs-folder">
        <source>Automatic mode needs an export folder it can write to and a file format to write there. Choose both in the set-up to start it.</source>
        <translation>자동 모드에는 쓸 수 있는 내보내기 폴더와 파일 형식이 필요합니다. 시작하려면 설정에서 둘 다 선택하십시오.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader">
        <source>The device was disconnected while automatic mode waited for a plate. Automatic mode goes on once it is connected again and then waits for the next plate; Abort stops it.</source>
        <translation>자동 모드가 플레이트를 기다리는 동안 장치 연결이 끊어졌습니다. 다시 연결되면 자동 모드가 계속되어 다음 플레이트를 기다리며, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-removal">
        <source>The device was disconnected while automatic mode waited for the plate it read to be taken out. Once the device is connected again, automatic mode asks for that plate's removal, without reading it again, and then waits for the next plate; Abort stops it.</source>
        <translation>자동 모드가 읽은 플레이트의 제거를 기다리는 동안 장치 연결이 끊어졌습니다. 다시 연결되면 자동 모드는 그 플레이트를 다시 읽지 않고 제거를 요청한 뒤 다음 플레이트를 기다리며, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-auto-mode-waits-for-reader-reread">
        <source>The device was disconnected while automatic mode read a plate; that reading was not kept. Once the device is connected again, automatic mode reads the plate in the slot again and goes on; Abort stops it.</source>
        <translation>자동 모드가 플레이트를 읽는 동안 장치 연결이 끊어졌으며, 그 판독은 보존되지 않았습니다. 다시 연결되면 자동 모드가 슬롯의 플레이트를 다시 읽고 계속하며, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-continue">
        <source>Continue</source>
        <translation>계속</translation>
    </message>
    <message id="readout-done">
        <source>The readout has finished.</source>
        <translation>판독이 완료되었습니다.</translation>
    </message>
    <message id="readout-duration-estimate">
        <source>The readout takes about %1 s.</source>
        <translation>측정에 약 %1초가 걸립니다.</translation>
    </message>
    <message id="readout-failed-restart">
        <source>The readout failed for the fault below. Retry starts it anew; Abort ends it.</source>
        <translation>아래 오류로 인해 측정에 실패했습니다. 다시 시도로 측정을 새로 시작하고, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-failed-retry">
        <source>The readout failed for the fault below. Once it is cleared, Retry goes on where the readout stopped; Abort ends it.</source>
        <translation>아래 오류로 인해 측정에 실패했습니다. 오류가 해결되면 다시 시도로 중단된 곳부터 측정을 계속하고, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-failed-series">
        <source>The series failed for the fault below and cannot go on. Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>아래 오류로 인해 시리즈가 실패하여 계속할 수 없습니다. 새 시리즈 시작으로 새 시리즈를 시작하고, 중단으로 종료하며 측정 결과는 유지됩니다.</translation>
    </message>
    <message id="readout-log-show-all">
        <source>Show All</source>
        <translation>모두 표시</translation>
    </message>
    <message id="readout-log-show-latest">
        <source>Show Latest</source>
        <translation>최근 항목 표시</translation>
    </message>
    <message id="readout-log-title">
        <source>Readout Log</source>
        <translation>측정 로그</translation>
    </message>
    <message id="readout-series-reader-lost">
        <source>The device was disconnected during the series, which cannot go on. Once it is connected again, Start New Series begins a new one; Abort ends it and keeps its readouts.</source>
        <translation>시리즈 중에 장치 연결이 끊어져 계속할 수 없습니다. 다시 연결되면 새 시리즈 시작으로 새 시리즈를 시작하고, 중단으로 종료하며 측정 결과는 유지됩니다.</translation>
    </message>
    <message id="readout-series-stopped">
        <source>The series was stopped. Readouts kept: %1.</source>
        <translation>시리즈가 중단되었습니다. 보존된 판독: %1.</translation>
    </message>
    <message id="readout-series-waits-for-reader">
        <source>The series waits for its device and goes on once it is connected again. Abort ends the series and keeps its readouts.</source>
        <translation>시리즈가 장치를 기다리고 있으며 다시 연결되면 계속됩니다. 중단하면 시리즈가 끝나고 판독은 보존됩니다.</translation>
    </message>
    <message id="readout-series-cut-short">
        <source>The series was cut short: its device came back only after the series' duration. Readouts kept: %1.</source>
        <translation>시리즈가 일찍 끝났습니다. 장치가 시리즈 기간이 지난 후에야 돌아왔습니다. 보존된 판독: %1.</translation>
    </message>
    <message id="readout-auto-mode-failed">
        <source>Automatic mode is held by the fault below. Once it is cleared, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>아래 오류로 인해 자동 모드가 멈춰 있습니다. 오류가 해결되면 다시 시도로 자동 모드를 계속하고, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-auto-mode-reader-lost">
        <source>The device was disconnected while automatic mode waited for a plate. Once it is connected again, Retry goes on with automatic mode; Abort stops it.</source>
        <translation>자동 모드가 플레이트를 기다리는 동안 장치 연결이 끊어졌습니다. 다시 연결되면 다시 시도로 자동 모드를 계속하고, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-auto-mode-stopped-series">
        <source>Automatic mode was stopped. Plates read: %1. The readouts of the series it cut short stay in the results but were not exported.</source>
        <translation>자동 모드가 중지되었습니다. 읽은 플레이트: %1. 중단된 시리즈의 측정값은 결과에 남아 있지만 내보내지 않았습니다.</translation>
    </message>
    <message id="readout-auto-mode-stopped">
        <source>Automatic mode was stopped. Plates read: %1.</source>
        <translation>자동 모드가 중지되었습니다. 읽은 플레이트: %1.</translation>
    </message>
    <message id="readout-series-progress">
        <source>Readouts: %1 of %2</source>
        <translation>판독: %1 / %2</translation>
    </message>
    <message id="readout-orientation-any">
        <source>Any</source>
        <translation>모두</translation>
    </message>
    <message id="readout-aborted">
        <source>The readout was aborted. Start a new readout when you are ready.</source>
        <translation>측정이 중단되었습니다. 준비가 되면 새 측정을 시작하십시오.</translation>
    </message>
    <message id="readout-reader-lost">
        <source>The device was disconnected during the readout. Once it is connected again, Retry starts the readout anew; Abort ends it.</source>
        <translation>측정 중에 장치 연결이 끊어졌습니다. 다시 연결되면 다시 시도로 측정을 새로 시작하고, 중단으로 종료합니다.</translation>
    </message>
    <message id="readout-preparing">
        <source>The readout is being prepared. Please wait.</source>
        <translation>측정을 준비하고 있습니다. 잠시 기다려 주십시오.</translation>
    </message>
    <message id="readout-ready">
        <source>Ready. Start the readout when the plate layout is set up.</source>
        <translation>준비되었습니다. 플레이트 레이아웃을 설정한 후 판독을 시작하십시오.</translation>
    </message>
    <message id="readout-retry">
        <source>Retry</source>
        <translation>다시 시도</translation>
    </message>
    <message id="readout-settings">
        <source>Readout Settings</source>
        <translation>판독 설정</translation>
    </message>
    <message id="readout-start">
        <source>Start Readout</source>
        <translation>판독 시작</translation>
    </message>
    <message id="readout-title">
        <source>Readout</source>
        <translation>판독</translation>
    </message>
    <message id="readout-type">
        <source>Readout Type</source>
        <translation>판독 유형</translation>
    </message>
    <message id="readout-type-endpoint">
        <source>Endpoint</source>
        <translation>엔드포인트</translation>
    </message>
    <message id="readout-type-kinetic">
        <source>Kinetic</source>
        <translation>카이네틱</translation>
    </message>
    <message id="reference-wavelength-none">
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message id="result-header-no-readout">
        <source>No readout yet.</source>
        <translation>아직 판독이 없습니다.</translation>
    </message>
    <message id="result-header-title">
        <source>Result</source>
        <translation>결과</translation>
    </message>
    <message id="result-no-measurement">
        <source>No measurement yet. Run a readout to see the plate's values.</source>
        <translation>아직 측정이 없습니다. 판독을 실행하면 플레이트 값이 표시됩니다.</translation>
    </message>
    <message id="result-plate-title">
        <source>Plate Results</source>
        <translation>플레이트 결과</translation>
    </message>
    <message id="run-device-diagnostics">
        <source>Generate Device Diagnostics Report</source>
        <translation>장치 진단 보고서 생성</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message id="settings-language-description">
        <source>Language changes will take effect after an application restart. All languages except English are at least partially machine translated.</source>
        <translation>언어 변경은 앱을 다시 시작한 후에 적용됩니다. 영어를 제외한 모든 언어는 적어도 일부가 기계 번역되었습니다.</translation>
    </message>
    <message id="signal-wavelengths">
        <source>Signal Wavelengths</source>
        <translation>신호 파장</translation>
    </message>
    <message id="slot-status-empty">
        <source>Plate slot: empty</source>
        <translation>플레이트 슬롯: 비어 있음</translation>
    </message>
    <message id="slot-status-occupied">
        <source>Plate slot: plate inserted</source>
        <translation>플레이트 슬롯: 플레이트 삽입됨</translation>
    </message>
    <message id="slot-status-unknown">
        <source>Plate slot: unknown</source>
        <translation>플레이트 슬롯: 알 수 없음</translation>
    </message>
    <message id="table-not-available">
        <source>No table available.</source>
        <translation>사용할 수 있는 표가 없습니다.</translation>
    </message>
    <message id="unnamed-workspace">
        <source>Untitled Assay</source>
        <translation>제목 없는 분석</translation>
    </message>
    <message id="unsaved-file">
        <source>Unsaved</source>
        <translation>저장 안 됨</translation>
    </message>
    <message id="view-options">
        <source>View Options</source>
        <translation>보기 옵션</translation>
    </message>
    <message id="evaluation-parameters">
        <source>Analysis Parameters</source>
        <translation>분석 매개변수</translation>
    </message>
    <message id="o96-evaluation-setup-help-text">
        <source>Choose the &lt;b&gt;assay type&lt;/b&gt; and &lt;b&gt;data evaluation method&lt;/b&gt;. This will impact the interpretation of the results.</source>
        <translation>&lt;b&gt;분석 유형&lt;/b&gt;과 &lt;b&gt;데이터 평가 방법&lt;/b&gt;을 선택하십시오. 결과 해석에 영향을 줍니다.</translation>
    </message>
    <message id="evaluation-template-none">
        <source>No Evaluation</source>
        <translation>평가 없음</translation>
    </message>
    <message id="evaluation-template-quantitative">
        <source>Quantitative</source>
        <translation>정량</translation>
    </message>
    <message id="evaluation-template-qualitative">
        <source>Qualitative</source>
        <translation>정성</translation>
    </message>
    <message id="evaluation-fitting-method">
        <source>Fitting Method</source>
        <translation>피팅 방법</translation>
    </message>
    <message id="evaluation-fitting-method-point-to-point">
        <source>Point-to-Point</source>
        <translation>점 대 점</translation>
    </message>
    <message id="evaluation-fitting-method-linear">
        <source>Linear Regression</source>
        <translation>선형 회귀</translation>
    </message>
    <message id="evaluation-fitting-method-4pl">
        <source>4PL Regression</source>
        <translation>4PL 회귀</translation>
    </message>
    <message id="evaluation-fitting-method-5pl">
        <source>5PL Regression</source>
        <translation>5PL 회귀</translation>
    </message>
    <message id="evaluation-fitting-method-quadratic">
        <source>Quadratic Regression</source>
        <translation>2차 회귀</translation>
    </message>
    <message id="evaluation-fitting-method-cubic">
        <source>Cubic Regression</source>
        <translation>3차 회귀</translation>
    </message>
    <message id="evaluation-fitting-method-natural-spline">
        <source>Natural Spline</source>
        <translation>자연 스플라인</translation>
    </message>
    <message id="evaluation-fitting-method-choose">
        <source>Choose a fitting method</source>
        <translation>피팅 방법을 선택하세요</translation>
    </message>
    <message id="limit-extrapolation">
        <source>Limit Concentration Extrapolation</source>
        <translation>농도 외삽 제한</translation>
    </message>
    <message id="visibility-auto-mode">
        <source>Automatic Mode</source>
        <translation>자동 모드</translation>
    </message>
    <message id="visibility-custom-integration-time">
        <source>Custom Integration Time</source>
        <translation>사용자 지정 적분 시간</translation>
    </message>
    <message id="visibility-multiple-wavelengths">
        <source>Multiple Wavelengths</source>
        <translation>다중 파장</translation>
    </message>
    <message id="workflow-limit-extrapolation-description">
        <source>Extrapolation of calculated concentrations is limited to the maximum known standard concentration multiplied by the extrapolation factor.</source>
        <translation>계산된 농도의 외삽은 알려진 최대 표준 농도에 외삽 계수를 곱한 값으로 제한됩니다.</translation>
    </message>
    <message id="evaluation-parameter-source-manual">
        <source>Use Predefined Standard Curve</source>
        <translation>미리 정의된 표준 곡선 사용</translation>
    </message>
    <message id="workflow-parameter-source-manual-description">
        <source>Load standard curve parameters from a previously run assay or input the values manually.</source>
        <translation>이전에 실행한 분석에서 표준 곡선 매개변수를 불러오거나 값을 직접 입력합니다.</translation>
    </message>
    <message id="qualitative-classification-input">
        <source>Input Formula</source>
        <translation>입력 수식</translation>
    </message>
    <message id="o96-evaluation-result-qualitative-help-text">
        <source>This plot shows the distribution of calculated input values for samples and controls. The background color indicates the classification boundaries.</source>
        <translation>이 그래프는 샘플과 대조군에 대해 계산된 입력값의 분포를 보여 줍니다. 배경색은 분류 경계를 나타냅니다.</translation>
    </message>
    <message id="o96-evaluation-result-quantitative-help-text">
        <source>This &lt;b&gt;curve&lt;/b&gt; represents the best fit of the standard values. By choosing the right regression method, the distance from the curve to each point is minimized. Using the standard curve, the &lt;b&gt;concentration&lt;/b&gt; of each sample is calculated.</source>
        <translation>이 &lt;b&gt;곡선&lt;/b&gt;은 표준값에 가장 잘 맞는 피팅입니다. 알맞은 회귀 방법을 선택하면 곡선과 각 점 사이의 거리가 최소가 됩니다. 표준 곡선으로 각 샘플의 &lt;b&gt;농도&lt;/b&gt;를 계산합니다.</translation>
    </message>
    <message id="plot-axis-sample-id">
        <source>Sample ID</source>
        <translation>샘플 ID</translation>
    </message>
    <message id="plot-axis-input-value">
        <source>Input Value</source>
        <translation>입력값</translation>
    </message>
    <message id="plot-failing-wells">
        <source>No input value for %1: %2</source>
        <translation>%1에 대한 입력값이 없습니다: %2</translation>
    </message>
    <message id="plot-axis-concentration">
        <source>Concentration (%1)</source>
        <translation>농도(%1)</translation>
    </message>
    <message id="plot-axis-concentration-no-unit">
        <source>Concentration</source>
        <translation>농도</translation>
    </message>
    <message id="plot-axis-optical-density-bb0">
        <source>%B0</source>
        <translation>%B0</translation>
    </message>
    <message id="trigger-export">
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message id="trigger-print">
        <source>Print...</source>
        <translation>인쇄...</translation>
    </message>
    <message id="export-format-pdf">
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message id="export-format-csv">
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message id="file-dialog-title-export-project-pdf">
        <source>Export As PDF</source>
        <translation>PDF로 내보내기</translation>
    </message>
    <message id="file-dialog-title-export-project-csv">
        <source>Export As CSV</source>
        <translation>CSV로 내보내기</translation>
    </message>
    <message id="classification-add-class">
        <source>Add Class Below</source>
        <translation>아래에 클래스 추가</translation>
    </message>
    <message id="classification-remove-class">
        <source>Remove Class</source>
        <translation>클래스 제거</translation>
    </message>
    <message id="classification-lower-limit-of-class-above">
        <source>Lower Limit of the Class Above</source>
        <translation>위 클래스의 하한</translation>
    </message>
    <message id="classification-top-class">
        <source>Values above every limit</source>
        <translation>모든 한계를 넘는 값</translation>
    </message>
    <message id="classification-choose-label">
        <source>Label</source>
        <translation>레이블</translation>
    </message>
    <message id="classification-new-label">
        <source>New Label</source>
        <translation>새 레이블</translation>
    </message>
    <message id="app-csv-option-decimal-point-refused">
        <source>The decimal point can't be a double quote, a line break or the delimiter.</source>
        <translation>소수점은 큰따옴표, 줄 바꿈 또는 구분 기호일 수 없습니다.</translation>
    </message>
    <message id="app-csv-option-delimiter-refused">
        <source>The delimiter can't be a double quote, a line break or the decimal point.</source>
        <translation>구분 기호는 큰따옴표, 줄 바꿈 또는 소수점일 수 없습니다.</translation>
    </message>
    <message id="data-table-concentration-negative-logistic">
        <source>Left out of the fit: a logistic fit takes no negative concentrations.</source>
        <translation>피팅에서 제외됨: 로지스틱 피팅은 음수 농도를 받지 않습니다.</translation>
    </message>
    <message id="integration-time-refused">
        <source>Not applied: the integration time must lie between %1 s and %2 s.</source>
        <translation>적용되지 않음: 적분 시간은 %1초에서 %2초 사이여야 합니다.</translation>
    </message>
    <message id="classification-labels-limit-reached">
        <source>A classification holds at most %1 labels.</source>
        <translation>분류 하나에는 레이블을 최대 %1개까지 둘 수 있습니다.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop">
        <source>A readout is running. It will be stopped.</source>
        <translation>판독이 진행 중입니다. 판독이 중지됩니다.</translation>
    </message>
    <message id="message-dialog-text-confirm-readout-stop-data-loss">
        <source>A readout is running. It will be stopped, and all unsaved data will be discarded.</source>
        <translation>판독이 진행 중입니다. 판독이 중지되고 저장되지 않은 모든 데이터가 삭제됩니다.</translation>
    </message>
    <message id="result-slot-title">
        <source>Channel</source>
        <translation>채널</translation>
    </message>
    <message id="result-slot-wavelength">
        <source>Wavelength (nm)</source>
        <translation>파장 (nm)</translation>
    </message>
    <message id="result-readout-time">
        <source>Readout %1 of %2 · t = %3 s</source>
        <translation>판독 %1/%2 · t = %3 s</translation>
    </message>
    <message id="file-dialog-filter-pdf">
        <source>Portable Document Format</source>
        <translation>PDF 문서</translation>
    </message>
    <message id="file-dialog-filter-csv">
        <source>CSV File</source>
        <translation>CSV 파일</translation>
    </message>
    <message id="extrapolation-factor">
        <source>Factor</source>
        <translation>계수</translation>
    </message>
</context>
</TS>
