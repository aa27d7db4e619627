/*
 * Tests the formula language below the Formula object. The rows apply operators to values
 * directly, negate values, and check the text and type name of each kind of value. Others check
 * the function registry, and parse, print and evaluate whole texts, including where errors are
 * located. outcome turns either a value or an EvaluationError into one string, so a row's expected
 * result can be either. parsed stops the whole run through qFatal when a test text fails to parse
 * fully. Variables always go through makeVariableTable, which folds names that differ only in case
 * into one entry.
 */
#include "formula/evaluationerror.h"
#include "formula/evaluator.h"
#include "formula/functions.h"
#include "formula/operators.h"
#include "formula/parser.h"
#include "formula/printer.h"
#include "formulatestsupport.h"

#include <QTest>

#include <cmath>
#include <limits>

using formula::Environment;
using formula::Value;
using formula::ast::EvaluationError;
using Vector = std::vector<double>;

namespace {

// NaN is used only as an input. Results are compared as text ("nan"), because NaN never compares
// equal to itself.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The value's text, or the message of the error it raised.
template<typename F>
QString outcome(F&& compute)
{
    try {
        // Only EvaluationError is turned into its message; any other exception leaves outcome and
        // the test.
        return formula::ast::valueToString(compute());
    } catch (const EvaluationError& error) {
        return error.message;
    }
}

formula::ast::Expression parsed(const QString& text)
{
    formula::ast::Expression expression;
    const auto result = formula::ast::parser::parse(text.toStdString(), expression);
    // Both a successful parse and an empty unparsed rest are needed. qFatal ends the process
    // instead of failing a single row.
    if (!result.success || !result.unparsed.empty())
        qFatal("test formula does not parse: %s", qPrintable(text));
    return expression;
}

QString invalid(const char* operation, const char* left, const char* right)
{
    // For example invalid("+", "number", "vector") gives the message with "+" in quotes followed
    // by "number and vector".
    return QStringLiteral("Invalid operands for operation \"%1\": %2 and %3").arg(operation, left, right);
}

} // namespace

class TestFormulaLanguage : public QObject
{
    Q_OBJECT

private slots:
    void operators_data();
    void operators();
    void operatorErrorsHaveNoLocation();
    void negation_data();
    void negation();
    void valueTexts_data();
    void valueTexts();
    void functions_data();
    void functions();
    void registryHoldsTheSevenFunctions();
    void logarithmUsesBaseTwoLogarithms();
    void evaluation_data();
    void evaluation();
    void canonicalTextWithVariables_data();
    void canonicalTextWithVariables();
    void namesDifferingInCaseCollapse();
};

