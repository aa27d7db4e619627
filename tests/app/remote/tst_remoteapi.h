#pragma once

// The remote API in-process. Loads and downloads are checked in tst_remoteapi_loads.cpp,
// the lock, the readout and the exports in tst_remoteapi.cpp, loads and exports onto a full
// disk in tst_remoteapi_disk.cpp, readers lost while commands run in tst_remoteapi_readerloss.cpp,
// a workspace with automatic mode on and a lock released while a readout command runs in
// tst_remoteapi_automode.cpp, the workspace replaced while a readout runs in
// tst_remoteapi_replaced.cpp.

#include "persistence/persistencehandler.h"
#include "remote/remoteapi.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workspacecontroller.h"

#include "simulator/simulatorcontrol.h"

#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <memory>

namespace remoteapitest {
inline const int Wait = qel::test::waitBound();
inline const QString Id = QStringLiteral("robot");
inline const QList<int> SampleWells{0, 12, 24, 36, 48, 60, 72, 84};

// A log line as the application's handler passes it on (category and time first).
inline QRegularExpression logLine(const char* text)
{
    return QRegularExpression(QRegularExpression::escape(QString::fromLatin1(text)) + QLatin1Char('$'));
}

// The assay with automatic mode on, exporting `formats` to `folder` (none: no folder chosen),
// saved as `file`.
inline bool saveAutomaticAssay(const QString& assay, const QString& file, const QUrl& folder, int formats)
{
    PersistenceHandler loader(QUrl::fromLocalFile(assay));
    const auto workspace = loader.load();
    const auto workflow = workspace ? workspace->item<Kelvor96Workflow>() : nullptr;
    if (!workflow) {
        return false;
    }
    workflow->setAutoMode(true);
    workflow->setAutoExportDirectory(folder);
    workflow->setAutoExportFlags(SingleDeviceWorkflow::AutoExportFlags(formats));
    return PersistenceHandler(QUrl::fromLocalFile(file)).save(workspace);
}

inline void putPlate(const QSharedPointer<qel::devices::Device>& device, bool in)
{
    using qel::devices::Device;
    device->setDescriptor(
        Device::DF_PlateDetection,
        QVariant::fromValue(in ? qel::devices::SlotStatus::Occupied : qel::devices::SlotStatus::Empty));
}

// The measurements the simulated reader began.
inline int measurements(qel::devices::simulator::SimulatedDeviceControl* reader)
{
    int count = 0;
    for (const auto& execution : reader->executions()) {
        count += execution.feature == qel::devices::Device::DF_LuminescenceMeasurement ? 1 : 0;
    }
    return count;
}
} // namespace remoteapitest

// Waits (with the GUI thread's events running) for a command's result.
#define AWAIT(promise, result)                                                                               \
    do {                                                                                                     \
        auto future_ = (promise)->get_future();                                                              \
        QTRY_VERIFY_WITH_TIMEOUT(future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready,     \
                                 remoteapitest::Wait);                                                       \
        result = future_.get();                                                                              \
    } while (false)

class TestRemoteApi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lockIsExclusive();
    void indefiniteLock_data();
    void indefiniteLock();
    void lockExpires();
    void lockStaysExclusiveUnderRace();
    void refusedInIdle();
    void failedLoadKeepsTheState();
    void refusedLoadSaysWhy_data();
    void refusedLoadSaysWhy();
    void boundedDownloadSaysWhy_data();
    void boundedDownloadSaysWhy();
    void slowLoadKeepsTheLock();
    void releasedLockEndsItsDownload();
    void downloadLeavesNoFiles_data();
    void downloadLeavesNoFiles();
    void incompleteLoadIsAFailure();
    void fullDiskIsTold_data();
    void fullDiskIsTold();
    void personStepIsNotAwaited_data();
    void personStepIsNotAwaited();
    void commandsAnsweredWhileAPersonIsAwaited();
    void readerStillInitializing();
    void readoutAndExports();
    void readoutFailureIsTold_data();
    void readoutFailureIsTold();
    void exportTargets_data();
    void exportTargets();
    void readoutWaitEnds_data();
    void readoutWaitEnds();
    void lockCallsAnswerWhileACommandRuns();
    void commandsAfterShutdownAreRefused();
    void readerLostWhileCommandsRun_data();
    void readerLostWhileCommandsRun();
    void robotDrivesAutoModeWorkspace_data();
    void robotDrivesAutoModeWorkspace();
    void autoModeInTheWindowIsTold_data();
    void autoModeInTheWindowIsTold();
    void releasedLockEndsItsReadout_data();
    void releasedLockEndsItsReadout();
    void loadRefusedWhileAPersonReads_data();
    void loadRefusedWhileAPersonReads();
    void readoutRefusedWhileAPersonReads_data();
    void readoutRefusedWhileAPersonReads();
    void loadEndsTheReadoutItsHolderPrepared();
    void windowReplacesTheRobotsReadout_data();
    void windowReplacesTheRobotsReadout();
    void resultsReplacedInTheWindow_data();
    void resultsReplacedInTheWindow();

private:
    // Loads the assay file, binds the simulated reader and prepares the readout.
    void prepare();
    qel::devices::simulator::SimulatedDeviceControl* reader() const;
    // Takes the lock for `id`, loads the file and waits for its reader.
    void lockAndLoad(const QString& id, const QString& file);
    // Prepares, then starts a readout whose measurement the reader holds until finish().
    // A held readout that fails with `failure` once it is let go, when one is given.
    void startHeldReadout(RemoteApi::ResultPromise& promise, const QString& failure = QString());
    // The holder's other commands are refused at once, for the reason given.
    void expectTurnedAway(const QString& reason);

    QTemporaryDir m_dir;
    QString m_assay;
    std::unique_ptr<WorkspaceController> m_controller;
    std::unique_ptr<RemoteApi> m_api;
};
