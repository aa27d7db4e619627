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
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qel::devices::Device;
using qel::devices::SlotStatus;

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
    QVERIFY(qel::devices::simulator::loadSimulator());
    QSettings().clear();
}

void TestAutomaticExport::runAutomaticReadout(const QString& folder,
                                              SingleDeviceWorkflow::AutoExportFlags flags,
                                              const std::function<void(Workspace&)>& setUp)
{
    WorkspaceController controller;
    const auto workspace = controller.workspace();
    const auto workflow = workspace->item<Kelvor96Workflow>();
    QVERIFY(workflow);
    QTRY_VERIFY(workspace->currentDevice());
    const auto reader = workspace->currentDevice();
    const auto samples = new_shared<DataModel>(DataModel::Unknown);
    workspace->plates()->first()->layout()->assign(0, samples, 0);
    workspace->setName(QStringLiteral("Run"));
    workflow->setAutoMode(true);
    workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder));
    workflow->setAutoExportFlags(flags);
    if (setUp) {
        setUp(*workspace);
    }
    QSignalSpy messages(&controller, &WorkspaceController::messageProduced);

    workflow->beginReadout();
    QTRY_COMPARE(workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate-auto-measure"));
    reader->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    QTRY_COMPARE(workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate-remove-plate"));
    // Every file was written: nothing to report.
    QCOMPARE(messages.count(), 0);
    QCOMPARE(workspace->plates()->first()->measurements()->rowCount(), 1);
    workflow->abortReadout();
}

void TestAutomaticExport::automaticReadoutExports()
{
    QTemporaryDir folder;
    runAutomaticReadout(folder.path(), SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_CsvDe |
                                           SingleDeviceWorkflow::AE_Qelx);
    if (QTest::currentTestFailed()) {
        return;
    }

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
    // Real CSV files: the plate's columns head the first section.
    for (int i = 0; i < 2; ++i) {
        QFile csv(QDir(folder.path()).filePath(files.at(i)));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readLine(), QByteArray(",1,2,3,4,5,6,7,8,9,10,11,12\n"));
    }
}

void TestAutomaticExport::takenNamesAreNumberedBeforeTheSuffix()
{
    // Names of earlier exports in the same second (any second of the next minute) are taken.
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -1; second < 60; ++second) {
        QString stamp = now.addSecs(second).toString(Qt::ISODate);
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

    const QStringList numbered =
        QDir(folder.path()).entryList({QStringLiteral("*(1)*")}, QDir::Files, QDir::Name);
    QCOMPARE(numbered.size(), 2);
    QVERIFY2(numbered.at(0).endsWith(QStringLiteral(" (1).csv")) &&
                 !numbered.at(0).contains(QStringLiteral(" de")),
             qPrintable(numbered.at(0)));
    QVERIFY2(numbered.at(1).endsWith(QStringLiteral(" de (1).csv")), qPrintable(numbered.at(1)));
    for (const QString& file : QDir(folder.path()).entryList(QDir::Files)) {
        QFile csv(QDir(folder.path()).filePath(file));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readLine() == "earlier export\n", !numbered.contains(file));
    }
}

// The file written right after the readout holds that readout's verdicts, although
// the fits (slowed down here) are far from done when the readout ends.
void TestAutomaticExport::exportHoldsTheReadoutsVerdicts()
{
    AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(500));
    const auto restoreDelay =
        qScopeGuard([] { AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(0)); });
    QTemporaryDir folder;
    runAutomaticReadout(folder.path(), SingleDeviceWorkflow::AE_Csv, [](Workspace& workspace) {
        const auto evaluation = workspace.item<Evaluation>();
        evaluation->setTemplate(Workspace::QuantitativeTemplate);
        const auto curve = evaluation->standardCurve();
        curve->setFittingMode(StandardCurve::LinearRegression);
        const auto standards = curve->standardsModel();
        while (standards->rowCount() < 3) {
            standards->appendOneRow();
        }
        const auto layout = workspace.plates()->first()->layout();
        for (int row = 0; row < 3; ++row) {
            standards->setData(standards->index(row, 0), 10.0 * row, DataRoles::KnownConcentrationRole);
            layout->assign(24 + row, standards, row);
        }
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
    // Every smart rule has its verdict word; a rule still waiting for its fit would have none.
    for (const QString& title : {QStringLiteral("Plate Orientation"), QStringLiteral("Standards")}) {
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\n%1,(Pass|Warning|Fail),").arg(title))),
                 qPrintable(text));
    }
}

QTEST_MAIN(TestAutomaticExport)
#include "tst_automaticexport.moc"
