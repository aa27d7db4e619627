// The readout commands' GUI-thread parts: PrepareForReadout and PerformReadout start
// or confirm the workflow as the readout view would, and a watch follows the workflow on
// the GUI thread until the command ends.

#include "remoteapi.h"

#include "remoteapi_p.h"

#include "devices/deviceerrorcode.h"
#include "logging.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/screen.h"
#include "workspacecontroller.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

using Result = RemoteApi::WorkflowResult;

namespace {
bool waitsForPlate(const Kelvor96Workflow& workflow)
{
    return workflow.actionRequired() && workflow.currentStep() == Kelvor96Workflow::InsertPlateStep;
}

Result workflowError(const Kelvor96Workflow& workflow)
{
    // What the failed execution itself said names the cause, whatever followed; a
    // reader that went away is otherwise said so first: what its connection
    // reported about the loss is detail. A connection the driver ended itself,
    // after giving up on the reader, has the reason it gave.
    QString reason;
    const auto device = workflow.device();
    if (workflow.readoutEndReasonNamesCause()) {
        reason = workflow.readoutEndReason();
    } else if (device && device->errorCode() == qel::devices::ERROR_DEVICE_DISCONNECTED) {
        reason = QStringLiteral("the reader was disconnected");
    } else if (!workflow.readoutEndReason().isEmpty() || !workflow.errorReason().isEmpty()) {
        // Plain words: a client shows no styled text. Other errors (another reader)
        // have their text.
        reason = workflow.readoutEndReason().isEmpty() ? workflow.errorReason() : workflow.readoutEndReason();
    } else if (!device || !device->isOpen()) {
        reason = QStringLiteral("the reader was disconnected");
    } else if (device->errorCode() != 0) {
        reason = QStringLiteral("reader error 0x%1").arg(device->errorCode(), 4, 16, QLatin1Char('0'));
    } else {
        reason = QStringLiteral("the reader gave no reason");
    }
    return {Result::DeviceError, QStringLiteral("%1: %2").arg(workflow.errorTitle(), reason)};
}

// The longest the readout begun can take: a kinetic series' span, and for each
// readout the reader's integrations with the patience the driver has for a slow
// reader (hundreds of integration times per attempt, and some attempts) before it
// gives up and the readout fails with its reason. So the bound only ends a wait
// on a readout that nothing moves any more.
qint64 readoutBoundMs(const Kelvor96Workflow& workflow, qint64 configuredMs)
{
    using namespace std::chrono;
    milliseconds bound =
        minutes(10) + 3000 * workflow.integrationTime() +
        milliseconds(static_cast<qint64>(workflow.readoutDurationEstimateInSeconds() * 1000));
    if (workflow.workflowType() == Workspace::Kinetic) {
        bound += minutes(workflow.kineticDuration()) + seconds(workflow.kineticInterval());
    }
    return configuredMs > 0 ? std::min<qint64>(configuredMs, bound.count()) : bound.count();
}

// A readout that ended without what the command waited for: DeviceError, saying how.
Result readoutEnded(const QString& how)
{
    return RemoteApiPrivate::makeWorkflowError(Result::DeviceError, how);
}

// Automatic mode that a person started in the window reads each plate put in by itself,
// and a confirmation moves nothing: a robot's command would wait on plate events it is not
// told of. It is refused at once with InvalidWorkspace, saying so.
QString autoModeInWindowReason()
{
    return RemoteApiPrivate::makeWorkflowError(
               Result::InvalidWorkspace,
               QStringLiteral("automatic mode started in the window reads the plates put in by itself; "
                              "a person must abort it there first"))
        .message;
}

RemoteApiPrivate::WorkflowPrecondition autoModePrecondition(const QSharedPointer<Kelvor96Workflow>& workflow)
{
    return {[workflow] { return !workflow || !workflow->autoModeUnderWay(); }, Result::InvalidWorkspace,
            autoModeInWindowReason()};
}

// What a person began in the window meanwhile ends a readout command at once, refused as it
// would have been when it came: automatic mode (after an abort there), or any other readout
// (the robot's aborted there and Start pressed): that readout is the person's, and a robot's
// command never goes on with it, nor tells its failure or its values as its own. Ok while
// neither runs.
Result startedInWindow(const RemoteApiPrivate& d, const Kelvor96Workflow& workflow)
{
    if (workflow.autoModeUnderWay()) {
        return {Result::InvalidWorkspace, autoModeInWindowReason()};
    }
    return d.personsReadoutRuns() ? Result{Result::InvalidWorkspace, RemoteApiPrivate::personsReadoutReason()}
                                  : Result{};
}

// Ends a command whose readout ended without what it waited for (aborted in the
// window), unless it was stopped: a stop aborts the readout first and says so
// right after.
void endUnlessStopped(RemoteApiWatch& watch, const QSharedPointer<Kelvor96Workflow>& workflow,
                      const QString& how)
{
    RemoteApiWatch* const pending = &watch;
    QMetaObject::invokeMethod(
        pending,
        [pending, workflow, how] {
            if (!pending->completion->isFinished() && !workflow->isReadoutActive()) {
                pending->finish(readoutEnded(how));
            }
        },
        Qt::QueuedConnection);
}

// Follows the workflow on the GUI thread until the test ends the command, the
// reader goes away, the command's lock is released or the wait runs out.
void watchWorkflow(RemoteApiPrivate* d, const QString& apiCall, const QString& lockId,
                   const QSharedPointer<Kelvor96Workflow>& workflow,
                   std::shared_ptr<RemoteApiCompletion> completion, qint64 timeoutMs,
                   std::function<void(RemoteApiWatch& watch, bool stopped)> test)
{
    auto* watch = new RemoteApiWatch(d->q, std::move(completion));
    auto stopped = std::make_shared<bool>(false);
    auto evaluate = [watch, stopped, test]() {
        if (!watch->completion->isFinished()) {
            test(*watch, *stopped);
        }
    };
    Kelvor96Workflow* raw = workflow.data();
    QObject::connect(raw, &SingleDeviceWorkflow::currentStepChanged, watch, evaluate);
    QObject::connect(raw, &SingleDeviceWorkflow::actionRequiredChanged, watch, evaluate);
    QObject::connect(raw, &SingleDeviceWorkflow::currentStateChanged, watch, evaluate);
    QObject::connect(raw, &Kelvor96Workflow::actualOrientationChanged, watch, evaluate);
    QObject::connect(raw, &Kelvor96Workflow::desiredOrientationSatisfiedChanged, watch, evaluate);
    QObject::connect(raw, &SingleDeviceWorkflow::stopped, watch, [stopped, evaluate] {
        *stopped = true;
        evaluate();
    });
    const auto workspace = d->controller ? d->controller->workspace() : QSharedPointer<Workspace>();
    if (const auto device = workspace ? workspace->currentDevice() : nullptr) {
        // The connection ends before the workflow hears why (a driver that gave up on
        // the reader closes it on the way): the workflow's error, once it has taken
        // it, names the reason.
        QPointer<Kelvor96Workflow> followed = raw;
        QObject::connect(
            device.data(), &qel::devices::Device::openChanged, watch, [d, watch, followed](bool open) {
                if (open) {
                    return;
                }
                QMetaObject::invokeMethod(
                    watch,
                    [d, watch, followed] {
                        if (watch->completion->isFinished()) {
                            return;
                        }
                        if (followed && followed->currentState() == SingleDeviceWorkflow::Error) {
                            watch->finish(d->tellFailure(*followed));
                        } else {
                            watch->finish(readoutEnded(QStringLiteral("the reader was disconnected")));
                        }
                    },
                    Qt::QueuedConnection);
            });
    }
    {
        // A holder that lets the lock go gives up the readout its command drives: the command
        // ends, and the readout is aborted, so that nothing of it holds the next holder.
        // Told from the thread that released the lock; the same holder's lock taken again
        // meanwhile keeps it.
        QPointer<Kelvor96Workflow> followed = raw;
        QObject::connect(
            d->q, &RemoteApi::lockedChanged, watch, [d, watch, followed, apiCall, lockId](bool locked) {
                if (locked || watch->completion->isFinished() || d->isLockValid(lockId)) {
                    return;
                }
                qCInfo(LogCApi) << "The lock was released while its command's readout ran; "
                                   "the readout is aborted.";
                watch->finish(RemoteApiPrivate::rejection(
                    apiCall, Result::InvalidLockId,
                    RemoteApiPrivate::makeWorkflowError(
                        Result::InvalidLockId, QStringLiteral("the lock was released while the readout ran"))
                        .message));
                if (followed && followed->isReadoutActive()) {
                    followed->abortReadout();
                }
            });
    }
    if (d->controller) {
        // A workspace opened or made in the window (after its question) ends the readout with
        // the workspace it belonged to: the command ends saying so, never with the results of
        // a readout that is not its own.
        QObject::connect(d->controller, &WorkspaceController::workspaceChanged, watch, [watch] {
            if (!watch->completion->isFinished()) {
                qCInfo(LogCApi) << "The workspace was replaced while its command's readout ran.";
                watch->finish(
                    readoutEnded(QStringLiteral("the readout was aborted: its workspace was replaced")));
            }
        });
    }
    if (timeoutMs > 0) {
        // The readout is over for the client: so it is in the window.
        // The watch's own timer: it goes with the watch when the command ends, where
        // a single-shot would stay queued for the whole bound (hours for a series).
        QPointer<Kelvor96Workflow> followed = raw;
        auto* bound = new QTimer(watch);
        bound->setSingleShot(true);
        QObject::connect(bound, &QTimer::timeout, watch, [watch, followed] {
            qCWarning(LogCApi) << "The readout did not come to an end within its bound; it is aborted.";
            watch->finish(readoutEnded(QStringLiteral("timed out waiting for the reader")));
            if (followed) {
                followed->abortReadout();
            }
        });
        bound->start(std::chrono::milliseconds(timeoutMs));
    }
    // A workflow that is already where the command wants it sends no signal.
    QMetaObject::invokeMethod(watch, evaluate, Qt::QueuedConnection);
}

QString sideName(Kelvor96Workflow::Orientation orientation)
{
    return orientation == Kelvor96Workflow::Bottom ? QStringLiteral("upside down")
                                                   : QStringLiteral("upright");
}

// What only a person at the reader can do for the readout to go on, in the words the
// robot hears; empty when the readout waits for nobody.
QString personStep(const Kelvor96Workflow& workflow)
{
    if (workflow.currentStep() != Kelvor96Workflow::CheckOrientationStep) {
        return QString();
    }
    const Kelvor96Workflow::Orientation wanted = workflow.desiredOrientation();
    if (workflow.actualOrientation() == Kelvor96Workflow::Airborne) {
        return QStringLiteral("the reader is lying on its side: a person must turn it %1; "
                              "PrepareForReadout then goes on")
            .arg(wanted == Kelvor96Workflow::Whatever ? QStringLiteral("upright or upside down")
                                                      : sideName(wanted));
    }
    if (workflow.actionRequired() && !workflow.isDesiredOrientationSatisfied()) {
        return QStringLiteral("the reader stands %1 and the workspace reads the plate with the reader %2: "
                              "a person must turn it over; PrepareForReadout then goes on")
            .arg(sideName(workflow.actualOrientation()), sideName(wanted));
    }
    return QString();
}

// A step that only a person at the reader can take never holds a command. Once the reader
// lies as the workspace wants, the step is taken for the robot, as a person confirms it in
// the window; until then the other commands are refused at once, and the command ends
// within its bound saying what a person must do. The readout stays where it is, for the
// window and for the next PrepareForReadout.
void followPersonStep(RemoteApiPrivate* d, RemoteApiWatch& watch,
                      const QSharedPointer<Kelvor96Workflow>& workflow)
{
    auto* bound = watch.findChild<QTimer*>(QStringLiteral("personStep"));
    if (workflow->currentStep() == Kelvor96Workflow::CheckOrientationStep && workflow->actionRequired() &&
        workflow->isDesiredOrientationSatisfied()) {
        qCInfo(LogCApi) << "The reader lies as the workspace wants: the readout goes on.";
        workflow->confirmAction();
        return;
    }
    if (personStep(*workflow).isEmpty()) {
        if (bound) {
            bound->stop();
        }
        return;
    }
    d->gate.turnAway(QStringLiteral("PrepareForReadout waits for a person at the reader"));
    if (!bound) {
        bound = new QTimer(&watch);
        bound->setObjectName(QStringLiteral("personStep"));
        bound->setSingleShot(true);
        RemoteApiWatch* const pending = &watch;
        QPointer<Kelvor96Workflow> followed = workflow.data();
        QObject::connect(bound, &QTimer::timeout, pending, [pending, followed] {
            const QString step = followed ? personStep(*followed) : QString();
            if (!step.isEmpty()) {
                qCWarning(LogCApi).noquote() << "The readout waits for a person:" << step;
                pending->finish(readoutEnded(step));
            }
        });
    }
    if (!bound->isActive()) {
        bound->start(std::chrono::milliseconds(d->personWaitTimeoutMs.load()));
    }
}
} // namespace

