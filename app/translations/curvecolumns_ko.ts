<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="column-placeholder-predefined">
        <source>Predefined</source>
        <translation>사전 정의됨</translation>
    </message>
</context>
</TS>
