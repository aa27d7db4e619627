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
} // namespace

void WorkspaceControllerPrivate::pollDevice()
{
    if (!workspace) {
        return;
    }
    if (const auto current = workspace->currentDevice(); current && !current->isOpen()) {
        workspace->setCurrentDevice({});
    }
    const auto inTrial = [this](const QString& key) {
        return std::any_of(trials.cbegin(), trials.cend(),
                           [&key](const Trial& trial) { return trial.key == key; });
    };
    const auto pending = [this](const QString& key) {
        return std::any_of(pendingCandidates.cbegin(), pendingCandidates.cend(),
                           [&key](const DeviceInfo& info) { return heldBackKey(info) == key; });
    };
    // A pass through many readers takes long (those that failed before come
    // in a pass of their own); a reader that appears meanwhile does not wait
    // for its end.
    const bool relisting = !pendingCandidates.isEmpty() && sinceListing.hasExpired(pollInterval.count());
    if (pendingCandidates.isEmpty() || relisting) {
        const QList<DeviceInfo> listing = DeviceBroker::availableDevices();
        sinceListing.start();
        // Readers never tried and readers that failed nothing of their own, in
        // the listing's order, those that started up before first, those their
        // driver gave up last, and those lost since they were bound; readers
        // that failed on their own, apart.
        QList<DeviceInfo> fresh;
        QList<DeviceInfo> givenUp;
        QList<DeviceInfo> relapsed;
        QList<DeviceInfo> due;
        int returningServed = 0;
        for (const DeviceInfo& info : listing) {
            const QString key = heldBackKey(info);
            if (inTrial(key) || pending(key)) {
                continue;
            }
            const auto held = heldBack.constFind(key);
            if (held == heldBack.constEnd()) {
                fresh << info;
            } else if (held->retryAt > searchNow()) {
                continue;
            } else if (held->relapsed) {
                relapsed << info;
            } else if (held->startedUp && !held->givenUp) {
                fresh.insert(returningServed++, info);
            } else if (held->startedUp) {
                givenUp << info;
            } else if (held->returnsEarly()) {
                fresh << info;
            } else {
                due << info;
            }
        }
        fresh += givenUp;
        // A reader lost since it was bound, whatever it did before, has had its
        // turn: were it tried beside the others, the first to start up would be
        // bound again, and the reader that fails would keep a good one out. It
        // comes after every reader that has not failed, ahead of those whose
        // start-up was cut short, which wait for a place that falls free.
        auto lastTurn = std::find_if(fresh.crbegin(), fresh.crend(), [this](const DeviceInfo& info) {
            const auto held = heldBack.constFind(heldBackKey(info));
            return held == heldBack.constEnd() || held->startedUp || held->cutShort == 0;
        });
        int at = int(std::distance(lastTurn, fresh.crend()));
        for (const DeviceInfo& info : qAsConst(relapsed)) {
            fresh.insert(at++, info);
        }
        // A failure long past is forgotten.
        const qint64 now = searchNow();
        for (auto it = heldBack.begin(); it != heldBack.end();) {
            it = now - it->retryAt > heldBackPeriod.count() ? heldBack.erase(it) : std::next(it);
        }
        if (relisting) {
            pendingCandidates = fresh + pendingCandidates;
        } else {
            // Readers that failed come in a pass of their own, after every
            // other reader has had its turn.
            pendingCandidates = fresh.isEmpty() && trials.isEmpty() ? due : fresh;
        }
    }
    // Readers that answer something and then never finish their start-up do
    // not keep the places of those waiting.
    makeRoomForWaitingReaders();
    // Many discovered readers are tried over several passes, so that the event
    // loop (and with it a request to quit) is never held up for long.
    QElapsedTimer spent;
    spent.start();
    while (!pendingCandidates.isEmpty() && spent.elapsed() < PollBudget && trials.size() < maximumTrials) {
        const DeviceInfo info = pendingCandidates.takeFirst();
        if (!isKelvor96(info)) {
            qCInfo(LogCApp) << "Incompatible device:" << info;
            continue;
        }
        if (inTrial(heldBackKey(info))) {
            continue;
        }
        if (hasRelapsed(heldBackKey(info))) {
            // A reader that appeared while it waited goes ahead of it too.
            const auto hasTurn = [this](const DeviceInfo& other) {
                const auto held = heldBack.constFind(heldBackKey(other));
                return isKelvor96(other) &&
                       (held == heldBack.constEnd() || (held->startedUp && !held->relapsed));
            };
            const auto last = std::find_if(pendingCandidates.crbegin(), pendingCandidates.crend(), hasTurn);
            if (last != pendingCandidates.crend()) {
                pendingCandidates.insert(int(std::distance(last, pendingCandidates.crend())), info);
                continue;
            }
            // It waits until the readers tried ahead of it have bound, failed
            // or had the time their start-up may take; those after it wait too.
            if (untilRelapsedMayStart() >= 0) {
                pendingCandidates.prepend(info);
                break;
            }
        }
        qCInfo(LogCApp) << "Attempting to open device" << info;
        QSharedPointer<Device> candidate(DeviceBroker::createDevice(info, false));
        if (!candidate || !candidate->open()) {
            qCWarning(LogCApp) << "Failed to open device.";
            holdBack(heldBackKey(info));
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
    const qint64 relapsedWait =
        !pendingCandidates.isEmpty() && hasRelapsed(heldBackKey(pendingCandidates.first()))
            ? untilRelapsedMayStart()
            : -1;
    qint64 next = pendingCandidates.isEmpty() || trials.size() >= maximumTrials || relapsedWait >= 0
                      ? pollInterval.count()
                      : 0;
    // While readers wait, the next trial to reach its bound gives way then,
    // not with the poll after.
    const qint64 nextTrialBound = untilNextTrialBound();
    if (!pendingCandidates.isEmpty() && nextTrialBound >= 0) {
        next = std::min(next, nextTrialBound);
    }
    if (relapsedWait >= 0) {
        next = std::min(next, relapsedWait);
    }
    pollTimer.start(int(next));
}

void WorkspaceControllerPrivate::makeRoomForWaitingReaders()
{
    if (trials.size() < maximumTrials || pendingCandidates.isEmpty()) {
        return;
    }
    int fresh = int(
        std::count_if(pendingCandidates.cbegin(), pendingCandidates.cend(), [this](const DeviceInfo& info) {
            return isKelvor96(info) && !heldBack.contains(heldBackKey(info));
        }));
    // A reader whose start-up was cut short has had its turn: it waits for a
    // place that falls free instead of cutting another reader's turn short.
    int wanted = int(
        std::count_if(pendingCandidates.cbegin(), pendingCandidates.cend(), [this](const DeviceInfo& info) {
            const auto held = heldBack.constFind(heldBackKey(info));
            return held == heldBack.constEnd() || held->startedUp || held->cutShort == 0;
        }));
    // Readers that failed before make room for those never tried, then the
    // oldest trials past their bound; trials are kept in the order they started.
    for (int i = 0; i < trials.size() && fresh > 0;) {
        if (trials.at(i).retried) {
            abandonTrial(i, "makes room for a reader not tried yet", Outcome::Failed);
            --fresh;
            --wanted;
        } else {
            ++i;
        }
    }
    for (int i = 0; i < trials.size() && wanted > 0;) {
        if (trials.at(i).started.hasExpired(trials.at(i).bound)) {
            abandonTrial(i, "did not finish its start-up while other readers wait", Outcome::CutShort);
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

bool WorkspaceControllerPrivate::hasRelapsed(const QString& key) const
{
    const auto held = heldBack.constFind(key);
    return held != heldBack.constEnd() && held->relapsed;
}

qint64 WorkspaceControllerPrivate::untilRelapsedMayStart() const
{
    qint64 wait = -1;
    for (const Trial& trial : trials) {
        // Readers that failed or had their start-up cut short have had their turn.
        const auto held = heldBack.constFind(trial.key);
        const bool hadTurn = held != heldBack.constEnd() && (held->relapsed || held->cutShort > 0);
        if (trial.retried || hadTurn || trial.started.hasExpired(trial.bound)) {
            continue;
        }
        // At least a millisecond, so that a poll then finds the bound passed.
        wait = std::max(wait, std::max<qint64>(1, trial.bound - trial.started.elapsed()));
    }
    return wait;
}

void WorkspaceControllerPrivate::abandonTrial(int index, const char* reason, Outcome outcome)
{
    Trial trial = trials.takeAt(index);
    for (const auto& connection : qAsConst(trial.connections)) {
        QObject::disconnect(connection);
    }
    qCWarning(LogCApp).noquote() << QStringLiteral("The reader at %1 %2; it is tried again later.")
                                        .arg(trial.device->location(), QLatin1String(reason));
    holdBack(trial.key, outcome);
    trial.device->close();
    QTimer::singleShot(0, q, [keep = trial.device] {});
}

void WorkspaceControllerPrivate::startTrial(const QSharedPointer<Device>& device)
{
    Trial trial{device, heldBackKey(device->deviceInfo()), {}, {}, trialStartupBound.count(), false};
    trial.started.start();
    const auto held = heldBack.constFind(trial.key);
    if (held != heldBack.constEnd()) {
        trial.retried = !held->returnsEarly();
        trial.bound <<= std::min(held->cutShort, 2);
    }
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
        holdBack(trial.key);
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
    pollTimer.stop();
    qCInfo(LogCApp) << "Connected to device.";
    boundKey = heldBackKey(device->deviceInfo());
    boundSince = searchNow();
    boundWorked = false;
    boundReadOut = false;
    Device* const raw = device.data();
    QObject::connect(raw, &Device::executed, q, [this, raw](Device::DeviceFeature feature, bool ok) {
        if (!ok || workspace.isNull() || workspace->currentDevice().data() != raw) {
            return;
        }
        boundWorked = true;
        if (feature == Device::DF_LuminescenceMeasurement || feature == Device::DF_AbsorbanceMeasurement) {
            boundReadOut = true;
        }
    });
    QObject::connect(raw, &Device::openChanged, q,
                     [this, raw](bool open) { onDeviceOpenChanged(raw, open); });
    QObject::connect(raw, &Device::errorChanged, q, [this, raw] {
        // Later errors (or their clearing) leave the reason as it was said.
        if (raw == lostDevice && raw->errorCode() == ERROR_DEVICE_TIMEOUT) {
            lostGivenUp = true;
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
    // A reader that served a while, or read a plate, starts its count of
    // failures afresh.
    if (boundReadOut || (searchNow() - boundSince > heldBackPeriod.count())) {
        heldBack.remove(boundKey);
    }
    // A driver that gives a connection up closes it first and gives its reason
    // right after, in the same call: the reader is held back on the next turn
    // of the event loop, when that has been said.
    lostDevice = device;
    lostGivenUp = device->errorCode() == ERROR_DEVICE_TIMEOUT;
    QMetaObject::invokeMethod(
        q, [this, location = device->location()] { holdBackLostReader(location); }, Qt::QueuedConnection);
}

void WorkspaceControllerPrivate::holdBackLostReader(const QString& location)
{
    const bool givenUp = std::exchange(lostGivenUp, false);
    lostDevice = nullptr;
    if (!boundKey.isEmpty()) {
        const Outcome outcome = !givenUp      ? Outcome::Served
                                : boundWorked ? Outcome::GivenUp
                                              : Outcome::Stalled;
        const qint64 pause = holdBack(boundKey, outcome);
        // A reader that served longer than failures are remembered works; one
        // lost sooner comes back behind those that have not failed.
        heldBack[boundKey].relapsed = !(searchNow() - boundSince > heldBackPeriod.count());
        // One pass over the text: a location that holds a marker stays as it is.
        qCInfo(LogCApp).noquote()
            << QStringLiteral("The reader at %1 is tried again in %2 ms%3.")
                   .arg(location, QString::number(pause),
                        givenUp
                            ? QStringLiteral(": its driver ended the connection after a request it gave up")
                            : QString());
    }
    pollTimer.start(int(pollInterval.count()));
}

qint64 WorkspaceControllerPrivate::holdBack(const QString& key, Outcome outcome)
{
    HeldBack& held = heldBack[key];
    // A reader whose binding came to nothing has not started up for what the
    // search is concerned: it waits for a pass of its own.
    held.startedUp = outcome != Outcome::Stalled &&
                     (held.startedUp || outcome == Outcome::Served || outcome == Outcome::GivenUp);
    held.givenUp = outcome == Outcome::GivenUp || outcome == Outcome::Stalled;
    held.cutShort = outcome == Outcome::CutShort ? std::min(held.cutShort + 1, 16) : 0;
    // A request the driver gave up, once the reader did some work, says
    // nothing of whether the reader can be reached: its next try does.
    if (outcome != Outcome::GivenUp) {
        held.failures = std::min(held.failures + 1, 16);
    }
    // Giving way to others is no failure of the reader's: its pause does not grow.
    const int doublings = outcome == Outcome::CutShort || outcome == Outcome::GivenUp ? 0 : held.failures - 1;
    const qint64 pause = std::min<qint64>(pollInterval.count() << doublings, heldBackPeriod.count());
    held.retryAt = searchNow() + pause;
    return pause;
}
