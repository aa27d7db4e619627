/*
 * Qt Test cases drive the single-device readout workflow through ReadoutMachineFixture, which
 * provides m_workspace, m_workflow, the FakeDevice reader m_device, the result header m_header and
 * the clock m_now that the cases move forward. A case makes the reader current through the
 * workspace and calls beginReadout, confirmAction, abortReadout or stop on the workflow. It then
 * finishes or fails the reader's executions, or raises reader errors and plate-slot descriptors.
 * After settle() it checks the workflow's state, error texts, readout end and reason, export
 * requests and the LED bar configuration read back from the reader. init builds the machine
 * before, and cleanup tears it down after, every case and every data row, so no readout carries
 * over from one to the next.
 */
#include "readoutmachinefixture.h"
#include "testtime.h"

#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "devices/ledbareffect_config.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "serialization/unserializationhelper.h"
#include "workflows/platewarningchecker.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"

#include <QJsonObject>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using qel::devices::Device;
using qel::devices::LedBarEffect_config;
using qel::devices::LedBarEffect_Effect;
using qel::devices::SlotStatus;
using State = SingleDeviceWorkflow::State;
using namespace std::chrono;

namespace {
// How a readout is taken to its end.
enum class Ending
{
    Finished,
    AbortedAtCheck,
    AbortedAtPlatePrompt,
    Failed,
    // The measurement fails and the readout is then aborted from the Error state, so the recorded
    // end moves from ReadoutFailed to ReadoutAborted.
    FailedThenAborted,
    // An aborted readout comes first; the next one fails, is retried with confirmAction and then
    // finishes, so the earlier abort must not decide the end.
    FailedRetriedFinished,
    // The reader goes while it reads, before it said anything.
    ReaderRemovedWhileReading,
};
// What a failing reader says around the failure of its measurement.
enum class Errors
{
    CodeAfterReason,      // the execution's reason, then the reader's bare error code
    CodeBeforeReason,     // the bare code reaches the machine first
    CodeAfterAccount,     // the reader's (driver's) account, then its bare code
    ReaderReplacedSilent, // a failure without any reason, then the reader goes
};
} // namespace
// QTest::addColumn and QFETCH carry column values through QVariant, so both local enums must be
// declared as metatypes before the data functions use them.
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Errors)

class TestReadoutMachine : public ReadoutMachineFixture
{
    Q_OBJECT

private slots:
    // Runs once before every case; the types registered here let QSignalSpy arguments such as
    // State be read back with QVariant::value.
    void initTestCase() { registerTypes(); }
    // Qt Test calls init before each case and each data row, so every row starts from a newly
    // built machine.
    void init() { setUpMachine(); }
    void cleanup() { tearDownMachine(); }

    void withoutReaderNothingStarts();
    void settingsAndContent();
    void manualEndpointReadout();
    void errorRetries_data();
    void errorRetries();
    void errorDescriptionFollowsTheReader();
    void readerCodeIsSaidInWords_data();
    void readerCodeIsSaidInWords();
    void mostSpecificReasonStays_data();
    void mostSpecificReasonStays();
    void errorTitleNamesWhatFailed_data();
    void errorTitleNamesWhatFailed();
    void readoutEndFollowsHowItEnded_data();
    void readoutEndFollowsHowItEnded();
    void secondBeginKeepsTheRunningReadout();
    void automaticEndpointLoop();
    void stopDuringPrepare();
    void newReaderResetsAndAutomaticModeGoesOn_data();
    void newReaderResetsAndAutomaticModeGoesOn();
    void ledIdleDisplay_data();
    void ledIdleDisplay();
    void ledGoesToLowPower();

private:
    // Reads the reader's DF_LedBarEffect configuration back as a LedBarEffect_config; each call
    // reads it anew, so a check always sees the latest write.
    LedBarEffect_config led() const
    {
        return m_device->configuration(Device::DF_LedBarEffect).value<LedBarEffect_config>();
    }
};

