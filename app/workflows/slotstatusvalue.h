#pragma once

#include "devices/devices.h"

#include <QVariant>

// Reads a plate-slot status from a descriptor or result. Readers hand it out as
// SlotStatus, some as a plain number; anything else cannot be read and gives
// `fallback`.
inline qel::devices::SlotStatus slotStatusValue(const QVariant& value, qel::devices::SlotStatus fallback)
{
    using qel::devices::SlotStatus;
    if (value.userType() == qMetaTypeId<SlotStatus>()) {
        return value.value<SlotStatus>();
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < static_cast<int>(SlotStatus::Empty) ||
        number > static_cast<int>(SlotStatus::Unknown)) {
        return fallback;
    }
    return static_cast<SlotStatus>(number);
}