void RemoteApiPrivate::adoptReadout(Kelvor96Workflow& workflow)
{
    QObject::disconnect(drivenReadoutEnds);
    drivenReadout = &workflow;
    drivenReadoutEnds = QObject::connect(&workflow, &SingleDeviceWorkflow::readoutActiveChanged, q, [this] {
        if (drivenReadout && !drivenReadout->isReadoutActive()) {
            QObject::disconnect(drivenReadoutEnds);
            drivenReadout.clear();
        }
    });
}

bool RemoteApiPrivate::personsReadoutRuns() const
{
    Q_ASSERT(QThread::currentThread() == q->thread());
    const auto workspace = controller ? controller->workspace() : QSharedPointer<Workspace>();
    const SingleDeviceWorkflow* active = workspace ? workspace->activeReadout() : nullptr;
    return active && active != drivenReadout.data();
}

QString RemoteApiPrivate::personsReadoutReason()
{
    return makeWorkflowError(Result::InvalidWorkspace,
                             QStringLiteral("a readout runs in the application's window; "
                                            "a person must finish or abort it there first"))
        .message;
}

RemoteApiPrivate::WorkflowPrecondition RemoteApiPrivate::noPersonsReadoutPrecondition() const
{
    return {[this] { return !personsReadoutRuns(); }, Result::InvalidWorkspace, personsReadoutReason()};
}

