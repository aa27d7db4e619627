// The texts the CSV export writes for single values, table cells and the fitting and
// validation sections, in both dialects and with custom options.

#include "tst_csvexport.h"

#include "curves/curvefitter.h"
#include "data/measurement.h"
#include "evaluation/compoundplatevalidator.h"
#include "persistence/csvdialect.h"
#include "persistence/csvexporter.h"

#include <QQmlPropertyMap>
#include <QTextStream>
#include <QtTest>

#include <optional>

namespace {

// A validator whose verdict is fixed.
class FixedValidator : public PlateValidator
{
public:
    // Every validate call returns this result, whatever plate or model is passed.
    explicit FixedValidator(Result result)
        : m_result(std::move(result))
    {
    }
    Result validate(QSharedPointer<const Plate>, QSharedPointer<const DataCollectionModel>) override
    {
        return m_result;
    }

private:
    Result m_result;
};

} // namespace

void TestCsvExport::measuredValues_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<double>("value");
    QTest::addColumn<QVariant>("unit");
    QTest::addColumn<QString>("text");

    const QVariant od = QStringLiteral("OD");
    const QVariant rlu = QStringLiteral("RLU");
    // Absorbance has three decimals: 0.12345 gives "0.123".
    QTest::newRow("absorbance rounds to 3 decimals") << "en_US" << false << 0.12345 << od << "0.123";
    QTest::newRow("luminescence has no decimals") << "en_US" << false << 12345.6 << rlu << "12346";
    // The German decimal comma is kept but no group separator is added: 1234567.891 stays one run
    // of digits.
    QTest::newRow("no group separator, de") << "de_DE" << false << 1234567.891 << od << "1234567,891";
    // Custom options use the '.' set in measuredValues, so a de_DE locale still writes "0.500".
    QTest::newRow("custom decimal point") << "de_DE" << true << 0.5 << od << "0.500";
    // A unit given as the integer of Measurement::OD is written like the text "OD".
    QTest::newRow("unit as a number") << "en_US" << false << 0.5 << QVariant(int(Measurement::OD)) << "0.500";
    // Without a unit, no decimals are written, so 0.7 rounds to "1".
    QTest::newRow("no unit") << "en_US" << false << 0.7 << QVariant() << "1";
    // Ties are rounded as every text of the program rounds them (half up, toward
    // positive infinity): the plate grid of the file reads as the tables and the window.
    QTest::newRow("tie, negative") << "en_US" << false << -78.5 << rlu << "-78";
    QTest::newRow("tie, negative, de") << "de_DE" << false << -76.5 << rlu << "-76";
    QTest::newRow("tie, positive") << "en_US" << false << 76.5 << rlu << "77";
    // Half up takes -0.5 to zero, which is written "0" with no minus sign.
    QTest::newRow("tie to zero from below") << "en_US" << false << -0.5 << rlu << "0";
    // -0.0625 lies halfway between -0.063 and -0.062 at three decimals; half up gives -0.062.
    QTest::newRow("tie at the third decimal") << "en_US" << false << -0.0625 << od << "-0.062";
    // NaN is written as an empty field in either unit.
    QTest::newRow("NaN") << "en_US" << false << NaN << od << "";
    QTest::newRow("infinity") << "en_US" << false << Infinity << od << "infinity";
    QTest::newRow("negative infinity") << "de_DE" << false << -Infinity << rlu << "-infinity";
}

void TestCsvExport::measuredValues()
{
    QFETCH(QString, locale);
    QFETCH(bool, custom);
    QFETCH(double, value);
    QFETCH(QVariant, unit);
    QFETCH(QString, text);

    // The custom decimal point '.' and delimiter ';' take effect only in rows where custom is
    // true.
    const CsvDialect dialect(QLocale(locale), custom, QLatin1Char('.'), QStringLiteral(";"));
    QCOMPARE(CsvExporter::measuredValueText(dialect, value, unit), text);
}

void TestCsvExport::tableCells_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    // tableCellPart drops the group separators of the dialect's locale and otherwise keeps the
    // cell's text, trailing zeros included.
    QTest::newRow("trailing zeros stay") << "en_US" << false << "0.120"
                                         << "0.120";
    QTest::newRow("group separators go") << "en_US" << false << "1,234.5"
                                         << "1234.5";
    QTest::newRow("group separators go, de") << "de_DE" << false << "1.234,5"
                                             << "1234,5";
    // With custom '.' the de_DE cell "1.234,5" loses its group point and its comma becomes '.':
    // "1234.5".
    QTest::newRow("custom decimal point") << "de_DE" << true << "1.234,5"
                                          << "1234.5";
    QTest::newRow("integer") << "en_US" << true << "12"
                             << "12";
    // A cell with a leading '>' is expected unchanged, even with custom options.
    QTest::newRow("above the limit") << "de_DE" << true << ">1,5"
                                     << ">1,5";
    QTest::newRow("placeholder") << "en_US" << false << "---"
                                 << "---";
    QTest::newRow("out of range") << "en_US" << false << "Out of range"
                                  << "Out of range";
    QTest::newRow("empty") << "en_US" << false << ""
                           << "";
}

void TestCsvExport::tableCells()
{
    QFETCH(QString, locale);
    QFETCH(bool, custom);
    QFETCH(QString, cell);
    QFETCH(QString, text);

    const CsvDialect dialect(QLocale(locale), custom, QLatin1Char('.'), QStringLiteral(","));
    QCOMPARE(dialect.tableCellPart(cell), text);
}

