#include "updaterequest.h"

#include "logging.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <optional>

namespace updaterequest {

namespace {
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
                   int transferTimeout, qint64 maximumBytes)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(transferTimeout);
    if (configuration) {
        request.setSslConfiguration(*configuration);
    } else if (const auto fromEnvironment = defaultConfiguration()) {
        request.setSslConfiguration(*fromEnvironment);
    }
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, maximumBytes](qint64 received, qint64 total) {
                         if (received > maximumBytes || total > maximumBytes) {
                             qCWarning(LogCApp) << "The update server sends more than" << maximumBytes
                                                << "bytes; the download is stopped.";
                             reply->abort();
                         }
                     });
    return reply;
}

} // namespace updaterequest
