#include "workflows/singledeviceworkflow.h"

#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "devices/ledbareffect_config.h"
#include "logging.h"
#include "serialization/factories.h"
#include "workflows/devicetransitionevent.h"
#include "workflows/platewarningchecker.h"
#include "workflows/resultheader.h"
#include "workflows/singledeviceworkflow_p.h"
#include "workflows/slotstatusvalue.h"

#include <QQmlEngine>
#include <QRegularExpression>

#include <algorithm>

using qel::devices::Device;
using qel::devices::LedBarEffect_config;
using qel::devices::LedBarEffect_Effect;
using qel::devices::SlotStatus;

namespace {
constexpr int LedFlashMs = 2000;
constexpr int LedIdleMs = 300000;

// Styled text as plain words: line breaks become spaces, tags go, entities are read.
QString plainText(const QString& styled)
{
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = styled;
    text.replace(lineBreak, QStringLiteral(" ")).remove(tag);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.simplified();
}
} // namespace

SingleDeviceWorkflowPrivate::SingleDeviceWorkflowPrivate(SingleDeviceWorkflow* q)
    : q(q)
    , autoExportDirectory(documentsFolder())
    , clock([] { return std::chrono::steady_clock::now(); })
{
    ledFlashTimer.setSingleShot(true);
    ledFlashTimer.setInterval(LedFlashMs);
    ledIdleTimer.setSingleShot(true);
    ledIdleTimer.setInterval(LedIdleMs);
    kineticTimer.setSingleShot(true);
    // A coarse timer may fire up to 5% early: the grid is kept to the millisecond.
    kineticTimer.setTimerType(Qt::PreciseTimer);
    // Named and parented so that a simulation can find the timers; the private
    // part is deleted before the item's children, so the members go first.
    kineticTimer.setObjectName(QStringLiteral("kineticTimer"));
    kineticTimer.setParent(q);
    ledIdleTimer.setObjectName(QStringLiteral("ledIdleTimer"));
    ledIdleTimer.setParent(q);
}

void SingleDeviceWorkflowPrivate::setCurrentState(SingleDeviceWorkflow::State state)
{
    if (currentState == state) {
        return;
    }
    currentState = state;
    emit q->currentStateChanged(state);
}

void SingleDeviceWorkflowPrivate::logStateTransitions(QState* state)
{
    QObject::connect(state, &QState::entered, q,
                     [state] { qCDebug(LogCApp) << "enter:" << state->objectName(); });
    QObject::connect(state, &QState::exited, q,
                     [state] { qCDebug(LogCApp) << "exited:" << state->objectName(); });
}

// --- item --------------------------------------------------------------------

SingleDeviceWorkflow::SingleDeviceWorkflow()
    : d(new SingleDeviceWorkflowPrivate(this))
{
    connect(&d->ledFlashTimer, &QTimer::timeout, this, [this] { d->setLedBarIdle(); });
    connect(&d->ledIdleTimer, &QTimer::timeout, this, [this] { d->setLedBarLowPower(); });
    d->followAutoModeStand();
    // The readout shown looks at the export folder again (it may have gone meanwhile), and
    // automatic mode whose reader came back while it was hidden goes on.
    connect(this, &AbstractWorkspaceItem::activeChanged, this, [this](bool active) {
        if (active) {
            d->reviewAutoModeProblem();
            d->resumeAutoMode();
        }
    });
    connect(this, &SingleDeviceWorkflow::minimumKineticIntervalChanged, this, [this] {
        const int clamped = std::max(d->kineticInterval, minimumKineticInterval());
        if (clamped != d->kineticInterval) {
            d->kineticInterval = clamped;
            emit kineticIntervalChanged(clamped);
            markSetupViewDirty();
        }
    });
}

SingleDeviceWorkflow::~SingleDeviceWorkflow()
{
    discardReadout();
    delete d;
}

void SingleDeviceWorkflow::discardReadout()
{
    // The machine's states call into the reader workflow; they must go before it does.
    if (d->machine) {
        QObject::disconnect(&d->kineticTimer, nullptr, nullptr, nullptr);
        d->kineticTimer.stop();
        delete d->machine;
        d->machine = nullptr;
    }
}

void SingleDeviceWorkflow::registerTypes()
{
    qRegisterMetaType<SingleDeviceWorkflow::State>("SingleDeviceWorkflow::State");
    qmlRegisterUncreatableType<SingleDeviceWorkflow>("Zelvat.Infrastructure", 1, 0, "SingleDeviceWorkflow",
                                                     QStringLiteral("Can only be created by a workspace."));
}

