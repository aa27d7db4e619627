/*
 * Tests the Formula object: how setText normalises text and schedules a deferred parse, and how
 * result type, evaluation errors and repeated failures show up in signals and log lines. They also
 * cover tentative editing and the serialized form, which stores numbers with a point and is read
 * back from versions 1 and 2. Most tests build their formula with parsedFormula, which parses at
 * once. Tests of the deferred parse wait on a signal for at most qel::test::waitBound(). Tests
 * that expect messages compare them through formulatest::LogCapture, and cleanup resets the
 * default locale, which several tests change.
 */
#include "formula/formula.h"
#include "formulatestsupport.h"
#include "serialization/unserializationhelper.h"
#include "testtime.h"

#include <QJsonObject>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using formula::Environment;
using formula::Value;

namespace {

// forceParse runs right after setText, so the expression exists without waiting for the deferred
// parse timer.
QSharedPointer<Formula> parsedFormula(const QString& text)
{
    auto formula = new_shared<Formula>();
    formula->setText(text);
    formula->forceParse();
    return formula;
}

QSharedPointer<FormulaError> errorOf(const Formula::EvaluationResult& result)
{
    // Index 1 of the result variant holds the error. A successful value yields a null pointer, so
    // tests can QVERIFY on the result directly.
    return result.index() == 1 ? std::get<1>(result) : QSharedPointer<FormulaError>();
}

} // namespace

class TestFormula : public QObject
{
    Q_OBJECT

private slots:
    // Serialization tests set a German or English default locale, which changes how the decimal
    // and group marks in formula text are read. Resetting it after each test keeps later tests
    // independent.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void setTextRemovesWhiteSpace();
    void settingTheSameTextDoesNothing();
    void burstOfEditsIsParsedOnce();
    void evaluateBeforeTheDeferredParse();
    void resultType_data();
    void resultType();
    void partlyParsedFormulaFails();
    void syntaxErrorIsLogged();
    void repeatedFailureIsSummarised();
    void evaluationErrors_data();
    void evaluationErrors();
    void canonicalTextWithVariables();
    void tentativeAndAccepted();
    void valueTests();
    void serializesWithPointAsDecimal_data();
    void serializesWithPointAsDecimal();
    void readsBothVersions_data();
    void readsBothVersions();
    void envelopeRoundTrip();
};

void TestFormula::setTextRemovesWhiteSpace()
{
    Formula formula;
    QSignalSpy text(&formula, &Formula::textChanged);
    QSignalSpy empty(&formula, &Formula::emptyChanged);
    // The ASCII blanks as well as the no-break and em spaces are all removed, so a single
    // textChanged carries "1+2" and emptyChanged reports that the formula is no longer empty.
    formula.setText(QStringLiteral(" 1 +\t2\n\u00a0\u2003"));
    QCOMPARE(formula.text(), QStringLiteral("1+2"));
    QCOMPARE(text.count(), 1);
    QCOMPARE(text.first().first().toString(), QStringLiteral("1+2"));
    QCOMPARE(empty.count(), 1);
    QCOMPARE(empty.first().first().toBool(), false);

    // The completion marker is reserved for brackets that the parser inserts.
    formula.setText(QStringLiteral("(\u200b1+2"));
    // The zero-width character after the bracket is dropped from the stored text, so the parser
    // sees "(1+2" and has to insert the closing bracket itself.
    QCOMPARE(formula.text(), QStringLiteral("(1+2"));
    QVERIFY(formula.forceParse());
    // The top expression's first operand is an Expression whose own first operand is the braced
    // part. Its opening bracket was typed, so it is not marked inserted.
    const auto& braced = boost::get<formula::ast::BracedExpression>(
        boost::get<formula::ast::Expression>(formula.expression()->first).first);
    QVERIFY(!braced.openingInserted);
    QVERIFY(braced.closingInserted);
}

void TestFormula::settingTheSameTextDoesNothing()
{
    const auto formula = parsedFormula(QStringLiteral("1+2"));
    QSignalSpy text(formula.data(), &Formula::textChanged);
    QSignalSpy empty(formula.data(), &Formula::emptyChanged);
    // "1 + 2" normalises to the stored "1+2", so it counts as the same text: no signal fires and
    // the parsed expression is kept.
    formula->setText(QStringLiteral("1 + 2"));
    QCOMPARE(text.count(), 0);
    QCOMPARE(empty.count(), 0);
    QVERIFY(formula->expression());
}

