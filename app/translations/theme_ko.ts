<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>테마 편집기</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>앱</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>탐색 모음</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>밝게</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>어둡게</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>테마를 클립보드에 복사했습니다.</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>클립보드의 테마를 적용했습니다.</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>클립보드에 테마가 없습니다. 붙여넣기에는 복사로 만든 텍스트가 필요합니다. 아무것도 변경되지 않았습니다.</translation>
    </message>
</context>
</TS>
