<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>アップデート情報の取得中に問題が発生しました。</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>サーバー上のアップデート情報が破損しているようです。</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>アップデートファイルのダウンロード中に問題が発生しました。</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>アップデートファイルの保存中に問題が発生しました。</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>デバイスの更新中に問題が発生しました。</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>デバイスのバージョン</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>使用できるデバイスがありません。</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>デバイスのアップデートを確認</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>利用可能な最新のデバイスバージョン</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>デバイスを更新</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>ソフトウェアのアップデートを確認</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>起動時に確認</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>ソフトウェアのアップデートを確認しています...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>すべて最新の状態です。</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>ソフトウェアのアップデートがあります。</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>申し訳ありません。アップデートの確認中に問題が発生しました。</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>ファームウェアを更新するには、デバイスをUSBで接続してください。</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>ダウンロードページを開けませんでした。%1 をウェブブラウザーで開いてください。</translation>
    </message>
</context>
</TS>
