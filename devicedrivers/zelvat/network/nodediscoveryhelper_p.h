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

    NodeDiscoveryHelper* q;
    QUdpSocket* socket = nullptr;
    QTimer autoScanTimer;
    QTimer resultTimer;
    QMap<QString, int> missCounts;
    QList<QString> seenIds;
    HostMap knownHosts;
    QList<QString> forgottenIds;

private:
    void takeReply(QByteArray const& payload, QString const& sender);
};

} // namespace zelvat
} // namespace devices
} // namespace qel
