<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>Ungültige Operanden für die Operation „%1“: %2 und %3</translation>
    </message>
</context>
</TS>
