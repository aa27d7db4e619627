// The readout state machine of SingleDeviceWorkflow.

#include "data/measurementmodel.h"
#include "data/plate.h"
#include "devices/deviceerrorcode.h"
#include "devices/ledbareffect_config.h"
#include "logging.h"
#include "workflows/devicetransition.h"
#include "workflows/guardedsignaltransition.h"
#include "workflows/platewarningchecker.h"
#include "workflows/singledeviceworkflow_p.h"

#include <QRegularExpression>
#include <QSignalTransition>
#include <QTime>

#include <functional>
#include <utility>

using qel::devices::Device;
using qel::devices::LedBarEffect_Effect;
using qel::devices::SlotStatus;

namespace {
// The transition into an error state, which also tells the feature whose failure took it.
class FailureTransition : public DeviceTransition
{
public:
    FailureTransition(Action action, std::function<void(Device::DeviceFeature)> feature)
        : DeviceTransition(DeviceTransitionEvent::DeviceErrorOccurred, std::move(action))
        , m_feature(std::move(feature))
    {
    }

protected:
    void onTransition(QEvent* event) override
    {
        m_feature(static_cast<DeviceTransitionEvent*>(event)->feature());
        DeviceTransition::onTransition(event);
    }

private:
    std::function<void(Device::DeviceFeature)> m_feature;
};
} // namespace

bool SingleDeviceWorkflowPrivate::isReadoutInProgress() const
{
    // What the readout view shows as running or waiting for the user; a machine
    // that shows neither (in an error, or ready as after its end) is what Start
    // replaces, so that the view never offers a Start that does nothing.
    if (!machine || !machine->isRunning()) {
        return false;
    }
    return currentState == SingleDeviceWorkflow::InProgress ||
           (currentState == SingleDeviceWorkflow::Pending && actionRequired);
}

