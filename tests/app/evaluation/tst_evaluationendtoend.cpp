// A measured plate evaluates end to end: the application's own workspace binds
// a reader that the real driver plug-in found on the network, the readout runs
// against the reader emulator, and the evaluation, the plate validation, the
// saved assay file and the PDF report hold the results. Discovery broadcasts,
// so this runs only inside the private network namespace of the test runner.

#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "devices/device.h"
#include "devices/devicebroker.h"
#include "evaluation/classification.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/factories.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include "../report/pdftools.h"
#include "discoveryresponder.h"
#include "evaluationworkspace.h"
#include "luminescencehandlers.h"
#include "programfolder.h"
#include "readeremulator.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using evaltest::addRule;
using qel::devices::Device;
using qel::devices::DeviceBroker;
using qel::emulator::DiscoveryResponder;
using qel::emulator::ReaderEmulator;

namespace {
// Binding takes a discovery scan and a poll of the workspace controller (2 s).
const int BindWait = qel::test::waitBound();
// Every other wait, from one readout step to the next or for a model to update, uses this same
// bound, so a slow step fails with a timeout instead of hanging the run.
const int Wait = qel::test::waitBound();
// The serial is advertised in the discovery record, so the driver plug-in sees a reader with this
// serial at the emulator's port.
const QString Serial = QStringLiteral("K96-000456");

// What the reader reads in each well; wells not listed read 100.
QVector<float> plateMap(const QHash<int, float>& wells)
{
    // Starts with all 96 wells at the default reading of 100, so any well left out of the map
    // still returns a value. The result is meant for ReaderEmulator::setPlateMap.
    QVector<float> values(96, 100.0f);
    for (auto it = wells.cbegin(); it != wells.cend(); ++it) {
        // A listed well replaces the default. For example, {16: 9000} sets index 16 and leaves
        // index 15 at 100.
        values[it.key()] = it.value();
    }
    return values;
}

// The standards follow 1000 + 500 * concentration, so a linear fit reads them back exactly.
float linear(double concentration)
{
    // Concentration 5 gives 1000 + 2500 = 3500, and concentration 0 gives 1000, which is the
    // intercept the linear fit should recover.
    return float(1000.0 + 500.0 * concentration);
}

// Each row's value of a table at the given role.
QVariantList column(const QAbstractItemModel& table, int role)
{
    // Reads column 0 only, so the list has one entry per table row, in row order. The round-trip
    // test compares two such lists directly.
    QVariantList values;
    for (int row = 0; row < table.rowCount(); ++row) {
        values << table.data(table.index(row, 0), role);
    }
    return values;
}

// Results of a list of rules: title -> result type.
QHash<QString, int> results(const CompoundPlateValidator& list)
{
    // When two rules share a title, the later row overwrites the earlier one, so the tests give
    // each rule a distinct title.
    QHash<QString, int> byTitle;
    for (int row = 0; row < list.rowCount(); ++row) {
        const QModelIndex index = list.index(row);
        // Result types are stored as ints so that the whole hash can be compared with QCOMPARE
        // against expected hashes built from PlateValidator values.
        byTitle.insert(list.data(index, CompoundPlateValidator::TitleRole).toString(),
                       list.data(index, CompoundPlateValidator::ResultTypeRole).toInt());
    }
    return byTitle;
}

// Returns the workspace's table for the given control or blank label. The quantitative test checks
// the pointer before it assigns wells to it.
QSharedPointer<DataModel> labelTable(const Workspace& workspace, DataRoles::LabelRole role)
{
    return workspace.dataModels()->oneLabelByRole(role);
}

} // namespace

// Drives a single emulated reader through three assays. Each assay starts from a fresh
// WorkspaceController, while the emulator, the discovery responder and the temporary folder live
// for the whole run.
class TestEvaluationEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quantitativeAssay();
    void qualitativeAssay();
    void blankWellsShowTheirReadings();

private:
    // Binds the emulated reader, reads the plate and waits for the end of the readout.
    void readPlate();
    // Saves the workspace as an assay file and reads it into a new workspace.
    QSharedPointer<Workspace> savedAndLoaded(const QString& name);
    // The report's text, page by page joined.
    QString reportText(const QString& name);

    // Holds the private plug-in folder and every saved file. Each test writes under its own file
    // names, so no test reads another test's output.
    QTemporaryDir m_folder;
    // Created once in initTestCase and shared by all tests. Each test sets its own plate map
    // before it reads.
    std::unique_ptr<ReaderEmulator> m_reader;
    std::unique_ptr<DiscoveryResponder> m_responder;
    // Rebuilt in init for every test. cleanup destroys it after the workspace pointers are reset.
    std::unique_ptr<WorkspaceController> m_controller;
    QSharedPointer<Workspace> m_workspace;
    QSharedPointer<Evaluation> m_evaluation;
    QSharedPointer<PlateValidation> m_validation;
};

