// The controller's search for a reader: the readers the device library lists
// are opened, network readers tried side by side until one has started up,
// and a reader that is lost is replaced.
#include "workspacecontroller.h"

#include "devices/devicebroker.h"
#include "devices/deviceerrorcode.h"
#include "logging.h"
#include "workspacecontroller_p.h"

#include <QElapsedTimer>
#include <algorithm>

using qel::devices::Device;
using qel::devices::DeviceBroker;
using qel::devices::DeviceInfo;
using qel::devices::ERROR_DEVICE_TIMEOUT;

namespace {
// How long one pass may spend opening readers before it lets the event loop run.
constexpr qint64 PollBudget = 200;
} // namespace

namespace {
QString heldBackKey(const DeviceInfo& info)
{
    return info.driver() + QLatin1Char('|') + info.location();
}

bool isKelvor96(const DeviceInfo& info)
{
    return info.driver().startsWith(QLatin1String("com.zelvat.kelvor96"));
}

bool isReadout(Device::DeviceFeature feature)
{
    return feature == Device::DF_LuminescenceMeasurement || feature == Device::DF_AbsorbanceMeasurement;
}

// How many readers the log keeps a record of.
constexpr int RecordedReaders = 256;
} // namespace

void WorkspaceControllerPrivate::logWaiting(const QString& key, const QString& location,
                                            const QString& reason)
{
    const QString said = judge.reason(key) + QStringLiteral("; it waits ") + reason;
    if (waitingSaid.value(key) == said) {
        return;
    }
    if (!waitingSaid.contains(key) && waitingSaid.size() >= RecordedReaders) {
        waitingSaid.clear();
    }
    waitingSaid.insert(key, said);
    // One pass over the text: a location that holds a marker stays as it is.
    qCInfo(LogCApp).noquote() << QStringLiteral("The reader at %1 is not tried yet: %2.").arg(location, said);
}

