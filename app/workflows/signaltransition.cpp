/*
 * Runs the stored callable after the base transition's handling; an empty callable is skipped.
 */
#include "workflows/signaltransition.h"

SignalTransition::~SignalTransition() = default;

void SignalTransition::onTransition(QEvent* event)
{
    QSignalTransition::onTransition(event);
    if (m_action) {
        m_action();
    }
}
