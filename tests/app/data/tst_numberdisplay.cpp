/*
 * Tests numberToString against NumberDisplaySpec. It covers fixed, SI-prefixed, exponent and g
 * formats, trimming, rounding, locale separators, and each way NaN and infinity can be shown. The
 * English catalogue stays installed for the run because the out-of-range suffix is translated
 * text. init resets the default locale to en_US before each slot, since formats() changes it per
 * row, and every row goes through both the templated and the plain overload.
 */
#include "appcatalogues.h"
#include "data/numberdisplay.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(NumberDisplaySpec)

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();
// U+221E, the infinity sign.
const QString Infinity = QStringLiteral("\u221E");

// Brace-initialises the spec fields in this order; invalid text defaults to a null string and the
// infinity mode to ShowOutOfRange.
NumberDisplaySpec spec(char format, int precision, bool trim, const QString& invalidText = QString(),
                       NumberDisplaySpec::InfinityDisplay infinity = NumberDisplaySpec::ShowOutOfRange)
{
    return {format, precision, trim, invalidText, infinity};
}

} // namespace

class TestNumberDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void formats_data();
    void formats();
    void exponentsAsTheLocaleWritesThem();
    void unknownInfinityModeWritesTheNumber();

private:
    QTranslator m_catalogue;
};

void TestNumberDisplay::initTestCase()
{
    QVERIFY(AppCatalogues::load(m_catalogue, QLocale(QLocale::English)));
    QCoreApplication::installTranslator(&m_catalogue);
}

void TestNumberDisplay::init()
{
    // formats() sets its own default locale for each row; resetting it here keeps every other slot
    // in en_US.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestNumberDisplay::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_catalogue);
}

