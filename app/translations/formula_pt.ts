<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>Operandos inválidos para a operação "%1": %2 e %3</translation>
    </message>
    <message id="formula-error-missing-expression">
        <source>Expected: Number, vector, variable, function or brace-enclosed expression.</source>
        <translation>Esperado: número, vetor, variável, função ou expressão entre parênteses.</translation>
    </message>
    <message id="formula-error-divide-by-zero">
        <source>Divide by zero.</source>
        <translation>Divisão por zero.</translation>
    </message>
    <message id="formula-error-vector-length-mismatch">
        <source>Vector length mismatch.</source>
        <translation>Os comprimentos dos vetores não coincidem.</translation>
    </message>
    <message id="formula-error-vector-product">
        <source>Please use dot() and cross() for vector multiplication.</source>
        <translation>Use dot() e cross() para multiplicar vetores.</translation>
    </message>
    <message id="formula-error-unknown-operator">
        <source>Unknown operator: '%1'</source>
        <translation>Operador desconhecido: '%1'</translation>
    </message>
    <message id="formula-error-empty-variable">
        <source>Empty variable name.</source>
        <translation>Nome de variável vazio.</translation>
    </message>
    <message id="formula-error-unknown-variable">
        <source>Unknown variable: '%1'</source>
        <translation>Variável desconhecida: '%1'</translation>
    </message>
    <message id="formula-error-variable-without-value">
        <source>Variable '%1' has no value.</source>
        <translation>A variável '%1' não tem valor.</translation>
    </message>
    <message id="formula-error-unknown-function">
        <source>Unknown function: '%1'</source>
        <translation>Função desconhecida: '%1'</translation>
    </message>
    <message id="formula-error-function-failed">
        <source>Failed to execute function %1: %2</source>
        <translation>Não foi possível executar a função %1: %2</translation>
    </message>
    <message id="formula-error-vector-elements">
        <source>Vector must only contain numbers.</source>
        <translation>Um vetor só pode conter números.</translation>
    </message>
    <message id="formula-error-incomplete">
        <source>Formula is incomplete.</source>
        <translation>A fórmula está incompleta.</translation>
    </message>
    <message id="formula-error-one-argument">
        <source>Function expects exactly one argument.</source>
        <translation>A função espera exatamente um argumento.</translation>
    </message>
    <message id="formula-error-log-arguments">
        <source>Function expects exactly one (log10(x)) or two (log(x, base)) arguments.</source>
        <translation>A função espera exatamente um (log10(x)) ou dois (log(x, base)) argumentos.</translation>
    </message>
    <message id="formula-error-log-base">
        <source>The second argument (base) must be a number.</source>
        <translation>O segundo argumento (base) deve ser um número.</translation>
    </message>
    <message id="formula-error-list-expected">
        <source>Function expects a list of values.</source>
        <translation>A função espera uma lista de valores.</translation>
    </message>
    <message id="formula-error-unknown">
        <source>Unknown Error.</source>
        <translation>Erro desconhecido.</translation>
    </message>
    <message id="formula-error-text-budget">
        <source>The formulas of one workspace may hold %1 characters in all; this one would take them past that.</source>
        <translation>As fórmulas de um espaço de trabalho podem ter no máximo %1 caracteres no total; esta fórmula ultrapassaria esse limite.</translation>
    </message>
</context>
</TS>
