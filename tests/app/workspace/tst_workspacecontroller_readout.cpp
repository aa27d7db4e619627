// A workspace given up while its readout runs: the window asks first, as closing does, and
// what the readout began on the reader ends with it, whichever way the workspace goes.

#include "tst_workspacecontroller.h"

#include "testtime.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"

#include "simulator/simulatorcontrol.h"

#include <QSignalSpy>
#include <QTest>

using qel::devices::Device;
namespace sim = qel::devices::simulator;

namespace {
// Begins a readout in the workspace's workflow and lets the reader hold its measurement
// until the test finishes it; false when the reader did not start measuring.
bool startHeldReadout(const QSharedPointer<Workspace>& workspace)
{
    const auto workflow = workspace->item<Kelvor96Workflow>();
    auto* reader = sim::control(workspace->currentDevice().data());
    if (!workflow || !reader) {
        return false;
    }
    // A plate with samples to read.
    const auto samples = new_shared<DataModel>(DataModel::Unknown);
    workspace->dataModels()->append(samples);
    workspace->plates()->first()->layout()->assign(0, samples, 0);
    // A reader bound a moment ago still reads its capabilities.
    if (!QTest::qWaitFor(
            [&] {
                return workflow->readerPresent() &&
                       workspace->currentDevice()->hasFeature(Device::DF_LuminescenceMeasurement);
            },
            qel::test::waitBound())) {
        return false;
    }
    sim::Outcome held;
    held.hold = true;
    reader->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
    workflow->beginReadout();
    if (!QTest::qWaitFor(
            [&] {
                return workflow->actionRequired() &&
                       workflow->currentStep() == Kelvor96Workflow::InsertPlateStep;
            },
            qel::test::waitBound())) {
        return false;
    }
    workflow->confirmAction();
    return QTest::qWaitFor([&] { return reader->runningFeature() == Device::DF_LuminescenceMeasurement; },
                           qel::test::waitBound());
}
} // namespace

void TestWorkspaceController::replacingAReadoutAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("New") << "new" << false;
    QTest::newRow("New, unsaved work") << "new" << true;
    QTest::newRow("Open, asked before the dialog") << "dialog" << false;
    QTest::newRow("Open, the file chosen") << "open" << false;
    QTest::newRow("Open, the file dropped") << "drop" << true;
}

// Opening or making another workspace while a readout runs asks first, saying what would be
// lost; a No keeps the readout reading. A Yes aborts it as Abort does, the reader's measurement
// included, before the reader is handed to the new workspace, whose readout log says why.
void TestWorkspaceController::replacingAReadoutAsks()
{
    QFETCH(QString, how);
    QFETCH(bool, unsaved);
    const QString path = m_dir->filePath(QStringLiteral("other.qella"));
    QVERIFY(m_controller->save(QUrl::fromLocalFile(path)).first);
    const auto workspace = m_controller->workspace();
    const auto workflow = workspace->item<Kelvor96Workflow>();
    const auto device = workspace->currentDevice();
    QVERIFY(startHeldReadout(workspace));
    auto* reader = sim::control(device.data());
    workspace->setDirty(unsaved);

    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    QSignalSpy openRequests(m_controller.get(), &WorkspaceController::requestOpenProjectPath);
    const auto replace = [&] {
        const QUrl url = QUrl::fromLocalFile(path);
        if (how == QLatin1String("new")) {
            m_controller->triggerNew();
        } else if (how == QLatin1String("dialog")) {
            m_controller->triggerLoad();
        } else if (how == QLatin1String("open")) {
            m_controller->tryToLoad(url);
        } else {
            m_controller->confirmDataLossThenLoad(url);
        }
    };
    replace();
    QCOMPARE(questions.count(), 1);
    QCOMPARE(questions.first().size(), 2);
    QCOMPARE(questions.first().at(0).toBool(), unsaved);
    QCOMPARE(questions.first().at(1).toBool(), true);
    m_controller->abortDataLoss();
    QCOMPARE(m_controller->workspace(), workspace);
    QVERIFY(workflow->isReadoutActive());
    QCOMPARE(reader->runningFeature(), Device::DF_LuminescenceMeasurement);

    replace();
    QCOMPARE(questions.count(), 2);
    m_controller->confirmDataLoss();
    if (how == QLatin1String("dialog")) {
        // Agreed before the dialog, the file chosen asks nothing more.
        QCOMPARE(openRequests.count(), 1);
        QCOMPARE(m_controller->workspace(), workspace);
        m_controller->tryToLoad(QUrl::fromLocalFile(path));
        QCOMPARE(questions.count(), 2);
    }
    QVERIFY(m_controller->workspace() != workspace);
    QVERIFY(!workflow->isReadoutActive());
    QCOMPARE(workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutAborted);
    QCOMPARE(reader->runningFeature(), Device::DF_None);
    QVERIFY(!reader->finish());
    QCOMPARE(m_controller->workspace()->currentDevice(), device);
    QVERIFY(m_controller->workspace()->item<Kelvor96Workflow>()->log().contains(
        QStringLiteral("Readout aborted: the workspace was replaced.")));
}

// The window closed, or the program quitting (a robot's QuitApplication, a signal) ends the
// controller: the readout ends with it, and the reader's measurement.
void TestWorkspaceController::closingEndsTheReadout()
{
    const auto workspace = m_controller->workspace();
    const auto workflow = workspace->item<Kelvor96Workflow>();
    const auto device = workspace->currentDevice();
    QVERIFY(startHeldReadout(workspace));
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("Readout aborted: the program is closing\\.$")));
    m_controller.reset();
    QVERIFY(!workflow->isReadoutActive());
    QCOMPARE(sim::control(device.data())->runningFeature(), Device::DF_None);
}
