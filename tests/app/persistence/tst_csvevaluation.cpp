/*
 * Checks that evaluated plates are written correctly as CSV and PDF files. Each test builds a
 * fresh workspace with newWorkspace and assigns samples, standards and controls to wells of its
 * first plate. It feeds one readout through measure and waits with QTRY macros for the fits and
 * validations that run later. It then saves through PersistenceHandler; only the path's suffix
 * tells a CSV file, a PDF report and a saved assay apart. The tests share the default QLocale, the
 * CSV options of the OstrelContext instance, the installed translators and the fit delay. Each
 * test therefore sets its locale and switches custom CSV off itself.
 */
#include "appcatalogues.h"
#include "csvoptions.h"
#include "curves/asynccurvefitter.h"
#include "curves/curvefitter.h"
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/classification.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/evaluationvisibility.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/factories.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"

#include "../report/pdftools.h"
#include "testsourcedir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <limits>

namespace {

// The unit names are catalogue texts; this stands in for the application's catalogue.
class UnitCatalogue : public QTranslator
{
public:
    // The lookup goes by source text alone; context, disambiguation and count are ignored, so the
    // two ids match wherever they are asked for. An empty string is how a Qt translator reports
    // that it has no entry, so every other text is left to the other installed translators or to
    // the source text.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        const QByteArray id(sourceText);
        if (id == "unit-name-rlu") {
            return QStringLiteral("Luminescence");
        }
        if (id == "quantity-out-of-range") {
            return QStringLiteral("Out of range");
        }
        return QString();
    }
};

// A missing or unreadable file reads as empty bytes, so a comparison that uses it fails on content
// instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The workspace the program makes for a new document.
QSharedPointer<Workspace> newWorkspace(const QString& name)
{
    // The items are appended one per type, and the tests later fetch each of them by type with
    // item<T>().
    const auto workspace = new_shared<Workspace>();
    appendWorkspaceItem<ProtocolHeader>(workspace)->setProtocolName(QStringLiteral("Elisa kit"));
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    workspace->setName(name);
    // A new plate binds its data reduction from the event loop, as in the program.
    QCoreApplication::processEvents();
    return workspace;
}

// One luminescence readout: the given wells, NaN (not read) elsewhere.
void measure(const QSharedPointer<Plate>& plate, const QHash<int, double>& values)
{
    // The list index is the well number, row by row on a 96-well plate: 0 to 11 is row A and 12 is
    // B1. For example, 14 is B3, 24 is C1 and 30 is C7.
    QList<double> wells;
    for (int well = 0; well < 96; ++well) {
        wells << values.value(well, std::numeric_limits<double>::quiet_NaN());
    }
    // Index 0 is this readout only on a plate that has none yet; each test calls measure once, on
    // a new plate.
    plate->startMeasurements();
    // The time is fixed so that files compared byte for byte do not change from run to run.
    plate->measurements()->append(new_shared<Measurement>(
        wells, QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)), Measurement::Luminescence, Measurement::RLU));
    plate->setCurrentMeasurementIndex(0);
}

// Two samples: "Patient 1" in B1 and B2, "Patient, two" in B3.
void addPatients(const Evaluation& evaluation, PlateWellData& layout)
{
    // Rows are only added, never removed, so a model that already has two rows keeps them.
    const auto samples = evaluation.samplesModel();
    while (samples->rowCount() < 2) {
        samples->appendOneRow();
    }
    samples->setData(samples->index(0, 0), QStringLiteral("Patient 1"), DataRoles::LongNameRole);
    // The comma in this name is what the Python check in exportAndCompare counts as a single
    // field.
    samples->setData(samples->index(1, 0), QStringLiteral("Patient, two"), DataRoles::LongNameRole);
    // Wells 12 and 13 (B1, B2) take sample row 0 and well 14 (B3) takes row 1.
    layout.assign(12, samples, 0);
    layout.assign(13, samples, 0);
    layout.assign(14, samples, 1);
}

// Smart validation on, and two user rules: one holds, one does not.
void addValidationRules(PlateValidation& validation)
{
    // ln(1) is 0, so "ln(1) < 1" holds and "ln(1) > 1" fails, which makes the custom validation's
    // overall result Fail. The tests wait for exactly that result.
    validation.setSmartValidationEnabled(true);
    const auto custom = validation.customValidation();
    const QStringList titles{QStringLiteral("Blank check"), QStringLiteral("Signal, high")};
    const QStringList formulas{QStringLiteral("ln(1) < 1"), QStringLiteral("ln(1) > 1")};
    for (int i = 0; i < 2; ++i) {
        custom->appendRow();
        // Each rule is written into the row just appended, so rules already in the model are left
        // untouched.
        const QModelIndex index = custom->index(custom->rowCount() - 1);
        custom->setData(index, titles.at(i), CompoundPlateValidator::TitleRole);
        // The formula text goes through the Formula object held under FormulaRole, not through
        // setData on the model.
        index.data(FormulaPlateValidationCollection::FormulaRole).value<Formula*>()->setText(formulas.at(i));
    }
}

} // namespace

