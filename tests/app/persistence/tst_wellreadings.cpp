#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/numberdisplay.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "persistence/persistencehandler.h"
#include "startup.h"
#include "tables/compoundtablemodel.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// A well's reading as the tables show it; empty where the well has none.
QString shownReading(const Plate& plate, int well)
{
    const auto wells = plate.layout()->model();
    bool read = false;
    const double value = wells->data(wells->index(well, 0), DataRoles::MeasuredQuantityRole).toDouble(&read);
    return !read || std::isnan(value)
               ? QString()
               : numberToString<double>(value, plate.currentMeasurement()->numberSpec());
}

// The well index of each coordinate of the plate.
QHash<QString, int> wellsByCoordinate(const PlateWellData& layout)
{
    QHash<QString, int> wells;
    for (int well = 0; well < layout.rows() * layout.columns(); ++well) {
        wells.insert(layout.wellCoord(well), well);
    }
    return wells;
}

// A workspace with the items the program gives a new one, its evaluation of the given type.
QSharedPointer<Workspace> assayWorkspace(const QString& name, Workspace::EvaluationTemplate assay)
{
    const auto workspace = new_shared<Workspace>();
    workspace->setName(name);
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    // A new plate binds its data reduction from the event loop, as in the program.
    QCoreApplication::processEvents();
    workspace->item<Evaluation>()->setTemplate(assay);
    return workspace;
}

// A readout of the given wells; the others have no reading, as the readout leaves the wells
// that were not assigned.
void readOut(Plate& plate, const QHash<int, double>& readings)
{
    QList<double> values;
    for (int well = 0; well < Measurement::MaximumValues; ++well) {
        values << readings.value(well, std::numeric_limits<double>::quiet_NaN());
    }
    plate.startMeasurements();
    plate.measurements()->append(new_shared<Measurement>(values, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)),
                                                         Measurement::Luminescence, Measurement::RLU));
    plate.setCurrentMeasurementIndex(0);
}

// Standards of two wells each from A1 on, at their known concentrations: the readings they are to
// have.
QHash<int, double> placeStandards(const StandardCurve& curve, PlateWellData& layout,
                                  const QList<QPair<double, double>>& knownAndRead)
{
    const auto standards = curve.standardsModel();
    QHash<int, double> readings;
    for (int row = 0; row < knownAndRead.size(); ++row) {
        if (standards->rowCount() <= row) {
            standards->appendOneRow();
        }
        standards->setData(standards->index(row, 0), knownAndRead.at(row).first,
                           DataRoles::KnownConcentrationRole);
        for (int well : {2 * row, 2 * row + 1}) {
            layout.assign(well, standards, row);
            readings.insert(well, knownAndRead.at(row).second);
        }
    }
    return readings;
}

// The workspace saved to that file and opened again, its data settled; null when it could not be.
QSharedPointer<Workspace> savedAndOpened(const QSharedPointer<Workspace>& workspace, const QString& path)
{
    if (!PersistenceHandler(QUrl::fromLocalFile(path)).save(workspace)) {
        return nullptr;
    }
    PersistenceHandler reading(QUrl::fromLocalFile(path));
    const auto reopened = reading.load();
    if (!reopened) {
        qWarning().noquote() << reading.error();
        return nullptr;
    }
    return reopened->settleData() ? reopened : nullptr;
}

// The lines of the CSV file the workspace is saved to at that path; none when it could not be.
QStringList csvLines(const QSharedPointer<Workspace>& workspace, const QString& path)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    if (!handler.save(workspace)) {
        qWarning().noquote() << handler.error();
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))
                                          : QStringList();
}

} // namespace

// A reading stands against its own well wherever a table lists the wells of a row with their
// readings, in the window, the CSV file and the report, also where one of the wells has none: a
// replicate assigned after the plate was read.
class TestWellReadings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readingsStandAgainstTheirWells_data();
    void readingsStandAgainstTheirWells();
    void wellsWithoutReadingCountInNoMean_data();
    void wellsWithoutReadingCountInNoMean();
    void ruleOnConcentrations_data();
    void ruleOnConcentrations();

