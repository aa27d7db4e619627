#include "tst_automaticmode.h"

#include "data/plate.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qel::devices::Device;
using qel::devices::SlotStatus;
using namespace automaticmodetest;

void TestAutomaticMode::waitAlreadyMetIsNoticed_data()
{
    QTest::addColumn<Slot>("slot");
    QTest::newRow("plate in the slot at Start") << Slot::InAtStart;
    QTest::newRow("plate taken out while it is read") << Slot::OutDuringReadout;
    QTest::newRow("plate put in while failed, then Retry") << Slot::InAtRetry;
}

// The machine moves on a change of the slot; a wait that begins already met
// sees none, and must not wait for one.
void TestAutomaticMode::waitAlreadyMetIsNoticed()
{
    QFETCH(Slot, slot);
    setSlot(slot == Slot::InAtStart ? SlotStatus::Occupied : SlotStatus::Empty);
    startToPlatePrompt();
    switch (slot) {
    case Slot::InAtStart:
        break;
    case Slot::OutDuringReadout:
        setSlot(SlotStatus::Occupied);
        QCOMPARE(measurementsAsked(), 1);
        setSlot(SlotStatus::Empty);
        finishAndSettle(Device::DF_LuminescenceMeasurement);
        QCOMPARE(m_exports->count(), 1);
        // The slot is empty already: the next plate is asked for, not the removal.
        QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
        setSlot(SlotStatus::Occupied);
        QCOMPARE(measurementsAsked(), 2);
        return;
    case Slot::InAtRetry:
        m_device->setError(0x8001, QStringLiteral("reader-says-no"));
        settle();
        QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
        // It failed while it waited for a plate, not while it read one.
        QVERIFY(!m_workflow->failedWhileReading());
        setSlot(SlotStatus::Occupied);
        QCOMPARE(measurementsAsked(), 0);
        m_device->setError(0, QString());
        m_workflow->confirmAction();
        settle();
        break;
    }
    // The plate that is in is read, once.
    QCOMPARE(measurementsAsked(), 1);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_exports->count(), 1);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-empty"));
    QCOMPARE(measurementsAsked(), 1);
}

// Both prompts of automatic mode wait for the plate alone: a confirmation
// (the window's, a remote client's) neither takes the prompt away nor moves on.
void TestAutomaticMode::onlyThePlateMovesThePrompts()
{
    startToPlatePrompt();
    QVERIFY(m_workflow->promptAwaitsPlate());
    m_workflow->confirmAction();
    settle();
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    QVERIFY(m_workflow->actionRequired());
    QCOMPARE(measurementsAsked(), 0);

    setSlot(SlotStatus::Occupied);
    QVERIFY(!m_workflow->promptAwaitsPlate());
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QVERIFY(m_workflow->promptAwaitsPlate());
    m_workflow->confirmAction();
    settle();
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-empty"));
    QVERIFY(m_workflow->actionRequired());
    m_workflow->abortReadout();
    QVERIFY(!m_workflow->promptAwaitsPlate());

    // A manual readout's plate prompt is confirmed.
    m_workflow->setAutoMode(false);
    startToPlatePrompt();
    QVERIFY(m_workflow->actionRequired());
    QVERIFY(!m_workflow->promptAwaitsPlate());
}

void TestAutomaticMode::abortStandsUntilStart_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::newRow("reader returns after it was lost") << Reader::ReturnsAfterLoss;
    QTest::newRow("reader's features change") << Reader::FeaturesChange;
}

// Automatic mode the user stopped starts again only on the user's Start,
// whatever the reader does meanwhile.
void TestAutomaticMode::abortStandsUntilStart()
{
    QFETCH(Reader, reader);
    startToPlatePrompt();
    if (reader == Reader::ReturnsAfterLoss) {
        m_device->setError(0x8009, QString());
        settle();
        m_device->close();
        m_workspace->setCurrentDevice({});
        settle();
    }
    m_workflow->abortReadout();
    settle();
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoModeStopped);
    const auto asked = m_device->executions;

    m_device->close();
    m_device->removeAllFeatures();
    m_device->setError(0, QString());
    m_workspace->setCurrentDevice(m_device);
    m_device->open();
    settle();
    QVERIFY(!m_workflow->isReadoutActive());
    QCOMPARE(m_device->executions, asked);
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoModeStopped);

    // Nor does a reader that comes to a workflow never started.
    setUpMachine();
    m_workflow->setAutoMode(true);
    m_workflow->setActive(true);
    m_workspace->setCurrentDevice(m_device);
    m_device->open();
    settle();
    QVERIFY(!m_workflow->isReadoutActive());
    QVERIFY(m_device->executions.isEmpty());
}

void TestAutomaticMode::retryWaitsForAPlate_data()
{
    QTest::addColumn<bool>("plateLeftIn");
    QTest::newRow("plate taken out") << false;
    QTest::newRow("plate left in") << true;
}

