// The readout states of Kelvor96Workflow.

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "logging.h"
#include "serialization/factories.h"
#include "translation.h"
#include "workflows/devicetransition.h"
#include "workflows/kelvor96workflow_p.h"
#include "workflows/resultheader.h"

#include <QFinalState>
#include <QPointer>
#include <QState>

#include <cmath>
#include <limits>

using qel::devices::Device;
using namespace std::chrono;

namespace {

// What a reader lying on its side is asked: to be turned to the side the workspace reads with.
const char* unsettledPrompt(Kelvor96Workflow::Orientation desired)
{
    switch (desired) {
    case Kelvor96Workflow::Bottom:
        return QT_TRID_NOOP("k96-step-info-device-orientation-unsettled-upside-down");
    case Kelvor96Workflow::Top:
        return QT_TRID_NOOP("k96-step-info-device-orientation-unsettled");
    // Whatever, and any value other than Top and Bottom, gets the text that accepts either side.
    default:
        return QT_TRID_NOOP("k96-step-info-device-orientation-unsettled-either-side");
    }
}

// Tells whether text is one of the prompts unsettledPrompt yields, in the current translation. The
// check's exit handler uses it to clear only its own prompt and leave any other info text in
// place.
bool showsUnsettledPrompt(const QString& text)
{
    // These three sides reach all three texts unsettledPrompt can return.
    for (const auto side : {Kelvor96Workflow::Top, Kelvor96Workflow::Bottom, Kelvor96Workflow::Whatever}) {
        if (text == qtTrId(unsettledPrompt(side))) {
            return true;
        }
    }
    return false;
}

// Turns a measurement result into doubles. A QList<float> is widened, a QList<double> is taken as
// it is, and anything else is read as a variant list. A variant that is no list gives an empty
// result.
QList<double> valuesOf(const QVariant& result)
{
    QList<double> values;
    if (result.userType() == qMetaTypeId<QList<float>>()) {
        for (float value : result.value<QList<float>>()) {
            values << static_cast<double>(value);
        }
    } else if (result.userType() == qMetaTypeId<QList<double>>()) {
        values = result.value<QList<double>>();
    } else {
        for (const QVariant& value : result.toList()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            // An entry that is no number becomes NaN rather than being dropped, so that position i
            // still belongs to well i.
            values << (ok ? number : std::numeric_limits<double>::quiet_NaN());
        }
    }
    return values;
}

} // namespace

// Stores one readout in the plate's series and makes it the current measurement. Without a plate
// nothing is stored and nothing is logged. Wells that are not selected get NaN. For example, a
// 96-value result with wells[3] false stores NaN at index 3.
void Kelvor96WorkflowPrivate::storeResult(const QVariant& result, const QVector<bool>& wells)
{
    const auto plate = q->plate();
    if (!plate) {
        return;
    }
    QList<double> values = valuesOf(result);
    for (int i = 0; i < values.size(); ++i) {
        // value(i, false) also masks positions past the end of a shorter well mask.
        if (!wells.value(i, false)) {
            values[i] = std::numeric_limits<double>::quiet_NaN();
        }
    }
    // A series' offsets count from its first result, as they do once it is read from a file.
    const QDateTime time = q->readoutTime();
    auto list = plate->measurements();
    // An empty list restarts the series too, so the first stored result always starts it. The list
    // is then fetched again to get the one startMeasurements leaves.
    if (!list || list->rowCount() == 0) {
        plate->startMeasurements(time);
        list = plate->measurements();
    }
    if (!list) {
        qCWarning(LogCApp) << "The plate has no measurement list; the readout result is not stored.";
        return;
    }
    list->append(new_shared<Measurement>(values, time, Measurement::Luminescence, Measurement::Auto));
    // rowCount() - 1 is the measurement just appended.
    plate->setCurrentMeasurementIndex(list->rowCount() - 1);
}

