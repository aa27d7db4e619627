/*
 * Implements the shared side of a reader device: the open and busy flags, one record per feature
 * (availability, descriptor, configuration), a single error slot, the list of executions under way
 * and each feature's last failure kind. execute() clears stale feature errors, refuses a closed
 * device, an unavailable feature or a second request for a feature whose result belongs to its
 * request, and otherwise hands the feature to executeImpl. The lambda connected in the constructor
 * closes that bookkeeping whenever executed() is emitted. Driver-side setters signal only on an
 * actual change; setConfiguration signals on every call.
 */
#include "devices/device.h"

#include "devices/absorbancemeasurement_config.h"
#include "devices/deviceerrorcode.h"
#include "devices/devicelogging.h"

#include <QMetaEnum>
#include <QStringList>

#include <utility>

namespace qel::devices {

namespace {

// Looks the value up in the Q_ENUM metadata; a value with no enumerator gives a null key, hence
// the fallback text in the log lines.
const char* featureName(Device::DeviceFeature feature)
{
    const char* key = QMetaEnum::fromType<Device::DeviceFeature>().valueToKey(feature);
    return key ? key : "unknown feature";
}

// Formats [450, 620] as "450, 620" for the invalid-configuration info; an empty list gives an
// empty string.
QString joinNumbers(const QList<int>& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values) {
        texts << QString::number(value);
    }
    return texts.join(QStringLiteral(", "));
}

// A QML array arrives as a QVariantList; accept it like a QList<int> when every entry is a number.
bool toIntList(const QVariant& value, QList<int>* list)
{
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        *list = value.value<QList<int>>();
        return true;
    }
    if (value.userType() != QMetaType::QVariantList) {
        return false;
    }
    // Built aside so that a failing entry leaves *list untouched; an empty QVariantList yields an
    // empty list and true. Entries go through QVariant::toInt, so a numeric string such as "12" is
    // accepted too.
    QList<int> result;
    const QVariantList entries = value.toList();
    for (const QVariant& entry : entries) {
        bool ok = false;
        const int number = entry.toInt(&ok);
        if (!ok) {
            return false;
        }
        result << number;
    }
    *list = result;
    return true;
}

} // namespace

// Starts at 0 and is shared by all devices, so the process's first action gets id 0 and the next
// 1, whichever device asks.
int Device::NEXT_ACTION_ID = 0;

Device::Device(const DeviceInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
    // Connected first, so that every other receiver sees the execution ended.
    connect(this, &Device::executed, this, [this](DeviceFeature feature, bool ok) {
        // A refusal from execute() is emitted with m_refusing set, so it leaves the entry of an
        // execution already under way in place.
        if (!m_refusing) {
            m_executing.removeOne(feature);
        }
        if (ok) {
            // A success drops the failure record, and lastFailure() then falls back to
            // FK_Unfinished.
            m_failures.remove(feature);
        }
    });
}

Device::~Device() = default;

QString Device::name() const
{
    return m_info.name();
}

QString Device::serial() const
{
    return m_info.serial();
}

QString Device::location() const
{
    return m_info.location();
}

QString Device::driver() const
{
    return m_info.driver();
}

DeviceInfo Device::deviceInfo() const
{
    return m_info;
}

bool Device::isOpen() const
{
    return m_open;
}

bool Device::isBusy() const
{
    return m_busy;
}

Device::FeatureState Device::featureState(DeviceFeature feature) const
{
    // QMap::value gives a default record (unavailable, null descriptor and configuration) for a
    // feature never written, without inserting one.
    return m_features.value(feature);
}

bool Device::hasFeature(DeviceFeature feature) const
{
    return featureState(feature).available;
}

QVariant Device::descriptor(DeviceFeature feature) const
{
    return featureState(feature).descriptor;
}

QVariant Device::configuration(DeviceFeature feature) const
{
    return featureState(feature).configuration;
}

QList<int> Device::availableFeatures() const
{
    QList<int> features;
    // QMap iterates in key order, which makes the returned list ascending.
    for (auto it = m_features.cbegin(); it != m_features.cend(); ++it) {
        if (it.value().available) {
            features << it.key();
        }
    }
    return features;
}

int Device::errorCode() const
{
    return m_errorCode;
}

QString Device::errorTrId() const
{
    return mapErrorToTrId(m_errorCode);
}

QString Device::errorAdditionalInfoTrId() const
{
    return m_errorAdditionalInfo;
}

void Device::setConfiguration(DeviceFeature feature, const QVariant& configuration)
{
    // operator[] creates the record if the feature had none; the stored value stays even when the
    // validation below fails.
    m_features[feature].configuration = configuration;
    emit configurationChanged(feature);
    validateConfiguration(feature, configuration);
}

