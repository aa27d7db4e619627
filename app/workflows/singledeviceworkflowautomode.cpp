// Automatic mode of SingleDeviceWorkflow: its way through the readout machine, what it
// waits for (its course), whether it can keep what it reads, how it goes on by itself (its
// reader back, the next plate) and how it ends by itself, always saying why.

#include "logging.h"
#include "workflows/devicetransition.h"
#include "workflows/guardedsignaltransition.h"
#include "workflows/singledeviceworkflow_p.h"
#include "workflows/slotstatusvalue.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

using qel::devices::Device;
using qel::devices::SlotStatus;

QString SingleDeviceWorkflowPrivate::autoModeProblem() const
{
    if (!autoMode) {
        return QString();
    }
    // A folder that is not there, or not ours to write to, would take none of the files.
    const QString path = autoExportDirectory.isLocalFile() ? autoExportDirectory.toLocalFile() : QString();
    const QFileInfo folder(path);
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !folder.isDir() || !folder.isWritable()) {
        return QStringLiteral(QT_TRID_NOOP("auto-export-folder-unusable"));
    }
    // The PDF report is not among the files automatic mode writes.
    const auto written =
        SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_CsvDe | SingleDeviceWorkflow::AE_Qelx;
    if (!(autoExportFlags & written)) {
        return QStringLiteral(QT_TRID_NOOP("auto-export-no-format"));
    }
    return QString();
}

QString SingleDeviceWorkflowPrivate::reviewAutoModeProblem()
{
    const QString problem = autoModeProblem();
    if (std::exchange(toldAutoModeProblem, problem) != problem) {
        emit q->autoModeProblemChanged();
    }
    return problem;
}

QString SingleDeviceWorkflow::autoModeProblem() const
{
    return d->toldAutoModeProblem;
}

void SingleDeviceWorkflow::reviewAutoMode()
{
    d->reviewAutoModeProblem();
}

bool SingleDeviceWorkflowPrivate::autoModeWaitsForReader() const
{
    // A plate being read, or a series under way, fails with its reader or waits as a
    // series does; between plates nothing is lost.
    return machineAutoMode && course.started() && machine && machine->isRunning() && !reading &&
           !failedWhileReading && plannedReadouts == 0;
}

bool SingleDeviceWorkflow::autoModeWaitsForReader() const
{
    return d->autoModeWaitsForReader();
}

SingleDeviceWorkflow::AutoModeStand SingleDeviceWorkflowPrivate::autoModeStand() const
{
    // A readout a robot drives runs without automatic mode whatever the setting says: the
    // window speaks of no automatic mode until it has ended.
    if (!autoMode || (machine && machine->isRunning() && !machineAutoMode)) {
        return SingleDeviceWorkflow::AM_Off;
    }
    // Its reader away, it goes on by itself once the reader is back, also where its
    // machine went with the reader or failed with it: what Start would need is asked then.
    // Only a failure that came before the loss holds it.
    if (course.waitsForReader() && !showsReadoutFailure()) {
        return SingleDeviceWorkflow::AM_WaitsForReader;
    }
    // Said wherever Start (or Retry of a failure begun anew) is what would follow.
    if (!toldAutoModeProblem.isEmpty()) {
        return SingleDeviceWorkflow::AM_Unready;
    }
    if (course.started()) {
        // Its machine gone with its reader, which is back: it begins again by itself,
        // whatever page is shown.
        if (!machine) {
            return SingleDeviceWorkflow::AM_Running;
        }
        if (machineAutoMode && machine->isRunning()) {
            return currentState == SingleDeviceWorkflow::Error ? SingleDeviceWorkflow::AM_Held
                                                               : SingleDeviceWorkflow::AM_Running;
        }
    }
    switch (ending.end) {
    case SingleDeviceWorkflow::AutoModeHalted:
    case SingleDeviceWorkflow::AutoExportFailed:
    case SingleDeviceWorkflow::AutoModeStopped:
        return SingleDeviceWorkflow::AM_Ended;
    default:
        return SingleDeviceWorkflow::AM_Ready;
    }
}

void SingleDeviceWorkflowPrivate::noteAutoModeStand()
{
    // Both told once both are current: a view that reads the one at the other's change
    // never sees a pair that never was.
    const SingleDeviceWorkflow::AutoModeStand stand = autoModeStand();
    const SingleDeviceWorkflow::AutoModeWait wait = q->autoModeWait();
    const bool standChanged = std::exchange(toldAutoModeStand, stand) != stand;
    const bool waitChanged = std::exchange(toldAutoModeWait, wait) != wait;
    if (waitChanged) {
        emit q->autoModeWaitChanged();
    }
    if (standChanged) {
        emit q->autoModeStandChanged();
    }
}

