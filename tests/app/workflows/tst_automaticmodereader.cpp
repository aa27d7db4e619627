// Automatic mode whose reader or export folder went: it goes on by itself where it
// can, and where it cannot it says why.

#include "tst_automaticmode.h"

#include <QDir>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qel::devices::Device;
using qel::devices::SlotStatus;
using namespace automaticmodetest;

void TestAutomaticMode::folderGoneSinceTheSetUpIsTold_data()
{
    QTest::addColumn<Look>("look");
    QTest::newRow("Start") << Look::Start;
    QTest::newRow("readout shown") << Look::ReadoutShown;
    QTest::newRow("reader back") << Look::ReaderBack;
    QTest::newRow("window activated") << Look::WindowActivated;
}

// A folder chosen in the set-up that goes later (a share, a stick) is told as soon as
// the workflow looks again, so that the set-up and Start say why nothing is read.
void TestAutomaticMode::folderGoneSinceTheSetUpIsTold()
{
    QFETCH(Look, look);
    QTemporaryDir share;
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(share.path()));
    QCOMPARE(m_workflow->autoModeProblem(), QString());
    QSignalSpy problems(m_workflow.data(), &SingleDeviceWorkflow::autoModeProblemChanged);
    QVERIFY(share.remove());
    setSlot(SlotStatus::Occupied);

    switch (look) {
    case Look::Start:
        m_workflow->beginReadout();
        break;
    case Look::ReadoutShown:
        m_workflow->setActive(false);
        m_workflow->setActive(true);
        break;
    case Look::ReaderBack:
        loseReader(false);
        reconnectReader();
        break;
    case Look::WindowActivated:
        m_workflow->reviewAutoMode();
        break;
    }
    settle();
    QCOMPARE(problems.count(), 1);
    QCOMPARE(m_workflow->autoModeProblem(), QStringLiteral("auto-export-folder-unusable"));
    QVERIFY(!m_workflow->isReadoutActive());
    QCOMPARE(measurementsAsked(), 0);
    QCOMPARE(m_exports->count(), 0);

    // The folder back, the next look finds it.
    QVERIFY(QDir().mkpath(share.path()));
    m_workflow->reviewAutoMode();
    QCOMPARE(problems.count(), 2);
    QCOMPARE(m_workflow->autoModeProblem(), QString());
}

namespace {
// Single readouts or series, their reader let go by the workspace or only reopened.
void addReaderLossRows()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("staysBound");
    QTest::newRow("single readouts, reader let go") << false << false;
    QTest::newRow("single readouts, reader reopened") << false << true;
    QTest::newRow("kinetic series, reader let go") << true << false;
    QTest::newRow("kinetic series, reader reopened") << true << true;
}
} // namespace

void TestAutomaticMode::goesOnOnceItsReaderIsBack_data()
{
    addReaderLossRows();
}

// Automatic mode whose reader drops while it waits for a plate loses nothing: it says it
// waits for its reader, and goes on by itself once it is back, the next plate read, with
// no failure left that only Retry would clear.
void TestAutomaticMode::goesOnOnceItsReaderIsBack()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, staysBound);
    if (kinetic) {
        useKinetic();
    }
    startToPlatePrompt();
    QVERIFY(m_workflow->autoModeWaitsForReader() || m_workflow->seriesWaitsForReader());

    loseReader(staysBound);
    QVERIFY(!m_workflow->readerPresent());
    QVERIFY(m_workflow->isReadoutActive());
    QVERIFY(m_workflow->autoModeWaitsForReader() || m_workflow->seriesWaitsForReader());
    QVERIFY(!m_workflow->actionRequired());

    reconnectReader();
    QVERIFY(m_workflow->isReadoutActive());
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::InProgress);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    QCOMPARE(m_workflow->errorTitle(), QString());
    setSlot(SlotStatus::Occupied);
    QCOMPARE(measurementsAsked(), 1);
}