void SingleDeviceWorkflow::initialize(QSharedPointer<Workspace> workspace)
{
    const bool rebind = workspace && workspace != this->workspace();
    AbstractWorkspaceItem::initialize(workspace);
    if (!rebind) {
        return;
    }
    if (workspace->plates()->rowCount() == 0) {
        const auto newPlate = new_shared<Plate>();
        newPlate->setLayout(new_shared<PlateWellData>(8, 12));
        workspace->addPlate(newPlate);
    }
    setTitle(qtTrId("plate-overview"));
    d->setDevice(workspace->currentDevice());
    connect(workspace.data(), &Workspace::currentDeviceChanged, this,
            [this](QSharedPointer<Device> device) { d->setDevice(device); });
    connect(workspace.data(), &Workspace::workflowTypeChanged, this,
            &SingleDeviceWorkflow::workflowTypeChanged);
    // A workspace without unsaved work is stored as it stands, the plate's results with it.
    connect(workspace.data(), &Workspace::dirtyChanged, this, [this] {
        if (const auto bound = this->workspace(); bound && !bound->isDirty()) {
            d->keeping.saved();
        }
    });
    connect(workspace.data(), &Workspace::dirtyCalled, this, [this](AbstractWorkspaceItem::ViewMode mode) {
        if (mode == SetupView) {
            abortReadout();
        }
    });
}

QState* SingleDeviceWorkflow::makeMeasureRetryState()
{
    auto* state = new QState(d->machine);
    state->setObjectName(QStringLiteral("measureRetry"));
    d->logStateTransitions(state);
    connect(state, &QState::entered, this, &SingleDeviceWorkflow::resumeReadout);
    return state;
}

int SingleDeviceWorkflow::currentStep() const
{
    return d->currentStep;
}
SingleDeviceWorkflow::State SingleDeviceWorkflow::currentState() const
{
    return d->currentState;
}
QString SingleDeviceWorkflow::currentInfoText() const
{
    return d->currentInfoText;
}
bool SingleDeviceWorkflow::actionRequired() const
{
    return d->actionRequired;
}
GradientSampler* SingleDeviceWorkflow::gradient() const
{
    return &d->gradient;
}
QString SingleDeviceWorkflow::errorTitle() const
{
    return d->errorTitle;
}
QString SingleDeviceWorkflow::errorDescription() const
{
    return d->errorDescription;
}
QString SingleDeviceWorkflow::errorReason() const
{
    return d->errorReason;
}
bool SingleDeviceWorkflow::errorRecoverable() const
{
    return d->errorRecoverable;
}
QString SingleDeviceWorkflow::log() const
{
    return d->log;
}
QSharedPointer<Device> SingleDeviceWorkflow::device() const
{
    return d->device;
}
Device* SingleDeviceWorkflow::device_raw() const
{
    return d->device.data();
}
bool SingleDeviceWorkflow::readerPresent() const
{
    return d->readerPresent();
}
QSharedPointer<PlateWarningChecker> SingleDeviceWorkflow::plateChecker() const
{
    return d->plateChecker;
}
bool SingleDeviceWorkflow::resetOnRetry() const
{
    return d->resetOnRetry;
}
QString SingleDeviceWorkflow::currentMeasurementsDeviceSerial() const
{
    return d->currentMeasurementsDeviceSerial;
}
bool SingleDeviceWorkflow::isKineticTriggerActive() const
{
    return d->kineticTimer.isActive();
}
bool SingleDeviceWorkflow::isReadoutInProgress() const
{
    return d->isReadoutInProgress();
}
bool SingleDeviceWorkflow::showsReadoutFailure() const
{
    return d->showsReadoutFailure();
}
bool SingleDeviceWorkflow::isReadoutActive() const
{
    return d->readoutActive;
}
bool SingleDeviceWorkflow::isReading() const
{
    return d->reading;
}
int SingleDeviceWorkflow::stoppedSeriesReadouts() const
{
    return d->stoppedSeriesReadouts;
}

QSharedPointer<Plate> SingleDeviceWorkflow::plate() const
{
    const auto bound = workspace();
    return bound ? bound->plates()->first() : QSharedPointer<Plate>();
}

Plate* SingleDeviceWorkflow::plate_raw() const
{
    return plate().data();
}

