<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>Relatório do ensaio</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>Vista geral da placa</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>Ativado</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>Informações adicionais</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>O dispositivo comunicou o erro %1.</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>Falha na inicialização do dispositivo</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>Falha na leitura</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>Falha na reinicialização do dispositivo</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>Nenhum dispositivo ligado</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>Ligue um dispositivo para continuar.</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>N.º de série</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>Medição iniciada às</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>Medição concluída às</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>Tempo de integração</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>Modo de integração</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>Rápido</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>Sensível</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>Ultrassensível</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1 não é um arquivo de imagem que possa ser usado como logotipo. O logotipo não foi alterado.</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1 é grande demais para ser usado como logotipo: tem %2 × %3 pixels, e uma imagem pode ter no máximo %4 megapixels, por exemplo %5 × %5 pixels. O logotipo não foi alterado.</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>Orientação da leitura</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>Cima</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>Baixo</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>Comprimento de onda da amostra (nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>Comprimento de onda de referência (nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>Medição rápida</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>Nenhum poço atribuído à placa</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>Volte a &lt;b&gt;Preparação&lt;/b&gt; e configure a disposição da placa pretendida.</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>Nenhum comprimento de onda de sinal selecionado</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>Volte a &lt;b&gt;Preparação&lt;/b&gt; e selecione um comprimento de onda de sinal na secção &lt;b&gt;Definições de leitura&lt;/b&gt;.</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>Comprimento de onda indisponível selecionado</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>O dispositivo ligado não disponibiliza o comprimento de onda selecionado. Ligue outro dispositivo ou volte a &lt;b&gt;Preparação&lt;/b&gt; e selecione um comprimento de onda disponível na secção &lt;b&gt;Definições de leitura&lt;/b&gt;.</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>Dispositivo diferente</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>Foi detetado um dispositivo diferente. Volte a ligar o dispositivo com o qual a medição foi iniciada ou cancele a medição. Esperado: %1, ligado: %2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>O dispositivo está a ser reinicializado.</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>A leitura está em curso. Aguarde.</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>A leitura está em curso. Aguarde.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>O dispositivo está deitado de lado. Coloque-o na posição vertical para continuar.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>O dispositivo está deitado de lado. Vire-o de cabeça para baixo para continuar.</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>O dispositivo está deitado de lado. Coloque-o na posição vertical ou de cabeça para baixo para continuar.</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>Certifique-se de que a orientação física do dispositivo corresponde à configurada em &lt;b&gt;Preparação&lt;/b&gt;.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Insira a microplaca no dispositivo. Certifique-se de que as peças do dispositivo estão corretamente alinhadas.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Insira a microplaca e feche o dispositivo para iniciar a leitura. Certifique-se de que as peças do dispositivo estão corretamente alinhadas.</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Abra o dispositivo para continuar com a medição seguinte.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>Insira a microplaca no dispositivo. Certifique-se de que as peças do dispositivo estão corretamente alinhadas.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>Insira a microplaca e feche o dispositivo para iniciar a leitura. Certifique-se de que as peças do dispositivo estão corretamente alinhadas.</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>Abra o dispositivo para continuar com a medição seguinte.</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Insira a microplaca na ranhura. Certifique-se de que a seta na parte inferior da ranhura está totalmente visível.</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>Insira a microplaca na ranhura para iniciar a leitura. Certifique-se de que a seta na parte inferior da ranhura está totalmente visível.</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>Retire a microplaca da ranhura para continuar com a medição seguinte.</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>Inicialização em curso. Não insira nada na ranhura.</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>Inicialização em curso. Não abra o dispositivo.</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>Etiqueta %1</translation>
    </message>
</context>
</TS>
