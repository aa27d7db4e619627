/*
 * Adds a guard, asked only after the signal itself matches, to a signal transition.
 */
#include "workflows/guardedsignaltransition.h"

GuardedSignalTransition::~GuardedSignalTransition() = default;

bool GuardedSignalTransition::eventTest(QEvent* event)
{
    return QSignalTransition::eventTest(event) && (!m_guard || m_guard());
}