// CSV files of evaluated plates, byte for byte against hand-written files: the evaluation's
// result tables, the fitting properties of the standard curve and the plate validation.
class TestCsvEvaluation : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test; cleanupTestCase runs once after the last one.
    void initTestCase();
    void cleanupTestCase();
    // Each _data slot fills the table that QFETCH reads in the test of the same name, and that
    // test runs once per row.
    void quantitative_data();
    void quantitative();
    void qualitative_data();
    void qualitative();
    void verdictsOfTheCurrentReadout();
    void textCells_data();
    void textCells();
    void curveEdges_data();
    void curveEdges();

    void withoutAFittedCurve_data();
    void withoutAFittedCurve();
    void reasonsPrintedWhole_data();
    void reasonsPrintedWhole();

private:
    // Fills the data table with one English and one German row for the golden files of that assay.
    void dialects(const QString& assay);
    // The lines of the workspace's PDF report written under that name, without the
    // lines that name the time it was made; the error text when it was not written.
    QStringList reportLines(const QSharedPointer<Workspace>& workspace, const QString& name);
    // Saves the workspace as CSV under the golden file's name, compares it with the fixture, and
    // has Python's csv module parse it.
    void exportAndCompare(const QSharedPointer<Workspace>& workspace, const QString& golden, QChar delimiter);

    // All files the tests write go here; a QTemporaryDir removes its directory when it is
    // destroyed.
    QTemporaryDir m_dir;
    // Installed for the whole run in initTestCase.
    UnitCatalogue m_catalogue;
};

void TestCsvEvaluation::initTestCase()
{
    // Test mode points the standard locations at test directories, so clearing the settings starts
    // from defaults without touching the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    OstrelContext::instance();
    // Registration comes before any workspace is built or any saved assay is loaded back.
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
    // With this catalogue the unit reads "Luminescence", which quantitative expects in the table
    // headers as "Luminescence (RLU)".
    QCoreApplication::installTranslator(&m_catalogue);
    QVERIFY(m_dir.isValid());
    // Slow fits: an export that does not wait for them writes what was there before.
    AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(300));
}

void TestCsvEvaluation::cleanupTestCase()
{
    // Undoes the run-wide setup: no fit delay, no test catalogue, and the English default locale
    // rather than whatever locale the last test left.
    AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(0));
    QCoreApplication::removeTranslator(&m_catalogue);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestCsvEvaluation::exportAndCompare(const QSharedPointer<Workspace>& workspace, const QString& golden,
                                         QChar delimiter)
{
    // The exported file takes the golden file's name inside the temporary directory, so each data
    // row writes its own file.
    const QString path = m_dir.filePath(golden);
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    // On failure the handler's error text becomes the failure message.
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));
    // Both files are compared as decoded UTF-8 text, so any difference in content or line endings
    // fails.
    QCOMPARE(QString::fromUtf8(readAll(path)),
             QString::fromUtf8(readAll(QStringLiteral(QEL_TEST_SOURCE_DIR "/fixtures/csv/") + golden)));

    // A spreadsheet reader sees the sample with a comma in its name as one field.
    static const char* script = "import csv, sys\n"
                                "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                "    rows = list(csv.reader(f, delimiter=sys.argv[2], strict=True))\n"
                                "print(sum(1 for row in rows if 'Patient, two' in row))\n"
                                "print(len(rows))\n";
    QProcess python;
    // With strict=True the reader raises on bad quoting and the exit code is then not 0. The
    // delimiter goes in as the second argument: ',' for en_US and ';' for de_DE.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path, QString(delimiter)});
    // Waiting longer than the bound fails the test rather than blocking it.
    QVERIFY(python.waitForFinished(qel::test::waitBound()));
    QCOMPARE(python.exitCode(), 0);
    // trimmed drops the final newline, so the split yields the two printed counts.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    // The sample named with a comma has to be found as one whole field in exactly two rows.
    QCOMPARE(lines.value(0), QByteArray("2"));
    // One row per line: no field spreads over two lines.
    QCOMPARE(lines.value(1).toInt(), readAll(path).count('\n'));
}

// If the report cannot be saved, the error text comes back as a one-line list, so a later
// comparison fails and shows that text.
QStringList TestCsvEvaluation::reportLines(const QSharedPointer<Workspace>& workspace, const QString& name)
{
    const QString pdf = m_dir.filePath(name);
    PersistenceHandler report(QUrl::fromLocalFile(pdf));
    if (!report.save(workspace)) {
        return QStringList{report.error()};
    }
    // The pages are joined and split again, so lines within a page and across page breaks end up
    // in one flat list.
    QStringList lines = pdftools::pageTexts(pdf).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    // Every page's header names the time the report was made.
    const QRegularExpression stamp(QStringLiteral(".*\\d:\\d\\d:\\d\\d.*"));
    // The erase-remove idiom moves the kept lines to the front and cuts off the rest.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&stamp](const QString& line) { return stamp.match(line).hasMatch(); }),
                lines.end());
    return lines;
}

void TestCsvEvaluation::dialects(const QString& assay)
{
    // Each row names the locale, the fixture file and the delimiter the file must use in that
    // locale.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QChar>("delimiter");

    QTest::newRow("en") << "en_US" << assay + QStringLiteral("_en.csv") << QChar(',');
    // German rows use ';' as the field separator, since ',' is the decimal sign in that locale.
    QTest::newRow("de") << "de_DE" << assay + QStringLiteral("_de.csv") << QChar(';');
}

