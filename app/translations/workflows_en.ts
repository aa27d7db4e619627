<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>Assay Report</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>Plate Overview</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>Additional Information</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>The reader reported error %1.</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>Device Initialization Failed</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>Readout Failed</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>Device Re-initialization Failed</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>No Device Connected</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>Please connect a device to continue.</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>Serial No.</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>Measurement started at</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>Measurement finished at</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>Integration Time</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>Integration Mode</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>Rapid</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>Sensitive</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>Ultra-sensitive</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1 is not an image file that can be used as a logo. The logo was not changed.</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>Readout Orientation</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>Sample Wavelength (nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>Reference Wavelength (nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>Rapid Measurement</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>No Wells Assigned to Plate</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>No Signal Wavelength Selected</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>Unavailable Wavelength Selected</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>Different device</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>The device is re-initializing.</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>The readout is in progress. Please wait.</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>The readout is in progress. Please wait.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>The device is lying on its side. Please turn it upright to continue.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>The device is lying on its side. Please turn it upside down to continue.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>The device is lying on its side. Please turn it upright or upside down to continue.</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Please open the device to continue with the next measurement.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Please open the device to continue with the next measurement.</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>Please remove microplate from the slot to continue with the next measurement.</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>Initialization in progress. Please do not insert anything into the slot.</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>Initialization in progress. Please do not open the device.</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>Label %1</translation>
    </message>
</context>
</TS>
