/*
 * Connects the application's RemoteApi to a SiLA 2 server. The constructor settles a persistent
 * server UUID and fills in the server information. It creates the LockController and
 * ApplicationController features around the API and registers them with definitions from Qt
 * resources. It then starts the server, either unencrypted on loopback or over TLS with given or
 * self-signed credentials, and on success announces it through mDNS. Name changes reach discovery
 * from gRPC threads through queued calls. The destructor tears down in order: signals, discovery,
 * pending API commands, executions, the server, then the private data.
 */
#include "silaapiconnector.h"

#include "silaapiconnector_p.h"

#include "logging.h"
#include "mdnsresponder.h"
#include "ostrelcontext.h"
#include "persistence/fileoutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QStringList>

#include <stdexcept>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this free function.
static void initMetaResources()
{
    Q_INIT_RESOURCE(meta);
}

namespace {
// Keeps the server UUID the same across restarts when none is configured.
const QString UuidKey = QStringLiteral("sila/uuid");
// Passed to the application controller's shutdown in the destructor.
constexpr std::chrono::milliseconds ExecutionGrace(3000);
const char* const ServerName = "Oramix96App";
const char* const ServerDescription = "The Oramix 96 App interface for automation.";
const char* const VendorUrl = "https://www.zelvat.example";

// SiLA versions are plain numbers ("2025.04.0" is announced as "2025.4.0").
std::string serverVersion(const QString& applicationVersion)
{
    // Each dot-separated part that parses as an unsigned number loses its leading zeros; other
    // parts stay as text, e.g. "3.07.rc1" becomes "3.7.rc1".
    QStringList parts = applicationVersion.split(QLatin1Char('.'));
    for (QString& part : parts) {
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        if (ok) {
            part = QString::number(number);
        }
    }
    return parts.join(QLatin1Char('.')).toStdString();
}

// An empty path counts as unreadable.
bool readable(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isReadable();
}

// A failure to open yields an empty string, the same as an empty file does.
std::string readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll().toStdString();
}
} // namespace

// A missing resource is logged and gives an empty definition, which the callers still register.
std::string SilaApiConnectorPrivate::featureDefinition(const QString& name)
{
    initMetaResources();
    QFile file(QStringLiteral(":/meta/%1.sila.xml").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(LogCSila) << "Missing feature definition" << name;
        return {};
    }
    return file.readAll().toStdString();
}

SilaApiConnectorPrivate::SilaApiConnectorPrivate(SilaApiConnector* q, QSharedPointer<RemoteApi> api)
    : q(q)
    , api(std::move(api))
{
}

