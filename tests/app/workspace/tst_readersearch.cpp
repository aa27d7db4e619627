// The controller's search for a reader on a network that keeps announcing
// readers which never finish their start-up: a reader that got further than
// they did is not queued behind every one of them. A reader that starts up
// fast and then stalls does not keep a good reader beside it from being bound,
// whatever it did before it stalled and however fast or slow a lab robot reads
// with it; a good reader that drops once, or a reader alone, comes back at once.
// A reader's standing comes from how its last readout ended, in whichever order
// its driver tells the end and the loss: a readout refused for a reason of the
// reader's own is no failure, and a connection that held for plates clears the
// reader's losses, but no plate undoes a silence: a reader whose driver gave up
// a request of it goes behind a good reader not tried yet.

#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "ostrelcontext.h"
#include "serialization/serializeable.h"
#include "testtime.h"
#include "workspacecontroller.h"

#include "devices/device.h"
#include "devices/devicebroker.h"

#include "crowdreaders.h"
#include "logcapture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using qel::devices::DeviceBroker;

class TestReaderSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readerThatGotFurtherIsNotQueuedBehindTheCrowd_data();
    void readerThatGotFurtherIsNotQueuedBehindTheCrowd();
    void goodReaderBoundBesideStallingOne_data();
    void goodReaderBoundBesideStallingOne();

private:
    std::shared_ptr<CrowdDriver> m_driver;
    std::unique_ptr<WorkspaceController> m_controller;
};

void TestReaderSearch::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
}

void TestReaderSearch::init()
{
    m_driver = std::make_shared<CrowdDriver>();
    DeviceBroker::addDriver(m_driver);
}

void TestReaderSearch::cleanup()
{
    m_controller.reset();
}

void TestReaderSearch::readerThatGotFurtherIsNotQueuedBehindTheCrowd_data()
{
    QTest::addColumn<bool>("lostAfterBinding");
    // It reads a plate before it is lost.
    QTest::addColumn<bool>("readsPlate");
    // Its start-up takes longer than the bound while others wait (a reader on
    // a held-up machine): it gives way once and is bound on its next try.
    QTest::newRow("start-up cut short by its bound") << false << false;
    // It was bound and its connection was lost: it is bound again.
    QTest::newRow("lost after it was bound") << true << false;
    // Having read a plate, it does not wait for the start-ups of the readers
    // that appeared meanwhile: here they may take longer than the test waits.
    QTest::newRow("lost after it read a plate") << true << true;
}

void TestReaderSearch::readerThatGotFurtherIsNotQueuedBehindTheCrowd()
{
    QFETCH(bool, lostAfterBinding);
    QFETCH(bool, readsPlate);
    const int bound = 200;
    m_driver->goodStartUpMs = lostAfterBinding ? 0 : bound * 3 / 2;
    m_controller = std::make_unique<WorkspaceController>();
    // Failures are remembered longer than the test waits: a reader that comes
    // back only once its failures are forgotten is not bound here.
    if (readsPlate) {
        m_controller->setReaderTrials(128, std::chrono::hours(1), std::chrono::hours(1));
    } else {
        m_controller->setReaderTrials(2, std::chrono::milliseconds(bound), std::chrono::hours(1));
    }
    m_driver->listing = true;
    const auto workspace = m_controller->workspace();
    const auto goodBound = [&] {
        const auto device = workspace->currentDevice();
        return device && device->isOpen() && device->location() == GoodLocation;
    };

    if (lostAfterBinding) {
        QTRY_VERIFY_WITH_TIMEOUT(goodBound(), qel::test::waitBound());
        QCOMPARE(m_driver->goodDevices.size(), 1);
        const auto device = workspace->currentDevice();
        if (readsPlate) {
            QSignalSpy read(device.data(), &Device::executed);
            device->execute(Device::DF_LuminescenceMeasurement);
            QVERIFY(read.wait(qel::test::waitBound()));
            QCOMPARE(read.first().at(1).toBool(), true);
        }
        device->close();
    } else {
        // Its first start-up is cut short while crowd readers wait.
        QTRY_VERIFY_WITH_TIMEOUT(!m_driver->goodDevices.isEmpty() && !m_driver->goodDevices.first(),
                                 qel::test::waitBound());
        QVERIFY(!workspace->currentDevice());
    }
    // However many crowd readers have come meanwhile, it is tried again and bound.
    QTRY_VERIFY_WITH_TIMEOUT(goodBound(), qel::test::waitBound());
    QCOMPARE(m_driver->goodDevices.size(), 2);
}