private:
    QTemporaryDir m_dir;
};

void TestWellReadings::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.info=false\nqel.ostrel.debug=false"));
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    registerApplicationTypes();
}

void TestWellReadings::readingsStandAgainstTheirWells_data()
{
    QTest::addColumn<int>("assay");
    // The table whose row gets the two wells: "samples", "standards" or a control's short name.
    QTest::addColumn<QString>("rows");
    // Assigned before the readout, with its reading, and after it, without one.
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("late");

    const int quantitative = Workspace::QuantitativeTemplate;
    const int qualitative = Workspace::QualitativeTemplate;
    QTest::newRow("sample, first well without a reading") << quantitative << "samples" << 25 << 24;
    QTest::newRow("sample, last well without a reading") << quantitative << "samples" << 24 << 25;
    QTest::newRow("standard") << quantitative << "standards" << 1 << 0;
    QTest::newRow("control of a quantitative assay") << quantitative << "TA" << 61 << 60;
    QTest::newRow("sample of a qualitative assay") << qualitative << "samples" << 25 << 24;
    QTest::newRow("control of a qualitative assay") << qualitative << "POS" << 61 << 60;
}

void TestWellReadings::readingsStandAgainstTheirWells()
{
    QFETCH(int, assay);
    QFETCH(QString, rows);
    QFETCH(int, read);
    QFETCH(int, late);

    const auto workspace =
        assayWorkspace(QStringLiteral("Late replicate"), Workspace::EvaluationTemplate(assay));
    const auto evaluation = workspace->item<Evaluation>();
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();

    QSharedPointer<DataModel> table;
    if (rows == QLatin1String("samples")) {
        table = evaluation->samplesModel();
    } else if (rows == QLatin1String("standards")) {
        table = evaluation->standardCurve()->standardsModel();
        table->setData(table->index(0, 0), 1.0, DataRoles::KnownConcentrationRole);
    } else {
        for (const auto& each : workspace->dataModels()->models()) {
            if (each->shortName() == rows) {
                table = each;
            }
        }
    }
    QVERIFY(table);
    if (table->rowCount() == 0) {
        table->appendOneRow();
    }
    layout->assign(read, table, 0);
    // The readout reads the assigned wells; the others have no reading.
    readOut(*plate, {{read, 1460.0}});
    layout->assign(late, table, 0);
    workspace->settleData();
    QCOMPARE(shownReading(*plate, late), QString());
    QVERIFY(!shownReading(*plate, read).isEmpty());

    // The window's tables: line by line, the wells of a row beside their readings.
    const QHash<QString, int> wells = wellsByCoordinate(*layout);
    int lateLines = 0;
    for (const auto& display : workspace->items<TabularDisplay>()) {
        const auto model = display->model();
        int wellColumn = -1;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() ==
                QLatin1String("Well")) {
                wellColumn = column;
            }
        }
        QVERIFY2(wellColumn >= 0, qPrintable(display->title()));
        for (int row = 0; row < model->rowCount(); ++row) {
            const QStringList coordinates =
                model->data(model->index(row, wellColumn)).toString().split(QLatin1Char('\n'));
            const QVariant readings = model->data(model->index(row, wellColumn + 1));
            if (!readings.isValid()) {
                continue;
            }
            const QStringList lines = readings.toString().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), coordinates.size());
            for (int line = 0; line < lines.size(); ++line) {
                const int well = wells.value(coordinates.at(line), -1);
                QVERIFY2(well >= 0, qPrintable(coordinates.at(line)));
                QCOMPARE(lines.at(line), shownReading(*plate, well));
                lateLines += well == late ? 1 : 0;
            }
        }
    }
    QCOMPARE(lateLines, 1);

    // The CSV file: each line of a row's wells holds the well's reading in the next field.
    const QStringList csv = csvLines(workspace, m_dir.filePath(QStringLiteral("late.csv")));
    QVERIFY(!csv.isEmpty());
    const QString lateWell = layout->wellCoord(late);
    const QString readWell = layout->wellCoord(read);
    int found = 0;
    for (const QString& line : csv) {
        const QStringList fields = line.split(QLatin1Char(','));
        for (int field = 0; field + 1 < fields.size(); ++field) {
            if (fields.at(field) == lateWell) {
                QVERIFY2(fields.at(field + 1).isEmpty(), qPrintable(line));
                ++found;
            } else if (fields.at(field) == readWell) {
                QVERIFY2(fields.at(field + 1) == QLatin1String("1460"), qPrintable(line));
                ++found;
            }
        }
    }
    QCOMPARE(found, 2);

    // The report's tables, laid out as printed: the reading on the line of its own well.
    const QString pdf = m_dir.filePath(QStringLiteral("late.pdf"));
    PersistenceHandler report(QUrl::fromLocalFile(pdf));
    QVERIFY2(report.save(workspace), qPrintable(report.error()));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(qel::test::waitBound()));
    // The row's first line also carries its mean, that of its one reading.
    const QString firstWell = layout->wellCoord(qMin(read, late));
    int printed = 0;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.contains(lateWell) || words.contains(readWell)) {
            QVERIFY2(words.count(QStringLiteral("1,460")) ==
                         int(words.contains(readWell)) + int(words.contains(firstWell)),
                     qPrintable(line));
            ++printed;
        }
    }
    QCOMPARE(printed, 2);
}