void TestFormulaLanguage::operators_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<Value>("left");
    QTest::addColumn<Value>("right");
    // The result column holds either the value's text or the error message, whichever outcome
    // returns.
    QTest::addColumn<QString>("result"); // value text or error message

    const Value one(1.0), two(2.0), zero(0.0), yes(true), no(false);
    const Value pair(Vector{1, 2});

    // Adding a number and a vector is refused, while * and / scale each element, so 2 times [1, 2]
    // is [2, 4].
    QTest::newRow("number plus vector") << "+" << one << pair << invalid("+", "number", "vector");
    QTest::newRow("vector plus number") << "+" << pair << one << invalid("+", "vector", "number");
    QTest::newRow("number times vector") << "*" << two << pair << "[2, 4]";
    QTest::newRow("vector times number") << "*" << pair << two << "[2, 4]";
    QTest::newRow("vector divided by number") << "/" << pair << two << "[0.5, 1]";
    // Operations element by element need vectors of equal length, so two elements against three
    // fails.
    QTest::newRow("vector length mismatch")
        << "+" << pair << Value(Vector{1, 2, 3}) << "Vector length mismatch.";
    QTest::newRow("vector minus vector") << "-" << pair << pair << "[0, 0]";
    QTest::newRow("empty vectors") << "+" << Value(Vector{}) << Value(Vector{}) << "[]";
    QTest::newRow("vector times vector")
        << "*" << pair << Value(Vector{3, 4}) << "Please use dot() and cross() for vector multiplication.";
    QTest::newRow("divide by zero") << "/" << one << zero << "Divide by zero.";
    // -0.0 counts as zero just like 0.0, and so does an empty vector divided by zero.
    QTest::newRow("divide by minus zero") << "/" << one << Value(-0.0) << "Divide by zero.";
    QTest::newRow("vector by zero") << "/" << Value(Vector{1}) << zero << "Divide by zero.";
    QTest::newRow("zero by zero") << "/" << zero << zero << "Divide by zero.";
    QTest::newRow("empty vector by zero") << "/" << Value(Vector{}) << zero << "Divide by zero.";
    // Dividing by NaN is not refused; the result is simply nan.
    QTest::newRow("divide by NaN") << "/" << one << Value(NaN) << "nan";
    // The operand types are checked before the divisor, so a boolean divided by zero fails on the
    // boolean.
    QTest::newRow("boolean by zero is refused") << "/" << yes << zero << invalid("/", "boolean", "number");
    QTest::newRow("power") << "^" << two << Value(3.0) << "8";
    // The message names the power operator "to the power of", not "^".
    QTest::newRow("power of a vector")
        << "^" << two << Value(Vector{1}) << invalid("to the power of", "number", "vector");
    // A fractional power of a negative base gives nan, and overflow gives inf; neither raises an
    // error.
    QTest::newRow("negative base, fractional power") << "^" << Value(-8.0) << Value(0.5) << "nan";
    QTest::newRow("overflow") << "*" << Value(1e308) << Value(10.0) << "inf";
    QTest::newRow("and") << "&" << yes << no << "false";
    QTest::newRow("or of boolean and number") << "|" << yes << one << invalid("or", "boolean", "number");
    QTest::newRow("and of numbers") << "&" << one << one << invalid("and", "number", "number");
    QTest::newRow("booleans equal") << "=" << yes << yes << "true";
    QTest::newRow("boolean equals number") << "=" << yes << one << invalid("compare", "boolean", "number");
    QTest::newRow("vectors are not compared")
        << "=" << Value(Vector{1}) << Value(Vector{1}) << invalid("compare", "vector", "vector");
    // Equality is approximate, so 0.1+0.2 equals 0.3, but the tolerance does not make 0.000001
    // equal to zero.
    QTest::newRow("approximately equal") << "=" << Value(0.1 + 0.2) << Value(0.3) << "true";
    QTest::newRow("nothing is equal to zero") << "=" << Value(0.000001) << zero << "false";
    QTest::newRow("zero equals zero") << "=" << zero << zero << "true";
    QTest::newRow("NaN equals nothing") << "=" << Value(NaN) << Value(NaN) << "false";
    // Two infinities do not compare equal, and NaN compares false against everything.
    QTest::newRow("infinities are not equal") << "=" << Value(HUGE_VAL) << Value(HUGE_VAL) << "false";
    QTest::newRow("less or approximately equal") << "<=" << one << Value(1.0000000000001) << "true";
    QTest::newRow("greater or equal") << ">=" << one << two << "false";
    QTest::newRow("less than NaN") << "<" << one << Value(NaN) << "false";
    QTest::newRow("greater or equal NaN") << ">=" << Value(NaN) << one << "false";
    QTest::newRow("less or equal refuses booleans")
        << "<=" << yes << yes << invalid("compare", "boolean", "boolean");
    // Subtraction reports its invalid operands under the name "+".
    QTest::newRow("boolean minus boolean") << "-" << yes << yes << invalid("+", "boolean", "boolean");
    QTest::newRow("boolean minus number") << "-" << yes << one << invalid("+", "boolean", "number");
    QTest::newRow("vector minus number") << "-" << pair << one << invalid("+", "vector", "number");
    // Unknown operators are named in the message, including the two-character "==".
    QTest::newRow("unknown operator") << "%" << one << one << "Unknown operator: '%'";
    QTest::newRow("unknown two-character operator") << "==" << one << one << "Unknown operator: '=='";
}

void TestFormulaLanguage::operators()
{
    QFETCH(QString, op);
    QFETCH(Value, left);
    QFETCH(Value, right);
    QFETCH(QString, result);

    // The text of left is recorded before the call so the check afterwards confirms that
    // applyOperator left its operand unchanged.
    const QString leftBefore = formula::ast::valueToString(left);
    QCOMPARE(outcome([&] { return formula::applyOperator(op.toStdString(), left, right); }), result);
    QCOMPARE(formula::ast::valueToString(left), leftBefore);
}

void TestFormulaLanguage::operatorErrorsHaveNoLocation()
{
    try {
        formula::applyOperator("/", Value(1.0), Value(0.0));
        QFAIL("no error");
    } catch (const EvaluationError& error) {
        // An error thrown by applyOperator has no parsed location. The evaluation rows show the
        // location the evaluator reports for such errors.
        QVERIFY(!error.location.parsed);
    }
}

