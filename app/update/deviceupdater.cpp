/*
 * Tracks one reader's firmware against an update server. refresh() fetches info.json from the base
 * address, and handleInformation reads the published version and package name and compares the
 * numbers in decideFromVersions. execute() downloads the package, and handlePackage writes it to a
 * file and hands its path to the reader; the reader's transient values and executed signal then
 * drive the progress and the final status. All state lives in DeviceUpdaterPrivate, at most one
 * network reply is current at a time, and a finished reply that is no longer current is ignored.
 * Until setDevice binds a reader, the status is NoDevice and refresh and execute do nothing.
 */
#include "deviceupdater.h"

#include "devices/device.h"
#include "devices/firmwareupdate_config.h"
#include "logging.h"
#include "persistence/fileoutput.h"
#include "persistence/persistenceerrors.h"
#include "updaterequest.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSettings>
#include <QSslConfiguration>
#include <QTemporaryFile>

#include <cerrno>

using qel::devices::Device;

namespace {
// The ids errorTrId reports; each failure path sets one of these together with the Error status.
constexpr char const* NetworkError = "device-update-network-error";
constexpr char const* CorruptInformation = "device-update-corrupt-update-information";
constexpr char const* DownloadError = "device-update-download-error";
constexpr char const* StoreError = "device-update-store-error";
constexpr char const* UpdateError = "device-update-update-error";

// Text that is not an unsigned decimal number counts as 0.
qulonglong versionNumber(QString const& text)
{
    // versionNumber("42") is 42, while "1.2", "abc" and "" all give 0. A reader without firmware
    // info therefore compares as 0, and any positive published number counts as newer.
    bool ok = false;
    qulonglong const number = text.toULongLong(&ok, 10);
    return ok ? number : 0;
}

} // namespace

class DeviceUpdaterPrivate
{
public:
    explicit DeviceUpdaterPrivate(DeviceUpdater* q)
        : q(q)
    {
    }

    void setStatus(DeviceUpdater::Status value);
    // detail: why, in the user's words, where the id alone does not say it (a full disk).
    void setErrorTrId(QString const& id, QString const& detail = QString());
    void fail(char const* id);
    void setAvailableDeviceVersion(QString const& version);
    void setProgress(int current, int max);
    void decideFromVersions();
    // The package's address, or an invalid one when the name would leave the
    // server's folder.
    QUrl packageUrl(QUrl const& base) const;
    void get(QUrl const& url, int totalTimeout, void (DeviceUpdaterPrivate::*handler)(QNetworkReply*));
    void handleInformation(QNetworkReply* reply);
    void handlePackage(QNetworkReply* reply);
    void handleTransient(Device::DeviceFeature feature, QVariant const& value);
    void handleExecuted(Device::DeviceFeature feature, bool ok);
    void cancelRequest();

    DeviceUpdater* q;
    // Held weakly: the workspace owns the reader, and a reader the workspace let
    // go must close rather than live on in this application-wide object.
    QWeakPointer<Device> device;
    // Only the connections to the current reader, so setDevice and the destructor can cut exactly
    // these.
    QList<QMetaObject::Connection> connections;
    DeviceUpdater::Status status = DeviceUpdater::NoDevice;
    // Set only together with the Error status; errorDetail changes with it and shares the
    // errorTrIdChanged signal.
    QString errorTrId;
    QString errorDetail;
    QNetworkAccessManager manager;
    QString availableDeviceVersion;
    // The package name from the last information reply. It is cleared when a check starts and when
    // the name fails packageUrl's test.
    QString packageFileName;
    // Keeps the downloaded file's name taken while the reader works on it; resetting the pointer
    // deletes the QTemporaryFile, which removes the file.
    QSharedPointer<QTemporaryFile> temporaryFile;
    // Progress as the reader reports it through handleTransient; both start at 0.
    int currentProgress = 0;
    int maxProgress = 0;
    // Invalid until setBaseUrl is called, and baseUrl then falls back to the settings.
    QUrl explicitBaseUrl;
    // Passed to every request; null until setSslConfiguration is called.
    std::unique_ptr<QSslConfiguration> sslConfiguration;
    // Milliseconds without data before a request fails. checkTimeout and downloadTimeout instead
    // bound a whole request.
    int transferTimeout = 30000;
    int checkTimeout = 60000;
    // The largest package at a slow line's pace.
    int downloadTimeout = 600000;
    QString downloadFolder;
    // The one request under way. QPointer turns null if the reply is deleted, and the finished
    // handler compares against it to drop replies that were replaced or aborted.
    QPointer<QNetworkReply> reply;
};