void SingleDeviceWorkflowPrivate::createWorkflow()
{
    resetWorkflow();
    const bool kinetic = q->workflowType() == Workspace::Kinetic;

    machine = new QStateMachine(q);
    machine->setObjectName(QStringLiteral("readout"));
    QObject::connect(machine, &QStateMachine::runningChanged, q, [this] { noteSeriesWaitsForReader(); });
    final = new QFinalState(machine);
    resetOnReconnect = kinetic ? resetKineticOnReconnect : true;
    machineAutoMode = autoMode && !manualReadout;

    const auto addState = [this](QState* state) {
        if (state->parentState() != machine) {
            machine->addState(state);
        }
    };

    initialize = q->makeInitializeState();
    initialize->setObjectName(QStringLiteral("initialize"));
    addState(initialize);
    addState(makeErrorStateFor(initialize, QT_TRID_NOOP("device-initialization-failed"), nullptr));

    QObject::connect(initialize, &QState::finished, q,
                     [this] { setCurrentState(SingleDeviceWorkflow::Done); });

    prepare = q->makePrepareState();
    prepare->setObjectName(QStringLiteral("prepare"));
    addState(prepare);
    addState(makeErrorStateFor(prepare, QT_TRID_NOOP("device-initialization-failed"), nullptr));
    prepare->addTransition(q, &SingleDeviceWorkflow::stopped, final);
    QObject::connect(prepare, &QState::entered, q, [this] {
        platePromptShown = false;
        setCurrentState(SingleDeviceWorkflow::InProgress);
    });
    QObject::connect(prepare, &QState::finished, q, [this] {
        platePromptShown = true;
        requireAction(-1, q->awaitPlatePrompt(), machineAutoMode);
        setCurrentState(SingleDeviceWorkflow::Pending);
    });
    QObject::connect(prepare, &QState::exited, q, [this] {
        replaceEarlierResults = true;
        seriesStart = clock();
    });

    measure = q->makeMeasureState();
    measure->setObjectName(QStringLiteral("measure"));
    addState(measure);
    logStateTransitions(measure);

    QState* measureRetry = nullptr;
    if (!resetOnReconnect) {
        measureRetry = q->makeMeasureRetryState();
        addState(measureRetry);
        measureRetry->addTransition(q, &SingleDeviceWorkflow::continueAfterRetry, measure);
        addState(makeErrorStateFor(measureRetry, QT_TRID_NOOP("device-reinitialization-failed"), nullptr));
    }
    addState(makeErrorStateFor(measure, QT_TRID_NOOP("device-readout-failed"), measureRetry));
    measure->addTransition(q, &SingleDeviceWorkflow::stopped, final);

    QObject::connect(measure, &QState::entered, q, [this] {
        setCurrentState(SingleDeviceWorkflow::InProgress);
        if (plateChecker) {
            plateChecker->stop();
        }
        measureStart = clock();
        settleGridPoint();
        setLedBar(LedBarEffect_Effect::Progress, LedBarWhite);
        ledIdleTimer.stop();
        setReading(true);
        currentMeasurementsDeviceSerial = device ? device->serial() : QString();
        if (machineAutoMode) {
            course.readingBegan();
            noteAutoModeStand();
        }
    });
    QObject::connect(measure, &QState::finished, q, [this] {
        setReading(false);
        setLedBarIdle();
    });
    QObject::connect(measure, &QState::exited, q, [this] { setReading(false); });

    machine->setInitialState(initialize);

    // A series begins where prepare leads to measure, never where it fails or is left otherwise.
    std::function<void()> beginSeries;
    if (kinetic) {
        beginSeries = [this] {
            readoutCount = 0;
            // What one file holds bounds the series: every readout adds to each list.
            readoutLimit = q->maximumKineticReadouts();
            q->appendLog(QStringLiteral("The series stops after %1 readouts at most, what one file holds.")
                             .arg(readoutLimit));
            gridIndex = 0;
            kineticDeadline = seriesStart + std::chrono::minutes(kineticDuration) + std::chrono::seconds(1);
            // A saved file keeps times to the second: the series counts from a whole one.
            const QDateTime now = QDateTime::currentDateTime();
            seriesStartTime = now.addMSecs(-now.time().msec());
            scheduledReadout = true;
            // Automatic mode runs one series after the other: each begins afresh.
            setStoppedSeriesReadouts(0);
            setReadoutEnd(SingleDeviceWorkflow::ReadoutFinished);
            // The grid points up to the deadline, as kineticStep() takes them.
            qint64 planned = readoutLimit;
            if (kineticInterval > 0) {
                planned = std::min<qint64>(planned, (qint64(kineticDuration) * 60 + 1) / kineticInterval + 1);
            }
            setPlannedReadouts(static_cast<int>(planned));
        };
        QObject::connect(&kineticTimer, &QTimer::timeout, q, [this] { scheduledReadout = true; });
        QObject::connect(measure, &QState::finished, q, [this] { kineticStep(); });
        QObject::connect(q, &SingleDeviceWorkflow::kineticMeasurementFinished, machine,
                         [this] { setPlannedReadouts(0); });
    }

    QAbstractState* endTarget = final;
    if (machineAutoMode) {
        endTarget = addAutoModeWay(kinetic, beginSeries);
    } else {
        initialize->addTransition(initialize, &QState::finished, prepare);
        auto* confirmed = prepare->addTransition(q, &SingleDeviceWorkflow::actionConfirmed, measure);
        if (beginSeries) {
            QObject::connect(confirmed, &QAbstractTransition::triggered, q, beginSeries);
        }
    }

    if (!kinetic) {
        measure->addTransition(measure, &QState::finished, endTarget);
        QObject::connect(measure, &QState::finished, q, [this] {
            setCurrentState(SingleDeviceWorkflow::Done);
            if (plateChecker) {
                plateChecker->start();
            }
        });
    } else {
        measure->addTransition(q, &SingleDeviceWorkflow::kineticMeasurementFinished, endTarget);
        measure->addTransition(&kineticTimer, &QTimer::timeout, measure);
        if (measureRetry) {
            measureRetry->addTransition(&kineticTimer, &QTimer::timeout, measureRetry);
            // A reader that comes back after the series' duration ends the series.
            measureRetry->addTransition(q, &SingleDeviceWorkflow::kineticMeasurementFinished, endTarget);
        }
    }

    QObject::connect(machine, &QStateMachine::finished, q, [this] {
        setReadoutActive(false);
        recordTimestamps();
        // The reading's "please wait" must not stand beside the finished readout.
        q->setCurrentInfoText(QString());
        setCurrentState(SingleDeviceWorkflow::Done);
        emit q->viewModeChangeRequested(AbstractWorkspaceItem::ResultView);
        setLedBarIdle();
    });
}

