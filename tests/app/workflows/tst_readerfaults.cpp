// A misbehaving reader against the luminescence workflow of the application:
// every fault the reader emulator can play, each while a readout runs. Each
// ends within a bound (no hang) either in a finished readout or in the readout
// error; after the error a retry measures, and the plate then holds exactly one
// measurement with the reader's values (nothing lost, nothing twice). A readout
// that was aborted, failed or lost its reader is followed by a new one, begun
// at once, that measures. A reader whose readouts fail is bound again, after a
// pause that grows only while it drops its connection by itself; one whose
// driver gives up a status request while it is idle fell silent, however many
// plates it read. The driver's reply time-outs are shortened through their
// setting.

#include "data/measurement.h"
#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/devicedriver.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "hid/report/awaitingreplyqueue.h"
#include "ostrelcontext.h"
#include "testtime.h"

#include "emulatedkelvor96.h"
#include "faultrule.h"
#include "logcapture.h"
#include "programfolder.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

using emulatedkelvor96::Application;
using qel::devices::Device;
using qel::emulator::FaultRule;
using qel::emulator::ReaderEmulator;

namespace {
const int BindWait = qel::test::waitBound();
const int Wait = qel::test::waitBound();
constexpr quint16 LumTrigger = 0x0340;
constexpr quint16 ResultPage = 0x0600;
constexpr quint16 StatusReport = 0x0300;
constexpr quint16 EnvironmentReport = 0x0310;
// Reply time-outs at a twentieth on an idle machine: 250 ms for an ACK, 1.5 s for
// the pages of a fast readout. On a busy one they grow with every bound, so that
// a reply that is merely slow is not taken for a lost one.
double timeoutScale()
{
    return 0.05 * qel::test::timeFactor();
}

enum class Fault
{
    DropAckOnce,
    DropAckAlways,
    LostPage,
    PagesShortOfAnnounced, // every readout announces a page more than it sends
    DelayPastTimeout,
    Nack,
    SwappedPages,
    WrongEcho,
    DisconnectMidReadout,
    RebootMidTransfer,
    // The reader takes the trigger and sends no page; it leaves its status
    // requests unanswered too, and the driver gives one of those up (ending
    // the connection) before the readout's own time-out.
    StatusUnansweredWhileReading,
};

// What ends a readout before the next one is begun.
enum class Interruption
{
    AbortAtOrientationCheck, // the orientation request still unanswered
    AbortAtPlatePrompt,
    AbortWhileReading,
    RefusedTrigger,      // the reader refuses the measurement once, with a reason
    BrokenPageSequences, // every result sequence broken: the driver gives up
    RefusedOrientation,
    ReaderLostAtPlatePrompt,
};

// What the readout does with the fault.
enum class Outcome
{
    Recovers,        // the driver works around it: the readout finishes on its own
    FailsThenRetry,  // readout error; the retry on the same connection measures
    ReconnectsRetry, // readout error, the connection is dropped, the reader is bound
                     // again and a new readout measures
};

// The program looks for readers every 2 s while none is bound.
constexpr int PollInterval = 2000;

// Lists no reader: it counts the program's polls, each of which asks every
// driver for its readers.
class PollCounter : public qel::devices::DeviceDriver
{
public:
    QString uri() const override { return QStringLiteral("com.zelvat.pollcounter"); }
    QList<qel::devices::DeviceInfo> availableDevices() override
    {
        ++polls;
        return {};
    }
    Device* createDevice(const qel::devices::DeviceInfo&, bool) const override { return nullptr; }

    int polls = 0;
};
} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Interruption)

class TestReaderFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void faultDuringReadout_data();
    void faultDuringReadout();
    void nextReadoutAfterInterruption_data();
    void nextReadoutAfterInterruption();
    void boundAgainAfterFailedReadouts_data();
    void boundAgainAfterFailedReadouts();
    void silentWhileIdleAfterPlates();