void TestFormulaLanguage::negation_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("negated");

    // A vector is negated element by element, a boolean is inverted, and NaN stays nan.
    QTest::newRow("vector") << Value(Vector{1, -2}) << "[-1, 2]";
    QTest::newRow("true") << Value(true) << "false";
    QTest::newRow("number") << Value(2.5) << "-2.5";
    QTest::newRow("NaN") << Value(NaN) << "nan";
}

void TestFormulaLanguage::negation()
{
    QFETCH(Value, value);
    QFETCH(QString, negated);
    QCOMPARE(formula::ast::valueToString(formula::negate(value)), negated);
    // Negating +0.0 gives -0.0 with its sign bit set, which the text "0" alone could not show.
    QVERIFY(std::signbit(boost::get<double>(formula::negate(Value(0.0)))));
}

void TestFormulaLanguage::valueTexts_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");

    // Numbers print with six significant digits, so 1/3 is "0.333333" and 1e6 is "1e+06".
    QTest::newRow("third") << Value(1.0 / 3) << "0.333333"
                           << "number";
    QTest::newRow("million") << Value(1e6) << "1e+06"
                             << "number";
    QTest::newRow("NaN") << Value(NaN) << "nan"
                         << "number";
    QTest::newRow("infinity") << Value(HUGE_VAL) << "inf"
                              << "number";
    QTest::newRow("vector") << Value(Vector{1, 2.5}) << "[1, 2.5]"
                            << "vector";
    QTest::newRow("empty vector") << Value(Vector{}) << "[]"
                                  << "vector";
    QTest::newRow("false") << Value(false) << "false"
                           << "boolean";
}

void TestFormulaLanguage::valueTexts()
{
    QFETCH(Value, value);
    QFETCH(QString, text);
    QFETCH(QString, type);

    QCOMPARE(formula::ast::valueToString(value), text);
    QCOMPARE(formula::ast::typeToString(value), type);
    QString streamed;
    // Streaming the value twice into QDebug yields the same text separated by a space; trimmed
    // removes the trailing space.
    QDebug(&streamed) << value << value;
    QCOMPARE(streamed.trimmed(), text + QLatin1Char(' ') + text);
}

void TestFormulaLanguage::functions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Environment>("variables");
    QTest::addColumn<QString>("result");

    // A function that fails wraps its own message with the function's name.
    const auto failed = [](const char* function, const char* message) {
        return QStringLiteral("Failed to execute function %1: %2").arg(function, message);
    };
    const char* oneArgument = "Function expects exactly one argument.";
    const Environment none;

    // A boolean argument counts as a number, so sin(true) is sin(1), printed with six digits.
    QTest::newRow("sin of true") << "sin(1<2)" << none << QString::number(std::sin(1.0), 'g', 6);
    QTest::newRow("cos of false") << "cos(1>2)" << none << "1";
    // exp works element by element, so [0;1] gives [1, 2.71828].
    QTest::newRow("exp of a vector") << "exp([0;1])" << none << "[1, 2.71828]";
    QTest::newRow("sin of an empty vector") << "sin(v)" << Environment{{"v", Value(Vector{})}} << "[]";
    QTest::newRow("average") << "avg([2;4;9])" << none << "5";
    // The average of an empty vector is nan, not an error.
    QTest::newRow("average of an empty vector") << "avg(v)" << Environment{{"v", Value(Vector{})}} << "nan";
    // avg takes exactly one vector, so a number, a boolean, two vectors or no argument all fail.
    QTest::newRow("average of a number")
        << "avg(3)" << none << failed("avg", "Function expects a list of values.");
    QTest::newRow("average of a boolean")
        << "avg(1<2)" << none << failed("avg", "Function expects a list of values.");
    QTest::newRow("average of two vectors") << "avg([1];[2])" << none << failed("avg", oneArgument);
    QTest::newRow("average of nothing") << "avg()" << none << failed("avg", oneArgument);
    QTest::newRow("logarithm") << "log(100)" << none << "2";
    // With base 2, log([1;8]) gives [0, 3], and log(true;2) is log2(1) = 0.
    QTest::newRow("logarithm of a vector") << "log([1;8];2)" << none << "[0, 3]";
    QTest::newRow("logarithm of true") << "log(1<2;2)" << none << "0";
    // A base must be a plain number; a vector or a boolean base is refused.
    QTest::newRow("vector base") << "log(8;[2])" << none
                                 << failed("log", "The second argument (base) must be a number.");
    QTest::newRow("boolean base") << "log(8;1<2)" << none
                                  << failed("log", "The second argument (base) must be a number.");
    QTest::newRow("logarithm of nothing")
        << "log()" << none
        << failed("log", "Function expects exactly one (log10(x)) or two (log(x, base)) arguments.");
    QTest::newRow("logarithm of three")
        << "log(1;2;3)" << none
        << failed("log", "Function expects exactly one (log10(x)) or two (log(x, base)) arguments.");
    // Base 1 divides by log(1) = 0 and gives inf, ln(0) gives -inf, and ln(-1) gives nan.
    QTest::newRow("base one") << "log(8;1)" << none << "inf";
    QTest::newRow("ln of zero") << "ln(0)" << none << "-inf";
    QTest::newRow("ln of minus one") << "ln(-1)" << none << "nan";
    QTest::newRow("lg") << "lg(1000)" << none << "3";
    QTest::newRow("sin with two arguments") << "sin(1;2)" << none << failed("sin", oneArgument);
    // Function names are case-sensitive, unlike variable names.
    QTest::newRow("names are case-sensitive") << "Sin(1)" << none << "Unknown function: 'Sin'";
    // The function is looked up before its arguments are evaluated, so the unknown name wins over
    // the division by zero.
    QTest::newRow("unknown function before its arguments") << "f(1/0)" << none << "Unknown function: 'f'";
    // An error raised inside an argument passes out unwrapped.
    QTest::newRow("argument error passes unchanged") << "sin(1/0)" << none << "Divide by zero.";
}