// With no current reader the workflow sits in a non-recoverable Error. beginReadout then builds no
// state machine, and the workspace keeps its one plate whose layout has 96 wells (rows times
// columns).
void TestReadoutMachine::withoutReaderNothingStarts()
{
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-not-present"));
    QCOMPARE(m_workflow->errorRecoverable(), false);
    m_workflow->beginReadout();
    settle();
    // The state machine is created as a child of the workflow, so its absence shows that no
    // readout was begun.
    QVERIFY(!m_workflow->findChild<QStateMachine*>());
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workspace->plates()->rowCount(), 1);
    QCOMPARE(m_workflow->plate()->layout()->rows() * m_workflow->plate()->layout()->columns(), 96);
}

void TestReadoutMachine::settingsAndContent()
{
    QSignalSpy dirty(m_workspace.data(), &Workspace::dirtyCalled);
    m_workflow->setKineticInterval(0);
    // An interval of 0 is not kept: the workflow stores at least 1.
    QCOMPARE(m_workflow->kineticInterval(), 1);
    QSignalSpy flags(m_workflow.data(), &SingleDeviceWorkflow::autoExportFlagsChanged);
    QVERIFY(m_workflow->isAutoExportFlagSet(SingleDeviceWorkflow::AE_None));
    m_workflow->setAutoExportFlag(SingleDeviceWorkflow::AE_Csv, true);
    // Setting a flag that is already set emits nothing, so the spy counts only the first call.
    m_workflow->setAutoExportFlag(SingleDeviceWorkflow::AE_Csv, true);
    QCOMPARE(flags.count(), 1);
    QVERIFY(!m_workflow->isAutoExportFlagSet(SingleDeviceWorkflow::AE_None));
    // At least two of the changes above must mark the workspace dirty so that they get saved.
    QVERIFY(dirty.count() >= 2);

    const QJsonObject content = m_workflow->serializeContent({}).toObject();
    QCOMPARE(content.value("kineticInterval").toInt(), 1);
    // The flags are written as an integer; with AE_Csv as the only flag set, the stored value is
    // 1.
    QCOMPARE(content.value("autoExportFlags").toInt(), 1);
    QCOMPARE(QUrl(content.value("autoExportDirectory").toString()), m_workflow->autoExportDirectory());

    UnserializationHelper context;
    // The object carries only kineticDuration and autoMode. The checks show the interval stays 1,
    // the export flags become 0 and the directory is still a local-file URL.
    m_workflow->unserializeContent(context, QJsonObject{{"kineticDuration", 4}, {"autoMode", true}}, 1, {});
    QCOMPARE(m_workflow->kineticInterval(), 1);
    QCOMPARE(m_workflow->kineticDuration(), 4);
    QVERIFY(m_workflow->autoMode());
    QCOMPARE(int(m_workflow->autoExportFlags()), 0);
    QVERIFY(m_workflow->autoExportDirectory().isLocalFile());
}

void TestReadoutMachine::manualEndpointReadout()
{
    m_workspace->setCurrentDevice(m_device);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);
    QSignalSpy states(m_workflow.data(), &SingleDeviceWorkflow::currentStateChanged);
    QSignalSpy views(m_workflow.data(), &AbstractWorkspaceItem::viewModeChangeRequested);

    m_workflow->beginReadout();
    settle();
    QCOMPARE(m_device->opens, 1);
    // Only the orientation check runs at first; the measurement waits for the plate prompt to be
    // confirmed.
    QCOMPARE(m_device->executions, QList<Device::DeviceFeature>{Device::DF_Orientation});

    finishAndSettle(Device::DF_Orientation);
    // After the check the workflow waits in Pending with an action required and the plate prompt
    // as its info text.
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);
    QVERIFY(m_workflow->actionRequired());
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));

    // The 7 s spent at the prompt must not count as measurement time in the header checked below.
    m_now += seconds(7);
    m_workflow->confirmAction();
    settle();
    QVERIFY(!m_workflow->actionRequired());
    QCOMPARE(m_device->executions.last(), Device::DF_LuminescenceMeasurement);
    // While the measurement runs the LED shows Progress, and the readout is tagged with the
    // reader's serial.
    QCOMPARE(led().effect(), LedBarEffect_Effect::Progress);
    QCOMPARE(m_workflow->currentMeasurementsDeviceSerial(), QStringLiteral("FAKE-1"));

    m_now += seconds(12);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->measurements, 1);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Done);
    // A finished manual readout asks once for the ResultView, sets the LED to Solid and starts the
    // plate checker's delay.
    QCOMPARE(views.count(), 1);
    QCOMPARE(views.first().first().value<int>(), int(AbstractWorkspaceItem::ResultView));
    QCOMPARE(led().effect(), LedBarEffect_Effect::Solid);
    QVERIFY(m_workflow->plateChecker()->isDelayRunning());

    QList<State> sequence;
    for (const auto& args : states) {
        sequence << args.first().value<State>();
    }
    // Each entry is one currentStateChanged emission. The check goes InProgress then Done, the
    // prompt goes InProgress then Pending, and the confirmed measurement goes InProgress then
    // Done.
    QCOMPARE(sequence, (QList<State>{SingleDeviceWorkflow::InProgress, SingleDeviceWorkflow::Done,
                                     SingleDeviceWorkflow::InProgress, SingleDeviceWorkflow::Pending,
                                     SingleDeviceWorkflow::InProgress, SingleDeviceWorkflow::Done}));

    // Started when prepare was left, 12 s before the end.
    const QStringList keys = m_header->meta()->keys();
    QCOMPARE(keys, (QStringList{"measurement-started", "measurement-finished"}));
    const QDateTime started = QDateTime::fromString(m_header->meta()->value(keys.at(0)).toString());
    const QDateTime finished = QDateTime::fromString(m_header->meta()->value(keys.at(1)).toString());
    // Had the start been stamped at beginReadout, the gap would be 7 + 12 = 19 s, not 12.
    QCOMPARE(started.secsTo(finished), 12);
    QVERIFY(m_header->isFixed());

    qel::report::Report report;
    m_workflow->print(report, FontCollection::reportFonts());
    // A single endpoint result prints on one report page.
    QCOMPARE(report.numberOfPages(), 1);
}

