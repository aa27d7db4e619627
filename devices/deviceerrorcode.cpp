/*
 * Maps device error codes to translation ids through a fixed table keyed by code, and uses the
 * entry for ERROR_DEVICE_UNKNOWN for any code the table lacks. The ids are returned untranslated.
 */
#include "devices/deviceerrorcode.h"

#include <QMap>

namespace qel::devices {

namespace {

// Marked for lupdate: the catalogues under translations/ hold one entry per id.
const QMap<int, QString> errorTrIds = {
    {NO_DEVICE_ERROR, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-NO_DEVICE_ERROR"))},
    {ERROR_DEVICE_UNKNOWN, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_UNKNOWN"))},
    {ERROR_DEVICE_VENDOR_SPECIFIC,
     QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_VENDOR_SPECIFIC"))},
    {ERROR_DEVICE_CANT_OPEN, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_CANT_OPEN"))},
    {ERROR_DEVICE_NOT_READY, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_NOT_READY"))},
    {ERROR_DEVICE_TIMEOUT, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_TIMEOUT"))},
    {ERROR_DEVICE_CANT_WRITE, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_CANT_WRITE"))},
    {ERROR_DEVICE_CHECKSUM_MISMATCH,
     QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_CHECKSUM_MISMATCH"))},
    {ERROR_DEVICE_INVALID_CONFIGURATION,
     QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_INVALID_CONFIGURATION"))},
    {ERROR_DEVICE_NOT_CALIBRATED,
     QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_NOT_CALIBRATED"))},
    {ERROR_DEVICE_DISCONNECTED, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_DISCONNECTED"))},
    {ERROR_DEVICE_BOOT_FAIL, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_BOOT_FAIL"))},
    {ERROR_DEVICE_API_TOO_NEW, QString::fromLatin1(QT_TRID_NOOP("libqeldevices-ERROR_DEVICE_API_TOO_NEW"))},
};

} // namespace

QString mapErrorToTrId(int code)
{
    // The fallback is looked up on every call, whether or not the code is found. Example: a
    // driver's own code 0x9000, or any negative code, has no entry and returns
    // "libqeldevices-ERROR_DEVICE_UNKNOWN". NO_DEVICE_ERROR (0) has an entry of its own.
    return errorTrIds.value(code, errorTrIds.value(ERROR_DEVICE_UNKNOWN));
}

} // namespace qel::devices
