#pragma once

#include "network/nodediscoveryhelper.h"

#include <QByteArray>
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
    void takeReply(QByteArray const& payload, QString const& sender);

    NodeDiscoveryHelper* q;
    QUdpSocket* socket = nullptr;
    QTimer autoScanTimer;
    QTimer resultTimer;
    QMap<QString, int> missCounts;
    QList<QString> seenIds;
    HostMap knownHosts;
    QList<QString> forgottenIds;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