void RemoteApiPrivate::followResults()
{
    Q_ASSERT(QThread::currentThread() == q->thread());
    const auto workspace = controller ? controller->workspace() : QSharedPointer<Workspace>();
    if (!workspace) {
        return;
    }
    for (SingleDeviceWorkflow* workflow : workspace->readoutWorkflows()) {
        resultsEnds.append(QObject::connect(workflow, &SingleDeviceWorkflow::readoutActiveChanged, q,
                                            [this] { noteReadoutStarted(); }));
    }
}

void RemoteApiPrivate::noteReadoutStarted()
{
    // Beginning its own readout, the holder's command gives up its results itself: the
    // readout it begins is adopted only once begun.
    if (holderBeginsReadout || state.load() != RemoteApi::ReadyForExport || !personsReadoutRuns()) {
        return;
    }
    qCInfo(LogCApi) << "A readout begun in the window replaced the results of the lock holder's readout.";
    setWorkflowState(RemoteApi::WorkspaceLoaded);
    resultsGone = resultsReplacedReason();
}

void RemoteApiPrivate::noteWorkspaceReplaced()
{
    Q_ASSERT(QThread::currentThread() == q->thread());
    if (state.load() == RemoteApi::Idle) {
        return;
    }
    {
        // Only a command of the holders' replaces the workspace while one runs: their load.
        std::lock_guard<std::mutex> guard(lockMutex);
        if (activeCommands > 0) {
            return;
        }
    }
    qCInfo(LogCApi) << "The workspace was replaced in the window: the lock holder's workspace and results "
                       "are gone.";
    setWorkflowState(RemoteApi::Idle);
    resultsGone = workspaceReplacedReason();
}

