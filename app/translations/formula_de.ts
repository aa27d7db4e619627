<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>Ungültige Operanden für die Operation „%1“: %2 und %3</translation>
    </message>
    <message id="formula-error-missing-expression">
        <source>Expected: Number, vector, variable, function or brace-enclosed expression.</source>
        <translation>Erwartet: Zahl, Vektor, Variable, Funktion oder geklammerter Ausdruck.</translation>
    </message>
    <message id="formula-error-divide-by-zero">
        <source>Divide by zero.</source>
        <translation>Division durch null.</translation>
    </message>
    <message id="formula-error-vector-length-mismatch">
        <source>Vector length mismatch.</source>
        <translation>Die Vektorlängen stimmen nicht überein.</translation>
    </message>
    <message id="formula-error-vector-product">
        <source>Please use dot() and cross() for vector multiplication.</source>
        <translation>Bitte verwenden Sie dot() und cross() für die Multiplikation von Vektoren.</translation>
    </message>
    <message id="formula-error-unknown-operator">
        <source>Unknown operator: '%1'</source>
        <translation>Unbekannter Operator: '%1'</translation>
    </message>
    <message id="formula-error-empty-variable">
        <source>Empty variable name.</source>
        <translation>Leerer Variablenname.</translation>
    </message>
    <message id="formula-error-unknown-variable">
        <source>Unknown variable: '%1'</source>
        <translation>Unbekannte Variable: '%1'</translation>
    </message>
    <message id="formula-error-variable-without-value">
        <source>Variable '%1' has no value.</source>
        <translation>Die Variable '%1' hat keinen Wert.</translation>
    </message>
    <message id="formula-error-unknown-function">
        <source>Unknown function: '%1'</source>
        <translation>Unbekannte Funktion: '%1'</translation>
    </message>
    <message id="formula-error-function-failed">
        <source>Failed to execute function %1: %2</source>
        <translation>Die Funktion %1 konnte nicht ausgeführt werden: %2</translation>
    </message>
    <message id="formula-error-vector-elements">
        <source>Vector must only contain numbers.</source>
        <translation>Ein Vektor darf nur Zahlen enthalten.</translation>
    </message>
    <message id="formula-error-incomplete">
        <source>Formula is incomplete.</source>
        <translation>Die Formel ist unvollständig.</translation>
    </message>
    <message id="formula-error-one-argument">
        <source>Function expects exactly one argument.</source>
        <translation>Die Funktion erwartet genau ein Argument.</translation>
    </message>
    <message id="formula-error-log-arguments">
        <source>Function expects exactly one (log10(x)) or two (log(x, base)) arguments.</source>
        <translation>Die Funktion erwartet genau ein (log10(x)) oder zwei (log(x, base)) Argumente.</translation>
    </message>
    <message id="formula-error-log-base">
        <source>The second argument (base) must be a number.</source>
        <translation>Das zweite Argument (Basis) muss eine Zahl sein.</translation>
    </message>
    <message id="formula-error-list-expected">
        <source>Function expects a list of values.</source>
        <translation>Die Funktion erwartet eine Liste von Werten.</translation>
    </message>
    <message id="formula-error-unknown">
        <source>Unknown Error.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message id="formula-error-text-budget">
        <source>The formulas of one workspace may hold %1 characters in all; this one would take them past that.</source>
        <translation>Die Formeln eines Arbeitsbereichs dürfen zusammen höchstens %1 Zeichen enthalten; diese Formel würde das überschreiten.</translation>
    </message>
</context>
</TS>
