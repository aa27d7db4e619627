// The places a node answers from: which of them is listed, which keeps its
// place in a full list, and what connections to them came to. A node id is
// outside input: any machine may claim it, so every place gets its turn and
// none can hold the node's place for good.

#include "network/nodediscoveryhelper.h"
#include "network/nodediscoveryhelper_p.h"

#include "logcategories.h"

#include <QHash>

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {

namespace {

using Endpoint = NodeDiscoveryHelperPrivate::Endpoint;

// Lower goes first: a reader that confirmed its node's serial number, one that
// was a reader, one never tried; then those that failed, former readers first.
int rank(Endpoint const& endpoint)
{
    if (endpoint.failedAt == 0)
        return endpoint.confirmed ? 0 : endpoint.startedUp ? 1 : 2;
    return endpoint.startedUp ? 3 : 4;
}

// Whether a (at index ia) is listed before b (at index ib): by rank, those
// that work in the order they first answered, those that failed in the order
// they failed.
bool goesBefore(Endpoint const& a, int ia, Endpoint const& b, int ib)
{
    int const ra = rank(a);
    int const rb = rank(b);
    if (ra != rb)
        return ra < rb;
    if (ra >= 3)
        return a.failedAt < b.failedAt;
    return ia < ib;
}

// The last of the list's endpoints for which `eligible` holds, by `later`.
template<typename Eligible, typename Later>
int lastOf(QList<Endpoint> const& list, Eligible const& eligible, Later const& later)
{
    int found = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (eligible(list.at(i)) && (found < 0 || later(list.at(i), list.at(found))))
            found = i;
    }
    return found;
}

} // namespace

NodeDiscoveryHelperPrivate::Endpoint
NodeDiscoveryHelperPrivate::newEndpoint(QString const& address, quint16 port, QJsonObject const& record) const
{
    Endpoint endpoint;
    endpoint.address = address;
    endpoint.port = port;
    endpoint.record = record;
    endpoint.seen = true;
    auto const outcome = outcomes.constFind(qMakePair(address, port));
    if (outcome != outcomes.constEnd()) {
        endpoint.startedUp = outcome->startedUp;
        endpoint.confirmed = outcome->confirmed;
        // A reader that answers again after it was gone has restarted: what
        // failed while it was away is no fault of its own.
        endpoint.failedAt = outcome->startedUp ? 0 : outcome->failedAt;
    }
    return endpoint;
}

void NodeDiscoveryHelperPrivate::takeEndpoint(QString const& id, QJsonObject const& record,
                                              QString const& sender, quint16 port)
{
    QList<Endpoint>& list = endpoints[id];
    auto const same = std::find_if(list.begin(), list.end(), [&](Endpoint const& endpoint) {
        return endpoint.address == sender && endpoint.port == port;
    });
    if (same != list.end()) {
        same->record = record;
        if (same->misses > 0 && same->startedUp)
            same->failedAt = 0;
        same->seen = true;
    } else {
        Endpoint const further = newEndpoint(sender, port, record);
        if (list.size() >= NodeDiscoveryHelper::MaximumEndpointsPerNode &&
            !makeRoomForEndpoint(list, further)) {
            warnAboutPlace(id, sender,
                           QStringLiteral("Node %1 answered from more places than are kept; ignoring %2:%3")
                               .arg(loggableText(id), sender)
                               .arg(port));
            return;
        }
        list.append(further);
        // The same id from another place is a reader moved, a second reader
        // with a copied id, or a forged record: never taken silently.
        Endpoint const& listed = list.at(preferredEndpoint(id));
        warnAboutPlace(id, sender,
                       QStringLiteral("Node %1 answered from %2:%3 as well; %4:%5 stays listed until its "
                                      "reader fails")
                           .arg(loggableText(id), sender)
                           .arg(port)
                           .arg(listed.address)
                           .arg(listed.port));
    }
    choosePreferredEndpoint(id);
    emit q->discoveredMachine(id, knownHosts.value(id));
    missCounts.insert(id, 0);
    seenIds.insert(id);
}

