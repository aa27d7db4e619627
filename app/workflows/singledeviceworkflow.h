#pragma once

#include "devices/device.h"
#include "devices/devices.h"
#include "workspace/abstractworkspaceitem.h"
#include "workspace/workspace.h"

#include <QDateTime>
#include <QFlags>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class GradientSampler;
class Plate;
class PlateWarningChecker;
class QState;
class SingleDeviceWorkflowPrivate;

// Base of the reader workflows: binds the workspace's current reader, runs
// each readout as a state machine whose states the subclass makes, shows the
// readout's status, prompts and errors, drives the reader's LED bar, and keeps
// the readout settings both readers share. Main thread only.
class SingleDeviceWorkflow : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(Workspace::WorkflowType workflowType READ workflowType WRITE setWorkflowType NOTIFY
                   workflowTypeChanged)
    Q_PROPERTY(bool autoMode READ autoMode WRITE setAutoMode NOTIFY autoModeChanged)
    Q_PROPERTY(QUrl autoExportDirectory READ autoExportDirectory WRITE setAutoExportDirectory NOTIFY
                   autoExportDirectoryChanged)
    Q_PROPERTY(AutoExportFlags autoExportFlags READ autoExportFlags WRITE setAutoExportFlags NOTIFY
                   autoExportFlagsChanged)
    Q_PROPERTY(
        int kineticInterval READ kineticInterval WRITE setKineticInterval NOTIFY kineticIntervalChanged)
    Q_PROPERTY(
        int kineticDuration READ kineticDuration WRITE setKineticDuration NOTIFY kineticDurationChanged)
    Q_PROPERTY(int maximumKineticReadouts READ maximumKineticReadouts NOTIFY maximumKineticReadoutsChanged)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(State currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString currentInfoText READ currentInfoText NOTIFY currentInfoTextChanged)
    Q_PROPERTY(bool actionRequired READ actionRequired NOTIFY actionRequiredChanged)
    Q_PROPERTY(GradientSampler* gradient READ gradient NOTIFY gradientChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY errorTitleChanged)
    Q_PROPERTY(QString errorDescription READ errorDescription NOTIFY errorDescriptionChanged)
    Q_PROPERTY(bool errorRecoverable READ errorRecoverable NOTIFY errorRecoverableChanged)
    Q_PROPERTY(QString log READ log NOTIFY logChanged)
    Q_PROPERTY(qel::devices::Device* device READ device_raw NOTIFY deviceChanged FINAL)
    Q_PROPERTY(bool readerPresent READ readerPresent NOTIFY readerPresentChanged FINAL)
    Q_PROPERTY(Plate* plate READ plate_raw CONSTANT)
    Q_PROPERTY(qel::devices::SlotStatus slotStatus READ slotStatus NOTIFY slotStatusChanged FINAL)
    Q_PROPERTY(bool resetOnRetry READ resetOnRetry WRITE setResetOnRetry NOTIFY resetOnRetryChanged FINAL)
    Q_PROPERTY(bool readoutActive READ isReadoutActive NOTIFY readoutActiveChanged FINAL)
    Q_PROPERTY(bool reading READ isReading NOTIFY readingChanged FINAL)
    Q_PROPERTY(int stoppedSeriesReadouts READ stoppedSeriesReadouts NOTIFY stoppedSeriesReadoutsChanged FINAL)
    Q_PROPERTY(ReadoutEnd readoutEnd READ readoutEnd NOTIFY readoutEndChanged FINAL)
    Q_PROPERTY(QString readoutEndReason READ readoutEndReason NOTIFY readoutEndChanged FINAL)
    Q_PROPERTY(bool seriesWaitsForReader READ seriesWaitsForReader NOTIFY seriesWaitsForReaderChanged FINAL)
    Q_PROPERTY(int autoModePlates READ autoModePlates NOTIFY autoModePlatesChanged FINAL)
    Q_PROPERTY(QString autoModeProblem READ autoModeProblem NOTIFY autoModeProblemChanged FINAL)
    Q_PROPERTY(
        bool autoModeWaitsForReader READ autoModeWaitsForReader NOTIFY seriesWaitsForReaderChanged FINAL)
    Q_PROPERTY(AutoModeStand autoModeStand READ autoModeStand NOTIFY autoModeStandChanged FINAL)
    Q_PROPERTY(AutoModeWait autoModeWait READ autoModeWait NOTIFY autoModeWaitChanged FINAL)
    Q_PROPERTY(bool promptAwaitsPlate READ promptAwaitsPlate NOTIFY actionRequiredChanged FINAL)
    Q_PROPERTY(bool failedWhileReading READ failedWhileReading NOTIFY readoutEndChanged FINAL)
    Q_PROPERTY(int seriesReadouts READ seriesReadouts NOTIFY seriesProgressChanged FINAL)
    Q_PROPERTY(int plannedSeriesReadouts READ plannedSeriesReadouts NOTIFY seriesProgressChanged FINAL)

