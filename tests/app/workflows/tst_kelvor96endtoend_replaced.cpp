// A workspace replaced while the emulated reader measures: whichever way it goes (Open or New
// in the window after the question, a robot's load once the person's readout is over), the
// reader's measurement ends with the readout that began it, and the next readout is measured
// anew.

#include "tst_kelvor96endtoend.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "devices/device.h"
#include "remote/remoteapi.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <future>

using qel::devices::Device;
using namespace kelvor96endtoend;
using emulatedkelvor96::Application;

void TestKelvor96EndToEnd::replacedWorkspaceEndsItsMeasurement_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Open") << "open";
    QTest::newRow("New") << "new";
    // A robot's LoadWorkspace is refused while the person's readout runs: the person aborts
    // it in the window, and the robot's load is served then.
    QTest::newRow("a robot's LoadWorkspace") << "robot";
}

// The reader measures A1-E1 for a readout whose pages take longer than the case when the user
// opens or makes another workspace and agrees to stop the readout, or a robot loads one: the
// readout of the next workspace, A1-H1, is measured anew, and its values are those of its own
// wells; the readout log of the new workspace says what became of the first one.
void TestKelvor96EndToEnd::replacedWorkspaceEndsItsMeasurement()
{
    QFETCH(QString, how);
    Application& app = *m_app;
    const QList<int> column = firstColumn();
    app.workspace->dataModels()->append(app.samples);
    app.assignWells(column);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("column.qella"));
    QVERIFY(app.controller.save(QUrl::fromLocalFile(path)).first);
    app.workspace->plates()->first()->layout()->clear(column.mid(5));
    runToPlatePrompt(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto device = app.workspace->currentDevice();
    m_luminescence->pageDelayMs = 3600 * 1000;
    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(m_luminescence->triggers.size(), 1, Wait);
    QVERIFY(app.workflow->isReading());
    QVERIFY(device->isExecuting(Device::DF_LuminescenceMeasurement));

    const bool robot = how == QLatin1String("robot");
    if (robot) {
        RemoteApi api(&app.controller);
        const QString id = QStringLiteral("robot");
        QCOMPARE(api.lock(id, std::chrono::milliseconds(0)), RemoteApi::LockResult::Ok);
        const auto load = [&] {
            auto future = api.loadWorkspace(QUrl::fromLocalFile(path), id)->get_future();
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(
                    future.wait_for(std::chrono::seconds(0)) == std::future_status::ready, Wait);
            }();
            return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                       ? future.get().code
                       : RemoteApi::WorkflowResult::Code(-1);
        };
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("API call 'loadWorkspace' rejected: invalid "
                                                            "workspace: a readout runs in the application's "
                                                            "window; a person must finish or abort it there "
                                                            "first\\.$")));
        QCOMPARE(load(), RemoteApi::WorkflowResult::InvalidWorkspace);
        QCOMPARE(app.controller.workspace(), app.workspace);
        QVERIFY(app.workflow->isReading());
        QVERIFY(device->isExecuting(Device::DF_LuminescenceMeasurement));
        app.workflow->abortReadout();
        QVERIFY(!device->isExecuting(Device::DF_LuminescenceMeasurement));
        QCOMPARE(load(), RemoteApi::WorkflowResult::Ok);
    } else {
        QSignalSpy questions(&app.controller, &WorkspaceController::requestConfirmDataLoss);
        if (how == QLatin1String("open")) {
            app.controller.tryToLoad(QUrl::fromLocalFile(path));
        } else {
            app.controller.triggerNew();
        }
        QCOMPARE(questions.count(), 1);
        app.controller.confirmDataLoss();
    }
    const auto workspace = app.controller.workspace();
    QVERIFY(workspace != app.workspace);
    QVERIFY(!app.workflow->isReadoutActive());
    QVERIFY(!device->isExecuting(Device::DF_LuminescenceMeasurement));
    QCOMPARE(workspace->currentDevice(), device);
    const auto workflow = workspace->item<Kelvor96Workflow>();
    QCOMPARE(workflow->log().contains(QStringLiteral("Readout aborted: the workspace was replaced.")),
             !robot);
    if (how == QLatin1String("new")) {
        const auto samples = new_shared<DataModel>(DataModel::Unknown);
        workspace->dataModels()->append(samples);
        int row = 0;
        for (int well : column) {
            workspace->plates()->first()->layout()->assign(well, samples, row++);
        }
        workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    }

    m_luminescence->pageDelayMs = 1;
    workflow->beginReadout();
    QTRY_VERIFY_WITH_TIMEOUT(
        workflow->actionRequired() && workflow->currentStep() == Kelvor96Workflow::InsertPlateStep, Wait);
    workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    QCOMPARE(m_luminescence->triggers.size(), 2);
    verifyValues(workflow->plate()->currentMeasurement()->values(), column);
}
