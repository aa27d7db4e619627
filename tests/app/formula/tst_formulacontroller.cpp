// The formula editor's cursor moves, element selection and colour map, on the
// controller without a window.
#include "formula/formula.h"
#include "formula/formulacontroller.h"
#include "serialization/factories.h"
#include "testtime.h"

#include <QSignalSpy>
#include <QTest>

class TestFormulaController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void wordLeftStepsOneElementAtATime();
    void selectIndexSelectsTheElement();
    void movesStopAtTheEnds();
    void sameColoursAreNoChange();
    void editsWithoutFormulaAreIgnored();

private:
    void typeText(const QString& text);
    QSharedPointer<Formula> m_formula;
    std::unique_ptr<FormulaController> m_controller;
};

void TestFormulaController::init()
{
    m_controller = std::make_unique<FormulaController>();
    m_formula = new_shared<Formula>();
    m_controller->setFormula(m_formula);
}

void TestFormulaController::typeText(const QString& text)
{
    QSignalSpy parsed(m_formula.data(), &Formula::expressionChanged);
    m_controller->insertAtCursor(text);
    QVERIFY(parsed.wait(qel::test::waitBound()));
}

void TestFormulaController::wordLeftStepsOneElementAtATime()
{
    typeText(QStringLiteral("1+2"));
    QCOMPARE(m_controller->cursorAbsolute(), 3);
    QList<int> positions;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent wordLeft(QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
        m_controller->keyPressEvent(&wordLeft);
        positions << m_controller->cursorAbsolute();
    }
    QCOMPARE(positions, (QList<int>{2, 1, 0}));
    QVERIFY(!m_controller->hasSelection());
}

void TestFormulaController::selectIndexSelectsTheElement()
{
    typeText(QStringLiteral("1+2"));
    m_controller->selectIndex(1);
    QCOMPARE(m_controller->selectionStartAbsolute(), 1);
    QCOMPARE(m_controller->cursorAbsolute(), 2);
    QVERIFY(m_controller->hasSelection());
}

void TestFormulaController::movesStopAtTheEnds()
{
    typeText(QStringLiteral("12"));
    QSignalSpy moved(m_controller.get(), &FormulaController::cursorChanged);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    m_controller->keyPressEvent(&right);
    QCOMPARE(m_controller->cursorAbsolute(), 2);
    const int before = moved.count();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    m_controller->keyPressEvent(&home);
    QCOMPARE(m_controller->cursorAbsolute(), 0);
    QVERIFY(moved.count() > before);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    m_controller->keyPressEvent(&left);
    QCOMPARE(m_controller->cursorAbsolute(), 0);
}

void TestFormulaController::sameColoursAreNoChange()
{
    QSignalSpy changed(m_controller.get(), &FormulaController::variableColorsChanged);
    const QVariantMap colors{{QStringLiteral("X"), QStringLiteral("#d9d9d9")}};
    m_controller->setVariableColors(colors);
    m_controller->setVariableColors(colors);
    QCOMPARE(changed.count(), 1);
}

void TestFormulaController::editsWithoutFormulaAreIgnored()
{
    m_controller->setFormula(QSharedPointer<Formula>());
    m_controller->insertAtCursor(QStringLiteral("1"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    m_controller->keyPressEvent(&backspace);
    QCOMPARE(m_controller->model()->rowCount(), 0);
}

QTEST_MAIN(TestFormulaController)
#include "tst_formulacontroller.moc"
