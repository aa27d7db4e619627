<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>업데이트 정보를 가져오는 중 문제가 발생했습니다.</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>서버의 업데이트 정보가 손상된 것 같습니다.</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>업데이트 파일을 다운로드하는 중 문제가 발생했습니다.</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>업데이트 파일을 저장하는 중 문제가 발생했습니다.</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>장치를 업데이트하는 중 문제가 발생했습니다.</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>장치 버전</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>사용 가능한 장치가 없습니다.</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>장치 업데이트 확인</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>사용 가능한 최신 장치 버전</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>장치 업데이트</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>소프트웨어 업데이트 확인</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>시작 시 확인</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>소프트웨어 업데이트를 확인하는 중...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>모두 최신 상태입니다!</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>소프트웨어 업데이트가 있습니다!</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>죄송합니다. 업데이트를 확인하는 중 문제가 발생했습니다.</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>펌웨어를 업데이트하려면 장치를 USB로 연결하십시오.</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>다운로드 페이지를 열 수 없습니다. 웹 브라우저에서 %1을(를) 여십시오.</translation>
    </message>
</context>
</TS>
