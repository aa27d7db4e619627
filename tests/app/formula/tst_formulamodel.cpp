// The formula editor's display elements: what each kind of syntax node shows,
// how brackets are tied together, when a formula is acceptable, and the
// conversion between character positions and (element, offset) pairs.
#include "formula/formula.h"
#include "formula/formulamodel.h"
#include "serialization/factories.h"
#include "testtime.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Element = FormulaModel::Element;

// type, text, characters, span
using Row = std::tuple<int, QString, int, int>;
// Registers Row with the meta-type system so that QList<Row> can be a QTest data column and be
// compared with QCOMPARE.
Q_DECLARE_METATYPE(Row)

namespace {
// Each step waits up to waitBound for expressionChanged. A timeout only logs a warning and still
// returns the formula, so a slow parse shows up later as a failed comparison rather than here.
QSharedPointer<Formula> parsed(const QString& text)
{
    auto formula = new_shared<Formula>();
    // A new formula is already empty: an empty text is reached from another one.
    for (const QString& step : text.isEmpty() ? QStringList{QStringLiteral("1"), text} : QStringList{text}) {
        QSignalSpy parsedSpy(formula.data(), &Formula::expressionChanged);
        formula->setText(step);
        if (!parsedSpy.wait(qel::test::waitBound())) {
            qWarning() << "not parsed:" << step;
        }
    }
    return formula;
}

// Flattens the model into one Row per element, in row order, so a whole display can be checked
// against a literal list in one QCOMPARE.
QList<Row> rows(const FormulaModel& model)
{
    QList<Row> result;
    for (int i = 0; i < model.rowCount(); ++i) {
        const Element e = model.element(i);
        result << Row{e.type, e.text, e.characterCount, e.span};
    }
    return result;
}
} // namespace

class TestFormulaModel : public QObject
{
    Q_OBJECT

private slots:
    void elements_data();
    void elements();
    void variableColours();
    void resultTypeMismatch();
    void unparsedTail();
    void cursorPositions();
};

// The span column ties brackets together by row distance. In "log(8;2)", row 0 "log(" has span 4,
// pointing at row 4 ")", which has span -4 back. Opening an invocation counts all four characters
// of "log(". A leading sign is shown as a literal element, and elements that are not brackets have
// span 0.
void TestFormulaModel::elements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Row>>("expected");
    QTest::addColumn<bool>("acceptable");
    // One-letter shorthands for the element types, to keep the expected rows on a line each.
    const int L = FormulaModel::LiteralType, O = FormulaModel::OperatorType, I = FormulaModel::InvocationType,
              S = FormulaModel::ElementSeparatorType, B = FormulaModel::BraceType,
              E = FormulaModel::UnfulfilledExpectationType, V = FormulaModel::VariableType;

    QTest::newRow("1+2") << "1+2" << QList<Row>{{L, "1", 1, 0}, {O, "+", 1, 0}, {L, "2", 1, 0}} << true;
    QTest::newRow("log(8;2)")
        << "log(8;2)"
        << QList<Row>{{I, "log(", 4, 4}, {L, "8", 1, 0}, {S, ";", 1, 0}, {L, "2", 1, 0}, {B, ")", 1, -4}}
        << true;
    // The missing ')' is stood in for by an expectation element that still pairs with the '('
    // (span 4 and -4). It has zero characters, so the characters still add up to the four typed
    // ones.
    QTest::newRow("(1+2 without its closing bracket") << "(1+2"
                                                      << QList<Row>{{B, "(", 1, 4},
                                                                    {L, "1", 1, 0},
                                                                    {O, "+", 1, 0},
                                                                    {L, "2", 1, 0},
                                                                    {E, "Missing closing brace ')'", 0, -4}}
                                                      << false;
    QTest::newRow("vector")
        << "[1;2]"
        << QList<Row>{{B, "[", 1, 4}, {L, "1", 1, 0}, {S, ";", 1, 0}, {L, "2", 1, 0}, {B, "]", 1, -4}}
        << true;
    QTest::newRow("sign and variable") << "-x" << QList<Row>{{L, "-", 1, 0}, {V, "x", 1, 0}} << true;
    QTest::newRow("comparison") << "a<=2" << QList<Row>{{V, "a", 1, 0}, {O, "<=", 2, 0}, {L, "2", 1, 0}}
                                << true;
    // An empty formula gives a single expectation element with no characters and no partner, and
    // it is not acceptable.
    QTest::newRow("empty") << ""
                           << QList<Row>{{E,
                                          "Expected: Number, vector, variable, function or brace-enclosed "
                                          "expression.",
                                          0, 0}}
                           << false;
}

