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
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qel::devices::Device;
using qel::devices::SlotStatus;

// An automatic readout in the application's own workspace: the files are written
// by the workspace controller, and a format it cannot write yet is reported
// without losing the measurement.
class TestAutomaticExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void automaticReadoutExports();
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

void TestAutomaticExport::automaticReadoutExports()
{
    QTemporaryDir folder;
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
    workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder.path()));
    workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_Qelx);
    QSignalSpy messages(&controller, &WorkspaceController::messageProduced);

    workflow->beginReadout();
    QTRY_COMPARE(workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate-auto-measure"));
    reader->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    QTRY_COMPARE(workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate-remove-plate"));

    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Run \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.qella$"))
                 .match(files.first())
                 .hasMatch(),
             qPrintable(files.first()));
    // The CSV writer is not there yet: one clear message, nothing lost.
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.first().at(1).toString().contains(QStringLiteral(".csv")));
    QCOMPARE(workspace->plates()->first()->measurements()->rowCount(), 1);
    workflow->abortReadout();
}

QTEST_MAIN(TestAutomaticExport)
#include "tst_automaticexport.moc"
