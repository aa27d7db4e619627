#pragma once

#include "devices/qeldevices_export.h"

#include <QString>

namespace qel::devices {

// Error codes of a Device. Drivers may use codes of their own outside
// 0x8000..0x800B; those are shown as ERROR_DEVICE_UNKNOWN.
enum DeviceErrorCode : int
{
    NO_DEVICE_ERROR = 0,
    ERROR_DEVICE_UNKNOWN = 0x8000,
    ERROR_DEVICE_VENDOR_SPECIFIC = 0x8001,
    ERROR_DEVICE_CANT_OPEN = 0x8002,
    ERROR_DEVICE_NOT_READY = 0x8003,
    ERROR_DEVICE_TIMEOUT = 0x8004,
    ERROR_DEVICE_CANT_WRITE = 0x8005,
    ERROR_DEVICE_CHECKSUM_MISMATCH = 0x8006,
    ERROR_DEVICE_INVALID_CONFIGURATION = 0x8007,
    ERROR_DEVICE_NOT_CALIBRATED = 0x8008,
    ERROR_DEVICE_DISCONNECTED = 0x8009,
    ERROR_DEVICE_BOOT_FAIL = 0x800A,
    ERROR_DEVICE_API_TOO_NEW = 0x800B,
};

// The additional info (a translation id) of ERROR_DEVICE_NOT_READY when a
// request finds the same feature still executing for an earlier request.
inline constexpr char EXECUTION_UNDER_WAY_TRID[] = "libqeldevices-execution-under-way";

// The translation id of an error code ("libqeldevices-..."); codes without an
// entry of their own give the id of ERROR_DEVICE_UNKNOWN.
QELDEVICES_EXPORT QString mapErrorToTrId(int code);

} // namespace qel::devices
