// The formula editor's cursor moves, element selection, colour map and the
// decimal marks it takes, on the controller without a window.
#include "data/numberreader.h"
#include "formula/formula.h"
#include "formula/formulacontroller.h"
#include "formula/formulaerror.h"
#include "serialization/factories.h"
#include "testtime.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

// Each test gets a fresh controller with a new Formula attached through init. cleanup resets the
// default locale to en_US, which eitherDecimalMarkIsTheLocales changes.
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
    void eitherDecimalMarkIsTheLocales_data();
    void eitherDecimalMarkIsTheLocales();
    void cleanup();

private:
    void typeText(const QString& text);
    // The formula is shared with the controller, so the test reads what the controller's edits
    // wrote.
    QSharedPointer<Formula> m_formula;
    // The controller is owned here and replaced by each call to init.
    std::unique_ptr<FormulaController> m_controller;
};

void TestFormulaController::init()
{
    // The controller is built first, and it takes the current default locale when it is made.
    m_controller = std::make_unique<FormulaController>();
    m_formula = new_shared<Formula>();
    m_controller->setFormula(m_formula);
}

void TestFormulaController::typeText(const QString& text)
{
    // The spy is attached before the insert, so the deferred parse that the edit starts cannot be
    // missed.
    QSignalSpy parsed(m_formula.data(), &Formula::expressionChanged);
    m_controller->insertAtCursor(text);
    // A failing QVERIFY only returns from this helper, so the calling test goes on after a
    // timeout.
    QVERIFY(parsed.wait(qel::test::waitBound()));
}

