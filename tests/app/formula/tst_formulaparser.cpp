/*
 * Checks the formula parser through its public functions: bracket completion, the expression tree
 * with its byte positions and unparsed tail, decimal marks under a German locale, the four-line
 * failure log, and the nesting and length limits. In the dumped trees, a node reads as
 * type@offset+length, "#" marks a number literal and "_" a missing operand. Positions refer to the
 * bracket-completed text in bytes, where each inserted marker takes three bytes. Each test
 * function feeds one table of rows through parse or completeBrackets and compares the results.
 */
#include "formula/completion.h"
#include "formula/parser.h"
#include "formulatestsupport.h"

#include <QLocale>
#include <QTest>

using formula::ast::Expression;
using formula::ast::parser::parse;
using formulatest::dump;

class TestFormulaParser : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. It puts the default locale back to C, so that the German
    // setting of decimalPointOfTheLocale does not change how commas and points are read elsewhere.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void completion_data();
    void completion();
    void trees_data();
    void trees();
    void decimalPointOfTheLocale_data();
    void decimalPointOfTheLocale();
    void syntaxErrors_data();
    void syntaxErrors();
    void limits_data();
    void limits();
    void deepFormulaWithinTheLimitParses();
};

// Each inserted bracket is followed by the marker. For "(]", a '[' is inserted at the front to
// pair with the ']', and the '(' is closed before the ']', which gives "[~()~]".
void TestFormulaParser::completion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("completed"); // "~" stands for the marker

    QTest::newRow("balanced") << "(a[1])"
                              << "(a[1])";
    QTest::newRow("missing closing brace") << "(1"
                                           << "(1)~";
    QTest::newRow("missing opening brace") << "1)"
                                           << "(~1)";
    QTest::newRow("crossed brackets") << "(]"
                                      << "[~()~]";
    QTest::newRow("two open at the end") << "(["
                                         << "([]~)~";
    QTest::newRow("two missing openers") << ")]"
                                         << "[~(~)]";
    QTest::newRow("mismatch then missing opener") << "(1]]"
                                                  << "[~[~(1)~]]";
    // Brackets inside a quoted name still take part in completion, so a ')' is appended even
    // though the parser reads the quotes as one name.
    QTest::newRow("brackets inside a quoted name count") << "\"a(b\""
                                                         << "\"a(b\")~";
}

void TestFormulaParser::completion()
{
    QFETCH(QString, text);
    QFETCH(QString, completed);
    // Removing the insertions from the completion, starting at offset 0, must give back the
    // original text exactly.
    const auto completion = formula::ast::parser::completeBrackets(text.toStdString());
    QCOMPARE(formulatest::showMarkers(completion.text), completed);
    QCOMPARE(formula::ast::parser::withoutInsertions(completion, 0), text.toStdString());
}