void TestCsvExport::fittingProperties_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("ic50");
    QTest::addColumn<bool>("measurement");
    QTest::addColumn<QString>("text");

    // Each property is written as name, delimiter, value, space, unit. Y_Axis takes the
    // measurement unit, X_Axis the concentration unit and Y_AxisSquare the measurement unit with
    // "²". NoAxis leaves only the trailing space. 1234.5678 appears as "1234.57" and 0.000012345
    // as "1.2345e-05"; Empty and Unset give no line.
    QTest::newRow("en") << "en_US" << false << false << true
                        << "A,1234.57 OD\nB,1.2345e-05 \nC,12.5 ng/ml\nRsq,0.99 OD\u00b2\nMethod,4PL\n";
    QTest::newRow("de, with IC50")
        << "de_DE" << false << true << true
        << "A;1234,57 OD\nB;1,2345e-05 \nC;12,5 ng/ml\nIC50;3,2 ng/ml\nRsq;0,99 OD\u00b2\nMethod;4PL\n";
    // en_US with custom ',' and ';' gives the same text as the de_DE row, apart from IC50.
    QTest::newRow("en, custom decimal point")
        << "en_US" << true << false << true
        << "A;1234,57 OD\nB;1,2345e-05 \nC;12,5 ng/ml\nRsq;0,99 OD\u00b2\nMethod;4PL\n";
    // Without a measurement unit, Y-axis values end in a bare space.
    QTest::newRow("no measurement") << "en_US" << false << false << false
                                    << "A,1234.57 \nB,1.2345e-05 \nC,12.5 ng/ml\nRsq,0.99 \nMethod,4PL\n";
}

void TestCsvExport::fittingProperties()
{
    QFETCH(QString, locale);
    QFETCH(bool, custom);
    QFETCH(bool, ic50);
    QFETCH(bool, measurement);
    QFETCH(QString, text);

    // Each entry is a value list: a number and an axis given as an int, or just text as for
    // Method.
    QQmlPropertyMap properties;
    properties.insert(QStringLiteral("A"), QVariantList{1234.5678, int(CurveFitter::Y_Axis)});
    properties.insert(QStringLiteral("B"), QVariantList{0.000012345, int(CurveFitter::NoAxis)});
    properties.insert(QStringLiteral("C"), QVariantList{12.5, int(CurveFitter::X_Axis)});
    properties.insert(QStringLiteral("IC50"), QVariantList{3.2, int(CurveFitter::X_Axis)});
    properties.insert(QStringLiteral("Rsq"), QVariantList{0.99, int(CurveFitter::Y_AxisSquare)});
    properties.insert(QStringLiteral("Method"), QVariantList{QStringLiteral("4PL")});
    // An empty list and a null value under Y_Axis test that such properties are skipped.
    properties.insert(QStringLiteral("Empty"), QVariantList{});
    properties.insert(QStringLiteral("Unset"), QVariantList{QVariant(), int(CurveFitter::Y_Axis)});

    const CsvDialect dialect(QLocale(locale), custom, QLatin1Char(','), QStringLiteral(";"));
    QString written;
    QTextStream stream(&written);
    // The IC50 line is written only when ic50 is true, and the measurement unit is optional.
    CsvExporter::writeFittingProperties(
        stream, properties, ic50, QStringLiteral("ng/ml"),
        measurement ? std::optional<QString>(QStringLiteral("OD")) : std::nullopt, dialect);
    stream.flush();
    QCOMPARE(written, text);
}

void TestCsvExport::validationSection()
{
    // Three rules: one passes, one warns and one keeps a default Result, which reads as not
    // applicable.
    const auto smart = QSharedPointer<CompoundPlateValidator>::create();
    smart->addValidator(QSharedPointer<FixedValidator>::create(
                            PlateValidator::Result(PlateValidator::Pass, QStringLiteral("All good"))),
                        QStringLiteral("Orientation"));
    // The message has leading and trailing spaces and a newline. describe reduces it to
    // "Replicates differ: A1, A2", whose comma forces quoting.
    smart->addValidator(QSharedPointer<FixedValidator>::create(PlateValidator::Result(
                            PlateValidator::Warning, QStringLiteral("  Replicates differ:\n A1, A2  "))),
                        QStringLiteral("Replicates"));
    smart->addValidator(QSharedPointer<FixedValidator>::create(PlateValidator::Result()),
                        QStringLiteral("Standards"));
    const auto plate = plateOf(2, 2);
    smart->validate(plate, nullptr);
    // Reads a rule's message by row and collapses all runs of whitespace to single spaces.
    const auto describe = [smart](int row) {
        return smart->index(row).data(CompoundPlateValidator::MessageRole).toString().simplified();
    };

    QString written;
    QTextStream stream(&written);
    // A rule that does not apply says so.
    writeResultsCompoundPlateValidator(QStringLiteral("Smart Validation"), smart, describe, nullptr, stream,
                                       QLatin1Char(','));
    stream.flush();
    // The first line gives the section name and the overall verdict, Warning here, then one line
    // per rule, then four newlines end the section.
    QCOMPARE(written, QStringLiteral("Smart Validation,Warning,\n"
                                     "Orientation,Pass,All good\n"
                                     "Replicates,Warning,\"Replicates differ: A1, A2\"\n"
                                     "Standards,Not applicable,\n\n\n\n"));

    // Nothing applies: no section at all, not even its empty lines.
    const auto none = QSharedPointer<CompoundPlateValidator>::create();
    // The only rule does not apply.
    none->addValidator(QSharedPointer<FixedValidator>::create(PlateValidator::Result()),
                       QStringLiteral("Rule"));
    none->validate(plate, nullptr);
    QString nothing;
    QTextStream empty(&nothing);
    writeResultsCompoundPlateValidator(QStringLiteral("Smart Validation"), none, describe, nullptr, empty,
                                       QLatin1Char(','));
    empty.flush();
    // No text is written at all.
    QCOMPARE(nothing, QString());
}