void TestFormulaLanguage::functions()
{
    QFETCH(QString, text);
    QFETCH(Environment, variables);
    QFETCH(QString, result);

    const auto expression = parsed(text);
    QCOMPARE(
        outcome([&] { return formula::ast::evaluate(expression, formula::makeVariableTable(variables)); }),
        result);
}

void TestFormulaLanguage::registryHoldsTheSevenFunctions()
{
    // The registry must hold exactly these seven names with these descriptions; any extra or
    // missing entry makes the maps differ.
    const QMap<QString, QString> expected{
        {"sin", "The sine is a trigonometric function of an angle."},
        {"cos", "The cosine is a trigonometric function of an angle."},
        {"ln", "Computes the natural logarithm log_e(x)."},
        {"lg", "Computes the base 10 logarithm."},
        {"log", "Computes the base b logarithm logb(x, base)."},
        {"exp", "Computes the exponential function e^x."},
        {"avg", "Computes the arithmetic mean of a list of numbers."},
    };
    QMap<QString, QString> registered;
    for (const auto& entry : formula::fn::registry()) {
        // Each registry key must equal the name stored in its entry.
        QCOMPARE(entry.second->name, QString::fromStdString(entry.first));
        registered.insert(entry.second->name, entry.second->description);
    }
    QCOMPARE(registered, expected);
}

void TestFormulaLanguage::logarithmUsesBaseTwoLogarithms()
{
    const auto log = formula::fn::find("log");
    QVERIFY(log);
    const Value result = log->callable({Value(8.0)});
    // The comparison is exact, so the one-argument log must compute log2(8)/log2(10), not another
    // formula that rounds differently.
    QCOMPARE(boost::get<double>(result), std::log2(8.0) / std::log2(10.0));
    // Each call has its own base.
    QCOMPARE(boost::get<double>(log->callable({Value(8.0), Value(2.0)})), 3.0);
    // After a call with base 2, one argument means base 10 again: 100 gives 2, so no base is kept
    // between calls.
    QCOMPARE(boost::get<double>(log->callable({Value(100.0)})), 2.0);
}