// Every row must parse successfully, even when text remains unparsed. Nested nodes show how
// precedence and associativity came out.
void TestFormulaParser::trees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("unparsed");

    QTest::newRow("empty") << ""
                           << "(N@0+0 (N@0+0 _@0))"
                           << "";
    QTest::newRow("number") << "5"
                            << "(N@0+1 (N@0+1 #5@0+1))"
                            << "";
    QTest::newRow("blanks between tokens") << "1 + 2"
                                           << "(N@0+5 (N@0+1 #1@0+1) + (N@4+1 #2@4+1))"
                                           << "";
    // "(1" completes to "(1)" plus a marker, 3+3 = 6 bytes. For "1)" the '1' sits at offset 4,
    // after the inserted '(' and its three-byte marker.
    QTest::newRow("closing brace inserted") << "(1"
                                            << "(N@0+6 (N@0+6 {(N@1+1 (N@1+1 #1@1+1))}~@0+6))"
                                            << "";
    QTest::newRow("opening brace inserted") << "1)"
                                            << "(N@0+6 (N@0+6 {~(N@4+1 (N@4+1 #1@4+1))}@0+6))"
                                            << "";
    QTest::newRow("crossed brackets")
        << "(]"
        << "(N@0+10 (N@0+10 [~(N@4+5 (N@4+5 {(N@5+0 (N@5+0 _@5))}~@4+5))]@0+10))"
        << "";
    // Left-associative operators stay in one flat list, while the power chain below nests to the
    // right.
    QTest::newRow("left-associative chain") << "1-2-3"
                                            << "(N@0+5 (N@0+1 #1@0+1) - (N@2+1 #2@2+1) - (N@4+1 #3@4+1))"
                                            << "";
    QTest::newRow("power is right-associative") << "2^3^2"
                                                << "(N@0+5 (N@0+5 (N #2@0+1 ^ (N #3@2+1 ^ #2@4+1))))"
                                                << "";
    // A missing operand becomes a zero-length placeholder at the place it was expected, here
    // offset 2.
    QTest::newRow("missing power operand") << "2^^3"
                                           << "(N@0+4 (N@0+4 (N #2@0+1 ^ _@2 ^ #3@3+1)))"
                                           << "";
    // Comparisons form one flat chain node (Bc) instead of nesting pairwise.
    QTest::newRow("comparison chain")
        << "1<2<3"
        << "(Bc@0+5 (N@0+1 (N@0+1 #1@0+1)) < (N@2+1 (N@2+1 #2@2+1)) < (N@4+1 (N@4+1 #3@4+1)))"
        << "";
    QTest::newRow("or over and over comparisons")
        << "1<2&3>4|x>0"
        << "(B@0+11 (B@0+7 (Bc@0+3 (N@0+1 (N@0+1 #1@0+1)) < (N@2+1 (N@2+1 #2@2+1))) & (Bc@4+3 (N@4+1 (N@4+1 "
           "#3@4+1)) > (N@6+1 (N@6+1 #4@6+1)))) | (Bc@8+3 (N@8+1 (N@8+1 x@8+1)) > (N@10+1 (N@10+1 #0@10+1))))"
        << "";
    // A sign written directly before a digit becomes part of the literal (#-2), so this is (-2)^2.
    // Before a name, the sign applies to the whole power.
    QTest::newRow("signed number binds tighter than power") << "-2^2"
                                                            << "(N@0+4 (N@0+4 (N #-2@0+2 ^ #2@3+1)))"
                                                            << "";
    QTest::newRow("sign binds looser than power") << "-x^2"
                                                  << "(N@0+4 (N@0+4 -(N x@1+1 ^ #2@3+1)))"
                                                  << "";
    // The outer '-' applies to the literal -1, which starts at offset 1 and is two bytes long.
    QTest::newRow("sign before a signed number") << "--1"
                                                 << "(N@0+3 (N@0+3 -#-1@1+2))"
                                                 << "";
    QTest::newRow("signed operands") << "2*-3"
                                     << "(N@0+4 (N@0+4 #2@0+1 * #-3@2+2))"
                                     << "";
    QTest::newRow("signed exponent") << "2^-1"
                                     << "(N@0+4 (N@0+4 (N #2@0+1 ^ #-1@2+2)))"
                                     << "";
    // '|' and '&' only follow a comparison. After a bare operand, parsing stops and reports the
    // rest as unparsed, but still counts as a success.
    QTest::newRow("or needs a comparison first") << "x|y"
                                                 << "(N@0+1 (N@0+1 x@0+1))"
                                                 << "|y";
    QTest::newRow("and needs a comparison first") << "a&b"
                                                  << "(N@0+1 (N@0+1 a@0+1))"
                                                  << "&b";
    QTest::newRow("and after a comparison")
        << "x>1&b"
        << "(B@0+5 (Bc@0+3 (N@0+1 (N@0+1 x@0+1)) > (N@2+1 (N@2+1 #1@2+1))) & (N@4+1 (N@4+1 b@4+1)))"
        << "";
    // The second '=' finds an empty operand between the two, at offset 2 with length 0.
    QTest::newRow("doubled operator")
        << "a==b"
        << "(Bc@0+4 (N@0+1 (N@0+1 a@0+1)) = (N@2+0 (N@2+0 _@2)) = (N@3+1 (N@3+1 b@3+1)))"
        << "";
    QTest::newRow("missing right operand") << "1+"
                                           << "(N@0+2 (N@0+1 #1@0+1) + (N@2+0 _@2))"
                                           << "";
    QTest::newRow("missing first operand") << "*2"
                                           << "(N@0+2 (N@0+2 _@0 * #2@1+1))"
                                           << "";
    QTest::newRow("empty braces") << "()"
                                  << "(N@0+2 (N@0+2 {(N@1+0 (N@1+0 _@1))}@0+2))"
                                  << "";
    QTest::newRow("empty vector") << "[]"
                                  << "(N@0+2 (N@0+2 [(N@1+0 (N@1+0 _@1))]@0+2))"
                                  << "";
    QTest::newRow("invocation without arguments") << "f()"
                                                  << "(N@0+3 (N@0+3 f()@0+3))"
                                                  << "";
    QTest::newRow("invocation with two arguments")
        << "log(8;2)"
        << "(N@0+8 (N@0+8 log((N@4+1 (N@4+1 #8@4+1)); (N@6+1 (N@6+1 #2@6+1)))@0+8))"
        << "";
    QTest::newRow("two missing arguments")
        << "f(;)"
        << "(N@0+4 (N@0+4 f((N@2+0 (N@2+0 _@2)); (N@3+0 (N@3+0 _@3)))@0+4))"
        << "";
    QTest::newRow("invocation to a power") << "sin(x)^2"
                                           << "(N@0+8 (N@0+8 (N sin((N@4+1 (N@4+1 x@4+1)))@0+6 ^ #2@7+1)))"
                                           << "";
    QTest::newRow("vector literal")
        << "[1;2;3]"
        << "(N@0+7 (N@0+7 [(N@1+1 (N@1+1 #1@1+1)); (N@3+1 (N@3+1 #2@3+1)); (N@5+1 (N@5+1 #3@5+1))]@0+7))"
        << "";
    QTest::newRow("quoted name with a bracket") << "\"a(b\""
                                                << "(N@0+5 (N@0+5 \"a(b\"@0+5))"
                                                << "";
    // "Ä" takes two bytes in UTF-8, so the quoted name spans 4 bytes and '+' falls at offset 4.
    QTest::newRow("quoted non-ASCII name counts bytes") << "\"Ä\"+1"
                                                        << "(N@0+6 (N@0+4 \"Ä\"@0+4) + (N@5+1 #1@5+1))"
                                                        << "";
    QTest::newRow("empty quoted name") << "\"\""
                                       << "(N@0+2 (N@0+2 \"\"@0+2))"
                                       << "";
    // A quoted name used as a function dumps without its quotes, unlike a quoted plain name.
    QTest::newRow("quoted function name") << "\"f\"()"
                                          << "(N@0+5 (N@0+5 f()@0+5))"
                                          << "";
    QTest::newRow("nan") << "nan"
                         << "(N@0+3 (N@0+3 #nan@0+3))"
                         << "";
    // Any parenthesised text after nan is taken into the literal (six bytes here). With "info",
    // only "inf" is taken and the 'o' is left over.
    QTest::newRow("nan with text") << "nan(1)"
                                   << "(N@0+6 (N@0+6 #nan@0+6))"
                                   << "";
    QTest::newRow("Inf") << "Inf"
                         << "(N@0+3 (N@0+3 #inf@0+3))"
                         << "";
    QTest::newRow("infinity") << "-infinity"
                              << "(N@0+9 (N@0+9 #-inf@0+9))"
                              << "";
    QTest::newRow("info is infinity and o") << "info"
                                            << "(N@0+3 (N@0+3 #inf@0+3))"
                                            << "o";
    QTest::newRow("exponent") << "1e3"
                              << "(N@0+3 (N@0+3 #1000@0+3))"
                              << "";
    // An 'e' without exponent digits is not consumed and ends up unparsed.
    QTest::newRow("e without digits") << "1e"
                                      << "(N@0+1 (N@0+1 #1@0+1))"
                                      << "e";
    QTest::newRow("trailing point") << "5."
                                    << "(N@0+2 (N@0+2 #5@0+2))"
                                    << "";
    QTest::newRow("leading point") << ".5"
                                   << "(N@0+2 (N@0+2 #0.5@0+2))"
                                   << "";
    // Kept and marked as refused, never read as another number.
    QTest::newRow("literal out of range") << "1e999"
                                          << "(N@0+5 (N@0+5 #nan@0+5))"
                                          << "";
    // When nothing at the start can be read, the tree is a single empty placeholder and the whole
    // text is unparsed.
    QTest::newRow("underscore starts no name") << "_x"
                                               << "(N@0+0 (N@0+0 _@0))"
                                               << "_x";
    QTest::newRow("digit starts no name") << "1x"
                                          << "(N@0+1 (N@0+1 #1@0+1))"
                                          << "x";
    QTest::newRow("unknown character") << "$"
                                       << "(N@0+0 (N@0+0 _@0))"
                                       << "$";
    QTest::newRow("non-ASCII outside quotes") << "ä"
                                              << "(N@0+0 (N@0+0 _@0))"
                                              << "ä";
    // Completion closes the brace right after 1, so the trailing "2" has nothing to attach to and
    // stays unparsed.
    QTest::newRow("text after a completed brace") << "1)2"
                                                  << "(N@0+6 (N@0+6 {~(N@4+1 (N@4+1 #1@4+1))}@0+6))"
                                                  << "2";
    // Under the C locale, a comma followed by only one digit cannot group thousands, so it is read
    // as a decimal mark.
    QTest::newRow("comma that cannot group is a decimal mark") << "1,5"
                                                               << "(N@0+3 (N@0+3 #1.5@0+3))"
                                                               << "";
}

