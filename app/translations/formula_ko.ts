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
</context>
</TS>