void TestFormula::burstOfEditsIsParsedOnce()
{
    Formula formula;
    QSignalSpy parsed(&formula, &Formula::expressionChanged);
    formula.setText(QStringLiteral("1+"));
    // Both edits happen before the event loop runs, and the parse is deferred, so neither has
    // produced an expression yet.
    formula.setText(QStringLiteral("1+2"));
    QVERIFY(!formula.expression());

    // Timers fire in the order they were started: once the later formula has
    // parsed, every parse scheduled by the burst has run.
    Formula later;
    // This formula starts its parse timer after the two from the burst, so the wait below ends
    // only after those have fired.
    later.setText(QStringLiteral("0"));
    QTRY_VERIFY_WITH_TIMEOUT(later.expression(), qel::test::waitBound());
    // Exactly one expressionChanged arrives, for the final text "1+2", rather than one per edit.
    QCOMPARE(parsed.count(), 1);
    QCOMPARE(formula.canonicalText(), QStringLiteral("(1 + 2)"));
}

void TestFormula::evaluateBeforeTheDeferredParse()
{
    Formula formula;
    formula.setText(QStringLiteral("x*2"));
    // Evaluating before the timer fires logs this warning and then parses on demand, so the result
    // still comes back as a value.
    QTest::ignoreMessage(QtWarningMsg, "Formula evaluation requested before parsing.");
    // The environment spells the variable "X" while the text uses "x". Variables match regardless
    // of case, so x is 4 and 4*2 gives "8".
    const auto result = formula.evaluate(Environment{{"X", Value(4.0)}});
    QCOMPARE(result.index(), std::size_t(0));
    QCOMPARE(Formula::valueToString(std::get<0>(result)), QStringLiteral("8"));
    // The on-demand parse also sets the result type.
    QCOMPARE(formula.resultType(), formula::ast::Numeric);
}

void TestFormula::resultType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<formula::ast::ResultType>("type");

    QTest::newRow("numeric") << "1+2" << formula::ast::Numeric;
    QTest::newRow("boolean") << "1<2" << formula::ast::Boolean;
    // "x|y" only partly parses, so its type stays Any even after the parse.
    QTest::newRow("failed parse") << "x|y" << formula::ast::Any;
}

void TestFormula::resultType()
{
    QFETCH(QString, text);
    QFETCH(formula::ast::ResultType, type);

    // The capture keeps the parse messages of the "failed parse" row out of the test output.
    formulatest::LogCapture log;
    Formula formula;
    formula.setText(text);
    // Right after setText nothing is parsed yet, so every row first reports Any.
    QCOMPARE(formula.resultType(), formula::ast::Any);
    QSignalSpy changed(&formula, &Formula::resultTypeChanged);
    // The spy is attached before the event loop runs, so it still catches the emission from the
    // deferred parse.
    QVERIFY(changed.wait(qel::test::waitBound()));
    QCOMPARE(formula.resultType(), type);
    QCOMPARE(changed.first().first().value<formula::ast::ResultType>(), type);
}

void TestFormula::partlyParsedFormulaFails()
{
    formulatest::LogCapture log;
    // The whole text is reported as the unparsed appendix. An expression object exists, but it is
    // not marked parsed, and no parse error is set.
    const auto formula = parsedFormula(QStringLiteral("x|y"));
    QVERIFY(log.messages().contains(QStringLiteral("Formula parsing incomplete.")));
    QCOMPARE(formula->unparsedAppendix(), QStringLiteral("x|y"));
    QVERIFY(formula->expression());
    QVERIFY(!formula->expression()->parsed);
    QVERIFY(!formula->parseError());

    // Evaluating the incomplete formula returns "Unknown Error." with an empty mark at 0, while
    // the log carries the underlying "Formula is incomplete." exactly once.
    const auto error = errorOf(formula->evaluate(Environment{{"x", Value(true)}, {"y", Value(true)}}));
    QVERIFY(error);
    QCOMPARE(error->message(), QStringLiteral("Unknown Error."));
    QCOMPARE(error->start(), 0);
    QCOMPARE(error->end(), 0);
    QCOMPARE(
        log.messages().filter(QStringLiteral("Formula evaluation failed: \"Formula is incomplete.\"")).size(),
        1);
}