bool NodeDiscoveryHelperPrivate::makeRoomForEndpoint(QList<Endpoint>& list, Endpoint const& newcomer)
{
    auto const failedLater = [](Endpoint const& a, Endpoint const& b) { return a.failedAt > b.failedAt; };
    auto const take = [&list](int index) {
        if (index < 0)
            return false;
        list.removeAt(index);
        return true;
    };
    // An endpoint that failed and never was a reader goes first, the one
    // that would be tried last; a newcomer like it takes no place.
    if (newcomer.failedAt != 0 && !newcomer.startedUp)
        return false;
    if (take(lastOf(
            list, [](Endpoint const& e) { return e.failedAt != 0 && !e.startedUp; }, failedLater)))
        return true;
    // Then the last never tried of the sender with the most places, when it
    // holds more than half of them and more than the newcomer's sender: one
    // machine cannot take every place by answering from several ports. A
    // former reader keeps its place, and one coming back takes the place of
    // the last one never tried in any case.
    QHash<QString, int> places;
    for (auto const& endpoint : qAsConst(list))
        ++places[endpoint.address];
    QString crowded;
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        if (crowded.isEmpty() || it.value() > places.value(crowded))
            crowded = it.key();
    }
    int const most = places.value(crowded);
    bool const crowdedMore =
        2 * most > NodeDiscoveryHelper::MaximumEndpointsPerNode && most > places.value(newcomer.address) + 1;
    auto const index = [](Endpoint const&, Endpoint const&) { return true; };
    return take(lastOf(
        list,
        [&](Endpoint const& e) {
            return !e.startedUp && (newcomer.startedUp || (crowdedMore && e.address == crowded));
        },
        index));
}

int NodeDiscoveryHelperPrivate::preferredEndpoint(QString const& id) const
{
    auto const found = endpoints.constFind(id);
    if (found == endpoints.constEnd())
        return -1;
    QList<Endpoint> const& list = *found;
    int chosen = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (chosen < 0 || goesBefore(list.at(i), i, list.at(chosen), chosen))
            chosen = i;
    }
    return chosen;
}

void NodeDiscoveryHelperPrivate::choosePreferredEndpoint(QString const& id)
{
    int const index = preferredEndpoint(id);
    if (index >= 0 && knownHosts.contains(id))
        knownHosts.insert(id, endpoints.value(id).at(index).record);
}

void NodeDiscoveryHelperPrivate::pruneEndpoints(QString const& id)
{
    auto found = endpoints.find(id);
    if (found == endpoints.end())
        return;
    QList<Endpoint>& list = *found;
    for (Endpoint& endpoint : list) {
        endpoint.misses = endpoint.seen ? 0 : endpoint.misses + 1;
        endpoint.seen = false;
    }
    // The node's last endpoint goes with the node.
    for (int i = list.size() - 1; i >= 0 && list.size() > 1; --i) {
        if (list.at(i).misses >= 3)
            list.removeAt(i);
    }
    choosePreferredEndpoint(id);
}

void NodeDiscoveryHelperPrivate::warnAboutPlace(QString const& id, QString const& sender, QString const& text)
{
    // Per node and sender, so that a copy of one id does not hide the lines
    // about another; a node claimed from many machines is summed up.
    constexpr int NamedSenders = 8;
    QSet<QString>& named = warnedSenders[id];
    bool const ownLine = named.contains(sender) || named.size() < NamedSenders;
    if (ownLine)
        named.insert(sender);
    QString const kind = QStringLiteral("Node %1 answered from %2")
                             .arg(loggableText(id), ownLine ? sender : QStringLiteral("further places"));
    places.warning(kind.toStdString(), [&text]() { return text.toStdString(); });
}

