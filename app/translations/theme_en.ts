<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>Theme Editor</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>App</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>Navbar</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>The theme is on the clipboard.</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>Applied the theme from the clipboard.</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</translation>
    </message>
</context>
</TS>