void TestAutomaticMode::removalAskedOnceItsReaderIsBack_data()
{
    addReaderLossRows();
}

// The plate read (a single readout, or a series' last) left in as its reader drops: once
// the reader is back, automatic mode asks for that plate's removal, as it did before the
// loss, for as long as the plate stays in; the plate is not read again, and the next one
// is asked for once it is out.
void TestAutomaticMode::removalAskedOnceItsReaderIsBack()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, staysBound);
    if (kinetic) {
        useKinetic();
    }
    startToPlatePrompt();
    setSlot(SlotStatus::Occupied);
    // A series whose only readout overran its duration ends with it.
    m_now += std::chrono::seconds(61);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->autoModePlates(), 1);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-empty"));

    loseReader(staysBound);
    QVERIFY(!m_workflow->actionRequired());
    reconnectReader();
    setSlot(SlotStatus::Occupied);
    QCOMPARE(m_workflow->autoModeWait(), SingleDeviceWorkflow::AW_Removal);
    QVERIFY(m_workflow->actionRequired());
    QVERIFY(m_workflow->promptAwaitsPlate());
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-empty"));
    QCOMPARE(m_workflow->errorTitle(), QString());
    QCOMPARE(measurementsAsked(), 1);

    setSlot(SlotStatus::Empty);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    setSlot(SlotStatus::Occupied);
    QCOMPARE(measurementsAsked(), 2);
    QCOMPARE(m_exports->count(), 1);
}

void TestAutomaticMode::folderGoneWhileTheReaderWasAwayIsSaid_data()
{
    addReaderLossRows();
}

// Where automatic mode would go on by itself (its reader back) and can no longer keep
// what it reads, it stops, and says so: as failed, with the words why, and reads nothing.
void TestAutomaticMode::folderGoneWhileTheReaderWasAwayIsSaid()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, staysBound);
    if (kinetic) {
        useKinetic();
    }
    QTemporaryDir share;
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(share.path()));
    startToPlatePrompt();
    setSlot(SlotStatus::Occupied);
    // A series whose only readout overran its duration ends with it.
    m_now += std::chrono::seconds(61);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->autoModePlates(), 1);
    setSlot(SlotStatus::Empty);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    const int asked = measurementsAsked();

    QVERIFY(share.remove());
    loseReader(staysBound);
    reconnectReader();
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoModeHalted);
    QCOMPARE(m_workflow->readoutEndReason(), qtTrId("auto-export-folder-unusable"));
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("auto-mode-halted"));
    QVERIFY(m_workflow->errorDescription().contains(qtTrId("auto-export-folder-unusable")));
    QCOMPARE(m_workflow->autoModeProblem(), QStringLiteral("auto-export-folder-unusable"));
    QCOMPARE(m_workflow->autoModePlates(), 1);
    QVERIFY(!m_workflow->isReadoutActive());
    setSlot(SlotStatus::Occupied);
    QCOMPARE(measurementsAsked(), asked);
}

