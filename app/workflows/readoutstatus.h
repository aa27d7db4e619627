#pragma once

#include <QObject>
#include <QString>

class ReadoutStatusPrivate;

// What the readout view shows of a reader workflow's readout: the status line,
// its sign and the buttons it offers, looked up in one table from how the
// readout stands. The view binds the workflow's properties to the inputs and
// shows the outputs; the rules live here so that they can be tested without a
// window, and a new stand is one more row.
//
// Each button keeps one meaning and one place: Start, Retry and Start New
// Series share the first place (they never show while a readout is under
// way), Continue has its own, Abort another; a button never turns into
// another one under the pointer.
class ReadoutStatus : public QObject
{
    Q_OBJECT
    // How the readout stands: the workflow's currentState, readoutEnd,
    // readoutActive, seriesWaitsForReader, currentInfoText, actionRequired,
    // errorRecoverable, whether a reader is bound and whether a kinetic series
    // is under way (planned readouts), with the counts its texts name.
    Q_PROPERTY(int readoutState READ readoutState WRITE setReadoutState NOTIFY changed)
    Q_PROPERTY(int readoutEnd READ readoutEnd WRITE setReadoutEnd NOTIFY changed)
    Q_PROPERTY(bool readoutActive READ readoutActive WRITE setReadoutActive NOTIFY changed)
    Q_PROPERTY(bool deviceBound READ deviceBound WRITE setDeviceBound NOTIFY changed)
    Q_PROPERTY(
        bool seriesWaitsForReader READ seriesWaitsForReader WRITE setSeriesWaitsForReader NOTIFY changed)
    Q_PROPERTY(bool seriesUnderWay READ seriesUnderWay WRITE setSeriesUnderWay NOTIFY changed)
    Q_PROPERTY(QString infoText READ infoText WRITE setInfoText NOTIFY changed)
    Q_PROPERTY(bool actionRequired READ actionRequired WRITE setActionRequired NOTIFY changed)
    Q_PROPERTY(bool errorRecoverable READ errorRecoverable WRITE setErrorRecoverable NOTIFY changed)
    Q_PROPERTY(int stoppedReadouts READ stoppedReadouts WRITE setStoppedReadouts NOTIFY changed)
    Q_PROPERTY(int autoModePlates READ autoModePlates WRITE setAutoModePlates NOTIFY changed)
    // Automatic mode: how it stands (SingleDeviceWorkflow::AutoModeStand: whether it is
    // chosen, whether Start can begin it, whether it waits for its reader between plates),
    // what it waits for of the plate (SingleDeviceWorkflow::AutoModeWait), whether its
    // prompt waits for the plate alone, and whether the failure shown came while a plate
    // was being read.
    Q_PROPERTY(int autoModeStand READ autoModeStand WRITE setAutoModeStand NOTIFY changed)
    Q_PROPERTY(int autoModeWait READ autoModeWait WRITE setAutoModeWait NOTIFY changed)
    Q_PROPERTY(bool promptAwaitsPlate READ promptAwaitsPlate WRITE setPromptAwaitsPlate NOTIFY changed)
    Q_PROPERTY(bool failedWhileReading READ failedWhileReading WRITE setFailedWhileReading NOTIFY changed)

