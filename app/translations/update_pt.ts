<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>Ocorreu um problema ao obter as informações de atualização.</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>As informações de atualização no servidor parecem estar corrompidas.</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>Ocorreu um problema ao transferir o ficheiro de atualização.</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>Ocorreu um problema ao guardar o ficheiro de atualização.</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>Ocorreu um problema ao atualizar o dispositivo.</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>Versão do dispositivo</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>Nenhum dispositivo disponível.</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>Procurar atualização do dispositivo</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>Versão mais recente disponível do dispositivo</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>Atualizar dispositivo</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>Procurar atualização do software</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>Verificar ao iniciar</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>A procurar atualizações do software...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>Está tudo atualizado!</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>Está disponível uma atualização do software!</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>Lamentamos, ocorreu um problema ao procurar atualizações.</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>Ligue o dispositivo por USB para atualizar o seu firmware.</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>Não foi possível abrir a página de transferência. Abra %1 num navegador web.</translation>
    </message>
</context>
</TS>
