<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="simulator-error-open-failed">
        <source>The simulated reader refused to open.</source>
        <translation>The simulated reader refused to open.</translation>
    </message>
    <message id="simulator-error-disconnected">
        <source>The simulated reader was unplugged.</source>
        <translation>The simulated reader was unplugged.</translation>
    </message>
    <message id="simulator-error-wavelength">
        <source>The simulated reader does not offer the selected wavelengths.</source>
        <translation>The simulated reader does not offer the selected wavelengths.</translation>
    </message>
</context>
</TS>