    // What the view shows.
    Q_PROPERTY(Stand stand READ stand NOTIFY changed)
    // The status line: a text id (the info text itself where the readout says
    // what it does), empty for none, and the count it names (-1: none).
    Q_PROPERTY(QString textId READ textId NOTIFY changed)
    Q_PROPERTY(int textArgument READ textArgument NOTIFY changed)
    Q_PROPERTY(QString sign READ sign NOTIFY changed)
    Q_PROPERTY(MainButton mainButton READ mainButton NOTIFY changed)
    // Greyed while the main button needs a reader that is not there.
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
    Q_PROPERTY(bool continueShown READ continueShown NOTIFY changed)
    Q_PROPERTY(bool abortShown READ abortShown NOTIFY changed)

public:
    enum Stand
    {
        // No readout, nothing ended that needs saying: Start.
        Ready,
        // Under way: checking, preparing, reading, waiting for the next readout of a series.
        Underway,
        // Waiting for the user (the plate, the reader's own question): Continue.
        Prompting,
        // Automatic mode waits for the plate to be put in or taken out: only the
        // plate moves it on, so only Abort is offered.
        AwaitingPlate,
        // Failed with its reader there, and the workflow can retry the failed step.
        FailedRetriable,
        // Failed, and cannot be retried where it stopped: a single readout starts anew.
        FailedSingle,
        // As above for a kinetic series: only a new series can follow, and Start
        // New Series says so.
        FailedSeries,
        // Its reader went: a single readout is retried anew once the reader is back.
        ReaderAwaySingle,
        // Its reader went: the series waits for it and goes on by itself.
        ReaderAwaySeries,
        // Its reader went from a series that does not wait for it: only a new
        // series can follow, once the reader is back.
        ReaderAwayEndedSeries,
        // Its reader went while automatic mode waited for a plate: nothing was being read.
        ReaderAwayAwaitingPlate,
        // As above where automatic mode waits for its reader and then for a plate by itself.
        AutoModeWaitsForReader,
        // Automatic mode waits for its reader, then for the removal of the plate it read,
        // which it does not read again.
        AutoModeWaitsForReaderThenRemoval,
        // Automatic mode's reader went while it read a plate, which was not kept: it waits
        // for the reader, then reads the plate in the slot again.
        AutoModeWaitsForReaderThenReread,
        // No readout and no reader: nothing to start or retry.
        NoReader,
        Finished,
        Aborted,
        SeriesStopped,
        SeriesCutShort,
        AutoModeStopped,
        // Stopped during a kinetic series: its readouts stay, unexported.
        AutoModeStoppedSeries,
        // Stopped as a plate's results could not be exported: they stay in the workspace.
        AutoModeExportFailed,
        // Stopped by itself where it was to go on, as it could no longer keep what it reads.
        AutoModeHalted,
        // Automatic mode is switched on, but cannot keep what it reads (no export
        // folder it can write to): Start waits until the set-up gives one. Said in
        // place of how the last readout ended, since it is why Start is greyed.
        AutoModeUnready,
    };
    Q_ENUM(Stand)

    enum MainButton
    {
        NoMainButton,
        // Start Readout: a new readout (asks before it replaces unsaved results).
        StartButton,
        // Retry: the workflow's retry of the failed step (confirmAction); a series goes on.
        RetryButton,
        // Retry: the failed single readout begun anew (beginReadout).
        RestartButton,
        // Start New Series: a new series in place of the failed one (beginReadout).
        NewSeriesButton,
    };
    Q_ENUM(MainButton)

    explicit ReadoutStatus(QObject* parent = nullptr);
    ~ReadoutStatus() override;

    static void registerTypes();

    int readoutState() const;
    int readoutEnd() const;
    bool readoutActive() const;
    bool deviceBound() const;
    bool seriesWaitsForReader() const;
    bool seriesUnderWay() const;
    QString infoText() const;
    bool actionRequired() const;
    bool errorRecoverable() const;
    int stoppedReadouts() const;
    int autoModePlates() const;
    int autoModeStand() const;
    int autoModeWait() const;
    bool promptAwaitsPlate() const;
    bool failedWhileReading() const;

    void setReadoutState(int state);
    void setReadoutEnd(int end);
    void setReadoutActive(bool active);
    void setDeviceBound(bool bound);
    void setSeriesWaitsForReader(bool waits);
    void setSeriesUnderWay(bool underWay);
    void setInfoText(const QString& text);
    void setActionRequired(bool required);
    void setErrorRecoverable(bool recoverable);
    void setStoppedReadouts(int readouts);
    void setAutoModePlates(int plates);
    void setAutoModeStand(int stand);
    void setAutoModeWait(int wait);
    void setPromptAwaitsPlate(bool awaits);
    void setFailedWhileReading(bool whileReading);

    Stand stand() const;
    QString textId() const;
    int textArgument() const;
    QString sign() const;
    MainButton mainButton() const;
    bool mainEnabled() const;
    bool continueShown() const;
    bool abortShown() const;

signals:
    void changed();

private:
    ReadoutStatusPrivate* const d;
};