void TestReadoutMachine::errorRetries_data()
{
    QTest::addColumn<bool>("resetOnRetry");
    QTest::addColumn<Device::DeviceFeature>("retried");
    // Without a reset on retry, only the failed measurement is run again.
    QTest::newRow("measure again") << false << Device::DF_LuminescenceMeasurement;
    // With a reset on retry, the readout starts over at the orientation check.
    QTest::newRow("from initialize") << true << Device::DF_Orientation;
}

void TestReadoutMachine::errorRetries()
{
    QFETCH(bool, resetOnRetry);
    QFETCH(Device::DeviceFeature, retried);
    m_workflow->setResetOnRetry(resetOnRetry);
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();

    // Finishing the measurement with false makes it fail: the workflow goes to a recoverable
    // Error, and the LED turns solid with red 255 and green 0.
    finishAndSettle(Device::DF_LuminescenceMeasurement, false);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-readout-failed"));
    QVERIFY(m_workflow->errorRecoverable());
    QCOMPARE(led().effect(), LedBarEffect_Effect::Solid);
    QCOMPARE(led().color().red, quint8(255));
    QCOMPARE(led().color().green, quint8(0));

    const int before = m_device->executions.size();
    m_workflow->confirmAction();
    settle();
    // Confirming in Error is the retry and starts exactly one new execution, whose feature depends
    // on resetOnRetry. It also clears the error title.
    QCOMPARE(m_device->executions.size(), before + 1);
    QCOMPARE(m_device->executions.last(), retried);
    QVERIFY(m_workflow->errorTitle().isEmpty());
    QVERIFY(m_workflow->currentState() != SingleDeviceWorkflow::Error);
}

void TestReadoutMachine::errorDescriptionFollowsTheReader()
{
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    // An error code with no text while the check runs is titled an initialization failure. Its
    // description is the fixed "Additional Information" prefix plus the text the workflow gives
    // for that code.
    m_device->setError(0x8004, QString());
    settle();
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-initialization-failed"));
    QCOMPARE(m_workflow->errorDescription(),
             QStringLiteral("<i>Additional Information</i><br>libqeldevices-ERROR_DEVICE_TIMEOUT"));

    // A reader's own error while the machine waits updates the text and lets the user retry.
    m_device->setError(0x8001, QStringLiteral("reader-says-no"));
    // A later error that carries its own text replaces the description and keeps the Error
    // retriable.
    settle();
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorDescription(),
             QStringLiteral("<i>Additional Information</i><br>reader-says-no"));
    QVERIFY(m_workflow->errorRecoverable());
}

