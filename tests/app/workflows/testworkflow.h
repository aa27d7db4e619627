/*
 * A minimal SingleDeviceWorkflow for tests: initialize and measure each ask the current device to
 * execute one feature and finish when a DeviceTransition sees that feature executed, while prepare
 * finishes at once. Public fields let a test set the kinetic minimum and lists per readout, count
 * measurements, record plate monitoring calls and add a store step after results are taken over.
 */
#pragma once

#include "workflows/devicetransition.h"
#include "workflows/singledeviceworkflow.h"

#include <QFinalState>
#include <QJsonObject>
#include <QState>

#include <functional>

// The smallest reader workflow: initialize executes DF_Orientation, prepare
// finishes at once, measure executes DF_LuminescenceMeasurement.
class TestWorkflow : public SingleDeviceWorkflow
{
    Q_OBJECT

public:
    // Discards any readout still held before the base class is torn down.
    ~TestWorkflow() override { discardReadout(); }

    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.TestWorkflow"); }
    qel::devices::Device::DeviceFeature measurementFeature() const override
    {
        return qel::devices::Device::DF_LuminescenceMeasurement;
    }
    int minimumKineticInterval() const override { return minimumInterval; }
    int measurementListsPerReadout() const override { return lists; }

    QState* makeInitializeState() override { return executing(qel::devices::Device::DF_Orientation); }
    QState* makePrepareState() override
    {
        auto* state = new QState();
        // A state whose initial state is final finishes right after it is entered.
        state->setInitialState(new QFinalState(state));
        return state;
    }
    QState* makeMeasureState() override
    {
        auto* state = executing(qel::devices::Device::DF_LuminescenceMeasurement, &measurements);
        // Read when the measure state is built, so deliversResults must be set before that.
        if (deliversResults) {
            // As a reader workflow does before it stores a readout's result.
            connect(state, &QState::finished, this, [this] {
                takeOverResults();
                if (storeReading) {
                    storeReading();
                }
            });
        }
        return state;
    }
    void setPlateMonitoring(bool on) override { monitoring << on; }
    QString awaitEmptyPrompt() const override { return QStringLiteral("test-await-empty"); }
    QString awaitPlatePrompt() const override { return QStringLiteral("test-await-plate"); }

    int minimumInterval = 1;
    int lists = 1;
    int measurements = 0;
    bool deliversResults = false;
    // What a delivered readout stores in the plate, after takeOverResults().
    std::function<void()> storeReading;
    QList<bool> monitoring;

private:
    QState* executing(qel::devices::Device::DeviceFeature feature, int* counter = nullptr)
    {
        auto* state = new QState();
        auto* run = new QState(state);
        auto* done = new QFinalState(state);
        state->setInitialState(run);
        connect(run, &QState::entered, this, [this, feature] {
            // With no device nothing is executed, and the run state stays until a FeatureExecuted
            // event for the feature arrives.
            if (device()) {
                device()->execute(feature);
            }
        });
        auto* finished =
            new DeviceTransition(feature, DeviceTransitionEvent::FeatureExecuted, [counter](const QVariant&) {
                if (counter) {
                    ++*counter;
                }
            });
        finished->setTargetState(done);
        run->addTransition(finished);
        return state;
    }
};
