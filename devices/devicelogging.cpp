/*
 * Defines the two category functions that the header declares.
 */
#include "devices/devicelogging.h"

namespace qel::devices {

Q_LOGGING_CATEGORY(LogCDevices, "qel.devices")
Q_LOGGING_CATEGORY(LogCDriver, "qel.devices.driver")

} // namespace qel::devices