// A formula that fails for every well (an input formula dividing by a
// difference that is zero) writes its failure once, with where it lies, and
// then only how often it came again.
void TestFormula::repeatedFailureIsSummarised()
{
    formulatest::LogCapture log;
    {
        // NEG-NEG is zero, so each of the 174 evaluations divides by zero and fails in the same
        // way.
        const auto formula = parsedFormula(QStringLiteral("RLU/(NEG-NEG)"));
        const Environment variables{{"RLU", Value(5.0)}, {"NEG", Value(2.0)}};
        for (int well = 0; well < 174; ++well) {
            QVERIFY(errorOf(formula->evaluate(variables)));
        }
        // Of the 174 failures only the first is written out, together with its snippet line and
        // its "Problematic snippet" line.
        const QStringList failures = log.messages().filter(QStringLiteral("Formula evaluation failed"));
        QCOMPARE(failures, QStringList{QStringLiteral("Formula evaluation failed: \"Divide by zero.\"")});
        QCOMPARE(log.messages().filter(QStringLiteral("\tRLU/(NEG-NEG)")).size(), 1);
        QCOMPARE(log.messages().filter(QStringLiteral("Problematic snippet")).size(), 1);
        // Another failure of the same formula is written at once.
        QVERIFY(errorOf(formula->evaluate(Environment{{"RLU", Value(5.0)}})));
        QCOMPARE(log.messages().filter(QStringLiteral("Formula evaluation failed")).size(), 2);
    }
    // The count goes out at the latest when the formula goes.
    QCOMPARE(log.messages().filter(QStringLiteral("repeated 173 times")).size(), 1);
    // The 173 repeats (174 minus the first) appear only as one count, which keeps the whole log
    // under 20 lines.
    QVERIFY(log.messages().size() < 20);
}

void TestFormula::syntaxErrorIsLogged()
{
    formulatest::LogCapture log;
    const auto formula = new_shared<Formula>();
    // "(1(2))" fails to parse, so forceParse returns false, the whole text stays unparsed and the
    // type stays Any. The log marks the failure with a caret under character 2, the second "(".
    formula->setText(QStringLiteral("(1(2))"));
    QVERIFY(!formula->forceParse());
    QCOMPARE(formula->unparsedAppendix(), QStringLiteral("(1(2))"));
    QCOMPARE(formula->resultType(), formula::ast::Any);
    QVERIFY(log.messages().contains(QStringLiteral("\t~~^")));
}

// start and end are character offsets into the text. marker is the logged line in which "~" spans
// the error's location and "^" sits at its focus.
void TestFormula::evaluationErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Environment>("variables");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("marker");

    // The error covers all three characters of "X/0", and the caret sits on the operator at offset
    // 1.
    QTest::newRow("divide by zero") << "X/0" << Environment{{"x", Value(1.0)}} << "Divide by zero." << 0 << 3
                                    << "\t~^~";
    // The same division placed after "1+" moves its span to 2..5, since only the division's
    // operands are covered.
    QTest::newRow("after a sum") << "1+X/0" << Environment{{"x", Value(1.0)}} << "Divide by zero." << 2 << 5
                                 << "\t  ~^~";
    // Byte offsets of the tree become character positions of the text.
    QTest::newRow("after a non-ASCII name")
        << "\"Äµ\"+1/0" << Environment{{"Äµ", Value(1.0)}} << "Divide by zero." << 5 << 8 << "\t     ~^~";
    // The quoted name occupies 4 characters of the text but more bytes in the tree, and the error
    // spans characters 0..6. The environment spells the name with a different case and still
    // matches.
    QTest::newRow("non-ASCII name in the location")
        << "\"Äµ\"/0" << Environment{{"ÄΜ", Value(1.0)}} << "Divide by zero." << 0 << 6 << "\t~~~~^~";
    // The emoji is one code point but two UTF-16 units, so the quoted name takes offsets 0..3, "+"
    // is 4, and "1/0" spans 5..8.
    QTest::newRow("character beyond the basic plane")
        << "\"\U0001F600\"+1/0" << Environment{{"\U0001F600", Value(1.0)}} << "Divide by zero." << 5 << 8
        << "\t     ~^~";
    // Brackets the completion inserted are not in the text.
    QTest::newRow("after an inserted opening brace")
        << "1/0)" << Environment() << "Divide by zero." << 0 << 3 << "\t~^~";
    // The parser inserts the missing closing bracket, which is not in the text, so the division
    // keeps its offsets 1..4 in "(1/0".
    QTest::newRow("before an inserted closing brace")
        << "(1/0" << Environment() << "Divide by zero." << 1 << 4 << "\t ~^~";
    // A missing operand has an empty span at 2, and the marker is a bare caret.
    QTest::newRow("missing operand") << "1+" << Environment() << "Formula is incomplete." << 2 << 2
                                     << "\t  ^";
}

