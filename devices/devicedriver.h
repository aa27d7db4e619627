#pragma once

#include "devices/deviceinfo.h"
#include "devices/qeldevices_export.h"

#include <QList>
#include <QString>

namespace qel::devices {

class Device;

// One driver: finds the readers it can reach and makes devices for them. Held
// by the broker in a std::shared_ptr until the process ends.
class QELDEVICES_EXPORT DeviceDriver
{
public:
    virtual ~DeviceDriver();

    // The driver's unique key, e.g. "com.zelvat.kelvor96".
    virtual QString uri() const = 0;
    // A new device for the described reader, owned by the caller, or null.
    // The flag is passed through from DeviceBroker::createDevice unchanged.
    virtual Device* createDevice(const DeviceInfo& info, bool flag) const = 0;
    // The readers reachable now; each entry's driver is uri().
    virtual QList<DeviceInfo> availableDevices() = 0;
};

} // namespace qel::devices
