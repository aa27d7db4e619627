<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="column-placeholder-predefined">
        <source>Predefined</source>
        <translation>Vordefiniert</translation>
    </message>
</context>
</TS>