void SingleDeviceWorkflowPrivate::followAutoModeStand()
{
    // The flags it is made of change where these are told; the course where it is told
    // what happened, the machine's run and the failure's place where
    // seriesWaitsForReaderChanged() is looked at (noteSeriesWaitsForReader()).
    const auto note = [this] { noteAutoModeStand(); };
    QObject::connect(q, &SingleDeviceWorkflow::autoModeChanged, q, note);
    QObject::connect(q, &SingleDeviceWorkflow::autoModeProblemChanged, q, note);
    QObject::connect(q, &SingleDeviceWorkflow::readerPresentChanged, q, note);
    QObject::connect(q, &SingleDeviceWorkflow::currentStateChanged, q, note);
    QObject::connect(q, &SingleDeviceWorkflow::readoutEndChanged, q, note);
    QObject::connect(q, &SingleDeviceWorkflow::readoutActiveChanged, q, note);
}

SingleDeviceWorkflow::AutoModeStand SingleDeviceWorkflow::autoModeStand() const
{
    return d->autoModeStand();
}

SingleDeviceWorkflow::AutoModeWait SingleDeviceWorkflow::autoModeWait() const
{
    return d->autoMode ? d->course.wait() : AW_None;
}

void SingleDeviceWorkflowPrivate::noteSlot()
{
    // Only the reader's own word: a status it cannot give reads as not known, never as empty.
    if (device && readerPresent()) {
        course.slotSeen(slotStatusValue(device->descriptor(Device::DF_PlateDetection), SlotStatus::Unknown));
        noteAutoModeStand();
    }
}

QState* SingleDeviceWorkflowPrivate::addAutoModeWay(bool kinetic, const std::function<void()>& beginSeries)
{
    auto* awaitEmpty = new QState(machine);
    auto* plateGone =
        new DeviceTransition(Device::DF_PlateDetection, DeviceTransitionEvent::DescriptorValue,
                             // Only a slot the reader says is empty: one it cannot tell
                             // for a moment may still hold the plate just read.
                             [](const QVariant& value) {
                                 return slotStatusValue(value, SlotStatus::Unknown) == SlotStatus::Empty;
                             },
                             {});
    plateGone->setTargetState(prepare);
    awaitEmpty->addTransition(plateGone);
    awaitEmpty->addTransition(q, &SingleDeviceWorkflow::stopped, final);

    auto* plateIn =
        new DeviceTransition(Device::DF_PlateDetection, DeviceTransitionEvent::DescriptorValue,
                             QVariant::fromValue(SlotStatus::Occupied), DeviceTransition::Action());
    plateIn->setTargetState(measure);
    prepare->addTransition(plateIn);
    if (beginSeries) {
        QObject::connect(plateIn, &QAbstractTransition::triggered, q, beginSeries);
    }
    prepare->addTransition(q, &SingleDeviceWorkflow::autoModeNeedsRepreparation, prepare);

    QObject::connect(prepare, &QState::entered, q, [this] {
        // Each plate is awaited only where its files can go: a folder gone since the
        // last one stops automatic mode here, saying so, before it reads a plate.
        if (!haltAutoModeFor(reviewAutoModeProblem())) {
            q->setPlateMonitoring(true);
        }
    });
    QObject::connect(prepare, &QState::exited, q, [this] {
        q->setPlateMonitoring(false);
        clearActionRequired();
    });
    QObject::connect(prepare, &QState::finished, q, [this] {
        setCurrentState(SingleDeviceWorkflow::InProgress);
        course.plateAwaited();
        noteAutoModeStand();
        // A plate in the slot already (put in before Start or Retry) is read.
        noticePlateSlot();
    });
    QObject::connect(awaitEmpty, &QState::entered, q, [this] {
        requireAction(-1, q->awaitEmptyPrompt(), true);
        setCurrentState(SingleDeviceWorkflow::Pending);
        q->setPlateMonitoring(true);
        // A plate taken out while it was read: the next one is asked for.
        noticePlateSlot();
    });
    QObject::connect(awaitEmpty, &QState::exited, q, [this] {
        clearActionRequired();
        q->setPlateMonitoring(false);
    });
    // A plate read before its reader went (or this machine was built) is still the plate
    // read: its removal is awaited before the next one is asked for.
    const auto awaitsRemoval = [this] { return course.wait() == SingleDeviceWorkflow::AW_Removal; };
    auto* toRemoval = new GuardedSignalTransition(initialize.data(), &QState::finished, awaitsRemoval);
    toRemoval->setTargetState(awaitEmpty);
    initialize->addTransition(toRemoval);
    auto* toPrepare = new GuardedSignalTransition(initialize.data(), &QState::finished,
                                                  [awaitsRemoval] { return !awaitsRemoval(); });
    toPrepare->setTargetState(prepare);
    initialize->addTransition(toPrepare);
    const auto plateRead = [this] {
        recordTimestamps();
        autoModePlateRead();
    };
    if (kinetic) {
        QObject::connect(q, &SingleDeviceWorkflow::kineticMeasurementFinished, machine, plateRead);
    } else {
        QObject::connect(measure, &QState::finished, q, plateRead);
    }
    return awaitEmpty;
}

