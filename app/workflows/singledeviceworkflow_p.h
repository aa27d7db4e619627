#pragma once

#include "workflows/automodecourse.h"
#include "workflows/resultkeeping.h"
#include "workflows/singledeviceworkflow.h"

#include "data/measurementmodel.h"
#include "workspace/connectionbundle.h"
#include "workspace/gradientsampler.h"

#include <QFinalState>
#include <QPointer>
#include <QState>
#include <QStateMachine>
#include <QTimer>

class PlateWarningChecker;

// Colours of the reader's LED bar, as it takes them (blue, green, red).
constexpr quint32 LedBarWhite = 0xFFFFFF;
constexpr quint32 LedBarRed = 0x0000FF;
constexpr quint32 LedBarAmber = 0x00C0FF;

class SingleDeviceWorkflowPrivate
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit SingleDeviceWorkflowPrivate(SingleDeviceWorkflow* q);

    // The readout machine.
    void createWorkflow();
    QState* makeErrorStateFor(QState* guarded, const char* titleId, QState* retryState);
    void resetWorkflow();
    void updateErrorMessage();
    bool isReadoutInProgress() const;
    void kineticStep();
    void setReadoutActive(bool active);
    void setReading(bool reading);
    void setStoppedSeriesReadouts(int readouts);
    // How specific a failure's reason is: a later one replaces the one shown only
    // when it says more.
    enum class Reason
    {
        None,
        // The reader's error code, or only that it is gone.
        ErrorCode,
        // The reader's (or its driver's) account added to the error code.
        AdditionalInfo,
        // What the failed execution itself said, or the reader workflow's own
        // check that failed the readout.
        Execution,
    };
    // The one way the readout's end changes: its reason goes with it, so that no
    // end is ever read with the reason of another.
    void setReadoutEnd(SingleDeviceWorkflow::ReadoutEnd end, const QString& reason = QString(),
                       Reason kind = Reason::None);
    // A reason for the failure shown: it is shown and becomes the end's reason
    // when it says more than the one it has.
    void offerReason(Reason kind, const QString& reason);
    // The reader's account of its error (a translation id of its driver) in words: the
    // catalogue's text, or for a code of the reader's own ("errorCode=0x5") that it reported it.
    static QString readerAccount(const QString& id);
    // The reader of a failure still shown went away: that is its reason, unless it has one.
    void noteReaderLost();
    static QString readerLostReason();
    // The readouts the series in progress plans; 0 outside a series.
    void setPlannedReadouts(int planned);
    // Whether a running kinetic series waits for its reader to come back.
    bool seriesWaitsForReader() const;
    // Whether running automatic mode is between plates (see q->autoModeWaitsForReader()).
    bool autoModeWaitsForReader() const;
    // How automatic mode stands now, from the flags that decide it (see q->autoModeStand()).
    SingleDeviceWorkflow::AutoModeStand autoModeStand() const;
    // Tells a change of autoModeStand(); called wherever one of those flags may have changed.
    void noteAutoModeStand();
    // Has the workflow's own notifications of those flags call noteAutoModeStand().
    void followAutoModeStand();
    // Whether the running readout waits for a reader that goes: a series, or automatic
    // mode between plates.
    bool waitsForReader() const;
    // Tells of a change of seriesWaitsForReader(): it follows whether the machine
    // runs, which changes on the event loop, not where a readout begins or ends.
    void noteSeriesWaitsForReader();
    void setAutoModePlates(int plates);
    // Whether the readout entered now runs on its grid point (see readoutTime()).
    void settleGridPoint();
    // Whether a kinetic series has run past its duration: no readout starts any more.
    bool seriesDurationPassed() const;

    // Binding and status.
    void setDevice(QSharedPointer<qel::devices::Device> device);
    // What a (re)binding keeps, ends or resumes of the readout with the reader bound now:
    // the same one back after its connection went (its connections kept), or another.
    void bindReader(QSharedPointer<qel::devices::Device> newDevice);
    void connectReader();
    // The bound reader, whose connection went, is there again.
    void readerBack();
    // Whether a reader is bound whose connection holds: a reader that closed, or said
    // that it was disconnected, is away from that moment, though it stays bound until
    // the workspace lets it go (or it opens again).
    bool readerPresent() const;
    // The bound reader's connection went: the readout is told as without its reader.
    void noteConnectionLost();
    void tellReaderPresent();
    // Automatic mode's way through the machine: prepare waits for the plate, measure reads
    // it, the state returned waits for its removal and leads back to prepare.
    QState* addAutoModeWay(bool kinetic, const std::function<void()>& beginSeries);
    // Automatic mode that the user started and did not stop waits for plates again
    // once its reader can read.
    void resumeAutoMode();
    // Tells the course what the bound reader says of its slot now.
    void noteSlot();
    void setCurrentState(SingleDeviceWorkflow::State state);
    // The binding shows that no reader is there to read with.
    void showNoDevice();
    // Show the lines of a failure; while showNoDevice() says that no reader is there,
    // they wait beneath it for the reader's return.
    void showErrorTitle(const QString& title);
    void showErrorDescription(const QString& description);
    void showErrorRecoverable(bool recoverable);
    // A reader bound again takes back what showNoDevice() said, unless an error
    // state of the running machine says more.
    void clearNoDevice();
    // Shows a prompt; `awaitsPlate`: only the plate moves it on (automatic mode).
    void requireAction(int id, const QString& trId, bool awaitsPlate = false);
    // Automatic mode's waits for the plate, begun already met (a plate in the slot
    // at the prompt, a slot emptied while it was read), are told the slot as it is.
    void noticePlateSlot();
    // Takes a prompt away; the readout goes on (InProgress) unless `going` is false.
    void clearActionRequired(bool going = true);
    // Describes the error shown with what went wrong, in plain words (the reader's own, a
    // text of the driver or of the device library).
    void describeError(const QString& reason);
    bool showsReadoutFailure() const;

    // LED bar.
    void setLedBar(qel::devices::LedBarEffect_Effect effect, quint32 colour);
    void setLedBarIdle();
    // Tells the slot's status when it differs from what was told last. The
    // reader's own word on its slot (and a new reader) also sets the LED bar's
    // idle display; a change of its features only tells the views, since a
    // reader that goes loses them, and a write then would fail its readout.
    void tellSlotStatus(bool fromReader);
    void flashLedBar(quint32 colour);
    void setLedBarLowPower();

    // Timestamps and automatic export.
    void recordTimestamps();
    // Writes the plate's results in the chosen formats; returns why a file was not
    // written, empty when all were.
    QString exportAutoMeasurementResult();
    // Automatic mode kept the plate it read (its files written), or stops: an unattended
    // run reads no plate whose results it cannot keep, and those it could not stay in the
    // workspace.
    void autoModePlateRead();
    // Why automatic mode could not keep what it reads (a translation id), empty when it can.
    QString autoModeProblem() const;
    // Looks again, tells a change, and returns what it found.
    QString reviewAutoModeProblem();
    // Automatic mode that cannot go on stops here, with the words why; true when it did.
    bool haltAutoModeFor(const QString& problem);
    // Ends automatic mode by itself, as failed: its machine goes, the end tells why.
    void endAutoMode(SingleDeviceWorkflow::ReadoutEnd end, const char* titleId, const QString& reason);
    // Where automatic export writes until another folder is set.
    static QUrl documentsFolder();

    void logStateTransitions(QState* state);

    SingleDeviceWorkflow* const q;

    QSharedPointer<qel::devices::Device> device;
    ConnectionBundle connections;
    QSharedPointer<PlateWarningChecker> plateChecker;

    bool autoMode = false;
    QUrl autoExportDirectory;
    SingleDeviceWorkflow::AutoExportFlags autoExportFlags = SingleDeviceWorkflow::AE_None;
    int kineticInterval = 30;
    int kineticDuration = 15;
    QString currentMeasurementsDeviceSerial;

    int currentStep = 0;
    QString currentInfoText;
    int actionId = -1;
    bool actionRequired = false;
    SingleDeviceWorkflow::State currentState = SingleDeviceWorkflow::Pending;
    QString errorTitle;
    QString errorDescription;
    QString errorReason;
    bool errorRecoverable = false;
    bool resetOnRetry = false;
    // Why the execution that leads into an error state failed, as far as it said.
    QString failureReason;
    // The feature whose failure led into it; DF_None for the reader's own error.
    qel::devices::Device::DeviceFeature failedFeature = qel::devices::Device::DF_None;

    QTimer ledFlashTimer;
    QTimer ledIdleTimer;
    QString log;
    GradientSampler gradient;

    // The machine of the current readout.
    QStateMachine* machine = nullptr;
    QPointer<QState> initialize;
    QPointer<QState> prepare;
    QPointer<QState> measure;
    QPointer<QFinalState> final;
    bool resetKineticOnReconnect = true;
    bool resetOnReconnect = true;
    // The plate's results of an earlier readout stay until the readout
    // begun now delivers its first result: one that ends without a result
    // (aborted, reader lost) leaves them as they were.
    bool replaceEarlierResults = false;
    // What an aborted readout returns to: the state shown before it began,
    // or Done once it has delivered a result.
    SingleDeviceWorkflow::State stateBeforeReadout = SingleDeviceWorkflow::Pending;
    bool readoutDeliveredResults = false;
    // Whether a file holds the plate's results: a readout replaces them without asking
    // only where one does (or where the user reads the plate again by hand).
    ResultKeeping keeping;
    // Whether prepare of the running machine finished and asked for the plate.
    bool platePromptShown = false;
    QTimer kineticTimer;
    TimePoint seriesStart{};
    TimePoint measureStart{};
    TimePoint kineticDeadline{};
    int readoutCount = 0;
    // The readouts the running series takes at most, fixed when it starts.
    int readoutLimit = MeasurementModel::MaximumMeasurements;
    bool readoutActive = false;
    bool reading = false;
    int stoppedSeriesReadouts = 0;
    // How the current or last readout ended, why, and how specific that reason
    // is; changed only through setReadoutEnd.
    struct Ending
    {
        SingleDeviceWorkflow::ReadoutEnd end = SingleDeviceWorkflow::ReadoutFinished;
        QString reason;
        Reason kind = Reason::None;
    } ending;
    int autoModePlates = 0;
    // What autoModeProblemChanged() last told.
    QString toldAutoModeProblem;
    qel::devices::SlotStatus toldSlotStatus = qel::devices::SlotStatus::Unknown;
    // What seriesWaitsForReaderChanged() last told (of both).
    bool toldSeriesWaitsForReader = false;
    bool toldAutoModeWaitsForReader = false;
    // What autoModeStandChanged() last told.
    SingleDeviceWorkflow::AutoModeStand toldAutoModeStand = SingleDeviceWorkflow::AM_Off;
    // What automatic mode that the user started waits for, kept across its machines and
    // its reader's losses; only started does it start again by itself.
    AutoModeCourse course;
    // What autoModeWaitChanged() last told.
    SingleDeviceWorkflow::AutoModeWait toldAutoModeWait = SingleDeviceWorkflow::AW_None;
    // Whether the prompt shown waits for the plate alone.
    bool promptAwaitsPlate = false;
    bool failedWhileReading = false;
    int plannedReadouts = 0;
    // Whether the current machine runs in automatic mode (read when it is built).
    bool machineAutoMode = false;
    // Set while beginManualReadout() begins one: the machine is built without automatic mode.
    bool manualReadout = false;
    // What the running machine showed before its reader went; set while the
    // binding shows that no reader is there.
    struct Shown
    {
        SingleDeviceWorkflow::State state = SingleDeviceWorkflow::Pending;
        QString title;
        QString description;
        bool recoverable = false;
    } beforeNoDevice;
    bool showsNoDevice = false;
    // Whether the bound reader's connection went (see readerPresent()).
    bool connectionLost = false;
    // What readerPresentChanged() last told.
    bool toldReaderPresent = false;
    // The grid point (0 at the series start) of the readout that ran last.
    qint64 gridIndex = 0;
    // The wall-clock start of the kinetic series, to the second; invalid outside one.
    QDateTime seriesStartTime;
    // Whether the schedule (the series start or the kinetic timer) started the readout
    // in progress, so that it runs on its grid point.
    bool scheduledReadout = false;

    SingleDeviceWorkflow::MonotonicClock clock;
};
