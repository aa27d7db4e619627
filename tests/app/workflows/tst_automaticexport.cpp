/*
 * Drives automatic readouts of the Kelvor96 workflow in the application's workspace controller
 * against the loaded simulator reader, and checks the files written into a temporary export
 * folder. runAutomaticReadout is the shared path: it assigns a sample well, turns on auto mode
 * with the folder and export flags, lets the caller add standards, reports an occupied plate and
 * waits for the remove-plate prompt. The tests then check file names with their timestamp and
 * numbering, CSV heads and dialects, the validation verdicts, and the stop when the folder is
 * gone.
 */
#include "csvoptions.h"
#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "ostrelcontext.h"
#include "serialization/factories.h"
#include "simulator/simulatorcontrol.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qel::devices::Device;
using qel::devices::SlotStatus;

namespace {

// A quantitative assay with a linear curve through three standards, `step` ng/ml apart,
// from `firstWell` on.
void addLinearCurve(Workspace& workspace, double step, int firstWell)
{
    // The workspace's evaluation becomes quantitative with a linear regression fit.
    const auto evaluation = workspace.item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto standards = curve->standardsModel();
    // Rows are appended until three exist; existing rows are reused.
    while (standards->rowCount() < 3) {
        standards->appendOneRow();
    }
    const auto layout = workspace.plates()->first()->layout();
    for (int row = 0; row < 3; ++row) {
        // Concentrations are 0, step and 2·step: step 10 gives 0, 10 and 20 ng/ml in wells
        // firstWell to firstWell + 2.
        standards->setData(standards->index(row, 0), step * row, DataRoles::KnownConcentrationRole);
        layout->assign(firstWell + row, standards, row);
    }
}

} // namespace

// An automatic readout in the application's own workspace: the files are written
// by the workspace controller and never replace an earlier export.
class TestAutomaticExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void automaticReadoutExports();
    void takenNamesAreNumberedBeforeTheSuffix();
    void exportHoldsTheReadoutsVerdicts();
    void germanFileCarriesTheSameNumbers_data();
    void germanFileCarriesTheSameNumbers();
    void folderGoneStopsAutomaticMode();

private:
    void runAutomaticReadout(const QString& folder, SingleDeviceWorkflow::AutoExportFlags flags,
                             const std::function<void(Workspace&)>& setUp = {});
};

void TestAutomaticExport::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
    // Every readout here needs the simulator reader to become the current device.
    QVERIFY(qel::devices::simulator::loadSimulator());
    // Each run starts from empty application settings.
    QSettings().clear();
}

void TestAutomaticExport::runAutomaticReadout(const QString& folder,
                                              SingleDeviceWorkflow::AutoExportFlags flags,
                                              const std::function<void(Workspace&)>& setUp)
{
    // A new controller per call, with its own workspace and workflow.
    WorkspaceController controller;
    const auto workspace = controller.workspace();
    const auto workflow = workspace->item<Kelvor96Workflow>();
    QVERIFY(workflow);
    // Waits until the simulator reader was found and made current.
    QTRY_VERIFY_WITH_TIMEOUT(workspace->currentDevice(), qel::test::waitBound());
    const auto reader = workspace->currentDevice();
    const auto samples = new_shared<DataModel>(DataModel::Unknown);
    workspace->plates()->first()->layout()->assign(0, samples, 0);
    // "Run" is the prefix every exported file name is matched against.
    workspace->setName(QStringLiteral("Run"));
    workflow->setAutoMode(true);
    workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder));
    workflow->setAutoExportFlags(flags);
    if (setUp) {
        setUp(*workspace);
    }
    // Made before the readout so any message about a file that could not be written is counted.
    QSignalSpy messages(&controller, &WorkspaceController::messageProduced);

    workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-auto-measure"), qel::test::waitBound());
    // Reporting an occupied slot stands for an inserted plate; auto mode then measures without a
    // confirmation.
    reader->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    // By the remove-plate prompt the readout's files are expected written.
    QTRY_COMPARE_WITH_TIMEOUT(workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-remove-plate"), qel::test::waitBound());
    // Every file was written: nothing to report.
    QCOMPARE(messages.count(), 0);
    // One readout gives one measurement row.
    QCOMPARE(workspace->plates()->first()->measurements()->rowCount(), 1);
    // Ends auto mode so the workflow no longer waits for the next plate when the controller is
    // destroyed.
    workflow->abortReadout();
}

