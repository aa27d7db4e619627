/*
 * Finds nodes on the local networks by UDP broadcast. rescan sends the greeting to every broadcast
 * address of each interface that is up, and to localhost, then opens a result window on
 * resultTimer. processDiscoveryReply reads datagrams and passes those that arrive inside the
 * window to takeReply, which parses the record and either adds a new node, bounded by
 * MaximumKnownHosts, or hands another place of a known node to takeEndpoint. When the window
 * closes, processDiscoveryResults drops nodes that missed three windows and emits
 * knownHostsChanged. knownHosts, endpoints, senderOf and nodesPerSender are changed together, with
 * removeNode clearing a node from all of them.
 */
#include "network/nodediscoveryhelper.h"
#include "network/nodediscoveryhelper_p.h"

#include "logcategories.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <algorithm>
#include <utility>

namespace qel {
namespace devices {
namespace zelvat {

// A reply must start with RESPONSE; the JSON record follows right after it.
QByteArray const NodeDiscoveryHelperPrivate::GREETING = QByteArrayLiteral("QEL DISCO QUERY");
QByteArray const NodeDiscoveryHelperPrivate::RESPONSE = QByteArrayLiteral("QEL DISCO PARTY");

NodeDiscoveryHelperPrivate::NodeDiscoveryHelperPrivate(NodeDiscoveryHelper* q)
    : q(q)
    , throttle(LogCNetwork())
    , places(LogCNetwork())
    , traffic(LogCNetwork(), std::chrono::seconds(1))
{
    // Single-shot: one window per scan, and a new rescan restarts it.
    resultTimer.setSingleShot(true);
}

void NodeDiscoveryHelperPrivate::rescan()
{
    auto const interfaces = QNetworkInterface::allInterfaces();
    for (auto const& networkInterface : interfaces) {
        if (!networkInterface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        auto const entries = networkInterface.addressEntries();
        for (auto const& entry : entries) {
            QHostAddress const broadcast = entry.broadcast();
            // IPv6 entries have no broadcast address and are skipped here.
            if (!broadcast.isNull())
                socket->writeDatagram(GREETING, broadcast, NodeDiscoveryHelper::DiscoveryPort);
        }
    }
    // Localhost is queried as well, so a node on this same machine answers too.
    socket->writeDatagram(GREETING, QHostAddress(QHostAddress::LocalHost),
                          NodeDiscoveryHelper::DiscoveryPort);
    resultTimer.start(NodeDiscoveryHelper::ResultWindowMs);
    // Reset so each scan may extend its window once.
    windowExtended = false;
}

void NodeDiscoveryHelperPrivate::closeWindow()
{
    // std::exchange sets the flag and returns its old value, so only the first timeout that finds
    // datagrams waiting extends the window; the next timeout processes the results whatever is
    // still queued.
    if (socket->hasPendingDatagrams() && !std::exchange(windowExtended, true)) {
        resultTimer.start(NodeDiscoveryHelper::ResultWindowMs);
        return;
    }
    processDiscoveryResults();
}

void NodeDiscoveryHelperPrivate::processDiscoveryReply()
{
    QElapsedTimer spent;
    spent.start();
    // Only this pass reads the socket, and it reads at least one datagram: the
    // socket notifies again while it holds more, which a burst of replies that
    // came with a single readyRead relies on. A readyRead that found nothing
    // to read would leave the socket unwatched.
    for (bool first = true; socket->hasPendingDatagrams(); first = false) {
        // The first datagram is always read; after the budget runs out the rest waits for the
        // socket's next readyRead.
        if (!first && spent.hasExpired(ReplyPassBudgetMs))
            return;
        qint64 const size = socket->pendingDatagramSize();
        // Datagrams that are oversized or of unknown size are read into no buffer at all, which
        // discards them.
        if (size < 0 || size > NodeDiscoveryHelper::MaximumReplyBytes) {
            QHostAddress sender;
            socket->readDatagram(nullptr, 0, &sender);
            // A flood of them comes out as a line and, later, their count.
            throttle.warning("Dropping an oversized discovery datagram", [size, &sender]() {
                return QStringLiteral("Dropping an oversized discovery datagram of %1 bytes from %2")
                    .arg(size)
                    .arg(sender.toString())
                    .toStdString();
            });
            continue;
        }
        QByteArray payload(static_cast<int>(size), Qt::Uninitialized);
        QHostAddress sender;
        quint16 senderPort = 0;
        qint64 const read = socket->readDatagram(payload.data(), payload.size(), &sender, &senderPort);
        if (read < 0)
            continue;
        payload.truncate(static_cast<int>(read));
        // A reply that no scan asked for (late, or sent unasked) is not trusted.
        if (!resultTimer.isActive()) {
            // Checked first so the throttle is skipped entirely when debug output is off.
            if (LogCNetwork().isDebugEnabled())
                traffic.log(QtDebugMsg, "Ignoring a discovery datagram outside a scan", [&sender]() {
                    return QStringLiteral("Ignoring a discovery datagram outside a scan from %1")
                        .arg(sender.toString())
                        .toStdString();
                });
            continue;
        }
        takeReply(payload, sender.toString(), senderPort);
    }
}

void NodeDiscoveryHelperPrivate::takeReply(QByteArray const& payload, QString const& sender,
                                           quint16 senderPort)
{
    if (!payload.startsWith(RESPONSE))
        return;
    auto const replyKey = qMakePair(sender, senderPort);
    auto const parsed = parsedReplies.constFind(replyKey);
    QJsonObject record;
    // Replies are cached by sender and port, and parsed again only when the payload changed.
    if (parsed != parsedReplies.constEnd() && parsed->payload == payload) {
        record = parsed->record;
    } else {
        // Text that is not a JSON object yields an empty record.
        record = QJsonDocument::fromJson(payload.mid(RESPONSE.size())).object();
        // The address always comes from the datagram's source, overwriting whatever the record
        // says.
        record.insert(QStringLiteral("address"), sender);
        if (parsedReplies.size() >= MaximumParsedReplies)
            parsedReplies.clear();
        parsedReplies.insert(replyKey, {payload, record});
    }
    QJsonValue const idValue = record.value(QStringLiteral("id"));
    // A missing or non-string id yields an empty QString.
    QString const id = idValue.isString() ? idValue.toString() : QString();
    // Forgotten ids stay ignored only until the next window closes, when forgottenIds is cleared.
    if (forgottenIds.contains(id))
        return;
    if (recordCheck) {
        QString const refused = recordCheck(record);
        if (!refused.isEmpty()) {
            // Neither listed nor kept: it must not stand for a node the
            // driver would then skip, nor replace the record of a reader.
            throttle.log(QtInfoMsg, "Refusing a discovery record", [&]() {
                return QStringLiteral("Refusing the discovery record of node %1 from %2: %3")
                    .arg(loggableText(id), sender, refused)
                    .toStdString();
            });
            return;
        }
    }
    // One machine is one sender, however many ports it answers from.
    QString const senderKey = sender;
    // A record without a port gives port 0.
    auto const port = static_cast<quint16>(record.value(QStringLiteral("port")).toInt());
    // Any known node with endpoints, from the same place or a new one, goes through takeEndpoint.
    if (knownHosts.contains(id) && endpoints.contains(id)) {
        takeEndpoint(id, record, sender, port);
        return;
    }
    bool const known = knownHosts.contains(id);
    // Only a new id can find the table full.
    bool const full = !known && knownHosts.size() >= NodeDiscoveryHelper::MaximumKnownHosts;
    auto const endpoint = qMakePair(sender, port);
    if (full && (unreachableEndpointSet.contains(endpoint) || !makeRoomFor(senderKey))) {
        throttle.warning("Too many discovered nodes", [&id, &sender]() {
            return QStringLiteral("Too many discovered nodes; ignoring node %1 at %2")
                .arg(loggableText(id), sender)
                .toStdString();
        });
        return;
    }
    // A known id without endpoints, such as one added by addStaticHost, gets the record and its
    // first endpoint here.
    knownHosts.insert(id, record);
    endpoints.insert(id, {newEndpoint(sender, port, record)});
    QString const previousSender = senderOf.value(id);
    // senderOf and nodesPerSender are kept in step: the old sender's count drops, and its entry
    // goes at zero.
    if (previousSender != senderKey) {
        if (!previousSender.isEmpty() && --nodesPerSender[previousSender] <= 0)
            nodesPerSender.remove(previousSender);
        senderOf.insert(id, senderKey);
        ++nodesPerSender[senderKey];
    }
    if (!known) {
        // The JSON text escapes only the ASCII controls; each of its lines is
        // escaped like any other peer text, and only its own breaks stay.
        QStringList lines =
            QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Indented)).split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = loggableText(line, NodeDiscoveryHelper::MaximumReplyBytes);
        qCInfo(LogCNetwork).noquote()
            << QStringLiteral("New node %1 found at %2:\n\t%3")
                   .arg(loggableText(id), sender, lines.join(QStringLiteral("\n\t")));
    }
    emit q->discoveredMachine(id, record);
    // Marked as seen for the current window, and its run of misses starts over.
    missCounts.insert(id, 0);
    seenIds.insert(id);
}

bool NodeDiscoveryHelperPrivate::makeRoomFor(QString const& senderKey)
{
    if (!unreachable.isEmpty()) {
        // Unreachable nodes go first, the one listed longest first.
        QString const id = unreachable.takeFirst();
        throttle.log(QtInfoMsg, "Unreachable node dropped for a new node", [&id]() {
            return QStringLiteral(
                       "Node %1 that could not be connected to dropped to make room for a new node")
                .arg(loggableText(id))
                .toStdString();
        });
        removeNode(id);
        return true;
    }
    QString largest;
    int most = 0;
    for (auto it = nodesPerSender.cbegin(); it != nodesPerSender.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            largest = it.key();
        }
    }
    // Only a sender with at least two more nodes than the newcomer's gives one up: 5 against 3
    // drops a node, 5 against 4 refuses.
    if (most <= nodesPerSender.value(senderKey) + 1)
        return false;
    // The largest sender's last node in id order goes.
    for (auto it = knownHosts.constEnd(); it != knownHosts.constBegin();) {
        --it;
        QString const id = it.key();
        if (senderOf.value(id) == largest) {
            throttle.log(QtInfoMsg, "Node dropped for a node of another sender", [&id]() {
                return QStringLiteral("Node %1 dropped to make room for a node of another sender")
                    .arg(loggableText(id))
                    .toStdString();
            });
            removeNode(id);
            return true;
        }
    }
    return false;
}

void NodeDiscoveryHelperPrivate::removeNode(QString const& id)
{
    knownHosts.remove(id);
    endpoints.remove(id);
    missCounts.remove(id);
    warnedSenders.remove(id);
    unreachable.removeAll(id);
    QString const sender = senderOf.take(id);
    if (!sender.isEmpty() && --nodesPerSender[sender] <= 0)
        nodesPerSender.remove(sender);
}

void NodeDiscoveryHelperPrivate::processDiscoveryResults()
{
    auto const ids = knownHosts.keys();
    for (auto const& id : ids) {
        // Endpoints are pruned for every node, whether or not it answered in this window.
        pruneEndpoints(id);
        if (seenIds.contains(id))
            continue;
        int const misses = missCounts.value(id, 0) + 1;
        missCounts.insert(id, misses);
        // Three windows in a row without a reply drop the node.
        if (misses >= 3) {
            qCInfo(LogCNetwork).noquote() << "Node vanished:" << loggableText(id);
            removeNode(id);
        }
    }
    seenIds.clear();
    // Cleared so a forgotten node can be found again by later scans.
    forgottenIds.clear();
    emit q->knownHostsChanged(knownHosts);
}

NodeDiscoveryHelper::NodeDiscoveryHelper(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<NodeDiscoveryHelperPrivate>(this))
{
    // Registered under this name so HostMap can travel through queued connections.
    qRegisterMetaType<HostMap>("qel::devices::zelvat::HostMap");
    connect(&d->resultTimer, &QTimer::timeout, this, [this]() { d->closeWindow(); });

    d->socket = new QUdpSocket(this);
    connect(d->socket, &QUdpSocket::readyRead, this, [this]() { d->processDiscoveryReply(); });
    // Port 0 lets the system choose the port; replies come back to the port the queries were sent
    // from.
    if (d->socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0, QAbstractSocket::ShareAddress)) {
        qCInfo(LogCNetwork) << "Node discovery server bound to port" << d->socket->localPort();
        // With the system's default buffer a crowd of a few hundred replies
        // overflows it before the event loop reads them.
        d->socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, ReceiveBufferBytes);
        int const granted = d->socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
        // The system may grant less than was asked for, so the value is read back.
        if (granted < ReceiveBufferBytes)
            qCInfo(LogCNetwork) << "Node discovery receive buffer:" << granted << "bytes of"
                                << ReceiveBufferBytes << "asked for; crowds of replies may be cut short";
    } else
        qCCritical(LogCNetwork).noquote()
            << "Node discovery server could not bind:" << d->socket->errorString();

    connect(&d->autoScanTimer, &QTimer::timeout, this, &NodeDiscoveryHelper::rescan);
}

NodeDiscoveryHelper::~NodeDiscoveryHelper() = default;

HostMap NodeDiscoveryHelper::knownHosts() const
{
    return d->knownHosts;
}

void NodeDiscoveryHelper::addStaticHost(QString const& host)
{
    // A static host starts with an empty record and no endpoints.
    d->knownHosts.insert(host, QJsonObject());
    emit knownHostsChanged(d->knownHosts);
}

void NodeDiscoveryHelper::forgetNode(QString const& id)
{
    d->removeNode(id);
    // Marked forgotten so replies still arriving in the current window do not add it again.
    d->forgottenIds.insert(id);
}

void NodeDiscoveryHelper::rescan()
{
    d->rescan();
}

void NodeDiscoveryHelper::setAutoScan(bool enabled, int msecs)
{
    if (enabled) {
        // Scans once at once, then every msecs.
        rescan();
        d->autoScanTimer.start(msecs);
    } else {
        d->autoScanTimer.stop();
    }
}

void NodeDiscoveryHelper::setAutoScan(bool enabled)
{
    // The default period is 5000 ms.
    setAutoScan(enabled, 5000);
}

} // namespace zelvat
} // namespace devices
} // namespace qel