void TestAutomaticMode::standFollowsItsLife_data()
{
    using W = SingleDeviceWorkflow;
    QTest::addColumn<Moves>("moves");
    QTest::newRow("not chosen") << Moves{
        {Step::ChooseOff, W::AM_Off},
        {Step::ChooseOn, W::AM_Ready},
    };
    // Nothing tells of the folder's going: the next look (here Start) finds it.
    QTest::newRow("folder gone before Start") << Moves{
        {Step::RemoveFolder, W::AM_Ready},
        {Step::Start, W::AM_Unready},
        {Step::RestoreFolder, W::AM_Ready},
    };
    QTest::newRow("started, waiting for a plate, aborted") << Moves{
        {Step::Start, W::AM_Running},
        {Step::Abort, W::AM_Ended},
    };
    QTest::newRow("reader lost between plates, and back") << Moves{
        {Step::Start, W::AM_Running},      {Step::LoseReader, W::AM_WaitsForReader},
        {Step::ReaderBack, W::AM_Running}, {Step::PlateIn, W::AM_Running},
        {Step::PlateRead, W::AM_Running},
    };
    QTest::newRow("export failed") << Moves{
        {Step::Start, W::AM_Running},      {Step::ExportFails, W::AM_Running},
        {Step::PlateIn, W::AM_Running},    {Step::PlateRead, W::AM_Ended},
        {Step::RemoveFolder, W::AM_Ended}, {Step::WindowActivated, W::AM_Unready},
    };
    // A reading cut off by its reader's loss holds nothing: it waits for its reader
    // whether its machine stays (the reader only closed) or went with the reader.
    QTest::newRow("reader closed while reading, and back") << Moves{
        {Step::Start, W::AM_Running},
        {Step::PlateIn, W::AM_Running},
        {Step::ReaderClosed, W::AM_WaitsForReader},
        {Step::ReaderBack, W::AM_Running},
        {Step::Abort, W::AM_Ended},
    };
    QTest::newRow("reader let go while reading, and back") << Moves{
        {Step::Start, W::AM_Running},
        {Step::PlateIn, W::AM_Running},
        {Step::LoseReader, W::AM_WaitsForReader},
        {Step::ReaderBack, W::AM_Running},
    };
    // Retry of a failure begun anew would stop at once: Start says why in its place.
    QTest::newRow("failed while reading, its folder gone since") << Moves{
        {Step::Start, W::AM_Running},           {Step::PlateIn, W::AM_Running},
        {Step::ReadingFails, W::AM_Held},       {Step::RemoveFolder, W::AM_Held},
        {Step::WindowActivated, W::AM_Unready}, {Step::Abort, W::AM_Unready},
        {Step::RestoreFolder, W::AM_Ended},
    };
    // Found gone while it waits for a plate: the plate awaited is read, and it stops
    // before it asks for the next.
    QTest::newRow("folder gone while waiting, found") << Moves{
        {Step::Start, W::AM_Running},           {Step::RemoveFolder, W::AM_Running},
        {Step::WindowActivated, W::AM_Unready}, {Step::PlateIn, W::AM_Unready},
        {Step::PlateRead, W::AM_Unready},       {Step::RestoreFolder, W::AM_Ended},
    };
    QTest::newRow("folder gone while waiting, reader lost and back") << Moves{
        {Step::Start, W::AM_Running},
        {Step::RemoveFolder, W::AM_Running},
        {Step::LoseReader, W::AM_WaitsForReader},
        {Step::ReaderBack, W::AM_Unready},
        {Step::RestoreFolder, W::AM_Ended},
        {Step::ChooseOff, W::AM_Off},
    };
}

// How automatic mode stands follows it through its life, and each change is told: a
// view bound to it never shows a stand it left.
void TestAutomaticMode::standFollowsItsLife()
{
    QFETCH(Moves, moves);
    QTemporaryDir share;
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(share.path()));
    // What autoModeStandChanged() told, as read when it was told.
    QVector<SingleDeviceWorkflow::AutoModeStand> told{m_workflow->autoModeStand()};
    QCOMPARE(told.last(), SingleDeviceWorkflow::AM_Ready);
    connect(m_workflow.data(), &SingleDeviceWorkflow::autoModeStandChanged, this,
            [&] { told.append(m_workflow->autoModeStand()); });

    const QMetaEnum stands = QMetaEnum::fromType<SingleDeviceWorkflow::AutoModeStand>();
    for (const Move& move : qAsConst(moves)) {
        take(move.step, share);
        const QByteArray expected = stands.valueToKey(move.stand);
        QCOMPARE(stands.valueToKey(m_workflow->autoModeStand()), expected.constData());
        // No silent change: what a view bound to it shows is what it is.
        QCOMPARE(stands.valueToKey(told.last()), expected.constData());
    }
    // Told only on a change.
    for (int i = 1; i < told.count(); ++i) {
        QVERIFY2(told.at(i) != told.at(i - 1), stands.valueToKey(told.at(i)));
    }
}

