#include "devices/devicedriver.h"

namespace qel::devices {

// Out of line so that the class's type information lives in the library.
DeviceDriver::~DeviceDriver() = default;

} // namespace qel::devices
