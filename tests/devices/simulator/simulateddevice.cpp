/*
 * Implements a reader without hardware that runs one feature at a time from a FIFO queue. Each
 * execution starts and ends through zero-delay timers, so results arrive from the event loop.
 * executeImpl queues a feature, and scheduleStart merges start requests into one timer. startNext
 * records the execution, takes a scripted or default Outcome, then waits for an action, waits for
 * finish() when held, or schedules completion. complete applies the outcome and emits executed,
 * while failAll and abortActionImpl end executions early. m_generation rises whenever an execution
 * ends, so stale completion timers do nothing, and each path that emits executed checks a QPointer
 * in case a receiver deleted the device.
 */
#include "simulator/simulateddevice.h"

#include "devices/absorbancemeasurement_config.h"
#include "devices/deviceerrorcode.h"
#include "devices/devices.h"
#include "devices/luminescencemeasurement_config.h"
#include "devices/orientation_result.h"

#include <QPointer>
#include <QTimer>

namespace qel::devices::simulator {

namespace {

QList<Device::DeviceFeature> allFeatures()
{
    QList<Device::DeviceFeature> features;
    // Every integer from DF_AmbientTemperature through DF_Diagnostics is cast to a feature, so the
    // list matches the enum only as far as those values are consecutive.
    for (int feature = Device::DF_AmbientTemperature; feature <= Device::DF_Diagnostics; ++feature) {
        features << static_cast<Device::DeviceFeature>(feature);
    }
    return features;
}

QList<int> selectedWavelengths(const QVariant& configuration)
{
    // A bare QList<int> is used as it is; anything else is converted to an
    // AbsorbanceMeasurement_config and its wavelengths are read.
    if (configuration.userType() == qMetaTypeId<QList<int>>()) {
        return configuration.value<QList<int>>();
    }
    return configuration.value<AbsorbanceMeasurement_config>().wavelengths();
}

} // namespace

SimulatedDevice::SimulatedDevice(const DeviceInfo& info, QObject* parent)
    : Device(info, parent)
    , m_offeredFeatures(allFeatures())
{
}

SimulatedDevice::~SimulatedDevice() = default;

bool SimulatedDevice::open()
{
    // Returns before descriptors or features are published, so a failed open leaves the feature
    // list as it was.
    if (m_openFails) {
        setError(ERROR_DEVICE_CANT_OPEN, QStringLiteral("simulator-error-open-failed"));
        return false;
    }
    publishDefaultDescriptors();
    // Features are added before setOpen(true), so anything reacting to the open state already sees
    // them.
    addFeature(m_offeredFeatures);
    setOpen(true);
    return true;
}

void SimulatedDevice::close()
{
    // failAll emits executed for each ended feature; if a receiver deleted the device, nothing
    // else may be touched.
    if (!failAll()) {
        return;
    }
    removeAllFeatures();
    setStatus({});
}

void SimulatedDevice::update() {}

void SimulatedDevice::reset()
{
    if (!failAll()) {
        return;
    }
    // The error is cleared only after the executions have failed, so their receivers still see the
    // previous error.
    setError(NO_DEVICE_ERROR, QString());
}

void SimulatedDevice::publishDefaultDescriptors()
{
    // Only where nothing was set before, so a test's descriptors survive a reconnect.
    const auto initial = [this](DeviceFeature feature, const QVariant& value) {
        if (!descriptor(feature).isValid()) {
            setDescriptor(feature, value);
        }
    };
    initial(DF_AmbientTemperature, 25.0);
    initial(DF_AbsorbanceMeasurement, QVariant::fromValue(defaultWavelengths()));
    initial(DF_Calibration, true);
    initial(DF_PlateDetection, QVariant::fromValue(SlotStatus::Empty));
    initial(DF_FirmwareInfo, QStringLiteral("100"));
    initial(DF_ReferenceNumber, QStringLiteral("SIM-REF-0001"));
    initial(DF_Orientation,
            QVariant::fromValue(Orientation_result(0.0f, 0.0f, 9.81f, Orientation_result::Top)));
    initial(DF_PartsAligned, true);
}

void SimulatedDevice::setOfferedFeatures(const QList<DeviceFeature>& features)
{
    m_offeredFeatures = features;
    // An open reader whose capabilities change (one still reading them, a
    // module that fails) shows the new list at once.
    if (isOpen()) {
        removeAllFeatures();
        addFeature(m_offeredFeatures);
    }
}

void SimulatedDevice::setOpenFails(bool fails)
{
    m_openFails = fails;
}

void SimulatedDevice::enqueueOutcome(DeviceFeature feature, const Outcome& outcome)
{
    m_scripted[feature].enqueue(outcome);
}

QList<Execution> SimulatedDevice::executions() const
{
    return m_executions;
}

Device::DeviceFeature SimulatedDevice::runningFeature() const
{
    return m_running;
}

int SimulatedDevice::pendingActionId() const
{
    return m_pendingAction;
}

void SimulatedDevice::executeImpl(DeviceFeature feature)
{
    m_queue.enqueue(feature);
    // While a feature runs, the next start is scheduled by complete() or abortActionImpl()
    // instead.
    if (m_running == DF_None) {
        scheduleStart();
    }
}

void SimulatedDevice::scheduleStart()
{
    // Several execute() calls in one event-loop turn share one timer; startNext then starts only
    // the first queued feature.
    if (m_startScheduled) {
        return;
    }
    m_startScheduled = true;
    // The device is the timer's context, so the lambda is dropped if the device is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        m_startScheduled = false;
        startNext();
    });
}

