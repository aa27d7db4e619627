#pragma once

// Peers of the hostile-network test: discovery answers from one socket or many,
// and the bound on binding a well-behaved reader.

#include "testtime.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace qel {
namespace test {

// A reader's discovery record; by default with the serial number the emulator
// reports, so that the reader confirms its record when it starts up.
inline QJsonObject record(QString const& id, QJsonValue const& port,
                          QString const& serial = QStringLiteral("K96-000123"))
{
    return {{"id", id}, {"service", "device:com.zelvat.kelvor96"}, {"port", port}, {"serial", serial}};
}

// Answers every discovery query with all its records, one datagram each.
class DiscoveryFlood : public QObject
{
public:
    bool bind()
    {
        connect(&m_socket, &QUdpSocket::readyRead, this, [this]() { answer(); });
        return m_socket.bind(QHostAddress::AnyIPv4, 7311,
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    }
    QList<QJsonObject> records;

private:
    void answer()
    {
        while (m_socket.hasPendingDatagrams()) {
            QNetworkDatagram const query = m_socket.receiveDatagram();
            for (auto const& entry : qAsConst(records))
                m_socket.writeDatagram(QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(entry).toJson(),
                                       query.senderAddress(), static_cast<quint16>(query.senderPort()));
        }
    }
    QUdpSocket m_socket;
};

// Answers discovery queries as several peers would: the flood's records from
// the socket the queries reach, the readers' own records from a socket of
// their own (another sender), first. Notes when the readers first answered.
class DiscoveryPeers : public QObject
{
public:
    bool bind()
    {
        connect(&m_socket, &QUdpSocket::readyRead, this, [this]() { answer(); });
        for (int i = 0; i < senders.size(); ++i) {
            m_senders.push_back(std::make_unique<QUdpSocket>());
            if (!m_senders.back()->bind(senderAddresses.value(i, QHostAddress(QHostAddress::LocalHost)), 0))
                return false;
            // Encoded once: the senders stand for machines of their own, whose
            // work must not take this process's time from the readers it runs.
            m_senderAnswers << answerOf(senders.at(i));
        }
        // So is the flood: a host of its own, whose bursts must not hold up the
        // readers this process runs on a slow machine.
        for (auto const& entry : qAsConst(flood))
            m_floodAnswers << answerOf(entry);
        return m_socket.bind(QHostAddress::AnyIPv4, 7311,
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
               m_readers.bind(QHostAddress::LocalHost, 0);
    }
    QList<QJsonObject> flood;
    // One record each, from a socket of its own (a sender each), bound to the
    // address of the same index (127.0.0.1 where there is none).
    QList<QJsonObject> senders;
    QList<QHostAddress> senderAddresses;
    QList<QJsonObject> readers;
    bool readersAnswer = true;
    // The senders answer all at once, as a crowd of machines does, instead of
    // spread over the scan; and before the readers' own records or after them.
    bool sendersAtOnce = false;
    bool sendersFirst = false;
    // Where the queries come from: the program's discovery socket.
    quint16 queryPort = 0;
    QElapsedTimer readersFirstAnswered;

private:
    void answer()
    {
        while (m_socket.hasPendingDatagrams()) {
            QNetworkDatagram const query = m_socket.receiveDatagram();
            auto const port = static_cast<quint16>(query.senderPort());
            queryPort = port;
            QHostAddress const to = query.senderAddress();
            if (sendersFirst)
                answerFromSenders(to, port);
            if (readersAnswer) {
                if (!readers.isEmpty() && !readersFirstAnswered.isValid())
                    readersFirstAnswered.start();
                for (auto const& entry : qAsConst(readers))
                    m_readers.writeDatagram(QByteArrayLiteral("QEL DISCO PARTY") +
                                                QJsonDocument(entry).toJson(),
                                            query.senderAddress(), port);
            }
            if (!sendersFirst)
                answerFromSenders(to, port);
            // Each answer starts further on in the flood: a receiver's buffer
            // holds only the first few hundred of them, and each scan should
            // bring nodes the table has not seen.
            for (int i = 0; i < m_floodAnswers.size(); ++i)
                m_socket.writeDatagram(m_floodAnswers.at((m_floodStart + i) % m_floodAnswers.size()), to,
                                       port);
            if (!m_floodAnswers.isEmpty())
                m_floodStart = (m_floodStart + 100) % m_floodAnswers.size();
        }
    }
    static QByteArray answerOf(QJsonObject const& entry)
    {
        return QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(entry).toJson();
    }
    void answerFromSenders(QHostAddress const& to, quint16 port)
    {
        auto const send = [this, to, port](int i) {
            m_senders.at(std::size_t(i))->writeDatagram(m_senderAnswers.at(i), to, port);
        };
        for (int i = 0; i < senders.size(); ++i) {
            if (sendersAtOnce) {
                send(i);
                continue;
            }
            // Spread over two thirds of the scan, as machines of their own
            // answer when they are few and slow.
            QTimer::singleShot(i / 8 * 20, this, [send, i]() { send(i); });
        }
    }
    int m_floodStart = 0;
    std::vector<std::unique_ptr<QUdpSocket>> m_senders;
    QList<QByteArray> m_senderAnswers;
    QList<QByteArray> m_floodAnswers;
    QUdpSocket m_socket;
    QUdpSocket m_readers;
};

// How long a well-behaved reader may take to be bound after its first
// discovery answer, scaled for a loaded machine.
inline qint64 bindBound()
{
    return scaled(10000);
}
// The loopback address `index` places after 127.0.1.1: a machine of its own.
inline QHostAddress loopbackHost(int index)
{
    return QHostAddress(QHostAddress(QStringLiteral("127.0.1.1")).toIPv4Address() + quint32(index));
}

// A listening socket that never accepts: the kernel completes the handshake of
// each connection and queues it, and nothing is ever read or written.
class NeverAcceptingListener
{
public:
    ~NeverAcceptingListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool listen(QHostAddress const& host, quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int const reuse = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(host.toIPv4Address());
        address.sin_port = htons(port);
        return m_fd >= 0 && ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
               ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
               ::listen(m_fd, 128) == 0;
    }

private:
    int m_fd = -1;
};

// Accepts every connection and keeps it, never answering.
inline void holdConnections(QTcpServer& server, QList<QTcpSocket*>& held)
{
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &held]() {
        while (QTcpSocket* socket = server.nextPendingConnection())
            held << socket;
    });
}

// A port nobody listens on: connections to it are refused.
inline quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// A listening socket whose accept queue is full: the handshake of every further
// connection is dropped, so connecting to it hangs as to an unreachable host.
class DroppingListener
{
public:
    ~DroppingListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool listen()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_fd, 0) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        // The one connection the queue holds.
        m_filler.connectToHost(QHostAddress::LocalHost, m_port);
        QSignalSpy connected(&m_filler, &QTcpSocket::connected);
        return m_filler.state() == QAbstractSocket::ConnectedState || connected.wait(qel::test::waitBound());
    }
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    QTcpSocket m_filler;
};
} // namespace test
} // namespace qel