void TestCsvEvaluation::qualitative_data()
{
    dialects(QStringLiteral("qualitative"));
}

void TestCsvEvaluation::qualitative()
{
    QFETCH(QString, locale);
    QFETCH(QString, golden);
    QFETCH(QChar, delimiter);
    // The locale is set before the workspace is built, so every number in the file is formatted
    // for it.
    QLocale::setDefault(QLocale(locale));
    // Switched off in every test, so CSV options changed on the shared context cannot alter this
    // output.
    OstrelContext::instance()->csvOptions()->setCustomCsv(false);

    const auto workspace = newWorkspace(QStringLiteral("Qual 1"));
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    // The CV column is hidden, so the file holds no column the golden file lacks.
    evaluation->visibility()->setMeasuredQuantityCv(false);
    // Positive from 1000 up, negative below.
    const auto classification = evaluation->classification();
    classification->inputFormula()->setText(QStringLiteral("RLU"));
    classification->index(1)
        .data(Classification::BoundRole)
        .value<Formula*>()
        ->setText(QStringLiteral("1000"));

    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    const auto controls = workspace->dataModels();
    addPatients(*evaluation, *layout);
    // Positive, negative and cut-off controls go to C1, C2 and C3, read at 2000, 100 and 900.
    layout->assign(24, controls->oneLabelByRole(DataRoles::PositiveControlLabelRole), 0);
    layout->assign(25, controls->oneLabelByRole(DataRoles::NegativeControlLabelRole), 0);
    layout->assign(26, controls->oneLabelByRole(DataRoles::CutOffControlLabelRole), 0);
    // Patient 1 reads 600 in both wells, below the 1000 bound. "Patient, two" reads 1600, at or
    // above it.
    measure(plate, {{12, 600}, {13, 600}, {14, 1600}, {24, 2000}, {25, 100}, {26, 900}});
    const auto validation = workspace->item<PlateValidation>();
    addValidationRules(*validation);

    const auto table = evaluation->samplesTableModel();
    // A verdict in the table shows that the classification has run before the export.
    QTRY_COMPARE_WITH_TIMEOUT(table->index(1, 7).data().toString(), QStringLiteral("Positive"),
                              qel::test::waitBound());
    // Smart validation reports NotApplicable until it has judged the plate, so the wait lasts
    // until it has results.
    QTRY_VERIFY_WITH_TIMEOUT(validation->smartValidation()->overallResult() != PlateValidator::NotApplicable,
                             qel::test::waitBound());
    // The second rule fails, so the overall custom result has to reach Fail before the export.
    QTRY_COMPARE_WITH_TIMEOUT(validation->customValidation()->overallResult(), PlateValidator::Fail,
                              qel::test::waitBound());

    // The rules that do not apply say so ("Not applicable").
    exportAndCompare(workspace, golden, delimiter);
}

void TestCsvEvaluation::quantitative_data()
{
    dialects(QStringLiteral("quantitative"));
}

void TestCsvEvaluation::quantitative()
{
    QFETCH(QString, locale);
    QFETCH(QString, golden);
    QFETCH(QChar, delimiter);
    QLocale::setDefault(QLocale(locale));
    OstrelContext::instance()->csvOptions()->setCustomCsv(false);

    const auto workspace = newWorkspace(QStringLiteral("Quant 1"));
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    evaluation->visibility()->setMeasuredQuantityCv(false);
    evaluation->visibility()->setConcentrationCv(false);
    const auto curve = evaluation->standardCurve();
    // Linear regression through (0, 100), (10, 1100) and (20, 2100) gives 100 RLU per ng/ml with
    // 100 RLU at zero. The samples then read back (600 − 100) / 100 = 5 ng/ml and (1600 − 100) /
    // 100 = 15 ng/ml.
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto standards = curve->standardsModel();
    QVERIFY(standards);
    // Rows are added until there are three, and standard row n sits in well n (A1 to A3).
    while (standards->rowCount() < 3) {
        standards->appendOneRow();
    }
    const QList<double> known{0, 10, 20};
    for (int row = 0; row < 3; ++row) {
        standards->setData(standards->index(row, 0), known.at(row), DataRoles::KnownConcentrationRole);
        standards->setData(standards->index(row, 0), QStringLiteral("ng/ml"),
                           DataRoles::ConcentrationUnitRole);
    }
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    for (int well = 0; well < 3; ++well) {
        layout->assign(well, standards, well);
    }
    addPatients(*evaluation, *layout);
    measure(plate, {{0, 100}, {1, 1100}, {2, 2100}, {12, 600}, {13, 600}, {14, 1600}});
    const auto validation = workspace->item<PlateValidation>();
    addValidationRules(*validation);

    // The curve is fitted off the main thread; the validation follows it.
    QTRY_VERIFY_WITH_TIMEOUT(!curve->isStale(), qel::test::waitBound());
    // A curve no longer marked stale is not enough; the file's fitting section needs the
    // parameters themselves, so the wait lasts until a valid first value of "m" is there.
    QTRY_VERIFY_WITH_TIMEOUT(
        curve->fitter()->fittingProperties() &&
            curve->fitter()->fittingProperties()->value(QStringLiteral("m")).toList().value(0).isValid(),
        qel::test::waitBound());
    QTRY_VERIFY_WITH_TIMEOUT(validation->smartValidation()->overallResult() != PlateValidator::NotApplicable,
                             qel::test::waitBound());
    QTRY_COMPARE_WITH_TIMEOUT(validation->customValidation()->overallResult(), PlateValidator::Fail,
                              qel::test::waitBound());
    // The tables take their column titles from the measurement once they refresh after the fit.
    for (const auto& table : {evaluation->standardsTableModel(), evaluation->samplesTableModel()}) {
        QTRY_COMPARE_WITH_TIMEOUT(table->headerData(3, Qt::Horizontal).toString(),
                                  QStringLiteral("Luminescence (RLU)"), qel::test::waitBound());
    }

    exportAndCompare(workspace, golden, delimiter);
}