void TestReaderSearch::goodReaderBoundBesideStallingOne_data()
{
    QTest::addColumn<Stall>("stall");
    // How many readers are tried side by side.
    QTest::addColumn<int>("trials");
    QTest::addColumn<Pace>("pace");
    QTest::addColumn<GoodFault>("goodFault");
    // Only one of the two readers is listed; the search looks again only once
    // a day, so that a reader it holds back for a while is not bound again here.
    QTest::addColumn<bool>("alone");
    QTest::newRow("request left unanswered")
        << Stall::LeavesRequestUnanswered << 128 << Pace::BackToBack << GoodFault::None << false;
    QTest::newRow("connection dropped")
        << Stall::DropsConnection << 128 << Pace::BackToBack << GoodFault::None << false;
    // Bound again and again, it keeps failing after doing some work: it waits
    // behind the good reader, whatever it did before it failed.
    QTest::newRow("hangs at the readout trigger after preparing")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::BackToBack << GoodFault::None << false;
    QTest::newRow("reads a plate, then drops the connection")
        << Stall::ReadsThenDropsConnection << 128 << Pace::BackToBack << GoodFault::None << false;
    // One reader at a time, in the order they wait: a reader given up after
    // some work comes back at once, but not ahead of a reader never tried.
    QTest::newRow("one at a time, request left unanswered")
        << Stall::LeavesRequestUnanswered << 1 << Pace::BackToBack << GoodFault::None << false;
    QTest::newRow("one at a time, request left unanswered after an answer")
        << Stall::AnswersOnceThenLeavesRequestUnanswered << 1 << Pace::BackToBack << GoodFault::None << false;
    // At a lab's pace a reader is bound longer than its failures are
    // remembered: what it did, not when, keeps it behind.
    QTest::newRow("hangs at the readout trigger, a plate a minute")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::PlateAMinute << GoodFault::None << false;
    QTest::newRow("hangs at the readout trigger, a pause after each failure")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::PauseAfterEachFailure << GoodFault::None << false;
    QTest::newRow("drops while reading, a plate a minute")
        << Stall::DropsWhileReading << 128 << Pace::PlateAMinute << GoodFault::None << false;
    // The good reader read a plate: dropping once, it comes back ahead of the
    // reader whose readout failed, not in a race with it.
    QTest::newRow("good reader drops once beside a hung one, back to back")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::BackToBack << GoodFault::DropsOnce << false;
    QTest::newRow("good reader drops once beside a hung one, a pause after each failure")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::PauseAfterEachFailure << GoodFault::DropsOnce
        << false;
    // Both readouts failed (the hung reader's too when its driver ends the
    // connection before the readout's end arrives): the good reader, whose failure is the older once
    // the hung one failed again, is back within a pass or two.
    QTest::newRow("good reader fails one readout beside a hung one")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::BackToBack << GoodFault::FailsReadout << false;
    QTest::newRow("good reader fails one readout beside a hung one closed first")
        << Stall::HangsAtReadoutTriggerClosedFirst << 128 << Pace::BackToBack << GoodFault::FailsReadout
        << false;
    // A readout refused for an open lid is no failure of the reader's.
    QTest::newRow("good reader refuses a readout, then drops while idle")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::BackToBack << GoodFault::RefusesThenDrops << false;
    // Beside a reader that drops after every plate, a good one whose
    // connection holds for plates between its drops is back at once each time.
    QTest::newRow("good reader drops twice, reading plates between")
        << Stall::ReadsThenDropsConnection << 128 << Pace::BackToBack << GoodFault::DropsTwice << false;
    // The good reader is known, with its standing, once the hung one is lost.
    QTest::newRow("good reader found while a hung one is bound")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::BackToBack << GoodFault::FoundWhileOtherBound
        << false;
    // Alone, a reader is taken back at once, without waiting for a poll.
    QTest::newRow("alone, hangs at the readout trigger")
        << Stall::HangsAtReadoutTrigger << 128 << Pace::PlateAMinute << GoodFault::None << true;
    QTest::newRow("alone, drops while reading")
        << Stall::DropsWhileReading << 128 << Pace::BackToBack << GoodFault::None << true;
    QTest::newRow("alone, good reader drops once")
        << Stall::None << 128 << Pace::PlateAMinute << GoodFault::DropsOnce << true;
    // Plates read on each connection do not undo a silence: a good reader
    // never tried goes first from the reader's first silence on, at whatever
    // pace the robot reads, and the robot loses at most the command that was
    // waiting on the silent reader.
    QTest::newRow("falls silent at a preparation after plates, back to back")
        << Stall::FallsSilentAtPreparationAfterPlates << 128 << Pace::BackToBack << GoodFault::None << false;
    QTest::newRow("falls silent at a preparation after plates, a plate every few seconds")
        << Stall::FallsSilentAtPreparationAfterPlates << 128 << Pace::PlateEveryFewSeconds << GoodFault::None
        << false;
    QTest::newRow("falls silent while idle after plates, back to back")
        << Stall::FallsSilentWhileIdleAfterPlates << 128 << Pace::BackToBack << GoodFault::None << false;
    QTest::newRow("falls silent while idle after plates, a plate every few seconds")
        << Stall::FallsSilentWhileIdleAfterPlates << 128 << Pace::PlateEveryFewSeconds << GoodFault::None
        << false;
    QTest::newRow("one at a time, falls silent at a preparation after plates")
        << Stall::FallsSilentAtPreparationAfterPlates << 1 << Pace::BackToBack << GoodFault::None << false;
    QTest::newRow("alone, falls silent at a preparation after plates")
        << Stall::FallsSilentAtPreparationAfterPlates << 128 << Pace::PlateEveryFewSeconds << GoodFault::None
        << true;
}