private:
    void bindReader(Application& app);
    void checkOneReadout(Application& app, const QList<int>& wells);
    void injectFault(Fault fault, int code);

    QTemporaryDir m_folder;
    emulatedkelvor96::Reader m_rig;
    ReaderEmulator* m_reader = nullptr;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<QObject> m_hooks;
};

void TestReaderFaults::initTestCase()
{
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1") {
        QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
    }
    emulatedkelvor96::prepareProgram();
    QVERIFY(m_folder.isValid());
    QVERIFY(emulatedkelvor96::loadZelvatPlugin(m_folder,
                                               qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN))));
    QVERIFY(m_rig.start());
    m_reader = m_rig.emulator.get();
}

void TestReaderFaults::init()
{
    m_reader->clearFaults();
    *m_rig.luminescence = qel::emulator::LuminescenceControl{};
    QSettings settings;
    settings.clear();
    settings.setValue(QLatin1String(qel::devices::zelvat::hid::report::AwaitingReplyQueue::TimeoutScaleKey),
                      timeoutScale());
    settings.sync();
    m_app = std::make_unique<Application>();
    QVERIFY(m_app->workflow);
}

void TestReaderFaults::cleanup()
{
    m_hooks.reset();
    m_reader->clearFaults();
    if (m_app && m_app->workflow) {
        m_app->workflow->abortReadout();
    }
    m_app.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!m_reader->hasClient(), Wait);
}

void TestReaderFaults::bindReader(Application& app)
{
    QTRY_VERIFY_WITH_TIMEOUT(app.workspace->currentDevice() && m_reader->hasClient(), BindWait);
    QTRY_VERIFY_WITH_TIMEOUT(app.workspace->currentDevice()->hasFeature(Device::DF_LuminescenceMeasurement),
                             Wait);
}

void TestReaderFaults::injectFault(Fault fault, int code)
{
    const auto ruleFor = [](FaultRule::Kind kind, int times) {
        FaultRule rule = FaultRule::forReport(kind, LumTrigger);
        rule.times = times;
        return rule;
    };
    auto& luminescence = *m_rig.luminescence;
    switch (fault) {
    case Fault::DropAckOnce:
        m_reader->addFault(ruleFor(FaultRule::Kind::DropAck, 1));
        break;
    case Fault::DropAckAlways:
        m_reader->addFault(ruleFor(FaultRule::Kind::DropAck, -1));
        break;
    case Fault::LostPage:
        luminescence.lostFinalPage = 5;
        luminescence.lostPageTimes = 1;
        break;
    case Fault::PagesShortOfAnnounced:
        luminescence.announcedPageCount = 9;
        break;
    case Fault::DelayPastTimeout: {
        // The ACK four time-outs late: the retry is on its way before it comes.
        FaultRule rule = ruleFor(FaultRule::Kind::Delay, 1);
        rule.delayMs = qel::test::scaled(1000);
        m_reader->addFault(rule);
        break;
    }
    case Fault::Nack: {
        FaultRule rule = ruleFor(FaultRule::Kind::Nack, -1);
        rule.ackCode = static_cast<uint16_t>(code);
        rule.text = "refused";
        m_reader->addFault(rule);
        break;
    }
    case Fault::SwappedPages:
        luminescence.swappedSequences = 1;
        break;
    case Fault::WrongEcho:
        m_reader->addFault(ruleFor(FaultRule::Kind::WrongEcho, 1));
        break;
    case Fault::StatusUnansweredWhileReading: {
        // From the trigger on: the readout is under way when the driver gives
        // up, its pages never sent.
        m_hooks = std::make_unique<QObject>();
        ReaderEmulator* reader = m_reader;
        auto control = m_rig.luminescence;
        connect(reader, &ReaderEmulator::frameReceived, m_hooks.get(), [=](quint16 id) {
            if (id != LumTrigger) {
                return;
            }
            reader->addFault(FaultRule::forReport(FaultRule::Kind::DropAck, StatusReport));
            // Once the trigger's pages are planned.
            QTimer::singleShot(0, reader, [=] {
                ++control->run;
                control->pendingPages = 0;
                reader->model().measuring = false;
            });
        });
        break;
    }
    case Fault::DisconnectMidReadout:
    case Fault::RebootMidTransfer: {
        // After the third result page the connection goes; a rebooting reader
        // also forgets its measurement, so no page of it ever follows.
        m_hooks = std::make_unique<QObject>();
        auto pages = std::make_shared<int>(0);
        ReaderEmulator* reader = m_reader;
        auto control = m_rig.luminescence;
        const bool reboot = fault == Fault::RebootMidTransfer;
        connect(reader, &ReaderEmulator::frameSent, m_hooks.get(), [=](quint16 id) {
            if (id != ResultPage || ++*pages != 3) {
                return;
            }
            if (reboot) {
                ++control->run;
                control->pendingPages = 0;
                control->lastValues.clear();
                reader->model().measuring = false;
            }
            reader->disconnectClient();
        });
        break;
    }
    }
}

