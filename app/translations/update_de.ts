<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>Beim Abrufen der Update-Informationen ist ein Problem aufgetreten.</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>Die Update-Informationen auf dem Server scheinen beschädigt zu sein.</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>Beim Herunterladen der Update-Datei ist ein Problem aufgetreten.</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>Beim Speichern der Update-Datei ist ein Problem aufgetreten.</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>Beim Aktualisieren des Geräts ist ein Problem aufgetreten.</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>Geräteversion</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>Kein Gerät verfügbar.</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>Nach Geräte-Update suchen</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>Neueste verfügbare Geräteversion</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>Gerät aktualisieren</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>Nach Software-Update suchen</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>Beim Start prüfen</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>Suche nach Software-Updates...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>Alles ist auf dem neuesten Stand!</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>Ein Software-Update ist verfügbar!</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>Beim Suchen nach Updates ist leider ein Problem aufgetreten.</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>Verbinden Sie das Gerät über USB, um seine Firmware zu aktualisieren.</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>Die Download-Seite konnte nicht geöffnet werden. Bitte öffnen Sie %1 in einem Webbrowser.</translation>
    </message>
</context>
</TS>
