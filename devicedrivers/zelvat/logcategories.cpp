/*
 * Each accessor builds its QLoggingCategory as a function-local static on the first call and
 * returns that same object afterwards, so callers always get a constructed category whatever the
 * order of static initialization.
 */
#include "logcategories.h"

const QLoggingCategory& LogCOramix96()
{
    static const QLoggingCategory category("qel.devices.zelvat.oramix96");
    return category;
}

const QLoggingCategory& LogCHidDevice()
{
    static const QLoggingCategory category("qel.devices.zelvat.hiddevice");
    return category;
}

const QLoggingCategory& LogCHidDeviceLog()
{
    // The name extends the hiddevice category's name, so rules can address the device log
    // separately.
    static const QLoggingCategory category("qel.devices.zelvat.hiddevice.devicelog");
    return category;
}

const QLoggingCategory& LogCHidSerial()
{
    static const QLoggingCategory category("qel.devices.zelvat.hidserial");
    return category;
}

const QLoggingCategory& LogCNetwork()
{
    static const QLoggingCategory category("qel.devices.zelvat.network");
    return category;
}
