<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="com.zelvat-UNKNOWN_ERROR">
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_CALIB">
        <source>Calibration failed</source>
        <translation>Kalibrierung fehlgeschlagen</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_AMBIENT">
        <source>There was excessive ambient light. Please reduce the amount of light entering the device.</source>
        <translation>Zu viel Umgebungslicht. Bitte verringern Sie das in das Gerät einfallende Licht.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_USB">
        <source>Insufficient USB power supply</source>
        <translation>Unzureichende USB-Stromversorgung</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_HARDWARE">
        <source>Hardware defect. Please contact support.</source>
        <translation>Hardwaredefekt. Bitte wenden Sie sich an den Support.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_TEMPERATURE">
        <source>Device temperature is out of specification range</source>
        <translation>Die Gerätetemperatur liegt außerhalb des spezifizierten Bereichs</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_NO_MEASUREMENTUNIT">
        <source>No communication with the upper section possible. Please ensure that the device parts are properly aligned and seated.</source>
        <translation>Keine Verbindung zum Oberteil möglich. Bitte stellen Sie sicher, dass die Geräteteile korrekt ausgerichtet sind und fest sitzen.</translation>
    </message>
    <message id="com.zelvat-Orx96-mismatched-absorbance-measurement-report">
        <source>Communication error. Please try again.</source>
        <translation>Kommunikationsfehler. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="com.zelvat-OrxOne-AMBIENT_LIGHT_ERROR">
        <source>Ambient light error</source>
        <translation>Umgebungslichtfehler</translation>
    </message>
    <message id="com.zelvat-OrxOne-MIN_LIGHT_ERROR">
        <source>Insufficient light error</source>
        <translation>Zu wenig Licht</translation>
    </message>
    <message id="com.zelvat-OrxOne-HARDWARE_ERROR">
        <source>Hardware error</source>
        <translation>Hardwarefehler</translation>
    </message>
    <message id="com.zelvat-OrxOne-TIMEOUT_ERROR">
        <source>Timeout error</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message id="com.zelvat-OrxOne-NOISE_LIMIT_ERROR">
        <source>Noise limit error</source>
        <translation>Rauschgrenze überschritten</translation>
    </message>
    <message id="com.zelvat-OrxOne-UNRECOVERABLE_ERROR">
        <source>Unrecoverable error</source>
        <translation>Nicht behebbarer Fehler</translation>
    </message>
    <message id="com.zelvat-Kelv96-trigger-unanswered">
        <source>The reader stopped answering the request to read the plate.</source>
        <translation>Das Gerät hat auf die Anforderung, die Platte zu lesen, nicht mehr geantwortet.</translation>
    </message>
    <message id="com.zelvat-Kelv96-result-pages-missing">
        <source>The reader began the readout but did not send all of its result pages.</source>
        <translation>Das Gerät hat die Messung begonnen, aber nicht alle Ergebnisseiten gesendet.</translation>
    </message>
    <message id="com.zelvat-Kelv96-broken-page-sequence">
        <source>The reader&apos;s results kept arriving incomplete.</source>
        <translation>Die Ergebnisse des Geräts kamen wiederholt unvollständig an.</translation>
    </message>
    <message id="com.zelvat-Kelv96-mismatched-luminescence-measurement-report">
        <source>Mismatch between configuration and measurement.</source>
        <translation>Konfiguration und Messung stimmen nicht überein.</translation>
    </message>
    <message id="com.zelvat-action-ensure-empty-slot">
        <source>Please ensure that the slot is empty for initialization.</source>
        <translation>Bitte stellen Sie sicher, dass der Einschub für die Initialisierung leer ist.</translation>
    </message>
</context>
</TS>