public:
    enum State
    {
        Pending = 0,
        InProgress = 1,
        Done = 2,
        Error = 3,
    };
    Q_ENUM(State)

    // How the current or last readout ended: the one place the view, the remote
    // commands and the log read it from. Set where a readout ends, reset where one
    // begins; the state says no more than what is shown now (an aborted readout
    // after a finished one shows Done, with that one's results).
    enum ReadoutEnd
    {
        // Ended as planned, or still under way.
        ReadoutFinished = 0,
        // A kinetic series aborted after some readouts.
        SeriesStopped = 1,
        // A kinetic series whose reader came back only after the series' duration.
        SeriesCutShort = 2,
        // Automatic mode, stopped by the user or by a change of the set-up.
        AutoModeStopped = 3,
        // Failed: shown with its error until the user retries or aborts it.
        ReadoutFailed = 4,
        // Aborted before it delivered a result, also after it failed.
        ReadoutAborted = 5,
        // Automatic mode, stopped as a plate's results could not be exported: they stay
        // in the workspace, the plate not counted as read.
        AutoExportFailed = 6,
        // Automatic mode, stopped by itself where it was to go on (its reader back, the
        // next plate awaited) as it could no longer keep what it reads: the reason says why.
        AutoModeHalted = 7,
    };
    Q_ENUM(ReadoutEnd)

    // How automatic mode stands: the one answer the readout view, its status table and
    // the remote commands read of whether it runs, waits, is held or is over.
    enum AutoModeStand
    {
        // Not chosen, or a readout a robot drives runs without it.
        AM_Off = 0,
        // Chosen, but Start cannot begin it: autoModeProblem() says why. Said wherever it
        // does not wait for its reader: a run under way that found its folder gone stops
        // before its next plate, a failure that holds it is not begun anew, and how it
        // ended last gives way to it.
        AM_Unready = 1,
        // Chosen, can start, not started.
        AM_Ready = 2,
        // Started: reading, waiting for a plate, or for the readout to be shown to ask
        // for the next one.
        AM_Running = 3,
        // Started, its reader away (between plates, with the plate it read still in, or while
        // it read one): it goes on by itself once the reader is back, with what
        // autoModeWait() says.
        AM_WaitsForReader = 4,
        // Started, and a failure shown holds it until the user retries or aborts it, or
        // its reader comes back.
        AM_Held = 5,
        // Over: halted or its export failed by itself, or stopped by the user or a change
        // of the set-up; readoutEnd() says how, errorTitle() and errorDescription() why.
        AM_Ended = 6,
    };
    Q_ENUM(AutoModeStand)

    // What started automatic mode waits for of the plate; while its reader is away, what it
    // goes on with once the reader is back.
    enum AutoModeWait
    {
        // Not started.
        AW_None = 0,
        // A plate put in; one in the slot already is read.
        AW_Plate = 1,
        // The plate being read: it counts as read only once its files are written, and a
        // reading cut off (its reader gone) is begun again.
        AW_Reading = 2,
        // The plate it read taken out: the next plate is read only once the reader said its
        // slot empty.
        AW_Removal = 3,
    };
    Q_ENUM(AutoModeWait)

    enum AutoExport
    {
        AE_None = 0,
        AE_Csv = 1,
        AE_CsvDe = 2,
        AE_Pdf = 4,
        AE_Qelx = 8,
        AE_All = -1,
    };
    // Registered by itself too, so that QML can pass one format to setAutoExportFlag.
    Q_ENUM(AutoExport)
    Q_DECLARE_FLAGS(AutoExportFlags, AutoExport)
    Q_FLAG(AutoExportFlags)

    // The monotonic clock the readout schedule reads. Replaceable so that a
    // simulation (or a test) can run a kinetic series or a calibration grid
    // without waiting in real time.
    using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

    ~SingleDeviceWorkflow() override;

    // Registers the meta type and the uncreatable QML type.
    static void registerTypes();

    void initialize(QSharedPointer<Workspace> workspace) override;
    void print(qel::report::Report& report, const FontCollection& fonts) override;

    // What the machine asks of the reader workflow.
    virtual qel::devices::Device::DeviceFeature measurementFeature() const = 0;
    virtual int minimumKineticInterval() const;
    // The measurement lists one readout adds to (one per measured channel); 1 by default.
    virtual int measurementListsPerReadout() const;
    // The readouts a kinetic series takes at most: a file holds MeasurementModel::
    // MaximumMeasurements measurements in all, shared by the lists a readout adds to, and a
    // series stops there whatever its duration so that its file opens again.
    int maximumKineticReadouts() const;
    virtual QState* makeInitializeState() = 0;
    virtual QState* makePrepareState() = 0;
    virtual QState* makeMeasureState() = 0;
    virtual QState* makeMeasureRetryState();
    virtual void setPlateMonitoring(bool on) = 0;
    virtual QString awaitEmptyPrompt() const = 0;
    virtual QString awaitPlatePrompt() const = 0;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

    Workspace::WorkflowType workflowType() const;
    bool autoMode() const;
    QUrl autoExportDirectory() const;
    AutoExportFlags autoExportFlags() const;
    Q_INVOKABLE bool isAutoExportFlagSet(SingleDeviceWorkflow::AutoExport flag) const;
    // Whether switching to the readout type drops what the user set up for an
    // assay (its type and the controls' assignments): the set-up asks first.
    Q_INVOKABLE bool workflowTypeChangeDiscardsWork(Workspace::WorkflowType workflowType) const;
    // Whether a readout begun now would replace results that neither the workspace's file
    // nor automatic mode's files hold, where they would be lost without a word (a kinetic
    // series, automatic mode, and any readout after automatic mode failed to export them):
    // the view asks first.
    Q_INVOKABLE bool readoutReplacesUnsavedResults() const;
    int kineticInterval() const;
    int kineticDuration() const;
    int currentStep() const;
    State currentState() const;
    QString currentInfoText() const;
    bool actionRequired() const;
    GradientSampler* gradient() const;
    QString errorTitle() const;
    QString errorDescription() const;
    // The error description as plain text, without its heading: what went wrong,
    // for those that show no styled text (a remote client).
    QString errorReason() const;
    bool errorRecoverable() const;
    QString log() const;
    QSharedPointer<qel::devices::Device> device() const;
    qel::devices::Device* device_raw() const;
    // True while a reader is bound and its connection holds. A reader whose connection
    // went stays bound until the workspace lets it go, but is away from the first moment:
    // what the view offers then is what it offers without a reader.
    bool readerPresent() const;
    QSharedPointer<Plate> plate() const;
    Plate* plate_raw() const;
    QSharedPointer<PlateWarningChecker> plateChecker() const;
    qel::devices::SlotStatus slotStatus() const;
    bool resetOnRetry() const;
    void setResetOnRetry(bool resetOnRetry);
    void setResetKineticOnReconnect(bool reset);

    // True while a machine runs and is not in its error state.
    bool isReadoutInProgress() const;
    // True while a readout that failed is shown with its error: it stays until the
    // user retries or aborts it, whatever its reader does meanwhile.
    bool showsReadoutFailure() const;
    // True from beginReadout until the readout ends or is aborted, also while it
    // waits in an error state (a kinetic series whose reader has gone): it can be aborted.
    bool isReadoutActive() const;
    // True while the reader reads a plate: from the entry of measure until its work is
    // done; not while a series waits for its next readout, nor while a plate is awaited.
    bool isReading() const;
    // The readouts a kinetic series kept when it was aborted or cut short; 0 after any
    // other end and once a new readout begins.
    int stoppedSeriesReadouts() const;
    // True while a kinetic series runs that waits for its reader when it goes, and
    // goes on once the reader is back; any other readout that loses its reader fails.
    bool seriesWaitsForReader() const;
    ReadoutEnd readoutEnd() const;
    // Why the readout failed, in plain words: the most specific reason it was given,
    // kept whatever vaguer errors of its reader follow; set and cleared with the
    // end, so empty for any end but ReadoutFailed, and when the failure said none.
    QString readoutEndReason() const;
    // True when that reason is what the failed execution itself said: it then names
    // the cause, where the reader's error and its loss that may follow name less.
    bool readoutEndReasonNamesCause() const;
    // Why automatic mode, switched on, cannot keep what it reads: a translation id, empty
    // when it can. Start does not begin automatic mode while it says something. The
    // folder can go without a word to us (a share or a stick removed): the answer is what
    // the last look found, taken again by the settings' setters, Start, the readout
    // shown, the reader's return, before each plate and by reviewAutoMode().
    QString autoModeProblem() const;
    // True while automatic mode waits between plates (no plate read, no series under
    // way): a reader lost there loses nothing, and automatic mode goes on by itself once
    // it is back. Told with seriesWaitsForReaderChanged().
    bool autoModeWaitsForReader() const;
    // How automatic mode stands now; each change told with autoModeStandChanged().
    AutoModeStand autoModeStand() const;
    // What it waits for of the plate; each change told with autoModeWaitChanged().
    AutoModeWait autoModeWait() const;
    // The plates automatic mode read (and exported) since the user started it; a
    // start of its own (its reader back) goes on counting.
    int autoModePlates() const;
    // True while the prompt shown waits for the plate alone (automatic mode's
    // prompts to insert or to remove it): no confirmation moves it on.
    bool promptAwaitsPlate() const;
    // True when the failure shown came while a plate was being read.
    bool failedWhileReading() const;
    // The finished readouts of the kinetic series in progress, and how many its
    // interval and duration plan (at most what one file holds); both 0 outside a series.
    int seriesReadouts() const;
    int plannedSeriesReadouts() const;
    // The serial of the reader that made the current readout's measurements.
    QString currentMeasurementsDeviceSerial() const;
    bool isKineticTriggerActive() const;

    // A readout that only a confirmation moves from the plate prompt to the reading, as with
    // automatic mode off, whatever autoMode() says; the setting itself stays (a robot drives
    // the readouts it prepares). Otherwise as beginReadout().
    void beginManualReadout();
    // True from the user's Start of automatic mode until it is aborted or ends by itself,
    // also while it waits for its reader or is held by a failure: it reads each plate put in
    // by itself, a confirmation moves nothing.
    bool autoModeUnderWay() const;
    // Whether a plate put in is read without a confirmation: as the readout under way was
    // begun, else as autoMode() says.
    bool readsPlatesByItself() const;

    // Says in the readout log (and the program's) that the readout of the workspace this
    // one replaced was aborted, and why: the user looks for it where the readout was shown.
    void noteEarlierReadoutAborted(const QString& said);

    void setMonotonicClock(MonotonicClock clock);
    std::chrono::steady_clock::time_point monotonicNow() const;
    // The time the results of the readout in progress are stored under. In a kinetic
    // series: the series start, to the second, plus the readout's grid time where the
    // schedule started it, else its start rounded to the second; so the series' times are
    // whole seconds apart and read the same from a saved file. Otherwise now.
    QDateTime readoutTime() const;