QState* SingleDeviceWorkflowPrivate::makeErrorStateFor(QState* guarded, const char* titleId,
                                                       QState* retryState)
{
    auto* error = new QState();
    error->setObjectName(guarded->objectName() + QStringLiteral("-error"));
    logStateTransitions(error);

    // A failed execution may say why (the reader's own words, the driver's account).
    auto* failure = new FailureTransition(
        [this](const QVariant& value) {
            failureReason = value.userType() == QMetaType::QString ? value.toString() : QString();
        },
        [this](Device::DeviceFeature feature) { failedFeature = feature; });
    failure->setTargetState(error);
    guarded->addTransition(failure);
    // A reason that comes once the state shows (the execution failing after its
    // reader's error led here) still says the most; taken without leaving the state.
    error->addTransition(
        new DeviceTransition(DeviceTransitionEvent::DeviceErrorOccurred, [this](const QVariant& value) {
            if (value.userType() == QMetaType::QString) {
                offerReason(Reason::Execution, value.toString());
            }
        }));

    const auto bundle = QSharedPointer<ConnectionBundle>::create();
    const auto retry = QSharedPointer<QList<QPointer<QSignalTransition>>>::create();
    const QPointer<QState> guardedState(guarded);
    const QPointer<QState> retryTarget(retryState);

    QObject::connect(error, &QState::entered, q, [=] {
        // A series that lost its reader's connection waits for it, as once it is let go:
        // the failure's lines wait beneath.
        if (connectionLost && waitsForReader()) {
            showNoDevice();
        }
        // A readout retried from here runs whenever the user asks, off the grid.
        scheduledReadout = false;
        // Described before the state says Error: whoever follows the state (a
        // remote command) reads why at once. A reader that fails (or goes) once
        // the plate was asked for fails the readout: its initialization had passed.
        // A request of the initialization that is refused late keeps its title.
        const bool afterPlatePrompt =
            guardedState.data() == prepare.data() && platePromptShown && failedFeature == Device::DF_None;
        // Told before the end changes: it goes with the end's notification.
        failedWhileReading =
            guardedState.data() != initialize.data() && guardedState.data() != prepare.data();
        noteSeriesWaitsForReader();
        showErrorTitle(qtTrId(afterPlatePrompt ? QT_TRID_NOOP("device-readout-failed") : titleId));
        showErrorDescription(QString());
        setReadoutEnd(SingleDeviceWorkflow::ReadoutFailed);
        offerReason(Reason::Execution, std::exchange(failureReason, QString()));
        updateErrorMessage();
        // A prompt of the failed readout (the plate, the reader's own) asks for
        // nothing any more: only Retry or Abort go on from here.
        clearActionRequired(false);
        setCurrentState(SingleDeviceWorkflow::Error);
        for (const QPointer<QSignalTransition>& earlier : qAsConst(*retry)) {
            if (earlier) {
                error->removeTransition(earlier);
                delete earlier.data();
            }
        }
        retry->clear();
        QAbstractState* target = guardedState.data();
        if (resetOnRetry) {
            target = initialize.data();
        } else if (retryTarget) {
            target = retryTarget.data();
        }
        if (machineAutoMode && !resetOnRetry && guardedState.data() == measure.data()) {
            // Automatic mode reads only a plate that is there: a plate taken out
            // meanwhile is waited for again, unless a series has readouts of it.
            auto* toPrepare = new GuardedSignalTransition(q, &SingleDeviceWorkflow::actionConfirmed, [this] {
                return q->slotStatus() != SlotStatus::Occupied && (plannedReadouts == 0 || readoutCount == 0);
            });
            toPrepare->setTargetState(prepare);
            error->addTransition(toPrepare);
            retry->append(toPrepare);
        }
        retry->append(error->addTransition(q, &SingleDeviceWorkflow::actionConfirmed, target));
        // The retried state is work in progress until it says otherwise: initialize
        // shows nothing of its own, and a readout retrying it must not look ready
        // for a Start that would find it running.
        for (const QPointer<QSignalTransition>& transition : qAsConst(*retry)) {
            QObject::connect(transition.data(), &QAbstractTransition::triggered, q,
                             [this] { setCurrentState(SingleDeviceWorkflow::InProgress); });
        }
        if (device) {
            bundle->connect(device.data(), &Device::errorChanged, q, [this] { updateErrorMessage(); });
        }
        flashLedBar(LedBarRed);
    });
    QObject::connect(error, &QState::exited, q, [=] {
        // Retried: the readout is under way again.
        setReadoutEnd(SingleDeviceWorkflow::ReadoutFinished);
        q->setErrorTitle(QString());
        q->setErrorDescription(QString());
        setCurrentState(SingleDeviceWorkflow::Pending);
        bundle->clear();
        setLedBarIdle();
    });
    return error;
}