void TestEvaluationEndToEnd::initTestCase()
{
    // The test case is skipped as a whole, which leaves every member null. cleanup checks for that
    // before it touches the reader.
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1") {
        QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
    }
    // Turns off device debug output so that the discovery and readout traffic does not flood the
    // test log.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.devices.*.debug=false"));
    evaltest::setUpApplication();

    // Only the real plug-in: the simulated reader beside this binary stays out.
    QVERIFY(m_folder.isValid());
    // Only the copied plug-in file is placed in this fresh folder. Loading from the folder
    // therefore registers that one driver.
    QDir root(m_folder.path());
    QVERIFY(root.mkdir(QStringLiteral("devicedrivers")));
    const QString module =
        root.filePath(QStringLiteral("devicedrivers/") +
                      QFileInfo(qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN))).fileName());
    // The plug-in's file name is kept on the copy, and only the directory changes.
    QVERIFY(QFile::copy(qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN)), module));
    DeviceBroker::loadAllDevicePlugins(root.filePath(QStringLiteral("devicedrivers")));

    // Handlers are installed before the emulator listens, so the first client connection already
    // meets the luminescence protocol.
    m_reader = std::make_unique<ReaderEmulator>();
    qel::emulator::installLuminescenceHandlers(*m_reader);
    // listen must succeed before port() is read for the discovery record below.
    QVERIFY(m_reader->listen());
    m_responder = std::make_unique<DiscoveryResponder>();
    // The record ties the advertised serial to the emulator's actual port. A discovery scan then
    // resolves to this emulator.
    m_responder->setRecord(
        DiscoveryResponder::nodeRecord(QStringLiteral("K96-EVAL"), m_reader->port(), Serial));
    QVERIFY(m_responder->bind());
}

void TestEvaluationEndToEnd::init()
{
    // Clears the default QSettings, so anything a previous test stored cannot change how this
    // workspace starts.
    QSettings().clear();
    m_controller = std::make_unique<WorkspaceController>();
    m_workspace = m_controller->workspace();
    QVERIFY(m_workspace);
    // Both items must exist before a test configures them, because each test uses them directly
    // without further checks.
    m_evaluation = m_workspace->item<Evaluation>();
    m_validation = m_workspace->item<PlateValidation>();
    QVERIFY(m_evaluation);
    QVERIFY(m_validation);
    // Smart validation is switched on before the readout. The quantitative test expects its checks
    // to run on the measured plate, and it expects the setting to survive the save.
    m_validation->setSmartValidationEnabled(true);
}

void TestEvaluationEndToEnd::cleanup()
{
    if (m_workspace) {
        // Aborting a readout that is still running lets the reader connection close when the
        // workspace goes away.
        if (const auto workflow = m_workspace->item<Kelvor96Workflow>()) {
            workflow->abortReadout();
        }
    }
    // The cached items are released before the workspace and the controller, so no test member
    // keeps the workspace alive past the controller.
    m_evaluation.reset();
    m_validation.reset();
    m_workspace.reset();
    m_controller.reset();
    if (m_reader) {
        // Waits until the emulator has lost its client. The next test then binds afresh instead of
        // finding the reader still taken.
        QTRY_VERIFY_WITH_TIMEOUT(!m_reader->hasClient(), Wait);
    }
}

void TestEvaluationEndToEnd::readPlate()
{
    // A failed QVERIFY or QTRY here returns only from this helper. Callers therefore check
    // QTest::currentTestFailed afterwards.
    const auto workflow = m_workspace->item<Kelvor96Workflow>();
    QVERIFY(workflow);
    // The workspace binds a device only after a discovery scan and a controller poll, which is why
    // this wait uses BindWait.
    QTRY_VERIFY_WITH_TIMEOUT(m_workspace->currentDevice(), BindWait);
    const auto device = m_workspace->currentDevice();
    // The features arrive after binding. The readout is started only once luminescence and
    // orientation are both reported.
    QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_LuminescenceMeasurement), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_Orientation), Wait);
    workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    workflow->beginReadout();
    // The workflow pauses at the insert-plate prompt. confirmAction before that prompt appears
    // would not advance it.
    QTRY_COMPARE_WITH_TIMEOUT(workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"), Wait);
    workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    // One readout adds exactly one measurement to the first plate.
    QCOMPARE(m_workspace->plates()->first()->measurements()->rowCount(), 1);
}