// A second readout, exported at once: the file holds that readout's values, curve and
// verdicts, while its fits (slowed down) have not even started on their own.
void TestCsvEvaluation::verdictsOfTheCurrentReadout()
{
    // The expected lines use ',' as the delimiter, so this test is pinned to en_US.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    OstrelContext::instance()->csvOptions()->setCustomCsv(false);

    const auto workspace = newWorkspace(QStringLiteral("Quant 2"));
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto standards = curve->standardsModel();
    while (standards->rowCount() < 3) {
        standards->appendOneRow();
    }
    for (int row = 0; row < 3; ++row) {
        // The known concentrations are 0, 10 and 20.
        standards->setData(standards->index(row, 0), 10.0 * row, DataRoles::KnownConcentrationRole);
    }
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    for (int well = 0; well < 3; ++well) {
        layout->assign(well, standards, well);
    }
    const auto controls = workspace->dataModels();
    // The TA control sits in well 30 (C7), where the rule "TA>1000" reads it.
    layout->assign(30, controls->oneLabelByRole(DataRoles::TAControlLabelRole), 0);
    const auto validation = workspace->item<PlateValidation>();
    validation->setSmartValidationEnabled(true);
    const auto custom = validation->customValidation();
    custom->appendRow();
    const QModelIndex rule = custom->index(0);
    custom->setData(rule, QStringLiteral("Activity"), CompoundPlateValidator::TitleRole);
    rule.data(FormulaPlateValidationCollection::FormulaRole)
        .value<Formula*>()
        ->setText(QStringLiteral("TA>1000"));

    // The first readout, judged at leisure: the activity is too low.
    measure(plate, {{0, 100}, {1, 1100}, {2, 2100}, {30, 500}});
    // The first readout has no rush, so the long fixed bounds give the fits time even with the
    // delay.
    QTRY_COMPARE_WITH_TIMEOUT(custom->overallResult(), PlateValidator::Fail, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(validation->smartValidation()->overallResult() != PlateValidator::NotApplicable,
                             60000);
    const QString first = m_dir.filePath(QStringLiteral("first.csv"));
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(first)).save(workspace));
    // TA reads 500 here, so the rule fails and its line names the formula.
    QVERIFY(QString::fromUtf8(readAll(first)).contains(QStringLiteral("\nActivity,Fail,TA>1000\n")));

    // The second readout replaces the first, and the file is written right away.
    plate->measurements()->append(new_shared<Measurement>(
        QList<double>{300, 1300, 2300}
            << QVector<double>(27, std::numeric_limits<double>::quiet_NaN()).toList() << 5000
            << QVector<double>(65, std::numeric_limits<double>::quiet_NaN()).toList(),
        QDateTime(QDate(2024, 3, 5), QTime(15, 5, 9)), Measurement::Luminescence, Measurement::RLU));
    // The save comes straight after this switch, with no wait, so the export itself has to judge
    // this readout.
    plate->setCurrentMeasurementIndex(1);
    const QString second = m_dir.filePath(QStringLiteral("second.csv"));
    PersistenceHandler handler(QUrl::fromLocalFile(second));
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));
    const QString text = QString::fromUtf8(readAll(second));
    // TA reads 5000 now, above 1000, so the rule passes.
    QVERIFY2(text.contains(QStringLiteral("\nActivity,Pass,TA>1000\n")), qPrintable(text));
    // The curve of the second readout: 300 + 100 x concentration.
    QVERIFY2(text.contains(QStringLiteral("\nc,300 RLU\n")), qPrintable(text));
    // Every smart rule has its verdict word; the orientation cannot be told, as the wells a turned
    // plate would have its standards in were not read, which is said without a warning.
    for (const QString& verdict :
         {QStringLiteral(
              "Plate Orientation,Not applicable,Could not be checked: the wells of a turned plate's "
              "standards were not read."),
          QStringLiteral("Standards,Pass")}) {
        // The leading newline makes each verdict start a line of its own.
        QVERIFY2(text.contains(QStringLiteral("\n%1").arg(verdict)), qPrintable(text));
    }
}

void TestCsvEvaluation::textCells_data()
{
    dialects(QStringLiteral("text"));
}