// Writes the readout's settings into the workspace's ResultHeader. Without a workspace or a header
// it writes nothing. Keys and preset values are untranslated ids. A custom time is given in
// seconds with up to six significant digits, so 1500 ms becomes "1.5s". The temperature is given
// to two decimals, so 24.5 becomes "24.50°C".
void Kelvor96WorkflowPrivate::recordMetadata(milliseconds time,
                                             Kelvor96Workflow::IntegrationTimePreset preset)
{
    const auto bound = q->workspace();
    const auto header = bound ? bound->item<ResultHeader>() : QSharedPointer<ResultHeader>();
    if (!header) {
        return;
    }
    QList<QPair<QString, QString>> meta;
    // A preset outside these four cases adds no integration entry.
    switch (preset) {
    case Kelvor96Workflow::Custom:
        meta.append({QStringLiteral(QT_TRID_NOOP("integration-time")),
                     QString::number(time.count() / 1000.0, 'g', 6) + QStringLiteral("s")});
        break;
    case Kelvor96Workflow::Fast:
        meta.append({QStringLiteral(QT_TRID_NOOP("integration-preset")),
                     QStringLiteral(QT_TRID_NOOP("integration-preset-rapid"))});
        break;
    case Kelvor96Workflow::Standard:
        meta.append({QStringLiteral(QT_TRID_NOOP("integration-preset")),
                     QStringLiteral(QT_TRID_NOOP("integration-preset-sensitive"))});
        break;
    case Kelvor96Workflow::HighSensitivity:
        meta.append({QStringLiteral(QT_TRID_NOOP("integration-preset")),
                     QStringLiteral(QT_TRID_NOOP("integration-time-ultra-sensitive"))});
        break;
    }
    // Every orientation other than Bottom, Whatever included, is recorded as top.
    meta.append({QStringLiteral(QT_TRID_NOOP("readout-orientation")),
                 actualOrientation == Kelvor96Workflow::Bottom
                     ? QStringLiteral(QT_TRID_NOOP("readout-orientation-bottom"))
                     : QStringLiteral(QT_TRID_NOOP("readout-orientation-top"))});
    meta.append({QStringLiteral(QT_TRID_NOOP("device-internal-temperature")),
                 QString::number(temperature, 'f', 2) + QStringLiteral("°C")});
    meta.append(
        {QStringLiteral(QT_TRID_NOOP("device-serial")), q->device() ? q->device()->serial() : QString()});
    header->recordState(meta);
}