void SimulatedDevice::startNext()
{
    // The queue may have been emptied by failAll, for example through a disconnect, after the
    // timer was set.
    if (m_running != DF_None || m_queue.isEmpty()) {
        return;
    }
    m_running = m_queue.dequeue();
    // Records the configuration as it is when the execution starts.
    m_executions << Execution{m_running, configuration(m_running)};
    m_outcome = takeOutcome(m_running);
    // Busy is set before any actionRequired signal, so a receiver of that signal already sees the
    // device busy.
    setBusy(true);
    if (!m_outcome.action.isEmpty()) {
        // confirmActionImpl and abortActionImpl must match this id. A held outcome with an action
        // waits first for the action and then for finish().
        m_pendingAction = emitActionRequired(QString(m_outcome.action));
        return;
    }
    // A held outcome schedules nothing; it ends only through finish(), failAll or an abort.
    if (!m_outcome.hold) {
        scheduleCompletion();
    }
}

void SimulatedDevice::scheduleCompletion()
{
    // Example: a completion is scheduled at generation 3, and failAll runs first and raises it to
    // 4. The timer then sees 3 != 4 and does nothing, even if a new execution has started
    // meanwhile.
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation && m_running != DF_None) {
            complete();
        }
    });
}

void SimulatedDevice::complete()
{
    const DeviceFeature feature = m_running;
    // Copied because m_outcome is reset before executed is emitted, and the result may be filled
    // in below.
    Outcome outcome = m_outcome;
    // Raised first so that any completion timer still pending for this execution is ignored.
    ++m_generation;
    for (const QVariant& value : outcome.transientValues) {
        emit transientValue(feature, value);
    }
    if (outcome.descriptor.isValid()) {
        setDescriptor(feature, outcome.descriptor);
    }
    if (outcome.errorCode != NO_DEVICE_ERROR) {
        setError(outcome.errorCode, outcome.errorInfo);
    }
    // A success without a result reports the descriptor after the outcome's own descriptor was
    // applied; for example, the default calibration ends with result true.
    if (outcome.ok && !outcome.result.isValid()) {
        outcome.result = descriptor(feature);
    }
    // State is cleared before executed is emitted. A receiver that calls execute() again therefore
    // queues normally, and m_startScheduled keeps that call and the check below from scheduling
    // twice.
    m_running = DF_None;
    m_pendingAction = -1;
    m_outcome = Outcome();
    setBusy(false);
    // A receiver may destroy the device when it hears the result.
    const QPointer<SimulatedDevice> alive(this);
    emit executed(feature, outcome.ok, outcome.result);
    if (alive && !m_queue.isEmpty()) {
        scheduleStart();
    }
}

bool SimulatedDevice::finish()
{
    // An execution waiting for its action cannot be finished here; it must be confirmed or aborted
    // first.
    if (m_running == DF_None || m_pendingAction != -1) {
        return false;
    }
    complete();
    return true;
}

bool SimulatedDevice::failAll()
{
    // The running feature gets its executed signal first, then the queued ones in queue order.
    QList<DeviceFeature> ended = m_queue;
    m_queue.clear();
    if (m_running != DF_None) {
        ended.prepend(m_running);
    }
    ++m_generation;
    m_running = DF_None;
    m_pendingAction = -1;
    m_outcome = Outcome();
    setBusy(false);
    const QPointer<SimulatedDevice> alive(this);
    // Any emit may let a receiver delete the device, so the pointer is checked before each
    // emission, and the remaining features then get no signal.
    for (DeviceFeature feature : qAsConst(ended)) {
        if (!alive) {
            return false;
        }
        emit executed(feature, false, QVariant());
    }
    // Reports whether the device survived the last emission.
    return !alive.isNull();
}