// Names are text however they read: written as typed, and guarded against running as a
// formula in a spreadsheet; the numbers beside them stay numbers.
void TestCsvEvaluation::textCells()
{
    // The golden column from dialects is not read, since this test looks for lines inside the file
    // instead of comparing whole files.
    QFETCH(QString, locale);
    QFETCH(QChar, delimiter);
    QLocale::setDefault(QLocale(locale));
    OstrelContext::instance()->csvOptions()->setCustomCsv(false);

    // The assay name starts with '@' and the protocol name with '+', and both are expected back
    // with a leading apostrophe.
    const auto workspace = newWorkspace(QStringLiteral("@SUM(A1)"));
    workspace->item<ProtocolHeader>()->setProtocolName(QStringLiteral("+1+2"));
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    evaluation->visibility()->setMeasuredQuantityCv(false);
    evaluation->classification()->inputFormula()->setText(QStringLiteral("RLU"));
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    const auto samples = evaluation->samplesModel();
    // "0042", "1.000" and "1e-3" would read as numbers, yet they must come back exactly as typed.
    // "=1+2" and "-4" start like formulas and must come back guarded.
    const QStringList names{QStringLiteral("0042"), QStringLiteral("1.000"), QStringLiteral("1e-3"),
                            QStringLiteral("=1+2"), QStringLiteral("-4")};
    while (samples->rowCount() < names.size()) {
        samples->appendOneRow();
    }
    QHash<int, double> values;
    for (int row = 0; row < names.size(); ++row) {
        samples->setData(samples->index(row, 0), names.at(row), DataRoles::LongNameRole);
        layout->assign(12 + row, samples, row);
        // Every sample reads -4, and that number must stay unguarded beside the guarded name "-4".
        values.insert(12 + row, -4);
    }
    measure(plate, values);
    // Once the table has one row per name, the samples have reached the evaluation.
    QTRY_COMPARE_WITH_TIMEOUT(evaluation->samplesTableModel()->rowCount(), names.size(),
                              qel::test::waitBound());

    const QString path = m_dir.filePath(QStringLiteral("text_%1.csv").arg(locale));
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));
    const QString text = QString::fromUtf8(readAll(path));
    // A line's start: its fields joined by the delimiter.
    const auto fields = [delimiter](const QStringList& cells) { return cells.join(delimiter); };
    // Lines are checked with contains, so cells past the last one listed are not compared. The
    // newline at the end of the Protocol and Assay lines ties them to the end of the line as well.
    const QStringList expected{
        // The samples table: ID as typed (guarded where it would be a formula), numbers as numbers.
        fields({"\n1", "0042", "B1", "-4", "-4", ""}),
        fields({"\n2", "1.000", "B2", "-4", ""}),
        fields({"\n3", "1e-3", "B3", "-4", ""}),
        fields({"\n4", "'=1+2", "B4", "-4", ""}),
        fields({"\n5", "'-4", "B5", "-4", ""}),
        // The name grid.
        fields({"\nB", "0042", "1.000", "1e-3", "'=1+2", "'-4", "", ""}),
        fields({"\nProtocol", "'+1+2\n"}),
        fields({"\nAssay", "'@SUM(A1)\n"}),
    };
    for (const QString& line : expected) {
        // On failure the message shows the missing line and the whole file.
        QVERIFY2(text.contains(line), qPrintable(QStringLiteral("%1 not in\n%2").arg(line, text)));
    }
}

void TestCsvEvaluation::curveEdges_data()
{
    // mode holds a StandardCurve::FittingMode as an int. cell is the expected sample and control
    // concentration cell, verdict is the curve problem, and standardCell is the first standard's
    // concentration cell.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("known");
    QTest::addColumn<QList<double>>("readings");
    QTest::addColumn<double>("sample");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("standardCell");

    const QString flat = QStringLiteral("The curve does not change over the standards' concentrations; no "
                                        "concentration can be read from it.");
    // Four standards at one reading: the fit leaves a slope of the size of its own precision.
    QTest::newRow("flat line") << int(StandardCurve::LinearRegression) << QList<double>{0, 10, 20, 30}
                               << QList<double>{500, 500, 500, 500} << 700.0 << flat << flat << flat;
    // A cubic fit through the same four equal readings gives the same reason as the line.
    QTest::newRow("flat cubic") << int(StandardCurve::CubicRegression) << QList<double>{0, 10, 20, 30}
                                << QList<double>{500, 500, 500, 500} << 700.0 << flat << flat << flat;
    // Standards a decade apart: the spline turns back between the first three.
    const QString first =
        QStringLiteral("The curve turns back in concentration between the standards at 1 and 10.");
    const QString second =
        QStringLiteral("The curve turns back in concentration between the standards at 10 and 100.");
    // The sample at 300 lies between the readings 120 and 450 of the standards at 1 and 10, so its
    // cell names that interval only. The verdict joins the reasons for both intervals with a
    // space. The standard at 1 still reads back its own concentration.
    QTest::newRow("spline turning back")
        << int(StandardCurve::NaturalSplineInterpolation) << QList<double>{1, 10, 100, 1000}
        << QList<double>{120, 450, 1600, 2600} << 300.0 << first << first + QLatin1Char(' ') + second
        << QStringLiteral("1");
}

