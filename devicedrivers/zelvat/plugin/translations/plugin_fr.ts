<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="com.zelvat-UNKNOWN_ERROR">
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_CALIB">
        <source>Calibration failed</source>
        <translation>Échec de l'étalonnage</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_AMBIENT">
        <source>There was excessive ambient light. Please reduce the amount of light entering the device.</source>
        <translation>Lumière ambiante excessive. Veuillez réduire la lumière qui pénètre dans l'appareil.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_USB">
        <source>Insufficient USB power supply</source>
        <translation>Alimentation USB insuffisante</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_HARDWARE">
        <source>Hardware defect. Please contact support.</source>
        <translation>Défaut matériel. Veuillez contacter le support.</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_TEMPERATURE">
        <source>Device temperature is out of specification range</source>
        <translation>La température de l'appareil est hors de la plage spécifiée</translation>
    </message>
    <message id="com.zelvat-Orx96-ERROR_NO_MEASUREMENTUNIT">
        <source>No communication with the upper section possible. Please ensure that the device parts are properly aligned and seated.</source>
        <translation>Aucune communication possible avec la partie supérieure. Veuillez vérifier que les éléments de l'appareil sont correctement alignés et en place.</translation>
    </message>
    <message id="com.zelvat-Orx96-mismatched-absorbance-measurement-report">
        <source>Communication error. Please try again.</source>
        <translation>Erreur de communication. Veuillez réessayer.</translation>
    </message>
    <message id="com.zelvat-OrxOne-AMBIENT_LIGHT_ERROR">
        <source>Ambient light error</source>
        <translation>Erreur de lumière ambiante</translation>
    </message>
    <message id="com.zelvat-OrxOne-MIN_LIGHT_ERROR">
        <source>Insufficient light error</source>
        <translation>Erreur de lumière insuffisante</translation>
    </message>
    <message id="com.zelvat-OrxOne-HARDWARE_ERROR">
        <source>Hardware error</source>
        <translation>Erreur matérielle</translation>
    </message>
    <message id="com.zelvat-OrxOne-TIMEOUT_ERROR">
        <source>Timeout error</source>
        <translation>Erreur de délai d'attente</translation>
    </message>
    <message id="com.zelvat-OrxOne-NOISE_LIMIT_ERROR">
        <source>Noise limit error</source>
        <translation>Erreur de limite de bruit</translation>
    </message>
    <message id="com.zelvat-OrxOne-UNRECOVERABLE_ERROR">
        <source>Unrecoverable error</source>
        <translation>Erreur irrécupérable</translation>
    </message>
    <message id="com.zelvat-Kelv96-trigger-unanswered">
        <source>The reader stopped answering the request to read the plate.</source>
        <translation>Le lecteur a cessé de répondre à la demande de lecture de la plaque.</translation>
    </message>
    <message id="com.zelvat-Kelv96-result-pages-missing">
        <source>The reader began the readout but did not send all of its result pages.</source>
        <translation>Le lecteur a commencé la lecture mais n&apos;a pas envoyé toutes ses pages de résultats.</translation>
    </message>
    <message id="com.zelvat-Kelv96-broken-page-sequence">
        <source>The reader&apos;s results kept arriving incomplete.</source>
        <translation>Les résultats du lecteur sont arrivés incomplets à plusieurs reprises.</translation>
    </message>
    <message id="com.zelvat-Kelv96-mismatched-luminescence-measurement-report">
        <source>Mismatch between configuration and measurement.</source>
        <translation>La configuration et la mesure ne correspondent pas.</translation>
    </message>
    <message id="com.zelvat-action-ensure-empty-slot">
        <source>Please ensure that the slot is empty for initialization.</source>
        <translation>Veuillez vous assurer que le tiroir est vide pour l'initialisation.</translation>
    </message>
</context>
</TS>
