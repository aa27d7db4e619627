/*
 * Table-driven Qt tests for NumberReader, whose read turns typed text into a Result with an
 * outcome, a value and a reason under a given QLocale. The data functions feed rows through QFETCH
 * into the matching test slots, which check the outcome, the value and whether a reason is
 * present. The other slots cover write and its round trip through read in eight locales,
 * readFinished after typing ends, rangeReason, and literalLength on UTF-8 bytes.
 * refusalSpeaksTheUsersLanguage installs a German catalogue only for its own reads and removes it
 * before comparing, so the other slots see untranslated reasons.
 */
#include "appcatalogues.h"
#include "data/numberreader.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include <limits>

// The two enums must be declared as metatypes to serve as QTest columns and QFETCH types.
Q_DECLARE_METATYPE(NumberReader::Kind)
Q_DECLARE_METATYPE(NumberReader::Outcome)

// What a user types into a number field, in each language the program speaks:
// read at the magnitude meant, or refused with a reason, never another magnitude.
class TestNumberReader : public QObject
{
    Q_OBJECT

private slots:
    void readsTypedNumbers_data();
    void readsTypedNumbers();
    void refusalSpeaksTheUsersLanguage();
    void writesWhatItReadsBack_data();
    void writesWhatItReadsBack();
    void finishedTextBeingTypedIsRefused();
    void formulaLiteralLength_data();
    void formulaLiteralLength();
};