// A reader's own error code that no text names is said as the number the reader reported;
// a text its driver gave is said as it stands.
void TestReadoutMachine::readerCodeIsSaidInWords_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("said");
    // 0x5 is stated as decimal 5.
    QTest::newRow("reader code") << "errorCode=0x5"
                                 << "The reader reported error 5.";
    // 0x1f is 1 × 16 + 15 = 31, so the code is read as hexadecimal and stated in decimal.
    QTest::newRow("reader code of two digits") << "errorCode=0x1f"
                                               << "The reader reported error 31.";
    // With no digits after the prefix there is no code to read, so the account is shown unchanged.
    QTest::newRow("no code") << "errorCode=0x"
                             << "errorCode=0x";
    QTest::newRow("driver's text") << "reader-says-no"
                                   << "reader-says-no";
}

void TestReadoutMachine::readerCodeIsSaidInWords()
{
    QFETCH(QString, account);
    QFETCH(QString, said);
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();
    m_device->setError(0x8001, account);
    settle();
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    // The description is HTML, so the spoken text appears escaped there, while readoutEndReason
    // keeps it plain.
    QCOMPARE(m_workflow->errorDescription(),
             QStringLiteral("<i>Additional Information</i><br>%1").arg(said.toHtmlEscaped()));
    QCOMPARE(m_workflow->readoutEndReason(), said);
    // A failed readout stays active, so it is aborted before cleanup.
    m_workflow->abortReadout();
}

void TestReadoutMachine::mostSpecificReasonStays_data()
{
    QTest::addColumn<Errors>("errors");
    QTest::addColumn<QString>("reason");
    const QString disconnected = qtTrId("libqeldevices-ERROR_DEVICE_DISCONNECTED");
    // The angle brackets in this reason make the description check prove that the reason is
    // HTML-escaped.
    QTest::newRow("bare code after the execution's reason") << Errors::CodeAfterReason << "pages <missing>";
    QTest::newRow("bare code before the execution's reason") << Errors::CodeBeforeReason << "pages <missing>";
    QTest::newRow("bare code after the reader's account") << Errors::CodeAfterAccount << "connection-closed";
    // A failure with no reason of its own takes the disconnection text once the reader is gone.
    QTest::newRow("reader gone after a failure without reason")
        << Errors::ReaderReplacedSilent << disconnected;
}

// The errors of a failing reader come in any order, the vaguest often last: the
// window and a remote client keep the most specific reason once it was shown.
void TestReadoutMachine::mostSpecificReasonStays()
{
    QFETCH(Errors, errors);
    QFETCH(QString, reason);
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();
    // The same code is used in every case, so only the order of the errors and their texts differs
    // between rows.
    const int disconnected = 0x8009;
    switch (errors) {
    case Errors::CodeAfterReason:
        finishAndSettle(Device::DF_LuminescenceMeasurement, false, QStringLiteral("pages <missing>"));
        m_device->setError(disconnected, QString());
        break;
    case Errors::CodeBeforeReason:
        m_device->setError(disconnected, QString());
        // The failure is raised without settling, so the bare code and the reason are both raised
        // before the single settle() below.
        m_device->finish(Device::DF_LuminescenceMeasurement, false, QStringLiteral("pages <missing>"));
        break;
    case Errors::CodeAfterAccount:
        m_device->setError(disconnected, QStringLiteral("connection-closed"));
        // Settling here lets the account be shown before the bare code comes in to try to replace
        // it.
        settle();
        m_device->setError(disconnected, QString());
        break;
    case Errors::ReaderReplacedSilent:
        finishAndSettle(Device::DF_LuminescenceMeasurement, false);
        // The failure alone leaves errorReason empty; only the reader's loss below gives it a
        // reason.
        QCOMPARE(m_workflow->errorReason(), QString());
        m_device->close();
        m_workspace->setCurrentDevice({});
        break;
    }
    settle();
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorDescription(),
             QStringLiteral("<i>Additional Information</i><br>") + reason.toHtmlEscaped());
    QCOMPARE(m_workflow->errorReason(), reason);
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFailed);
    QCOMPARE(m_workflow->readoutEndReason(), reason);

    // The reason belongs to that readout: the next one begins without.
    m_device->setError(0, QString());
    m_device->open();
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    QCOMPARE(m_workflow->readoutEndReason(), QString());
    // While a readout is under way, readoutEnd reads ReadoutFinished and the reason is empty, with
    // nothing left over from the failed readout.
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
}

