<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>演算「%1」のオペランドが無効です: %2 と %3</translation>
    </message>
    <message id="formula-error-missing-expression">
        <source>Expected: Number, vector, variable, function or brace-enclosed expression.</source>
        <translation>必要なもの: 数値、ベクトル、変数、関数、または括弧で囲まれた式。</translation>
    </message>
</context>
</TS>
