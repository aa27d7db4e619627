#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A minimal HTTP/1.1 server on 127.0.0.1 for download tests: each path answers
// with a scripted raw response or a body without end; a path without one is never answered.
class LocalHttpServer : public QTcpServer
{
public:
    LocalHttpServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

    // A complete response with the given status, extra header lines and body.
    void respond(const QString& path, int status, const QByteArray& body,
                 const QList<QByteArray>& headers = {})
    {
        QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
        for (const QByteArray& header : headers) {
            response += header + "\r\n";
        }
        response +=
            "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        m_responses.insert(path, response);
    }

    // A body without end: after the status line and the header lines, chunk again and
    // again, each time the last one has gone out (interval 0) or every interval ms.
    void stream(const QString& path, const QByteArray& chunk, int intervalMs,
                const QList<QByteArray>& headers = {})
    {
        QByteArray head = "HTTP/1.1 200 OK\r\n";
        for (const QByteArray& header : headers) {
            head += header + "\r\n";
        }
        m_streams.insert(path, {head + "Connection: close\r\n\r\n", chunk, intervalMs});
    }

    // A path whose requests wait, unanswered, until release(): a server that takes its time.
    void hold(const QString& path) { m_held.insert(path); }
    // Answers the requests that wait for the path, and those that come later.
    void release(const QString& path)
    {
        m_held.remove(path);
        const QList<QPointer<QTcpSocket>> waiting = m_waiting.take(path);
        for (const QPointer<QTcpSocket>& socket : waiting) {
            if (socket) {
                reply(socket, path);
            }
        }
    }
    // How many requests for the path wait for release().
    int waiting(const QString& path) const { return m_waiting.value(path).size(); }

private:
    struct Stream
    {
        QByteArray head;
        QByteArray chunk;
        int intervalMs = 0;
    };

    void startStream(QTcpSocket* socket, const Stream& stream)
    {
        socket->write(stream.head);
        const QByteArray chunk = stream.chunk;
        if (stream.intervalMs > 0) {
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket, chunk] { socket->write(chunk); });
            timer->start(stream.intervalMs);
            return;
        }
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, chunk] {
            if (socket->bytesToWrite() < 4 * chunk.size()) {
                socket->write(chunk);
            }
        });
        socket->write(chunk);
    }

    void answer(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n")) {
            return;
        }
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        const QString path = requestLine.value(1);
        if (m_held.contains(path)) {
            m_waiting[path].append(socket);
            return;
        }
        reply(socket, path);
    }

    void reply(QTcpSocket* socket, const QString& path)
    {
        if (m_streams.contains(path)) {
            startStream(socket, m_streams.value(path));
            return;
        }
        if (!m_responses.contains(path)) {
            return;
        }
        socket->write(m_responses.value(path));
        socket->disconnectFromHost();
    }

    QHash<QString, QByteArray> m_responses;
    QHash<QString, Stream> m_streams;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QSet<QString> m_held;
    QHash<QString, QList<QPointer<QTcpSocket>>> m_waiting;
};
