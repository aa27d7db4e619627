#pragma once

#include "devices/qeldevices_export.h"

#include <QtPlugin>

namespace qel::devices {

// Interface of a driver plug-in's root object. The root object derives from
// QObject and DevicePlugin, lists the interface with Q_INTERFACES and carries
// the metadata keys "manufacturer", "resource-id", "url" and "version":
//
//     Q_PLUGIN_METADATA(IID "com.zelvat.DevicePlugin/1.0" FILE "plugin.json")
//     Q_INTERFACES(qel::devices::DevicePlugin)
class QELDEVICES_EXPORT DevicePlugin
{
public:
    virtual ~DevicePlugin();

    // Registers the plug-in's drivers with the broker; called right after loading.
    virtual void registerDrivers() = 0;
};

} // namespace qel::devices

#define QEL_DEVICE_PLUGIN_IID "com.zelvat.DevicePlugin/1.0"
Q_DECLARE_INTERFACE(qel::devices::DevicePlugin, QEL_DEVICE_PLUGIN_IID)