void TestReaderFaults::faultDuringReadout_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<Outcome>("outcome");
    // What the failed readout's error says, as the window shows it; empty: not checked.
    QTest::addColumn<QString>("reason");

    const QString none;
    QTest::newRow("dropped ACK") << Fault::DropAckOnce << 0 << Outcome::Recovers << none;
    QTest::newRow("no ACK at all") << Fault::DropAckAlways << 0 << Outcome::ReconnectsRetry
                                   << qtTrId("com.zelvat-Kelv96-trigger-unanswered");
    QTest::newRow("dropped result page") << Fault::LostPage << 0 << Outcome::Recovers << none;
    QTest::newRow("fewer result pages than announced")
        << Fault::PagesShortOfAnnounced << 0 << Outcome::ReconnectsRetry
        << qtTrId("com.zelvat-Kelv96-result-pages-missing");
    QTest::newRow("answer past the time-out") << Fault::DelayPastTimeout << 0 << Outcome::Recovers << none;
    QTest::newRow("NACK not supported") << Fault::Nack << 1 << Outcome::FailsThenRetry << none;
    QTest::newRow("NACK aborted") << Fault::Nack << 2 << Outcome::FailsThenRetry << none;
    QTest::newRow("NACK failed") << Fault::Nack << 3 << Outcome::FailsThenRetry << none;
    QTest::newRow("NACK no data") << Fault::Nack << 4 << Outcome::FailsThenRetry << none;
    QTest::newRow("wrong page order") << Fault::SwappedPages << 0 << Outcome::Recovers << none;
    QTest::newRow("wrong echoed request id") << Fault::WrongEcho << 0 << Outcome::Recovers << none;
    QTest::newRow("disconnect mid-readout")
        << Fault::DisconnectMidReadout << 0 << Outcome::ReconnectsRetry << none;
    QTest::newRow("reboot mid-transfer") << Fault::RebootMidTransfer << 0 << Outcome::ReconnectsRetry << none;
}