QString RemoteApiPrivate::resultsReplacedReason()
{
    return makeWorkflowError(Result::InvalidWorkflowTransition,
                             QStringLiteral("a readout begun in the application's window replaced the "
                                            "results of the robot's readout; PrepareForReadout and "
                                            "PerformReadout must come again"))
        .message;
}

QString RemoteApiPrivate::workspaceReplacedReason()
{
    return makeWorkflowError(Result::InvalidWorkflowTransition,
                             QStringLiteral("the workspace was replaced in the application's window, "
                                            "and the results of the robot's readout with it; "
                                            "LoadWorkspace must come again"))
        .message;
}

RemoteApiPrivate::WorkflowPrecondition RemoteApiPrivate::resultsStandPrecondition() const
{
    // A person's readout still running has replaced them too, although nothing marked them yet.
    return {[this] {
                return resultsGone.isEmpty() &&
                       !(state.load() == RemoteApi::ReadyForExport && personsReadoutRuns());
            },
            Result::InvalidWorkflowTransition, resultsGone.isEmpty() ? resultsReplacedReason() : resultsGone};
}

bool RemoteApiPrivate::canPerform(const Kelvor96Workflow& workflow) const
{
    if (waitsForPlate(workflow)) {
        return true;
    }
    std::lock_guard<std::mutex> guard(toldMutex);
    return workflow.currentState() == SingleDeviceWorkflow::Error && toldFailure != &workflow;
}