bool Device::validateConfiguration(DeviceFeature feature, const QVariant& configuration)
{
    // Clears whatever error is set, not only a configuration error, and emits errorChanged only if
    // there was one to clear.
    clearErrorSilently();
    if (feature != DF_AbsorbanceMeasurement) {
        return true;
    }

    QList<int> selected;
    // A QML array or QList<int> is read directly; otherwise an AbsorbanceMeasurement_config
    // supplies its wavelengths. If neither applies, selected stays empty.
    if (!toIntList(configuration, &selected) && configuration.canConvert<AbsorbanceMeasurement_config>()) {
        selected = configuration.value<AbsorbanceMeasurement_config>().wavelengths();
    }
    const QList<int> available = descriptor(feature).value<QList<int>>();

    // Missing entries read as 0. Example: descriptor [405, 450, 620]; selections [450, 620] and
    // [450] pass (a reference of 0 or below means none), [450, 700] fails on the reference, and
    // the default [-1] fails unless the descriptor lists -1.
    const int signalWavelength = selected.value(0, 0);
    const int referenceWavelength = selected.value(1, 0);
    const bool valid = available.contains(signalWavelength) &&
                       (referenceWavelength <= 0 || available.contains(referenceWavelength));
    if (valid) {
        return true;
    }
    // For [450, 700] against [405, 450, 620] the info reads "Selected wavelengths: 450, 700" and,
    // on a second line, "Available wavelengths: 405, 450, 620".
    setError(ERROR_DEVICE_INVALID_CONFIGURATION,
             QStringLiteral("Selected wavelengths: %1\nAvailable wavelengths: %2")
                 .arg(joinNumbers(selected), joinNumbers(available)));
    return false;
}

void Device::execute(DeviceFeature feature)
{
    qCInfo(LogCDevices) << "Feature execution requested:" << featureName(feature);
    // A stale configuration or calibration error must never block a new attempt.
    clearFeatureErrors();
    const auto refuse = [this, feature] {
        // Recorded before the signal so that lastFailure() answers FK_Refused while executed() is
        // being delivered.
        m_failures.insert(feature, FK_Refused);
        // The previous flag is restored rather than cleared, so a refusal emitted from within
        // another refusal's delivery leaves the outer one's flag set.
        const bool refusing = std::exchange(m_refusing, true);
        emit executed(feature, false, QVariant());
        m_refusing = refusing;
    };
    if (!m_open) {
        qCWarning(LogCDriver) << "Device is not open.";
        refuse();
        return;
    }
    if (!hasFeature(feature)) {
        qCWarning(LogCDriver) << "Feature not available:" << featureName(feature);
        refuse();
        return;
    }
    if (m_executing.contains(feature) && resultBelongsToRequest(feature)) {
        // The execution under way measures for the request that began it: its
        // end is that request's, and executed() cannot say whose end it is. So
        // this request fails at once, and says why; the one under way goes on.
        qCWarning(LogCDriver).noquote()
            << "Feature execution requested, but execution of this feature is already underway:"
            << featureName(feature);
        setError(ERROR_DEVICE_NOT_READY, QString::fromLatin1(EXECUTION_UNDER_WAY_TRID));
        refuse();
        return;
    }
    // A state reading requested while one is under way stays listed once; executeImpl still runs
    // for it, and the first executed() for the feature takes it off the list.
    if (!m_executing.contains(feature)) {
        m_executing.append(feature);
    }
    // Preset so that a driver ending the execution without calling setFailureKind leaves it
    // FK_Unfinished.
    m_failures.insert(feature, FK_Unfinished);
    executeImpl(feature);
}

bool Device::resultBelongsToRequest(DeviceFeature feature)
{
    switch (feature) {
    case DF_AbsorbanceMeasurement:
    case DF_LuminescenceMeasurement:
    case DF_Calibration:
    case DF_FirmwareUpdate:
    case DF_Diagnostics:
        return true;
    default:
        // Readings of the reader's state: the reading under way answers a
        // second request as well as the first.
        return false;
    }
}

bool Device::isExecuting(DeviceFeature feature) const
{
    return m_executing.contains(feature);
}

Device::FailureKind Device::lastFailure(DeviceFeature feature) const
{
    // A feature that never failed, or succeeded since its last failure, reads as FK_Unfinished.
    return m_failures.value(feature, FK_Unfinished);
}

void Device::setFailureKind(DeviceFeature feature, FailureKind kind)
{
    m_failures.insert(feature, kind);
}

void Device::forgetExecutions()
{
    m_executing.clear();
}

void Device::clearFeatureErrors()
{
    // Only these two codes are cleared; any other error stays set, and execute() goes on
    // regardless of it.
    if (m_errorCode == ERROR_DEVICE_INVALID_CONFIGURATION || m_errorCode == ERROR_DEVICE_NOT_CALIBRATED) {
        m_errorCode = NO_DEVICE_ERROR;
        m_errorAdditionalInfo.clear();
        emit errorChanged();
    }
}