// A curve that reads nothing back says why in the samples' cells and fails the standards' rule
// with that reason; it never reads back a number.
void TestCsvEvaluation::curveEdges()
{
    QFETCH(int, mode);
    QFETCH(QList<double>, known);
    QFETCH(QList<double>, readings);
    QFETCH(double, sample);
    QFETCH(QString, cell);
    QFETCH(QString, verdict);
    QFETCH(QString, standardCell);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    OstrelContext::instance()->csvOptions()->setCustomCsv(false);

    const auto workspace = newWorkspace(QStringLiteral("Edges"));
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::FittingMode(mode));
    const auto standards = curve->standardsModel();
    // One standard row per known concentration; standard row n sits in well n and reads
    // readings[n].
    while (standards->rowCount() < known.size()) {
        standards->appendOneRow();
    }
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    QHash<int, double> values;
    for (int row = 0; row < known.size(); ++row) {
        standards->setData(standards->index(row, 0), known.at(row), DataRoles::KnownConcentrationRole);
        layout->assign(row, standards, row);
        values.insert(row, readings.at(row));
    }
    const auto samples = evaluation->samplesModel();
    if (samples->rowCount() < 1) {
        samples->appendOneRow();
    }
    samples->setData(samples->index(0, 0), QStringLiteral("Patient 1"), DataRoles::LongNameRole);
    layout->assign(12, samples, 0);
    values.insert(12, sample);
    // A control at the sample's reading.
    layout->assign(30, workspace->dataModels()->oneLabelByRole(DataRoles::TAControlLabelRole), 0);
    // The TA control reads the same as the sample, so its concentration cell must give the same
    // reason.
    values.insert(30, sample);
    measure(plate, values);
    workspace->item<PlateValidation>()->setSmartValidationEnabled(true);

    const QString path = m_dir.filePath(QStringLiteral("edges.csv"));
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    // The save comes with no wait, so the curve problem checked next is the one the export itself
    // arrived at.
    QVERIFY2(handler.save(workspace), qPrintable(handler.error()));
    QCOMPARE(curve->fitter()->curveProblem(), verdict);
    const QStringList lines = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
    // Returns the first line that starts with the prefix, or an empty string, which makes the
    // checks below fail and print nothing.
    const auto line = [&lines](const QString& start) {
        for (const QString& each : lines) {
            if (each.startsWith(start)) {
                return each;
            }
        }
        return QString();
    };
    // The sample's concentration cell holds the reason, not a number.
    QVERIFY2(line(QStringLiteral("1,Patient 1,")).contains(QLatin1Char(',') + cell + QLatin1Char(',')),
             qPrintable(line(QStringLiteral("1,Patient 1,"))));
    const QString standardsLine = line(QStringLiteral("Standards,"));
    // The standards rule fails and its line ends with the whole curve problem.
    QVERIFY2(standardsLine.startsWith(QStringLiteral("Standards,Fail,")) && standardsLine.endsWith(verdict),
             qPrintable(standardsLine));
    QVERIFY(!line(QStringLiteral("Plate Orientation,")).startsWith(QStringLiteral("Plate Orientation,Pass")));

    // Opened again, the curve is judged as it was fitted: the same cells, verdicts and
    // fitting section, although its stored parameters need no fit.
    const QString assay = m_dir.filePath(QStringLiteral("edges.qella"));
    // The .qella suffix saves the assay itself, which is loaded straight back.
    QVERIFY2(PersistenceHandler(QUrl::fromLocalFile(assay)).save(workspace), "assay not saved");
    const auto loaded = PersistenceHandler(QUrl::fromLocalFile(assay)).load();
    QVERIFY(loaded);
    const auto loadedCurve = loaded->item<Evaluation>()->standardCurve();
    // The loaded curve keeps its stored parameters, yet it must report the same problem.
    QCOMPARE(loadedCurve->fitter()->curveProblem(), verdict);
    const QString reloaded = m_dir.filePath(QStringLiteral("edges-reloaded.csv"));
    PersistenceHandler again(QUrl::fromLocalFile(reloaded));
    QVERIFY2(again.save(loaded), qPrintable(again.error()));
    // The CSV file of the loaded assay must match the first one exactly.
    QCOMPARE(QString::fromUtf8(readAll(reloaded)), QString::fromUtf8(readAll(path)));
    // So does the report, the time it was made aside.
    const QStringList report = reportLines(workspace, QStringLiteral("edges.pdf"));
    // The report wraps a long text where its column ends.
    QVERIFY2(report.join(QLatin1Char(' ')).contains(cell), qPrintable(report.join(QLatin1Char('\n'))));
    // Both reports come without their time lines, so only the content is compared.
    QCOMPARE(reportLines(loaded, QStringLiteral("edges-reloaded.pdf")), report);

    // A standard's concentration cell says why where its reading is not read back (as on the
    // flat line); one that is read back reads its number.
    const QStringList titles = line(QStringLiteral(",ID,Well,")).split(QLatin1Char(','));
    const int column = titles.indexOf(QRegularExpression(QStringLiteral("^Concentration.*")));
    QVERIFY2(column > 0, qPrintable(titles.join(QLatin1Char('|'))));
    const QString firstStandard = line(QStringLiteral("1,Standard,A1,"));
    // Splitting on commas works here because the expected cells contain no comma.
    QVERIFY2(firstStandard.split(QLatin1Char(',')).value(column) == standardCell, qPrintable(firstStandard));
    // The control reads as the sample does.
    const QString control = line(QStringLiteral("1,TA,"));
    QVERIFY2(control.contains(QLatin1Char(',') + cell + QLatin1Char(',')), qPrintable(control));
}