void TestNumberReader::readsTypedNumbers_data()
{
    // Each row holds a locale name, the typed text, the kind asked for, the expected outcome and
    // the value; the value is compared only for Accepted rows, so refused and incomplete rows
    // carry an unchecked 0.0.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<NumberReader::Kind>("kind");
    QTest::addColumn<NumberReader::Outcome>("outcome");
    QTest::addColumn<double>("value");

    const auto real = NumberReader::Real;
    const auto whole = NumberReader::WholeNumber;
    const auto ok = NumberReader::Accepted;
    const auto no = NumberReader::Refused;
    const auto typing = NumberReader::Incomplete;
    // French rows use these two characters and a plain space as group marks, so all three must
    // group.
    const QString nbsp(QChar(0x00A0));
    const QString nnbsp(QChar(0x202F));

    QTest::newRow("en thousands") << "en_US"
                                  << "1,000" << real << ok << 1000.0;
    QTest::newRow("en thousands and decimals") << "en_US"
                                               << "1,000.5" << real << ok << 1000.5;
    QTest::newRow("en two groups") << "en_US"
                                   << "12,345,678" << real << ok << 12345678.0;
    // Only a group of exactly three digits can follow a group mark, so "2,5" in en_US can only be
    // a decimal and reads as 2.5, not 25.
    QTest::newRow("en comma that cannot group") << "en_US"
                                                << "2,5" << real << ok << 2.5;
    // Groups of two and one digits fit neither reading, so the text is refused rather than read as
    // 1000.
    QTest::newRow("en misplaced groups") << "en_US"
                                         << "1,00,0" << real << no << 0.0;
    QTest::newRow("en comma after the point") << "en_US"
                                              << "1.000,5" << real << no << 0.0;
    QTest::newRow("en two points") << "en_US"
                                   << "1.000.5" << real << no << 0.0;
    QTest::newRow("en exponent") << "en_US"
                                 << "1e9" << real << ok << 1e9;
    QTest::newRow("en negative") << "en_US"
                                 << "-0.25" << real << ok << -0.25;
    QTest::newRow("en letters") << "en_US"
                                << "12a" << real << no << 0.0;
    // A lone sign, an unfinished exponent and empty text can still become numbers, so they are
    // Incomplete and carry no reason, unlike Refused.
    QTest::newRow("en sign only") << "en_US"
                                  << "-" << real << typing << 0.0;
    QTest::newRow("en exponent being typed") << "en_US"
                                             << "1e" << real << typing << 0.0;
    QTest::newRow("en empty") << "en_US"
                              << "" << real << typing << 0.0;
    QTest::newRow("de thousands") << "de_DE"
                                  << "1.000" << real << ok << 1000.0;
    QTest::newRow("de thousands and decimals") << "de_DE"
                                               << "1.000,5" << real << ok << 1000.5;
    QTest::newRow("de point that cannot group") << "de_DE"
                                                << "2.5" << real << ok << 2.5;
    QTest::newRow("de decimals") << "de_DE"
                                 << "7,5" << real << ok << 7.5;
    QTest::newRow("de point after the comma") << "de_DE"
                                              << "1,000.5" << real << no << 0.0;
    QTest::newRow("fr point") << "fr_FR"
                              << "5.7" << real << ok << 5.7;
    // The same shape as "1,000" in en_US reads a thousand times smaller here, because the comma is
    // the French decimal mark.
    QTest::newRow("fr comma") << "fr_FR"
                              << "1,282" << real << ok << 1.282;
    QTest::newRow("fr no-break space") << "fr_FR"
                                       << "1" + nbsp + "000" << real << ok << 1000.0;
    QTest::newRow("fr narrow no-break space") << "fr_FR"
                                              << "1" + nnbsp + "000,5" << real << ok << 1000.5;
    QTest::newRow("fr space") << "fr_FR"
                              << "1 000" << real << ok << 1000.0;
    QTest::newRow("fr misplaced space") << "fr_FR"
                                        << "10 00" << real << no << 0.0;
    QTest::newRow("fr point and comma") << "fr_FR"
                                        << "1.5,5" << real << no << 0.0;
    QTest::newRow("ko thousands") << "ko_KR"
                                  << "1,000" << real << ok << 1000.0;
    QTest::newRow("ja thousands and decimals") << "ja_JP"
                                               << "12,345.5" << real << ok << 12345.5;
    QTest::newRow("zh thousands") << "zh_CN"
                                  << "1,000" << real << ok << 1000.0;
    QTest::newRow("es thousands") << "es_ES"
                                  << "1.000" << real << ok << 1000.0;
    QTest::newRow("es decimals") << "es_ES"
                                 << "2,5" << real << ok << 2.5;
    QTest::newRow("pt thousands and decimals") << "pt_BR"
                                               << "1.000,25" << real << ok << 1000.25;
    // WholeNumber still accepts group marks but, as the rows below show, refuses any decimal mark
    // in either convention and any exponent.
    QTest::newRow("en whole number") << "en_US"
                                     << "1,000" << whole << ok << 1000.0;
    QTest::newRow("en whole number refuses a point") << "en_US"
                                                     << "7.5" << whole << no << 0.0;
    QTest::newRow("en whole number refuses a comma decimal") << "en_US"
                                                             << "7,5" << whole << no << 0.0;
    QTest::newRow("en whole number refuses an exponent") << "en_US"
                                                         << "1e3" << whole << no << 0.0;
    QTest::newRow("de whole number refuses a comma") << "de_DE"
                                                     << "7,5" << whole << no << 0.0;
    QTest::newRow("de whole number refuses a point") << "de_DE"
                                                     << "7.5" << whole << no << 0.0;
    // In German the point groups, so "1.440" is 1440, a whole number, not 1.44.
    QTest::newRow("de whole number thousands") << "de_DE"
                                               << "1.440" << whole << ok << 1440.0;
    // No grouped number starts with a group of zeros: there the other mark is the decimal mark.
    const struct
    {
        // Locale name as QLocale accepts it.
        const char* locale;
        const char* text;
        // Expected reading, e.g. "0,025" in en_US gives 0.025.
        double value;
    } leadingZeros[] = {
        {"en_US", "0,500", 0.5},     {"en_US", "0,025", 0.025}, {"en_US", "0,001", 0.001},
        {"en_US", "-0,005", -0.005}, {"en_US", "+0,250", 0.25}, {"en_US", "00,250", 0.25},
        {"ko_KR", "0,500", 0.5},     {"ja_JP", "0,025", 0.025}, {"zh_CN", "-0,005", -0.005},
        {"de_DE", "0.250", 0.25},    {"de_DE", "0.500", 0.5},   {"de_DE", "-0.005", -0.005},
        {"es_ES", "0.500", 0.5},     {"pt_BR", "0.005", 0.005}, {"it_IT", "0.500", 0.5},
        {"fr_FR", "0.500", 0.5},
    };
    for (const auto& row : leadingZeros) {
        // Row names come out as, e.g., "en_US leading zero 0,500".
        QTest::addRow("%s leading zero %s", row.locale, row.text)
            << row.locale << row.text << real << ok << row.value;
    }
    // The leading-zero rule holds for a single group only: with a second group or a decimal mark
    // after it the text fits neither reading and is refused.
    QTest::newRow("en leading zero before two groups") << "en_US"
                                                       << "0,500,000" << real << no << 0.0;
    QTest::newRow("en leading zero group before the point") << "en_US"
                                                            << "0,500.5" << real << no << 0.0;
    QTest::newRow("de leading zero group before the comma") << "de_DE"
                                                            << "0.500,5" << real << no << 0.0;
    QTest::newRow("fr leading zero before a space") << "fr_FR"
                                                    << "0 500" << real << no << 0.0;
    // Read as a decimal, "0,500" is 0.5, which WholeNumber refuses.
    QTest::newRow("en whole number leading zero is a decimal") << "en_US"
                                                               << "0,500" << whole << no << 0.0;
    // A zero group after a non-zero first group is ordinary grouping, so 10,000 stays ten
    // thousand.
    QTest::newRow("en zero in a later group") << "en_US"
                                              << "10,000" << real << ok << 10000.0;
}

