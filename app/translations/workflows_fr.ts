<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>Rapport d’essai</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>Vue d’ensemble de la plaque</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>Informations supplémentaires</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>L&apos;appareil a signalé l&apos;erreur %1.</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>Échec de l’initialisation de l’appareil</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>Échec de la lecture</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>Échec de la réinitialisation de l’appareil</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>Aucun appareil connecté</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>Veuillez connecter un appareil pour continuer.</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>N° de série</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>Mesure commencée à</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>Mesure terminée à</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>Temps d’intégration</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>Mode d’intégration</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>Rapide</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>Sensible</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>Ultra-sensible</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1 n’est pas un fichier image utilisable comme logo. Le logo n’a pas été modifié.</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1 est trop grand pour servir de logo : il a %2 × %3 pixels, et une image peut avoir au plus %4 mégapixels, par exemple %5 × %5 pixels. Le logo n’a pas été modifié.</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>Orientation de lecture</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>Longueur d’onde de l’échantillon (nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>Longueur d’onde de référence (nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>Mesure rapide</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>Aucun puits attribué à la plaque</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>Veuillez revenir à &lt;b&gt;Préparation&lt;/b&gt; et configurer la disposition de plaque souhaitée.</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>Aucune longueur d’onde de signal sélectionnée</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>Veuillez revenir à &lt;b&gt;Préparation&lt;/b&gt; et sélectionner une longueur d’onde de signal dans la section &lt;b&gt;Paramètres de lecture&lt;/b&gt;.</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>Longueur d’onde indisponible sélectionnée</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>L’appareil connecté ne propose pas la longueur d’onde sélectionnée. Veuillez connecter un autre appareil ou revenir à &lt;b&gt;Préparation&lt;/b&gt; et sélectionner une longueur d’onde disponible dans la section &lt;b&gt;Paramètres de lecture&lt;/b&gt;.</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>Appareil différent</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>Un autre appareil a été détecté. Veuillez reconnecter l’appareil avec lequel la mesure a été lancée ou annuler la mesure. Attendu : %1, connecté : %2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>L’appareil est en cours de réinitialisation.</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>La lecture est en cours. Veuillez patienter.</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>La lecture est en cours. Veuillez patienter.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>L&apos;appareil est couché sur le côté. Veuillez le redresser pour continuer.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>L&apos;appareil est couché sur le côté. Veuillez le retourner à l&apos;envers pour continuer.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>L&apos;appareil est couché sur le côté. Veuillez le redresser ou le retourner à l&apos;envers pour continuer.</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>Veuillez vérifier que l’orientation physique de l’appareil correspond à celle configurée dans &lt;b&gt;Préparation&lt;/b&gt;.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Veuillez insérer la microplaque dans l’appareil. Vérifiez que les éléments de l’appareil sont correctement alignés.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Veuillez insérer la microplaque et fermer l’appareil pour lancer la lecture. Vérifiez que les éléments de l’appareil sont correctement alignés.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Veuillez ouvrir l’appareil pour passer à la mesure suivante.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Veuillez insérer la microplaque dans l’appareil. Vérifiez que les éléments de l’appareil sont correctement alignés.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Veuillez insérer la microplaque et fermer l’appareil pour lancer la lecture. Vérifiez que les éléments de l’appareil sont correctement alignés.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Veuillez ouvrir l’appareil pour passer à la mesure suivante.</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Veuillez insérer la microplaque dans la fente. Vérifiez que la flèche sous la fente est entièrement visible.</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Veuillez insérer la microplaque dans la fente pour lancer la lecture. Vérifiez que la flèche sous la fente est entièrement visible.</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>Veuillez retirer la microplaque de la fente pour passer à la mesure suivante.</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>Initialisation en cours. Veuillez ne rien insérer dans la fente.</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>Initialisation en cours. Veuillez ne pas ouvrir l’appareil.</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>Étiquette %1</translation>
    </message>
</context>
</TS>