// A refused trigger retried reads the plate that is in the slot; with the slot
// empty it waits for one, and never exports a plate that was not there.
void TestAutomaticMode::retryWaitsForAPlate()
{
    QFETCH(bool, plateLeftIn);
    startToPlatePrompt();
    setSlot(SlotStatus::Occupied);
    finishAndSettle(Device::DF_LuminescenceMeasurement, false, QStringLiteral("lid open"));
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QVERIFY(m_workflow->errorRecoverable());
    QVERIFY(m_workflow->failedWhileReading());
    if (!plateLeftIn) {
        setSlot(SlotStatus::Empty);
    }
    m_workflow->confirmAction();
    settle();
    if (!plateLeftIn) {
        QCOMPARE(measurementsAsked(), 1);
        QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
        QCOMPARE(m_exports->count(), 0);
        setSlot(SlotStatus::Occupied);
    }
    QCOMPARE(measurementsAsked(), 2);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_exports->count(), 1);
    QCOMPARE(m_workflow->measurements, 1);
}

// The count tells the plates read since the user's Start, also when automatic
// mode started again by itself after its reader was replaced.
void TestAutomaticMode::platesCountedSinceTheUsersStart()
{
    startToPlatePrompt();
    setSlot(SlotStatus::Occupied);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    setSlot(SlotStatus::Empty);

    const auto other = QSharedPointer<FakeDevice>::create(QStringLiteral("FAKE-2"));
    other->removeAllFeatures();
    m_workspace->setCurrentDevice(other);
    other->open();
    settle();
    QCOMPARE(other->executions, QList<Device::DeviceFeature>{Device::DF_Orientation});
    other->finish(Device::DF_Orientation);
    settle();
    other->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    settle();
    other->finish(Device::DF_LuminescenceMeasurement);
    settle();
    QCOMPARE(m_exports->count(), 2);

    m_workflow->abortReadout();
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoModeStopped);
    QCOMPARE(m_workflow->autoModePlates(), 2);

    // The user's next Start counts afresh.
    m_workflow->beginReadout();
    settle();
    QCOMPARE(m_workflow->autoModePlates(), 0);
    m_workflow->abortReadout();
}

void TestAutomaticMode::abortTellsOfACutSeries_data()
{
    QTest::addColumn<int>("readoutTakes");
    QTest::addColumn<int>("plates");
    QTest::addColumn<int>("cutReadouts");
    // One readout of three, then Abort: the series is cut, its readout not exported.
    QTest::newRow("during a series") << 0 << 0 << 1;
    // The readout overran the series' duration: the series ended with it and was
    // exported, nothing was cut.
    QTest::newRow("waiting for the plate's removal") << 61 << 1 << 0;
}

void TestAutomaticMode::abortTellsOfACutSeries()
{
    QFETCH(int, readoutTakes);
    QFETCH(int, plates);
    QFETCH(int, cutReadouts);
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(30);
    m_workflow->setKineticDuration(1);
    startToPlatePrompt();
    setSlot(SlotStatus::Occupied);
    m_now += std::chrono::seconds(readoutTakes);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_exports->count(), plates);

    m_workflow->abortReadout();
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoModeStopped);
    QCOMPARE(m_workflow->autoModePlates(), plates);
    QCOMPARE(m_workflow->stoppedSeriesReadouts(), cutReadouts);
}

void TestAutomaticMode::slotUnknownForAMomentIsNoNewPlate_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::newRow("single readout") << false;
    QTest::newRow("kinetic series") << true;
}

// A reader that cannot tell its slot for a moment at the end of a read, the plate
// never taken out: the plate just read is not read again. Only a slot said empty,
// then a plate put in, starts the next one.
void TestAutomaticMode::slotUnknownForAMomentIsNoNewPlate()
{
    QFETCH(bool, kinetic);
    if (kinetic) {
        m_workspace->setWorkflowType(Workspace::Kinetic);
        m_workflow->setKineticInterval(30);
        m_workflow->setKineticDuration(1);
    }
    startToPlatePrompt();
    setSlot(SlotStatus::Occupied);
    QCOMPARE(measurementsAsked(), 1);
    // A series whose only readout overran its duration ends with it.
    m_now += std::chrono::seconds(61);
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Unknown));
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    setSlot(SlotStatus::Occupied);
    QCOMPARE(measurementsAsked(), 1);
    QCOMPARE(m_exports->count(), 1);
    QCOMPARE(m_workflow->autoModePlates(), 1);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-empty"));

    setSlot(SlotStatus::Unknown);
    setSlot(SlotStatus::Empty);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    setSlot(SlotStatus::Occupied);
    QCOMPARE(measurementsAsked(), 2);
}

