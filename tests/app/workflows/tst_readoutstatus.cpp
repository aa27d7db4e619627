#include "workflows/readoutstatus.h"
#include "workflows/singledeviceworkflow.h"

#include <QSignalSpy>
#include <QTest>

// What the readout view shows of each way a readout stands: its line, its sign
// and its buttons, each button with one meaning.
class TestReadoutStatus : public QObject
{
    Q_OBJECT

private slots:
    void standsShowTheirWordsAndButtons_data();
    void standsShowTheirWordsAndButtons();
    void followsTheReadout();
};

namespace {
using S = SingleDeviceWorkflow;
using R = ReadoutStatus;

struct Stand
{
    int state = S::Pending;
    int end = S::ReadoutFinished;
    bool active = false;
    bool device = true;
    bool waits = false;
    bool series = false;
    QString info;
    bool action = false;
    bool recoverable = false;
    int autoMode = S::AM_Off;
    int wait = S::AW_None;
    bool awaitsPlate = false;
    bool whileReading = false;
    int cutReadouts = 4;
};

void apply(ReadoutStatus& status, const Stand& stand)
{
    status.setReadoutState(stand.state);
    status.setReadoutEnd(stand.end);
    status.setReadoutActive(stand.active);
    status.setDeviceBound(stand.device);
    status.setSeriesWaitsForReader(stand.waits);
    status.setSeriesUnderWay(stand.series);
    status.setInfoText(stand.info);
    status.setActionRequired(stand.action);
    status.setErrorRecoverable(stand.recoverable);
    status.setStoppedReadouts(stand.cutReadouts);
    status.setAutoModePlates(9);
    status.setAutoModeStand(stand.autoMode);
    status.setAutoModeWait(stand.wait);
    status.setPromptAwaitsPlate(stand.awaitsPlate);
    status.setFailedWhileReading(stand.whileReading);
}

Stand automatic(Stand stand, int autoMode)
{
    stand.autoMode = autoMode;
    return stand;
}

Stand failed(bool series, bool recoverable, bool device = true)
{
    Stand stand;
    stand.state = S::Error;
    stand.end = S::ReadoutFailed;
    stand.active = true;
    stand.device = device;
    stand.series = series;
    stand.recoverable = recoverable;
    return stand;
}

Stand ended(int state, int end, bool device = true)
{
    Stand stand;
    stand.state = state;
    stand.end = end;
    stand.device = device;
    return stand;
}
} // namespace

Q_DECLARE_METATYPE(Stand)

