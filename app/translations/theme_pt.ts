<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>Editor de temas</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>Aplicação</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>Barra de navegação</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>Escuro</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>Colar</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>O tema está na área de transferência.</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>O tema da área de transferência foi aplicado.</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>A área de transferência não contém nenhum tema. Colar espera o texto gerado por Copiar; nada foi alterado.</translation>
    </message>
</context>
</TS>