void TestWellReadings::wellsWithoutReadingCountInNoMean_data()
{
    // Blank wells assigned before the readout (read at 50) and after it (no reading); a
    // sample's second replicate (B2) is always assigned after it.
    QTest::addColumn<QList<int>>("readBlanks");
    QTest::addColumn<QList<int>>("lateBlanks");
    // The blank's mean, the sample's mean and concentration as the window shows them.
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("concentration");
    QTest::addColumn<QString>("variation");
    QTest::addColumn<QString>("standard");
    // The Standards check's verdict and message; the Replicates check warns in every row.
    QTest::addColumn<int>("standardsVerdict");
    QTest::addColumn<QString>("standardsMessage");
    QTest::addColumn<QString>("replicatesMessage");
    // Why the curve has none, as its plot, the set-up and the report say.
    QTest::addColumn<QString>("curveReason");

    const QString again = QStringLiteral("Wells without a reading: %1. Please read the plate again.");
    QTest::newRow("one of two blanks read")
        << QList<int>{95} << QList<int>{94} << "50"
        << "300"
        << "3"
        << "One reading only"
        << "100" << int(PlateValidator::Pass)
        << "Defined standards resulted in a monotonic measurement series.\nCurve fitting good (R² > 0.99)."
        << again.arg(QStringLiteral("B2, H11")) << QString();
    // The read wells have no blank-subtracted value: what they lack is the blank's reading.
    QTest::newRow("no blank read") << QList<int>{} << QList<int>{95} << "No reading"
                                   << "Blank has no reading"
                                   << "Blank has no reading"
                                   << "---"
                                   << "Blank has no reading" << int(PlateValidator::Warning)
                                   << again.arg(QStringLiteral("H12")) << again.arg(QStringLiteral("B2, H12"))
                                   << "Blank has no reading";
}