void TestReadoutStatus::standsShowTheirWordsAndButtons_data()
{
    QTest::addColumn<Stand>("stand");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("main");
    QTest::addColumn<bool>("mainEnabled");
    QTest::addColumn<bool>("continueShown");
    QTest::addColumn<bool>("abortShown");

    const QString waiting("hourglass_empty");
    const QString failure("error_outline");
    const QString notice("info_outline");

    QTest::newRow("ready") << Stand{} << int(R::Ready) << "readout-ready" << -1 << waiting
                           << int(R::StartButton) << true << false << false;
    QTest::newRow("finished") << ended(S::Done, S::ReadoutFinished) << int(R::Finished) << "readout-done"
                              << -1 << "check_circle" << int(R::StartButton) << true << false << false;
    // Done still shows the earlier readout's results: the end tells.
    QTest::newRow("aborted after a finished one")
        << ended(S::Done, S::ReadoutAborted) << int(R::Aborted) << "readout-aborted" << -1 << notice
        << int(R::StartButton) << true << false << false;
    QTest::newRow("series stopped") << ended(S::Done, S::SeriesStopped) << int(R::SeriesStopped)
                                    << "readout-series-stopped" << 4 << notice << int(R::StartButton) << true
                                    << false << false;
    QTest::newRow("series cut short")
        << ended(S::Done, S::SeriesCutShort) << int(R::SeriesCutShort) << "readout-series-cut-short" << 4
        << notice << int(R::StartButton) << true << false << false;
    Stand autoStopped = ended(S::Pending, S::AutoModeStopped);
    autoStopped.cutReadouts = 0;
    QTest::newRow("automatic mode stopped")
        << autoStopped << int(R::AutoModeStopped) << "readout-auto-mode-stopped" << 9 << notice
        << int(R::StartButton) << true << false << false;
    // The series under way when it was stopped keeps its readouts, unexported: said.
    QTest::newRow("automatic mode stopped during a series")
        << ended(S::Done, S::AutoModeStopped) << int(R::AutoModeStoppedSeries)
        << "readout-auto-mode-stopped-series" << 9 << notice << int(R::StartButton) << true << false << false;
    // Its reader went after it was stopped: still told, with nothing to start.
    QTest::newRow("series stopped, reader away")
        << ended(S::Error, S::SeriesStopped, false) << int(R::SeriesStopped) << "readout-series-stopped" << 4
        << failure << int(R::NoMainButton) << false << false << false;
    // No sign above an empty line: the error's own lines say that no reader is there.
    QTest::newRow("aborted, reader away")
        << ended(S::Error, S::ReadoutAborted, false) << int(R::NoReader) << "" << -1 << QString()
        << int(R::NoMainButton) << false << false << false;
    QTest::newRow("no reader") << ended(S::Error, S::ReadoutFinished, false) << int(R::NoReader) << "" << -1
                               << QString() << int(R::NoMainButton) << false << false << false;

    Stand checking;
    checking.state = S::InProgress;
    checking.active = true;
    QTest::newRow("checks under way") << checking << int(R::Underway) << "readout-preparing" << -1 << waiting
                                      << int(R::NoMainButton) << true << false << true;
    checking.info = QStringLiteral("Checking the orientation");
    QTest::newRow("checks under way, told") << checking << int(R::Underway) << "Checking the orientation"
                                            << -1 << waiting << int(R::NoMainButton) << true << false << true;
    // Between the checks and the prompt the state may read Done: still under way, nothing to start.
    Stand between = ended(S::Done, S::ReadoutFinished);
    between.active = true;
    QTest::newRow("checks passed") << between << int(R::Underway) << "readout-preparing" << -1 << waiting
                                   << int(R::NoMainButton) << true << false << true;
    Stand prompt = checking;
    prompt.state = S::Pending;
    prompt.info = QStringLiteral("Insert the plate");
    prompt.action = true;
    QTest::newRow("plate asked for") << prompt << int(R::Prompting) << "Insert the plate" << -1 << waiting
                                     << int(R::NoMainButton) << true << true << true;

    // A failure's sign stands beside words that say what each button does.
    QTest::newRow("series failed, retriable")
        << failed(true, true) << int(R::FailedRetriable) << "readout-failed-retry" << -1 << failure
        << int(R::RetryButton) << true << false << true;
    QTest::newRow("series failed, not retriable")
        << failed(true, false) << int(R::FailedSeries) << "readout-failed-series" << -1 << failure
        << int(R::NewSeriesButton) << true << false << true;
    QTest::newRow("single readout failed, retriable")
        << failed(false, true) << int(R::FailedRetriable) << "readout-failed-retry" << -1 << failure
        << int(R::RetryButton) << true << false << true;
    QTest::newRow("single readout failed, not retriable")
        << failed(false, false) << int(R::FailedSingle) << "readout-failed-restart" << -1 << failure
        << int(R::RestartButton) << true << false << true;
    QTest::newRow("single readout, reader lost")
        << failed(false, false, false) << int(R::ReaderAwaySingle) << "readout-reader-lost" << -1 << failure
        << int(R::RestartButton) << false << false << true;
    Stand waits = failed(true, false, false);
    waits.waits = true;
    QTest::newRow("series waits for its reader")
        << waits << int(R::ReaderAwaySeries) << "readout-series-waits-for-reader" << -1 << failure
        << int(R::NoMainButton) << false << false << true;
    QTest::newRow("series that does not wait, reader lost")
        << failed(true, false, false) << int(R::ReaderAwayEndedSeries) << "readout-series-reader-lost" << -1
        << failure << int(R::NewSeriesButton) << false << false << true;
    // Only the plate moves automatic mode's prompts on: no Continue, its place left empty.
    Stand platePrompt = automatic(prompt, S::AM_Running);
    platePrompt.awaitsPlate = true;
    QTest::newRow("automatic mode asks for the plate")
        << platePrompt << int(R::AwaitingPlate) << "Insert the plate" << -1 << waiting << int(R::NoMainButton)
        << true << false << true;
    // The reader's own question in automatic mode is still confirmed.
    QTest::newRow("automatic mode, the reader asks")
        << automatic(prompt, S::AM_Running) << int(R::Prompting) << "Insert the plate" << -1 << waiting
        << int(R::NoMainButton) << true << true << true;
    // A failure holds automatic mode: the line says so and what goes on from here.
    QTest::newRow("automatic mode failed, retriable")
        << automatic(failed(false, true), S::AM_Held) << int(R::FailedRetriable) << "readout-auto-mode-failed"
        << -1 << failure << int(R::RetryButton) << true << false << true;
    QTest::newRow("automatic mode failed, not retriable")
        << automatic(failed(false, false), S::AM_Held) << int(R::FailedSingle) << "readout-auto-mode-failed"
        << -1 << failure << int(R::RestartButton) << true << false << true;
    // Begun anew, a failure that holds it would stop at once once its folder is gone: greyed.
    QTest::newRow("automatic mode failed, its folder gone since")
        << automatic(failed(false, false), S::AM_Unready) << int(R::FailedSingle)
        << "readout-auto-mode-failed" << -1 << failure << int(R::RestartButton) << false << false << true;
    // Its reader went while it waited for a plate: no readout was under way.
    QTest::newRow("automatic mode, reader lost while waiting")
        << automatic(failed(false, false, false), S::AM_Held) << int(R::ReaderAwayAwaitingPlate)
        << "readout-auto-mode-reader-lost" << -1 << failure << int(R::RestartButton) << false << false
        << true;
    Stand readingLost = automatic(failed(false, false, false), S::AM_Held);
    readingLost.whileReading = true;
    QTest::newRow("automatic mode, reader lost while reading")
        << readingLost << int(R::ReaderAwaySingle) << "readout-reader-lost" << -1 << failure
        << int(R::RestartButton) << false << false << true;
    // A prompt in a failed readout (the reader's own question) is answered with Continue.
    Stand asked = failed(true, true);
    asked.state = S::Pending;
    asked.action = true;
    asked.info = QStringLiteral("Turn the reader");
    QTest::newRow("failed, the reader asks") << asked << int(R::Prompting) << "Turn the reader" << -1
                                             << waiting << int(R::NoMainButton) << true << true << true;
    // A question of a reader whose connection went is not answered: no Continue.
    Stand askedAway = asked;
    askedAway.device = false;
    QTest::newRow("the reader asks, and goes") << askedAway << int(R::Prompting) << "Turn the reader" << -1
                                               << waiting << int(R::NoMainButton) << false << false << true;
    // Automatic mode that waits for a series' reader between plates: then for a plate, by itself.
    Stand autoWaits = automatic(failed(false, false, false), S::AM_Held);
    autoWaits.waits = true;
    QTest::newRow("automatic mode waits for its reader")
        << autoWaits << int(R::AutoModeWaitsForReader) << "readout-auto-mode-waits-for-reader" << -1
        << failure << int(R::NoMainButton) << false << false << true;
    Stand exportFailed = automatic(ended(S::Error, S::AutoExportFailed), S::AM_Ended);
    QTest::newRow("automatic mode stopped, its export failed")
        << exportFailed << int(R::AutoModeExportFailed) << "readout-auto-mode-export-failed" << 9 << failure
        << int(R::StartButton) << true << false << false;
    // Without a folder to write to, Start does not begin automatic mode, and says why.
    const Stand unready = automatic(Stand{}, S::AM_Unready);
    QTest::newRow("automatic mode without a folder")
        << unready << int(R::AutoModeUnready) << "readout-auto-mode-needs-folder" << -1 << notice
        << int(R::StartButton) << false << false << false;
    // Start greyed says why, also where automatic mode ended before: the line that
    // told how it ended gives way to what Start waits for.
    const Stand stoppedUnready = automatic(autoStopped, S::AM_Unready);
    QTest::newRow("automatic mode stopped, its folder gone since")
        << stoppedUnready << int(R::AutoModeUnready) << "readout-auto-mode-needs-folder" << -1 << notice
        << int(R::StartButton) << false << false << false;
    const Stand exportFailedUnready = automatic(exportFailed, S::AM_Unready);
    QTest::newRow("automatic mode stopped, its export failed, its folder still unusable")
        << exportFailedUnready << int(R::AutoModeUnready) << "readout-auto-mode-needs-folder" << -1 << failure
        << int(R::StartButton) << false << false << false;
    // Without a reader nothing is started anyway: how it ended stays said.
    Stand stoppedAway = stoppedUnready;
    stoppedAway.device = false;
    QTest::newRow("automatic mode stopped, folder gone, no reader")
        << stoppedAway << int(R::AutoModeStopped) << "readout-auto-mode-stopped" << 9 << notice
        << int(R::NoMainButton) << false << false << false;
    // Stopped by itself where it was to go on: its cause shows beneath.
    Stand halted = automatic(ended(S::Error, S::AutoModeHalted), S::AM_Ended);
    QTest::newRow("automatic mode stopped by itself, its folder back")
        << halted << int(R::AutoModeHalted) << "readout-auto-mode-halted" << 9 << failure
        << int(R::StartButton) << true << false << false;
    // Automatic mode between single readouts waits for its reader as between series.
    const Stand endpointWaits = automatic(failed(false, false, false), S::AM_WaitsForReader);
    QTest::newRow("automatic mode between single readouts waits for its reader")
        << endpointWaits << int(R::AutoModeWaitsForReader) << "readout-auto-mode-waits-for-reader" << -1
        << failure << int(R::NoMainButton) << false << false << true;
    // What it goes on with once the reader is back is said: the plate it read is not read
    // again, a reading cut off is begun again; Abort stops it meanwhile.
    Stand removalWaits = endpointWaits;
    removalWaits.wait = S::AW_Removal;
    QTest::newRow("automatic mode waits for its reader, its plate read still in")
        << removalWaits << int(R::AutoModeWaitsForReaderThenRemoval)
        << "readout-auto-mode-waits-for-reader-removal" << -1 << failure << int(R::NoMainButton) << false
        << false << true;
    Stand readingCut = endpointWaits;
    readingCut.wait = S::AW_Reading;
    readingCut.whileReading = true;
    QTest::newRow("automatic mode's reading cut off by its reader's loss")
        << readingCut << int(R::AutoModeWaitsForReaderThenReread)
        << "readout-auto-mode-waits-for-reader-reread" << -1 << failure << int(R::NoMainButton) << false
        << false << true;
    // Its machine went with the reader: still said, with Abort.
    readingCut.active = false;
    QTest::newRow("automatic mode's reading cut off, its machine gone")
        << readingCut << int(R::AutoModeWaitsForReaderThenReread)
        << "readout-auto-mode-waits-for-reader-reread" << -1 << failure << int(R::NoMainButton) << false
        << false << true;
    // A series under way that waits for its reader says so as a series.
    Stand seriesCut = readingCut;
    seriesCut.active = true;
    seriesCut.series = true;
    seriesCut.waits = true;
    QTest::newRow("automatic series waits for its reader")
        << seriesCut << int(R::ReaderAwaySeries) << "readout-series-waits-for-reader" << -1 << failure
        << int(R::NoMainButton) << false << false << true;
}

