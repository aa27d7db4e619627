#pragma once

#include "devices/qeldevices_export.h"

#include <QLoggingCategory>

namespace qel::devices {

// "qel.devices": the library's own messages.
QELDEVICES_EXPORT const QLoggingCategory& LogCDevices();
// "qel.devices.driver": messages about driver behaviour (also used by plug-ins).
QELDEVICES_EXPORT const QLoggingCategory& LogCDriver();

} // namespace qel::devices