SilaApiConnector::SilaApiConnector(QSharedPointer<RemoteApi> api, Config config)
    : d(new SilaApiConnectorPrivate(this, std::move(api)))
{
    initMetaResources();

    QSettings settings;
    // Precedence: the configured UUID, then the stored one, then a new one.
    QUuid uuid = config.uuid;
    if (uuid.isNull()) {
        // The fresh UUID is only the default when the key is missing. A stored value that does not
        // convert gives a null UUID and is replaced just below.
        uuid = settings.value(UuidKey, QUuid::createUuid()).toUuid();
        if (uuid.isNull()) {
            uuid = QUuid::createUuid();
        }
    }
    // Written back every time, so a configured UUID also becomes the stored one for later runs
    // that have none.
    settings.setValue(UuidKey, uuid);

    qel::sila::ServerInformation information;
    information.name = ServerName;
    // The type is the same string as the initial name.
    information.type = ServerName;
    information.description = ServerDescription;
    information.version = serverVersion(OstrelContext::instance()->version());
    information.vendorUrl = VendorUrl;
    information.uuid = uuid.toString(QUuid::WithoutBraces).toStdString();
    // The features are registered on this server below, before start() runs it.
    d->server = std::make_unique<qel::sila::Server>(
        information, SilaApiConnectorPrivate::featureDefinition(QStringLiteral("SiLAService")),
        config.ip.toStdString(), config.port.toStdString());

    d->lockController = std::make_unique<LockControllerFeature>();
    // Read at each call: a copy kept up to date by signals from several
    // threads could show an older state than the lock has.
    d->lockController->setLockState([api = d->api] { return api->isLocked(); });
    d->applicationController = std::make_unique<ApplicationControllerFeature>(d->lockController.get());
    d->bindHandlers();
    // Direct: at once on the thread that freed the lock, before a next holder's
    // connection could be named.
    connect(
        d->api.data(), &RemoteApi::lockedChanged, this,
        [this](bool locked) {
            // Only an unlock clears the protected callers; taking the lock changes nothing here.
            if (!locked) {
                d->server->unprotectCallers();
            }
        },
        Qt::DirectConnection);
    d->server->registerFeature(d->lockController.get(), d->lockController->fullyQualifiedIdentifier(),
                               SilaApiConnectorPrivate::featureDefinition(QStringLiteral("LockController")));
    d->server->registerFeature(
        d->applicationController.get(), d->applicationController->fullyQualifiedIdentifier(),
        SilaApiConnectorPrivate::featureDefinition(QStringLiteral("ApplicationController")));

    // SetServerName answers on a gRPC thread; discovery lives on this one.
    d->server->setNameListener([this](const std::string& name) {
        // Queued onto this object's thread. The name is captured by value because the reference
        // passed in is gone once the gRPC handler returns. If the connector is destroyed first, Qt
        // drops the queued call.
        QMetaObject::invokeMethod(
            this,
            [this, name] {
                // Discovery is null when the server did not start, and after the destructor resets
                // it.
                if (d->discovery) {
                    d->discovery->setServerName(name);
                }
            },
            Qt::QueuedConnection);
    });

    d->start(config, uuid);
    // Discovery starts only for a running server. It gets the initial information rather than any
    // name set later, plus the self-signed certificate, which stays empty when certificate files
    // were given or the server is unencrypted.
    if (d->started) {
        qCInfo(LogCApi).noquote() << "Started SiLA2 server on"
                                  << QStringLiteral("%1:%2").arg(config.ip).arg(d->server->port());
        d->discovery = std::make_unique<MdnsResponder>(information, QHostAddress(config.ip),
                                                       static_cast<quint16>(d->server->port()),
                                                       QByteArray::fromStdString(d->selfSignedCertificate));
        d->discovery->start();
    } else {
        qCCritical(LogCSila) << "The SiLA2 server will not be started due to configuration errors.";
    }
}

SilaApiConnector::~SilaApiConnector()
{
    // Disconnected first, so an unlock during teardown cannot call into a server that is shutting
    // down.
    disconnect(d->api.data(), nullptr, this, nullptr);
    // Discovery stops announcing before the server goes away.
    d->discovery.reset();
    // A handler waiting for the API (lock, unlock, a fetch) must not outlive
    // the event loop that would have let it go.
    d->api->abandonCommands();
    if (d->started) {
        // Abandoned commands end their executions at once; only one still
        // waiting for the gate can take up the grace.
        d->applicationController->shutdown(ExecutionGrace);
        d->server->shutdown();
    }
    // The server goes before the features it was given raw pointers to, which d owns and frees
    // next.
    d->server.reset();
    delete d;
}

bool SilaApiConnector::isRunning() const
{
    return d->started;
}

int SilaApiConnector::port() const
{
    // 0 when the server is not running.
    return d->started ? d->server->port() : 0;
}

