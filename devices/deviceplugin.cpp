#include "devices/deviceplugin.h"

namespace qel::devices {

// Out of line so that the class's type information lives in the library.
DevicePlugin::~DevicePlugin() = default;

} // namespace qel::devices