void WorkspaceControllerPrivate::pollDevice()
{
    if (!workspace) {
        return;
    }
    if (const auto current = workspace->currentDevice(); current && !current->isOpen()) {
        workspace->setCurrentDevice({});
    } else if (current) {
        listWhileBound();
        pollTimer.start(int(pollInterval.count()));
        return;
    }
    const auto inTrial = [this](const QString& key) {
        return std::any_of(trials.cbegin(), trials.cend(),
                           [&key](const Trial& trial) { return trial.key == key; });
    };
    const auto pending = [this](const QString& key) {
        return std::any_of(pendingCandidates.cbegin(), pendingCandidates.cend(),
                           [&key](const DeviceInfo& info) { return heldBackKey(info) == key; });
    };
    // A pass through many readers takes long (those that failed on their own
    // come in a pass of their own); a reader that appears meanwhile does not
    // wait for its end.
    const bool relisting = !pendingCandidates.isEmpty() && sinceListing.hasExpired(pollInterval.count());
    if (pendingCandidates.isEmpty() || relisting) {
        const QList<DeviceInfo> listing = DeviceBroker::availableDevices();
        sinceListing.start();
        const qint64 now = searchNow();
        judge.forget(now);
        QList<DeviceInfo> listed;
        QList<DeviceInfo> due;
        for (const DeviceInfo& info : listing) {
            const QString key = heldBackKey(info);
            if (inTrial(key) || pending(key)) {
                continue;
            }
            if (judge.isPaused(key, now)) {
                if (isKelvor96(info)) {
                    logWaiting(key, info.location(), QStringLiteral("for its pause to pass"));
                }
                continue;
            }
            (judge.standing(key) == Standing::Broken ? due : listed) << info;
        }
        if (relisting) {
            pendingCandidates = listed + pendingCandidates;
        } else {
            // Readers that failed on their own come in a pass of their own,
            // after every other reader has had its turn.
            pendingCandidates = listed.isEmpty() && trials.isEmpty() ? due : listed;
        }
        if (pendingCandidates != due) {
            for (const DeviceInfo& info : qAsConst(due)) {
                if (isKelvor96(info)) {
                    logWaiting(heldBackKey(info), info.location(),
                               QStringLiteral("for a pass of its own, once no other reader waits"));
                }
            }
        }
    }
    // Readers are tried by their place, in the listing's order among equals
    // (one that appeared during a long pass first); a reader that gave way is
    // tried among those that failed nothing.
    const auto order = [this](const DeviceInfo& info) { return judge.order(heldBackKey(info)); };
    std::stable_sort(pendingCandidates.begin(), pendingCandidates.end(),
                     [&order](const DeviceInfo& a, const DeviceInfo& b) { return order(a) < order(b); });
    // Readers that answer something and then never finish their start-up do
    // not keep the places of those waiting.
    makeRoomForWaitingReaders();
    // Many discovered readers are tried over several passes, so that the event
    // loop (and with it a request to quit) is never held up for long.
    QElapsedTimer spent;
    spent.start();
    qint64 wait = -1;
    while (!pendingCandidates.isEmpty() && spent.elapsed() < PollBudget && trials.size() < maximumTrials) {
        const DeviceInfo info = pendingCandidates.first();
        if (isKelvor96(info) && !inTrial(heldBackKey(info))) {
            // It waits until the readers tried ahead of it have bound, failed
            // or had the time their start-up may take; those after it wait too.
            const Trial* ahead = nullptr;
            wait = untilMayStart(heldBackKey(info), &ahead);
            if (wait >= 0 && ahead) {
                const QString reason =
                    QStringLiteral("for the start-up of the reader at %1 (%2) to end or reach its bound")
                        .arg(ahead->device->location(), judge.reason(ahead->key));
                for (const DeviceInfo& waiting : qAsConst(pendingCandidates)) {
                    if (isKelvor96(waiting) && !inTrial(heldBackKey(waiting))) {
                        logWaiting(heldBackKey(waiting), waiting.location(), reason);
                    }
                }
                break;
            }
        }
        pendingCandidates.removeFirst();
        if (!isKelvor96(info)) {
            qCInfo(LogCApp) << "Incompatible device:" << info;
            continue;
        }
        if (inTrial(heldBackKey(info))) {
            continue;
        }
        qCInfo(LogCApp) << "Attempting to open device" << info;
        QSharedPointer<Device> candidate(DeviceBroker::createDevice(info, false));
        if (!candidate || !candidate->open()) {
            qCWarning(LogCApp) << "Failed to open device.";
            judge.failedToStart(heldBackKey(info), searchNow());
            continue;
        }
        // A network reader offers its features once it has started up; whether
        // it gets that far shows only later.
        if (info.interface() == DeviceInfo::Network && candidate->availableFeatures().isEmpty()) {
            startTrial(candidate);
            continue;
        }
        bindDevice(candidate);
        return;
    }
    qint64 next =
        pendingCandidates.isEmpty() || trials.size() >= maximumTrials || wait >= 0 ? pollInterval.count() : 0;
    // While readers wait, the next trial to reach its bound gives way then,
    // not with the poll after.
    const qint64 nextTrialBound = untilNextTrialBound();
    if (!pendingCandidates.isEmpty() && nextTrialBound >= 0) {
        next = std::min(next, nextTrialBound);
    }
    if (wait >= 0) {
        next = std::min(next, wait);
    }
    pollTimer.start(int(next));
}

void WorkspaceControllerPrivate::listWhileBound()
{
    // The listing is what keeps a driver's discovery going.
    const QList<DeviceInfo> listing = DeviceBroker::availableDevices();
    for (const DeviceInfo& info : listing) {
        const QString key = heldBackKey(info);
        if (!isKelvor96(info) || key == boundKey || foundWhileBound.contains(key)) {
            continue;
        }
        if (foundWhileBound.size() >= RecordedReaders) {
            return;
        }
        foundWhileBound.insert(key);
        qCInfo(LogCApp).noquote() << QStringLiteral(
                                         "The reader at %1 was found while another is bound (%2); it is "
                                         "tried once that one is lost.")
                                         .arg(info.location(), judge.reason(key));
    }
}

