<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>Operandos no válidos para la operación «%1»: %2 y %3</translation>
    </message>
    <message id="formula-error-missing-expression">
        <source>Expected: Number, vector, variable, function or brace-enclosed expression.</source>
        <translation>Se esperaba: número, vector, variable, función o expresión entre paréntesis.</translation>
    </message>
    <message id="formula-error-divide-by-zero">
        <source>Divide by zero.</source>
        <translation>División por cero.</translation>
    </message>
    <message id="formula-error-vector-length-mismatch">
        <source>Vector length mismatch.</source>
        <translation>Las longitudes de los vectores no coinciden.</translation>
    </message>
    <message id="formula-error-vector-product">
        <source>Please use dot() and cross() for vector multiplication.</source>
        <translation>Use dot() y cross() para multiplicar vectores.</translation>
    </message>
    <message id="formula-error-unknown-operator">
        <source>Unknown operator: '%1'</source>
        <translation>Operador desconocido: '%1'</translation>
    </message>
    <message id="formula-error-empty-variable">
        <source>Empty variable name.</source>
        <translation>Nombre de variable vacío.</translation>
    </message>
    <message id="formula-error-unknown-variable">
        <source>Unknown variable: '%1'</source>
        <translation>Variable desconocida: '%1'</translation>
    </message>
    <message id="formula-error-variable-without-value">
        <source>Variable '%1' has no value.</source>
        <translation>La variable '%1' no tiene valor.</translation>
    </message>
    <message id="formula-error-unknown-function">
        <source>Unknown function: '%1'</source>
        <translation>Función desconocida: '%1'</translation>
    </message>
    <message id="formula-error-function-failed">
        <source>Failed to execute function %1: %2</source>
        <translation>No se pudo ejecutar la función %1: %2</translation>
    </message>
    <message id="formula-error-vector-elements">
        <source>Vector must only contain numbers.</source>
        <translation>Un vector solo puede contener números.</translation>
    </message>
    <message id="formula-error-incomplete">
        <source>Formula is incomplete.</source>
        <translation>La fórmula está incompleta.</translation>
    </message>
    <message id="formula-error-one-argument">
        <source>Function expects exactly one argument.</source>
        <translation>La función espera exactamente un argumento.</translation>
    </message>
    <message id="formula-error-log-arguments">
        <source>Function expects exactly one (log10(x)) or two (log(x, base)) arguments.</source>
        <translation>La función espera exactamente uno (log10(x)) o dos (log(x, base)) argumentos.</translation>
    </message>
    <message id="formula-error-log-base">
        <source>The second argument (base) must be a number.</source>
        <translation>El segundo argumento (base) debe ser un número.</translation>
    </message>
    <message id="formula-error-list-expected">
        <source>Function expects a list of values.</source>
        <translation>La función espera una lista de valores.</translation>
    </message>
    <message id="formula-error-unknown">
        <source>Unknown Error.</source>
        <translation>Error desconocido.</translation>
    </message>
    <message id="formula-error-text-budget">
        <source>The formulas of one workspace may hold %1 characters in all; this one would take them past that.</source>
        <translation>Las fórmulas de un espacio de trabajo pueden tener %1 caracteres en total; esta fórmula superaría ese límite.</translation>
    </message>
</context>
</TS>
