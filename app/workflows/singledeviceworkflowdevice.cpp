// The reader binding, prompts and LED bar of SingleDeviceWorkflow.

#include "devices/deviceerrorcode.h"
#include "devices/ledbareffect_config.h"
#include "logging.h"
#include "workflows/devicetransitionevent.h"
#include "workflows/platewarningchecker.h"
#include "workflows/singledeviceworkflow_p.h"

#include <QAbstractState>

#include <algorithm>
#include <utility>

using qel::devices::Device;
using qel::devices::LedBarEffect_config;
using qel::devices::LedBarEffect_Effect;
using qel::devices::SlotStatus;

bool SingleDeviceWorkflowPrivate::seriesWaitsForReader() const
{
    // Only a series still running waits: once it ended or was aborted, a reader
    // coming back is bound as after any other readout. Automatic mode between its series
    // (the plate read waiting to be taken out, the next one awaited) waits for its reader
    // as it does between single readouts, and once it is back asks for what it waits for.
    return !resetOnReconnect && machine && machine->isRunning() && !(machineAutoMode && plannedReadouts == 0);
}

bool SingleDeviceWorkflowPrivate::waitsForReader() const
{
    return seriesWaitsForReader() || autoModeWaitsForReader();
}

void SingleDeviceWorkflowPrivate::setDevice(QSharedPointer<Device> newDevice)
{
    const bool replaced = device != newDevice;
    bindReader(std::move(newDevice));
    if (replaced) {
        emit q->deviceChanged();
    }
    tellSlotStatus(true);
    resumeAutoMode();
}

void SingleDeviceWorkflowPrivate::bindReader(QSharedPointer<Device> newDevice)
{
    // Automatic mode between plates waits for its reader as a series does, and once it
    // is back begins afresh (resumeAutoMode): a failure its loss led to holds nothing.
    const bool autoModeWaits = autoModeWaitsForReader() && !seriesWaitsForReader();
    const bool keepSeries = seriesWaitsForReader() || (autoModeWaits && !newDevice);
    // A failed readout stays shown, with its error, until the user retries or
    // aborts it: a reader that goes and comes back meanwhile (the driver may end
    // a connection it gave up on) takes none of that away.
    const bool keepFailure = !keepSeries && !autoModeWaits && showsReadoutFailure();
    // A readout under way whose reader goes (or is replaced) before it said
    // anything ends here, with its machine: it failed, for the loss of its reader.
    const bool readoutLost = !keepSeries && !keepFailure && !autoModeWaits && device && device != newDevice &&
                             isReadoutInProgress();
    if (!keepSeries && !keepFailure) {
        resetWorkflow();
    }
    if (readoutLost) {
        setReadoutEnd(SingleDeviceWorkflow::ReadoutFailed, readerLostReason(), Reason::ErrorCode);
    }
    if (keepFailure && device && device != newDevice) {
        // Once its reader is replaced, nothing it says reaches the failure any more.
        noteReaderLost();
    }
    if (device != newDevice) {
        // Nothing the reader let go says reaches the readout any more; the new one is
        // heard before the readout asks it anything (below).
        connections.clear();
        device = std::move(newDevice);
        connectReader();
    }
    connectionLost = false;
    if (device) {
        course.readerBound(device->serial());
    } else {
        course.readerLost();
    }
    // Told before the readout shows how it stands without (or with) its reader.
    tellReaderPresent();
    plateChecker.reset();
    if (!device) {
        ledIdleTimer.stop();
        if (!keepFailure) {
            showNoDevice();
        }
        return;
    }
    plateChecker = QSharedPointer<PlateWarningChecker>::create(device);
    // Its slot may be known already, or told only later.
    noteSlot();
    // The export folder may have gone (or come back) while the reader was away.
    reviewAutoModeProblem();
    if (!keepSeries && !keepFailure) {
        // No readout is left that an error could belong to.
        q->setErrorTitle(QString());
        q->setErrorDescription(QString());
        q->setErrorRecoverable(false);
        setCurrentState(SingleDeviceWorkflow::Pending);
    }
    ledIdleTimer.start();
    if (keepSeries) {
        clearNoDevice();
        // A kinetic series that waits in an error state goes on with the new reader.
        // Only now: the state it retries may ask the reader at once, and the answer
        // (a failure the reader gives at once, too) must reach the machine.
        emit q->actionConfirmed(-1);
    }
}