// A well assigned after the readout has no reading: it counts in no mean and no %CV, a blank none
// of whose wells has one gives no value, and the window, the checks, the CSV file and the report
// say that those wells have no reading instead of that the standards or the curve failed.
void TestWellReadings::wellsWithoutReadingCountInNoMean()
{
    QFETCH(QList<int>, readBlanks);
    QFETCH(QList<int>, lateBlanks);
    QFETCH(QString, blank);
    QFETCH(QString, sample);
    QFETCH(QString, concentration);
    QFETCH(QString, variation);
    QFETCH(QString, standard);
    QFETCH(int, standardsVerdict);
    QFETCH(QString, standardsMessage);
    QFETCH(QString, replicatesMessage);
    QFETCH(QString, curveReason);

    const auto workspace = assayWorkspace(QStringLiteral("Late blank"), Workspace::QuantitativeTemplate);
    const auto evaluation = workspace->item<Evaluation>();
    workspace->item<PlateValidation>()->setSmartValidationEnabled(true);
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();

    // Three standards (A1 to A6), 1, 2 and 4 units, read at 150, 250 and 450.
    QHash<int, double> readings = placeStandards(*curve, *layout, {{1, 150}, {2, 250}, {4, 450}});
    const auto samples = evaluation->samplesModel();
    if (samples->rowCount() == 0) {
        samples->appendOneRow();
    }
    layout->assign(12, samples, 0);
    readings.insert(12, 350.0);
    const auto blanks = workspace->dataModels()->oneLabelByRole(DataRoles::PlateBlankLabelRole);
    QVERIFY(blanks);
    for (int well : readBlanks) {
        layout->assign(well, blanks, 0);
        readings.insert(well, 50.0);
    }
    // The readout reads the assigned wells only.
    readOut(*plate, readings);
    layout->assign(13, samples, 0);
    for (int well : lateBlanks) {
        layout->assign(well, blanks, 0);
    }
    QVERIFY(workspace->settleData());

    // The values: the blank's mean is that of its read wells, and a blank without any gives none.
    const auto blankMean = plate->dataReduction()
                               ->step(Plate::PlateBlankSubtractionStep)
                               ->average(DataRoles::PlateBlankLabelRole);
    QVERIFY(blankMean.found);
    QCOMPARE(std::isnan(blankMean.value), blank == QLatin1String("No reading"));
    const auto reduced = plate->dataReduction();
    const double sampleValue = reduced->data(reduced->index(12), DataRoles::MeasuredQuantityRole).toDouble();
    QCOMPARE(std::isnan(sampleValue), sample == QLatin1String("Blank has no reading"));

    // What the window says: the means and the concentration of the rows in its tables, and the
    // checks' verdicts with their messages, each under its name.
    const auto said = [&blanks](const Workspace& shown) {
        const auto cell = [](const QAbstractItemModel& model, int row, const QString& title) {
            for (int column = 0; column < model.columnCount(); ++column) {
                if (model.headerData(column, Qt::Horizontal).toString() == title) {
                    return model.index(row, column).data().toString();
                }
            }
            return QStringLiteral("<no column %1>").arg(title);
        };
        const QString mean = QStringLiteral("Mean Luminescence (RLU)");
        const auto evaluation = shown.item<Evaluation>();
        const auto controls = evaluation->controlsTableModel();
        QStringList texts;
        for (int row = 0; row < controls->rowCount(); ++row) {
            if (cell(*controls, row, QStringLiteral("ID")) == blanks->name()) {
                texts << QStringLiteral("blank: ") + cell(*controls, row, mean);
            }
        }
        const auto samples = evaluation->samplesTableModel();
        texts << QStringLiteral("sample: ") + cell(*samples, 0, mean)
              << QStringLiteral("concentration: ") + cell(*samples, 0, QStringLiteral("Concentration"))
              << QStringLiteral("%CV: ") + cell(*samples, 0, QStringLiteral("Luminescence %CV"))
              << QStringLiteral("standard: ") + cell(*evaluation->standardsTableModel(), 0, mean)
              << QStringLiteral("curve: ") + evaluation->standardCurve()->noCurveReason();
        const auto smart = shown.item<PlateValidation>()->smartValidation();
        for (const QString rule : {"Plate Orientation", "Replicates", "Standards"}) {
            for (int row = 0; row < smart->rowCount(); ++row) {
                const QModelIndex index = smart->index(row);
                if (index.data(CompoundPlateValidator::TitleRole).toString() == rule) {
                    texts << QStringLiteral("%1: %2 %3")
                                 .arg(rule)
                                 .arg(index.data(CompoundPlateValidator::ResultTypeRole).toInt())
                                 .arg(index.data(CompoundPlateValidator::MessageRole).toString());
                }
            }
        }
        return texts;
    };
    // No Pass on wells without readings, and the wells named.
    const QString notCompared =
        QStringLiteral("Could not be checked: the wells of a turned plate's standards were not read.");
    const QStringList expected{
        QStringLiteral("blank: ") + blank, QStringLiteral("sample: ") + sample,
        QStringLiteral("concentration: ") + concentration, QStringLiteral("%CV: ") + variation,
        QStringLiteral("standard: ") + standard, QStringLiteral("curve: ") + curveReason,
        // The turned plate's standards lie where nothing was read: not compared, and no warning.
        QStringLiteral("Plate Orientation: %1 %2").arg(int(PlateValidator::NotApplicable)).arg(notCompared),
        QStringLiteral("Replicates: %1 %2").arg(int(PlateValidator::Warning)).arg(replicatesMessage),
        QStringLiteral("Standards: %1 %2").arg(standardsVerdict).arg(standardsMessage)};
    QCOMPARE(said(*workspace), expected);

    // The file saved and opened again says the same.
    const auto reopened = savedAndOpened(workspace, m_dir.filePath(QStringLiteral("lateblank.qella")));
    QVERIFY(reopened);
    QCOMPARE(said(*reopened), expected);

    // The CSV file and the report say the same, and nothing of failed standards or a failed curve.
    const QString path = m_dir.filePath(QStringLiteral("lateblank.csv"));
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    const QString pdf = m_dir.filePath(QStringLiteral("lateblank.pdf"));
    PersistenceHandler report(QUrl::fromLocalFile(pdf));
    QVERIFY2(report.save(workspace), qPrintable(report.error()));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(qel::test::waitBound()));
    // The report breaks long lines where it likes, and its font joins "fi": its words are compared.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                                .simplified()
                                .replace(QChar(0xFB01), QStringLiteral("fi"));
    for (const QString& said : {replicatesMessage, standardsMessage, notCompared}) {
        QVERIFY2(csv.contains(said.section(QLatin1Char('\n'), 0, 0)), qPrintable(said));
        QVERIFY2(printed.contains(said.section(QLatin1Char('\n'), 0, 0)), qPrintable(said));
    }
    for (const QString& document : {csv, printed}) {
        QCOMPARE(document.contains(QStringLiteral("No reading")), blank == QLatin1String("No reading"));
        QCOMPARE(document.contains(QStringLiteral("Blank has no reading")),
                 sample == QLatin1String("Blank has no reading"));
        QCOMPARE(document.contains(QStringLiteral("One reading only")),
                 variation == QLatin1String("One reading only"));
        QVERIFY(!document.contains(QStringLiteral("Out of range")));
        QVERIFY(!document.contains(QStringLiteral("non-monotonic")));
        QVERIFY(!document.contains(QStringLiteral("Calculation of standard curve failed")));
        QVERIFY(!document.contains(QStringLiteral("within range")));
    }
}

