/*
 * Keeps the integration time and the well selection as QVariants in a hash keyed by the two names.
 * The getters cast the stored variant back and give default values for a missing key.
 */
#include "devices/luminescencemeasurement_config.h"

namespace qel::devices {

const char* const LuminescenceMeasurement_config::INTEGRATION_TIME = "integrationTime";
const char* const LuminescenceMeasurement_config::SELECTED_WELLS = "selectedWells";

std::chrono::milliseconds LuminescenceMeasurement_config::integrationTime() const
{
    return qvariant_cast<std::chrono::milliseconds>(m_values.value(QLatin1String(INTEGRATION_TIME)));
}

void LuminescenceMeasurement_config::setIntegrationTime(std::chrono::milliseconds time)
{
    m_values.insert(QLatin1String(INTEGRATION_TIME), QVariant::fromValue(time));
}

QVector<bool> LuminescenceMeasurement_config::selectedWells() const
{
    return qvariant_cast<QVector<bool>>(m_values.value(QLatin1String(SELECTED_WELLS)));
}

// Any length is stored as given; WellCount is not compared here.
void LuminescenceMeasurement_config::setSelectedWells(const QVector<bool>& wells)
{
    m_values.insert(QLatin1String(SELECTED_WELLS), QVariant::fromValue(wells));
}

} // namespace qel::devices
