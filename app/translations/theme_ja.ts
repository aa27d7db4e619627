<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="theme-editor-title">
        <source>Theme Editor</source>
        <translation>テーマエディター</translation>
    </message>
    <message id="theme-editor-app">
        <source>App</source>
        <translation>アプリ</translation>
    </message>
    <message id="theme-editor-navbar">
        <source>Navbar</source>
        <translation>ナビゲーションバー</translation>
    </message>
    <message id="theme-editor-light">
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message id="theme-editor-dark">
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message id="theme-editor-copy">
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message id="theme-editor-paste">
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message id="theme-editor-copied">
        <source>The theme is on the clipboard.</source>
        <translation>テーマをクリップボードにコピーしました。</translation>
    </message>
    <message id="theme-editor-pasted">
        <source>Applied the theme from the clipboard.</source>
        <translation>クリップボードのテーマを適用しました。</translation>
    </message>
    <message id="theme-editor-paste-failed">
        <source>The clipboard holds no theme. Paste takes the text that Copy puts there; nothing was changed.</source>
        <translation>クリップボードにテーマがありません。貼り付けには「コピー」で作成したテキストが必要です。何も変更されていません。</translation>
    </message>
</context>
</TS>