void SingleDeviceWorkflowPrivate::updateErrorMessage()
{
    // What the failed execution said (the reader's own words, the driver's account
    // of a request it gave up) names what happened; the reader's error code, which
    // may follow from it, says less, and never replaces it (offerReason).
    if (!device) {
        return;
    }
    if (device->errorCode() == 0 && device->isOpen()) {
        showErrorRecoverable(true);
        return;
    }
    if (!device->errorAdditionalInfoTrId().isEmpty()) {
        offerReason(Reason::AdditionalInfo, readerAccount(device->errorAdditionalInfoTrId()));
    } else if (device->errorCode() == 0) {
        // Closed without an error of its own: the reader is gone, whatever it said last.
        noteReaderLost();
    } else if (!device->errorTrId().isEmpty()) {
        offerReason(Reason::ErrorCode, qtTrId(device->errorTrId().toLatin1().constData()));
    }
    showErrorRecoverable(device->errorCode() == 0x8001);
}

QString SingleDeviceWorkflowPrivate::readerAccount(const QString& id)
{
    const QString text = qtTrId(id.toLatin1().constData());
    if (text != id) {
        return text;
    }
    // A code of the reader's own that no text of ours names is said as a number, as a user
    // reads it to the service.
    static const QRegularExpression readerCode(QStringLiteral("^errorCode=0x([0-9a-fA-F]{1,8})$"));
    const QRegularExpressionMatch match = readerCode.match(id);
    bool ok = false;
    const uint code = match.hasMatch() ? match.captured(1).toUInt(&ok, 16) : 0;
    return ok ? qtTrId("device-error-reader-code").arg(code) : text;
}

void SingleDeviceWorkflowPrivate::offerReason(Reason kind, const QString& reason)
{
    // The errors of a failing reader come in any order, the vaguest often last (its
    // connection closing after it failed): the most specific one stays.
    if (reason.isEmpty() || kind <= ending.kind) {
        return;
    }
    describeError(reason);
    setReadoutEnd(SingleDeviceWorkflow::ReadoutFailed, reason, kind);
}

void SingleDeviceWorkflowPrivate::noteReaderLost()
{
    offerReason(Reason::ErrorCode, readerLostReason());
}

