#include "updaterequest.h"

#include "logging.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace updaterequest {

namespace {
// Set on a reply that this module stopped, to name the reason afterwards
// (Qt only says "Operation canceled").
char const* const StopReasonProperty = "qelStopReason";

// The TLS set-up of a request that names none: the system's certificate
// authorities plus those of the file that SSL_CERT_FILE names, as other
// OpenSSL programs take it (Qt's own back end does not read the variable).
std::optional<QSslConfiguration> defaultConfiguration()
{
    const QString path = qEnvironmentVariable("SSL_CERT_FILE");
    if (path.isEmpty())
        return std::nullopt;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(path, QSsl::Pem);
    if (extra.isEmpty()) {
        qCWarning(LogCApp).noquote() << "No certificates in SSL_CERT_FILE" << path;
        return std::nullopt;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return configuration;
}
} // namespace

bool isHttps(QUrl const& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QNetworkReply* get(QNetworkAccessManager& manager, QUrl const& url, QSslConfiguration const* configuration,
                   int transferTimeout, int totalTimeout, qint64 maximumBytes)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(transferTimeout);
    if (configuration) {
        request.setSslConfiguration(*configuration);
    } else if (isHttps(url)) {
        // Reading the system's certificates takes long: only where they are used.
        if (const auto fromEnvironment = defaultConfiguration())
            request.setSslConfiguration(*fromEnvironment);
    }
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maximumBytes](qint64 received, qint64 total) {
                         if (received > maximumBytes || total > maximumBytes) {
                             qCWarning(LogCApp) << "The update server sends more than" << maximumBytes
                                                << "bytes; the download is stopped.";
                             reply->setProperty(
                                 StopReasonProperty,
                                 QStringLiteral("the answer is larger than %1 bytes").arg(maximumBytes));
                             reply->abort();
                         }
                     });
    // Parented to the reply: it goes with it, and never fires for a reply
    // that finished.
    auto* bound = new QTimer(reply);
    bound->setSingleShot(true);
    QObject::connect(bound, &QTimer::timeout, reply, [reply, totalTimeout]() {
        if (reply->isFinished())
            return;
        reply->setProperty(StopReasonProperty,
                           QStringLiteral("no complete answer within %1 s").arg(totalTimeout / 1000.0));
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, bound, &QTimer::stop);
    bound->start(totalTimeout);
    return reply;
}

QString errorText(QNetworkReply const* reply)
{
    QString const reason = reply->property(StopReasonProperty).toString();
    return reason.isEmpty() ? reply->errorString() : reason;
}

} // namespace updaterequest
