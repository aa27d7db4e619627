<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name></name>
    <message id="unit-name-rlu">
        <source>Relative light units</source>
        <translation>Relative Lichteinheiten</translation>
    </message>
</context>
</TS>