void TestNumberReader::readsTypedNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(NumberReader::Kind, kind);
    QFETCH(NumberReader::Outcome, outcome);
    QFETCH(double, value);

    const NumberReader::Result result = NumberReader::read(text, kind, QLocale(locale));
    QCOMPARE(result.outcome, outcome);
    if (outcome == NumberReader::Accepted)
        QCOMPARE(result.value, value);
    // Only Refused carries a reason; Accepted and Incomplete must leave it empty.
    QCOMPARE(result.reason.isEmpty(), outcome != NumberReader::Refused);
}

void TestNumberReader::refusalSpeaksTheUsersLanguage()
{
    QTranslator catalogue;
    // The load result is checked so that a missing catalogue fails here and not in the string
    // comparisons below.
    QVERIFY(AppCatalogues::load(catalogue, QLocale(QLocale::German)));
    // The translator must be installed before the reads, since the reasons are built in the
    // locale's language during read and rangeReason.
    QCoreApplication::installTranslator(&catalogue);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString whole = NumberReader::read(QStringLiteral("7,5"), NumberReader::WholeNumber, german).reason;
    const QString separators =
        NumberReader::read(QStringLiteral("1,000.5"), NumberReader::Real, german).reason;
    // The bounds are formatted with German marks and grouping: 0.5 gives "0,5" and 1e6 gives
    // "1.000.000".
    const QString range = NumberReader::rangeReason(0.5, 1e6, german);
    QCoreApplication::removeTranslator(&catalogue);

    QCOMPARE(whole, QStringLiteral("Nicht übernommen: Hier ist eine ganze Zahl nötig."));
    // The refused text is quoted as typed, not reformatted.
    QVERIFY2(separators.startsWith(QStringLiteral("Nicht übernommen")) && separators.contains("1,000.5"),
             qPrintable(separators));
    QVERIFY2(range.contains(QStringLiteral("0,5")) && range.contains(QStringLiteral("1.000.000")),
             qPrintable(range));
}

// A field shows a stored value as text it reads back as that very value, in
// every language, also at the ends of the ranges: never 0 for a millionth,
// never "inf" for the largest numbers.
void TestNumberReader::writesWhatItReadsBack_data()
{
    // Expected write output in en_US and in de_DE; neither contains group marks.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    // A millionth is still written in fixed form; at 1.5e-7 and below, exponent form is used.
    QTest::newRow("millionth") << 1e-6 << "0.000001"
                               << "0,000001";
    QTest::newRow("below a millionth") << 1.5e-7 << "1.5e-7"
                                       << "1,5e-7";
    QTest::newRow("thousands and decimals") << 1000.5 << "1000.5"
                                            << "1000,5";
    QTest::newRow("a tenth") << 0.1 << "0.1"
                             << "0,1";
    QTest::newRow("many digits") << 1282.123456789012 << "1282.123456789012"
                                 << "1282,123456789012";
    QTest::newRow("a million") << 1e6 << "1000000"
                               << "1000000";
    // Fifteen nines is the largest value shown in fixed form; 1e15 switches to exponent form.
    QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999"
                                   << "999999999999999";
    QTest::newRow("quadrillion") << 1e15 << "1e+15"
                                 << "1e+15";
    QTest::newRow("near the largest") << 1e308 << "1e+308"
                                      << "1e+308";
    // Seventeen significant digits are needed here for the text to read back to exactly the same
    // double.
    QTest::newRow("largest negative") << -std::numeric_limits<double>::max() << "-1.7976931348623157e+308"
                                      << "-1,7976931348623157e+308";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    // NaN stands for no value and is written as empty text.
    QTest::newRow("none") << qQNaN() << ""
                          << "";
}

