#pragma once

#include <QJsonObject>
#include <QObject>

class QUdpSocket;

namespace qel {
namespace emulator {

// Answers the network discovery query of the driver the way a reader's network
// module does: "QEL DISCO QUERY" in, "QEL DISCO PARTY" and the node record out.
class DiscoveryResponder : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 7311;

    explicit DiscoveryResponder(QObject* parent = nullptr);

    // The record sent after the prefix ("id", "service", "port", "serial", ...).
    void setRecord(QJsonObject record);
    QJsonObject record() const { return m_record; }

    bool bind(quint16 port = DefaultPort);
    quint16 boundPort() const;

    static QJsonObject nodeRecord(QString const& id, quint16 tcpPort, QString const& serial);

signals:
    void queryAnswered();

private:
    void readDatagrams();

    QUdpSocket* m_socket;
    QJsonObject m_record;
};

} // namespace emulator
} // namespace qel
