<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>파일에 이 프로그램이 읽을 수 있는 것보다 많은 데이터가 들어 있습니다.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>파일의 일부가 손상되어 불러오지 못했습니다: %1. 같은 이름으로 작업 공간을 저장하면 영구적으로 삭제됩니다.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>파일이 불완전하게 로드됨</translation>
    </message>
</context>
</TS>