void TestFormulaParser::trees()
{
    QFETCH(QString, text);
    QFETCH(QString, tree);
    QFETCH(QString, unparsed);

    Expression expression;
    const auto result = parse(text.toStdString(), expression);
    QVERIFY(result.success);
    QCOMPARE(dump(expression), tree);
    QCOMPARE(QString::fromStdString(result.unparsed), unparsed);
}

void TestFormulaParser::decimalPointOfTheLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("unparsed");

    QTest::newRow("comma is the decimal point") << "1,5"
                                                << "(N@0+3 (N@0+3 #1.5@0+3))"
                                                << "";
    // With a German locale the comma is the decimal mark, so this is one argument, 1.5. Arguments
    // are separated by ';' instead.
    QTest::newRow("one argument") << "log(1,5)"
                                  << "(N@0+8 (N@0+8 log((N@4+3 (N@4+3 #1.5@4+3)))@0+8))"
                                  << "";
    QTest::newRow("point that cannot group is a decimal point") << "1.5"
                                                                << "(N@0+3 (N@0+3 #1.5@0+3))"
                                                                << "";
    // A point followed by exactly three digits groups thousands. After a leading zero, as in
    // "0.250", it is read as a decimal point instead.
    QTest::newRow("point groups thousands") << "1.000*2"
                                            << "(N@0+7 (N@0+7 #1000@0+5 * #2@6+1))"
                                            << "";
    QTest::newRow("thousands and decimals") << "1.000,5"
                                            << "(N@0+7 (N@0+7 #1000.5@0+7))"
                                            << "";
    QTest::newRow("point after a leading zero is a decimal point") << "0.250*2"
                                                                   << "(N@0+7 (N@0+7 #0.25@0+5 * #2@6+1))"
                                                                   << "";
}