void SingleDeviceWorkflowPrivate::resumeAutoMode()
{
    // It reads plates whatever page is shown, and goes on the same way: an unattended run
    // must not stall for want of a look at the readout.
    if (!autoMode || !course.started() || !readerPresent() || !device->hasFeature(q->measurementFeature()) ||
        isReadoutInProgress() || waitsForReader() || showsReadoutFailure()) {
        return;
    }
    // Where it would go on by itself, an unattended run that can no longer keep what it
    // reads stops, and says so.
    if (!haltAutoModeFor(reviewAutoModeProblem())) {
        q->beginReadout();
    }
}

bool SingleDeviceWorkflowPrivate::haltAutoModeFor(const QString& problem)
{
    if (problem.isEmpty()) {
        return false;
    }
    const QString reason = qtTrId(problem.toLatin1().constData());
    q->appendLog(QStringLiteral("Automatic mode stopped: %1").arg(reason));
    endAutoMode(SingleDeviceWorkflow::AutoModeHalted, QT_TRID_NOOP("auto-mode-halted"), reason);
    return true;
}

void SingleDeviceWorkflowPrivate::endAutoMode(SingleDeviceWorkflow::ReadoutEnd end, const char* titleId,
                                              const QString& reason)
{
    // Only the user's Start begins it again, once the cause is mended.
    course.stop();
    clearActionRequired();
    resetWorkflow();
    setStoppedSeriesReadouts(0);
    setReadoutEnd(end, reason, Reason::Execution);
    q->setErrorTitle(qtTrId(titleId));
    describeError(reason);
    q->setErrorRecoverable(false);
    setCurrentState(SingleDeviceWorkflow::Error);
    noteSeriesWaitsForReader();
}

void SingleDeviceWorkflowPrivate::autoModePlateRead()
{
    const QString failure = exportAutoMeasurementResult();
    if (failure.isEmpty()) {
        keeping.exported();
        course.plateKept();
        setAutoModePlates(autoModePlates + 1);
        noteAutoModeStand();
        return;
    }
    // The next plate would replace these results: automatic mode stops here, as failed,
    // and any Start (automatic mode's or a manual one) asks before it gives them up,
    // unless the user saved them meanwhile.
    keeping.exportFailed();
    endAutoMode(SingleDeviceWorkflow::AutoExportFailed, QT_TRID_NOOP("auto-export-failed"), failure);
}

void SingleDeviceWorkflowPrivate::noteSeriesWaitsForReader()
{
    const bool series = seriesWaitsForReader();
    const bool autoMode = autoModeWaitsForReader();
    const bool seriesChanged = std::exchange(toldSeriesWaitsForReader, series) != series;
    if (std::exchange(toldAutoModeWaitsForReader, autoMode) != autoMode || seriesChanged) {
        emit q->seriesWaitsForReaderChanged();
    }
    noteAutoModeStand();
}

void SingleDeviceWorkflowPrivate::setAutoModePlates(int plates)
{
    if (autoModePlates != plates) {
        autoModePlates = plates;
        emit q->autoModePlatesChanged();
    }
}

int SingleDeviceWorkflow::autoModePlates() const
{
    return d->autoModePlates;
}

bool SingleDeviceWorkflow::promptAwaitsPlate() const
{
    return d->actionRequired && d->promptAwaitsPlate;
}
