/*
 * Sets up the library. A static object registers the exchanged value types with Qt's meta-type
 * system when the library is loaded, and version() formats the build's version macros. init()
 * loads driver plug-ins from two folders through DeviceBroker and logs the drivers found; if an
 * application object exists, it also attaches a LanguageWatcher to it.
 */
#include "devices/devices.h"

#include "devices/absorbancemeasurement_config.h"
#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/deviceinfo.h"
#include "devices/devicelogging.h"
#include "devices/firmwareupdate_config.h"
#include "devices/languagewatcher.h"
#include "devices/ledbareffect_config.h"
#include "devices/luminescencemeasurement_config.h"
#include "devices/orientation_result.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>

#ifndef QELDEVICES_VERSION
// These are fallbacks for builds that do not define the version macros; version() then gives
// "v0.0.0 (00000000)".
#define QELDEVICES_VERSION "0.0.0"
#endif
#ifndef QELDEVICES_REVISION
#define QELDEVICES_REVISION "00000000"
#endif

namespace qel::devices {

namespace {

// Registers T and adds an equality comparator only if none is registered yet, so a type that
// already has one keeps it.
template<typename T>
void registerValueType()
{
    qRegisterMetaType<T>();
    // Without a comparator QVariant compares these types byte by byte, which
    // sees two equal hash-based values (or lists) as different; descriptors
    // are compared through QVariant.
    if (!QMetaType::hasRegisteredComparators<T>()) {
        QMetaType::registerEqualsComparator<T>();
    }
}

// The value types are known to the meta-type system as soon as the library is loaded.
struct MetaTypeRegistration
{
    MetaTypeRegistration()
    {
        registerValueType<AbsorbanceMeasurement_config>();
        registerValueType<LuminescenceMeasurement_config>();
        registerValueType<Orientation_result>();
        registerValueType<LedBarEffect_config>();
        registerValueType<LedBarEffect_config::Color>();
        registerValueType<LedBarEffect_config::Modes>();
        registerValueType<FirmwareUpdate_config>();
        registerValueType<std::chrono::milliseconds>();
        registerValueType<QVector<bool>>();
        registerValueType<QList<int>>();
        registerValueType<QList<float>>();
        registerValueType<DeviceInfo>();
        qRegisterMetaType<Orientation_result::Side>();
        qRegisterMetaType<LedBarEffect_Effect>();
        qRegisterMetaType<SlotStatus>();
        qRegisterMetaType<Device::DeviceFeature>();
        qRegisterMetaType<Device::StatusFlags>();
    }
};

// Constructed during the library's static initialisation, so the types are registered before code
// outside the library calls into it.
const MetaTypeRegistration metaTypeRegistration;

} // namespace

QString version()
{
    return QStringLiteral("v%1 (%2)")
        .arg(QStringLiteral(QELDEVICES_VERSION), QStringLiteral(QELDEVICES_REVISION));
}

void init()
{
    qCInfo(LogCDevices) << "Initializing device driver library" << qUtf8Printable(version());

    // The executable's own folder comes first, so its plug-ins are loaded before those under Qt's
    // plug-in path.
    const QStringList folders = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/devicedrivers"),
        QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/devicedrivers"),
    };
    for (const QString& folder : folders) {
        DeviceBroker::loadAllDevicePlugins(folder);
    }

    qCInfo(LogCDevices).noquote() << QStringLiteral(
                                         "Finished loading device plugins. Available drivers:\n\t%1")
                                         .arg(DeviceBroker::availableDrivers().join(QStringLiteral("\n\t")));

    // Without an application object the plug-ins are still loaded; only the translations are left
    // out.
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        qCWarning(LogCDevices) << "No application object: device library translations are not installed.";
        return;
    }
    // Lives as long as the application object.
    new LanguageWatcher(application);
}

} // namespace qel::devices