SlotStatus SingleDeviceWorkflow::slotStatus() const
{
    if (!d->device || !d->device->hasFeature(Device::DF_PlateDetection)) {
        return SlotStatus::Unknown;
    }
    return slotStatusValue(d->device->descriptor(Device::DF_PlateDetection), SlotStatus::Empty);
}

void SingleDeviceWorkflow::setMonotonicClock(MonotonicClock clock)
{
    d->clock = clock ? std::move(clock) : MonotonicClock([] { return std::chrono::steady_clock::now(); });
}

std::chrono::steady_clock::time_point SingleDeviceWorkflow::monotonicNow() const
{
    return d->clock();
}

bool SingleDeviceWorkflow::readoutReplacesUnsavedResults() const
{
    const auto bound = workspace();
    const auto current = plate();
    if (!bound || !current || !bound->isDirty() || !current->measurements() ||
        current->measurements()->rowCount() == 0) {
        return false;
    }
    return d->keeping.replacingAsks(bound->workflowType() == Workspace::Kinetic, d->autoMode);
}

void SingleDeviceWorkflow::setResetOnRetry(bool resetOnRetry)
{
    if (d->resetOnRetry == resetOnRetry) {
        return;
    }
    d->resetOnRetry = resetOnRetry;
    emit resetOnRetryChanged(resetOnRetry);
}

void SingleDeviceWorkflow::setResetKineticOnReconnect(bool reset)
{
    d->resetKineticOnReconnect = reset;
}

void SingleDeviceWorkflow::setCurrentStep(int step)
{
    if (d->currentStep == step) {
        return;
    }
    d->currentStep = step;
    emit currentStepChanged(step);
}

void SingleDeviceWorkflow::setStatus(State state)
{
    // A reader workflow's own check that stops the readout (no wells, another
    // reader than the one it began with) fails it as any failure does, for what
    // it shows; once it goes on, nothing has ended.
    if (d->machine && d->machine->isRunning()) {
        if (state == Error) {
            d->setReadoutEnd(ReadoutFailed, d->errorReason, SingleDeviceWorkflowPrivate::Reason::Execution);
        } else if (d->ending.end == ReadoutFailed) {
            d->setReadoutEnd(ReadoutFinished);
        }
    }
    d->setCurrentState(state);
}

void SingleDeviceWorkflow::setErrorTitle(const QString& title)
{
    if (d->errorTitle == title) {
        return;
    }
    d->errorTitle = title;
    emit errorTitleChanged(title);
}

void SingleDeviceWorkflow::setErrorDescription(const QString& description)
{
    if (d->errorDescription == description) {
        return;
    }
    d->errorDescription = description;
    d->errorReason = plainText(description);
    emit errorDescriptionChanged(description);
}

void SingleDeviceWorkflow::setErrorRecoverable(bool recoverable)
{
    if (d->errorRecoverable == recoverable) {
        return;
    }
    d->errorRecoverable = recoverable;
    emit errorRecoverableChanged(recoverable);
}

void SingleDeviceWorkflow::setCurrentInfoText(const QString& text)
{
    d->currentInfoText = text;
    emit currentInfoTextChanged(text);
}

void SingleDeviceWorkflow::requireAction(const QString& trId)
{
    d->requireAction(-1, trId);
    d->setCurrentState(Pending);
}

void SingleDeviceWorkflow::clearActionRequired()
{
    d->clearActionRequired();
}

void SingleDeviceWorkflow::takeOverResults()
{
    d->readoutDeliveredResults = true;
    d->keeping.taken();
    if (!d->replaceEarlierResults) {
        return;
    }
    d->replaceEarlierResults = false;
    if (const auto plate = this->plate()) {
        plate->clearMeasurements();
    }
    // The header recorded the earlier readout's state; the new one records its own.
    if (const auto bound = workspace()) {
        if (const auto header = bound->item<ResultHeader>()) {
            header->releaseState();
        }
    }
}

void SingleDeviceWorkflow::appendLog(const QString& text)
{
    qCInfo(LogCApp) << text.toLocal8Bit().constData();
    d->log += text + QLatin1Char('\n');
    emit logChanged(d->log);
}

void SingleDeviceWorkflow::noteEarlierReadoutAborted(const QString& said)
{
    appendLog(said);
}

// --- commands ----------------------------------------------------------------