void TestReadoutMachine::errorTitleNamesWhatFailed_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("title");
    QTest::newRow("orientation check") << 0 << qtTrId("device-initialization-failed");
    QTest::newRow("plate prompt") << 1 << qtTrId("device-readout-failed");
    QTest::newRow("reading") << 2 << qtTrId("device-readout-failed");
    // The check passed on a new orientation; its own request is refused later.
    QTest::newRow("check refused after the plate prompt") << 3 << qtTrId("device-initialization-failed");
}

// A reader lost once the plate was asked for fails the readout, not its
// initialization, which had passed.
void TestReadoutMachine::errorTitleNamesWhatFailed()
{
    QFETCH(int, stage);
    QFETCH(QString, title);
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    // Stage 1 and higher pass the check and stop at the plate prompt. Stage 2 confirms it, so the
    // measurement runs.
    if (stage >= 1) {
        finishAndSettle(Device::DF_Orientation);
        QVERIFY(m_workflow->actionRequired());
    }
    if (stage == 2) {
        m_workflow->confirmAction();
        settle();
    }
    // Stage 3 fails a second orientation execution after the prompt; stages 0 to 2 raise a reader
    // error code instead.
    if (stage == 3) {
        finishAndSettle(Device::DF_Orientation, false, QStringLiteral("sensor fault"));
    } else {
        m_device->setError(0x8009, QString());
        settle();
    }
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), title);
}

void TestReadoutMachine::readoutEndFollowsHowItEnded_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<SingleDeviceWorkflow::ReadoutEnd>("end");
    QTest::addColumn<State>("state");
    // The end's reason, as readoutEndReason() tells it.
    QTest::addColumn<QString>("reason");

    // What a failed measurement says, where it fails.
    const QString lidOpen = QStringLiteral("lid open");
    // An empty reason: readoutEndReason must return an empty string for these ends.
    const QString none;
    QTest::newRow("finished") << false << Ending::Finished << SingleDeviceWorkflow::ReadoutFinished
                              << SingleDeviceWorkflow::Done << none;
    QTest::newRow("failed, after a finished one")
        << true << Ending::Failed << SingleDeviceWorkflow::ReadoutFailed << SingleDeviceWorkflow::Error
        << lidOpen;
    // The earlier readout's results stay shown (Done), but this one did not
    // finish; the failure's reason went with the failure.
    QTest::newRow("failed and aborted, after a finished one")
        << true << Ending::FailedThenAborted << SingleDeviceWorkflow::ReadoutAborted
        << SingleDeviceWorkflow::Done << none;
    // With no earlier results to keep, a readout that failed and was aborted returns the workflow
    // to Pending.
    QTest::newRow("failed and aborted, the first")
        << false << Ending::FailedThenAborted << SingleDeviceWorkflow::ReadoutAborted
        << SingleDeviceWorkflow::Pending << none;
    QTest::newRow("aborted at the check, after a finished one")
        << true << Ending::AbortedAtCheck << SingleDeviceWorkflow::ReadoutAborted
        << SingleDeviceWorkflow::Done << none;
    QTest::newRow("aborted at the plate prompt, the first")
        << false << Ending::AbortedAtPlatePrompt << SingleDeviceWorkflow::ReadoutAborted
        << SingleDeviceWorkflow::Pending << none;
    QTest::newRow("failed, retried and finished, after an aborted one")
        << false << Ending::FailedRetriedFinished << SingleDeviceWorkflow::ReadoutFinished
        << SingleDeviceWorkflow::Done << none;
    // It failed for the loss of its reader; the window says that no reader is there.
    QTest::newRow("reader removed while reading, after a finished one")
        << true << Ending::ReaderRemovedWhileReading << SingleDeviceWorkflow::ReadoutFailed
        << SingleDeviceWorkflow::Error << qtTrId("libqeldevices-ERROR_DEVICE_DISCONNECTED");
}

