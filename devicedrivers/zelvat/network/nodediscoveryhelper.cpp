#include "network/nodediscoveryhelper.h"
#include "network/nodediscoveryhelper_p.h"

#include "hid/hidstrings.h"
#include "logcategories.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace qel {
namespace devices {
namespace zelvat {

namespace {

// Node ids and records come from the network: escaped, they cannot forge log lines.
QString loggable(QString const& text, std::size_t limit = hid::LoggedTextLimit)
{
    return QString::fromStdString(hid::escapeControlCharacters(text.toStdString(), limit));
}

} // namespace

QByteArray const NodeDiscoveryHelperPrivate::GREETING = QByteArrayLiteral("QEL DISCO QUERY");
QByteArray const NodeDiscoveryHelperPrivate::RESPONSE = QByteArrayLiteral("QEL DISCO PARTY");

NodeDiscoveryHelperPrivate::NodeDiscoveryHelperPrivate(NodeDiscoveryHelper* q)
    : q(q)
    , throttle(LogCNetwork())
    , traffic(LogCNetwork(), std::chrono::seconds(1))
{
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
            if (!broadcast.isNull())
                socket->writeDatagram(GREETING, broadcast, NodeDiscoveryHelper::DiscoveryPort);
        }
    }
    socket->writeDatagram(GREETING, QHostAddress(QHostAddress::LocalHost),
                          NodeDiscoveryHelper::DiscoveryPort);
    resultTimer.start(NodeDiscoveryHelper::ResultWindowMs);
}

void NodeDiscoveryHelperPrivate::processDiscoveryReply()
{
    // Every pending datagram is taken: a burst of replies may come with a
    // single readyRead.
    while (socket->hasPendingDatagrams()) {
        qint64 const size = socket->pendingDatagramSize();
        if (size < 0 || size > NodeDiscoveryHelper::MaximumReplyBytes) {
            socket->readDatagram(nullptr, 0);
            qCWarning(LogCNetwork) << "Dropping an oversized discovery datagram of" << size << "bytes";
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
    QJsonObject record = QJsonDocument::fromJson(payload.mid(RESPONSE.size())).object();
    QJsonValue const idValue = record.value(QStringLiteral("id"));
    QString const id = idValue.isString() ? idValue.toString() : QString();
    if (forgottenIds.contains(id))
        return;
    // One machine is one sender, however many ports it answers from.
    Q_UNUSED(senderPort)
    QString const senderKey = sender;
    bool const known = knownHosts.contains(id);
    bool const full = !known && knownHosts.size() >= NodeDiscoveryHelper::MaximumKnownHosts;
    auto const endpoint =
        qMakePair(sender, static_cast<quint16>(record.value(QStringLiteral("port")).toInt()));
    if (full && (unreachableEndpoints.contains(endpoint) || !makeRoomFor(senderKey))) {
        throttle.warning("Too many discovered nodes", [&id, &sender]() {
            return QStringLiteral("Too many discovered nodes; ignoring node %1 at %2")
                .arg(loggable(id), sender)
                .toStdString();
        });
        return;
    }
    record.insert(QStringLiteral("address"), sender);
    knownHosts.insert(id, record);
    QString const previousSender = senderOf.value(id);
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
            line = loggable(line, NodeDiscoveryHelper::MaximumReplyBytes);
        qCInfo(LogCNetwork).noquote() << QStringLiteral("New node %1 found at %2:\n\t%3")
                                             .arg(loggable(id), sender, lines.join(QStringLiteral("\n\t")));
    }
    emit q->discoveredMachine(id, record);
    missCounts.insert(id, 0);
    seenIds.append(id);
}

bool NodeDiscoveryHelperPrivate::makeRoomFor(QString const& senderKey)
{
    if (!unreachable.isEmpty()) {
        QString const id = unreachable.takeFirst();
        throttle.log(QtInfoMsg, "Unreachable node dropped for a new node", [&id]() {
            return QStringLiteral(
                       "Node %1 that could not be connected to dropped to make room for a new node")
                .arg(loggable(id))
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
    if (most <= nodesPerSender.value(senderKey) + 1)
        return false;
    // The largest sender's last node in id order goes.
    for (auto it = knownHosts.constEnd(); it != knownHosts.constBegin();) {
        --it;
        QString const id = it.key();
        if (senderOf.value(id) == largest) {
            throttle.log(QtInfoMsg, "Node dropped for a node of another sender", [&id]() {
                return QStringLiteral("Node %1 dropped to make room for a node of another sender")
                    .arg(loggable(id))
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
    missCounts.remove(id);
    unreachable.removeAll(id);
    QString const sender = senderOf.take(id);
    if (!sender.isEmpty() && --nodesPerSender[sender] <= 0)
        nodesPerSender.remove(sender);
}

void NodeDiscoveryHelperPrivate::processDiscoveryResults()
{
    auto const ids = knownHosts.keys();
    for (auto const& id : ids) {
        if (seenIds.contains(id))
            continue;
        int const misses = missCounts.value(id, 0) + 1;
        missCounts.insert(id, misses);
        if (misses >= 3) {
            qCInfo(LogCNetwork).noquote() << "Node vanished:" << loggable(id);
            removeNode(id);
        }
    }
    seenIds.clear();
    forgottenIds.clear();
    emit q->knownHostsChanged(knownHosts);
}

NodeDiscoveryHelper::NodeDiscoveryHelper(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<NodeDiscoveryHelperPrivate>(this))
{
    qRegisterMetaType<HostMap>("qel::devices::zelvat::HostMap");
    connect(&d->resultTimer, &QTimer::timeout, this, [this]() { d->processDiscoveryResults(); });

    d->socket = new QUdpSocket(this);
    connect(d->socket, &QUdpSocket::readyRead, this, [this]() { d->processDiscoveryReply(); });
    if (d->socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0, QAbstractSocket::ShareAddress))
        qCInfo(LogCNetwork) << "Node discovery server bound to port" << d->socket->localPort();
    else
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
    d->knownHosts.insert(host, QJsonObject());
    emit knownHostsChanged(d->knownHosts);
}

void NodeDiscoveryHelper::forgetNode(QString const& id)
{
    d->removeNode(id);
    d->forgottenIds.append(id);
}

void NodeDiscoveryHelper::reportConnection(QString const& address, quint16 port, bool startedUp)
{
    QJsonValue const wantedAddress(address);
    for (auto it = d->knownHosts.cbegin(); it != d->knownHosts.cend(); ++it) {
        QJsonObject const& record = it.value();
        if (record.value(QStringLiteral("address")) != wantedAddress ||
            record.value(QStringLiteral("port")).toDouble() != port)
            continue;
        d->unreachable.removeAll(it.key());
        if (!startedUp)
            d->unreachable.append(it.key());
    }
    auto const endpoint = qMakePair(address, port);
    d->unreachableEndpoints.removeAll(endpoint);
    if (!startedUp) {
        d->unreachableEndpoints.append(endpoint);
        if (d->unreachableEndpoints.size() > MaximumKnownHosts)
            d->unreachableEndpoints.removeFirst();
    }
}

void NodeDiscoveryHelper::rescan()
{
    d->rescan();
}

void NodeDiscoveryHelper::setAutoScan(bool enabled, int msecs)
{
    if (enabled) {
        rescan();
        d->autoScanTimer.start(msecs);
    } else {
        d->autoScanTimer.stop();
    }
}

void NodeDiscoveryHelper::setAutoScan(bool enabled)
{
    setAutoScan(enabled, 5000);
}

} // namespace zelvat
} // namespace devices
} // namespace qel
