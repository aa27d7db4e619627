#pragma once

#include "devices/qeldevices_export.h"

#include <QObject>
#include <QString>

// The library's namespace carries a meta-object of its own so that the
// enumerations of feature values are known by name to QML and to QVariant.
// moc needs the nested spelling of the namespace here.
namespace qel {
namespace devices {
Q_NAMESPACE_EXPORT(QELDEVICES_EXPORT)

// Effects of the reader's LED bar; the values are those of the reader's LED command.
enum class LedBarEffect_Effect : quint8
{
    Solid = 0,
    Progress = 1,
    Cylon = 2,
    Rainbow = 3,
    Blinking = 4,
    Breathing = 5,
};
Q_ENUM_NS(LedBarEffect_Effect)

// Occupancy of the reader's plate slot: descriptor and result of DF_PlateDetection.
enum class SlotStatus : qint32
{
    Empty = 0,
    Occupied = 1,
    Unknown = 2,
};
Q_ENUM_NS(SlotStatus)

// Loads every driver plug-in from the "devicedrivers" folders beside the
// executable and below Qt's plug-in folder, then installs the translation
// watcher on the application object. Call once, on the main thread, after the
// application object exists.
QELDEVICES_EXPORT void init();

// "v<library version> (<source revision>)", e.g. "v1.4.0 (cd33dc29)".
QELDEVICES_EXPORT QString version();

} // namespace devices
} // namespace qel
