#pragma once

#include "devices/devicedriver.h"
#include "devices/deviceinfo.h"
#include "devices/qeldevices_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QPluginLoader;

namespace qel::devices {

class Device;

// The process-wide registry of drivers and loader of driver plug-ins. Never
// instantiated. Main thread only: the registries take no locks. Plug-ins and
// drivers stay loaded until the process ends.
class QELDEVICES_EXPORT DeviceBroker : public QObject
{
    Q_OBJECT

public:
    struct PluginInfo
    {
        QString path; // as found by the folder scan
        QString manufacturer;
        QUrl url;
        QString resourceId;
        QString version;
    };

    static QHash<QString, std::shared_ptr<DeviceDriver>> DRIVERS;
    // Every loader ever created, successful or not; never unloaded.
    static QList<std::shared_ptr<QPluginLoader>> LOADERS;

    // Tries every regular library file below the folder (sub-folders included,
    // symbolic links not followed).
    static void loadAllDevicePlugins(const QString& path);
    // Loads one plug-in file and registers its drivers. Files that are not
    // regular library files are refused without being loaded.
    static bool loadPlugin(const QString& path);

    // Compiled into the plug-in: makes a T from the arguments and registers it.
    template<typename T, typename... Args>
    static void registerDriver(Args&&... args)
    {
        addDriver(std::shared_ptr<DeviceDriver>(new T(std::forward<Args>(args)...)));
    }
    // Stores the driver under its uri; a driver registered earlier under the same uri is replaced.
    static void addDriver(std::shared_ptr<DeviceDriver> driver);

    static QStringList availableDrivers();
    static QList<PluginInfo> loadedPlugins();
    // The readers of all drivers, sorted with DeviceInfo::operator<.
    static QList<DeviceInfo> availableDevices();
    // A new device made by the driver that info names, owned by the caller; null on failure.
    static Device* createDevice(const DeviceInfo& info, bool flag);

private:
    DeviceBroker() = delete;
};

} // namespace qel::devices