void TestAutomaticMode::readPlateStaysReadAcrossItsReadersLoss_data()
{
    using W = SingleDeviceWorkflow;
    QTest::addColumn<History>("history");
    // Its reader back with the plate it read still in: that plate's removal is asked for,
    // it is not read (nor exported) again, and the next plate is read once the slot was
    // said empty.
    QTest::newRow("plate left in, reader let go and back") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::ReadLeftIn, W::AM_Running, W::AW_Removal, 1},
        {Step::LoseReader, W::AM_WaitsForReader, W::AW_Removal, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Removal, 1},
        {Step::PlateOut, W::AM_Running, W::AW_Plate, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 2},
    };
    QTest::newRow("plate left in, reader closed and back") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::ReadLeftIn, W::AM_Running, W::AW_Removal, 1},
        {Step::ReaderClosed, W::AM_WaitsForReader, W::AW_Removal, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Removal, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Removal, 1},
        {Step::PlateOut, W::AM_Running, W::AW_Plate, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 2},
    };
    // Back, it cannot tell its slot at first, and tells the plate still in later.
    QTest::newRow("plate left in, slot told after the reader is back") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::ReadLeftIn, W::AM_Running, W::AW_Removal, 1},
        {Step::LoseReader, W::AM_WaitsForReader, W::AW_Removal, 1},
        {Step::SlotUnknown, W::AM_WaitsForReader, W::AW_Removal, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Removal, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Removal, 1},
        {Step::SlotUnknown, W::AM_Running, W::AW_Removal, 1},
        {Step::PlateOut, W::AM_Running, W::AW_Plate, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 2},
    };
    // The reader tells it once it is back: nothing is left to wait for.
    QTest::newRow("plate taken out while its reader was away") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::ReadLeftIn, W::AM_Running, W::AW_Removal, 1},
        {Step::LoseReader, W::AM_WaitsForReader, W::AW_Removal, 1},
        {Step::PlateOut, W::AM_WaitsForReader, W::AW_Removal, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Plate, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 2},
    };
    // Automatic mode reads on every page, and goes on on every page once its reader is back.
    QTest::newRow("another page shown, reader lost and back") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::HidePage, W::AM_Running, W::AW_Reading, 1},
        {Step::PlateRead, W::AM_Running, W::AW_Plate, 1},
        {Step::LoseReader, W::AM_WaitsForReader, W::AW_Plate, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Plate, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 2},
        {Step::ShowPage, W::AM_Running, W::AW_Reading, 2},
    };
    QTest::newRow("another page shown, plate left in, reader lost and back") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::ReadLeftIn, W::AM_Running, W::AW_Removal, 1},
        {Step::HidePage, W::AM_Running, W::AW_Removal, 1},
        {Step::ReaderClosed, W::AM_WaitsForReader, W::AW_Removal, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Removal, 1},
        {Step::PlateOut, W::AM_Running, W::AW_Plate, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 2},
    };
    // A reading cut off was not kept: the plate is read again once the reader is back,
    // and exported once.
    QTest::newRow("reader lost while reading, and back") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::LoseReader, W::AM_WaitsForReader, W::AW_Reading, 1},
        {Step::HidePage, W::AM_WaitsForReader, W::AW_Reading, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Reading, 2},
        {Step::ReadLeftIn, W::AM_Running, W::AW_Removal, 2},
    };
    QTest::newRow("reader lost while reading, plate taken out meanwhile") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::ReaderClosed, W::AM_WaitsForReader, W::AW_Reading, 1},
        {Step::PlateOut, W::AM_WaitsForReader, W::AW_Reading, 1},
        {Step::ReaderBack, W::AM_Running, W::AW_Plate, 1},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 2},
    };
    // Its machine went with the reader: Abort stops it all the same, and it says so.
    QTest::newRow("reader lost while reading, aborted meanwhile") << History{
        {Step::Start, W::AM_Running, W::AW_Plate, 0},
        {Step::PlateIn, W::AM_Running, W::AW_Reading, 1},
        {Step::LoseReader, W::AM_WaitsForReader, W::AW_Reading, 1},
        {Step::Abort, W::AM_Ended, W::AW_None, 1},
        {Step::ReaderBack, W::AM_Ended, W::AW_None, 1},
    };
}

