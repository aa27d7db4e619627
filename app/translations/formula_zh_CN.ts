<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>运算“%1”的操作数无效：%2 和 %3</translation>
    </message>
    <message id="formula-error-missing-expression">
        <source>Expected: Number, vector, variable, function or brace-enclosed expression.</source>
        <translation>应为：数字、向量、变量、函数或括号括起的表达式。</translation>
    </message>
</context>
</TS>
