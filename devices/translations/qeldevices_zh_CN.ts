<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="libqeldevices-NO_DEVICE_ERROR">
        <source>The device is working properly.</source>
        <translation>设备工作正常。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_UNKNOWN">
        <source>An unknown error occurred.</source>
        <translation>发生未知错误。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_VENDOR_SPECIFIC">
        <source>The device reported an internal error condition.</source>
        <translation>设备报告了内部错误。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_OPEN">
        <source>The device cannot be opened.</source>
        <translation>无法打开设备。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_READY">
        <source>The device is not ready.</source>
        <translation>设备未就绪。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_TIMEOUT">
        <source>The device did not respond.</source>
        <translation>设备没有响应。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_WRITE">
        <source>Error communicating with the device.</source>
        <translation>与设备通信时出错。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CHECKSUM_MISMATCH">
        <source>Checksum mismatch in data sent from device.</source>
        <translation>设备发送的数据校验和不匹配。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_INVALID_CONFIGURATION">
        <source>The operation could not be completed due to an invalid configuration.</source>
        <translation>由于配置无效，无法完成操作。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_CALIBRATED">
        <source>The device is not calibrated.</source>
        <translation>设备未校准。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_DISCONNECTED">
        <source>The device has been disconnected.</source>
        <translation>设备已断开连接。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_BOOT_FAIL">
        <source>Bootloader can't start the firmwware.</source>
        <translation>引导加载程序无法启动固件。</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_API_TOO_NEW">
        <source>The device has a unsupported, newer api version.</source>
        <translation>设备的 API 版本较新，不受支持。</translation>
    </message>
    <message id="libqeldevices-execution-under-way">
        <source>The device is still busy with the same task, started earlier; its result does not belong to this request. Wait until the device has finished or abort that task, then try again.</source>
        <translation>设备仍在执行先前启动的同一任务；其结果不属于此请求。请等待设备完成或中止该任务，然后重试。</translation>
    </message>
</context>
</TS>
