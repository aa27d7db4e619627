<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="libqeldevices-NO_DEVICE_ERROR">
        <source>The device is working properly.</source>
        <translation>장치가 정상적으로 작동하고 있습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_UNKNOWN">
        <source>An unknown error occurred.</source>
        <translation>알 수 없는 오류가 발생했습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_VENDOR_SPECIFIC">
        <source>The device reported an internal error condition.</source>
        <translation>장치에서 내부 오류 상태를 보고했습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_OPEN">
        <source>The device cannot be opened.</source>
        <translation>장치를 열 수 없습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_READY">
        <source>The device is not ready.</source>
        <translation>장치가 준비되지 않았습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_TIMEOUT">
        <source>The device did not respond.</source>
        <translation>장치가 응답하지 않았습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_WRITE">
        <source>Error communicating with the device.</source>
        <translation>장치와 통신하는 중 오류가 발생했습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CHECKSUM_MISMATCH">
        <source>Checksum mismatch in data sent from device.</source>
        <translation>장치에서 보낸 데이터의 체크섬이 일치하지 않습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_INVALID_CONFIGURATION">
        <source>The operation could not be completed due to an invalid configuration.</source>
        <translation>잘못된 구성으로 인해 작업을 완료할 수 없습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_CALIBRATED">
        <source>The device is not calibrated.</source>
        <translation>장치가 보정되지 않았습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_DISCONNECTED">
        <source>The device has been disconnected.</source>
        <translation>장치 연결이 끊어졌습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_BOOT_FAIL">
        <source>Bootloader can't start the firmwware.</source>
        <translation>부트로더가 펌웨어를 시작할 수 없습니다.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_API_TOO_NEW">
        <source>The device has a unsupported, newer api version.</source>
        <translation>장치의 API 버전이 더 새로워 지원되지 않습니다.</translation>
    </message>
    <message id="libqeldevices-execution-under-way">
        <source>The device is still busy with the same task, started earlier; its result does not belong to this request. Wait until the device has finished or abort that task, then try again.</source>
        <translation>장치가 이전에 시작된 동일한 작업을 아직 수행 중입니다. 그 결과는 이 요청의 것이 아닙니다. 장치가 작업을 마칠 때까지 기다리거나 해당 작업을 중단한 후 다시 시도하십시오.</translation>
    </message>
</context>
</TS>
