#pragma once

#include "devices/qeldevices_export.h"

#include <QDebug>
#include <QMetaType>
#include <QString>

namespace qel::devices {

// Names one reader, before and after a device object exists. Drivers fill it
// when they enumerate readers; the broker sorts and hands it out.
class QELDEVICES_EXPORT DeviceInfo
{
public:
    enum Interface : int
    {
        UnknownInterface = 0,
        Simulator = 1,
        Serial = 2,
        UsbHid = 3,
        Network = 4,
    };

    DeviceInfo() = default;
    DeviceInfo(Interface interface, QString driver, QString location, QString name, QString serial);

    Interface interface() const { return m_interface; }
    // Uri of the driver that handles the reader (its key in the broker).
    QString driver() const { return m_driver; }
    // Driver-specific address of the reader.
    QString location() const { return m_location; }
    QString name() const { return m_name; }
    QString serial() const { return m_serial; }

    bool operator==(const DeviceInfo& other) const;
    bool operator!=(const DeviceInfo& other) const { return !(*this == other); }
    // Interface first, then driver, location, name and serial (UTF-16 code unit order).
    bool operator<(const DeviceInfo& other) const;

    // "Unknown Interface", "Simulator", "Serial", "USB HID", "Network"; empty for other values.
    static QString interfaceDisplayName(int interface);

private:
    Interface m_interface = UnknownInterface;
    QString m_driver;
    QString m_location;
    QString m_name;
    QString m_serial;
};

// name @ location [ interface ]
QELDEVICES_EXPORT QDebug operator<<(QDebug debug, const DeviceInfo& info);

} // namespace qel::devices

Q_DECLARE_METATYPE(qel::devices::DeviceInfo)
