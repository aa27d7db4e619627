#include "updaterequest.h"

#include "logging.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QUrl>

namespace updaterequest {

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
    if (configuration)
        request.setSslConfiguration(*configuration);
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
