#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A minimal HTTP/1.1 server on 127.0.0.1 for download tests: each path answers
// with a scripted raw response; a path without one is never answered.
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

private:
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
        if (!m_responses.contains(path)) {
            return;
        }
        socket->write(m_responses.value(path));
        socket->disconnectFromHost();
    }

    QHash<QString, QByteArray> m_responses;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
