#pragma once

#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;
class QSslConfiguration;
class QUrl;

// The one way the updaters fetch from their servers: a GET whose redirects
// never leave the server (so never fall back to plain HTTP), that fails after
// `transferTimeout` ms without data and that is stopped past `maximumBytes`.
namespace updaterequest {

bool isHttps(QUrl const& url);
QNetworkReply* get(QNetworkAccessManager& manager, QUrl const& url, QSslConfiguration const* configuration,
                   int transferTimeout, qint64 maximumBytes);

} // namespace updaterequest
