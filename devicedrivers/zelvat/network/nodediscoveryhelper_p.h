#pragma once

#include "network/nodediscoveryhelper.h"

#include "hid/hidstrings.h"
#include "logthrottle.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTimer>

#include <functional>

class QUdpSocket;

namespace qel {
namespace devices {
namespace zelvat {

// Node ids and records come from the network: escaped, they cannot forge log lines.
inline QString loggableText(QString const& text, std::size_t limit = hid::LoggedTextLimit)
{
    return QString::fromStdString(hid::escapeControlCharacters(text.toStdString(), limit));
}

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
        // When its reader last refused, never answered, closed soon after its
        // start-up or turned out to be another reader (a running count, 0:
        // it did not since it last came back); whether its reader ever
        // finished a start-up, and whether it did with the serial number the
        // record names.
        qint64 failedAt = 0;
        bool startedUp = false;
        bool confirmed = false;
    };
    // What connections to an endpoint came to, kept when the endpoint loses
    // its place in its node's list or its node goes: an endpoint that failed
    // does not come back as one never tried, one that was a reader does.
    struct Outcome
    {
        qint64 failedAt = 0;
        bool startedUp = false;
        bool confirmed = false;
    };
    using EndpointKey = QPair<QString, quint16>;
    static constexpr int MaximumOutcomes = 4 * NodeDiscoveryHelper::MaximumKnownHosts;

    void rescan();
    // A pass over the datagrams the socket holds: it takes what it can within
    // ReplyPassBudgetMs and leaves the rest to the socket's next notification,
    // so that a flood of replies does not hold up the readers, timers and
    // other work of this thread.
    static constexpr qint64 ReplyPassBudgetMs = 50;
    void processDiscoveryReply();
    // Replies the socket still holds when the window closes came within it:
    // the window stays open once more for as long again, then closes whatever
    // is left, so that a flood cannot keep it open.
    void closeWindow();
    void processDiscoveryResults();
    // Takes one datagram's payload from sender while a scan is open.
    void takeReply(QByteArray const& payload, QString const& sender, quint16 senderPort = 0);
    // A further endpoint of the known node id, or a new record of one of its endpoints.
    void takeEndpoint(QString const& id, QJsonObject const& record, QString const& sender, quint16 port);
    // A new endpoint with what its earlier connections came to.
    Endpoint newEndpoint(QString const& address, quint16 port, QJsonObject const& record) const;
    // The endpoint listed for id: one whose reader confirmed its serial
    // number, then one that was a reader, then one never tried, in the order
    // they first answered; when all failed, one that was a reader, then the
    // one that failed longest ago.
    int preferredEndpoint(QString const& id) const;
    void choosePreferredEndpoint(QString const& id);
    // A full list makes room for a further endpoint: one that failed and
    // never was a reader gives up its place first, then one never tried of a
    // sender that holds most places; a former reader keeps its place. False
    // when the newcomer gets none.
    bool makeRoomForEndpoint(QList<Endpoint>& list, Endpoint const& newcomer);
    void warnAboutPlace(QString const& id, QString const& sender, QString const& text);
    void noteOutcome(EndpointKey const& key, Outcome const& outcome);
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
    bool windowExtended = false;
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
    QHash<EndpointKey, Outcome> outcomes;
    QList<EndpointKey> outcomeOrder;
    // Tells records the driver cannot use; empty: every record is kept.
    std::function<QString(QJsonObject const&)> recordCheck;
    LogThrottle throttle;
    // Warnings about the places of one node, per node and sender: a copy of
    // one id does not hide those of another.
    LogThrottle places;
    QHash<QString, QSet<QString>> warnedSenders;
    // Datagrams outside a scan, summarised per second like the reader traffic.
    LogThrottle traffic;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