// How a readout ended is told by that readout, never by a state an earlier one left.
void TestReadoutMachine::readoutEndFollowsHowItEnded()
{
    QFETCH(bool, readBefore);
    QFETCH(Ending, ending);
    QFETCH(SingleDeviceWorkflow::ReadoutEnd, end);
    QFETCH(State, state);
    QFETCH(QString, reason);
    // Held as a QVariant because finishAndSettle takes the failure reason that way; it is also
    // compared with the fetched reason below.
    const QVariant lidOpen = QStringLiteral("lid open");
    m_workspace->setCurrentDevice(m_device);
    // A finished readout first leaves results behind, so the Done rows check that the end comes
    // from the later readout.
    if (readBefore) {
        runToMeasure();
        finishAndSettle(Device::DF_LuminescenceMeasurement);
        QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
    }
    // This ending begins and aborts a readout first, so ReadoutAborted is left behind for the
    // later readout to replace.
    if (ending == Ending::FailedRetriedFinished) {
        m_workflow->beginReadout();
        settle();
        m_workflow->abortReadout();
        QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutAborted);
    }
    QSignalSpy ends(m_workflow.data(), &SingleDeviceWorkflow::readoutEndChanged);
    m_workflow->beginReadout();
    settle();
    // Under way: nothing ended yet.
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
    switch (ending) {
    case Ending::AbortedAtCheck:
        m_workflow->abortReadout();
        break;
    case Ending::AbortedAtPlatePrompt:
        finishAndSettle(Device::DF_Orientation);
        m_workflow->abortReadout();
        break;
    case Ending::Finished:
    case Ending::Failed:
    case Ending::FailedThenAborted:
    case Ending::FailedRetriedFinished:
        finishAndSettle(Device::DF_Orientation);
        m_workflow->confirmAction();
        settle();
        // Only Finished ends the measurement with success and no reason; the other endings fail it
        // with "lid open".
        finishAndSettle(Device::DF_LuminescenceMeasurement, ending == Ending::Finished,
                        ending == Ending::Finished ? QVariant() : lidOpen);
        break;
    case Ending::ReaderRemovedWhileReading:
        finishAndSettle(Device::DF_Orientation);
        m_workflow->confirmAction();
        settle();
        // Clearing the current device while the measurement runs is how the reader is taken away.
        m_workspace->setCurrentDevice({});
        break;
    }
    if (ending == Ending::FailedThenAborted) {
        // Before the abort the failure is already recorded; the abort then turns the end into
        // ReadoutAborted.
        QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFailed);
        m_workflow->abortReadout();
    } else if (ending == Ending::FailedRetriedFinished) {
        m_workflow->confirmAction();
        settle();
        // The retry starts the readout again, so its end reads ReadoutFinished as for any readout
        // under way.
        QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
        finishAndSettle(Device::DF_LuminescenceMeasurement);
    }
    settle();
    QCOMPARE(m_workflow->readoutEnd(), end);
    QCOMPARE(m_workflow->readoutEndReason(), reason);
    // Only the measurement's own "lid open" counts as naming the cause; the disconnection text and
    // an empty reason do not.
    QCOMPARE(m_workflow->readoutEndReasonNamesCause(), reason == lidOpen);
    QCOMPARE(m_workflow->currentState(), state);
    // Only a plain failure leaves the readout active, waiting for a retry or an abort; every other
    // ending here is closed.
    QCOMPARE(m_workflow->isReadoutActive(), ending == Ending::Failed);
    // Every end other than ReadoutFinished must have been signalled. A finished end may leave the
    // value as it was and need not emit.
    if (end != SingleDeviceWorkflow::ReadoutFinished) {
        QVERIFY(!ends.isEmpty());
    }
}

void TestReadoutMachine::secondBeginKeepsTheRunningReadout()
{
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    auto* machine = m_workflow->findChild<QStateMachine*>();
    QVERIFY(machine);
    m_workflow->beginReadout();
    settle();
    // A second beginReadout adds no second state machine and starts no second orientation
    // execution.
    QCOMPARE(m_workflow->findChildren<QStateMachine*>(), QList<QStateMachine*>{machine});
    QCOMPARE(m_device->executions.size(), 1);
}

