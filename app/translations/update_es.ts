<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>Se produjo un problema al obtener la información de actualización.</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>La información de actualización del servidor parece estar dañada.</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>Se produjo un problema al descargar el archivo de actualización.</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>Se produjo un problema al guardar el archivo de actualización.</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>Se produjo un problema al actualizar el dispositivo.</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>Versión del dispositivo</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>No hay ningún dispositivo disponible.</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>Buscar actualización del dispositivo</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>Versión más reciente disponible del dispositivo</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>Actualizar dispositivo</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>Buscar actualización del software</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>Comprobar al iniciar</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>Buscando actualizaciones del software...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>¡Todo está actualizado!</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>¡Hay una actualización del software disponible!</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>Lo sentimos, se produjo un problema al buscar actualizaciones.</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>Conecte el dispositivo por USB para actualizar su firmware.</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>No se pudo abrir la página de descarga. Abra %1 en un navegador web.</translation>
    </message>
</context>
</TS>