void TestReaderFaults::faultDuringReadout()
{
    QFETCH(Fault, fault);
    QFETCH(int, code);
    QFETCH(Outcome, outcome);
    QFETCH(QString, reason);

    Application& app = *m_app;
    const QList<int> wells{0, 17, 95};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    bindReader(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QPointer<Device> first = app.workspace->currentDevice().data();
    app.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                              Wait);

    m_reader->clearTraffic();
    injectFault(fault, code);
    app.workflow->confirmAction();
    const auto settled = [&app] {
        const auto state = app.workflow->currentState();
        return state == SingleDeviceWorkflow::Done || state == SingleDeviceWorkflow::Error;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), Wait);

    if (outcome == Outcome::Recovers) {
        QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Done);
    } else {
        QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Error);
        QCOMPARE(app.workflow->errorTitle(), qtTrId("device-readout-failed"));
        QCOMPARE(app.readouts(), 0);
        if (!reason.isEmpty()) {
            QVERIFY2(app.workflow->errorDescription().contains(reason),
                     qPrintable(app.workflow->errorDescription()));
        }
        m_hooks.reset();
        m_reader->clearFaults();
        m_rig.luminescence->announcedPageCount.reset();
        if (outcome == Outcome::ReconnectsRetry) {
            // The reader is bound afresh; the failure stays shown as it was, and
            // no readout begins before the user's Retry.
            const QString description = app.workflow->errorDescription();
            QTRY_VERIFY_WITH_TIMEOUT(
                app.workspace->currentDevice() && app.workspace->currentDevice().data() != first, BindWait);
            bindReader(app);
            QSignalSpy polls(m_reader, &ReaderEmulator::frameSent);
            QTRY_VERIFY_WITH_TIMEOUT(std::count_if(polls.cbegin(), polls.cend(),
                                                   [](const QList<QVariant>& args) {
                                                       return args.at(0).toUInt() == StatusReport;
                                                   }) >= 2,
                                     Wait);
            QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Error);
            QCOMPARE(app.workflow->errorTitle(), qtTrId("device-readout-failed"));
            QCOMPARE(app.workflow->errorDescription(), description);
            QVERIFY(!app.workflow->actionRequired());
            app.workflow->beginReadout();
            QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                                      qtTrId("k96auto-step-info-insert-plate"), Wait);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(app.workflow->errorRecoverable(), Wait);
        }
        app.workflow->confirmAction();
        QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    }

    // Answers still on their way (a late ACK, pages of a superseded request)
    // have arrived once two more status replies went out; none adds a readout.
    QSignalSpy status(m_reader, &ReaderEmulator::frameSent);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::count_if(status.cbegin(), status.cend(),
                      [](const QList<QVariant>& args) { return args.at(0).toUInt() == StatusReport; }) >= 2,
        Wait);
    QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Done);
    // Every fault took effect: the measurement was asked for again (a retry,
    // the last measurement once more, or a new readout).
    QVERIFY(m_reader->fromHost(LumTrigger).size() >= 2);
    checkOneReadout(app, wells);
}

void TestReaderFaults::checkOneReadout(Application& app, const QList<int>& wells)
{
    QCOMPARE(app.readouts(), 1);
    const QList<double> values = app.workflow->plate()->currentMeasurement()->values();
    const QVector<float> expected = emulatedkelvor96::plateMap();
    QCOMPARE(values.size(), 96);
    for (int well = 0; well < 96; ++well) {
        if (wells.contains(well)) {
            QCOMPARE(values.at(well), double(expected.at(well)));
        } else {
            QVERIFY2(std::isnan(values.at(well)), qPrintable(QString::number(well)));
        }
    }
}

void TestReaderFaults::nextReadoutAfterInterruption_data()
{
    QTest::addColumn<Interruption>("interruption");
    // What the failed readout's error says, beside its title; empty: nothing checked.
    QTest::addColumn<QString>("reason");

    QTest::newRow("abort at the orientation check") << Interruption::AbortAtOrientationCheck << QString();
    QTest::newRow("abort at the plate prompt") << Interruption::AbortAtPlatePrompt << QString();
    QTest::newRow("abort while reading") << Interruption::AbortWhileReading << QString();
    QTest::newRow("refused trigger") << Interruption::RefusedTrigger << QStringLiteral("lid &lt;open&gt;");
    QTest::newRow("broken page sequences")
        << Interruption::BrokenPageSequences << qtTrId("com.zelvat-Kelv96-broken-page-sequence");
    QTest::newRow("refused orientation") << Interruption::RefusedOrientation << QStringLiteral("no sensor");
    QTest::newRow("reader lost at the plate prompt") << Interruption::ReaderLostAtPlatePrompt << QString();
}

