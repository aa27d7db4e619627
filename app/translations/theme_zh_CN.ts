<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>主题编辑器</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>应用</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>导航栏</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>主题已复制到剪贴板。</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>已应用剪贴板中的主题。</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>剪贴板中没有主题。粘贴需要由“复制”生成的文本；未做任何更改。</translation>
    </message>
</context>
</TS>
