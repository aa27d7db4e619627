#pragma once

// The throttle lives in the device library, which the program shares with the driver.
#include "devices/logthrottle.h"
