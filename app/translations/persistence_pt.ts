<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>persistence</name>
    <message id="protocol-name">
        <source>Protocol</source>
        <translation>Protocolo</translation>
    </message>
    <message id="assay-name">
        <source>Assay</source>
        <translation>Ensaio</translation>
    </message>
    <message id="persistence-error-io-read">
        <source>The file could not be opened.</source>
        <translation>Não foi possível abrir o arquivo.</translation>
    </message>
    <message id="persistence-error-io-write">
        <source>The file could not be written to disk.</source>
        <translation>Não foi possível gravar o arquivo no disco.</translation>
    </message>
    <message id="persistence-error-malformed-document">
        <source>The file is damaged.</source>
        <translation>O arquivo está danificado.</translation>
    </message>
    <message id="persistence-error-data-from-the-future">
        <source>The file is incompatible with this program version. Please try updating your installation.</source>
        <translation>The file is incompatible with this program version. Please try updating your installation.</translation>
    </message>
    <message id="persistence-error-data-from-another-mother">
        <source>The file is incompatible with this program. Please use %1 to open this file.</source>
        <translation>The file is incompatible with this program. Please use %1 to open this file.</translation>
    </message>
    <message id="persistence-error-unsupported-file-type">
        <source>Unsupported file type: %1</source>
        <translation>Tipo de arquivo não suportado: %1</translation>
    </message>
    <message id="persistence-error-unsupported-url-scheme">
        <source>Unsupported URL type: %1</source>
        <translation>Tipo de URL não suportado: %1</translation>
    </message>
    <message id="persistence-error-no-printer">
        <source>No printer found. Please connect a printer.</source>
        <translation>No printer found. Please connect a printer.</translation>
    </message>
    <message id="persistence-error-print-cancelled">
        <source>Printing was cancelled.</source>
        <translation>Printing was cancelled.</translation>
    </message>
    <message id="persistence-error-print-failed">
        <source>The report could not be printed.</source>
        <translation>The report could not be printed.</translation>
    </message>
</context>
</TS>