void TestFormulaParser::decimalPointOfTheLocale()
{
    QFETCH(QString, text);
    QFETCH(QString, tree);
    QFETCH(QString, unparsed);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Expression expression;
    const auto result = parse(text.toStdString(), expression);
    QVERIFY(result.success);
    QCOMPARE(dump(expression), tree);
    QCOMPARE(QString::fromStdString(result.unparsed), unparsed);
}

// The marker line holds a tab, then spaces up to the failing rule's start, tildes up to the
// failure and a caret on it. For "1+(2 3)" the rule starts at the '(' (byte 2) and fails at the
// blank (byte 4). The snippet starts at that innermost rule.
void TestFormulaParser::syntaxErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("marker"); // the log line under the completed text
    QTest::addColumn<QString>("snippet");

    QTest::newRow("brace meets a second brace") << "(1(2))"
                                                << "closing brace ')'"
                                                << "\t~~^"
                                                << "(1(2))";
    QTest::newRow("closing quotation mark missing") << "\"abc"
                                                    << "closing quotation mark '\"'"
                                                    << "\t~~~~^"
                                                    << "\"abc";
    QTest::newRow("argument list not closed") << "f(1 2)"
                                              << "closing brace ')'"
                                              << "\t~~~^"
                                              << "f(1 2)";
    QTest::newRow("vector not closed") << "[1 2]"
                                       << "closing bracket ']'"
                                       << "\t~~^"
                                       << "[1 2]";
    QTest::newRow("innermost rule names the position") << "1+(2 3)"
                                                       << "closing brace ')'"
                                                       << "\t  ~~^"
                                                       << "(2 3)";
    QTest::newRow("quoted argument not closed") << "f(\"x)"
                                                << "closing quotation mark '\"'"
                                                << "\t  ~~~^"
                                                << "\"x)";
    // ';' is not allowed inside plain braces, so parsing fails at byte 2, where the ')' was
    // expected.
    QTest::newRow("separator inside braces") << "(1;2)"
                                             << "closing brace ')'"
                                             << "\t~~^"
                                             << "(1;2)";
}

