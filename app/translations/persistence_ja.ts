<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name></name>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>このファイルには、このプログラムで読み込める量を超えるデータが含まれています。</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>ファイルの一部が破損しているため読み込まれませんでした: %1。同じ名前でワークスペースを保存すると、これらは完全に失われます。</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>ファイルは不完全に読み込まれました</translation>
    </message>
</context>
</TS>