void TestReadoutMachine::automaticEndpointLoop()
{
    QTemporaryDir folder;
    m_workspace->setName(QStringLiteral("Assay 1"));
    m_workflow->setAutoMode(true);
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder.path()));
    // Both CSV and PDF are set, yet one requestExportFile emission per plate is expected, for the
    // .csv file.
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_Pdf);
    m_workspace->setCurrentDevice(m_device);
    QSignalSpy exports(m_workspace.data(), &Workspace::requestExportFile);
    QSignalSpy views(m_workflow.data(), &AbstractWorkspaceItem::viewModeChangeRequested);

    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    // In automatic mode the prompt keeps the state InProgress and turns plate monitoring on, shown
    // by the last monitoring entry.
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::InProgress);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    QCOMPARE(m_workflow->monitoring.last(), true);

    // Confirming does not start the readout in automatic mode; a plate does.
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    settle();
    QCOMPARE(m_device->executions.last(), Device::DF_LuminescenceMeasurement);
    // Plate monitoring is switched off once the measurement starts.
    QCOMPARE(m_workflow->monitoring.last(), false);
    finishAndSettle(Device::DF_LuminescenceMeasurement);

    QCOMPARE(exports.count(), 1);
    const QString file = exports.first().first().toUrl().toLocalFile();
    // The name is the workspace name, then the date as four, two and two digits, then the time as
    // three two-digit groups, all joined by hyphens and spaces as shown, ending in .csv.
    QVERIFY2(QRegularExpression(QStringLiteral("^Assay 1 \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.csv$"))
                 .match(QFileInfo(file).fileName())
                 .hasMatch(),
             qPrintable(file));
    QCOMPARE(QFileInfo(file).absolutePath(), QDir(folder.path()).absolutePath());
    QCOMPARE(exports.first().at(1).toString(), QStringLiteral("."));
    // Automatic mode never switches to the result view, so unattended readouts are not
    // interrupted.
    QVERIFY(views.isEmpty());
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);
    // After a readout it waits in Pending for the plate to be taken out before it asks for the
    // next one.
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-empty"));

    // The plate out, the next one in.
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Empty));
    settle();
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    settle();
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    // The second plate runs its measurement straight away, with no orientation check in between,
    // and is exported in the same way.
    QCOMPARE(m_workflow->measurements, 2);
    QCOMPARE(exports.count(), 2);
    QVERIFY(views.isEmpty());
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);

    // Stopped, automatic mode says so and how many plates it read: it did not
    // end as a readout does.
    m_workflow->stop();
    settle();
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoModeStopped);
    QCOMPARE(m_workflow->autoModePlates(), 2);

    // Started again, it counts afresh.
    m_workflow->beginReadout();
    settle();
    // A new start clears AutoModeStopped back to the under-way value and resets the plate count.
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
    QCOMPARE(m_workflow->autoModePlates(), 0);
    m_workflow->abortReadout();
}

void TestReadoutMachine::stopDuringPrepare()
{
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    QSignalSpy stopped(m_workflow.data(), &SingleDeviceWorkflow::stopped);
    QSignalSpy views(m_workflow.data(), &AbstractWorkspaceItem::viewModeChangeRequested);
    // Stopping at the plate prompt emits stopped once, requests one view change, resets the reader
    // once and clears the prompt.
    m_workflow->stop();
    settle();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(views.count(), 1);
    QCOMPARE(m_device->resets, 1);
    QVERIFY(!m_workflow->actionRequired());
    QVERIFY(!m_workflow->isReadoutInProgress());
}

void TestReadoutMachine::newReaderResetsAndAutomaticModeGoesOn_data()
{
    QTest::addColumn<bool>("autoMode");
    QTest::newRow("automatic mode") << true;
    QTest::newRow("manual mode") << false;
}

void TestReadoutMachine::newReaderResetsAndAutomaticModeGoesOn()
{
    QFETCH(bool, autoMode);
    QTemporaryDir folder;
    m_workflow->setAutoMode(autoMode);
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder.path()));
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    QVERIFY(m_workflow->isReadoutInProgress());

    // A second reader with its own serial; making it current must end the readout running on the
    // first one.
    auto other = QSharedPointer<FakeDevice>::create(QStringLiteral("FAKE-2"));
    m_workspace->setCurrentDevice(other);
    settle();
    QVERIFY(!m_workflow->isReadoutInProgress());
    // The readout is dropped, not failed: the workflow waits in Pending.
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);

    // The new reader's features set the automatic mode the user started going again,
    // whatever page is shown: an unattended run does not wait for a look at the readout.
    // Otherwise a readout begins on the user's Start only.
    QVERIFY(!m_workflow->isActive());
    other->open();
    settle();
    QCOMPARE(m_workflow->isReadoutInProgress(), autoMode);
    // In automatic mode opening the new reader restarts with the orientation check; in manual mode
    // nothing is executed.
    QCOMPARE(other->executions, autoMode ? QList<Device::DeviceFeature>{Device::DF_Orientation}
                                         : QList<Device::DeviceFeature>{});
    QCOMPARE(m_workflow->currentState(),
             autoMode ? SingleDeviceWorkflow::InProgress : SingleDeviceWorkflow::Pending);
    m_workflow->abortReadout();
}