void TestFormulaParser::syntaxErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, marker);
    QFETCH(QString, snippet);

    // Captures the parser's log output so the exact failure lines can be compared.
    formulatest::LogCapture log;
    Expression expression;
    const auto result = parse(text.toStdString(), expression);
    QVERIFY(!result.success);
    // On failure, the whole input is reported as unparsed, not just the part after the error.
    QCOMPARE(QString::fromStdString(result.unparsed), text);
    // The expected lines quote the text with escaped double quotes. A quotation mark named in the
    // message itself, '"', appears as '\"'.
    const QStringList expectedLog{
        QStringLiteral("Formula parsing failed: Expected \"%1\"")
            .arg(expected)
            .replace(QStringLiteral("'\"'"), QStringLiteral("'\\\"'")),
        QStringLiteral("\t \"%1\"").arg(QString(text).replace(QLatin1Char('"'), QStringLiteral("\\\""))),
        marker,
        QStringLiteral("\tProblematic snippet: \"%1\"")
            .arg(QString(snippet).replace(QLatin1Char('"'), QStringLiteral("\\\""))),
    };
    QCOMPARE(log.messages(), expectedLog);
}

// Nesting is allowed to a depth of 64 for every kind of level, and depth 65 fails. Unclosed
// openers still count, since completion closes them. A flat chain of 5000 operands parses, but one
// more "+1" is refused.
void TestFormulaParser::limits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("success");

    const auto repeated = [](const char* part, int times) { return QString(part).repeated(times); };
    QTest::newRow("64 nested braces") << repeated("(", 64) + "1" + repeated(")", 64) << true;
    QTest::newRow("65 nested braces") << repeated("(", 65) + "1" + repeated(")", 65) << false;
    QTest::newRow("65 unclosed braces") << repeated("(", 65) << false;
    QTest::newRow("65 nested vectors") << repeated("[", 65) << false;
    QTest::newRow("64 nested invocations") << repeated("f(", 64) + "1" << true;
    QTest::newRow("65 nested invocations") << repeated("f(", 65) + "1" << false;
    QTest::newRow("64 signs") << repeated("-", 64) + "x" << true;
    QTest::newRow("65 signs") << repeated("-", 65) + "x" << false;
    QTest::newRow("65 powers") << repeated("2^", 65) + "2" << false;
    QTest::newRow("long flat chain") << "1" + repeated("+1", 4999) << true;
    QTest::newRow("longer than the limit") << "1" + repeated("+1", 5000) << false;
}

void TestFormulaParser::limits()
{
    QFETCH(QString, text);
    QFETCH(bool, success);

    formulatest::LogCapture log;
    Expression expression;
    const auto result = parse(text.toStdString(), expression);
    // Success, an empty unparsed tail and a silent log go together. A failure must leave a log
    // starting with the standard message.
    QCOMPARE(result.success, success);
    QCOMPARE(result.unparsed.empty(), success);
    QCOMPARE(log.messages().isEmpty(), success);
    if (!success)
        QVERIFY(log.messages().first().startsWith("Formula parsing failed: Expected"));
}

// Each bracket level used to re-parse its content about ten times; a formula at
// the nesting limit with every kind of level would never finish then.
void TestFormulaParser::deepFormulaWithinTheLimitParses()
{
    // Five levels of nesting each: argument, braces, sign, vector, braces.
    const QString text = QStringLiteral("f(1<(-[(x").repeated(12);
    // Twelve repeats of five levels each give a depth of 60, under the limit of 64. Completion
    // supplies every closing bracket.
    Expression expression;
    const auto result = parse(text.toStdString(), expression);
    QVERIFY(result.success);
    QVERIFY(result.unparsed.empty());
    // The outermost node is an invocation, so the result is numeric even though each argument
    // holds a comparison.
    QCOMPARE(expression.resultType, formula::ast::Numeric);
}

QTEST_GUILESS_MAIN(TestFormulaParser)
#include "tst_formulaparser.moc"
