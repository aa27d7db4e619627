<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="message-dialog-title-document-load-failed">
        <source>Error loading file</source>
        <translation>ファイルの読み込みエラー</translation>
    </message>
    <message id="message-dialog-text-document-load-failed">
        <source>The file '%1' could not be loaded.</source>
        <translation>ファイル '%1' を読み込めませんでした。</translation>
    </message>
    <message id="message-dialog-text-download-too-slow">
        <source>The download did not finish within %1 seconds.</source>
        <translation>ダウンロードが %1 秒以内に完了しませんでした。</translation>
    </message>
    <message id="message-dialog-title-document-save-failed">
        <source>Error saving file</source>
        <translation>ファイルの保存エラー</translation>
    </message>
    <message id="message-dialog-text-document-save-failed">
        <source>The file '%1' could not be saved.
%2</source>
        <translation>ファイル '%1' を保存できませんでした。
%2</translation>
    </message>
    <message id="message-dialog-title-log-file-export-failed">
        <source>Error saving file</source>
        <translation>ファイルの保存エラー</translation>
    </message>
    <message id="message-dialog-text-log-file-export-failed">
        <source>The log file could not be exported.</source>
        <translation>ログファイルをエクスポートできませんでした。</translation>
    </message>
    <message id="message-dialog-title-device-diagnostic-export-failed">
        <source>Error saving file</source>
        <translation>ファイルの保存エラー</translation>
    </message>
    <message id="message-dialog-text-device-diagnostic-export-failed">
        <source>The device diagnostic file could not be generated.</source>
        <translation>デバイス診断ファイルを生成できませんでした。</translation>
    </message>
    <message id="message-dialog-title-print-failed">
        <source>Printing failed</source>
        <translation>印刷に失敗しました</translation>
    </message>
    <message id="workspace-error-export-no-writer">
        <source>The file %1 was not written: the program is not ready to write files.</source>
        <translation>ファイル %1 は書き込まれませんでした: プログラムはファイルを書き込む準備ができていません。</translation>
    </message>
</context>
</TS>