DeviceUpdater::DeviceUpdater(QObject* parent)
    : QObject(parent)
    , d(std::make_unique<DeviceUpdaterPrivate>(this))
{
}

DeviceUpdater::~DeviceUpdater()
{
    // cancelRequest clears the pointer before aborting, so the aborted reply's finished handler
    // finds it stale and returns without touching the state.
    d->cancelRequest();
    for (auto const& connection : qAsConst(d->connections))
        disconnect(connection);
}

DeviceUpdater::Status DeviceUpdater::status() const
{
    return d->status;
}

QString DeviceUpdater::errorTrId() const
{
    return d->errorTrId;
}

QString DeviceUpdater::errorDetail() const
{
    return d->errorDetail;
}

int DeviceUpdater::currentProgress() const
{
    return d->currentProgress;
}

int DeviceUpdater::maxProgress() const
{
    return d->maxProgress;
}

QString DeviceUpdater::availableDeviceVersion() const
{
    return d->availableDeviceVersion;
}

QString DeviceUpdater::deviceVersion() const
{
    // The firmware descriptor may be a string or a number. A number such as 305 becomes "305", and
    // anything that is neither gives an empty version.
    auto const device = d->device.toStrongRef();
    if (!device)
        return QString();
    QVariant const value = device->descriptor(Device::DF_FirmwareInfo);
    if (value.userType() == QMetaType::QString)
        return value.toString();
    bool ok = false;
    qlonglong const number = value.toLongLong(&ok);
    return ok ? QString::number(number) : QString();
}

bool DeviceUpdater::updatable() const
{
    auto const device = d->device.toStrongRef();
    // False without a reader, so execute() does nothing after the reader is gone.
    return device && device->hasFeature(Device::DF_FirmwareUpdate);
}

QSharedPointer<Device> DeviceUpdater::device() const
{
    return d->device.toStrongRef();
}

QUrl DeviceUpdater::baseUrl() const
{
    // Read on every call, so a changed setting takes effect at the next check or download unless
    // an explicit address was set.
    if (d->explicitBaseUrl.isValid())
        return d->explicitBaseUrl;
    return QUrl(QSettings().value(QLatin1String(SettingsKey), QLatin1String(DefaultBaseUrl)).toString());
}

void DeviceUpdater::setBaseUrl(QUrl const& url)
{
    d->explicitBaseUrl = url;
}

void DeviceUpdater::setSslConfiguration(QSslConfiguration const& configuration)
{
    // Kept as a copy in its own object, so the caller's configuration need not outlive this call.
    d->sslConfiguration = std::make_unique<QSslConfiguration>(configuration);
}

void DeviceUpdater::setDownloadFolder(QString const& folder)
{
    d->downloadFolder = folder;
}

void DeviceUpdater::setTransferTimeout(int milliseconds)
{
    d->transferTimeout = milliseconds;
}

void DeviceUpdater::setCheckTimeout(int milliseconds)
{
    d->checkTimeout = milliseconds;
}

void DeviceUpdater::setDownloadTimeout(int milliseconds)
{
    d->downloadTimeout = milliseconds;
}