void TestWellReadings::ruleOnConcentrations_data()
{
    // The readings of the control TA's two wells.
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("message");

    const QString onTA = QStringLiteral("TA<400");
    QTest::newRow("both within the curve")
        << 5050.0 << 5500.0 << onTA << int(PlateValidator::Pass) << QString();
    QTest::newRow("false") << 5050.0 << 5500.0 << QStringLiteral("TA>400") << int(PlateValidator::Fail)
                           << QString();
    // The first replicate alone (10) would pass; the second lies above the curve's top.
    QTest::newRow("a replicate beyond the curve")
        << 5050.0 << 19950.0 << onTA << int(PlateValidator::Fail)
        << "Variable 'TA' has no value.\nTA has no value: the value of wells F2 cannot be computed from "
           "their readings.";
    QTest::newRow("a control that does not exist") << 5050.0 << 5500.0 << QStringLiteral("NEG<400")
                                                   << int(PlateValidator::Fail) << "Unknown variable: 'NEG'";
}

// A rule on a control's concentration judges every replicate that was read: one whose
// concentration cannot be computed leaves the control without a value, and the rule does not
// pass, in the session and in the file opened again.
void TestWellReadings::ruleOnConcentrations()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(QString, formula);
    QFETCH(int, verdict);
    QFETCH(QString, message);

    const auto workspace = assayWorkspace(QStringLiteral("Rule"), Workspace::QuantitativeTemplate);
    const auto evaluation = workspace->item<Evaluation>();
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::FourPLRegression);
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    // Five standards (A1 to A10) on a logistic curve from 100 to 10,000 with its middle at 10
    // units; the curve reads 5050 back as 10.
    QHash<int, double> readings = placeStandards(
        *curve, *layout, {{0.1, 198.0198}, {1, 1000}, {10, 5050}, {100, 9100}, {1000, 9901.9802}});
    QSharedPointer<DataModel> control;
    for (const auto& each : workspace->dataModels()->models()) {
        if (each->shortName() == QLatin1String("TA")) {
            control = each;
        }
    }
    QVERIFY(control);
    if (control->rowCount() == 0) {
        control->appendOneRow();
    }
    layout->assign(60, control, 0);
    layout->assign(61, control, 0);
    readings.insert(60, first);
    readings.insert(61, second);
    const auto rules = workspace->item<PlateValidation>()->customValidation();
    rules->appendRow();
    const QModelIndex rule = rules->index(0);
    rules->data(rule, FormulaPlateValidationCollection::FormulaRole).value<Formula*>()->setText(formula);
    QVERIFY(rules->setData(rule, true, FormulaPlateValidationCollection::UseConcentration));
    readOut(*plate, readings);
    QVERIFY(workspace->settleData());

    const auto said = [](const Workspace& shown) {
        const auto rules = shown.item<PlateValidation>()->customValidation();
        const QModelIndex rule = rules->index(0);
        return QStringLiteral("%1 %2")
            .arg(rule.data(CompoundPlateValidator::ResultTypeRole).toInt())
            .arg(rule.data(CompoundPlateValidator::MessageRole).toString());
    };
    const QString expected = QStringLiteral("%1 %2").arg(verdict).arg(message);
    QCOMPARE(said(*workspace), expected);

    const auto reopened = savedAndOpened(workspace, m_dir.filePath(QStringLiteral("rule.qella")));
    QVERIFY(reopened);
    QCOMPARE(said(*reopened), expected);

    // The CSV file has the formula and, where the rule was not simply true or false, its reason
    // in the field beside it; the report has the reason under the formula.
    const QStringList lines = csvLines(workspace, m_dir.filePath(QStringLiteral("rule.csv")));
    const int section = lines.indexOf(QRegularExpression(QStringLiteral("^Custom Validation,.*")));
    QVERIFY2(section >= 0, qPrintable(lines.mid(lines.size() - 12).join(QLatin1Char('\n'))));
    const QStringList fields = lines.value(section + 1).split(QLatin1Char(','));
    QCOMPARE(fields.mid(1),
             (message.isEmpty()
                  ? QStringList{verdict == int(PlateValidator::Pass) ? "Pass" : "Fail", formula.toUpper()}
                  : QStringList{"Fail", formula.toUpper(), message.simplified()}));
    const QString pdf = m_dir.filePath(QStringLiteral("rule.pdf"));
    PersistenceHandler report(QUrl::fromLocalFile(pdf));
    QVERIFY2(report.save(workspace), qPrintable(report.error()));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(qel::test::waitBound()));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(printed.contains(formula.toUpper()), qPrintable(printed));
    for (const QString& line : message.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QVERIFY2(printed.contains(line), qPrintable(printed));
    }
}

QTEST_MAIN(TestWellReadings)
#include "tst_wellreadings.moc"
