<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>Opérandes non valides pour l’opération « %1 » : %2 et %3</translation>
    </message>
</context>
</TS>