void SingleDeviceWorkflow::beginReadout()
{
    if (d->isReadoutInProgress()) {
        qCDebug(LogCApp) << "Readout already in progress.";
        return;
    }
    // An unattended run reads no plate whose results it cannot keep. The folder is looked
    // at again: it may have gone since it was chosen, and Start then says so (greyed, with
    // the words why) rather than doing nothing. A manual readout keeps nothing by itself.
    if (const QString problem = d->manualReadout ? QString() : d->reviewAutoModeProblem();
        !problem.isEmpty()) {
        qCInfo(LogCApp).noquote() << "Automatic mode not started:" << qtTrId(problem.toLatin1().constData());
        return;
    }
    // Automatic mode that started again (its reader back, or Retry of its failure)
    // goes on counting the plates since the user's Start, and still waits for the removal
    // of the plate it read last; only Abort stops it.
    const bool autoModeGoesOn = d->course.started() && d->autoMode;
    const AutoModeCourse course = d->course;
    if (d->machine && d->machine->isRunning()) {
        abortReadout();
    }
    // A reader whose connection went is not opened again from here: the workspace binds
    // it anew once it is back.
    if (!d->readerPresent()) {
        return;
    }
    if (!d->device->isOpen()) {
        d->device->open();
    }
    d->createWorkflow();
    // A failed readout before this one is not what an abort returns to.
    d->stateBeforeReadout = d->currentState == Done ? Done : Pending;
    d->readoutDeliveredResults = false;
    d->setStoppedSeriesReadouts(0);
    d->course = course;
    if (autoModeGoesOn) {
        d->course.resume();
    } else if (d->machineAutoMode) {
        d->course.start();
        d->setAutoModePlates(0);
    } else {
        d->course.stop();
        d->setAutoModePlates(0);
    }
    d->failedWhileReading = false;
    d->setReadoutEnd(ReadoutFinished);
    d->setReadoutActive(true);
    d->noteSeriesWaitsForReader();
    // What the machine shows when it is entered; its start takes effect on the event loop.
    setErrorTitle(QString());
    setErrorDescription(QString());
    d->setCurrentState(InProgress);
    d->machine->start();
}

void SingleDeviceWorkflow::confirmAction()
{
    if (promptAwaitsPlate()) {
        // Only the plate moves automatic mode on: the prompt stays, saying what to do.
        qCDebug(LogCApp) << "The prompt waits for the plate, not for a confirmation.";
        return;
    }
    qCDebug(LogCApp) << "User confirmed the current action";
    if (d->actionId >= 0 && d->device) {
        d->device->confirmAction(d->actionId);
    }
    d->clearActionRequired();
    emit actionConfirmed(d->actionId);
}

void SingleDeviceWorkflow::abortReadout()
{
    // The user's Abort (or a change of the set-up) stops automatic mode for good,
    // also while no machine runs (its reader away): only Start sets it going again.
    const bool autoModeWasStarted = d->course.started() && d->autoMode;
    d->course.stop();
    d->noteSeriesWaitsForReader();
    if (!d->machine || !d->machine->isRunning()) {
        // Its machine went with its reader: it is stopped all the same, and says so.
        if (autoModeWasStarted) {
            d->setReadoutEnd(AutoModeStopped);
        }
        return;
    }
    qCInfo(LogCApp) << "Aborting current readout...";
    // A series stopped after some readouts keeps them as its results, with the
    // times it ran from and to.
    // Automatic mode ends only this way: by the user or a change of the set-up. Its
    // series that ended were exported; only one still under way is cut.
    const bool autoModeRun = d->machineAutoMode;
    const bool stoppedSeries = d->readoutDeliveredResults && d->seriesStartTime.isValid() &&
                               (!autoModeRun || d->plannedReadouts > 0);
    if (stoppedSeries) {
        d->recordTimestamps();
    }
    if (d->device) {
        d->device->reset();
    }
    d->clearActionRequired();
    d->log.clear();
    emit logChanged(d->log);
    d->resetWorkflow();
    d->setStoppedSeriesReadouts(stoppedSeries ? d->readoutCount : 0);
    // Told as aborted, never as the earlier readout's end that the state may show.
    d->setReadoutEnd(autoModeRun ? AutoModeStopped : stoppedSeries ? SeriesStopped : ReadoutAborted);
    // Nothing else leaves the readout's states once its machine is gone: the
    // view would keep showing a readout in progress.
    if (!d->device) {
        d->showNoDevice();
        return;
    }
    setErrorTitle(QString());
    setErrorDescription(QString());
    d->setCurrentState(d->readoutDeliveredResults ? Done : d->stateBeforeReadout);
}

void SingleDeviceWorkflow::stop()
{
    abortReadout();
    emit stopped();
    emit viewModeChangeRequested(ResultView);
}
