// Readouts that a confirmation moves on although the workspace has automatic mode on: a
// robot drives the readouts it prepares, and never waits for a plate event that only
// automatic mode would follow.

#include "workflows/singledeviceworkflow_p.h"

#include <QScopedValueRollback>

void SingleDeviceWorkflow::beginManualReadout()
{
    const QScopedValueRollback<bool> manual(d->manualReadout, true);
    beginReadout();
}

bool SingleDeviceWorkflow::autoModeUnderWay() const
{
    // Its machine is built with the setting on, and a change of the setting aborts it.
    return (d->course.started() && d->autoMode) ||
           (d->machineAutoMode && d->machine && d->machine->isRunning());
}

bool SingleDeviceWorkflow::readsPlatesByItself() const
{
    return d->machine && d->machine->isRunning() ? d->machineAutoMode : d->autoMode;
}