// What automatic mode waits for is kept across its reader's loss and return and whatever
// page is shown: after each step it stands and waits as the history says, each plate is
// read once (a reading cut off again), and each plate kept is exported once.
void TestAutomaticMode::readPlateStaysReadAcrossItsReadersLoss()
{
    QFETCH(History, history);
    QTemporaryDir share;
    const QMetaEnum stands = QMetaEnum::fromType<SingleDeviceWorkflow::AutoModeStand>();
    const QMetaEnum waits = QMetaEnum::fromType<SingleDeviceWorkflow::AutoModeWait>();
    QSignalSpy waitsTold(m_workflow.data(), &SingleDeviceWorkflow::autoModeWaitChanged);
    int step = 0;
    for (const Event& event : qAsConst(history)) {
        take(event.step, share);
        ++step;
        QCOMPARE(stands.valueToKey(m_workflow->autoModeStand()), stands.valueToKey(event.stand));
        QCOMPARE(waits.valueToKey(m_workflow->autoModeWait()), waits.valueToKey(event.wait));
        QVERIFY2(measurementsAsked() == event.readouts, qPrintable(QStringLiteral("step %1").arg(step)));
    }
    QVERIFY(waitsTold.count() > 0);
    QCOMPARE(m_exports->count(), m_workflow->autoModePlates());
}

void TestAutomaticMode::take(Step step, QTemporaryDir& share)
{
    switch (step) {
    case Step::ChooseOff:
    case Step::ChooseOn:
        m_workflow->setAutoMode(step == Step::ChooseOn);
        break;
    case Step::RemoveFolder:
        QVERIFY(QDir(share.path()).removeRecursively());
        break;
    case Step::RestoreFolder:
        QVERIFY(QDir().mkpath(share.path()));
        m_workflow->reviewAutoMode();
        break;
    case Step::WindowActivated:
        m_workflow->reviewAutoMode();
        break;
    case Step::Start:
        m_workflow->beginReadout();
        settle();
        if (m_device->executions.count(Device::DF_Orientation) > 0) {
            finishAndSettle(Device::DF_Orientation);
        }
        break;
    case Step::Abort:
        m_workflow->abortReadout();
        settle();
        break;
    case Step::LoseReader:
    case Step::ReaderClosed:
        loseReader(step == Step::ReaderClosed);
        break;
    case Step::ReaderBack:
        reconnectReader();
        break;
    case Step::PlateIn:
        setSlot(SlotStatus::Occupied);
        break;
    case Step::PlateRead:
        finishAndSettle(Device::DF_LuminescenceMeasurement);
        setSlot(SlotStatus::Empty);
        break;
    case Step::ReadLeftIn:
        finishAndSettle(Device::DF_LuminescenceMeasurement);
        break;
    case Step::PlateOut:
        setSlot(SlotStatus::Empty);
        break;
    case Step::SlotUnknown:
        setSlot(SlotStatus::Unknown);
        break;
    case Step::HidePage:
    case Step::ShowPage:
        m_workflow->setActive(step == Step::ShowPage);
        settle();
        break;
    case Step::ReadingFails:
        finishAndSettle(Device::DF_LuminescenceMeasurement, false);
        break;
    case Step::ExportFails:
        m_workspace->setExportWriter(
            [](const QUrl&, const QString&) { return QStringLiteral("The disk is full."); });
        break;
    }
}
