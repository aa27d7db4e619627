#pragma once

#include "network/nodediscoveryhelper.h"

#include "logthrottle.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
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

    // One place a node answered from: the sender's address and the port its
    // record names, with the record it sent from there.
    struct Endpoint
    {
        QString address;
        quint16 port = 0;
        QJsonObject record;
        // Scans in a row without a reply from here, and whether this scan had one.
        int misses = 0;
        bool seen = false;
        // When its reader last refused, never answered or closed before its
        // start-up was done (a running count, 0: it did not); and whether
        // its reader started up with the serial number the record names.
        qint64 failedAt = 0;
        bool confirmed = false;
    };

    void rescan();
    void processDiscoveryReply();
    void processDiscoveryResults();
    // Takes one datagram's payload from sender while a scan is open.
    void takeReply(QByteArray const& payload, QString const& sender, quint16 senderPort = 0);
    // A further endpoint of the known node id, or a new record of one of its endpoints.
    void takeEndpoint(QString const& id, QJsonObject const& record, QString const& sender, quint16 port);
    // The endpoint listed for id: the first to answer among those whose
    // readers did not fail, one whose reader confirmed its serial number
    // before the others; when all failed, the one that failed longest ago.
    int preferredEndpoint(QString const& id) const;
    void choosePreferredEndpoint(QString const& id);
    void pruneEndpoints(QString const& id);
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
    // Looked up once per reply: sets, so that a crowd's scan costs no scan of its own.
    QSet<QString> seenIds;
    HostMap knownHosts;
    QSet<QString> forgottenIds;
    // Known nodes whose reader refused, never accepted or closed before its
    // start-up was done, oldest first.
    QList<QString> unreachable;
    // Address and port of those readers, oldest first: a full
    // table takes no new node that names one of them, so a flood of records
    // pointing at a dead endpoint cannot take each place that falls free.
    QList<QPair<QString, quint16>> unreachableEndpoints;
    QSet<QPair<QString, quint16>> unreachableEndpointSet;
    // The last reply from each sender (address and UDP port) with its parsed
    // record: a machine answers every scan with the same bytes, which need
    // not be parsed again. Emptied when it holds more than MaximumParsedReplies.
    struct ParsedReply
    {
        QByteArray payload;
        QJsonObject record;
    };
    static constexpr int MaximumParsedReplies = 2 * NodeDiscoveryHelper::MaximumKnownHosts;
    QHash<QPair<QString, quint16>, ParsedReply> parsedReplies;
    // The sender (address) each known node was last heard from, and
    // the number of known nodes per sender.
    QHash<QString, QString> senderOf;
    QHash<QString, int> nodesPerSender;
    // Every endpoint that answered for a known node, in the order they first
    // answered (at most MaximumEndpointsPerNode).
    QHash<QString, QList<Endpoint>> endpoints;
    qint64 failures = 0;
    LogThrottle throttle;
    // Datagrams outside a scan, summarised per second like the reader traffic.
    LogThrottle traffic;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