void SingleDeviceWorkflowPrivate::connectReader()
{
    if (!device) {
        return;
    }
    Device* raw = device.data();
    connections.connect(raw, &Device::descriptorChanged, q, [this, raw](Device::DeviceFeature feature) {
        if (machine && machine->isRunning() && device) {
            machine->postEvent(new DeviceTransitionEvent(DeviceTransitionEvent::DescriptorValue, feature,
                                                         raw->descriptor(feature)));
        }
        if (feature == Device::DF_PlateDetection) {
            noteSlot();
            tellSlotStatus(true);
        }
    });
    // A readout begins on the user's Start; by itself only in automatic mode that
    // the user started and did not stop, which waits for plates whenever its
    // reader is there, and never over a failure still shown.
    connections.connect(raw, &Device::featuresChanged, q, [this] {
        tellSlotStatus(false);
        resumeAutoMode();
    });
    connections.connect(
        raw, &Device::executed, q, [this](Device::DeviceFeature feature, bool ok, const QVariant& result) {
            if (machine && machine->isRunning() && device) {
                machine->postEvent(new DeviceTransitionEvent(ok ? DeviceTransitionEvent::FeatureExecuted
                                                                : DeviceTransitionEvent::DeviceErrorOccurred,
                                                             feature, result));
            }
        });
    connections.connect(raw, &Device::actionRequired, q, [this](int id, const QString& text) {
        requireAction(id, text);
        setCurrentState(SingleDeviceWorkflow::Pending);
    });
    connections.connect(raw, &Device::errorChanged, q, [this, raw] {
        if (raw->errorCode() != 0 && machine && machine->isRunning()) {
            machine->postEvent(
                new DeviceTransitionEvent(DeviceTransitionEvent::DeviceErrorOccurred, Device::DF_None, {}));
        }
        if (raw->errorCode() == qel::devices::ERROR_DEVICE_DISCONNECTED) {
            noteConnectionLost();
        } else if (connectionLost && raw->errorCode() == 0 && raw->isOpen()) {
            // It said it was disconnected and took that back: it is there again. Another
            // error it raises before it closes is no sign of its return.
            readerBack();
        }
    });
    // The workspace lets a reader that closed go only on its next look at it: until
    // then it is away all the same. One that opens again is bound anew.
    connections.connect(raw, &Device::openChanged, q, [this](bool open) {
        if (!open) {
            noteConnectionLost();
        } else if (connectionLost) {
            readerBack();
        }
    });
}

void SingleDeviceWorkflowPrivate::readerBack()
{
    // The same reader, its connections kept: only the readout's side is bound anew.
    bindReader(device);
    tellSlotStatus(true);
    resumeAutoMode();
}

bool SingleDeviceWorkflowPrivate::readerPresent() const
{
    return device && !connectionLost;
}

void SingleDeviceWorkflowPrivate::tellReaderPresent()
{
    const bool present = readerPresent();
    if (std::exchange(toldReaderPresent, present) != present) {
        emit q->readerPresentChanged();
    }
}

void SingleDeviceWorkflowPrivate::noteConnectionLost()
{
    if (!device || connectionLost) {
        return;
    }
    connectionLost = true;
    course.readerLost();
    qCInfo(LogCApp) << "The reader's connection went.";
    // Told first: whatever the readout shows from here on, it shows without its reader.
    tellReaderPresent();
    // Without a readout that shows at once, as it will once the reader is let go; a
    // readout under way fails with the error its reader gives, where a series that waits
    // for its reader says so (its error state). Automatic mode between plates asks for
    // no plate while it waits for its reader.
    if (autoModeWaitsForReader()) {
        clearActionRequired(false);
        showNoDevice();
    } else if (!machine || !machine->isRunning()) {
        showNoDevice();
    }
}

void SingleDeviceWorkflowPrivate::showNoDevice()
{
    if (machine && machine->isRunning() && !showsNoDevice) {
        beforeNoDevice = {currentState, errorTitle, errorDescription, errorRecoverable};
    }
    showsNoDevice = true;
    q->setErrorTitle(qtTrId("device-not-present"));
    q->setErrorDescription(qtTrId("device-not-present-mitigation"));
    q->setErrorRecoverable(false);
    setCurrentState(SingleDeviceWorkflow::Error);
}

void SingleDeviceWorkflowPrivate::showErrorTitle(const QString& title)
{
    if (showsNoDevice) {
        beforeNoDevice.state = SingleDeviceWorkflow::Error;
        beforeNoDevice.title = title;
    } else {
        q->setErrorTitle(title);
    }
}

void SingleDeviceWorkflowPrivate::showErrorDescription(const QString& description)
{
    if (showsNoDevice) {
        beforeNoDevice.description = description;
    } else {
        q->setErrorDescription(description);
    }
}