void TestFormulaController::wordLeftStepsOneElementAtATime()
{
    typeText(QStringLiteral("1+2"));
    // After inserting, the cursor stands at the end of the text, at 3.
    QCOMPARE(m_controller->cursorAbsolute(), 3);
    QList<int> positions;
    for (int i = 0; i < 3; ++i) {
        // Ctrl+Left steps over one element at a time, "2", then "+", then "1", giving positions 2,
        // 1 and 0 without selecting anything.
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
    // Element 1 of "1+2" is "+", so the selection runs from 1 to 2 and the cursor sits at its end.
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
    // Right at the end of "12" leaves the cursor at 2.
    m_controller->keyPressEvent(&right);
    QCOMPARE(m_controller->cursorAbsolute(), 2);
    // The signal count is taken before Home, so the check below sees that Home emitted
    // cursorChanged.
    const int before = moved.count();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    m_controller->keyPressEvent(&home);
    QCOMPARE(m_controller->cursorAbsolute(), 0);
    QVERIFY(moved.count() > before);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // Left at the start leaves the cursor at 0.
    m_controller->keyPressEvent(&left);
    QCOMPARE(m_controller->cursorAbsolute(), 0);
}

void TestFormulaController::sameColoursAreNoChange()
{
    QSignalSpy changed(m_controller.get(), &FormulaController::variableColorsChanged);
    const QVariantMap colors{{QStringLiteral("X"), QStringLiteral("#d9d9d9")}};
    m_controller->setVariableColors(colors);
    // Setting an identical map a second time emits nothing, so the count stays 1.
    m_controller->setVariableColors(colors);
    QCOMPARE(changed.count(), 1);
}

void TestFormulaController::editsWithoutFormulaAreIgnored()
{
    // With no formula attached, inserting and Backspace do nothing, and the element model stays
    // empty.
    m_controller->setFormula(QSharedPointer<Formula>());
    m_controller->insertAtCursor(QStringLiteral("1"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    m_controller->keyPressEvent(&backspace);
    QCOMPARE(m_controller->model()->rowCount(), 0);
}

void TestFormulaController::cleanup()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestFormulaController::eitherDecimalMarkIsTheLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keyByKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // The text stays as typed; its numbers read as the number fields read them.
    QTest::newRow("de, point typed") << "de_DE"
                                     << "2.5" << true << "2.5" << 2.5;
    // In de_DE the point here is read as a decimal mark, so the result is 1/(7-106.9).
    QTest::newRow("de, point in a bound") << "de_DE"
                                          << "1/(X-106.9)" << true << "1/(X-106.9)" << 1 / (7 - 106.9);
    QTest::newRow("de, comma typed") << "de_DE"
                                     << "2,5" << true << "2,5" << 2.5;
    QTest::newRow("de, point pasted") << "de_DE"
                                      << "0.25*X" << false << "0.25*X" << 0.25 * 7;
    // In de_DE "1.000" is a thousands group, so X*1.000 is 7*1000 = 7000.
    QTest::newRow("de, thousands") << "de_DE"
                                   << "X*1.000" << true << "X*1.000" << 7000.0;
    QTest::newRow("de, thousands and decimals") << "de_DE"
                                                << "1.000,5" << true << "1.000,5" << 1000.5;
    QTest::newRow("en, comma typed") << "en_US"
                                     << "2,5" << true << "2,5" << 2.5;
    QTest::newRow("en, point typed") << "en_US"
                                     << "106.9" << true << "106.9" << 106.9;
    QTest::newRow("en, comma pasted") << "en_US"
                                      << "X/2,5" << false << "X/2,5" << 7 / 2.5;
    QTest::newRow("en, thousands") << "en_US"
                                   << "1,000*X" << true << "1,000*X" << 7000.0;
    QTest::newRow("en, thousands and decimals") << "en_US"
                                                << "1,000.5" << true << "1,000.5" << 1000.5;
    QTest::newRow("ko, thousands") << "ko_KR"
                                   << "1,000" << true << "1,000" << 1000.0;
    QTest::newRow("es, thousands") << "es_ES"
                                   << "1.000" << true << "1.000" << 1000.0;
    // A leading group of zeros is no group: the other mark is the decimal mark.
    QTest::newRow("en, leading zero") << "en_US"
                                      << "X*0,500" << true << "X*0,500" << 3.5;
    QTest::newRow("ko, negative leading zero") << "ko_KR"
                                               << "-0,005" << true << "-0,005" << -0.005;
    QTest::newRow("de, leading zero") << "de_DE"
                                      << "0.250*X" << true << "0.250*X" << 1.75;
    QTest::newRow("es, leading zero pasted") << "es_ES"
                                             << "X/0.500" << false << "X/0.500" << 14.0;
    QTest::newRow("fr, point") << "fr_FR"
                               << "5.7" << true << "5.7" << 5.7;
    // Both marks out of the language's order: refused with the reason, never 1.0005.
    QTest::newRow("en, comma after the point") << "en_US"
                                               << "1.000,5" << true << "1.000,5" << qQNaN();
}

// A point or a comma is never dropped nor read at another magnitude: a formula's
// numbers read as the number fields read them.
void TestFormulaController::eitherDecimalMarkIsTheLocales()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(bool, keyByKey);
    QFETCH(QString, text);
    QFETCH(double, value);

    // The default locale is set before init runs again, so the new controller takes this row's
    // locale.
    QLocale::setDefault(QLocale(locale));
    // The controller takes its locale when it is made, as a field does.
    init();
    QSignalSpy refused(m_controller.get(), &FormulaController::invalidInput);
    if (keyByKey) {
        // Each character is sent as a key event with its text, the way typing sends it. Other rows
        // paste the whole text with insertAtCursor.
        for (const QChar c : typed) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            m_controller->keyPressEvent(&key);
        }
    } else {
        m_controller->insertAtCursor(typed);
    }
    // No row raises invalidInput, not even the refused one. A refusal shows up only when the
    // formula is evaluated.
    QCOMPARE(refused.count(), 0);
    QCOMPARE(m_formula->text(), text);
    // The cursor ends after the last character, so no character was dropped while typing.
    QCOMPARE(m_controller->cursorAbsolute(), text.size());
    QVERIFY(m_formula->forceParse());
    const auto result = m_formula->evaluate({{QStringLiteral("X"), formula::Value(7.0)}});
    if (qIsNaN(value)) {
        QVERIFY(std::holds_alternative<QSharedPointer<FormulaError>>(result));
        const auto error = std::get<QSharedPointer<FormulaError>>(result);
        // The error message is the same reason that NumberReader gives for the typed text, and it
        // must not be empty.
        QCOMPARE(error->message(), NumberReader::read(typed).reason);
        QVERIFY(!error->message().isEmpty());
        return;
    }
    QVERIFY(std::holds_alternative<formula::Value>(result));
    // The pointer form of boost::get returns null when the value is not a number, which the next
    // check catches.
    const double* number = boost::get<double>(&std::get<formula::Value>(result));
    QVERIFY(number);
    QCOMPARE(*number, value);
}

QTEST_MAIN(TestFormulaController)
#include "tst_formulacontroller.moc"