void WorkspaceControllerPrivate::makeRoomForWaitingReaders()
{
    if (trials.size() < maximumTrials || pendingCandidates.isEmpty()) {
        return;
    }
    int fresh = int(
        std::count_if(pendingCandidates.cbegin(), pendingCandidates.cend(), [this](const DeviceInfo& info) {
            return isKelvor96(info) && !judge.failedLately(heldBackKey(info));
        }));
    // A reader whose start-up was cut short has had its turn: it waits for a
    // place that falls free instead of cutting another reader's turn short.
    int wanted = int(
        std::count_if(pendingCandidates.cbegin(), pendingCandidates.cend(), [this](const DeviceInfo& info) {
            return judge.standing(heldBackKey(info)) != Standing::GaveWay;
        }));
    // Readers that failed before make room for those never tried, then the
    // oldest trials past their bound; trials are kept in the order they started.
    for (int i = 0; i < trials.size() && fresh > 0;) {
        if (trials.at(i).retried) {
            abandonTrial(i, "makes room for a reader not tried yet", false);
            --fresh;
            --wanted;
        } else {
            ++i;
        }
    }
    for (int i = 0; i < trials.size() && wanted > 0;) {
        if (trials.at(i).started.hasExpired(trials.at(i).bound)) {
            abandonTrial(i, "did not finish its start-up while other readers wait", true);
            --wanted;
        } else {
            ++i;
        }
    }
}

qint64 WorkspaceControllerPrivate::untilNextTrialBound() const
{
    qint64 next = -1;
    for (const Trial& trial : trials) {
        const qint64 left = std::max<qint64>(0, trial.bound - trial.started.elapsed());
        next = next < 0 ? left : std::min(next, left);
    }
    return next;
}

qint64 WorkspaceControllerPrivate::untilMayStart(const QString& key, const Trial** ahead) const
{
    const Place later = judge.place(key);
    qint64 wait = -1;
    for (const Trial& trial : trials) {
        if (!ReaderJudge::waitsFor(later, judge.place(trial.key)) || trial.started.hasExpired(trial.bound)) {
            continue;
        }
        // At least a millisecond, so that a poll then finds the bound passed.
        const qint64 left = std::max<qint64>(1, trial.bound - trial.started.elapsed());
        if (left > wait) {
            wait = left;
            if (ahead) {
                *ahead = &trial;
            }
        }
    }
    return wait;
}

void WorkspaceControllerPrivate::abandonTrial(int index, const char* reason, bool cutShort)
{
    Trial trial = trials.takeAt(index);
    for (const auto& connection : qAsConst(trial.connections)) {
        QObject::disconnect(connection);
    }
    qCWarning(LogCApp).noquote() << QStringLiteral("The reader at %1 %2; it is tried again later.")
                                        .arg(trial.device->location(), QLatin1String(reason));
    if (cutShort) {
        judge.gaveWay(trial.key, searchNow());
    } else {
        judge.failedToStart(trial.key, searchNow());
    }
    trial.device->close();
    QTimer::singleShot(0, q, [keep = trial.device] {});
}

void WorkspaceControllerPrivate::startTrial(const QSharedPointer<Device>& device)
{
    Trial trial{device, heldBackKey(device->deviceInfo()), {}, {}, trialStartupBound.count(), false};
    trial.started.start();
    trial.retried = judge.standing(trial.key) == Standing::Broken;
    trial.bound <<= judge.boundDoublings(trial.key);
    Device* const raw = device.data();
    trial.connections << QObject::connect(raw, &Device::featuresChanged, q, [this, raw] {
        for (const Trial& each : qAsConst(trials)) {
            if (each.device.data() == raw && !raw->availableFeatures().isEmpty() && raw->isOpen()) {
                const QSharedPointer<Device> chosen = each.device;
                bindDevice(chosen);
                return;
            }
        }
    });
    trial.connections << QObject::connect(raw, &Device::openChanged, q, [this, raw](bool open) {
        if (!open) {
            endTrial(raw);
        }
    });
    trials.append(trial);
}

void WorkspaceControllerPrivate::endTrial(Device* device)
{
    for (int i = 0; i < trials.size(); ++i) {
        if (trials.at(i).device.data() != device) {
            continue;
        }
        Trial trial = trials.takeAt(i);
        for (const auto& connection : qAsConst(trial.connections)) {
            QObject::disconnect(connection);
        }
        qCWarning(LogCApp).noquote() << "The reader at" << device->location()
                                     << "closed before it was ready; it is tried again later.";
        judge.failedToStart(trial.key, searchNow());
        // Its own signal is still being delivered: it goes on the next loop turn.
        QTimer::singleShot(0, q, [keep = trial.device] {});
        // A reader waiting for a place takes this one now, not on the next
        // poll; with none waiting the next poll stays when it was.
        if (!pollTimer.isActive() || !pendingCandidates.isEmpty()) {
            pollTimer.start(0);
        }
        return;
    }
}