void TestNumberReader::writesWhatItReadsBack()
{
    QFETCH(double, value);
    QFETCH(QString, english);
    QFETCH(QString, german);

    QCOMPARE(NumberReader::write(value, QLocale(QStringLiteral("en_US"))), english);
    QCOMPARE(NumberReader::write(value, QLocale(QStringLiteral("de_DE"))), german);
    // Every written value must read back in each of these locales, not only in the two compared
    // above.
    for (const char* name : {"en_US", "de_DE", "fr_FR", "es_ES", "pt_BR", "ja_JP", "ko_KR", "zh_CN"}) {
        const QLocale locale(QString::fromLatin1(name));
        const QString text = NumberReader::write(value, locale);
        const NumberReader::Result read = NumberReader::read(text, NumberReader::Real, locale);
        // Empty text is Incomplete, matching the "en empty" row, so NaN does not round-trip to a
        // value.
        if (qIsNaN(value)) {
            QCOMPARE(read.outcome, NumberReader::Incomplete);
            continue;
        }
        QVERIFY2(read.outcome == NumberReader::Accepted, qPrintable(QString::fromLatin1(name) + ": " + text));
        // An exact comparison, so write must keep every digit that distinguishes the double.
        QCOMPARE(read.value, value);
    }
}

// Once typing has ended, a number still being typed is none: refused with a reason.
void TestNumberReader::finishedTextBeingTypedIsRefused()
{
    const QLocale english(QStringLiteral("en_US"));
    // Each of these texts is Incomplete under read but Refused under readFinished, with a reason
    // quoting the text.
    for (const QString& text : {QStringLiteral("-"), QStringLiteral("1e"), QStringLiteral("2e-")}) {
        QCOMPARE(NumberReader::read(text, NumberReader::Real, english).outcome, NumberReader::Incomplete);
        const NumberReader::Result finished = NumberReader::readFinished(text, NumberReader::Real, english);
        QCOMPARE(finished.outcome, NumberReader::Refused);
        QVERIFY2(finished.reason.contains(text), qPrintable(finished.reason));
    }
    // Whitespace alone stays Incomplete even when finished, unlike a lone sign.
    QCOMPARE(NumberReader::readFinished(QStringLiteral("  "), NumberReader::Real, english).outcome,
             NumberReader::Incomplete);
    // Complete text reads as it does under read: "0,5" in en_US follows the leading-zero rule and
    // gives 0.5.
    QCOMPARE(NumberReader::readFinished(QStringLiteral("0,5"), NumberReader::Real, english).value, 0.5);
}

void TestNumberReader::formulaLiteralLength_data()
{
    // length counts the leading characters that form one number literal; the rest of the text is
    // left alone.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    // "1,000.5" is seven characters; the "*" ends the literal.
    QTest::newRow("groups and decimals") << "1,000.5*2" << 7;
    QTest::newRow("leading mark") << ".5+1" << 2;
    // The exponent with its sign and digits belongs to the literal, giving six characters before
    // ";".
    QTest::newRow("exponent") << "2.5e-3;4" << 6;
    // An "e" not followed by exponent digits is no exponent, so only "2" counts.
    QTest::newRow("letter after the number") << "2ex" << 1;
    QTest::newRow("no number") << "RLU" << 0;
    // A decimal or group mark with no digit is not a literal.
    QTest::newRow("mark alone") << ",;" << 0;
}

void TestNumberReader::formulaLiteralLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    // literalLength takes begin and end byte pointers, so the UTF-8 buffer is kept in a local that
    // outlives the call.
    const QByteArray bytes = text.toUtf8();
    QCOMPARE(NumberReader::literalLength(bytes.constData(), bytes.constData() + bytes.size()), length);
}

// The translator install needs a QCoreApplication, which this macro creates without a GUI.
QTEST_GUILESS_MAIN(TestNumberReader)
#include "tst_numberreader.moc"
