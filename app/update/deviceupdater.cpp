#include "deviceupdater.h"

#include "devices/device.h"
#include "logging.h"

using qel::devices::Device;

DeviceUpdater::DeviceUpdater(QObject* parent)
    : QObject(parent)
{
}

DeviceUpdater::~DeviceUpdater()
{
    for (const auto& connection : qAsConst(m_connections)) {
        disconnect(connection);
    }
}

QSharedPointer<Device> DeviceUpdater::device() const
{
    return m_device.toStrongRef();
}

void DeviceUpdater::setDevice(QSharedPointer<Device> device)
{
    for (const auto& connection : qAsConst(m_connections)) {
        disconnect(connection);
    }
    m_connections.clear();
    m_device = device;
    setErrorTrId(QString());
    if (!device) {
        m_deviceVersion.clear();
        emit deviceVersionChanged(m_deviceVersion);
        setStatus(NoDevice);
        return;
    }
    m_connections << connect(device.data(), &Device::descriptorChanged, this,
                             [this](Device::DeviceFeature feature) {
                                 if (feature == Device::DF_FirmwareInfo) {
                                     readDeviceVersion();
                                 }
                             });
    readDeviceVersion();
    setStatus(Unknown);
}

void DeviceUpdater::refresh()
{
    if (!m_device) {
        setStatus(NoDevice);
        return;
    }
    qCInfo(LogCApp) << "Device firmware check requested - no update server in this build.";
    setStatus(NoUpdateAvailable);
}

void DeviceUpdater::execute()
{
    qCWarning(LogCApp) << "Device firmware installation requested - no update server in this build.";
}

void DeviceUpdater::setStatus(Status status)
{
    if (m_status == status) {
        return;
    }
    m_status = status;
    emit statusChanged(status);
}

void DeviceUpdater::setErrorTrId(const QString& trId)
{
    if (m_errorTrId == trId) {
        return;
    }
    m_errorTrId = trId;
    emit errorTrIdChanged(trId);
}

void DeviceUpdater::readDeviceVersion()
{
    const auto device = m_device.toStrongRef();
    const QString version = device ? device->descriptor(Device::DF_FirmwareInfo).toString() : QString();
    if (version == m_deviceVersion) {
        return;
    }
    m_deviceVersion = version;
    emit deviceVersionChanged(version);
}
