<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>Éditeur de thème</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>Application</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>Barre de navigation</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>Le thème est dans le presse-papiers.</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>Le thème du presse-papiers a été appliqué.</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>Le presse-papiers ne contient pas de thème. Coller attend le texte produit par Copier ; rien n'a été modifié.</translation>
    </message>
</context>
</TS>