QString RemoteApiPrivate::notReadyToPerform(const Kelvor96Workflow& workflow) const
{
    bool told = false;
    {
        std::lock_guard<std::mutex> guard(toldMutex);
        told = toldFailure == &workflow && workflow.currentState() == SingleDeviceWorkflow::Error;
    }
    return makeWorkflowError(
               Result::InvalidWorkspace,
               told ? QStringLiteral("the last readout failed; PrepareForReadout must come first")
                    : QStringLiteral("the reader is not waiting for the plate; "
                                     "PrepareForReadout must come first"))
        .message;
}

Result RemoteApiPrivate::tellFailure(Kelvor96Workflow& workflow)
{
    {
        std::lock_guard<std::mutex> guard(toldMutex);
        toldFailure = &workflow;
    }
    // Told for as long as the workflow shows that failure: a retry in the window, an abort or
    // a new readout ends it, and a later failure is told again.
    for (const auto& connection : qAsConst(toldFailureEnds)) {
        QObject::disconnect(connection);
    }
    const auto forget = [self = std::weak_ptr<RemoteApiPrivate>(shared_from_this()), told = &workflow] {
        if (const auto d = self.lock()) {
            std::lock_guard<std::mutex> guard(d->toldMutex);
            if (d->toldFailure == told) {
                d->toldFailure = nullptr;
            }
        }
    };
    toldFailureEnds = {QObject::connect(&workflow, &SingleDeviceWorkflow::currentStateChanged, q,
                                        [forget](SingleDeviceWorkflow::State state) {
                                            if (state != SingleDeviceWorkflow::Error) {
                                                forget();
                                            }
                                        }),
                       QObject::connect(&workflow, &QObject::destroyed, q, forget)};
    return workflowError(workflow);
}

void RemoteApiPrivate::prepareForReadoutOnGuiThread(const QString& lockId,
                                                    std::shared_ptr<RemoteApiCompletion> completion)
{
    const auto targets = readoutTargets();
    const auto& workflow = targets.first;
    const auto& device = targets.second;
    if (!passes(QStringLiteral("prepareForReadout"),
                {workflowStatePrecondition(
                     {RemoteApi::WorkspaceLoaded, RemoteApi::ReadyForExport, RemoteApi::ReadyForReadout}),
                 notNullPrecondition(workflow, Result::InvalidWorkspace),
                 notNullPrecondition(device, Result::NoDevice), autoModePrecondition(workflow),
                 noPersonsReadoutPrecondition()},
                *completion)) {
        return;
    }
    // A reader bound a moment ago still reads its capabilities; a readout
    // started before it offers the measurement could only fail. The caller
    // hears that no reader is ready, as before one is bound, and asks again.
    if (!device->availableFeatures().contains(workflow->measurementFeature())) {
        qCInfo(LogCApi) << "The reader does not offer the readout yet.";
        completion->finish(makeWorkflowError(Result::NoDevice));
        return;
    }
    // Begun before the watch: the failed readout it replaces says Error until it is
    // aborted, and that error is not this command's. The robot drives the readout:
    // automatic mode, whatever the workspace says, would read a plate put in by itself,
    // where PerformReadout is what reads it.
    qCInfo(LogCApi) << "Preparing device for readout.";
    // A readout under way now is the one the lock holder prepared before: a person's was
    // refused above.
    {
        const QScopedValueRollback<bool> begins(holderBeginsReadout, true);
        workflow->beginManualReadout();
        if (workflow->isReadoutActive()) {
            adoptReadout(*workflow);
        }
    }
    watchWorkflow(this, QStringLiteral("prepareForReadout"), lockId, workflow, std::move(completion),
                  preparationTimeoutMs.load(), [this, workflow](RemoteApiWatch& watch, bool stopped) {
                      if (const Result refused = startedInWindow(*this, *workflow);
                          refused.code != Result::Ok) {
                          watch.finish(refused);
                      } else if (workflow->currentState() == SingleDeviceWorkflow::Error) {
                          watch.finish(tellFailure(*workflow));
                      } else if (stopped) {
                          watch.finish(readoutEnded(QStringLiteral("the readout was stopped")));
                      } else if (waitsForPlate(*workflow) &&
                                 workflow->currentState() == SingleDeviceWorkflow::Pending) {
                          watch.finish({}, RemoteApi::ReadyForReadout);
                      } else if (!workflow->isReadoutActive()) {
                          // Aborted in the window: nothing prepares it any more.
                          endUnlessStopped(watch, workflow, QStringLiteral("the readout was aborted"));
                      } else {
                          followPersonStep(this, watch, workflow);
                          return;
                      }
                      qCInfo(LogCApi) << "Finished preparing device for readout.";
                  });
    if (controller && controller->screen()) {
        emit controller->screen()->viewModeChangeRequested(AbstractWorkspaceItem::MeasurementView);
    }
}

