#pragma once

#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;
class QSslConfiguration;
class QString;
class QUrl;

// The one way the updaters fetch from their servers: a GET whose redirects
// never leave the server (so never fall back to plain HTTP), that fails after
// `transferTimeout` ms without data, after `totalTimeout` ms in all (a server
// that sends a byte now and then would otherwise keep it open for days) and
// that is stopped past `maximumBytes`.
namespace updaterequest {

bool isHttps(QUrl const& url);
QNetworkReply* get(QNetworkAccessManager& manager, QUrl const& url, QSslConfiguration const* configuration,
                   int transferTimeout, int totalTimeout, qint64 maximumBytes);
// Why a finished reply failed, for the log: the bound it overran, else Qt's text.
QString errorText(QNetworkReply const* reply);

} // namespace updaterequest