void TestCsvEvaluation::withoutAFittedCurve_data()
{
    // fromQualitative switches the template from qualitative first. withStandards assigns standard
    // wells, and known gives them concentrations.
    QTest::addColumn<bool>("fromQualitative");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withStandards");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("cell");
    // Four standards that all read alike instead of three rising ones.
    QTest::addColumn<bool>("alike");

    const QString none = QStringLiteral("No fitting method chosen");
    const QString noWells = QStringLiteral("No standard wells assigned");
    // A new quantitative curve is expected to start with NoFitting, since this row keeps the
    // template's mode.
    QTest::newRow("new assay") << false << int(StandardCurve::NoFitting) << true << true << none << false;
    QTest::newRow("switched from qualitative, no standards")
        << true << int(StandardCurve::NoFitting) << false << false << none << false;
    QTest::newRow("a method, no standards")
        << false << int(StandardCurve::PointToPoint) << false << false << noWells << false;
    QTest::newRow("4PL, no standards")
        << false << int(StandardCurve::FourPLRegression) << false << false << noWells << false;
    QTest::newRow("4PL, no known concentrations")
        << false << int(StandardCurve::FourPLRegression) << true << false
        << QStringLiteral("No known concentrations of the standards") << false;
    // The fit runs through enough standards and finds a curve that reads nothing back.
    QTest::newRow("4PL, standards all alike")
        << false << int(StandardCurve::FourPLRegression) << true << true
        << QStringLiteral("The curve does not change over the standards' concentrations; no concentration "
                          "can be read from it.")
        << true;
}

// A curve that reads nothing back says why: the samples' concentration cells say the same in
// the window's table, the CSV file and the report, and the file and the report are the same
// once the assay is saved and opened again.
void TestCsvEvaluation::withoutAFittedCurve()
{
    QFETCH(bool, fromQualitative);
    QFETCH(int, mode);
    QFETCH(bool, withStandards);
    QFETCH(bool, known);
    QFETCH(QString, cell);
    QFETCH(bool, alike);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    OstrelContext::instance()->csvOptions()->setCustomCsv(false);

    const auto workspace = newWorkspace(QStringLiteral("Unfitted"));
    const auto evaluation = workspace->item<Evaluation>();
    // The curve is reached only after the switch to quantitative, so it is the one that switch
    // leaves behind.
    if (fromQualitative) {
        evaluation->setTemplate(Workspace::QualitativeTemplate);
    }
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = evaluation->standardCurve();
    // The mode is set only when it differs, so rows that expect the template's mode leave the
    // curve untouched.
    if (mode != curve->fittingMode()) {
        curve->setFittingMode(StandardCurve::FittingMode(mode));
    }
    const auto plate = workspace->plates()->first();
    const auto layout = plate->layout();
    QHash<int, double> values{{12, 700.0}, {13, 900.0}, {14, 1500.0}};
    if (withStandards) {
        const auto standards = curve->standardsModel();
        const int count = alike ? 4 : 3;
        while (standards->rowCount() < count) {
            standards->appendOneRow();
        }
        // Known concentrations are 10, 20 and 30 (and 40 for four standards). Readings are 500,
        // 1000 and 1500, or 500 in every well when alike.
        for (int row = 0; row < count; ++row) {
            if (known) {
                standards->setData(standards->index(row, 0), 10.0 * (row + 1),
                                   DataRoles::KnownConcentrationRole);
            }
            layout->assign(row, standards, row);
            values.insert(row, alike ? 500.0 : 500.0 * (row + 1));
        }
    }
    addPatients(*evaluation, *layout);
    measure(plate, values);

    // Reads the last column of the first two table rows, where the samples' concentration reason
    // is expected.
    const auto shownCells = [](const QSharedPointer<Workspace>& from) {
        const auto table = from->item<Evaluation>()->samplesTableModel();
        QStringList cells;
        for (int row = 0; row < 2; ++row) {
            cells << table->data(table->index(row, table->columnCount() - 1)).toString();
        }
        return cells;
    };
    const QString csv = m_dir.filePath(QStringLiteral("unfitted.csv"));
    // The table is read only after the save, so the export's evaluation is what the table must
    // show.
    QVERIFY2(PersistenceHandler(QUrl::fromLocalFile(csv)).save(workspace), "CSV not written");
    QCOMPARE(shownCells(workspace), QStringList({cell, cell}));
    const QStringList lines = QString::fromUtf8(readAll(csv)).split(QLatin1Char('\n'));
    const auto titles = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(QStringLiteral(",ID,Well,"));
    });
    QVERIFY(titles != lines.cend());
    const int column =
        titles->split(QLatin1Char(',')).indexOf(QRegularExpression(QStringLiteral("^Concentration.*")));
    QVERIFY2(column > 0, qPrintable(*titles));
    const auto patient = std::find_if(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(QStringLiteral("1,Patient 1,"));
    });
    QVERIFY(patient != lines.cend());
    QCOMPARE(patient->split(QLatin1Char(',')).value(column), cell);
    const QStringList report = reportLines(workspace, QStringLiteral("unfitted.pdf"));
    // "Out of range" is the test catalogue's text for "quantity-out-of-range", and a curve with a
    // reason must not print that instead.
    QVERIFY2(!report.join(QLatin1Char('\n')).contains(QStringLiteral("Out of range")),
             qPrintable(report.join(QLatin1Char('\n'))));
    // The report's narrow column wraps the words.
    if (!cell.isEmpty()) {
        QVERIFY2(report.join(QLatin1Char(' ')).contains(cell), qPrintable(report.join(QLatin1Char('\n'))));
    }

    // Saved and opened again: the same cells, file and report.
    const QString assay = m_dir.filePath(QStringLiteral("unfitted.qella"));
    QVERIFY2(PersistenceHandler(QUrl::fromLocalFile(assay)).save(workspace), "assay not saved");
    // The assay is loaded back from the file just saved.
    const auto loaded = PersistenceHandler(QUrl::fromLocalFile(assay)).load();
    QVERIFY(loaded);
    const QString reloaded = m_dir.filePath(QStringLiteral("unfitted-reloaded.csv"));
    QVERIFY2(PersistenceHandler(QUrl::fromLocalFile(reloaded)).save(loaded), "CSV not written");
    QCOMPARE(shownCells(loaded), QStringList({cell, cell}));
    // The CSV file of the loaded assay must match byte for byte, and its report must match line
    // for line.
    QCOMPARE(QString::fromUtf8(readAll(reloaded)), QString::fromUtf8(readAll(csv)));
    QCOMPARE(reportLines(loaded, QStringLiteral("unfitted-reloaded.pdf")), report);
}

