<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="com.zelvat-UNKNOWN_ERROR">
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_CALIB">
        <source>Calibration failed</source>
        <translation>Calibration failed</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_AMBIENT">
        <source>There was excessive ambient light. Please reduce the amount of light entering the device.</source>
        <translation>There was excessive ambient light. Please reduce the amount of light entering the device.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_USB">
        <source>Insufficient USB power supply</source>
        <translation>Insufficient USB power supply</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_HARDWARE">
        <source>Hardware defect. Please contact support.</source>
        <translation>Hardware defect. Please contact support.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_TEMPERATURE">
        <source>Device temperature is out of specification range</source>
        <translation>Device temperature is out of specification range</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_NO_MEASUREMENTUNIT">
        <source>No communication with the upper section possible. Please ensure that the device parts are properly aligned and seated.</source>
        <translation>No communication with the upper section possible. Please ensure that the device parts are properly aligned and seated.</translation>
    </message>
    <message id="com.zelvat-Orx96-mismatched-absorbance-measurement-report">
        <source>Communication error. Please try again.</source>
        <translation>Communication error. Please try again.</translation>
    </message>
    <message id="com.zelvat-OrxOne-AMBIENT_LIGHT_ERROR">
        <source>Ambient light error</source>
        <translation>Ambient light error</translation>
    </message>
    <message id="com.zelvat-OrxOne-MIN_LIGHT_ERROR">
        <source>Insufficient light error</source>
        <translation>Insufficient light error</translation>
    </message>
    <message id="com.zelvat-OrxOne-HARDWARE_ERROR">
        <source>Hardware error</source>
        <translation>Hardware error</translation>
    </message>
    <message id="com.zelvat-OrxOne-TIMEOUT_ERROR">
        <source>Timeout error</source>
        <translation>Timeout error</translation>
    </message>
    <message id="com.zelvat-OrxOne-NOISE_LIMIT_ERROR">
        <source>Noise limit error</source>
        <translation>Noise limit error</translation>
    </message>
    <message id="com.zelvat-OrxOne-UNRECOVERABLE_ERROR">
        <source>Unrecoverable error</source>
        <translation>Unrecoverable error</translation>
    </message>
    <message id="com.zelvat-Kelv96-trigger-unanswered">
        <source>The reader stopped answering the request to read the plate.</source>
        <translation>The reader stopped answering the request to read the plate.</translation>
    </message>
    <message id="com.zelvat-Kelv96-result-pages-missing">
        <source>The reader began the readout but did not send all of its result pages.</source>
        <translation>The reader began the readout but did not send all of its result pages.</translation>
    </message>
    <message id="com.zelvat-Kelv96-broken-page-sequence">
        <source>The reader&apos;s results kept arriving incomplete.</source>
        <translation>The reader&apos;s results kept arriving incomplete.</translation>
    </message>
    <message id="com.zelvat-Kelv96-mismatched-luminescence-measurement-report">
        <source>Mismatch between configuration and measurement.</source>
        <translation>Mismatch between configuration and measurement.</translation>
    </message>
    <message id="com.zelvat-action-ensure-empty-slot">
        <source>Please ensure that the slot is empty for initialization.</source>
        <translation>Please ensure that the slot is empty for initialization.</translation>
    </message>
</context>
</TS>
