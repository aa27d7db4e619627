<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>Assay-Bericht</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>Plattenübersicht</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>Zusätzliche Informationen</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>Das Gerät hat den Fehler %1 gemeldet.</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>Geräteinitialisierung fehlgeschlagen</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>Messung fehlgeschlagen</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>Erneute Geräteinitialisierung fehlgeschlagen</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>Kein Gerät verbunden</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>Bitte schließen Sie ein Gerät an, um fortzufahren.</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>Seriennr.</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>Messung gestartet um</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>Messung beendet um</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>Integrationszeit</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>Integrationsmodus</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>Schnell</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>Empfindlich</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>Hochempfindlich</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1 ist keine Bilddatei, die als Logo verwendet werden kann. Das Logo wurde nicht geändert.</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1 ist zu groß, um als Logo verwendet zu werden: Es hat %2 × %3 Pixel, ein Bild darf höchstens %4 Megapixel haben, etwa %5 × %5 Pixel. Das Logo wurde nicht geändert.</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>Messausrichtung</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>Probenwellenlänge (nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>Referenzwellenlänge (nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>Schnellmessung</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>Der Platte sind keine Wells zugewiesen</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>Bitte kehren Sie zu &lt;b&gt;Einrichtung&lt;/b&gt; zurück und legen Sie das gewünschte Plattenlayout fest.</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>Keine Messwellenlänge ausgewählt</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>Bitte kehren Sie zu &lt;b&gt;Einrichtung&lt;/b&gt; zurück und wählen Sie im Abschnitt &lt;b&gt;Messeinstellungen&lt;/b&gt; eine Messwellenlänge.</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>Nicht verfügbare Wellenlänge ausgewählt</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>Das verbundene Gerät bietet die ausgewählte Wellenlänge nicht. Bitte schließen Sie ein anderes Gerät an oder kehren Sie zu &lt;b&gt;Einrichtung&lt;/b&gt; zurück und wählen Sie im Abschnitt &lt;b&gt;Messeinstellungen&lt;/b&gt; eine verfügbare Wellenlänge.</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>Anderes Gerät</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>Ein anderes Gerät wurde erkannt. Bitte verbinden Sie wieder das Gerät, mit dem die Messung gestartet wurde, oder brechen Sie die Messung ab. Erwartet: %1, verbunden: %2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>Das Gerät wird neu initialisiert.</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>Die Messung läuft. Bitte warten.</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>Die Messung läuft. Bitte warten.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>Das Gerät liegt auf der Seite. Bitte stellen Sie es aufrecht, um fortzufahren.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>Das Gerät liegt auf der Seite. Bitte drehen Sie es auf den Kopf, um fortzufahren.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>Das Gerät liegt auf der Seite. Bitte stellen Sie es aufrecht oder drehen Sie es auf den Kopf, um fortzufahren.</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>Bitte stellen Sie sicher, dass die Ausrichtung des Geräts der in &lt;b&gt;Einrichtung&lt;/b&gt; eingestellten Ausrichtung entspricht.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Bitte setzen Sie die Mikroplatte in das Gerät ein. Achten Sie darauf, dass die Geräteteile richtig ausgerichtet sind.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Bitte setzen Sie die Mikroplatte ein und schließen Sie das Gerät, um die Messung zu starten. Achten Sie darauf, dass die Geräteteile richtig ausgerichtet sind.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Bitte öffnen Sie das Gerät, um mit der nächsten Messung fortzufahren.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Bitte setzen Sie die Mikroplatte in das Gerät ein. Achten Sie darauf, dass die Geräteteile richtig ausgerichtet sind.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Bitte setzen Sie die Mikroplatte ein und schließen Sie das Gerät, um die Messung zu starten. Achten Sie darauf, dass die Geräteteile richtig ausgerichtet sind.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Bitte öffnen Sie das Gerät, um mit der nächsten Messung fortzufahren.</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Bitte schieben Sie die Mikroplatte in den Schacht. Achten Sie darauf, dass der Pfeil auf der Unterseite des Schachts vollständig sichtbar ist.</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Bitte schieben Sie die Mikroplatte in den Schacht, um die Messung zu starten. Achten Sie darauf, dass der Pfeil auf der Unterseite des Schachts vollständig sichtbar ist.</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>Bitte entnehmen Sie die Mikroplatte aus dem Schacht, um mit der nächsten Messung fortzufahren.</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>Initialisierung läuft. Bitte stecken Sie nichts in den Schacht.</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>Initialisierung läuft. Bitte öffnen Sie das Gerät nicht.</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>Kennzeichnung %1</translation>
    </message>
</context>
</TS>
