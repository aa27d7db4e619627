<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="device-update-network-error">
        <source>There was a problem retrieving the update information.</source>
        <translation>Un problème est survenu lors de la récupération des informations de mise à jour.</translation>
    </message>
    <message id="device-update-corrupt-update-information">
        <source>The update information on the server appears to be corrupt.</source>
        <translation>Les informations de mise à jour sur le serveur semblent corrompues.</translation>
    </message>
    <message id="device-update-download-error">
        <source>There was a problem downloading the update file.</source>
        <translation>Un problème est survenu lors du téléchargement du fichier de mise à jour.</translation>
    </message>
    <message id="device-update-store-error">
        <source>There was a problem saving the update file.</source>
        <translation>Un problème est survenu lors de l'enregistrement du fichier de mise à jour.</translation>
    </message>
    <message id="device-update-update-error">
        <source>A problem has occurred while updating the device.</source>
        <translation>Un problème est survenu lors de la mise à jour de l'appareil.</translation>
    </message>
    <message id="device-version">
        <source>Device version</source>
        <translation>Version de l'appareil</translation>
    </message>
    <message id="no-device-connected">
        <source>No device available.</source>
        <translation>Aucun appareil disponible.</translation>
    </message>
    <message id="check-for-device-update">
        <source>Check for Device Update</source>
        <translation>Rechercher une mise à jour de l'appareil</translation>
    </message>
    <message id="available-device-version">
        <source>Newest available device version</source>
        <translation>Dernière version disponible de l'appareil</translation>
    </message>
    <message id="action-update-device">
        <source>Update Device</source>
        <translation>Mettre à jour l'appareil</translation>
    </message>
    <message id="navigation-check-for-update">
        <source>Check for Software Update</source>
        <translation>Rechercher une mise à jour du logiciel</translation>
    </message>
    <message id="app-aute-update-check">
        <source>Check on start</source>
        <translation>Vérifier au démarrage</translation>
    </message>
    <message id="notification-update-check-in-progress">
        <source>Checking for software updates...</source>
        <translation>Recherche de mises à jour du logiciel...</translation>
    </message>
    <message id="notification-up-to-date">
        <source>Everything is up-to-date!</source>
        <translation>Tout est à jour !</translation>
    </message>
    <message id="notification-update-available">
        <source>A software update is available!</source>
        <translation>Une mise à jour du logiciel est disponible !</translation>
    </message>
    <message id="notification-update-check-failed">
        <source>Sorry, there was a problem checking for updates.</source>
        <translation>Désolé, un problème est survenu lors de la recherche de mises à jour.</translation>
    </message>
    <message id="button-install-upate">
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message id="device-update-connect-usb">
        <source>Connect the device by USB to update its firmware.</source>
        <translation>Connectez l’appareil en USB pour mettre à jour son micrologiciel.</translation>
    </message>
    <message id="update-install-failed">
        <source>The download page could not be opened. Please open %1 in a web browser.</source>
        <translation>La page de téléchargement n'a pas pu être ouverte. Veuillez ouvrir %1 dans un navigateur web.</translation>
    </message>
</context>
</TS>