QString SingleDeviceWorkflowPrivate::readerLostReason()
{
    return qtTrId(
        qel::devices::mapErrorToTrId(qel::devices::ERROR_DEVICE_DISCONNECTED).toLatin1().constData());
}

void SingleDeviceWorkflowPrivate::describeError(const QString& reason)
{
    // Shown as styled text: the reason's words are not markup.
    showErrorDescription(QStringLiteral("<i>%1</i><br>%2")
                             .arg(qtTrId("device-error-additional-information"), reason.toHtmlEscaped()));
    errorReason = reason;
}

bool SingleDeviceWorkflowPrivate::showsReadoutFailure() const
{
    return machine && machine->isRunning() && currentState == SingleDeviceWorkflow::Error && !showsNoDevice;
}

void SingleDeviceWorkflowPrivate::resetWorkflow()
{
    if (machine) {
        // The old machine may still see signals before it is deleted: cut it off.
        const auto states = machine->findChildren<QAbstractState*>();
        for (QAbstractState* state : states) {
            QObject::disconnect(state, nullptr, q, nullptr);
        }
        QObject::disconnect(machine, nullptr, q, nullptr);
        QObject::disconnect(q, nullptr, machine, nullptr);
        machine->stop();
        machine->deleteLater();
        machine = nullptr;
        noteSeriesWaitsForReader();
    }
    QObject::disconnect(&kineticTimer, nullptr, nullptr, nullptr);
    // A pending timer of an aborted series would re-enter the next machine's measure early.
    kineticTimer.stop();
    setReadoutActive(false);
    setReading(false);
    setPlannedReadouts(0);
    showsNoDevice = false;
    seriesStartTime = QDateTime();
    scheduledReadout = false;
    currentMeasurementsDeviceSerial.clear();
    replaceEarlierResults = false;
    q->setCurrentStep(0);
    q->setCurrentInfoText(QString());
    clearActionRequired();
    q->setPlateMonitoring(false);
    setLedBarIdle();
}

void SingleDeviceWorkflowPrivate::kineticStep()
{
    using namespace std::chrono;
    const TimePoint now = clock();
    const nanoseconds interval = seconds(kineticInterval);
    TimePoint next = now;
    if (interval > nanoseconds::zero()) {
        // Readout n runs at the series start + n intervals. A readout that overruns
        // skips to the next grid point; one whose timer fired a little early must
        // not take its own grid point again.
        const qint64 k = std::max<qint64>(gridIndex + 1, (now - seriesStart) / interval + 1);
        next = seriesStart + k * interval;
        gridIndex = k;
    }
    // With an interval of 0 the next readout starts as soon as this one ended.
    ++readoutCount;
    emit q->seriesProgressChanged();
    const auto wait = duration_cast<seconds>(std::max(next - now, nanoseconds::zero()));
    const QTime wallNow = QTime::currentTime();
    const QString finished = QStringLiteral("%1 Finished readout #%2 in %3s.")
                                 .arg(wallNow.toString())
                                 .arg(readoutCount)
                                 .arg(duration_cast<seconds>(now - measureStart).count());
    // The series ends at its deadline, each grid point up to it run once; it never
    // grows beyond what a saved file may hold and be read again.
    if (kineticDeadline < next || readoutCount >= readoutLimit) {
        q->appendLog(finished + QStringLiteral(" It was the last readout of the series."));
        emit q->kineticMeasurementFinished();
        return;
    }
    q->appendLog(finished + QStringLiteral(" The next readout is due in %1s (at %2).")
                                .arg(wait.count())
                                .arg(wallNow.addSecs(static_cast<int>(wait.count())).toString()));
    kineticTimer.start(
        static_cast<int>(duration_cast<milliseconds>(std::max(next - now, nanoseconds::zero())).count()));
}