void TestReaderFaults::nextReadoutAfterInterruption()
{
    QFETCH(Interruption, interruption);
    QFETCH(QString, reason);

    Application& app = *m_app;
    const QList<int> wells{3, 50};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    bindReader(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QPointer<Device> first = app.workspace->currentDevice().data();
    const auto refuse = [this](quint16 report, const QByteArray& text) {
        FaultRule rule = FaultRule::forReport(FaultRule::Kind::Nack, report);
        rule.ackCode = 3;
        rule.text = text;
        m_reader->addFault(rule);
    };
    // Each step says whether it got there; the test stops at the first that did not.
    const auto toPlatePrompt = [&app] {
        [&app] {
            QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                                      qtTrId("k96auto-step-info-insert-plate"), Wait);
        }();
        return !QTest::currentTestFailed();
    };
    // The user's Start (or a robot's PrepareForReadout) right after the abort,
    // before the event loop ran again.
    const auto abortAndBegin = [&app, this] {
        app.workflow->abortReadout();
        app.workflow->beginReadout();
        m_reader->clearFaults();
    };
    const auto failed = [&app] {
        [&app] {
            QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Error, Wait);
        }();
        return !QTest::currentTestFailed();
    };

    m_reader->clearTraffic();
    switch (interruption) {
    case Interruption::AbortAtOrientationCheck: {
        FaultRule rule = FaultRule::forReport(FaultRule::Kind::DropAck, EnvironmentReport);
        m_reader->addFault(rule);
        app.workflow->beginReadout();
        QTRY_VERIFY_WITH_TIMEOUT(app.workflow->currentStep() == Kelvor96Workflow::CheckOrientationStep &&
                                     !m_reader->fromHost(EnvironmentReport).isEmpty(),
                                 Wait);
        abortAndBegin();
        break;
    }
    case Interruption::AbortAtPlatePrompt:
        app.workflow->beginReadout();
        if (toPlatePrompt()) {
            abortAndBegin();
        }
        break;
    case Interruption::AbortWhileReading:
        app.workflow->beginReadout();
        if (!toPlatePrompt()) {
            break;
        }
        app.workflow->confirmAction();
        QTRY_VERIFY_WITH_TIMEOUT(!m_reader->fromHost(LumTrigger).isEmpty(), Wait);
        abortAndBegin();
        break;
    case Interruption::RefusedTrigger:
        refuse(LumTrigger, "lid <open>");
        app.workflow->beginReadout();
        if (!toPlatePrompt()) {
            break;
        }
        app.workflow->confirmAction();
        if (failed()) {
            QCOMPARE(app.workflow->errorTitle(), qtTrId("device-readout-failed"));
        }
        break;
    case Interruption::BrokenPageSequences:
        m_rig.luminescence->swappedSequences = -1;
        app.workflow->beginReadout();
        if (!toPlatePrompt()) {
            break;
        }
        app.workflow->confirmAction();
        if (failed()) {
            QCOMPARE(app.workflow->errorTitle(), qtTrId("device-readout-failed"));
        }
        m_rig.luminescence->swappedSequences = 0;
        break;
    case Interruption::RefusedOrientation:
        refuse(EnvironmentReport, "no sensor");
        app.workflow->beginReadout();
        if (failed()) {
            QCOMPARE(app.workflow->errorTitle(), qtTrId("device-initialization-failed"));
        }
        break;
    case Interruption::ReaderLostAtPlatePrompt:
        app.workflow->beginReadout();
        if (!toPlatePrompt()) {
            break;
        }
        m_reader->disconnectClient();
        QTRY_VERIFY_WITH_TIMEOUT(
            app.workspace->currentDevice() && app.workspace->currentDevice().data() != first, BindWait);
        bindReader(app);
        break;
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    if (!reason.isEmpty()) {
        QVERIFY2(app.workflow->errorDescription().contains(reason),
                 qPrintable(app.workflow->errorDescription()));
    }
    if (app.workflow->currentState() == SingleDeviceWorkflow::Error ||
        interruption == Interruption::ReaderLostAtPlatePrompt) {
        m_reader->clearFaults();
        app.workflow->beginReadout();
    }

    if (!toPlatePrompt()) {
        return;
    }
    QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Pending);
    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    checkOneReadout(app, wells);
}

