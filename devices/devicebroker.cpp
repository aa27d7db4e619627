#include "devices/devicebroker.h"

#include "devices/device.h"
#include "devices/devicelogging.h"
#include "devices/deviceplugin.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

#include <algorithm>

namespace qel::devices {

// Defined in this order so that the process tears them down in reverse:
// plug-in records, loaders, drivers.
QHash<QString, std::shared_ptr<DeviceDriver>> DeviceBroker::DRIVERS;
QList<std::shared_ptr<QPluginLoader>> DeviceBroker::LOADERS;

namespace {

QList<DeviceBroker::PluginInfo> pluginRecords;

// Only regular files that look like libraries are ever handed to the loader:
// loading a file runs its code.
bool isLoadableFile(const QString& path)
{
    const QFileInfo file(path);
    return !file.isSymLink() && file.isFile() && QLibrary::isLibrary(path);
}

} // namespace

void DeviceBroker::loadAllDevicePlugins(const QString& path)
{
    qCInfo(LogCDevices) << "Loading device plugins from" << path;

    // Hidden entries and symbolic links are left out; symbolic links to folders are not followed.
    QDirIterator it(path, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        files << it.next();
    }
    // Directory order is up to the file system; a fixed order keeps the outcome reproducible.
    std::sort(files.begin(), files.end());
    for (const QString& file : qAsConst(files)) {
        loadPlugin(file);
    }
}

bool DeviceBroker::loadPlugin(const QString& path)
{
    if (!isLoadableFile(path)) {
        qCWarning(LogCDevices) << "Failed to load device plugin" << path << "\n\tReason:"
                               << QStringLiteral("not a regular library file; it was not loaded");
        return false;
    }

    auto loader = std::make_shared<QPluginLoader>(path);
    LOADERS.append(loader);

    QObject* instance = loader->instance();
    if (instance) {
        if (auto* plugin = qobject_cast<DevicePlugin*>(instance)) {
            plugin->registerDrivers();

            const QJsonObject metaData = loader->metaData().value(QStringLiteral("MetaData")).toObject();
            PluginInfo info;
            info.path = path;
            info.manufacturer = metaData.value(QStringLiteral("manufacturer")).toString();
            info.resourceId = metaData.value(QStringLiteral("resource-id")).toString();
            info.url = QUrl(metaData.value(QStringLiteral("url")).toString());
            info.version = metaData.value(QStringLiteral("version")).toString();
            pluginRecords.append(info);

            qCInfo(LogCDevices) << "Loaded device plugin" << QFileInfo(path).canonicalFilePath()
                                << "\n\tManufacturer:" << qUtf8Printable(info.manufacturer)
                                << "\n\tURL:" << qUtf8Printable(info.url.toString())
                                << "\n\tResource ID:" << qUtf8Printable(info.resourceId)
                                << "\n\tVersion:" << qUtf8Printable(info.version);
            return true;
        }
        delete instance;
    }

    qCWarning(LogCDevices) << "Failed to load device plugin" << path
                           << "\n\tReason:" << loader->errorString();
    return false;
}

void DeviceBroker::addDriver(std::shared_ptr<DeviceDriver> driver)
{
    if (!driver) {
        return;
    }
    const QString uri = driver->uri();
    DRIVERS.insert(uri, std::move(driver));
}

QStringList DeviceBroker::availableDrivers()
{
    return DRIVERS.keys();
}

QList<DeviceBroker::PluginInfo> DeviceBroker::loadedPlugins()
{
    return pluginRecords;
}

QList<DeviceInfo> DeviceBroker::availableDevices()
{
    QList<DeviceInfo> devices;
    for (const auto& driver : qAsConst(DRIVERS)) {
        devices << driver->availableDevices();
    }
    std::sort(devices.begin(), devices.end());
    return devices;
}

Device* DeviceBroker::createDevice(const DeviceInfo& info, bool flag)
{
    qCInfo(LogCDevices) << "Creating device:" << info;

    const QString uri = info.driver();
    // Held for the call, in case the driver table changes meanwhile.
    const std::shared_ptr<DeviceDriver> driver = DRIVERS.value(uri);
    if (!driver) {
        qCWarning(LogCDevices) << "Unknown driver:" << uri;
    } else if (Device* device = driver->createDevice(info, flag)) {
        return device;
    }
    qCWarning(LogCDevices) << "Driver" << uri << "failed to create a device.";
    return nullptr;
}

} // namespace qel::devices
