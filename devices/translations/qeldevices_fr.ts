<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="libqeldevices-NO_DEVICE_ERROR">
        <source>The device is working properly.</source>
        <translation>L'appareil fonctionne correctement.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_UNKNOWN">
        <source>An unknown error occurred.</source>
        <translation>Une erreur inconnue s'est produite.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_VENDOR_SPECIFIC">
        <source>The device reported an internal error condition.</source>
        <translation>L'appareil a signalé une erreur interne.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_OPEN">
        <source>The device cannot be opened.</source>
        <translation>Impossible d'ouvrir l'appareil.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_READY">
        <source>The device is not ready.</source>
        <translation>L'appareil n'est pas prêt.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_TIMEOUT">
        <source>The device did not respond.</source>
        <translation>L'appareil n'a pas répondu.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_WRITE">
        <source>Error communicating with the device.</source>
        <translation>Erreur de communication avec l'appareil.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CHECKSUM_MISMATCH">
        <source>Checksum mismatch in data sent from device.</source>
        <translation>Somme de contrôle incorrecte dans les données envoyées par l'appareil.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_INVALID_CONFIGURATION">
        <source>The operation could not be completed due to an invalid configuration.</source>
        <translation>L'opération n'a pas pu être effectuée en raison d'une configuration non valide.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_CALIBRATED">
        <source>The device is not calibrated.</source>
        <translation>L'appareil n'est pas étalonné.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_DISCONNECTED">
        <source>The device has been disconnected.</source>
        <translation>L'appareil a été déconnecté.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_BOOT_FAIL">
        <source>Bootloader can't start the firmwware.</source>
        <translation>Le chargeur d'amorçage ne peut pas démarrer le micrologiciel.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_API_TOO_NEW">
        <source>The device has a unsupported, newer api version.</source>
        <translation>L'appareil utilise une version d'API plus récente non prise en charge.</translation>
    </message>
    <message id="libqeldevices-execution-under-way">
        <source>The device is still busy with the same task, started earlier; its result does not belong to this request. Wait until the device has finished or abort that task, then try again.</source>
        <translation>L'appareil est encore occupé par la même tâche, lancée auparavant ; son résultat n'appartient pas à cette demande. Attendez que l'appareil ait terminé ou annulez cette tâche, puis réessayez.</translation>
    </message>
</context>
</TS>
