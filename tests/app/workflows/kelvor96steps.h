/*
 * Helpers the Kelvor96 workflow tests share that drive a fixture's workflow to the insert-plate
 * prompt, either as set up or after switching it to a kinetic run on a test clock and a new
 * reader.
 */
#pragma once

#include "testtime.h"
#include "workflowfixture.h"

#include "workflows/kelvor96workflow.h"

#include <QTest>

#include <chrono>

// Steps the Kelvor96 workflow tests share.
using Fixture = WorkflowFixture<Kelvor96Workflow>;

// Begins a readout and runs it up to the plate prompt.
inline void runToPlatePrompt(Fixture& f)
{
    f.workflow->beginReadout();
    // The prompt text is the sign that the plate step was reached; state and step are then checked
    // too.
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                              qel::test::waitBound());
    QCOMPARE(f.workflow->currentState(), SingleDeviceWorkflow::Pending);
    QCOMPARE(f.workflow->currentStep(), int(Kelvor96Workflow::InsertPlateStep));
}

inline void runToPlatePrompt(Fixture& f, std::chrono::steady_clock::time_point& now, int interval,
                             int minutes)
{
    // now is captured by reference: the test moves the workflow's clock by changing it, and it
    // must outlive the workflow's use of the clock.
    f.workflow->setMonotonicClock([&now] { return now; });
    f.workflow->setWorkflowType(Workspace::Kinetic);
    f.workflow->setKineticInterval(interval);
    f.workflow->setKineticDuration(minutes);
    f.workspace->setCurrentDevice(f.makeReader());
    runToPlatePrompt(f);
}