void TestFormula::evaluationErrors()
{
    QFETCH(QString, text);
    QFETCH(Environment, variables);
    QFETCH(QString, message);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, marker);

    formulatest::LogCapture log;
    const auto formula = parsedFormula(text);
    const auto error = errorOf(formula->evaluate(variables));
    QVERIFY(error);
    QCOMPARE(error->message(), message);
    QCOMPARE(error->start(), start);
    QCOMPARE(error->end(), end);
    // The error's substring is empty exactly when the expected range is empty, which checks that
    // the offsets fit inside the text.
    QCOMPARE(text.mid(error->start(), error->end() - error->start()).isEmpty(), start == end);
    // When the marker line is missing, every captured message is printed, joined by " | ".
    QVERIFY2(log.messages().contains(marker), qPrintable(log.messages().join(" | ")));
}

void TestFormula::canonicalTextWithVariables()
{
    const auto formula = parsedFormula(QStringLiteral("a1+x"));
    // Names are upper-cased and wrapped in "${...}", and the whole sum is put in brackets.
    QCOMPARE(formula->canonicalText(), QStringLiteral("(${A1} + ${X})"));
    // The same text is also exposed as the Qt property "canonicalText".
    QCOMPARE(formula->property("canonicalText").toString(), QStringLiteral("(${A1} + ${X})"));
    // With an environment, each variable shows its value. Lower-case "x" matches X, and a variable
    // without a value (nullopt) shows #NOT-SET.
    QCOMPARE(formula->canonicalText(Environment{{"A1", Value(0.52)}, {"x", std::nullopt}}),
             QStringLiteral("(${A1=0.52} + ${X=#NOT-SET})"));
}

void TestFormula::tentativeAndAccepted()
{
    Formula formula;
    QSignalSpy tentative(&formula, &Formula::tentativeChanged);
    QSignalSpy accepted(&formula, &Formula::accepted);
    // Setting false while already false emits nothing. Then true, true and false emit
    // tentativeChanged twice, and accepted fires once, when the formula leaves the tentative
    // state.
    formula.setTentative(false);
    QCOMPARE(tentative.count(), 0);
    formula.setTentative(true);
    formula.setTentative(true);
    formula.setTentative(false);
    QCOMPARE(tentative.count(), 2);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!formula.isTentative());
}

void TestFormula::valueTests()
{
    QVERIFY(Formula::isScalar(Value(1.0)));
    // A vector with a single element is still not a scalar, and 0.0 is a number, not a boolean.
    QVERIFY(!Formula::isScalar(Value(std::vector<double>{1.0})));
    QVERIFY(Formula::isBoolean(Value(false)));
    QVERIFY(!Formula::isBoolean(Value(0.0)));
}

