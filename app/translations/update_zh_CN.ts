<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>获取更新信息时出现问题。</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>服务器上的更新信息似乎已损坏。</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>下载更新文件时出现问题。</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>保存更新文件时出现问题。</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>更新设备时出现问题。</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>设备版本</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>没有可用的设备。</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>检查设备更新</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>最新可用设备版本</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>更新设备</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>检查软件更新</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>启动时检查</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>正在检查软件更新...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>一切都是最新的！</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>有可用的软件更新！</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>抱歉，检查更新时出现问题。</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>要更新固件，请通过 USB 连接设备。</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>无法打开下载页面。请在网页浏览器中打开 %1。</translation>
    </message>
</context>
</TS>
