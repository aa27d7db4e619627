#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QUrl>

#include <memory>

class QSslConfiguration;

namespace qel::devices {
class Device;
}

class DeviceUpdaterPrivate;

// Keeps the firmware of the current reader up to date: compares the reader's
// firmware number with the one the update server publishes, downloads the
// published package on request and hands it to the reader's firmware update
// feature, relaying its progress and result. GUI thread only.
//
// The server's base address is an HTTPS address (the settings key
// "deviceUpdateUrl"); the package named by the server must lie on the same host
// under the same path, and redirects never leave the server.
class DeviceUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorTrId READ errorTrId NOTIFY errorTrIdChanged)
    Q_PROPERTY(QString errorDetail READ errorDetail NOTIFY errorTrIdChanged)
    Q_PROPERTY(int currentProgress READ currentProgress NOTIFY currentProgressChanged)
    Q_PROPERTY(int maxProgress READ maxProgress NOTIFY maxProgressChanged)
    Q_PROPERTY(QString deviceVersion READ deviceVersion NOTIFY deviceVersionChanged)
    Q_PROPERTY(
        QString availableDeviceVersion READ availableDeviceVersion NOTIFY availableDeviceVersionChanged)
    Q_PROPERTY(bool updatable READ updatable NOTIFY updatableChanged)

public:
    enum Status
    {
        Unknown = 0,
        NoDevice = 1,
        CheckInProgress = 2,
        NoUpdateAvailable = 3,
        UpdateAvailable = 4,
        UpdateInProgress = 5,
        Error = 6,
    };
    Q_ENUM(Status)

    static constexpr char const* SettingsKey = "deviceUpdateUrl";
    static constexpr char const* DefaultBaseUrl = "https://updates.zelvat.example/device-updates/";
    // Packages larger than this are refused while downloading.
    static constexpr qint64 MaximumPackageBytes = 64 * 1024 * 1024;

    explicit DeviceUpdater(QObject* parent = nullptr);
    ~DeviceUpdater() override;

    Status status() const;
    QString errorTrId() const;
    // Why, in the user's words, beside the error's id where the id does not say it (a full
    // disk, naming its folder); empty otherwise.
    QString errorDetail() const;
    int currentProgress() const;
    int maxProgress() const;
    QString deviceVersion() const;
    QString availableDeviceVersion() const;
    // The bound reader offers the firmware update (a reader reached over the
    // network does not: it is updated over USB).
    bool updatable() const;

    // The reader whose firmware is tracked; null means no reader.
    void setDevice(QSharedPointer<qel::devices::Device> device);
    QSharedPointer<qel::devices::Device> device() const;

    // The server's base address: the one set here, else the settings' value,
    // else the default.
    QUrl baseUrl() const;
    void setBaseUrl(QUrl const& url);
    // The TLS set-up of every request (for a server with its own certificate).
    void setSslConfiguration(QSslConfiguration const& configuration);
    // Where downloaded packages are kept until the reader has them (the
    // system's temporary folder unless set).
    void setDownloadFolder(QString const& folder);
    // How long a request may go without data before it fails.
    void setTransferTimeout(int milliseconds);
    // How long the check's request, and the package's download, may take in
    // all before they fail.
    void setCheckTimeout(int milliseconds);
    void setDownloadTimeout(int milliseconds);

public slots:
    void refresh();
    void execute();

signals:
    void statusChanged();
    void errorTrIdChanged();
    void currentProgressChanged();
    void maxProgressChanged();
    void deviceVersionChanged();
    void availableDeviceVersionChanged();
    void updatableChanged();

private:
    friend class DeviceUpdaterPrivate;
    std::unique_ptr<DeviceUpdaterPrivate> d;
};
