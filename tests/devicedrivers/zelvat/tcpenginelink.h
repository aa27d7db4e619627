#pragma once

// Binds a protocol engine to a TCP socket for the tests: received bytes go in
// as reports, queued reports go out, rounds run when the engine asks for one
// or when its next time-out is due. The driver's connection handler does the
// same for real connections.

#include "hid/report/protocolhandler.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <cstring>

namespace qel {
namespace test {

class TcpEngineLink : public QObject
{
public:
    TcpEngineLink(devices::zelvat::hid::report::ProtocolHandler& engine, quint16 port)
        : m_engine(engine)
    {
        m_processTimer.setSingleShot(true);
        m_processTimer.setInterval(0);
        m_timeoutTimer.setSingleShot(true);
        connect(&m_processTimer, &QTimer::timeout, this, &TcpEngineLink::round);
        connect(&m_timeoutTimer, &QTimer::timeout, this, &TcpEngineLink::round);
        connect(&m_socket, &QTcpSocket::readyRead, this, &TcpEngineLink::readReports);
        connect(&m_socket, &QTcpSocket::disconnected, this, [this]() { m_engine.abortCommunication(false); });
        m_engine.registerProcessingRequestedCallback([this]() {
            if (!m_processTimer.isActive())
                m_processTimer.start();
        });
        m_engine.registerSendQueueNewEntryCallback([this]() { flush(); });
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }

    ~TcpEngineLink() override
    {
        m_engine.registerProcessingRequestedCallback({});
        m_engine.registerSendQueueNewEntryCallback({});
    }

    QTcpSocket& socket() { return m_socket; }

private:
    void readReports()
    {
        while (m_socket.bytesAvailable() >= 64) {
            devices::zelvat::hid::hid_report_t report{};
            QByteArray const bytes = m_socket.read(64);
            std::memcpy(report.bytes, bytes.constData(), 64);
            m_engine.addToRecieveQueue(report);
        }
    }

    void flush()
    {
        while (!m_engine.sendQueueEmpty()) {
            auto const report = m_engine.takeFromSendQueue();
            m_socket.write(reinterpret_cast<char const*>(report.bytes), 64);
        }
    }

    void round()
    {
        m_engine.processReports();
        flush();
        if (auto const next = m_engine.nextReportTimeout())
            m_timeoutTimer.start(static_cast<int>(std::max<long long>(1, next->count())));
    }

    devices::zelvat::hid::report::ProtocolHandler& m_engine;
    QTcpSocket m_socket;
    QTimer m_processTimer;
    QTimer m_timeoutTimer;
};

} // namespace test
} // namespace qel