void TestReaderFaults::boundAgainAfterFailedReadouts_data()
{
    QTest::addColumn<Fault>("fault");
    // The pause (ms) the program chose before it tried the reader again, after
    // each of three failed readouts.
    QTest::addColumn<QList<int>>("pauses");
    // Each time it is bound, an exact readout comes before the failed one.
    QTest::addColumn<bool>("exactReadoutFirst");
    // Whether the readout failed; one refused for a reason of the reader's own
    // (here an open lid) did not, and the reader drops its connection later,
    // while idle.
    QTest::addColumn<bool>("readoutFailed");

    // The driver gives the readout up and ends the connection itself, or the
    // reader drops it while it reads: alone, the reader is taken back at once
    // however often that happens.
    QTest::newRow("fewer result pages than announced")
        << Fault::PagesShortOfAnnounced << QList<int>{0, 0, 0} << false << true;
    QTest::newRow("trigger never acknowledged")
        << Fault::DropAckAlways << QList<int>{0, 0, 0} << false << true;
    QTest::newRow("reader closes its connection mid-pages")
        << Fault::DisconnectMidReadout << QList<int>{0, 0, 0} << false << true;
    // Each time it came back it read a plate first.
    QTest::newRow("reader closes its connection after an exact readout")
        << Fault::DisconnectMidReadout << QList<int>{0, 0, 0} << true << true;
    // The readout's end comes after the connection ended: it failed all the same.
    QTest::newRow("driver gives up a status request during the readout")
        << Fault::StatusUnansweredWhileReading << QList<int>{0, 0, 0} << false << true;
    QTest::newRow("readout refused for an open lid, then an idle drop")
        << Fault::Nack << QList<int>{0, 0, 0} << false << false;
}

void TestReaderFaults::boundAgainAfterFailedReadouts()
{
    QFETCH(Fault, fault);
    QFETCH(QList<int>, pauses);
    QFETCH(bool, exactReadoutFirst);
    QFETCH(bool, readoutFailed);

    Application& app = *m_app;
    // Failures are remembered for longer than the test takes on any machine.
    app.controller.setReaderTrials(128, std::chrono::seconds(6), std::chrono::hours(1));
    const LogCapture log(QStringLiteral("qel.ostrel"));
    const auto counter = std::make_shared<PollCounter>();
    qel::devices::DeviceBroker::addDriver(counter);
    const auto forgetCounter =
        qScopeGuard([&counter] { qel::devices::DeviceBroker::DRIVERS.remove(counter->uri()); });
    // How many polls passed from each loss until the reader was connected
    // again; a poll waits on no wall clock, so neither does this count.
    QList<int> pollsUntilTried;
    int lostAtPoll = -1;
    QObject hooks;
    connect(m_reader, &ReaderEmulator::clientConnected, &hooks, [&] {
        if (lostAtPoll >= 0) {
            pollsUntilTried << counter->polls - lostAtPoll;
            lostAtPoll = -1;
        }
    });
    const QList<int> wells{0, 17, 95};
    app.assignWells(wells);
    // A readout whose own time-out is far off while the driver gives up
    // another request.
    app.workflow->setIntegrationTimePreset(
        fault == Fault::StatusUnansweredWhileReading ? Kelvor96Workflow::Standard : Kelvor96Workflow::Fast);

    QList<int> expectedPolls;
    for (int failed = 1; failed <= pauses.size(); ++failed) {
        // The poll that tries it comes after its pause, at once if it has none.
        expectedPolls << std::max(1, pauses.at(failed - 1) / PollInterval);
        bindReader(app);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QPointer<Device> bound = app.workspace->currentDevice().data();
        connect(bound.data(), &Device::openChanged, &hooks, [&](bool open) {
            if (!open) {
                lostAtPoll = counter->polls;
            }
        });
        if (exactReadoutFirst) {
            app.workflow->beginReadout();
            QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                                      qtTrId("k96auto-step-info-insert-plate"), Wait);
            app.workflow->confirmAction();
            QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
        }
        // The first readout begins with the user's Start, the others with the
        // Retry of the failed one.
        app.workflow->beginReadout();
        QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                                  Wait);
        // A NACK's failed code.
        injectFault(fault, 3);
        app.workflow->confirmAction();
        QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Error, Wait);
        if (!readoutFailed) {
            QVERIFY(bound && bound->isOpen());
            m_reader->disconnectClient();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!bound || !bound->isOpen(), Wait);
        m_hooks.reset();
        m_reader->clearFaults();
        m_rig.luminescence->announcedPageCount.reset();
        QTRY_VERIFY_WITH_TIMEOUT(
            app.workspace->currentDevice() && app.workspace->currentDevice().data() != bound, BindWait);
    }
    QList<int> chosenPauses;
    const QRegularExpression pauseLine(QStringLiteral("^The reader at .* is tried again in (\\d+) ms"));
    for (const QString& line : log.matching(QtInfoMsg, QStringLiteral("The reader at "))) {
        const auto match = pauseLine.match(line);
        if (match.hasMatch()) {
            chosenPauses << match.captured(1).toInt();
            // Whichever the driver tells first, the readout's end or the
            // connection's: the search knows whether the readout failed, and
            // would then try any other reader first.
            QCOMPARE(line.contains(QLatin1String("its last readout failed")), readoutFailed);
        }
    }
    QCOMPARE(chosenPauses, pauses);
    // Each time it was tried at the first poll after its pause.
    QCOMPARE(pollsUntilTried, expectedPolls);

    // The first readout once it is back reads the plate.
    bindReader(app);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    app.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                              Wait);
    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    checkOneReadout(app, wells);
}