void TestNumberDisplay::formats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<NumberDisplaySpec>("spec");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    const NumberDisplaySpec f3 = spec('f', 3, true);
    const QString en = QStringLiteral("en_US");
    QTest::newRow("trailing zero") << 2.5 << f3 << en << "2.5";
    QTest::newRow("whole number") << 2.0 << f3 << en << "2";
    QTest::newRow("ten keeps its zero") << 10.0 << f3 << en << "10";
    // 0.0004 rounds to 0.000 and trims to 0 with no sign, while -0.0006 rounds to -0.001.
    QTest::newRow("rounds to zero") << 0.0004 << f3 << en << "0";
    QTest::newRow("rounds away from zero when negative") << -0.0006 << f3 << en << "-0.001";
    QTest::newRow("group separator") << 1234.5 << f3 << en << "1,234.5";
    // At precision 0 halves round toward positive infinity: 12.5 gives 13, but -12.5 gives -12.
    QTest::newRow("half up at precision 0") << 12.5 << spec('f', 0, true) << en << "13";
    QTest::newRow("negative half up at precision 0") << -12.5 << spec('f', 0, true) << en << "-12";
    // Trimming removes only zeros after the decimal point, so 100 and 10 keep theirs.
    QTest::newRow("no trimming at precision 0") << 100.0 << spec('f', 0, true) << en << "100";
    QTest::newRow("untrimmed") << 2.5 << spec('f', 3, false) << en << "2.500";
    QTest::newRow("precision beyond a 32-bit scale") << 2.5 << spec('f', 12, true) << en << "2.5";
    // A huge value is compared with the locale's own fixed text at no decimals.
    QTest::newRow("huge value") << 1e300 << f3 << en
                                << QLocale(QLocale::English, QLocale::UnitedStates).toString(1e300, 'f', 0);
    QTest::newRow("comma locale") << 2.5 << f3 << "de_DE"
                                  << "2,5";
    QTest::newRow("comma locale whole") << 2.0 << f3 << "de_DE"
                                        << "2";
    QTest::newRow("comma locale grouping") << 1234.5 << f3 << "de_DE"
                                           << "1.234,5";

    // NaN shows the spec's invalid text, which is empty by default.
    QTest::newRow("NaN") << NaN << f3 << en << "";
    QTest::newRow("NaN placeholder") << NaN << spec('f', 3, true, "---") << en << "---";
    // ShowOutOfRange writes the sign and the infinity sign, then the catalogue's out-of-range
    // text.
    QTest::newRow("out of range") << Inf << f3 << en << Infinity + " (Out of range)";
    QTest::newRow("negative out of range") << -Inf << f3 << en << "-" + Infinity + " (Out of range)";
    QTest::newRow("infinity as placeholder")
        << Inf << spec('f', 3, true, "n/a", NumberDisplaySpec::ShowInvalidText) << en << "n/a";
    QTest::newRow("infinity word") << Inf << spec('f', 3, true, "", NumberDisplaySpec::ShowInfinityWord) << en
                                   << "infinity";
    QTest::newRow("negative infinity word")
        << -Inf << spec('f', 3, true, "", NumberDisplaySpec::ShowInfinityWord) << en << "-infinity";
    QTest::newRow("infinity sign") << Inf << spec('f', 3, true, "", NumberDisplaySpec::ShowInfinitySign) << en
                                   << Infinity;
    QTest::newRow("negative infinity sign")
        << -Inf << spec('f', 3, true, "", NumberDisplaySpec::ShowInfinitySign) << en << "-" + Infinity;

    const NumberDisplaySpec si = spec('s', 7, false);
    QTest::newRow("si kilo") << 1500.0 << si << en << "1.5k";
    QTest::newRow("si mega") << 2.5e6 << si << en << "2.5M";
    QTest::newRow("si below kilo") << 999.0 << si << en << "999";
    QTest::newRow("si tens") << 12.34 << si << en << "12.3";
    QTest::newRow("si below one") << 0.5 << si << en << "0.5";
    QTest::newRow("si zero") << 0.0 << si << en << "0";
    QTest::newRow("si negative") << -1500.0 << si << en << "-1.5k";
    // Prefixes stop at P, so 1e18 shows as 1,000P. The prefix is picked from the unrounded value,
    // so 999.9 gets none and reads 1,000.
    QTest::newRow("si beyond peta") << 1e18 << si << en << "1,000P";
    QTest::newRow("si prefix from unrounded value") << 999.9 << si << en << "1,000";
    QTest::newRow("si infinity") << Inf << spec('s', 0, false, "", NumberDisplaySpec::ShowInfinitySign) << en
                                 << Infinity;

    // Positive exponents are written as an uppercase E with a plus sign and no leading zeros.
    QTest::newRow("exponent") << 150000.0 << spec('e', 2, false) << en << "1.50E+5";
    QTest::newRow("exponent of g") << 1234567.0 << spec('g', 3, false) << en << "1.23E+6";
    // g uses plain notation where it fits, and trimming turns 0.250 into 0.25.
    QTest::newRow("g without exponent") << 0.25 << spec('g', 3, true) << en << "0.25";
}

void TestNumberDisplay::formats()
{
    QFETCH(double, value);
    QFETCH(NumberDisplaySpec, spec);
    QFETCH(QString, locale);
    QFETCH(QString, text);

    QLocale::setDefault(QLocale(locale));
    // Both overloads must give the same text.
    QCOMPARE(numberToString<double>(value, spec), text);
    QCOMPARE(numberToString(value, spec), text);
}

void TestNumberDisplay::exponentsAsTheLocaleWritesThem()
{
    // Negative exponents are left as the locale writes them.
    const QString written = QLocale().toString(0.000015, 'e', 2);
    // Checks the premise first: this locale writes a lowercase e- for negative exponents.
    QVERIFY(written.contains(QLatin1String("e-")));
    QCOMPARE(numberToString(0.000015, spec('e', 2, false)), written);
}

void TestNumberDisplay::unknownInfinityModeWritesTheNumber()
{
    // A value outside the enum; infinity is then written the way the locale writes it.
    const auto unknown = static_cast<NumberDisplaySpec::InfinityDisplay>(7);
    QCOMPARE(numberToString(Inf, spec('f', 3, true, "", unknown)), QLocale().toString(Inf, 'f', 3));
}

QTEST_GUILESS_MAIN(TestNumberDisplay)
#include "tst_numberdisplay.moc"