void TestFormulaModel::elements()
{
    QFETCH(QString, text);
    QFETCH(QList<Row>, expected);
    QFETCH(bool, acceptable);

    FormulaModel model;
    // The tester checks the model's signals and indexes for consistency while update rebuilds the
    // rows.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy announced(&model, &FormulaModel::acceptableChanged);
    QMap<QString, QVariant> colors;
    model.update(parsed(text), colors, formula::ast::Any);
    QCOMPARE(rows(model), expected);
    QCOMPARE(model.isAcceptable(), acceptable);
    // Exactly one acceptableChanged signal is expected per update of a fresh model, whichever way
    // acceptability comes out.
    QCOMPARE(announced.count(), 1);
    // The model's total must equal the sum of the characters column. For "log(8;2)" that is
    // 4+1+1+1+1 = 8, and for "(1+2" the expectation adds 0.
    int total = 0;
    for (const Row& row : expected) {
        total += std::get<2>(row);
    }
    QCOMPARE(model.characterCount(), total);
    QCOMPARE(model.data(model.index(0), FormulaModel::TypeRole).toInt(), std::get<0>(expected.first()));
    QVERIFY(!model.data(model.index(0), Qt::DecorationRole).isValid());
}

// A colour key matches the variable regardless of case, and the displayed text takes the key's
// spelling ("X" for x). Without a match the text stays "x" and the colour falls back to #fffefc
// rather than the unrelated entry's value.
void TestFormulaModel::variableColours()
{
    FormulaModel model;
    QMap<QString, QVariant> colors{{QStringLiteral("X"), QColor(Qt::red)}};
    const auto formula = parsed(QStringLiteral("-x"));
    model.update(formula, colors, formula::ast::Any);
    QCOMPARE(model.element(1).text, QStringLiteral("X"));
    QCOMPARE(model.element(1).color, QColor(Qt::red));

    colors = {{QStringLiteral("Y"), QStringLiteral("#d9d9d9")}};
    model.update(formula, colors, formula::ast::Any);
    QCOMPARE(model.element(1).text, QStringLiteral("x"));
    QCOMPARE(model.element(1).color, QColor(QStringLiteral("#fffefc")));
}

// When the expected result type is not met, a fourth element carries the message. Its span of -3
// points back to row 0, the start of the expression. A later update with Any removes it again.
void TestFormulaModel::resultTypeMismatch()
{
    FormulaModel model;
    QMap<QString, QVariant> colors;
    const auto formula = parsed(QStringLiteral("1+2"));
    model.update(formula, colors, formula::ast::Boolean);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.element(3).text,
             QStringLiteral("The expression has a numerical result, but a boolean result was expected."));
    QCOMPARE(model.element(3).span, -3);
    QVERIFY(!model.isAcceptable());

    model.update(formula, colors, formula::ast::Any);
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.isAcceptable());
}

// "x|y" parses only "x" and leaves "|y" over. The leftover is shown as one final element holding
// exactly that text, coloured tomato, and it makes the formula unacceptable.
void TestFormulaModel::unparsedTail()
{
    FormulaModel model;
    QMap<QString, QVariant> colors;
    const auto formula = parsed(QStringLiteral("x|y"));
    QVERIFY(!formula->unparsedAppendix().isEmpty());
    model.update(formula, colors, formula::ast::Any);
    const Element last = model.element(model.rowCount() - 1);
    QCOMPARE(last.type, int(FormulaModel::UnparsedType));
    QCOMPARE(last.text, formula->unparsedAppendix());
    QCOMPARE(last.color, QColor(QStringLiteral("tomato")));
    QVERIFY(!model.isAcceptable());
}

// Positions convert both ways between a character index and an (element, offset) pair. On an empty
// model, position 5 becomes (0,5) and back. For "1+2", position 3 lands at the end of element 2 as
// (2,1). Position 7 lies past the end, so it becomes the element after the last one, (3, 7-3=4).
// Element 9 clamps to the total of 3, and characterCount of an out-of-range index is 0.
void TestFormulaModel::cursorPositions()
{
    FormulaModel empty;
    QCOMPARE(empty.transformCursorPosition(std::make_tuple(0, 5)), 0);
    QCOMPARE(empty.transformCursorPosition(5), std::make_tuple(0, 5));

    FormulaModel model;
    QMap<QString, QVariant> colors;
    model.update(parsed(QStringLiteral("1+2")), colors, formula::ast::Any);
    QCOMPARE(model.transformCursorPosition(0), std::make_tuple(0, 0));
    QCOMPARE(model.transformCursorPosition(1), std::make_tuple(0, 1));
    QCOMPARE(model.transformCursorPosition(3), std::make_tuple(2, 1));
    QCOMPARE(model.transformCursorPosition(7), std::make_tuple(3, 4));
    QCOMPARE(model.transformCursorPosition(std::make_tuple(1, 0)), 1);
    QCOMPARE(model.transformCursorPosition(std::make_tuple(9, 0)), 3);
    QCOMPARE(model.characterCount(-1), 0);
    QCOMPARE(model.characterCount(3), 0);

    // After clear, both the rows and the character total are back to zero.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.characterCount(), 0);
}

QTEST_GUILESS_MAIN(TestFormulaModel)
#include "tst_formulamodel.moc"