void TestReaderFaults::silentWhileIdleAfterPlates()
{
    Application& app = *m_app;
    app.controller.setReaderTrials(128, std::chrono::seconds(6), std::chrono::hours(1));
    const LogCapture log(QStringLiteral("qel.ostrel"));
    const QList<int> wells{0, 17, 95};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    const auto readOut = [&] {
        app.workflow->beginReadout();
        QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                                  Wait);
        app.workflow->confirmAction();
        QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    };
    bindReader(app);
    const QPointer<Device> bound = app.workspace->currentDevice().data();
    // Two plates on one connection, then its status requests go unanswered
    // while it is idle, until the driver gives one up; the reader answers
    // again once the connection has ended.
    readOut();
    readOut();
    if (QTest::currentTestFailed()) {
        return;
    }
    m_hooks = std::make_unique<QObject>();
    connect(bound.data(), &Device::openChanged, m_hooks.get(), [this](bool open) {
        if (!open) {
            m_reader->clearFaults();
        }
    });
    m_reader->addFault(FaultRule::forReport(FaultRule::Kind::DropAck, StatusReport));
    QTRY_VERIFY_WITH_TIMEOUT(!bound || !bound->isOpen(), Wait);
    // No readout was under way; the plates it read do not undo the silence.
    const auto pauses = [&log] {
        return log.matching(QtInfoMsg, QStringLiteral("The reader at "))
            .filter(QStringLiteral(" is tried again in "));
    };
    QTRY_COMPARE_WITH_TIMEOUT(pauses().size(), 1, Wait);
    QVERIFY2(pauses().constFirst().endsWith(QStringLiteral(
                 " is tried again in 0 ms: its driver ended the connection after a request it gave "
                 "up; it fell silent, so readers that have not failed go first.")),
             qPrintable(pauses().constFirst()));
    // Alone, it is back at once and reads.
    QTRY_VERIFY_WITH_TIMEOUT(app.workspace->currentDevice() && app.workspace->currentDevice().data() != bound,
                             BindWait);
    bindReader(app);
    readOut();
    checkOneReadout(app, wells);
}

QTEST_MAIN(TestReaderFaults)
#include "tst_readerfaults.moc"