void TestFormulaLanguage::evaluation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Environment>("variables");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("result");
    // For "1/0" the location "0+3^1:1/0" means position 0, length 3, focus 1 (the "/" inside the
    // snippet), then the snippet itself.
    QTest::addColumn<QString>("location"); // "position+length^focus:snippet", empty: none

    const Environment none;
    const Environment x3{{"x", Value(3.0)}};

    // Each expression prints inside its own brackets, and typed braces are not doubled, so "(1+2)"
    // stays "(1 + 2)".
    QTest::newRow("precedence") << "1+2*3" << none << "(1 + (2 * 3))"
                                << "7"
                                << "";
    QTest::newRow("braces are not repeated") << "(1+2)" << none << "(1 + 2)"
                                             << "3"
                                             << "";
    QTest::newRow("sign") << "-x" << x3 << "(-${X})"
                          << "-3"
                          << "";
    QTest::newRow("vector") << "[1;2]" << none << "[1, 2]"
                            << "[1, 2]"
                            << "";
    QTest::newRow("invocation") << "avg([1;2])" << none << "avg([1, 2])"
                                << "1.5"
                                << "";
    // Numbers in canonical text keep six significant digits, so 0.1234567 prints as 0.123457.
    QTest::newRow("six digits") << "0.1234567" << none << "0.123457"
                                << "0.123457"
                                << "";
    QTest::newRow("pi") << "3.14159265" << none << "3.14159"
                        << "3.14159"
                        << "";
    // Operators of one level stay in one group and fold from the left: (8-2)-1 = 5.
    QTest::newRow("left fold") << "8-2-1" << none << "(8 - 2 - 1)"
                               << "5"
                               << "";
    // Powers group from the right: 2^(3^2) = 2^9 = 512.
    QTest::newRow("power of a power") << "2^3^2" << none << "(2 ^ (3 ^ 2))"
                                      << "512"
                                      << "";
    // A sign before a number belongs to the number, so (-2)^2 = 4. Before a variable the sign
    // applies to the power, so -(3^2) = -9.
    QTest::newRow("signed base") << "-2^2" << none << "(-2 ^ 2)"
                                 << "4"
                                 << "";
    QTest::newRow("sign of a power") << "-x^2" << x3 << "(-(${X} ^ 2))"
                                     << "-9"
                                     << "";
    // Each neighbouring pair in a chain is compared, so 1<3<2 is false because 3<2 is false.
    QTest::newRow("ascending chain") << "1<2<3" << none << "(1 < 2 < 3)"
                                     << "true"
                                     << "";
    QTest::newRow("descending chain") << "3>2>1" << none << "(3 > 2 > 1)"
                                      << "true"
                                      << "";
    QTest::newRow("broken chain") << "1<3<2" << none << "(1 < 3 < 2)"
                                  << "false"
                                  << "";
    QTest::newRow("chain around a variable") << "1<x<=3" << x3 << "(1 < ${X} <= 3)"
                                             << "true"
                                             << "";
    // & binds tighter than |, so (true & false) | (3 > 0) is true.
    QTest::newRow("logic levels") << "1<2&3>4|x>0" << x3 << "(((1 < 2) & (3 > 4)) | (${X} > 0))"
                                  << "true"
                                  << "";
    // A sign in front of a comparison negates the boolean, so -(1<2) is false.
    QTest::newRow("sign before a comparison") << "-(1<2)" << none << "(-(1 < 2))"
                                              << "false"
                                              << "";
    QTest::newRow("case of variables") << "a1" << Environment{{"A1", Value(5.0)}} << "${A1}"
                                       << "5"
                                       << "";
    // Quoted names may hold characters that an unquoted name cannot, such as "%".
    QTest::newRow("quoted name with percent")
        << "\"%1\"+1" << Environment{{"%1", Value(1.0)}} << "(${%1} + 1)"
        << "2"
        << "";
    // The location spans the whole vector, 7 characters, with its focus at offset 3, where the
    // boolean element starts.
    QTest::newRow("vector of a boolean") << "[1;1<2]" << none << "[1, (1 < 2)]"
                                         << "Vector must only contain numbers."
                                         << "0+7^3:[1;1<2]";
    QTest::newRow("divide by zero") << "1/0" << none << "(1 / 0)"
                                    << "Divide by zero."
                                    << "0+3^1:1/0";
    // The location covers only the operands of the failing operator, "2+x", with the focus on the
    // "+".
    QTest::newRow("operator location is its operands")
        << "1+2+x" << Environment{{"x", Value(true)}} << "(1 + 2 + ${X})"
        << "Invalid operands for operation \"+\": number and boolean"
        << "2+3^1:2+x";
    // In a chain the location narrows to the one failing comparison, "2<x".
    QTest::newRow("failing comparison in a chain")
        << "1<2<x" << Environment{{"x", Value(true)}} << "(1 < 2 < ${X})"
        << "Invalid operands for operation \"compare\": number and boolean"
        << "2+3^1:2<x";
    // The sign node is not marked parsed, so the location covers only "1/", length 2.
    QTest::newRow("sign node has no location") << "1/-x" << Environment{{"x", Value(0.0)}} << "(1 / (-${X}))"
                                               << "Divide by zero."
                                               << "0+2^1:1/";
    // An unknown variable is reported under its upper-cased name, with the location of the name
    // itself.
    QTest::newRow("unknown variable") << "x" << none << "${X}"
                                      << "Unknown variable: 'X'"
                                      << "0+1^0:x";
    QTest::newRow("variable without value") << "x+1" << Environment{{"X", std::nullopt}} << "(${X} + 1)"
                                            << "Variable 'X' has no value."
                                            << "0+1^0:x";
    // An empty quoted name prints as "${}" and fails when evaluated.
    QTest::newRow("empty name") << "\"\"" << none << "${}"
                                << "Empty variable name."
                                << "0+2^0:\"\"";
    // An unknown function is located over the whole invocation, with its focus at 0.
    QTest::newRow("unknown function") << "g(1;2)" << none << "g(1, 2)"
                                      << "Unknown function: 'g'"
                                      << "0+6^0:g(1;2)";
    // An error raised inside a function's execution has no parsed location, so the expected
    // location is empty.
    QTest::newRow("failed function has no location")
        << "avg(1)" << none << "avg(1)"
        << "Failed to execute function avg: Function expects a list of values."
        << "";
    // A missing operand gives an empty location at its position, 2 here and 0 for an empty
    // formula, with an empty snippet.
    QTest::newRow("missing operand") << "1+" << none << "(1 + )"
                                     << "Formula is incomplete."
                                     << "2+0^0:";
    QTest::newRow("empty formula") << "" << none << ""
                                   << "Formula is incomplete."
                                   << "0+0^0:";
}