QSharedPointer<Workspace> TestEvaluationEndToEnd::savedAndLoaded(const QString& name)
{
    // Returns a null pointer when the save fails and logs the reason. Callers QVERIFY the result.
    const QString path = QDir(m_folder.path()).filePath(name);
    const auto saved = m_controller->save(QUrl::fromLocalFile(path));
    if (!saved.first) {
        qWarning() << "save failed:" << saved.second;
        return {};
    }
    // The file is loaded by a separate PersistenceHandler, so the loaded workspace shares nothing
    // with the live one.
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    return handler.load();
}

QString TestEvaluationEndToEnd::reportText(const QString& name)
{
    const QString path = QDir(m_folder.path()).filePath(name);
    // The same save call writes the PDF here, just as it writes the assay and CSV files under the
    // other names.
    const auto saved = m_controller->save(QUrl::fromLocalFile(path));
    if (!saved.first) {
        qWarning() << "PDF export failed:" << saved.second;
        return {};
    }
    // Pages are joined with newlines, and the row-A regular expression in
    // blankWellsShowTheirReadings anchors on them.
    return pdftools::pageTexts(path).join(QLatin1Char('\n'));
}

void TestEvaluationEndToEnd::quantitativeAssay()
{
    // The template is chosen first, so the standard curve and the samples model read below belong
    // to the quantitative setup.
    m_evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = m_evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto standards = curve->standardsModel();
    QVERIFY(standards);
    const auto samples = m_evaluation->samplesModel();
    const auto layout = m_workspace->plates()->first()->layout();

    // Six standards in duplicate in row A, three samples in row B (the first
    // in duplicate), two total-activity controls for the user's rules.
    const QList<double> concentrations{0, 1, 2, 5, 10, 20};
    QHash<int, float> map;
    for (int row = 0; row < concentrations.size(); ++row) {
        // Standard row r fills wells 2r and 2r+1. Row 0 takes wells 0 and 1, and row 5 takes wells
        // 10 and 11, which fills row A.
        for (int well : {2 * row, 2 * row + 1}) {
            layout->assign(well, standards, row);
            map.insert(well, linear(concentrations.at(row)));
        }
        // The known concentration is stored on the standards row itself. Every well assigned to
        // that row shares it.
        standards->setData(standards->index(row), concentrations.at(row), DataRoles::KnownConcentrationRole);
    }
    // Wells 12 and 13 both read 2500 (concentration 3) as a duplicate of sample 0. Well 14 reads
    // 4750 (7.5) and well 15 reads 8500 (15).
    const QList<QPair<int, double>> sampleWells{{12, 3}, {13, 3}, {14, 7.5}, {15, 15}};
    layout->assign(12, samples, 0);
    layout->assign(13, samples, 0);
    layout->assign(14, samples, 1);
    layout->assign(15, samples, 2);
    for (const auto& [well, concentration] : sampleWells) {
        map.insert(well, linear(concentration));
    }
    const auto ta = labelTable(*m_workspace, DataRoles::TAControlLabelRole);
    QVERIFY(ta);
    // Both total-activity wells read 9000. "TA>5000" should therefore pass and "TA<100" should
    // fail.
    layout->assign(16, ta, 0);
    layout->assign(17, ta, 0);
    map.insert(16, 9000);
    map.insert(17, 9000);
    m_reader->setPlateMap(plateMap(map));
    addRule(*m_validation, QStringLiteral("Activity"), QStringLiteral("TA>5000"));
    addRule(*m_validation, QStringLiteral("Too low"), QStringLiteral("TA<100"));

    readPlate();
    // Stops here if readPlate failed, since no measurement exists for the checks below.
    if (QTest::currentTestFailed()) {
        return;
    }

    // The curve refits after the readout; the samples read back through it.
    QTRY_VERIFY_WITH_TIMEOUT(!curve->isStale() && curve->fitter() && curve->fitter()->isValid(), Wait);
    const auto table = m_evaluation->samplesTableModel();
    // Four sample wells collapse into three rows, one per sample, with the duplicate wells
    // averaged.
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, Wait);
    const QList<double> expected{3, 7.5, 15};
    // Waits until the last row has a concentration, then reads all three.
    QTRY_VERIFY_WITH_TIMEOUT(column(*table, DataRoles::ConcentrationRole).value(2).isValid(), Wait);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex cell = table->index(row, 0);
        const double mean = table->data(cell, DataRoles::MeasuredQuantityRole).toDouble();
        const double concentration = table->data(cell, DataRoles::ConcentrationRole).toDouble();
        // The table must agree exactly with the curve's own conversion. Sample 0's mean 2500 gives
        // (2500 - 1000) / 500 = 3.
        QCOMPARE(concentration, curve->concentration(mean));
        // Exact standards give an exact line, so the expected concentrations come back to within
        // 1e-6.
        QVERIFY2(qAbs(concentration - expected.at(row)) < 1e-6, qPrintable(QString::number(concentration)));
    }

    // The validation judges the measured plate.
    const QHash<QString, int> custom{{QStringLiteral("Activity"), int(PlateValidator::Pass)},
                                     {QStringLiteral("Too low"), int(PlateValidator::Fail)}};
    QTRY_COMPARE_WITH_TIMEOUT(results(*m_validation->customValidation()), custom, Wait);
    // One failing rule makes the custom validation fail as a whole, even though "Activity" passes.
    QCOMPARE(m_validation->customValidation()->overallResult(), PlateValidator::Fail);
    // Smart results appear after the refit. Waiting for the "Standards" entry avoids reading a
    // partial list.
    QTRY_VERIFY_WITH_TIMEOUT(
        results(*m_validation->smartValidation()).value(QStringLiteral("Standards"), -1) != -1, Wait);
    const auto smart = results(*m_validation->smartValidation());
    // The duplicate wells read identical values, so the replicate check passes.
    QCOMPARE(smart.value(QStringLiteral("Replicates")), int(PlateValidator::Pass));
    QCOMPARE(smart.value(QStringLiteral("Standards")), int(PlateValidator::Pass));
    // The reader read the wells in use only: where a turned plate would have its standards
    // nothing was read, so the orientation cannot be told. That is said without a verdict, and
    // the good plate's headline stays Pass.
    QCOMPARE(smart.value(QStringLiteral("Plate Orientation")), int(PlateValidator::NotApplicable));
    QCOMPARE(m_validation->smartValidation()->overallResult(), PlateValidator::Pass);
    // With results present, the validation's delegate is shown in the result view.
    QVERIFY(m_validation->delegateVisible(AbstractWorkspaceItem::ResultView));

    // Saving and loading keeps the assay, its fit, its results and its rules.
    const auto loaded = savedAndLoaded(QStringLiteral("quantitative.qella"));
    QVERIFY(loaded);
    const auto evaluation = loaded->item<Evaluation>();
    QVERIFY(evaluation);
    // The template and the fitting mode come back from the file. The fit must become current again
    // before concentrations are compared.
    QCOMPARE(evaluation->evaluationTemplate(), Workspace::QuantitativeTemplate);
    QCOMPARE(evaluation->standardCurve()->fittingMode(), StandardCurve::LinearRegression);
    QTRY_VERIFY_WITH_TIMEOUT(!evaluation->standardCurve()->isStale(), Wait);
    const auto loadedTable = evaluation->samplesTableModel();
    // The loaded concentrations must equal the live table's concentrations row for row.
    QTRY_COMPARE_WITH_TIMEOUT(column(*loadedTable, DataRoles::ConcentrationRole),
                              column(*table, DataRoles::ConcentrationRole), Wait);
    const auto validation = loaded->item<PlateValidation>();
    QVERIFY(validation->smartValidationEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(results(*validation->customValidation()), custom, Wait);
    // The smart results after loading must match the hash taken from the live workspace, including
    // the not-applicable orientation.
    QTRY_COMPARE_WITH_TIMEOUT(results(*validation->smartValidation()), smart, Wait);

    // The report holds the fit's properties and the validation section.
    const QString text = reportText(QStringLiteral("quantitative.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Fitting Properties")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("R²")));
    QVERIFY(text.contains(QStringLiteral("Assay Validation")));
    // The report marks Pass with ✓ and Fail with "-". The strings below check each rule's mark,
    // title and formula on one line.
    QVERIFY2(text.contains(QStringLiteral("Smart Validation (✓ Pass)")), qPrintable(text));
    // The check that could not compare says why, without a mark.
    QVERIFY2(
        text.contains(QStringLiteral("Not applicable Plate Orientation Could not be checked: the wells of a "
                                     "turned plate's standards were not read.")),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Custom Validation (- Fail)")));
    QVERIFY(text.contains(QStringLiteral("✓ Pass Activity TA>5000")));
    QVERIFY(text.contains(QStringLiteral("- Fail Too low TA<100")));
}