void TestCsvEvaluation::reasonsPrintedWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("cell");

    // Three standards with 4PL give the "too few" reason, because the reason says the method needs
    // 4.
    const int fourPL = StandardCurve::FourPLRegression;
    QTest::newRow("en, too few standards")
        << "en" << fourPL << true
        << "Too few standards: 3 of the 4 the fitting method needs have a known concentration and a reading";
    QTest::newRow("de, no method") << "de" << int(StandardCurve::NoFitting) << true
                                   << "Keine Methode gewählt";
    QTest::newRow("de, no known concentrations")
        << "de" << fourPL << false << "Keine bekannte Konzentration der Standards";
    QTest::newRow("de, too few standards")
        << "de" << fourPL << true
        << "Zu wenige Standards: 3 der 4, die die Methode braucht, haben bekannte Konzentration und Messwert";
}

// The report's narrow concentration column wraps a curve's reason between its words, in every
// language, so that none is read with a word broken in two or its count cut off.
void TestCsvEvaluation::reasonsPrintedWhole()
{
    QFETCH(QString, language);
    QFETCH(int, mode);
    QFETCH(bool, known);
    QFETCH(QString, cell);
    // A local catalogue for the row's language, installed after m_catalogue so Qt searches it
    // first.
    QTranslator catalogue;
    QVERIFY(AppCatalogues::load(catalogue, QLocale(language)));
    QCoreApplication::installTranslator(&catalogue);
    // The guard removes the catalogue when the test ends, even when a failed check returns early.
    const auto removeCatalogue =
        qScopeGuard([&catalogue] { QCoreApplication::removeTranslator(&catalogue); });

    const auto workspace = newWorkspace(QStringLiteral("Reasons"));
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::FittingMode(mode));
    const auto layout = workspace->plates()->first()->layout();
    const auto standards = curve->standardsModel();
    QHash<int, double> values{{12, 700.0}, {13, 900.0}, {14, 1500.0}};
    while (standards->rowCount() < 3) {
        standards->appendOneRow();
    }
    // Readings are 500, 1000 and 1500, and the standards get known concentrations only where known
    // is set.
    for (int row = 0; row < 3; ++row) {
        if (known) {
            standards->setData(standards->index(row, 0), 10.0 * (row + 1), DataRoles::KnownConcentrationRole);
        }
        layout->assign(row, standards, row);
        values.insert(row, 500.0 * (row + 1));
    }
    addPatients(*evaluation, *layout);
    measure(workspace->plates()->first(), values);
    const auto table = evaluation->samplesTableModel();
    // The test waits until the first sample's last cell holds the translated reason before the
    // report is printed.
    QTRY_COMPARE_WITH_TIMEOUT(table->data(table->index(0, table->columnCount() - 1)).toString(), cell,
                              qel::test::waitBound());
    const QString printed = reportLines(workspace, QStringLiteral("reasons.pdf")).join(QLatin1Char(' '));
    // Lines joined with spaces hold the whole reason only when the report wrapped it between
    // words.
    QVERIFY2(printed.contains(cell), qPrintable(printed));
}

// QTEST_MAIN creates the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestCsvEvaluation)
#include "tst_csvevaluation.moc"
