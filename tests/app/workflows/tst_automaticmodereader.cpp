// Automatic mode whose reader or export folder went: it goes on by itself where it
// can, and where it cannot it says why.

#include "tst_automaticmode.h"

#include <QDir>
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
