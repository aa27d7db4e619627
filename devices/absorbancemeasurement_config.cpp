/*
 * Stores the absorbance configuration as named values in one hash of QVariants, with typed getters
 * and setters over the fixed keys.
 */
#include "devices/absorbancemeasurement_config.h"

namespace qel::devices {

const char* const AbsorbanceMeasurement_config::WAVELENGTHS = "wavelengths";
const char* const AbsorbanceMeasurement_config::RAPID_MODE = "rapidMode";
const char* const AbsorbanceMeasurement_config::AUTO_MODE = "autoMode";

AbsorbanceMeasurement_config::AbsorbanceMeasurement_config()
{
    // All three keys are written at construction, so two default objects compare equal and every
    // getter finds a value: wavelengths [-1], both modes off.
    setWavelengths({-1});
    setRapidModeEnabled(false);
    setAutoModeEnabled(false);
}

QList<int> AbsorbanceMeasurement_config::wavelengths() const
{
    // A key that has no value reads as an empty list through qvariant_cast.
    return qvariant_cast<QList<int>>(m_values.value(QLatin1String(WAVELENGTHS)));
}

void AbsorbanceMeasurement_config::setWavelengths(QList<int> wavelengths)
{
    m_values.insert(QLatin1String(WAVELENGTHS), QVariant::fromValue(wavelengths));
}

bool AbsorbanceMeasurement_config::isRapidModeEnabled() const
{
    return qvariant_cast<bool>(m_values.value(QLatin1String(RAPID_MODE)));
}

void AbsorbanceMeasurement_config::setRapidModeEnabled(bool enabled)
{
    m_values.insert(QLatin1String(RAPID_MODE), QVariant::fromValue(enabled));
}

bool AbsorbanceMeasurement_config::isAutoModeEnabled() const
{
    return qvariant_cast<bool>(m_values.value(QLatin1String(AUTO_MODE)));
}

void AbsorbanceMeasurement_config::setAutoModeEnabled(bool enabled)
{
    m_values.insert(QLatin1String(AUTO_MODE), QVariant::fromValue(enabled));
}

} // namespace qel::devices
