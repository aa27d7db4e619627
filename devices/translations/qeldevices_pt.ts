<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="libqeldevices-NO_DEVICE_ERROR">
        <source>The device is working properly.</source>
        <translation>O dispositivo está funcionando corretamente.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_UNKNOWN">
        <source>An unknown error occurred.</source>
        <translation>Ocorreu um erro desconhecido.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_VENDOR_SPECIFIC">
        <source>The device reported an internal error condition.</source>
        <translation>O dispositivo relatou uma condição de erro interna.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_OPEN">
        <source>The device cannot be opened.</source>
        <translation>Não é possível abrir o dispositivo.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_READY">
        <source>The device is not ready.</source>
        <translation>O dispositivo não está pronto.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_TIMEOUT">
        <source>The device did not respond.</source>
        <translation>O dispositivo não respondeu.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CANT_WRITE">
        <source>Error communicating with the device.</source>
        <translation>Erro de comunicação com o dispositivo.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_CHECKSUM_MISMATCH">
        <source>Checksum mismatch in data sent from device.</source>
        <translation>Soma de verificação incorreta nos dados enviados pelo dispositivo.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_INVALID_CONFIGURATION">
        <source>The operation could not be completed due to an invalid configuration.</source>
        <translation>Não foi possível concluir a operação devido a uma configuração inválida.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_NOT_CALIBRATED">
        <source>The device is not calibrated.</source>
        <translation>O dispositivo não está calibrado.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_DISCONNECTED">
        <source>The device has been disconnected.</source>
        <translation>O dispositivo foi desconectado.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_BOOT_FAIL">
        <source>Bootloader can't start the firmwware.</source>
        <translation>O bootloader não consegue iniciar o firmware.</translation>
    </message>
    <message id="libqeldevices-ERROR_DEVICE_API_TOO_NEW">
        <source>The device has a unsupported, newer api version.</source>
        <translation>O dispositivo possui uma versão de API mais recente e não suportada.</translation>
    </message>
    <message id="libqeldevices-execution-under-way">
        <source>The device is still busy with the same task, started earlier; its result does not belong to this request. Wait until the device has finished or abort that task, then try again.</source>
        <translation>O dispositivo ainda está ocupado com a mesma tarefa, iniciada anteriormente; o resultado dela não pertence a esta solicitação. Aguarde até que o dispositivo termine ou cancele essa tarefa e tente novamente.</translation>
    </message>
</context>
</TS>