void TestAutomaticExport::automaticReadoutExports()
{
    QTemporaryDir folder;
    runAutomaticReadout(folder.path(), SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_CsvDe |
                                           SingleDeviceWorkflow::AE_Qelx);
    // A failed QVERIFY inside the helper returns only from the helper, so the failure is checked
    // here.
    if (QTest::currentTestFailed()) {
        return;
    }

    // The date and time with "-" between time fields, as the names in
    // takenNamesAreNumberedBeforeTheSuffix are built.
    const QString stamp = QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d");
    const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 3);
    // In name order: " de.csv" sorts before ".csv".
    const QStringList patterns{QStringLiteral("^Run %1 de\\.csv$"), QStringLiteral("^Run %1\\.csv$"),
                               QStringLiteral("^Run %1\\.qella$")};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(QRegularExpression(patterns.at(i).arg(stamp)).match(files.at(i)).hasMatch(),
                 qPrintable(files.at(i)));
    }
    // Real CSV files, the German one with semicolons: the plate's columns head the first section.
    const QList<QByteArray> heads{";1;2;3;4;5;6;7;8;9;10;11;12\n", ",1,2,3,4,5,6,7,8,9,10,11,12\n"};
    for (int i = 0; i < 2; ++i) {
        QFile csv(QDir(folder.path()).filePath(files.at(i)));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readLine(), heads.at(i));
    }
}

void TestAutomaticExport::takenNamesAreNumberedBeforeTheSuffix()
{
    // Names of earlier exports in the same second (any second of the next minute) are taken.
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    // From one second before now to 59 seconds after: 61 stamps, so any stamp the export picks in
    // that window is already taken.
    for (int second = -1; second < 60; ++second) {
        QString stamp = now.addSecs(second).toString(Qt::ISODate);
        // ISO date with the T as a blank and colons as "-", matching the stamp in export names.
        stamp.replace(QLatin1Char('T'), QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char('-'));
        for (const QString& suffix : {QStringLiteral(".csv"), QStringLiteral(" de.csv")}) {
            QFile taken(QDir(folder.path()).filePath(QStringLiteral("Run ") + stamp + suffix));
            QVERIFY(taken.open(QIODevice::WriteOnly));
            taken.write("earlier export\n");
        }
    }
    runAutomaticReadout(folder.path(), SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_CsvDe);
    if (QTest::currentTestFailed()) {
        return;
    }

    // Only the files that received a number.
    const QStringList numbered =
        QDir(folder.path()).entryList({QStringLiteral("*(1)*")}, QDir::Files, QDir::Name);
    QCOMPARE(numbered.size(), 2);
    // The number goes before the suffix: "Run <stamp> (1).csv" and "Run <stamp> de (1).csv",
    // sorted with the plain one first.
    QVERIFY2(numbered.at(0).endsWith(QStringLiteral(" (1).csv")) &&
                 !numbered.at(0).contains(QStringLiteral(" de")),
             qPrintable(numbered.at(0)));
    QVERIFY2(numbered.at(1).endsWith(QStringLiteral(" de (1).csv")), qPrintable(numbered.at(1)));
    for (const QString& file : QDir(folder.path()).entryList(QDir::Files)) {
        QFile csv(QDir(folder.path()).filePath(file));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Earlier files keep their text; only the numbered ones are new.
        QCOMPARE(csv.readLine() == "earlier export\n", !numbered.contains(file));
    }
}

