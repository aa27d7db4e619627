<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>Theme-Editor</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>App</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>Navigationsleiste</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>Das Theme ist in der Zwischenablage.</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>Das Theme aus der Zwischenablage wurde übernommen.</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>Die Zwischenablage enthält kein Theme. Einfügen erwartet den Text, den Kopieren erzeugt; nichts wurde geändert.</translation>
    </message>
</context>
</TS>