// Without a device this returns a bare state with no children. When no well is selected, entering
// the state reports an error that cannot be recovered from. Otherwise the check ends in finished,
// or goes through waitForFlip and back to the check.
QState* Kelvor96Workflow::makeInitializeState()
{
    auto* state = new QState();
    const auto device = this->device();
    if (!device) {
        return state;
    }
    const QVector<bool> wells = d->selectedWells();
    // An empty selection counts as none selected as well.
    if (!wells.contains(true)) {
        connect(state, &QState::entered, this, [this] {
            setErrorTitle(qtTrId("no-wells-selected"));
            setErrorDescription(qtTrId("no-wells-selected-mitigation"));
            setErrorRecoverable(false);
            setStatus(Error);
        });
        return state;
    }
    auto* check = new QState(state);
    check->setObjectName(QStringLiteral("checkOrientation"));
    auto* waitForFlip = new QState(state);
    waitForFlip->setObjectName(QStringLiteral("waitForDeviceFlip"));
    auto* finished = new QFinalState(state);
    finished->setObjectName(QStringLiteral("finished"));
    state->setInitialState(check);

    // The reader is looked up when the state is entered: after a reconnect the
    // workspace holds a new device object for the same reader.
    connect(check, &QState::entered, this, [this] {
        // This runs on every entry, including the one after a confirmed flip, so the estimate
        // follows the latest settings.
        d->updateReadoutDurationEstimate();
        setCurrentStep(CheckOrientationStep);
        if (const auto reader = this->device()) {
            reader->execute(Device::DF_Orientation);
        }
    });
    // A reader lying still reports no new descriptor, only the execution's end:
    // both carry the orientation on.
    for (const auto type : {DeviceTransitionEvent::DescriptorValue, DeviceTransitionEvent::FeatureExecuted}) {
        auto* satisfied = new DeviceTransition(
            Device::DF_Orientation, type,
            [this](const QVariant&) {
                d->updateActualOrientation();
                return isDesiredOrientationSatisfied();
            },
            [this](const QVariant&) { d->confirmedOrientation = d->actualOrientation; });
        satisfied->setTargetState(finished);
        check->addTransition(satisfied);
        auto* mismatch = new DeviceTransition(
            Device::DF_Orientation, type,
            [this](const QVariant&) {
                // When Whatever is wanted, a settled reader never counts as a mismatch.
                return isOrientationSettled() && d->desiredOrientation != Whatever &&
                       d->actualOrientation != d->desiredOrientation;
            },
            DeviceTransition::Action());
        mismatch->setTargetState(waitForFlip);
        check->addTransition(mismatch);
        // A reader on its side can be read neither way: the check waits, and says why.
        auto* unsettled = new DeviceTransition(
            Device::DF_Orientation, type,
            [this](const QVariant&) {
                d->updateActualOrientation();
                return !isOrientationSettled();
            },
            [this](const QVariant&) {
                setCurrentInfoText(qtTrId(unsettledPrompt(d->desiredOrientation)));
                d->orientationRecheckTimer.start();
            });
        check->addTransition(unsettled);
    }
    // Asked again rather than only waiting for the reader's own reports: their
    // refusals reach no one, and the check would wait for as long as they last.
    connect(&d->orientationRecheckTimer, &QTimer::timeout, check, [this, check] {
        // Only the check that waits asks: an aborted readout's machine is cut off from the item.
        if (!check->active()) {
            return;
        }
        if (const auto reader = this->device()) {
            reader->execute(Device::DF_Orientation);
        }
    });
    connect(check, &QState::exited, this, [this] {
        d->orientationRecheckTimer.stop();
        // Only the unsettled prompt is cleared. Info text set by anyone else stays.
        if (showsUnsettledPrompt(currentInfoText())) {
            setCurrentInfoText(QString());
        }
    });
    connect(waitForFlip, &QState::entered, this, [this] {
        requireAction(QStringLiteral(QT_TRID_NOOP("k96-step-info-device-orientation-mismatch")));
    });
    // Each confirmation re-enters the check, which asks the reader for its orientation again.
    waitForFlip->addTransition(this, &SingleDeviceWorkflow::actionConfirmed, check);
    return state;
}

// The only child is a final state, so entering the state sets the step and the state is finished
// straight away.
QState* Kelvor96Workflow::makePrepareState()
{
    auto* state = new QState();
    if (!device()) {
        return state;
    }
    auto* finished = new QFinalState(state);
    finished->setObjectName(QStringLiteral("finished"));
    state->setInitialState(finished);
    connect(state, &QState::entered, this, [this] { setCurrentStep(InsertPlateStep); });
    return state;
}

