#pragma once

#include "devices/deviceerrorcode.h"

// Device error codes that the protocol engine reports through its error
// callback: the device library's codes under short names.
namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace device_error {
constexpr int None = qel::devices::NO_DEVICE_ERROR;
constexpr int VendorSpecific = qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC;
constexpr int CantOpen = qel::devices::ERROR_DEVICE_CANT_OPEN;
constexpr int Timeout = qel::devices::ERROR_DEVICE_TIMEOUT;
constexpr int CantWrite = qel::devices::ERROR_DEVICE_CANT_WRITE;
constexpr int Disconnected = qel::devices::ERROR_DEVICE_DISCONNECTED;
constexpr int ApiTooNew = qel::devices::ERROR_DEVICE_API_TOO_NEW;
} // namespace device_error
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