void TestEvaluationEndToEnd::qualitativeAssay()
{
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto classification = m_evaluation->classification();
    // The user's input is the reading itself; below the cut-off control's mean a well is negative.
    classification->inputFormula()->setText(QStringLiteral("RLU"));
    emit classification->inputFormula()->accepted();
    // Row 1 of the classification takes its bound from the CUT control. The round trip later
    // checks that this text survives.
    classification->setData(classification->index(1), QStringLiteral("CUT"), Classification::BoundTextRole);
    const auto layout = m_workspace->plates()->first()->layout();
    const auto samples = m_evaluation->samplesModel();
    QHash<int, float> map;
    // Captures layout and map by reference, so each call assigns a well and records its reading in
    // one step.
    const auto assign = [&](int well, const QSharedPointer<DataModel>& table, int row, float value) {
        layout->assign(well, table, row);
        map.insert(well, value);
    };
    for (int well : {0, 1}) {
        // Positive controls read 9000, negative controls 1000 and cut-off controls 5000. The
        // cut-off mean of 5000 is therefore the bound.
        assign(well, labelTable(*m_workspace, DataRoles::PositiveControlLabelRole), 0, 9000);
    }
    for (int well : {2, 3}) {
        assign(well, labelTable(*m_workspace, DataRoles::NegativeControlLabelRole), 0, 1000);
    }
    for (int well : {4, 5}) {
        assign(well, labelTable(*m_workspace, DataRoles::CutOffControlLabelRole), 0, 5000);
    }
    // Against the cut-off of 5000, 9500 is Positive, 800 is Negative and 6000 is Positive.
    assign(12, samples, 0, 9500);
    assign(13, samples, 1, 800);
    assign(14, samples, 2, 6000);
    m_reader->setPlateMap(plateMap(map));
    // "POS>NEG" compares 9000 with 1000, so it should pass.
    addRule(*m_validation, QStringLiteral("Separation"), QStringLiteral("POS>NEG"));

    readPlate();
    if (QTest::currentTestFailed()) {
        return;
    }

    const auto table = m_evaluation->samplesTableModel();
    const QVariantList classes{QStringLiteral("Positive"), QStringLiteral("Negative"),
                               QStringLiteral("Positive")};
    // On timeout the message shows the classification status, the bounds error, row 0's cells and
    // the row count.
    QTRY_VERIFY2_WITH_TIMEOUT(column(*table, DataRoles::ClassificationTextRole) == classes,
                              qPrintable(QStringLiteral("status %1 error '%2' input %3 rows %4")
                                             .arg(int(classification->status()))
                                             .arg(classification->boundsErrorString())
                                             .arg([&] {
                                                 QStringList cells;
                                                 for (int c = 0; c < table->columnCount(); ++c) {
                                                     cells << table->data(table->index(0, c)).toString();
                                                 }
                                                 return cells.join('|');
                                             }())
                                             .arg(table->rowCount())),
                              Wait);
    // The classification must report no error once the classes are right.
    QCOMPARE(classification->status(), Classification::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(m_validation->customValidation()->overallResult(), PlateValidator::Pass, Wait);

    const auto loaded = savedAndLoaded(QStringLiteral("qualitative.qella"));
    QVERIFY(loaded);
    const auto evaluation = loaded->item<Evaluation>();
    QCOMPARE(evaluation->evaluationTemplate(), Workspace::QualitativeTemplate);
    // The bound text of row 1 is written to the file and read back unchanged.
    QCOMPARE(evaluation->classification()
                 ->data(evaluation->classification()->index(1), Classification::BoundTextRole)
                 .toString(),
             QStringLiteral("CUT"));
    QTRY_COMPARE_WITH_TIMEOUT(column(*evaluation->samplesTableModel(), DataRoles::ClassificationTextRole),
                              classes, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(loaded->item<PlateValidation>()->customValidation()->overallResult(),
                              PlateValidator::Pass, Wait);

    const QString text = reportText(QStringLiteral("qualitative.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Custom Validation (✓ Pass)")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("✓ Pass Separation POS>NEG")));
}

void TestEvaluationEndToEnd::blankWellsShowTheirReadings()
{
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto classification = m_evaluation->classification();
    classification->inputFormula()->setText(QStringLiteral("RLU"));
    emit classification->inputFormula()->accepted();
    classification->setData(classification->index(1), QStringLiteral("CUT"), Classification::BoundTextRole);
    const auto plate = m_workspace->plates()->first();
    // Blank subtraction is turned on before the readout, so the reduced values are computed from
    // the first measurement.
    plate->dataReduction()->step(Plate::PlateBlankSubtractionStep)->setEnabled(true);
    const auto layout = plate->layout();
    QHash<int, float> map;
    const auto assign = [&](int well, DataRoles::LabelRole role, float value) {
        layout->assign(well, labelTable(*m_workspace, role), 0);
        map.insert(well, value);
    };
    // The blank reads above the cut-off; blank-subtracted it sits at zero.
    assign(0, DataRoles::PlateBlankLabelRole, 100);
    assign(1, DataRoles::PlateBlankLabelRole, 101);
    assign(2, DataRoles::PositiveControlLabelRole, 148.25f);
    assign(3, DataRoles::NegativeControlLabelRole, 102);
    assign(4, DataRoles::CutOffControlLabelRole, 130);
    layout->assign(12, m_evaluation->samplesModel(), 0);
    map.insert(12, 140);
    m_reader->setPlateMap(plateMap(map));

    readPlate();
    if (QTest::currentTestFailed()) {
        return;
    }
    // The window shows the readings of the blank wells, the reduced values of the others.
    QTRY_COMPARE_WITH_TIMEOUT(layout->shownQuantity(0).toDouble(), 100.0, Wait);
    QCOMPARE(layout->shownQuantity(1).toDouble(), 101.0);
    QCOMPARE(layout->shownQuantity(2).toDouble(), 47.75);

    // The blank is classified on its reduced mean (0), below the cut-off (29.5),
    // though its readings lie above it.
    const auto controls = m_evaluation->controlsTableModel();
    // Scans the controls table for the blank's row. It stays -1 if no row carries the plate-blank
    // label.
    int blankRow = -1;
    for (int row = 0; row < controls->rowCount(); ++row) {
        if (controls->data(controls->index(row, 0), DataRoles::LabelRoleRole).toInt() ==
            DataRoles::PlateBlankLabelRole) {
            blankRow = row;
        }
    }
    QVERIFY(blankRow >= 0);
    // The blank's reduced mean of 0 lies below the cut-off of 29.5, so it is Negative even though
    // its readings of 100 and 101 exceed 29.5.
    QTRY_COMPARE_WITH_TIMEOUT(
        controls->data(controls->index(blankRow, 0), DataRoles::ClassificationTextRole).toString(),
        QStringLiteral("Negative"), Wait);

    // The export's plate grid holds what the window shows.
    const QString csvPath = QDir(m_folder.path()).filePath(QStringLiteral("blank.csv"));
    // The CSV is written through the same controller save as the other files.
    QVERIFY(m_controller->save(QUrl::fromLocalFile(csvPath)).first);
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 1 && !lines.at(0).isEmpty());
    const QStringList rowA = lines.at(1).split(lines.at(0).at(0));
    QVERIFY2(rowA.size() > 3, qPrintable(lines.at(1)));
    QCOMPARE(rowA.at(1), QStringLiteral("100"));
    QCOMPARE(rowA.at(2), QStringLiteral("101"));
    // The CSV rounds 47.75 to "48", while the window shows 47.75.
    QCOMPARE(rowA.at(3), QStringLiteral("48"));
    // The number formats differ; the quantity is the same.

    const QString text = reportText(QStringLiteral("blank.pdf"));
    // Matches a line that starts with "A" followed by three tokens. Capture 1 is the line start,
    // so captures 2 to 4 are wells A1 to A3.
    const QRegularExpression plateRowA(QStringLiteral("(^|\n)\\s*A\\s+(\\S+)\\s+(\\S+)\\s+(\\S+)"));
    const QRegularExpressionMatch found = plateRowA.match(text);
    QVERIFY2(found.hasMatch(), qPrintable(text));
    // The raw readings must match exactly. The reduced value may be rounded in the report, hence
    // the tolerance of 0.5.
    QVERIFY2(found.captured(2).toDouble() == 100.0 && found.captured(3).toDouble() == 101.0 &&
                 qAbs(found.captured(4).toDouble() - 47.75) <= 0.5,
             qPrintable(found.captured(0)));
}

// Runs initTestCase once, then wraps each test slot in init and cleanup.
QTEST_MAIN(TestEvaluationEndToEnd)
#include "tst_evaluationendtoend.moc"