void SingleDeviceWorkflowPrivate::showErrorRecoverable(bool recoverable)
{
    if (showsNoDevice) {
        beforeNoDevice.recoverable = recoverable;
    } else {
        q->setErrorRecoverable(recoverable);
    }
}

void SingleDeviceWorkflowPrivate::clearNoDevice()
{
    if (!std::exchange(showsNoDevice, false)) {
        return;
    }
    const auto states = machine->configuration();
    const bool inErrorState = std::any_of(states.cbegin(), states.cend(), [](const QAbstractState* state) {
        return state->objectName().endsWith(QLatin1String("-error"));
    });
    // An error state is left on the reader's return and clears its own lines.
    if (inErrorState) {
        return;
    }
    q->setErrorTitle(beforeNoDevice.title);
    q->setErrorDescription(beforeNoDevice.description);
    q->setErrorRecoverable(beforeNoDevice.recoverable);
    setCurrentState(beforeNoDevice.state);
}

void SingleDeviceWorkflowPrivate::requireAction(int id, const QString& trId, bool awaitsPlate)
{
    actionId = id;
    actionRequired = true;
    promptAwaitsPlate = awaitsPlate;
    emit q->actionRequiredChanged(true);
    currentInfoText = qtTrId(trId.toLatin1().constData());
    emit q->currentInfoTextChanged(currentInfoText);
}

void SingleDeviceWorkflowPrivate::clearActionRequired(bool going)
{
    if (!actionRequired) {
        return;
    }
    actionRequired = false;
    promptAwaitsPlate = false;
    if (device && actionId >= 0) {
        device->abortAction(actionId);
    }
    actionId = -1;
    if (going) {
        setCurrentState(SingleDeviceWorkflow::InProgress);
    }
    currentInfoText.clear();
    emit q->currentInfoTextChanged(currentInfoText);
    emit q->actionRequiredChanged(false);
}

void SingleDeviceWorkflowPrivate::noticePlateSlot()
{
    // The machine moves on a change of the slot, and none comes for a wait met already.
    if (machine && machine->isRunning() && device && device->hasFeature(Device::DF_PlateDetection)) {
        machine->postEvent(new DeviceTransitionEvent(DeviceTransitionEvent::DescriptorValue,
                                                     Device::DF_PlateDetection,
                                                     device->descriptor(Device::DF_PlateDetection)));
    }
}

void SingleDeviceWorkflowPrivate::setLedBar(LedBarEffect_Effect effect, quint32 colour)
{
    // A reader whose connection went takes no more writes: each would only fail.
    if (!readerPresent()) {
        return;
    }
    LedBarEffect_config config;
    config.setModes(
        LedBarEffect_config::Modes(LedBarEffect_config::AutoFlip | LedBarEffect_config::CrossFade));
    config.setEffect(effect);
    LedBarEffect_config::Color color;
    color.red = colour & 0xFF;
    color.green = (colour >> 8) & 0xFF;
    color.blue = (colour >> 16) & 0xFF;
    config.setColor(color);
    device->setConfiguration(Device::DF_LedBarEffect, QVariant::fromValue(config));
    ledIdleTimer.start();
    ledFlashTimer.stop();
}

void SingleDeviceWorkflowPrivate::tellSlotStatus(bool fromReader)
{
    const SlotStatus now = q->slotStatus();
    if (fromReader) {
        setLedBarIdle();
    }
    if (fromReader || now != toldSlotStatus) {
        toldSlotStatus = now;
        emit q->slotStatusChanged();
    }
}

void SingleDeviceWorkflowPrivate::setLedBarIdle()
{
    switch (q->slotStatus()) {
    case SlotStatus::Occupied:
        setLedBar(LedBarEffect_Effect::Breathing, LedBarAmber);
        break;
    case SlotStatus::Unknown:
        setLedBar(LedBarEffect_Effect::Cylon, LedBarWhite);
        break;
    case SlotStatus::Empty:
        setLedBar(LedBarEffect_Effect::Solid, LedBarWhite);
        break;
    }
}

void SingleDeviceWorkflowPrivate::flashLedBar(quint32 colour)
{
    setLedBar(LedBarEffect_Effect::Solid, colour);
    if (device) {
        ledFlashTimer.start();
    }
}

void SingleDeviceWorkflowPrivate::setLedBarLowPower()
{
    if (!device) {
        return;
    }
    auto config = device->configuration(Device::DF_LedBarEffect).value<LedBarEffect_config>();
    config.setModes(config.modes() | LedBarEffect_config::LowPower);
    device->setConfiguration(Device::DF_LedBarEffect, QVariant::fromValue(config));
}