void DeviceUpdater::setDevice(QSharedPointer<Device> device)
{
    // Signals of a reader no longer bound must not move this updater's state.
    for (auto const& connection : qAsConst(d->connections))
        disconnect(connection);
    d->connections.clear();
    // Drops a check or download begun for the previous reader; its handler will not run.
    d->cancelRequest();
    d->device = device;
    // Emitted even when the same reader is set again, since its version and features are read
    // anew.
    emit deviceVersionChanged();
    emit updatableChanged();
    if (!device) {
        d->setStatus(NoDevice);
        return;
    }
    // Only a change of the firmware descriptor matters here. Once the status was decided, a new
    // reported version decides it again.
    d->connections << connect(device.data(), &Device::descriptorChanged, this,
                              [this](Device::DeviceFeature feature) {
                                  if (feature == Device::DF_FirmwareInfo) {
                                      qCDebug(LogCApp) << "FirmwareInfo descriptor changed";
                                      emit deviceVersionChanged();
                                      // A reader back from its update reports
                                      // its new version after the update ended.
                                      if (d->status == NoUpdateAvailable || d->status == UpdateAvailable)
                                          d->decideFromVersions();
                                  }
                              });
    // The feature set decides updatable(), so any change is passed on.
    d->connections << connect(device.data(), &Device::featuresChanged, this,
                              &DeviceUpdater::updatableChanged);
    d->connections << connect(
        device.data(), &Device::transientValue, this,
        [this](Device::DeviceFeature feature, QVariant const& value) { d->handleTransient(feature, value); });
    d->connections << connect(
        device.data(), &Device::executed, this,
        [this](Device::DeviceFeature feature, bool ok, QVariant const&) { d->handleExecuted(feature, ok); });
    // A reader that goes away, even mid-update, leaves nothing running here.
    d->connections << connect(device.data(), &QObject::destroyed, this, [this]() {
        d->cancelRequest();
        d->temporaryFile.reset();
        d->setStatus(NoDevice);
        emit deviceVersionChanged();
        emit updatableChanged();
    });
    // A bound reader stays Unknown until refresh compares versions.
    d->setStatus(Unknown);
}

void DeviceUpdater::refresh()
{
    // Without a reader there is nothing to compare, and the status stays NoDevice.
    if (d->status == NoDevice)
        return;
    // One request at a time: a check or an update under way is not disturbed.
    if (d->status == CheckInProgress || d->status == UpdateInProgress) {
        qCWarning(LogCApp) << "A device update check or update is already running; the check is not started.";
        return;
    }
    d->setStatus(CheckInProgress);
    // Clearing the old version and package name means a failed check leaves no earlier package for
    // execute() to fetch.
    d->setAvailableDeviceVersion(QString());
    d->packageFileName.clear();
    QUrl const base = baseUrl();
    // A non-HTTPS base fails before any request is sent.
    if (!updaterequest::isHttps(base)) {
        qCWarning(LogCApp) << "The device update address is not an HTTPS address:" << base.toString();
        d->fail(NetworkError);
        return;
    }
    d->get(base.resolved(QUrl(QStringLiteral("info.json"))), d->checkTimeout,
           &DeviceUpdaterPrivate::handleInformation);
}

void DeviceUpdater::execute()
{
    // Only a check that found a newer version allows this; every other status ignores the call.
    if (d->status != UpdateAvailable)
        return;
    // A reader without the firmware-update feature keeps UpdateAvailable, and no download starts.
    if (!updatable()) {
        qCWarning(LogCApp) << "The device does not offer the firmware update here; it is updated over USB.";
        return;
    }
    d->setStatus(UpdateInProgress);
    // The address is built against the current base, which may have changed since the check, and
    // is tested again.
    QUrl const url = d->packageUrl(baseUrl());
    if (!url.isValid()) {
        qCWarning(LogCApp) << "Could not download update file.";
        d->fail(DownloadError);
        return;
    }
    d->get(url, d->downloadTimeout, &DeviceUpdaterPrivate::handlePackage);
}

void DeviceUpdaterPrivate::setStatus(DeviceUpdater::Status value)
{
    if (status == value)
        return;
    status = value;
    emit q->statusChanged();
}

void DeviceUpdaterPrivate::setErrorTrId(QString const& id, QString const& detail)
{
    // The same id and detail again emit nothing.
    if (errorTrId == id && errorDetail == detail)
        return;
    errorTrId = id;
    errorDetail = detail;
    emit q->errorTrIdChanged();
}

void DeviceUpdaterPrivate::fail(char const* id)
{
    // The status changes before the id, so a statusChanged listener still reads the previous id.
    setStatus(DeviceUpdater::Error);
    setErrorTrId(QString::fromLatin1(id));
}

void DeviceUpdaterPrivate::setAvailableDeviceVersion(QString const& version)
{
    if (availableDeviceVersion == version)
        return;
    availableDeviceVersion = version;
    emit q->availableDeviceVersionChanged();
}

void DeviceUpdaterPrivate::setProgress(int current, int max)
{
    // Each value emits its own signal, and only when it changes.
    if (currentProgress != current) {
        currentProgress = current;
        emit q->currentProgressChanged();
    }
    if (maxProgress != max) {
        maxProgress = max;
        emit q->maxProgressChanged();
    }
}