void Device::clearErrorSilently()
{
    if (m_errorCode != NO_DEVICE_ERROR || !m_errorAdditionalInfo.isEmpty()) {
        m_errorCode = NO_DEVICE_ERROR;
        m_errorAdditionalInfo.clear();
        emit errorChanged();
    }
}

void Device::confirmAction(int actionId)
{
    // The signal goes out before the driver's handler runs, so listeners learn of the confirmation
    // first.
    emit actionConfirmed(actionId);
    confirmActionImpl(actionId);
}

void Device::abortAction(int actionId)
{
    // Unlike confirmAction, this emits no signal; the default handler does nothing.
    abortActionImpl(actionId);
}

void Device::confirmActionImpl(int actionId)
{
    qCWarning(LogCDevices) << "Action confirmed, but not handled:" << actionId;
}

void Device::abortActionImpl(int /*actionId*/) {}

void Device::setName(const QString& name)
{
    if (name == m_info.name()) {
        return;
    }
    // Rebuilt with the other four fields copied, so deviceInfo() carries the new name; an
    // unchanged name emits nothing.
    m_info = DeviceInfo(m_info.interface(), m_info.driver(), m_info.location(), name, m_info.serial());
    emit nameChanged();
}

void Device::setSerial(const QString& serial)
{
    if (serial == m_info.serial()) {
        return;
    }
    // Same rebuild as setName, keeping the current name.
    m_info = DeviceInfo(m_info.interface(), m_info.driver(), m_info.location(), m_info.name(), serial);
    emit serialChanged();
}

void Device::setOpen(bool open)
{
    if (open == m_open) {
        return;
    }
    m_open = open;
    if (open) {
        // No end of an execution begun on an earlier connection comes over a new
        // one: a request of the same feature must not be refused as one still
        // under way. Until then, those who see the connection go can tell what
        // it left unfinished.
        forgetExecutions();
    }
    emit openChanged(open);
}

void Device::setBusy(bool busy)
{
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    emit busyChanged(busy);
}

void Device::setStatus(StatusFlags status)
{
    setOpen(status.testFlag(SF_Open));
    setBusy(status.testFlag(SF_Busy));
}

void Device::setAvailable(DeviceFeature feature, bool available)
{
    // Removing a feature that has no record must not create one.
    if (!available && !m_features.contains(feature)) {
        return;
    }
    // Adding creates the record with available false, so the comparison below lets it flip and
    // signal.
    FeatureState& state = m_features[feature];
    if (state.available == available) {
        return;
    }
    state.available = available;
    emit featuresChanged();
}

void Device::addFeature(DeviceFeature feature)
{
    setAvailable(feature, true);
}

void Device::addFeature(const QList<DeviceFeature>& features)
{
    for (DeviceFeature feature : features) {
        setAvailable(feature, true);
    }
}

void Device::removeFeature(DeviceFeature feature)
{
    setAvailable(feature, false);
}

void Device::removeFeature(const QList<DeviceFeature>& features)
{
    for (DeviceFeature feature : features) {
        setAvailable(feature, false);
    }
}

void Device::removeAllFeatures()
{
    // The keys include features already unavailable; setAvailable skips those without a signal, so
    // featuresChanged fires once per feature that was available.
    removeFeature(m_features.keys());
}

void Device::setDescriptor(DeviceFeature feature, const QVariant& descriptor)
{
    // Creates a record even when the value equals the default null descriptor; no signal is sent
    // then.
    FeatureState& state = m_features[feature];
    if (state.descriptor == descriptor) {
        return;
    }
    state.descriptor = descriptor;
    emit descriptorChanged(feature);
}

void Device::setError(int code, const QString& additionalInfo)
{
    // Repeating the current error does nothing: no log line and no errorChanged.
    if (code == m_errorCode && additionalInfo == m_errorAdditionalInfo) {
        return;
    }
    if (code != NO_DEVICE_ERROR) {
        // The code is logged in hex, 255 as 0xff for example, followed by its translation id and
        // the additional info.
        qCWarning(LogCDevices) << "Device error:" << qPrintable(QStringLiteral("0x%1").arg(code, 0, 16))
                               << "\n\t" << mapErrorToTrId(code) << "\n\t" << additionalInfo;
    }
    m_errorCode = code;
    m_errorAdditionalInfo = additionalInfo;
    emit errorChanged();
}

int Device::emitActionRequired(QString&& action)
{
    qCDebug(LogCDevices) << "Driver requested action:" << action;
    // Post-increment: the caller gets the value before the shared counter advances.
    const int id = NEXT_ACTION_ID++;
    emit actionRequired(id, action);
    return id;
}

} // namespace qel::devices