void SingleDeviceWorkflowPrivate::settleGridPoint()
{
    // Only a readout that starts on its grid point is stored under the grid time: one
    // whose timer fired late (a stalled event loop) or that a returning reader resumed
    // keeps the time it ran. Within half a second its own time, rounded to the second
    // as the results store it, would read the same anyway.
    using namespace std::chrono;
    if (!scheduledReadout || kineticInterval <= 0) {
        return;
    }
    const TimePoint planned = seriesStart + gridIndex * seconds(kineticInterval);
    const auto offset = measureStart > planned ? measureStart - planned : planned - measureStart;
    if (offset >= milliseconds(500)) {
        scheduledReadout = false;
    }
}

bool SingleDeviceWorkflowPrivate::seriesDurationPassed() const
{
    return q->workflowType() == Workspace::Kinetic && seriesStartTime.isValid() && kineticDeadline < clock();
}

void SingleDeviceWorkflowPrivate::setReadoutActive(bool active)
{
    if (readoutActive != active) {
        readoutActive = active;
        emit q->readoutActiveChanged();
    }
}

void SingleDeviceWorkflowPrivate::setReading(bool now)
{
    if (reading != now) {
        reading = now;
        emit q->readingChanged();
        noteSeriesWaitsForReader();
    }
}

void SingleDeviceWorkflowPrivate::setStoppedSeriesReadouts(int readouts)
{
    if (stoppedSeriesReadouts != readouts) {
        stoppedSeriesReadouts = readouts;
        emit q->stoppedSeriesReadoutsChanged();
    }
}

void SingleDeviceWorkflowPrivate::setReadoutEnd(SingleDeviceWorkflow::ReadoutEnd end, const QString& reason,
                                                Reason kind)
{
    // A reason is only ever one the failure was given.
    if ((end != SingleDeviceWorkflow::ReadoutFailed && end != SingleDeviceWorkflow::AutoExportFailed &&
         end != SingleDeviceWorkflow::AutoModeHalted) ||
        reason.isEmpty()) {
        kind = Reason::None;
    }
    const QString kept = kind == Reason::None ? QString() : reason;
    if (ending.end != end || ending.reason != kept || ending.kind != kind) {
        ending = {end, kept, kind};
        emit q->readoutEndChanged();
    }
}

void SingleDeviceWorkflowPrivate::setPlannedReadouts(int planned)
{
    if (plannedReadouts != planned) {
        plannedReadouts = planned;
        emit q->seriesProgressChanged();
        noteSeriesWaitsForReader();
    }
}

SingleDeviceWorkflow::ReadoutEnd SingleDeviceWorkflow::readoutEnd() const
{
    return d->ending.end;
}

QString SingleDeviceWorkflow::readoutEndReason() const
{
    return d->ending.reason;
}

bool SingleDeviceWorkflow::readoutEndReasonNamesCause() const
{
    return d->ending.kind == SingleDeviceWorkflowPrivate::Reason::Execution;
}

bool SingleDeviceWorkflow::seriesWaitsForReader() const
{
    return d->seriesWaitsForReader();
}

bool SingleDeviceWorkflow::failedWhileReading() const
{
    return d->failedWhileReading;
}

int SingleDeviceWorkflow::seriesReadouts() const
{
    return d->plannedReadouts > 0 ? d->readoutCount : 0;
}

int SingleDeviceWorkflow::plannedSeriesReadouts() const
{
    return d->plannedReadouts;
}

void SingleDeviceWorkflow::resumeReadout()
{
    if (d->seriesDurationPassed()) {
        appendLog(QStringLiteral("%1 The reader is back after the series' duration: the series ends.")
                      .arg(QTime::currentTime().toString()));
        // It ends short of its plan: the view says so, with the readouts it kept.
        d->setStoppedSeriesReadouts(d->readoutCount);
        d->setReadoutEnd(SeriesCutShort);
        emit kineticMeasurementFinished();
        return;
    }
    emit continueAfterRetry();
}
