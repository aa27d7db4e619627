#pragma once

#include <QMetaType>
#include <QUrl>

#include <tuple>

namespace qel::devices {

// Configuration of DF_FirmwareUpdate: the firmware package as a local-file URL
// and two option flags that belong to the driver's firmware update.
using FirmwareUpdate_config = std::tuple<QUrl, bool, bool>;

} // namespace qel::devices

// Registered under the alias's name so that the type crosses the library boundary by name.
Q_DECLARE_METATYPE(qel::devices::FirmwareUpdate_config)
