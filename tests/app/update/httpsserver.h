/*
 * Call start or startPlain first: both listen on a free loopback port, and base builds URLs from
 * that port. Routes map an exact request path to a canned Response, and any other path gets a 404.
 * Each connection answers its first complete request header and then closes, unless the route
 * drips. Routes and the request log outlive single tests, so tests that share the server give each
 * case its own paths.
 */
#pragma once

// A small HTTPS server on 127.0.0.1 for the update tests, with a certificate
// made by openssl when the test starts (or, started plain, an HTTP server). It
// answers GET requests from a table of paths and records what was asked for.

#include "testtime.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

namespace qel {
namespace test {

class HttpsServer : public QTcpServer
{
public:
    // A route's canned answer. Status defaults to 200, and headers are sent as given before the
    // server's own.
    struct Response
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // When set: the headers promise 60000 bytes (under every cap), then
        // the body comes one byte per this many milliseconds.
        int dripMs = 0;
    };

    // False when no certificate could be made.
    bool start()
    {
        QString const key = m_dir.filePath("key.pem");
        QString const certificate = m_dir.filePath("certificate.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes", "-keyout", key, "-out", certificate, "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        // A missing openssl, a run longer than the test's wait bound or a non-zero exit all make
        // start fail.
        if (!openssl.waitForFinished(qel::test::waitBound()) || openssl.exitCode() != 0)
            return false;
        QFile keyFile(key);
        QFile certificateFile(certificate);
        if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly))
            return false;
        m_key = QSslKey(keyFile.readAll(), QSsl::Ec);
        m_certificate = QSslCertificate(certificateFile.readAll());
        // Fails if either file does not parse or the port cannot be bound.
        return !m_key.isNull() && !m_certificate.isNull() && listen(QHostAddress::LocalHost);
    }

    bool startPlain()
    {
        // In plain mode base uses http and incomingConnection never starts a TLS handshake.
        m_plain = true;
        return listen(QHostAddress::LocalHost);
    }

    // What a client that trusts this server (and only it) uses.
    QSslConfiguration clientConfiguration() const
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // The CA list is replaced, not extended, so other certificates fail verification.
        configuration.setCaCertificates({m_certificate});
        return configuration;
    }

    QString base() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(QLatin1String(m_plain ? "http" : "https"))
            .arg(serverPort());
    }

    void route(QString const& path, Response response) { m_routes.insert(path, std::move(response)); }
    // A plain 200 with no extra headers; a later route for the same path replaces the earlier one.
    void route(QString const& path, QByteArray body)
    {
        m_routes.insert(path, Response{200, std::move(body), {}});
    }
    // Paths in arrival order, kept across tests; callers count before and after.
    QStringList requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // The socket is parented to the server and deleted once it disconnects.
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // Shared with the lambda so bytes from several readyRead calls add up until the header is
        // complete.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer]() {
            buffer->append(socket->readAll());
            if (!buffer->contains("\r\n\r\n"))
                return;
            // From "GET /a/b HTTP/1.1" the second field gives "/a/b", and a query string stays
            // part of the path.
            QList<QByteArray> const line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            buffer->clear();
            QString const path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
            m_requests << path;
            // An unrouted path gets 404 with the body "not found".
            Response const response = m_routes.value(path, Response{404, "not found", {}});
            QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
            bool length = false;
            for (auto const& [name, value] : response.headers) {
                answer += name + ": " + value + "\r\n";
                // Notes whether the route set its own Content-Length, so a false length can be
                // sent.
                length = length || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
            }
            if (response.dripMs > 0) {
                // The header promises 60000 bytes, and the socket stays open. At one byte per 200
                // ms the full body would take about 12000 seconds, so only a client-side overall
                // limit ends the transfer.
                socket->write(answer + "Content-Length: 60000\r\n\r\n");
                // The timer is the socket's child, so it stops when the socket is deleted.
                auto* drip = new QTimer(socket);
                connect(drip, &QTimer::timeout, socket, [socket]() { socket->write("x"); });
                drip->start(response.dripMs);
                return;
            }
            if (!length)
                answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            // Connection: close plus disconnectFromHost means each connection serves one request.
            answer += "Connection: close\r\n\r\n" + response.body;
            socket->write(answer);
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Without the handshake the QSslSocket carries plain TCP.
        if (!m_plain)
            socket->startServerEncryption();
    }

private:
    QTemporaryDir m_dir;
    QSslKey m_key;
    QSslCertificate m_certificate;
    QHash<QString, Response> m_routes;
    QStringList m_requests;
    bool m_plain = false;
};

} // namespace test
} // namespace qel
