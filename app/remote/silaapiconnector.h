#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUuid>

class RemoteApi;

// Offers the remote API as a SiLA 2 server. The SiLA server library is not part
// of this build: the connector records its configuration and reports that no
// server runs.
class SilaApiConnector
{
public:
    struct Config
    {
        QString ip;
        QString port;
        bool insecure = false;
        QString caCert;
        QString cert;
        QString key;
        QString outCert;
        QUuid uuid;
    };

    SilaApiConnector(QSharedPointer<RemoteApi> api, Config config);
    ~SilaApiConnector();

    const Config& config() const { return m_config; }
    bool isRunning() const { return false; }

private:
    QSharedPointer<RemoteApi> m_api;
    Config m_config;
};