// Every early return leaves started false, and the constructor reads it to decide on logging and
// discovery.
void SilaApiConnectorPrivate::start(const SilaApiConnector::Config& config, const QUuid& uuid)
{
    if (config.insecure) {
        // Insecure mode with any certificate, key or CA file is refused outright rather than
        // ignoring the files.
        if (!config.caCert.isEmpty() || !config.cert.isEmpty() || !config.key.isEmpty()) {
            qCWarning(LogCSila)
                << "The server was configured for insecure communications, but additionally key and "
                   "certificate files were provided.";
            return;
        }
        // Without encryption anyone on the network could drive the reader.
        if (!QHostAddress(config.ip).isLoopback()) {
            qCCritical(LogCSila).noquote()
                << "Unencrypted communication is only allowed on a loopback address, not" << config.ip;
            return;
        }
        qCWarning(LogCSila)
            << "Running with unencrypted communication violates the SiLA2 specification. Do not use "
               "in a production environment!";
        try {
            server->runInsecure();
            started = true;
        } catch (const std::runtime_error& error) {
            qCCritical(LogCSila) << "Failed to start SiLA2 server:" << error.what();
        }
        return;
    }

    // An unreadable CA file does not stop the setup at once. The certificate is still built,
    // written or logged, and its fingerprint shown, and only then is the server not run.
    bool cancelled = false;
    qel::sila::ServerCredentials credentials;
    if (!config.caCert.isEmpty()) {
        if (readable(config.caCert)) {
            credentials.rootCa = readAll(config.caCert);
        } else {
            qCCritical(LogCSila) << "Can't read CA certificate file:" << config.caCert;
            cancelled = true;
        }
    }
    const bool haveCert = !config.cert.isEmpty();
    const bool haveKey = !config.key.isEmpty();
    // Both files are checked before returning, so each unreadable one gets its own log line.
    if (haveCert && haveKey) {
        const bool certReadable = readable(config.cert);
        const bool keyReadable = readable(config.key);
        if (!certReadable) {
            qCCritical(LogCSila) << "Can't read server certificate file:" << config.cert;
        }
        if (!keyReadable) {
            qCCritical(LogCSila) << "Can't read server key file:" << config.key;
        }
        if (!certReadable || !keyReadable) {
            return;
        }
        credentials.certificate = readAll(config.cert);
        credentials.key = readAll(config.key);
    } else if (haveCert || haveKey) {
        qCCritical(LogCSila) << "Server certificate and key file must both be provided.";
        return;
    } else {
        qCInfo(LogCSila) << "Running with self-signed certificate.";
        try {
            // selfSigned returns fresh credentials, so the CA read above is carried across; a
            // self-signed server can still demand client certificates signed by it.
            const std::string rootCa = credentials.rootCa;
            credentials = qel::sila::ServerCredentials::selfSigned(
                uuid.toString(QUuid::WithoutBraces).toStdString(), config.ip.toStdString());
            credentials.rootCa = rootCa;
        } catch (const std::runtime_error& error) {
            qCCritical(LogCSila) << "Failed to start SiLA2 server:" << error.what();
            return;
        }
        // Kept for the mDNS announcement.
        selfSignedCertificate = credentials.certificate;
        const QString certificate = QString::fromStdString(credentials.certificate);
        if (!config.outCert.isEmpty()) {
            qel::persistence::FileOutput file(config.outCert);
            const QByteArray text = certificate.toUtf8();
            // The write is reported as done only when opening, writing every byte and finishing
            // all succeed.
            if (file.open() && file.write(text) == text.size() && file.finish()) {
                qCInfo(LogCSila) << "Wrote certificate to file:" << config.outCert;
            } else {
                qCWarning(LogCSila).noquote()
                    << "Couldn't write certificate to file:" << config.outCert << file.error();
            }
        } else {
            // Without an output file, the certificate goes to the log on a line of its own.
            qCInfo(LogCSila).noquote() << "\n" + certificate;
        }
    }
    // The key is never logged; its certificate's fingerprint identifies it.
    qCInfo(LogCSila).noquote() << "Server certificate fingerprint (SHA-256):"
                               << QString::fromStdString(
                                      qel::sila::ServerCredentials::fingerprint(credentials.certificate));
    // Checked only here, after the fingerprint has been logged.
    if (cancelled) {
        return;
    }
    try {
        // started is set only when run returns without throwing; only std::runtime_error is caught
        // here.
        server->run(credentials);
        started = true;
    } catch (const std::runtime_error& error) {
        qCCritical(LogCSila) << "Failed to start SiLA2 server:" << error.what();
    }
}