void NodeDiscoveryHelperPrivate::noteOutcome(EndpointKey const& key, Outcome const& outcome)
{
    if (!outcomes.contains(key)) {
        if (outcomeOrder.size() >= MaximumOutcomes)
            outcomes.remove(outcomeOrder.takeFirst());
        outcomeOrder.append(key);
    }
    outcomes.insert(key, outcome);
}

void NodeDiscoveryHelper::setRecordCheck(std::function<QString(QJsonObject const&)> check)
{
    d->recordCheck = std::move(check);
}

void NodeDiscoveryHelper::reportConnection(QString const& address, quint16 port, bool startedUp,
                                           QString const& serial)
{
    auto const key = qMakePair(address, port);
    NodeDiscoveryHelperPrivate::Outcome outcome = d->outcomes.value(key);
    qint64 const failedAt = ++d->failures;
    bool anyOther = false;
    bool anyConfirmed = false;
    for (auto it = d->endpoints.begin(); it != d->endpoints.end(); ++it) {
        QString const& id = it.key();
        bool touched = false;
        for (auto& endpoint : it.value()) {
            if (endpoint.address != address || endpoint.port != port)
                continue;
            touched = true;
            QString const announced = endpoint.record.value(QStringLiteral("serial")).toString();
            // A record without a serial number is neither confirmed nor belied.
            bool const other = startedUp && !serial.isEmpty() && !announced.isEmpty() && serial != announced;
            if (!startedUp || other) {
                endpoint.failedAt = failedAt;
                endpoint.confirmed = false;
            } else {
                endpoint.failedAt = 0;
                endpoint.startedUp = true;
                endpoint.confirmed = !serial.isEmpty() && serial == announced;
                anyConfirmed = anyConfirmed || endpoint.confirmed;
            }
            if (other) {
                anyOther = true;
                d->throttle.warning("Reader with another serial number", [&]() {
                    return QStringLiteral("The reader at %1:%2 reports the serial number %3, node %4 "
                                          "announced %5")
                        .arg(address)
                        .arg(port)
                        .arg(loggableText(serial), loggableText(id), loggableText(announced))
                        .toStdString();
                });
            }
        }
        if (!touched)
            continue;
        d->choosePreferredEndpoint(id);
        // A node is unreachable when no endpoint of it is left to try and
        // none was ever a reader.
        auto const& list = it.value();
        bool const anyLeft = std::any_of(list.cbegin(), list.cend(), [](auto const& endpoint) {
            return endpoint.failedAt == 0 || endpoint.startedUp;
        });
        d->unreachable.removeAll(id);
        if (!anyLeft)
            d->unreachable.append(id);
    }
    if (!startedUp || anyOther) {
        outcome.failedAt = failedAt;
        outcome.confirmed = false;
    } else {
        outcome.failedAt = 0;
        outcome.startedUp = true;
        outcome.confirmed = anyConfirmed;
    }
    d->noteOutcome(key, outcome);
    if (d->unreachableEndpointSet.remove(key))
        d->unreachableEndpoints.removeAll(key);
    if (!startedUp) {
        d->unreachableEndpoints.append(key);
        d->unreachableEndpointSet.insert(key);
        if (d->unreachableEndpoints.size() > MaximumKnownHosts)
            d->unreachableEndpointSet.remove(d->unreachableEndpoints.takeFirst());
    }
}

bool NodeDiscoveryHelper::reportOtherSerial(QString const& address, quint16 port, QString const& serial)
{
    reportConnection(address, port, true, serial);
    // Another place of the same node that has not failed is left to try.
    for (auto it = d->endpoints.cbegin(); it != d->endpoints.cend(); ++it) {
        auto const& list = it.value();
        bool const here = std::any_of(list.cbegin(), list.cend(), [&](auto const& endpoint) {
            return endpoint.address == address && endpoint.port == port;
        });
        if (here && std::any_of(list.cbegin(), list.cend(),
                                [](auto const& endpoint) { return endpoint.failedAt == 0; }))
            return true;
    }
    return false;
}

} // namespace zelvat
} // namespace devices
} // namespace qel
