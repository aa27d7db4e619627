<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="libqeldevices-NO_DEVICE_ERROR">
        <source>The device is working properly.</source>
        <translation>The device is working properly.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_UNKNOWN">
        <source>An unknown error occurred.</source>
        <translation>An unknown error occurred.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_VENDOR_SPECIFIC">
        <source>The device reported an internal error condition.</source>
        <translation>The device reported an internal error condition.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_OPEN">
        <source>The device cannot be opened.</source>
        <translation>The device cannot be opened.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_READY">
        <source>The device is not ready.</source>
        <translation>The device is not ready.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_TIMEOUT">
        <source>The device did not respond.</source>
        <translation>The device did not respond.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_WRITE">
        <source>Error communicating with the device.</source>
        <translation>Error communicating with the device.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CHECKSUM_MISMATCH">
        <source>Checksum mismatch in data sent from device.</source>
        <translation>Checksum mismatch in data sent from device.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_INVALID_CONFIGURATION">
        <source>The operation could not be completed due to an invalid configuration.</source>
        <translation>The operation could not be completed due to an invalid configuration.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_CALIBRATED">
        <source>The device is not calibrated.</source>
        <translation>The device is not calibrated.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_DISCONNECTED">
        <source>The device has been disconnected.</source>
        <translation>The device has been disconnected.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_BOOT_FAIL">
        <source>Bootloader can't start the firmwware.</source>
        <translation>Bootloader can't start the firmwware.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_API_TOO_NEW">
        <source>The device has a unsupported, newer api version.</source>
        <translation>The device has a unsupported, newer api version.</translation>
    </message>
    <message id="libqeldevices-execution-under-way">
        <source>The device is still busy with the same task, started earlier; its result does not belong to this request. Wait until the device has finished or abort that task, then try again.</source>
        <translation>The device is still busy with the same task, started earlier; its result does not belong to this request. Wait until the device has finished or abort that task, then try again.</translation>
    </message>
</context>
</TS>
