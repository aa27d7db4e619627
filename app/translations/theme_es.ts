<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>Editor de temas</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>Aplicación</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>Barra de navegación</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>El tema está en el portapapeles.</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>Se aplicó el tema del portapapeles.</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>El portapapeles no contiene ningún tema. Pegar espera el texto que produce Copiar; no se ha cambiado nada.</translation>
    </message>
</context>
</TS>
