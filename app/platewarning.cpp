/*
 * Holds one flag and signals only when a set actually changes it.
 */
#include "platewarning.h"

PlateWarning::PlateWarning(QObject* parent)
    : QObject(parent)
{
}

void PlateWarning::setEnabled(bool enabled)
{
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    emit enabledChanged(enabled);
}
