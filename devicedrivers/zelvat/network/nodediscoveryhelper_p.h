#pragma once

#include "network/nodediscoveryhelper.h"

#include "logthrottle.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTimer>

class QUdpSocket;

namespace qel {
namespace devices {
namespace zelvat {

class NodeDiscoveryHelperPrivate
{
public:
    static QByteArray const GREETING;
    static QByteArray const RESPONSE;

    explicit NodeDiscoveryHelperPrivate(NodeDiscoveryHelper* q);

    void rescan();
    void processDiscoveryReply();
    void processDiscoveryResults();
    // Takes one datagram's payload from sender while a scan is open.
    void takeReply(QByteArray const& payload, QString const& sender, quint16 senderPort = 0);
    // A full table makes room for a node of a sender that has fewer nodes
    // than the sender with the most: one sender that answers for thousands of
    // nodes cannot keep every other reader out.
    bool makeRoomFor(QString const& senderKey);
    void removeNode(QString const& id);

    NodeDiscoveryHelper* q;
    QUdpSocket* socket = nullptr;
    QTimer autoScanTimer;
    QTimer resultTimer;
    QMap<QString, int> missCounts;
    QList<QString> seenIds;
    HostMap knownHosts;
    QList<QString> forgottenIds;
    // The sender (address and port) each known node was last heard from, and
    // the number of known nodes per sender.
    QHash<QString, QString> senderOf;
    QHash<QString, int> nodesPerSender;
    LogThrottle throttle;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