void RemoteApiPrivate::performReadoutOnGuiThread(const QString& lockId,
                                                 std::shared_ptr<RemoteApiCompletion> completion)
{
    // What the workflow shows now decides: a failure that came after the readout was
    // prepared (a request of its check answered late) ended that readout. Confirming
    // it would retry what failed, not measure; the failure is told once, and
    // PrepareForReadout comes next.
    const auto targets = readoutTargets();
    const auto& workflow = targets.first;
    const auto& device = targets.second;
    if (!passes(QStringLiteral("performReadout"),
                {workflowStatePrecondition({RemoteApi::ReadyForReadout}),
                 notNullPrecondition(workflow, Result::InvalidWorkspace),
                 notNullPrecondition(device, Result::NoDevice),
                 autoModePrecondition(workflow),
                 noPersonsReadoutPrecondition(),
                 {[this, workflow = workflow] { return canPerform(*workflow); }, Result::InvalidWorkspace,
                  workflow ? notReadyToPerform(*workflow) : QString()}},
                *completion)) {
        return;
    }
    if (workflow->currentState() == SingleDeviceWorkflow::Error) {
        qCInfo(LogCApi) << "The readout failed after it was prepared.";
        completion->finish(tellFailure(*workflow));
        return;
    }
    QPointer<WorkspaceController> owner = controller;
    watchWorkflow(
        this, QStringLiteral("performReadout"), lockId, workflow, std::move(completion),
        readoutBoundMs(*workflow, readoutTimeoutMs.load()),
        [this, workflow, owner](RemoteApiWatch& watch, bool stopped) {
            if (const Result refused = startedInWindow(*this, *workflow); refused.code != Result::Ok) {
                watch.finish(refused);
            } else if (workflow->currentState() == SingleDeviceWorkflow::Error) {
                watch.finish(tellFailure(*workflow));
            } else if (stopped || (workflow->currentStep() == Kelvor96Workflow::ReadPlateStep &&
                                   workflow->currentState() == SingleDeviceWorkflow::Done)) {
                if (owner && owner->workspace()) {
                    owner->workspace()->settleData();
                }
                // What was measured before a stop can be exported, but the readout did not succeed.
                watch.finish(stopped
                                 ? readoutEnded(QStringLiteral("the readout was stopped before it finished"))
                                 : Result{},
                             RemoteApi::ReadyForExport);
            } else if (!workflow->isReadoutActive()) {
                // Aborted in the window: nothing reads the plate any more.
                endUnlessStopped(watch, workflow,
                                 QStringLiteral("the readout was aborted before it finished"));
            } else if (waitsForPlate(*workflow) &&
                       workflow->currentState() == SingleDeviceWorkflow::Pending) {
                // Back at the plate prompt without a result: nothing measures unless asked again.
                watch.finish(readoutEnded(QStringLiteral("the readout went back to waiting for the plate")));
            } else {
                return;
            }
            qCInfo(LogCApi) << "Finished readout.";
        });
    qCInfo(LogCApi) << "Starting readout.";
    workflow->confirmAction();
}