void TestReadoutMachine::ledIdleDisplay_data()
{
    QTest::addColumn<bool>("withPlateDetection");
    QTest::addColumn<int>("slot");
    QTest::addColumn<LedBarEffect_Effect>("effect");
    QTest::addColumn<int>("green");
    // Red is 0xFF in every row. Green 0xC0 gives the amber of an occupied slot, and green 0xFF
    // gives white.
    QTest::newRow("occupied: amber breathing") << true << 1 << LedBarEffect_Effect::Breathing << 0xC0;
    QTest::newRow("empty: white solid") << true << 0 << LedBarEffect_Effect::Solid << 0xFF;
    // Slot values are cast straight to SlotStatus: 1 is occupied, 0 empty and 2 unknown, as the
    // row names say.
    QTest::newRow("unknown: white cylon") << true << 2 << LedBarEffect_Effect::Cylon << 0xFF;
    // A reader that does not offer plate detection gets the unknown-slot display whatever status
    // it reports.
    QTest::newRow("no slot sensor: white cylon") << false << 1 << LedBarEffect_Effect::Cylon << 0xFF;
}

void TestReadoutMachine::ledIdleDisplay()
{
    QFETCH(bool, withPlateDetection);
    QFETCH(int, slot);
    QFETCH(LedBarEffect_Effect, effect);
    QFETCH(int, green);
    if (!withPlateDetection) {
        // Taken out of the offered features before the reader opens, so the workflow sees a reader
        // without a slot sensor.
        m_device->offered.removeAll(Device::DF_PlateDetection);
    }
    m_device->open();
    m_workspace->setCurrentDevice(m_device);
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(static_cast<SlotStatus>(slot)));
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(static_cast<SlotStatus>(slot)));
    QCOMPARE(led().effect(), effect);
    QCOMPARE(int(led().color().green), green);
    QCOMPARE(int(led().color().red), 0xFF);
    QCOMPARE(int(led().modes()), 12);
}

void TestReadoutMachine::ledGoesToLowPower()
{
    auto* idle = m_workflow->findChild<QTimer*>(QStringLiteral("ledIdleTimer"));
    QVERIFY(idle);
    // Without a reader nothing is written and nothing waits.
    QVERIFY(!idle->isActive());
    // 300000 ms is five minutes of LED idleness before low power.
    QCOMPARE(idle->interval(), 300000);

    m_device->open();
    m_workspace->setCurrentDevice(m_device);
    // Opening the reader and making it current writes the idle display and starts the countdown.
    QVERIFY(idle->isActive());
    QVERIFY(!led().modes().testFlag(LedBarEffect_config::LowPower));
    // start(0) restarts the timer with no delay, so its timeout runs at once instead of after five
    // minutes.
    idle->start(0);
    // The timeout is delivered through the event loop, so the check polls until LowPower appears
    // or the test's wait bound passes.
    QTRY_VERIFY_WITH_TIMEOUT(led().modes().testFlag(LedBarEffect_config::LowPower), qel::test::waitBound());
    QCOMPARE(led().effect(), LedBarEffect_Effect::Solid);
    // After firing the timer does not run again, so low power is entered once until something
    // restarts it.
    QVERIFY(!idle->isActive());

    // A readout writes the LED at once and keeps it out of low power.
    runToMeasure();
    QCOMPARE(led().effect(), LedBarEffect_Effect::Progress);
    QVERIFY(!led().modes().testFlag(LedBarEffect_config::LowPower));
    QVERIFY(!idle->isActive());
}

// Creates the application object that the timers, spies and state machine need, then runs every
// slot in order.
QTEST_MAIN(TestReadoutMachine)
#include "tst_readoutmachine.moc"