void DeviceUpdaterPrivate::decideFromVersions()
{
    // With "120" published and the reader at "118", 120 > 118 gives UpdateAvailable. Equal
    // numbers, or a published text that reads as 0, give NoUpdateAvailable.
    bool const newer = versionNumber(availableDeviceVersion) > versionNumber(q->deviceVersion());
    setStatus(newer ? DeviceUpdater::UpdateAvailable : DeviceUpdater::NoUpdateAvailable);
}

QUrl DeviceUpdaterPrivate::packageUrl(QUrl const& base) const
{
    // Both a non-HTTPS base and an empty name give an invalid address, which callers treat as a
    // refused package.
    if (!updaterequest::isHttps(base) || packageFileName.isEmpty())
        return QUrl();
    QUrl const relative(packageFileName, QUrl::StrictMode);
    if (!relative.isValid() || !relative.isRelative())
        return QUrl();
    QUrl const resolved = base.resolved(relative);
    QString folder = base.path();
    // The folder keeps the base path up to its last slash, so "/u/" stays "/u/" and "/u/info"
    // becomes "/u/".
    folder.truncate(folder.lastIndexOf(QLatin1Char('/')) + 1);
    // Encoded dot segments are not resolved by the address but may be by a server.
    QStringList const segments = resolved.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    // A name such as "%2E%2E/fw.zip" survives resolution but decodes to ".." here and is refused.
    if (segments.contains(QStringLiteral("..")) || segments.contains(QStringLiteral(".")))
        return QUrl();
    bool const inFolder = resolved.scheme() == base.scheme() && resolved.host() == base.host() &&
                          resolved.port(443) == base.port(443) && resolved.path().startsWith(folder) &&
                          resolved.path().size() > folder.size();
    return inFolder ? resolved : QUrl();
}

void DeviceUpdaterPrivate::get(QUrl const& url, int totalTimeout,
                               void (DeviceUpdaterPrivate::*handler)(QNetworkReply*))
{
    // Starting a request abandons any earlier one, so at most one handler can still run.
    cancelRequest();
    // The reply is limited to MaximumPackageBytes, even for the small information file.
    QNetworkReply* sent = updaterequest::get(manager, url, sslConfiguration.get(), transferTimeout,
                                             totalTimeout, DeviceUpdater::MaximumPackageBytes);
    reply = sent;
    // Every reply is deleted later, but only the current one reaches its handler; an aborted or
    // replaced reply is ignored.
    QObject::connect(sent, &QNetworkReply::finished, q, [this, sent, handler]() {
        sent->deleteLater();
        if (reply != sent)
            return;
        // Cleared before the handler runs, so during it no request counts as under way.
        reply = nullptr;
        (this->*handler)(sent);
    });
}

void DeviceUpdaterPrivate::cancelRequest()
{
    if (!reply)
        return;
    // The pointer is cleared before abort(), because an abort can emit finished at once, and the
    // handler must then see the reply as stale.
    QNetworkReply* const pending = reply;
    reply = nullptr;
    pending->abort();
}

void DeviceUpdaterPrivate::handleInformation(QNetworkReply* answer)
{
    // Network errors, timeouts and oversize replies all end as NetworkError.
    if (answer->error() != QNetworkReply::NoError) {
        qCWarning(LogCApp).noquote() << "Cannot reach update server:" << updaterequest::errorText(answer);
        fail(NetworkError);
        return;
    }
    QByteArray const bytes = answer->readAll();
    QJsonParseError error;
    QJsonDocument const document = QJsonDocument::fromJson(bytes, &error);
    // A body that is not JSON keeps its first 1024 bytes in the log and fails as
    // CorruptInformation.
    if (error.error != QJsonParseError::NoError) {
        setStatus(DeviceUpdater::Error);
        qCWarning(LogCApp) << "Could not parse meta file:" << bytes.left(1024);
        setErrorTrId(QString::fromLatin1(CorruptInformation));
        return;
    }
    // A missing or non-object entry gives an empty object, so version and file read as empty
    // strings. The empty version reads as 0 and leads to NoUpdateAvailable.
    QJsonObject const entry = document.object().value(QLatin1String("kelv96")).toObject();
    setAvailableDeviceVersion(entry.value(QLatin1String("version")).toString());
    packageFileName = entry.value(QLatin1String("file")).toString();
    // An empty name passes here; execute() then finds no valid address and fails with
    // DownloadError.
    if (!packageFileName.isEmpty() && !packageUrl(q->baseUrl()).isValid()) {
        // The name must stay a file of the server's update folder.
        qCWarning(LogCApp) << "The update information names a package outside the update folder:"
                           << packageFileName;
        packageFileName.clear();
        setAvailableDeviceVersion(QString());
        fail(CorruptInformation);
        return;
    }
    decideFromVersions();
}

