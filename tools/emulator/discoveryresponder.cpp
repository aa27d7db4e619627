/*
 * Answers UDP discovery probes. The socket bound by bind() feeds readDatagrams, which answers each
 * exact query with the reply prefix followed by the compact JSON of the current record. The answer
 * goes back to the sender's address and port. Until setRecord is called, the JSON part is an empty
 * object.
 */
#include "discoveryresponder.h"

#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace qel {
namespace emulator {

namespace {
QByteArray const Query = QByteArrayLiteral("QEL DISCO QUERY");
QByteArray const Reply = QByteArrayLiteral("QEL DISCO PARTY");
} // namespace

DiscoveryResponder::DiscoveryResponder(QObject* parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &DiscoveryResponder::readDatagrams);
}

void DiscoveryResponder::setRecord(QJsonObject record)
{
    m_record = std::move(record);
}

bool DiscoveryResponder::bind(quint16 port)
{
    // ShareAddress with ReuseAddressHint lets other sockets on the host bind the same port. A
    // failed bind returns false.
    return m_socket->bind(QHostAddress::AnyIPv4, port,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
}

quint16 DiscoveryResponder::boundPort() const
{
    // Reports 0 while unbound; after bind(0) it gives the port the system picked.
    return m_socket->localPort();
}

QJsonObject DiscoveryResponder::nodeRecord(QString const& id, quint16 tcpPort, QString const& serial)
{
    return QJsonObject{{"id", id},
                       {"service", "device:com.zelvat.kelvor96"},
                       {"port", static_cast<int>(tcpPort)},
                       {"serial", serial}};
}

void DiscoveryResponder::readDatagrams()
{
    // One readyRead can cover several datagrams, so the loop drains them all.
    while (m_socket->hasPendingDatagrams()) {
        QNetworkDatagram const datagram = m_socket->receiveDatagram();
        // Anything but the exact query is ignored.
        if (datagram.data() != Query)
            continue;
        // No separator sits between the prefix and the JSON text.
        QByteArray const answer = Reply + QJsonDocument(m_record).toJson(QJsonDocument::Compact);
        m_socket->writeDatagram(answer, datagram.senderAddress(),
                                static_cast<quint16>(datagram.senderPort()));
        // Emitted once per answered query, after the reply is written.
        emit queryAnswered();
    }
}

} // namespace emulator
} // namespace qel
