#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

class RemoteApi;
class SilaApiConnectorPrivate;

// Puts the remote API on the network as a SiLA 2 server with the
// LockController and ApplicationController features, announced over mDNS.
// Made on the GUI thread by the workspace controller when the program is
// started with "sila"; a server that cannot start is logged, and the program
// runs on without it.
class SilaApiConnector : public QObject
{
    Q_OBJECT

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
    ~SilaApiConnector() override;

    bool isRunning() const;
    // The port the server listens on, 0 when it does not run.
    int port() const;

private:
    friend class SilaApiConnectorPrivate;
    SilaApiConnectorPrivate* const d;
};
