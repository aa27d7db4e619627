#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

namespace qel::devices {
class Device;
}

// Tracks the firmware of the current reader. This build has no update server
// behind it: it follows the reader and its reported firmware version, and a
// check or an installation ends in the error state.
class DeviceUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorTrId READ errorTrId NOTIFY errorTrIdChanged)
    Q_PROPERTY(int currentProgress READ currentProgress NOTIFY currentProgressChanged)
    Q_PROPERTY(int maxProgress READ maxProgress NOTIFY maxProgressChanged)
    Q_PROPERTY(QString deviceVersion READ deviceVersion NOTIFY deviceVersionChanged)
    Q_PROPERTY(
        QString availableDeviceVersion READ availableDeviceVersion NOTIFY availableDeviceVersionChanged)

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

    explicit DeviceUpdater(QObject* parent = nullptr);
    ~DeviceUpdater() override;

    Status status() const { return m_status; }
    QString errorTrId() const { return m_errorTrId; }
    int currentProgress() const { return 0; }
    int maxProgress() const { return 0; }
    QString deviceVersion() const { return m_deviceVersion; }
    QString availableDeviceVersion() const { return QString(); }

    // The reader whose firmware is tracked; null means no reader.
    void setDevice(QSharedPointer<qel::devices::Device> device);
    QSharedPointer<qel::devices::Device> device() const;

public slots:
    void refresh();
    void execute();

signals:
    void statusChanged(DeviceUpdater::Status status);
    void errorTrIdChanged(const QString& errorTrId);
    void currentProgressChanged(int currentProgress);
    void maxProgressChanged(int maxProgress);
    void deviceVersionChanged(const QString& deviceVersion);
    void availableDeviceVersionChanged(const QString& availableDeviceVersion);

private:
    void setStatus(Status status);
    void setErrorTrId(const QString& trId);
    void readDeviceVersion();

    QWeakPointer<qel::devices::Device> m_device;
    QList<QMetaObject::Connection> m_connections;
    Status m_status = NoDevice;
    QString m_errorTrId;
    QString m_deviceVersion;
};
