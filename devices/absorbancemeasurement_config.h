#pragma once

#include "devices/qeldevices_export.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QVariant>

namespace qel::devices {

// Configuration of DF_AbsorbanceMeasurement (and of DF_Calibration). The first
// wavelength is the signal wavelength, the second, if any, the reference
// wavelength; -1 means none selected.
class QELDEVICES_EXPORT AbsorbanceMeasurement_config
{
public:
    static const char* const WAVELENGTHS; // "wavelengths": QList<int>, default [-1]
    static const char* const RAPID_MODE;  // "rapidMode": bool, default false
    static const char* const AUTO_MODE;   // "autoMode": bool, default false

    AbsorbanceMeasurement_config();

    QList<int> wavelengths() const;
    void setWavelengths(QList<int> wavelengths);
    bool isRapidModeEnabled() const;
    void setRapidModeEnabled(bool enabled);
    bool isAutoModeEnabled() const;
    void setAutoModeEnabled(bool enabled);

    bool operator==(const AbsorbanceMeasurement_config& other) const { return m_values == other.m_values; }
    bool operator!=(const AbsorbanceMeasurement_config& other) const { return !(*this == other); }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace qel::devices

Q_DECLARE_METATYPE(qel::devices::AbsorbanceMeasurement_config)