void TestReaderSearch::goodReaderBoundBesideStallingOne()
{
    QFETCH(Stall, stall);
    QFETCH(int, trials);
    QFETCH(Pace, pace);
    QFETCH(GoodFault, goodFault);
    const bool goodDrops = goodFault != GoodFault::None && goodFault != GoodFault::FoundWhileOtherBound;
    const bool foundLater = goodFault == GoodFault::FoundWhileOtherBound;
    QFETCH(bool, alone);
    // The good reader takes longer to start up than the stalling one and is
    // listed after it: the stalling one is bound first.
    m_driver->goodStartUpMs = 100;
    m_driver->crowd = false;
    m_driver->stall = stall == Stall::None ? std::nullopt : std::optional<Stall>(stall);
    m_driver->good = (!alone || stall == Stall::None) && !foundLater;
    // Alone, the reader is bound before the search's first poll.
    m_driver->listing = alone;
    m_controller = std::make_unique<WorkspaceController>();
    m_controller->setReaderTrials(trials, std::chrono::seconds(6),
                                  pace == Pace::BackToBack && !goodDrops ? std::chrono::hours(1)
                                                                         : std::chrono::minutes(1));
    if (alone) {
        m_controller->setReaderPollInterval(std::chrono::hours(24));
    }
    // The time the robot lets pass is added to the search's clock at once.
    QElapsedTimer real;
    real.start();
    qint64 passed = 0;
    m_controller->setReaderSearchClock(
        [&real, &passed] { return std::chrono::milliseconds(real.elapsed() + passed); });
    const auto workspace = m_controller->workspace();
    const int plates = goodFault == GoodFault::DropsTwice ? 5 : 3;
    int stallingBound = 0;
    int stallingBoundAfterDrop = 0;
    int failedCommands = 0;
    int goodPlates = 0;
    bool dropped = false;
    bool lastFailed = false;
    QObject watch;
    // The robot acts on the loop turn after it was told (a reader bound, a
    // readout ended), on a reader still there.
    const auto later = [&watch](Device* device, auto action) {
        QTimer::singleShot(0, &watch, [device = QPointer<Device>(device), action] {
            if (device && device->isOpen()) {
                action(device.data());
            }
        });
    };
    // Readers whose preparation the robot awaits before it triggers a readout.
    QSet<Device*> preparing;
    const auto readOut = [&](Device* device) {
        passed += pace == Pace::PlateAMinute                          ? 65000
                  : pace == Pace::PauseAfterEachFailure && lastFailed ? 35000
                  : pace == Pace::PauseAfterEachFailure               ? 65000
                  : pace == Pace::PlateEveryFewSeconds                ? 4000
                                                                      : 0;
        // Prepared, then triggered once the preparation is done.
        preparing.insert(device);
        device->execute(Device::DF_FirmwareInfo);
    };
    connect(
        workspace.data(), &Workspace::currentDeviceChanged, &watch,
        [&](const QSharedPointer<Device>& device) {
            if (!device) {
                return;
            }
            Device* const raw = device.data();
            const bool good = raw->location() == GoodLocation;
            connect(raw, &Device::executed, &watch, [&, raw, good](Device::DeviceFeature feature, bool ok) {
                if (feature == Device::DF_FirmwareInfo && preparing.remove(raw)) {
                    if (ok) {
                        raw->execute(Device::DF_LuminescenceMeasurement);
                    } else {
                        // The robot's command failed after the driver's time-out.
                        ++failedCommands;
                        passed += 30000;
                    }
                    return;
                }
                if (feature != Device::DF_LuminescenceMeasurement) {
                    return;
                }
                lastFailed = !ok;
                if (!ok) {
                    if (!good) {
                        ++failedCommands;
                        // The driver's time-out.
                        passed += 30000;
                    } else if (goodFault == GoodFault::RefusesThenDrops) {
                        // The lid is closed; the reader drops before the next readout.
                        later(raw, [](Device* reader) { reader->close(); });
                    }
                    return;
                }
                // The robot reads plate after plate on the reader it is given.
                if (!good) {
                    later(raw, readOut);
                    return;
                }
                if (++goodPlates >= plates) {
                    return;
                }
                const bool dropsNow =
                    goodFault == GoodFault::DropsTwice ? goodPlates % 2 == 0 : goodPlates == 1 && goodDrops;
                if (dropsNow && (goodFault == GoodFault::DropsOnce || goodFault == GoodFault::DropsTwice)) {
                    dropped = true;
                    // The robot's next readout comes as the reader drops, before
                    // the search noticed: refused, it is no readout that failed.
                    later(raw, [](Device* reader) {
                        reader->close();
                        reader->execute(Device::DF_LuminescenceMeasurement);
                    });
                    return;
                }
                if (dropsNow) {
                    dropped = true;
                    static_cast<CrowdReader*>(raw)->next = goodFault == GoodFault::FailsReadout
                                                               ? CrowdReader::Next::Drop
                                                               : CrowdReader::Next::Refusal;
                }
                later(raw, readOut);
            });
            if (good) {
                later(raw, readOut);
                return;
            }
            ++stallingBound;
            stallingBoundAfterDrop += dropped ? 1 : 0;
            if (foundLater && !std::exchange(m_driver->goodStarts, true)) {
                // It reads once the search has listed the readers while it is bound.
                m_driver->onListing = [&, raw] { later(raw, readOut); };
                return;
            }
            switch (stall) {
            case Stall::AnswersOnceThenLeavesRequestUnanswered:
                later(raw, [](Device* reader) { reader->execute(Device::DF_FirmwareInfo); });
                break;
            case Stall::HangsAtReadoutTrigger:
            case Stall::HangsAtReadoutTriggerClosedFirst:
            case Stall::ReadsThenDropsConnection:
            case Stall::DropsWhileReading:
            case Stall::FallsSilentAtPreparationAfterPlates:
            case Stall::FallsSilentWhileIdleAfterPlates:
                later(raw, readOut);
                break;
            default:
                break;
            }
        });
    const auto goodBound = [&] {
        const auto device = workspace->currentDevice();
        return device && device->isOpen() && device->location() == GoodLocation;
    };
    const LogCapture log(QStringLiteral("qel.ostrel"));
    m_driver->listing = true;

    if (alone && stall != Stall::None) {
        // Its readout fails each time, and each time it is bound again.
        QTRY_VERIFY_WITH_TIMEOUT(stallingBound >= 3, qel::test::waitBound());
        QVERIFY(failedCommands >= 2);
        return;
    }
    // Each pass takes a poll (2 s): the good reader is bound within a pass or
    // two of the first, not after the stalling one has taken its place again
    // and again, and then reads its plates.
    QTRY_VERIFY_WITH_TIMEOUT(goodPlates >= plates || stallingBound > 3, qel::test::waitBound());
    QVERIFY2(goodPlates >= plates,
             qPrintable(QStringLiteral("the stalling reader was bound %1 times, %2 commands failed")
                            .arg(stallingBound)
                            .arg(failedCommands)));
    QVERIFY(goodBound());
    QCOMPARE(dropped, goodDrops);
    if (alone) {
        return;
    }
    QVERIFY(stallingBound >= 1);
    QVERIFY(stallingBound <= 2);
    // At most one command fails on it after its first failure.
    QVERIFY(failedCommands <= 2);
    // Found while it was bound, the good reader is tried first once it is lost.
    if (foundLater) {
        QCOMPARE(failedCommands, 1);
    }
    // The log says why it waited for the good reader.
    if (stall == Stall::HangsAtReadoutTrigger || stall == Stall::HangsAtReadoutTriggerClosedFirst) {
        QVERIFY(log.count(QtInfoMsg, QStringLiteral("The reader at %1 is not tried yet: its last readout "
                                                    "failed; it waits for the start-up of the reader at %2")
                                         .arg(StallingLocation, GoodLocation)) > 0);
    }
    // From its first silence on the good reader goes first: the silent reader
    // was bound once, and cost the robot at most the command it fell silent at.
    if (stall == Stall::FallsSilentAtPreparationAfterPlates ||
        stall == Stall::FallsSilentWhileIdleAfterPlates) {
        QCOMPARE(stallingBound, 1);
        QVERIFY(failedCommands <= 1);
        // Tried side by side, it waits for the good reader's start-up.
        QVERIFY(trials == 1 ||
                log.count(QtInfoMsg, QStringLiteral("The reader at %1 is not tried yet: it fell silent; it "
                                                    "waits for the start-up of the reader at %2")
                                         .arg(StallingLocation, GoodLocation)) > 0);
    }
    // Dropping, or refusing a readout, the good reader is taken back ahead of
    // the one that failed; one whose readout failed is back once the other
    // failed again.
    QVERIFY(stallingBoundAfterDrop <= (goodFault == GoodFault::FailsReadout ? 1 : 0));
}

int main(int argc, char** argv)
{
    int appArgc = 1;
    QApplication application(appArgc, argv);
    TestReaderSearch test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_readersearch.moc"
