#pragma once

#include "devices/qeldevices_export.h"

#include <QHash>
#include <QMetaType>
#include <QVariant>
#include <QVector>

#include <chrono>

Q_DECLARE_METATYPE(std::chrono::milliseconds)

namespace qel::devices {

// Configuration of DF_LuminescenceMeasurement: the integration time and one
// flag per well of the 96-well plate (well index order, row-major from A1),
// true meaning the well is measured.
class QELDEVICES_EXPORT LuminescenceMeasurement_config
{
public:
    static const char* const INTEGRATION_TIME; // "integrationTime": std::chrono::milliseconds, default 0 ms
    static const char* const SELECTED_WELLS;   // "selectedWells": QVector<bool>, default 96 x true

    static constexpr int WellCount = 96;

    // Inline on purpose: every user compiles the same defaults.
    LuminescenceMeasurement_config()
    {
        setIntegrationTime(std::chrono::milliseconds(0));
        setSelectedWells(QVector<bool>(WellCount, true));
    }

    // The stored value must be a std::chrono::milliseconds; a plain number reads as 0 ms.
    std::chrono::milliseconds integrationTime() const;
    void setIntegrationTime(std::chrono::milliseconds time);
    QVector<bool> selectedWells() const;
    void setSelectedWells(const QVector<bool>& wells);

    bool operator==(const LuminescenceMeasurement_config& other) const { return m_values == other.m_values; }
    bool operator!=(const LuminescenceMeasurement_config& other) const { return !(*this == other); }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace qel::devices

Q_DECLARE_METATYPE(qel::devices::LuminescenceMeasurement_config)