void TestFormula::serializesWithPointAsDecimal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    // The stored text always uses a point as the decimal mark, whatever the current locale.
    QTest::newRow("de decimals") << "de_DE"
                                 << "1,5*X"
                                 << "1.5*X";
    // Group separators are left out: opened under another language they would be decimal marks.
    QTest::newRow("de thousands") << "de_DE"
                                  << "1.000,5*X"
                                  << "1000.5*X";
    QTest::newRow("en thousands") << "en_US"
                                  << "max(1,000;X)"
                                  << "max(1000;X)";
    // Digits inside quoted names are left alone. Only numbers outside quotes are converted, so 2,5
    // becomes 2.5.
    QTest::newRow("names keep their digits") << "en_US"
                                             << "A1*2,5+\"B1,000\""
                                             << "A1*2.5+\"B1,000\"";
    // A leading group of zeros is no group: the other mark is the decimal mark.
    QTest::newRow("en leading zero") << "en_US"
                                     << "X>0,025"
                                     << "X>0.025";
    QTest::newRow("de leading zero") << "de_DE"
                                     << "X<0.250"
                                     << "X<0.25";
    // In en_US, "1.000,5" has both marks in the wrong order and is not read as a number, so it is
    // stored exactly as typed.
    QTest::newRow("refused number kept as typed") << "en_US"
                                                  << "1.000,5"
                                                  << "1.000,5";
}

void TestFormula::serializesWithPointAsDecimal()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, stored);

    QLocale::setDefault(QLocale(locale));
    const auto formula = parsedFormula(text);
    QCOMPARE(formula->uri(), QStringLiteral("com.zelvat.ostrel.Formula"));
    QCOMPARE(formula->version(), 2);
    // The serialized content holds only formulaText in its stored, point-decimal form.
    QCOMPARE(formula->serializeContent(Serializeable::AllContent),
             QJsonValue(QJsonObject{{"formulaText", stored}}));
    // Only the serialized content is converted; text() keeps the text as typed in the locale.
    QCOMPARE(formula->text(), text);
}

void TestFormula::readsBothVersions_data()
{
    QTest::addColumn<QJsonValue>("content");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("canonical");

    // Version 2 content uses a point, which is shown with a comma under the German locale. Version
    // 1 used "," to separate arguments, and that becomes ";".
    QTest::newRow("version 2") << QJsonValue(QJsonObject{{"formulaText", "1.5*X"}}) << 2 << "1,5*X"
                               << "(1.5 * ${X})";
    QTest::newRow("version 1 separators")
        << QJsonValue(QJsonObject{{"formulaText", "avg(1,2)"}}) << 1 << "avg(1;2)"
        << "avg(1, 2)";
    // Missing formulaText reads as empty text, which still parses once and yields an expression.
    QTest::newRow("missing text") << QJsonValue(QJsonObject()) << 2 << ""
                                  << "";
}

void TestFormula::readsBothVersions()
{
    QFETCH(QJsonValue, content);
    QFETCH(int, version);
    QFETCH(QString, text);
    QFETCH(QString, canonical);

    // A German locale makes the change from the stored point to the displayed comma visible in
    // text().
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Formula formula;
    QSignalSpy parsed(&formula, &Formula::expressionChanged);
    UnserializationHelper context;
    formula.unserializeContent(context, content, version, Serializeable::AllContent);
    QCOMPARE(formula.text(), text);
    // Reading the content parses at once, with no waiting, and emits expressionChanged exactly
    // once.
    QCOMPARE(parsed.count(), 1);
    QVERIFY(formula.expression());
    QCOMPARE(formula.canonicalText(), canonical);
}

void TestFormula::envelopeRoundTrip()
{
    // The type is registered only if it is not registered yet, so a second registration under the
    // same name is avoided.
    if (!Serializeable::DESCRIPTORS.contains(QStringLiteral("com.zelvat.ostrel.Formula")))
        Serializeable::registerType<Formula>(QStringLiteral("com.zelvat.ostrel.Formula"), 2);
    const auto original = parsedFormula(QStringLiteral("avg([A1;A2])>0.5"));
    const QJsonValue envelope = original->serialize(Serializeable::AllContent);
    // The envelope records version 2 next to the content.
    QCOMPARE(envelope.toObject().value("version").toInt(), 2);

    UnserializationHelper context;
    QSharedPointer<Formula> copy;
    Serializeable::unserialize(context, envelope, Serializeable::AllContent, copy);
    QVERIFY(copy);
    // The copy keeps the original's uuid, text and Boolean result type.
    QCOMPARE(copy->uuid(), original->uuid());
    QCOMPARE(copy->text(), original->text());
    QCOMPARE(copy->resultType(), formula::ast::Boolean);
}

QTEST_GUILESS_MAIN(TestFormula)
#include "tst_formula.moc"
