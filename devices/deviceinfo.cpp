/*
 * A value type that names one reader, with memberwise equality, a total order for sorting and a
 * debug form.
 */
#include "devices/deviceinfo.h"

#include <utility>

namespace qel::devices {

DeviceInfo::DeviceInfo(Interface interface, QString driver, QString location, QString name, QString serial)
    : m_interface(interface)
    , m_driver(std::move(driver))
    , m_location(std::move(location))
    , m_name(std::move(name))
    , m_serial(std::move(serial))
{
}

bool DeviceInfo::operator==(const DeviceInfo& other) const
{
    return m_interface == other.m_interface && m_driver == other.m_driver && m_location == other.m_location &&
           m_name == other.m_name && m_serial == other.m_serial;
}

bool DeviceInfo::operator<(const DeviceInfo& other) const
{
    // The interface decides first, by its numeric value, so every Serial (2) entry sorts before
    // every UsbHid (3) entry.
    if (m_interface != other.m_interface) {
        return m_interface < other.m_interface;
    }
    const QString* const mine[] = {&m_driver, &m_location, &m_name, &m_serial};
    const QString* const theirs[] = {&other.m_driver, &other.m_location, &other.m_name, &other.m_serial};
    // The four strings are compared in turn and the first difference decides. The comparison is by
    // code unit, not numeric, so location "COM10" sorts before "COM3" because '1' < '3'.
    for (int i = 0; i < 4; ++i) {
        const int order = QString::compare(*mine[i], *theirs[i], Qt::CaseSensitive);
        if (order != 0) {
            return order < 0;
        }
    }
    // When all fields are equal, neither is less, which keeps the order consistent with
    // operator==.
    return false;
}

// Takes an int so that stored or converted values outside the enum can be passed; those give an
// empty string.
QString DeviceInfo::interfaceDisplayName(int interface)
{
    switch (interface) {
    case UnknownInterface:
        return QStringLiteral("Unknown Interface");
    case Simulator:
        return QStringLiteral("Simulator");
    case Serial:
        return QStringLiteral("Serial");
    case UsbHid:
        return QStringLiteral("USB HID");
    case Network:
        return QStringLiteral("Network");
    default:
        return QString();
    }
}

QDebug operator<<(QDebug debug, const DeviceInfo& info)
{
    // QDebug quotes the name and location strings, while the interface name goes in as a char
    // pointer and prints unquoted.
    debug << info.name() << "@" << info.location() << "["
          << qUtf8Printable(DeviceInfo::interfaceDisplayName(info.interface())) << "]";
    return debug;
}

} // namespace qel::devices