void DeviceUpdaterPrivate::handlePackage(QNetworkReply* answer)
{
    if (answer->error() != QNetworkReply::NoError) {
        setStatus(DeviceUpdater::Error);
        qCWarning(LogCApp).noquote() << "Could not download update file." << updaterequest::errorText(answer);
        setErrorTrId(QString::fromLatin1(DownloadError));
        return;
    }
    QByteArray const bytes = answer->readAll();
    qCDebug(LogCApp) << "Downloaded file:" << packageFileName << "content size:" << bytes.size();
    // The folder set with setDownloadFolder, else the system's temporary folder.
    QString const folder = downloadFolder.isEmpty() ? QDir::tempPath() : downloadFolder;
    // The name is taken here and the file removed with it once the reader has it.
    temporaryFile.reset(new QTemporaryFile(folder + QStringLiteral("/firmware-XXXXXX.zip")));
    // errno is reset so that a failed open reports its own cause; EIO is used when the open left
    // none.
    errno = 0;
    if (!temporaryFile->open()) {
        const int cause = errno != 0 ? errno : EIO;
        setStatus(DeviceUpdater::Error);
        qCWarning(LogCApp) << "Could not open temporary file for update." << temporaryFile->errorString();
        setErrorTrId(QString::fromLatin1(StoreError), qel::persistence::folderWriteErrorText(folder, cause));
        temporaryFile.reset();
        return;
    }
    QString const path = temporaryFile->fileName();
    // Closed so FileOutput can write the content by path; the QTemporaryFile object stays to
    // remove the file later.
    temporaryFile->close();
    // The reader's driver reads the file by its path: it must be whole on the disk.
    qel::persistence::FileOutput file(path);
    // A failed open, a short write or a failed finish cancels the output, and the temporary file
    // is dropped with it.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.finish()) {
        file.cancel();
        setStatus(DeviceUpdater::Error);
        qCWarning(LogCApp).noquote() << "Could not write content to update file." << file.error();
        setErrorTrId(QString::fromLatin1(StoreError), file.error());
        temporaryFile.reset();
        return;
    }
    qCDebug(LogCApp) << "Downloaded the update to:" << path;
    // The reader may have gone during the download; the file is then kept until the next download
    // or the reader's removal.
    auto const reader = device.toStrongRef();
    if (!reader) {
        fail(UpdateError);
        return;
    }
    // The reader gets the file's local URL and is told to run its firmware update; progress and
    // result come back through handleTransient and handleExecuted.
    reader->setConfiguration(
        Device::DF_FirmwareUpdate,
        QVariant::fromValue(qel::devices::FirmwareUpdate_config{QUrl::fromLocalFile(path), false, false}));
    reader->execute(Device::DF_FirmwareUpdate);
}

void DeviceUpdaterPrivate::handleTransient(Device::DeviceFeature feature, QVariant const& value)
{
    // Progress arrives as a list of ints, current then maximum, so [50, 200] sets 50 of 200. Other
    // features, other types and shorter lists are ignored.
    if (feature != Device::DF_FirmwareUpdate || !value.canConvert<QList<int>>())
        return;
    QList<int> const pair = value.value<QList<int>>();
    if (pair.size() < 2)
        return;
    setProgress(pair.at(0), pair.at(1));
}

void DeviceUpdaterPrivate::handleExecuted(Device::DeviceFeature feature, bool ok)
{
    if (feature != Device::DF_FirmwareUpdate)
        return;
    // The package file is removed whether the update succeeded or not.
    temporaryFile.reset();
    if (ok) {
        // After a success the status follows the versions. If the reader already reports its new
        // number the status is NoUpdateAvailable; otherwise it stays UpdateAvailable until the
        // descriptor change decides again.
        decideFromVersions();
        return;
    }
    // A failure before any progress sets the maximum to 1, so maxProgress is not left at 0 after a
    // failed update.
    if (maxProgress == 0)
        setProgress(currentProgress, 1);
    setStatus(DeviceUpdater::Error);
    qCWarning(LogCApp) << "Updating the device failed.";
    setErrorTrId(QString::fromLatin1(UpdateError));
}
