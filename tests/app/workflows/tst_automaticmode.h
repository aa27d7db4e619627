#pragma once

// Automatic mode on a fake reader: tst_automaticmode.cpp checks how it reads plates and
// ends, tst_automaticmodereader.cpp how it goes on, or says why it does not, once its
// reader or its export folder went.

#include "readoutmachinefixture.h"

#include "devices/deviceerrorcode.h"

#include <QScopedPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace automaticmodetest {
// Where the plate stands when a wait for it begins.
enum class Slot
{
    // Put in before Start.
    InAtStart,
    // Taken out while it was being read.
    OutDuringReadout,
    // Put in while the readout showed a failure, then Retry.
    InAtRetry,
};
// Where the export folder is looked at again once it went after the set-up.
enum class Look
{
    Start,
    ReadoutShown,
    ReaderBack,
    WindowActivated,
};
// What the reader does once the user aborted automatic mode.
enum class Reader
{
    ReturnsAfterLoss,
    FeaturesChange,
};
// What happens to automatic mode, step by step, and how it stands after each.
enum class Step
{
    ChooseOff,
    ChooseOn,
    // The export folder goes without a word (a share, a stick); looked at again later.
    RemoveFolder,
    RestoreFolder,
    WindowActivated,
    // The user's Start (through the checks to the plate prompt, where it gets there).
    Start,
    Abort,
    // Its reader let go by the workspace, or only closed; and back.
    LoseReader,
    ReaderClosed,
    ReaderBack,
    PlateIn,
    // The plate read, and taken out.
    PlateRead,
    // The plate read, and left in.
    ReadLeftIn,
    PlateOut,
    // The reader cannot tell its slot (also while it is away, or just back).
    SlotUnknown,
    ReadingFails,
    // Another page shown in the readout's place, and the readout again.
    HidePage,
    ShowPage,
    // The workspace's writer answers every file from here on as one it could not write.
    ExportFails,
};
struct Move
{
    Step step;
    SingleDeviceWorkflow::AutoModeStand stand;
};
using Moves = QVector<Move>;
// A step, how automatic mode stands after it, what it waits for next, and the plates
// read so far (a plate read twice counts twice).
struct Event
{
    Step step;
    SingleDeviceWorkflow::AutoModeStand stand;
    SingleDeviceWorkflow::AutoModeWait wait;
    int readouts;
};
using History = QVector<Event>;
} // namespace automaticmodetest
Q_DECLARE_METATYPE(automaticmodetest::Slot)
Q_DECLARE_METATYPE(automaticmodetest::Reader)
Q_DECLARE_METATYPE(automaticmodetest::Look)
Q_DECLARE_METATYPE(automaticmodetest::Moves)
Q_DECLARE_METATYPE(automaticmodetest::History)

// Automatic mode reads each plate put in once, only after the user's Start and
// until the user's Abort, and reads nothing that is not in the slot.
class TestAutomaticMode : public ReadoutMachineFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTypes(); }
    void init()
    {
        setUpMachine();
        m_workflow->setAutoMode(true);
        m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(m_folder.path()));
        m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
        m_workflow->setActive(true);
        m_workflow->deliversResults = true;
        m_workspace->setCurrentDevice(m_device);
        m_exports.reset(new QSignalSpy(m_workspace.data(), &Workspace::requestExportFile));
    }
    void cleanup()
    {
        m_exports.reset();
        tearDownMachine();
    }

    void waitAlreadyMetIsNoticed_data();
    void waitAlreadyMetIsNoticed();
    void onlyThePlateMovesThePrompts();
    void abortStandsUntilStart_data();
    void abortStandsUntilStart();
    void retryWaitsForAPlate_data();
    void retryWaitsForAPlate();
    void platesCountedSinceTheUsersStart();
    void abortTellsOfACutSeries_data();
    void abortTellsOfACutSeries();
    void slotUnknownForAMomentIsNoNewPlate_data();
    void slotUnknownForAMomentIsNoNewPlate();
    void noStartWithoutItsFiles_data();
    void noStartWithoutItsFiles();
    void failedExportStopsAutomaticMode_data();
    void failedExportStopsAutomaticMode();
    void readingOnlyWhileAPlateIsRead();
    void folderGoneSinceTheSetUpIsTold_data();
    void folderGoneSinceTheSetUpIsTold();
    void goesOnOnceItsReaderIsBack_data();
    void goesOnOnceItsReaderIsBack();
    void removalAskedOnceItsReaderIsBack_data();
    void removalAskedOnceItsReaderIsBack();
    void folderGoneWhileTheReaderWasAwayIsSaid_data();
    void folderGoneWhileTheReaderWasAwayIsSaid();
    void standFollowsItsLife_data();
    void standFollowsItsLife();
    void readPlateStaysReadAcrossItsReadersLoss_data();
    void readPlateStaysReadAcrossItsReadersLoss();

private:
    void take(automaticmodetest::Step step, QTemporaryDir& share);
    // The reader's connection ends as a network reader's does (it says so, then closes);
    // the workspace lets it go unless `staysBound`.
    void loseReader(bool staysBound)
    {
        m_device->setError(qel::devices::ERROR_DEVICE_DISCONNECTED, QStringLiteral("The remote host closed"));
        m_device->close();
        settle();
        if (!staysBound) {
            m_workspace->setCurrentDevice({});
            settle();
        }
    }
    // It is back: its error gone, bound again and open; the checks a new start runs pass.
    void reconnectReader()
    {
        m_device->setError(0, QString());
        m_workspace->setCurrentDevice(m_device);
        m_device->open();
        settle();
        if (!m_device->executions.isEmpty() &&
            m_device->executions.last() == qel::devices::Device::DF_Orientation) {
            finishAndSettle(qel::devices::Device::DF_Orientation);
        }
    }
    void useKinetic()
    {
        m_workspace->setWorkflowType(Workspace::Kinetic);
        m_workflow->setKineticInterval(30);
        m_workflow->setKineticDuration(1);
        // As the luminescence workflow sets it: a series waits for its reader.
        m_workflow->setResetKineticOnReconnect(false);
    }
    void setSlot(qel::devices::SlotStatus slot)
    {
        m_device->setDescriptor(qel::devices::Device::DF_PlateDetection, QVariant::fromValue(slot));
        settle();
    }
    int measurementsAsked() const
    {
        return m_device->executions.count(qel::devices::Device::DF_LuminescenceMeasurement);
    }
    // Begins automatic mode and takes it through the checks to the plate prompt.
    void startToPlatePrompt()
    {
        m_workflow->beginReadout();
        settle();
        finishAndSettle(qel::devices::Device::DF_Orientation);
    }

    QTemporaryDir m_folder;
    QScopedPointer<QSignalSpy> m_exports;
};
