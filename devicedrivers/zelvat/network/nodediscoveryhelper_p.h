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
    // A full table makes room for a new node: a node whose reader failed or
    // closed before its start-up was done goes first, otherwise one of the
    // sender (address) with the most nodes when that sender has more than the
    // new node's: one machine that answers for thousands of nodes cannot keep
    // every other reader out.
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
    // Known nodes whose reader refused, never accepted or closed before its
    // start-up was done, oldest first.
    QList<QString> unreachable;
    // Address and port of those readers, oldest first: a full
    // table takes no new node that names one of them, so a flood of records
    // pointing at a dead endpoint cannot take each place that falls free.
    QList<QPair<QString, quint16>> unreachableEndpoints;
    // The sender (address) each known node was last heard from, and
    // the number of known nodes per sender.
    QHash<QString, QString> senderOf;
    QHash<QString, int> nodesPerSender;
    LogThrottle throttle;
    // Datagrams outside a scan, summarised per second like the reader traffic.
    LogThrottle traffic;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