void TestFormulaLanguage::evaluation()
{
    QFETCH(QString, text);
    QFETCH(Environment, variables);
    QFETCH(QString, canonical);
    QFETCH(QString, result);
    QFETCH(QString, location);

    const auto expression = parsed(text);
    // With an empty table, canonical text shows variables without values.
    QCOMPARE(formula::ast::canonicalText(expression, {}), canonical);
    try {
        const Value value = formula::ast::evaluate(expression, formula::makeVariableTable(variables));
        QCOMPARE(formula::ast::valueToString(value), result);
        // Only failing rows may expect a location; a row that evaluates must leave it empty.
        QVERIFY(location.isEmpty());
    } catch (const EvaluationError& error) {
        QCOMPARE(error.message, result);
        const auto& at = error.location;
        // The location is formatted only when parsed, otherwise it is compared as an empty string.
        QCOMPARE(at.parsed ? QStringLiteral("%1+%2^%3:%4")
                                 .arg(at.position)
                                 .arg(at.length)
                                 .arg(at.focus)
                                 .arg(QString::fromStdString(at.text))
                           : QString(),
                 location);
    }
}

void TestFormulaLanguage::canonicalTextWithVariables_data()
{
    QTest::addColumn<Environment>("variables");
    QTest::addColumn<QString>("canonical");

    // An empty table adds no "=" parts. With any table given, an absent variable shows
    // #NOT-DECLARED and a nullopt value shows #NOT-SET.
    QTest::newRow("empty table") << Environment() << "(${X} + ${Y})";
    QTest::newRow("values") << Environment{{"x", Value(2.0)}, {"y", Value(Vector{1, 2})}}
                            << "(${X=2} + ${Y=[1, 2]})";
    QTest::newRow("not declared") << Environment{{"x", Value(true)}} << "(${X=true} + ${Y=#NOT-DECLARED})";
    QTest::newRow("not set") << Environment{{"x", std::nullopt}, {"Y", Value(0.52)}}
                             << "(${X=#NOT-SET} + ${Y=0.52})";
}

void TestFormulaLanguage::canonicalTextWithVariables()
{
    QFETCH(Environment, variables);
    QFETCH(QString, canonical);
    QCOMPARE(formula::ast::canonicalText(parsed("x+y"), formula::makeVariableTable(variables)), canonical);
}

void TestFormulaLanguage::namesDifferingInCaseCollapse()
{
    // "a1" and "A1" fold into one entry. Which of the two values is kept is not fixed, so either
    // result passes.
    const auto table = formula::makeVariableTable(Environment{{"a1", Value(1.0)}, {"A1", Value(2.0)}});
    QCOMPARE(table.size(), std::size_t(1));
    const QString value = formula::ast::valueToString(formula::ast::evaluate(parsed("A1"), table));
    QVERIFY(value == "1" || value == "2");
}

QTEST_GUILESS_MAIN(TestFormulaLanguage)
#include "tst_formulalanguage.moc"
