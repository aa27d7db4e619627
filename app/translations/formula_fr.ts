<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="formula-error-invalid-operands">
        <source>Invalid operands for operation "%1": %2 and %3</source>
        <translation>Opérandes non valides pour l’opération « %1 » : %2 et %3</translation>
    </message>
    <message id="formula-error-missing-expression">
        <source>Expected: Number, vector, variable, function or brace-enclosed expression.</source>
        <translation>Attendu : nombre, vecteur, variable, fonction ou expression entre parenthèses.</translation>
    </message>
    <message id="formula-error-divide-by-zero">
        <source>Divide by zero.</source>
        <translation>Division par zéro.</translation>
    </message>
    <message id="formula-error-vector-length-mismatch">
        <source>Vector length mismatch.</source>
        <translation>Les longueurs des vecteurs ne correspondent pas.</translation>
    </message>
    <message id="formula-error-vector-product">
        <source>Please use dot() and cross() for vector multiplication.</source>
        <translation>Veuillez utiliser dot() et cross() pour multiplier des vecteurs.</translation>
    </message>
    <message id="formula-error-unknown-operator">
        <source>Unknown operator: '%1'</source>
        <translation>Opérateur inconnu : '%1'</translation>
    </message>
    <message id="formula-error-empty-variable">
        <source>Empty variable name.</source>
        <translation>Nom de variable vide.</translation>
    </message>
    <message id="formula-error-unknown-variable">
        <source>Unknown variable: '%1'</source>
        <translation>Variable inconnue : '%1'</translation>
    </message>
    <message id="formula-error-variable-without-value">
        <source>Variable '%1' has no value.</source>
        <translation>La variable '%1' n'a pas de valeur.</translation>
    </message>
    <message id="formula-error-unknown-function">
        <source>Unknown function: '%1'</source>
        <translation>Fonction inconnue : '%1'</translation>
    </message>
    <message id="formula-error-function-failed">
        <source>Failed to execute function %1: %2</source>
        <translation>Impossible d'exécuter la fonction %1 : %2</translation>
    </message>
    <message id="formula-error-vector-elements">
        <source>Vector must only contain numbers.</source>
        <translation>Un vecteur ne doit contenir que des nombres.</translation>
    </message>
    <message id="formula-error-incomplete">
        <source>Formula is incomplete.</source>
        <translation>La formule est incomplète.</translation>
    </message>
    <message id="formula-error-one-argument">
        <source>Function expects exactly one argument.</source>
        <translation>La fonction attend exactement un argument.</translation>
    </message>
    <message id="formula-error-log-arguments">
        <source>Function expects exactly one (log10(x)) or two (log(x, base)) arguments.</source>
        <translation>La fonction attend exactement un (log10(x)) ou deux (log(x, base)) arguments.</translation>
    </message>
    <message id="formula-error-log-base">
        <source>The second argument (base) must be a number.</source>
        <translation>Le second argument (base) doit être un nombre.</translation>
    </message>
    <message id="formula-error-list-expected">
        <source>Function expects a list of values.</source>
        <translation>La fonction attend une liste de valeurs.</translation>
    </message>
    <message id="formula-error-unknown">
        <source>Unknown Error.</source>
        <translation>Erreur inconnue.</translation>
    </message>
    <message id="formula-error-text-budget">
        <source>The formulas of one workspace may hold %1 characters in all; this one would take them past that.</source>
        <translation>Les formules d'un espace de travail peuvent contenir %1 caractères au total ; celle-ci dépasserait cette limite.</translation>
    </message>
</context>
</TS>