void TestReadoutStatus::standsShowTheirWordsAndButtons()
{
    QFETCH(Stand, stand);
    QFETCH(int, expected);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(QString, sign);
    QFETCH(int, main);
    QFETCH(bool, mainEnabled);
    QFETCH(bool, continueShown);
    QFETCH(bool, abortShown);

    ReadoutStatus status;
    apply(status, stand);
    QCOMPARE(int(status.stand()), expected);
    QCOMPARE(status.textId(), text);
    QCOMPARE(status.textArgument(), argument);
    QCOMPARE(status.sign(), sign);
    QCOMPARE(int(status.mainButton()), main);
    QCOMPARE(status.mainEnabled(), mainEnabled);
    QCOMPARE(status.continueShown(), continueShown);
    QCOMPARE(status.abortShown(), abortShown);
}

void TestReadoutStatus::followsTheReadout()
{
    // The view's bindings hear of each change of an input, and of none that
    // changes nothing.
    ReadoutStatus status;
    apply(status, Stand{});
    QSignalSpy changed(&status, &ReadoutStatus::changed);
    status.setReadoutActive(true);
    status.setReadoutState(S::InProgress);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(status.stand(), R::Underway);
    status.setReadoutState(S::InProgress);
    status.setInfoText(QString());
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(TestReadoutStatus)
#include "tst_readoutstatus.moc"