void WorkspaceControllerPrivate::bindDevice(const QSharedPointer<Device>& device)
{
    // The other readers being tried are let go; the chosen one stays.
    const QList<Trial> others = std::exchange(trials, {});
    for (const Trial& trial : others) {
        for (const auto& connection : trial.connections) {
            QObject::disconnect(connection);
        }
    }
    QTimer::singleShot(0, q, [others] {});
    pendingCandidates.clear();
    foundWhileBound.clear();
    // The search goes on looking, so that a reader that appears meanwhile is
    // known when this one is lost.
    pollTimer.start(int(pollInterval.count()));
    qCInfo(LogCApp) << "Connected to device.";
    boundKey = heldBackKey(device->deviceInfo());
    judge.bound(boundKey);
    waitingSaid.clear();
    Device* const raw = device.data();
    QObject::connect(raw, &Device::executed, q, [this, raw](Device::DeviceFeature feature, bool ok) {
        if (workspace.isNull() || workspace->currentDevice().data() != raw) {
            return;
        }
        // What the last readout came to was judged when the reader was lost: a
        // readout's end told after the loss (a driver may end the connection
        // before the readout it takes with it), and a readout asked of a
        // reader already closed and refused at once, say nothing more.
        if (!raw->isOpen()) {
            return;
        }
        if (ok) {
            judge.carriedOut(boundKey);
        }
        if (isReadout(feature)) {
            judge.readoutEnded(boundKey, ok ? ReaderJudge::ReadoutEnd::Plate
                                         : raw->lastFailure(feature) == Device::FK_Unfinished
                                             ? ReaderJudge::ReadoutEnd::Unfinished
                                             : ReaderJudge::ReadoutEnd::Refused);
        }
    });
    QObject::connect(raw, &Device::openChanged, q,
                     [this, raw](bool open) { onDeviceOpenChanged(raw, open); });
    QObject::connect(raw, &Device::errorChanged, q, [this, raw] {
        // Later errors (or their clearing) leave the reason as it was said.
        if (raw == lostDevice && raw->errorCode() == ERROR_DEVICE_TIMEOUT) {
            judge.fellSilent(boundKey);
        }
    });
    workspace->setCurrentDevice(device);
}

void WorkspaceControllerPrivate::onDeviceOpenChanged(Device* device, bool open)
{
    if (open) {
        return;
    }
    qCWarning(LogCApp) << "Lost connection to current device.";
    pendingCandidates.clear();
    // The search goes on once the reader is held back.
    pollTimer.stop();
    // A driver that gives a connection up closes it first and gives its reason
    // right after, in the same call: the reader is held back on the next turn
    // of the event loop, when that has been said.
    lostDevice = device;
    if (device->errorCode() == ERROR_DEVICE_TIMEOUT) {
        judge.fellSilent(boundKey);
    }
    // A readout under way now did not bring its plate, whatever its end says
    // when it comes; one the user aborted is no longer under way.
    if (device->isExecuting(Device::DF_LuminescenceMeasurement) ||
        device->isExecuting(Device::DF_AbsorbanceMeasurement)) {
        judge.readoutEnded(boundKey, ReaderJudge::ReadoutEnd::Unfinished);
    }
    QMetaObject::invokeMethod(
        q, [this, location = device->location()] { holdBackLostReader(location); }, Qt::QueuedConnection);
}

void WorkspaceControllerPrivate::holdBackLostReader(const QString& location)
{
    lostDevice = nullptr;
    if (!boundKey.isEmpty()) {
        const ReaderJudge::Loss loss = judge.lost(boundKey, searchNow());
        QStringList why;
        if (loss.fellSilent) {
            why << QStringLiteral("its driver ended the connection after a request it gave up");
        }
        if (loss.readoutFailed) {
            why << QStringLiteral("its last readout failed, so readers that have not failed go first");
        } else if (loss.fellSilent) {
            why << QStringLiteral("it fell silent, so readers that have not failed go first");
        }
        // One pass over the text: a location that holds a marker stays as it is.
        qCInfo(LogCApp).noquote() << QStringLiteral("The reader at %1 is tried again in %2 ms%3.")
                                         .arg(location, QString::number(loss.pause),
                                              why.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral(": ") + why.join(QStringLiteral("; ")));
    }
    // Another reader, or this one after no pause, is tried now.
    pollTimer.start(0);
}