public slots:
    void setWorkflowType(Workspace::WorkflowType workflowType);
    void setAutoMode(bool autoMode);
    void setAutoExportDirectory(const QUrl& directory);
    void setAutoExportFlags(SingleDeviceWorkflow::AutoExportFlags flags);
    void setAutoExportFlag(SingleDeviceWorkflow::AutoExport flag, bool on);
    void setKineticInterval(int seconds);
    void setKineticDuration(int minutes);
    // Looks at the export folder again (the window came to the front).
    void reviewAutoMode();
    void confirmAction();
    void beginReadout();
    void abortReadout();
    void stop();

signals:
    void workflowTypeChanged();
    void autoModeChanged(bool autoMode);
    void autoExportDirectoryChanged(const QUrl& directory);
    void autoExportFlagsChanged(SingleDeviceWorkflow::AutoExportFlags flags);
    void autoModeNeedsRepreparation();
    void kineticIntervalChanged(int seconds);
    void kineticDurationChanged(int minutes);
    void kineticMeasurementFinished();
    void minimumKineticIntervalChanged();
    // The lists a readout adds to changed, and with them how many readouts a series takes.
    void maximumKineticReadoutsChanged();
    void continueAfterRetry();
    void currentStepChanged(int step);
    void currentStateChanged(SingleDeviceWorkflow::State state);
    void currentInfoTextChanged(const QString& text);
    void actionRequiredChanged(bool required);
    void actionConfirmed(int actionId);
    void stopped();
    void errorTitleChanged(const QString& title);
    void errorDescriptionChanged(const QString& description);
    void errorRecoverableChanged(bool recoverable);
    void resetOnRetryChanged(bool resetOnRetry);
    void readoutActiveChanged();
    void readingChanged();
    void stoppedSeriesReadoutsChanged();
    void readoutEndChanged();
    void seriesWaitsForReaderChanged();
    void autoModePlatesChanged();
    void autoModeProblemChanged();
    void autoModeStandChanged();
    void autoModeWaitChanged();
    void seriesProgressChanged();
    void logChanged(const QString& log);
    void deviceChanged();
    void readerPresentChanged();
    void slotStatusChanged();
    void gradientChanged();

protected:
    SingleDeviceWorkflow();

    // For the reader workflows' states.
    void setCurrentStep(int step);
    void setStatus(State state);
    void setErrorTitle(const QString& title);
    void setErrorDescription(const QString& description);
    void setErrorRecoverable(bool recoverable);
    void setCurrentInfoText(const QString& text);
    // Shows the prompt of a translation id, waiting for confirmAction().
    void requireAction(const QString& trId);
    void clearActionRequired();
    void appendLog(const QString& text);
    // What a retry state calls once the reader can read again: the readout goes on
    // (continueAfterRetry), or a kinetic series past its duration ends there.
    void resumeReadout();
    // Called before a readout stores a result: the first result of a readout
    // clears the plate's results of the earlier one.
    void takeOverResults();
    // Deletes a readout machine at once; the reader workflows call it first in
    // their destructors, since the machine's states call into them.
    void discardReadout();

private:
    friend class SingleDeviceWorkflowPrivate;
    SingleDeviceWorkflowPrivate* const d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SingleDeviceWorkflow::AutoExportFlags)
Q_DECLARE_METATYPE(SingleDeviceWorkflow::State)
