<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>There was a problem retrieving the update information.</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>The update information on the server appears to be corrupt.</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>There was a problem downloading the update file.</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>There was a problem saving the update file.</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>A problem has occurred while updating the device.</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>Device version</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>No device available.</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>Check for Device Update</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>Newest available device version</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>Update Device</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>Check for Software Update</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>Check on start</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>Checking for software updates...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>Everything is up-to-date!</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>A software update is available!</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>Sorry, there was a problem checking for updates.</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>Connect the device by USB to update its firmware.</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>The download page could not be opened. Please open %1 in a web browser.</translation>
    </message>
</context>
</TS>
