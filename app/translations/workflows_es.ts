<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>Informe del ensayo</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>Vista general de la placa</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>Activado</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>Información adicional</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>El dispositivo ha notificado el error %1.</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>Error en la inicialización del dispositivo</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>Error en la lectura</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>Error en la reinicialización del dispositivo</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>Ningún dispositivo conectado</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>Conecte un dispositivo para continuar.</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>N.º de serie</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>Medición iniciada a las</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>Medición finalizada a las</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>Tiempo de integración</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>Modo de integración</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>Rápido</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>Sensible</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>Ultrasensible</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1 no es un archivo de imagen que se pueda usar como logotipo. El logotipo no se ha cambiado.</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1 es demasiado grande para usarse como logotipo: tiene %2 × %3 píxeles, y una imagen puede tener como máximo %4 megapíxeles, por ejemplo %5 × %5 píxeles. El logotipo no se ha cambiado.</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>Orientación de lectura</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>Longitud de onda de la muestra (nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>Longitud de onda de referencia (nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>Medición rápida</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>No hay pocillos asignados a la placa</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>Vuelva a &lt;b&gt;Preparación&lt;/b&gt; y configure la distribución de placa deseada.</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>No se ha seleccionado ninguna longitud de onda de señal</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>Vuelva a &lt;b&gt;Preparación&lt;/b&gt; y seleccione una longitud de onda de señal en la sección &lt;b&gt;Ajustes de lectura&lt;/b&gt;.</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>Longitud de onda no disponible seleccionada</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>El dispositivo conectado no ofrece la longitud de onda seleccionada. Conecte otro dispositivo o vuelva a &lt;b&gt;Preparación&lt;/b&gt; y seleccione una longitud de onda disponible en la sección &lt;b&gt;Ajustes de lectura&lt;/b&gt;.</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>Dispositivo diferente</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>Se ha detectado un dispositivo diferente. Vuelva a conectar el dispositivo con el que se inició la medición o cancele la medición. Esperado: %1, conectado: %2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>El dispositivo se está reinicializando.</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>La lectura está en curso. Espere.</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>La lectura está en curso. Espere.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>El dispositivo está tumbado de lado. Colóquelo en posición vertical para continuar.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>El dispositivo está tumbado de lado. Colóquelo boca abajo para continuar.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>El dispositivo está tumbado de lado. Colóquelo en posición vertical o boca abajo para continuar.</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>Asegúrese de que la orientación física del dispositivo coincide con la configurada en &lt;b&gt;Preparación&lt;/b&gt;.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Inserte la microplaca en el dispositivo. Asegúrese de que las piezas del dispositivo estén bien alineadas.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Inserte la microplaca y cierre el dispositivo para iniciar la lectura. Asegúrese de que las piezas del dispositivo estén bien alineadas.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Abra el dispositivo para continuar con la siguiente medición.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Inserte la microplaca en el dispositivo. Asegúrese de que las piezas del dispositivo estén bien alineadas.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Inserte la microplaca y cierre el dispositivo para iniciar la lectura. Asegúrese de que las piezas del dispositivo estén bien alineadas.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Abra el dispositivo para continuar con la siguiente medición.</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Inserte la microplaca en la ranura. Asegúrese de que la flecha de la parte inferior de la ranura sea completamente visible.</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Inserte la microplaca en la ranura para iniciar la lectura. Asegúrese de que la flecha de la parte inferior de la ranura sea completamente visible.</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>Retire la microplaca de la ranura para continuar con la siguiente medición.</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>Inicialización en curso. No inserte nada en la ranura.</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>Inicialización en curso. No abra el dispositivo.</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>Etiqueta %1</translation>
    </message>
</context>
</TS>