// The file written right after the readout holds that readout's verdicts, although
// the fits (slowed down here) are far from done when the readout ends.
void TestAutomaticExport::exportHoldsTheReadoutsVerdicts()
{
    // Fits take 500 ms so they are still running when the readout ends; the guard sets the delay
    // back to 0.
    AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(500));
    const auto restoreDelay =
        qScopeGuard([] { AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(0)); });
    QTemporaryDir folder;
    runAutomaticReadout(folder.path(), SingleDeviceWorkflow::AE_Csv, [](Workspace& workspace) {
        // Standards in wells 24 to 26 at 0, 10 and 20 ng/ml, with smart validation on.
        addLinearCurve(workspace, 10.0, 24);
        workspace.item<PlateValidation>()->setSmartValidationEnabled(true);
    });
    if (QTest::currentTestFailed()) {
        return;
    }
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile csv(QDir(folder.path()).filePath(files.first()));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // Every smart rule has its verdict word, or says why it could not judge; a rule still waiting
    // for its fit would have neither.
    for (const QString& title : {QStringLiteral("Plate Orientation"), QStringLiteral("Standards")}) {
        // The title starts a line and is followed either by a verdict word and a comma or by "Not
        // applicable," and a non-blank reason.
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("\\n%1,((Pass|Warning|Fail),|Not applicable,\\S)").arg(title))),
                 qPrintable(text));
    }
}

void TestAutomaticExport::germanFileCarriesTheSameNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("decimal");

    // The columns give the locale, whether custom options are on, and the delimiter and decimal
    // sign expected in the plain file.
    QTest::newRow("English options") << "en_US" << false << ","
                                     << ".";
    QTest::newRow("custom options") << "en_US" << true << "\t"
                                    << ".";
    QTest::newRow("German options") << "de_DE" << false << ";"
                                    << ",";
}

// The " de" file is German whatever the options say (decimal comma, semicolons), the
// plain file follows the options; read back, both hold the same numbers.
void TestAutomaticExport::germanFileCarriesTheSameNumbers()
{
    QFETCH(QString, locale);
    QFETCH(bool, custom);
    QFETCH(QString, delimiter);
    QFETCH(QString, decimal);
    // With no custom options the plain file follows the default locale.
    QLocale::setDefault(QLocale(locale));
    CsvOptions* options = OstrelContext::instance()->csvOptions();
    // The CSV options are shared through OstrelContext, so locale and options are put back even
    // when a check fails.
    const auto restore = qScopeGuard([options] {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        options->setCustomCsv(false);
    });
    options->setCustomCsv(custom);
    if (custom) {
        // Custom options fix a decimal point and the row's tab delimiter.
        options->setDecimalPoint(QLatin1Char('.'));
        options->setDelimiter(delimiter);
    }

    QTemporaryDir folder;
    runAutomaticReadout(folder.path(), SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_CsvDe,
                        [](Workspace& workspace) {
                            // Concentrations with decimals: standards 0, 0.3 and 0.6 ng/ml.
                            addLinearCurve(workspace, 0.3, 25);
                        });
    if (QTest::currentTestFailed()) {
        return;
    }
    const QStringList files =
        QDir(folder.path()).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    // " de.csv" sorts first, so files.at(0) is German and files.at(1) the plain file.
    QVERIFY2(files.at(0).endsWith(QStringLiteral(" de.csv")), qPrintable(files.at(0)));

    // Each file in its own dialect; every field of one is the same text or the same number
    // in the other.
    static const char* script =
        "import csv, re, sys\n"
        "def rows(path, delimiter):\n"
        "    with open(path, newline='', encoding='utf-8') as f:\n"
        "        return list(csv.reader(f, delimiter=delimiter, strict=True))\n"
        "plain = rows(sys.argv[1], sys.argv[2])\n"
        "german = rows(sys.argv[3], ';')\n"
        "point = re.escape(sys.argv[4])\n"
        "if len(plain) != len(german):\n"
        "    sys.exit('%d rows against %d' % (len(plain), len(german)))\n"
        "decimals = 0\n"
        "for p, g in zip(plain, german):\n"
        "    if len(p) != len(g):\n"
        "        sys.exit('fields differ: %r %r' % (p, g))\n"
        "    for a, b in zip(p, g):\n"
        "        x = re.fullmatch(r'(-?[0-9]+(?:' + point + r'[0-9]+)?(?:e[-+][0-9]+)?)( .*)?', a)\n"
        "        y = re.fullmatch(r'(-?[0-9]+(?:,[0-9]+)?(?:e[-+][0-9]+)?)( .*)?', b)\n"
        "        if x and y and float(x.group(1).replace(sys.argv[4], '.')) == float(y.group(1).replace(',', "
        "'.')) and x.group(2) == y.group(2):\n"
        "            decimals += ',' in y.group(1)\n"
        "        elif a != b:\n"
        "            sys.exit('%r against %r' % (a, b))\n"
        "print(decimals)\n";
    // The script parses both files strictly and compares them field by field: numbers, with an
    // optional exponent and text after a blank, must have equal values; other fields must have
    // equal text; it prints how many German fields carry a decimal comma.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script),
                                                      QDir(folder.path()).filePath(files.at(1)), delimiter,
                                                      QDir(folder.path()).filePath(files.at(0)), decimal});
    // False on a time-out or when python3 cannot start.
    QVERIFY(python.waitForFinished(qel::test::waitBound()));
    const QByteArray output = python.readAllStandardOutput().trimmed();
    // sys.exit with a text writes it to standard error and exits with code 1, so the mismatch is
    // shown.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    // Concentrations and curve properties carry a decimal comma in the German file.
    QVERIFY2(output.toInt() >= 3, output.constData());
}

