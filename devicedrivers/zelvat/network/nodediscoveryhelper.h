#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qel {
namespace devices {
namespace zelvat {

class NodeDiscoveryHelperPrivate;

// Node id to the node's record, ordered by id.
using HostMap = QMap<QString, QJsonObject>;

// Finds readers on the local networks: a scan broadcasts "QEL DISCO QUERY" to
// UDP port 7311 on every up interface and to 127.0.0.1, collects the records
// that come back within the scan's window of one second and drops nodes that
// missed three scans in a row.
//
// Replies are outside input: only those that arrive while a scan is open are
// taken, oversized datagrams are dropped, and the number of nodes kept is capped.
// A node id may be claimed from several endpoints (address and port): all are
// kept, up to a bound, and each gets its turn: the one listed is the first
// that answered until its reader fails, then the next. A reader that
// confirmed its node's serial number goes first, and one that failed goes
// behind those not tried yet, so a forged or broken record never holds the
// node's place for good. The socket's receive buffer holds a full table's
// answers.
// Lives on one thread (the main thread); socket and timers deliver there.
class NodeDiscoveryHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qel::devices::zelvat::HostMap knownHosts READ knownHosts NOTIFY knownHostsChanged)

public:
    static constexpr quint16 DiscoveryPort = 7311;
    static constexpr int ResultWindowMs = 1000;
    // Larger datagrams are not a node record; they are dropped unread.
    static constexpr int MaximumReplyBytes = 8 * 1024;
    static constexpr int MaximumKnownHosts = 256;
    static constexpr int MaximumEndpointsPerNode = 4;
    // Asked of the kernel for the socket (it may grant less): the replies of a
    // full table, twice over at the largest size; small replies take far less.
    static constexpr int ReceiveBufferBytes = 2 * MaximumKnownHosts * MaximumReplyBytes;

    explicit NodeDiscoveryHelper(QObject* parent = nullptr);
    ~NodeDiscoveryHelper() override;

    HostMap knownHosts() const;
    Q_INVOKABLE void addStaticHost(QString const& host);
    // Ignores the node's replies until the current scan ends.
    void forgetNode(QString const& id);
    // Records the check refuses (it returns why) are dropped when they are
    // read: they take no place and replace no record. The driver sets it, so
    // that a record it could not use never stands for a node.
    void setRecordCheck(std::function<QString(QJsonObject const&)> check);
    // What a connection to the node at address and port came to: a node whose
    // reader finished its start-up keeps its place in a full table; one that
    // refused, never accepted, closed before its start-up was done or soon
    // after it gives it up to the next node heard of, and its node's next
    // endpoint is listed.
    // `serial` is the serial number the reader reported in its start-up, if
    // it did: the endpoint whose reader confirms its record's is preferred,
    // one that reports another goes behind the others.
    void reportConnection(QString const& address, quint16 port, bool startedUp,
                          QString const& serial = QString());
    // The reader at address and port reports `serial`, not the one its record
    // announced: it goes behind its node's other endpoints. True when one of
    // them is left to try, so that the reader should be let go.
    bool reportOtherSerial(QString const& address, quint16 port, QString const& serial);

signals:
    // The first argument is the node's id, not its IP address (that is the
    // record's "address").
    void knownHostsChanged(qel::devices::zelvat::HostMap hosts);
    void discoveredMachine(QString address, QJsonObject meta);

public slots:
    void rescan();
    void setAutoScan(bool enabled, int msecs);
    void setAutoScan(bool enabled);

private:
    friend class NodeDiscoveryHelperPrivate;
    std::unique_ptr<NodeDiscoveryHelperPrivate> d;
};

} // namespace zelvat
} // namespace devices
} // namespace qel

Q_DECLARE_METATYPE(qel::devices::zelvat::HostMap)