void TestAutomaticMode::noStartWithoutItsFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("formats");
    QTest::addColumn<QString>("problem");
    const int csv = SingleDeviceWorkflow::AE_Csv;
    const QString unusable = QStringLiteral("auto-export-folder-unusable");
    // As files saved earlier hold it.
    QTest::newRow("no folder") << QString() << csv << unusable;
    QTest::newRow("not a local folder")
        << QStringLiteral("https://example.invalid/exports") << csv << unusable;
    QTest::newRow("relative") << QStringLiteral("file:exports") << csv << unusable;
    QTest::newRow("removed") << QStringLiteral("gone") << csv << unusable;
    QTest::newRow("a file") << QStringLiteral("file.txt") << csv << unusable;
    // A folder it can write to, and nothing it would write there.
    const QString noFormat = QStringLiteral("auto-export-no-format");
    QTest::newRow("no format") << QStringLiteral("folder") << int(SingleDeviceWorkflow::AE_None) << noFormat;
    QTest::newRow("PDF alone, which it does not write")
        << QStringLiteral("folder") << int(SingleDeviceWorkflow::AE_Pdf) << noFormat;
}

// Automatic mode that could not keep its plates' results in files does not start:
// the set-up and Start say what is missing, and no plate is read.
void TestAutomaticMode::noStartWithoutItsFiles()
{
    QFETCH(QString, folder);
    QFETCH(int, formats);
    QFETCH(QString, problem);
    QFile file(m_folder.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QUrl url = folder == QLatin1String("folder") ? QUrl::fromLocalFile(m_folder.path())
                     : folder == QLatin1String("gone") || folder == QLatin1String("file.txt")
                         ? QUrl::fromLocalFile(m_folder.filePath(folder))
                         : QUrl(folder);
    QSignalSpy problems(m_workflow.data(), &SingleDeviceWorkflow::autoModeProblemChanged);
    m_workflow->setAutoExportDirectory(url);
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AutoExportFlags(formats));
    QVERIFY(problems.count() >= 1);
    QCOMPARE(m_workflow->autoModeProblem(), problem);

    setSlot(SlotStatus::Occupied);
    startToPlatePrompt();
    QVERIFY(!m_workflow->isReadoutActive());
    QVERIFY(m_device->executions.isEmpty());

    // Switched off, nothing is missing: a manual readout needs no files.
    m_workflow->setAutoMode(false);
    QCOMPARE(m_workflow->autoModeProblem(), QString());
    m_workflow->setAutoMode(true);
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(m_folder.path()));
    m_workflow->setAutoExportFlag(SingleDeviceWorkflow::AE_Qelx, true);
    QCOMPARE(m_workflow->autoModeProblem(), QString());
    startToPlatePrompt();
    QCOMPARE(measurementsAsked(), 1);
}

void TestAutomaticMode::failedExportStopsAutomaticMode_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::newRow("single readout") << false;
    QTest::newRow("kinetic series") << true;
}

// A plate whose files could not be written stops automatic mode as failed, before
// the next plate replaces its results: they stay, the plate is not counted as read.
void TestAutomaticMode::failedExportStopsAutomaticMode()
{
    QFETCH(bool, kinetic);
    if (kinetic) {
        m_workspace->setWorkflowType(Workspace::Kinetic);
        m_workflow->setKineticInterval(30);
        m_workflow->setKineticDuration(1);
    }
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_Qelx);
    // As the workspace controller answers a file it could not write.
    m_workspace->setExportWriter(
        [](const QUrl&, const QString&) { return QStringLiteral("The disk is full."); });
    startToPlatePrompt();
    setSlot(SlotStatus::Occupied);
    m_now += std::chrono::seconds(61);
    finishAndSettle(Device::DF_LuminescenceMeasurement);

    // The first file failed: the next is not tried.
    QCOMPARE(m_exports->count(), 1);
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoExportFailed);
    QCOMPARE(m_workflow->readoutEndReason(), QStringLiteral("The disk is full."));
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("auto-export-failed"));
    QVERIFY(m_workflow->errorDescription().contains(QStringLiteral("The disk is full.")));
    QCOMPARE(m_workflow->autoModePlates(), 0);
    QVERIFY(!m_workflow->isReadoutActive());
    QVERIFY(!m_workflow->actionRequired());
    QVERIFY(m_workflow->log().contains(QStringLiteral("The disk is full.")));

    // Nothing more is read: not the next plate, nor on the reader's return.
    setSlot(SlotStatus::Empty);
    setSlot(SlotStatus::Occupied);
    m_device->removeAllFeatures();
    m_device->open();
    settle();
    QCOMPARE(measurementsAsked(), 1);
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoExportFailed);
}

// What the view shows as a readout running (the expected duration): only while the
// reader reads, not while a series waits for its next readout or a plate is awaited.
void TestAutomaticMode::readingOnlyWhileAPlateIsRead()
{
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(30);
    m_workflow->setKineticDuration(1);
    QSignalSpy reading(m_workflow.data(), &SingleDeviceWorkflow::readingChanged);
    startToPlatePrompt();
    QVERIFY(!m_workflow->isReading());
    setSlot(SlotStatus::Occupied);
    QVERIFY(m_workflow->isReading());
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QVERIFY(m_workflow->isKineticTriggerActive());
    QVERIFY(!m_workflow->isReading());
    QCOMPARE(reading.count(), 2);
    kineticTimer()->start(0);
    QTRY_VERIFY(m_workflow->isReading());
    m_workflow->abortReadout();
    QVERIFY(!m_workflow->isReading());
}

QTEST_GUILESS_MAIN(TestAutomaticMode)
