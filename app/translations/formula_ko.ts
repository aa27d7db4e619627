<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>연산 "%1"의 피연산자가 잘못되었습니다: %2 및 %3</translation>
    </message>
    <message id="formula-error-missing-expression">
        <source>Expected: Number, vector, variable, function or brace-enclosed expression.</source>
        <translation>필요한 항목: 숫자, 벡터, 변수, 함수 또는 괄호로 묶은 식.</translation>
    </message>
    <message id="formula-error-divide-by-zero">
        <source>Divide by zero.</source>
        <translation>0으로 나눌 수 없습니다.</translation>
    </message>
    <message id="formula-error-vector-length-mismatch">
        <source>Vector length mismatch.</source>
        <translation>벡터 길이가 일치하지 않습니다.</translation>
    </message>
    <message id="formula-error-vector-product">
        <source>Please use dot() and cross() for vector multiplication.</source>
        <translation>벡터 곱셈에는 dot()와 cross()를 사용하십시오.</translation>
    </message>
    <message id="formula-error-unknown-operator">
        <source>Unknown operator: '%1'</source>
        <translation>알 수 없는 연산자: '%1'</translation>
    </message>
    <message id="formula-error-empty-variable">
        <source>Empty variable name.</source>
        <translation>변수 이름이 비어 있습니다.</translation>
    </message>
    <message id="formula-error-unknown-variable">
        <source>Unknown variable: '%1'</source>
        <translation>알 수 없는 변수: '%1'</translation>
    </message>
    <message id="formula-error-variable-without-value">
        <source>Variable '%1' has no value.</source>
        <translation>변수 '%1'에 값이 없습니다.</translation>
    </message>
    <message id="formula-error-unknown-function">
        <source>Unknown function: '%1'</source>
        <translation>알 수 없는 함수: '%1'</translation>
    </message>
    <message id="formula-error-function-failed">
        <source>Failed to execute function %1: %2</source>
        <translation>함수 %1을(를) 실행하지 못했습니다: %2</translation>
    </message>
    <message id="formula-error-vector-elements">
        <source>Vector must only contain numbers.</source>
        <translation>벡터에는 숫자만 포함할 수 있습니다.</translation>
    </message>
    <message id="formula-error-incomplete">
        <source>Formula is incomplete.</source>
        <translation>수식이 완전하지 않습니다.</translation>
    </message>
    <message id="formula-error-one-argument">
        <source>Function expects exactly one argument.</source>
        <translation>함수에는 인수가 정확히 하나 필요합니다.</translation>
    </message>
    <message id="formula-error-log-arguments">
        <source>Function expects exactly one (log10(x)) or two (log(x, base)) arguments.</source>
        <translation>함수에는 인수가 정확히 하나(log10(x)) 또는 둘(log(x, base)) 필요합니다.</translation>
    </message>
    <message id="formula-error-log-base">
        <source>The second argument (base) must be a number.</source>
        <translation>두 번째 인수(밑)는 숫자여야 합니다.</translation>
    </message>
    <message id="formula-error-list-expected">
        <source>Function expects a list of values.</source>
        <translation>함수에는 값 목록이 필요합니다.</translation>
    </message>
    <message id="formula-error-unknown">
        <source>Unknown Error.</source>
        <translation>알 수 없는 오류입니다.</translation>
    </message>
    <message id="formula-error-text-budget">
        <source>The formulas of one workspace may hold %1 characters in all; this one would take them past that.</source>
        <translation>한 작업 공간의 수식은 모두 합쳐 %1자까지 담을 수 있습니다. 이 수식은 그 한도를 넘습니다.</translation>
    </message>
</context>
</TS>