QState* Kelvor96Workflow::makeMeasureState()
{
    auto* state = new QState();
    const auto device = this->device();
    if (!device) {
        return state;
    }
    // The settings are captured when the state is built. Later changes to the workflow's settings
    // do not reach this machine's readouts.
    const milliseconds time = d->integrationTime;
    const IntegrationTimePreset preset = d->integrationTimePreset;
    const QVector<bool> wells = d->selectedWells();

    connect(state, &QState::entered, this, [this] {
        setCurrentStep(ReadPlateStep);
        setCurrentInfoText(qtTrId("k96-step-info-reading-in-progress"));
    });
    auto* measure = new QState(state);
    measure->setObjectName(QStringLiteral("measure"));
    auto* finished = new QFinalState(state);
    finished->setObjectName(QStringLiteral("finished"));
    state->setInitialState(measure);
    // Looked up on entry, like the orientation check: a kinetic series goes on
    // with the device object bound after a reconnect.
    connect(measure, &QState::entered, this, [this, time, wells] {
        if (const auto reader = this->device()) {
            // The configuration is committed before every execution, also when the device object
            // was replaced.
            Kelvor96WorkflowPrivate::commitDeviceConfiguration(reader.data(), time, wells);
            reader->execute(Device::DF_LuminescenceMeasurement);
        }
    });
    auto* done =
        new DeviceTransition(Device::DF_LuminescenceMeasurement, DeviceTransitionEvent::FeatureExecuted,
                             [this, wells](const QVariant& result) {
                                 // The result is stored in the transition's action, before
                                 // finished is entered. recordMetadata therefore runs after the
                                 // measurement is in the list.
                                 takeOverResults();
                                 d->storeResult(result, wells);
                             });
    done->setTargetState(finished);
    measure->addTransition(done);
    // Time and preset come from the capture. Orientation and temperature are read when finished is
    // entered.
    connect(finished, &QState::entered, this, [this, time, preset] { d->recordMetadata(time, preset); });
    return state;
}

// Both transitions lead back into the state itself. Each timer timeout or confirmation exits the
// state, stopping the retry timer, and enters it again, which repeats the check below.
QState* Kelvor96Workflow::makeMeasureRetryState()
{
    auto* state = new QState();
    state->setObjectName(QStringLiteral("measureRetry"));
    connect(state, &QState::entered, this, [state] { qCDebug(LogCApp) << "enter:" << state->objectName(); });
    connect(state, &QState::exited, this, [state] { qCDebug(LogCApp) << "exited:" << state->objectName(); });
    state->addTransition(&d->retryTimer, &QTimer::timeout, state);
    state->addTransition(this, &SingleDeviceWorkflow::actionConfirmed, state);
    connect(state, &QState::exited, this, [this] { d->retryTimer.stop(); });
    connect(state, &QState::entered, this, [this] {
        setStatus(InProgress);
        setCurrentInfoText(qtTrId("measure-step-info-devicereinitializing"));
        const auto reader = device();
        const QString recorded = currentMeasurementsDeviceSerial();
        // The retry can start while a reader is being bound, before its binding
        // refreshed the orientation: read it from the reader itself.
        d->updateActualOrientation();
        // If no reader is bound, if it cannot measure luminescence, or if it has no serial yet
        // while one is recorded, the check is retried in one second.
        if (!reader || !reader->hasFeature(Device::DF_LuminescenceMeasurement) ||
            (reader->serial().isEmpty() && !recorded.isEmpty())) {
            d->retryTimer.start(1000);
            return;
        }
        // Two empty serials compare equal, so a reader without a serial counts as the same when no
        // serial was recorded.
        if (recorded == reader->serial()) {
            // The readout resumes only on the side confirmed at the check. When a kinetic trigger
            // is active, nothing is done here.
            if (isOrientationSettled() && d->actualOrientation == d->confirmedOrientation) {
                if (!isKineticTriggerActive()) {
                    resumeReadout();
                }
            } else {
                requireAction(QStringLiteral(QT_TRID_NOOP("k96-step-info-device-orientation-mismatch")));
            }
            return;
        }
        // Described before the state says Error: whoever follows the state reads why at once.
        setErrorTitle(qtTrId("measure-step-error-wrong-device"));
        setErrorDescription(
            translatedText("measure-step-error-wrong-device-detail",
                           "A different device has been detected. Please reconnect the device with "
                           "which the measurement was started or abort the measurement. Expected: "
                           "%1, Connected: %2")
                .arg(recorded, reader->serial()));
        setErrorRecoverable(true);
        setStatus(Error);
    });
    return state;
}