void SimulatedDevice::simulateDisconnect()
{
    if (!failAll()) {
        return;
    }
    setError(ERROR_DEVICE_DISCONNECTED, QStringLiteral("simulator-error-disconnected"));
    removeAllFeatures();
    setStatus({});
}

void SimulatedDevice::simulateConnectionLoss()
{
    if (!failAll()) {
        return;
    }
    setError(ERROR_DEVICE_DISCONNECTED, QStringLiteral("simulator-error-disconnected"));
    // Unlike simulateDisconnect, the features stay listed.
    setStatus({});
}

void SimulatedDevice::confirmActionImpl(int actionId)
{
    // Ids of earlier or unknown actions are ignored, as are calls when nothing runs.
    if (actionId != m_pendingAction || m_running == DF_None) {
        return;
    }
    m_pendingAction = -1;
    // A held outcome keeps running after confirmation until finish().
    if (!m_outcome.hold) {
        scheduleCompletion();
    }
}

void SimulatedDevice::abortActionImpl(int actionId)
{
    if (actionId != m_pendingAction || m_running == DF_None) {
        return;
    }
    const DeviceFeature feature = m_running;
    // An abort ends only the running feature; queued ones start afterwards.
    ++m_generation;
    m_running = DF_None;
    m_pendingAction = -1;
    m_outcome = Outcome();
    setBusy(false);
    const QPointer<SimulatedDevice> alive(this);
    emit executed(feature, false, QVariant());
    if (alive && !m_queue.isEmpty()) {
        scheduleStart();
    }
}

Outcome SimulatedDevice::takeOutcome(DeviceFeature feature)
{
    auto scripted = m_scripted.find(feature);
    if (scripted != m_scripted.end() && !scripted->isEmpty()) {
        Outcome outcome = scripted->dequeue();
        // A scripted success without a result still gets the measurement default, computed from
        // the current configuration. Other features keep an invalid result and fall back to their
        // descriptor in complete().
        if (outcome.ok && !outcome.result.isValid() &&
            (feature == DF_LuminescenceMeasurement || feature == DF_AbsorbanceMeasurement)) {
            outcome.result = defaultOutcome(feature).result;
        }
        return outcome;
    }
    return defaultOutcome(feature);
}

Outcome SimulatedDevice::defaultOutcome(DeviceFeature feature)
{
    Outcome outcome;
    switch (feature) {
    case DF_LuminescenceMeasurement: {
        // Without a stored luminescence configuration, the config type's default well selection is
        // used.
        const QVariant stored = configuration(feature);
        const QVector<bool> wells = stored.canConvert<LuminescenceMeasurement_config>()
                                        ? stored.value<LuminescenceMeasurement_config>().selectedWells()
                                        : LuminescenceMeasurement_config().selectedWells();
        outcome.result = QVariant::fromValue(defaultLuminescenceResult(wells));
        break;
    }
    case DF_AbsorbanceMeasurement: {
        const QList<int> selected = selectedWavelengths(configuration(feature));
        // Available wavelengths come from the descriptor, which a test may have replaced.
        const QList<int> available = descriptor(feature).value<QList<int>>();
        // Example: configuration {450, 620} against the default {405, 450, 492, 620} reads with
        // signal 450, so well 0 = 0.05 + 0.005 = 0.055. With {450} alone the reference is 0,
        // meaning none, and {500} or an empty list fails.
        const int signalWavelength = selected.value(0, 0);
        const int referenceWavelength = selected.value(1, 0);
        if (!available.contains(signalWavelength) ||
            (referenceWavelength > 0 && !available.contains(referenceWavelength))) {
            outcome = Outcome::failure(ERROR_DEVICE_INVALID_CONFIGURATION,
                                       QStringLiteral("simulator-error-wavelength"));
            break;
        }
        outcome.result = QVariant::fromValue(defaultAbsorbanceResult(signalWavelength));
        break;
    }
    case DF_Calibration:
        outcome.descriptor = true;
        break;
    case DF_Diagnostics:
        // These values are emitted in order before the descriptor below is set.
        outcome.transientValues = {QVariant::fromValue(QList<int>{0, 0}),
                                   QVariant::fromValue(QList<int>{1, 1})};
        // The report ends in the device serial, so tests can tell two simulated readers apart.
        outcome.descriptor =
            QByteArray("Simulated reader diagnostics\r\nSerial: ") + serial().toUtf8() + "\r\n";
        break;
    case DF_FirmwareUpdate:
        outcome.transientValues = {QVariant::fromValue(QList<int>{0, 100}),
                                   QVariant::fromValue(QList<int>{50, 100}),
                                   QVariant::fromValue(QList<int>{100, 100})};
        break;
    default:
        // The result is the feature's descriptor at the end (see complete()).
        break;
    }
    return outcome;
}

} // namespace qel::devices::simulator