// The export folder removed while automatic mode waits for a plate: the plate is
// read, its files cannot be written, and automatic mode stops there as failed with
// the plate's results kept in the workspace, never read over by the next plate.
void TestAutomaticExport::folderGoneStopsAutomaticMode()
{
    QTemporaryDir parent;
    // A subfolder, so it can be removed while the temporary parent stays.
    const QString folder = parent.filePath(QStringLiteral("exports"));
    QVERIFY(QDir().mkdir(folder));
    WorkspaceController controller;
    const auto workspace = controller.workspace();
    const auto workflow = workspace->item<Kelvor96Workflow>();
    QTRY_VERIFY_WITH_TIMEOUT(workspace->currentDevice(), qel::test::waitBound());
    const auto reader = workspace->currentDevice();
    workspace->plates()->first()->layout()->assign(0, new_shared<DataModel>(DataModel::Unknown), 0);
    workflow->setAutoMode(true);
    workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder));
    workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
    QSignalSpy messages(&controller, &WorkspaceController::messageProduced);

    workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-auto-measure"), qel::test::waitBound());
    // Removed after the workflow waits for a plate and before the plate arrives.
    QVERIFY(QDir(folder).removeRecursively());
    reader->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    // The failed export ends the readout with its own end state.
    QTRY_COMPARE_WITH_TIMEOUT(workflow->readoutEnd(), SingleDeviceWorkflow::AutoExportFailed,
                              qel::test::waitBound());
    QVERIFY(!workflow->readoutEndReason().isEmpty());
    // The plate whose files failed is not counted as done.
    QCOMPARE(workflow->autoModePlates(), 0);
    QVERIFY(!workflow->isReadoutActive());
    // Exactly one message about the failed write.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(workspace->plates()->first()->measurements()->rowCount(), 1);
    // The kept results are unsaved, so the workspace is dirty.
    QVERIFY(workspace->isDirty());

    // The next plate is not read over them.
    reader->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Empty));
    // Empty then occupied stands for swapping in a new plate.
    reader->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    // One pass of events is given for a readout to start; none may.
    QCoreApplication::processEvents();
    QVERIFY(!workflow->isReadoutActive());
    QCOMPARE(workspace->plates()->first()->measurements()->rowCount(), 1);
}

// A full application object, unlike the GUI-less update tests.
QTEST_MAIN(TestAutomaticExport)
#include "tst_automaticexport.moc"
