#include "hid/feature/featurehandler.h"

#include "hid/device/devicehandler.h"
#include "hid/feature/feature.h"
#include "hid/hidstrings.h"
#include "hid/report/protocolhandler.h"
#include "logcategories.h"

#include "devices/devicelogging.h"

#include <QDebug>
#include <QMetaEnum>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

namespace actions {
char const* const ACTION_ENSURE_EMPTY_SLOT = QT_TRID_NOOP("com.zelvat-action-ensure-empty-slot");
}

namespace {

char const* featureName(Device::DeviceFeature feature)
{
    char const* name = QMetaEnum::fromType<Device::DeviceFeature>().valueToKey(feature);
    return name ? name : "";
}

} // namespace

FeatureHandler::FeatureHandler(device::DeviceHandler& deviceHandler)
    : m_deviceHandler(deviceHandler)
{
}

FeatureHandler::~FeatureHandler() = default;

void FeatureHandler::execute(Device::DeviceFeature feature)
{
    executeImpl(feature, std::nullopt);
}

void FeatureHandler::executeImpl(Device::DeviceFeature feature, OptionalResultCallback&& callback)
{
    if (m_executingFeatures.contains(feature)) {
        qCWarning(LogCHidDevice).noquote()
            << "Feature execution requested, but execution of this feature is already underway:"
            << featureName(feature);
        if (callback && *callback)
            (*callback)(false, QVariant());
        return;
    }
    for (auto const& candidate : qAsConst(m_features)) {
        if (candidate->type() != feature)
            continue;
        // Recorded first, so that a trigger that finishes at once leaves no trace.
        m_executingFeatures.insert(feature);
        // The list may change while the feature runs; keep it alive meanwhile.
        QSharedPointer<Feature> const keep = candidate;
        keep->trigger(std::move(callback));
        return;
    }
    qCCritical(LogCHidDevice).nospace() << "The requested feature is not available: " << feature;
    if (callback && *callback)
        (*callback)(false, QVariant());
}

void FeatureHandler::resetExecution()
{
    ++m_generation;
    m_executingFeatures.clear();
}

bool FeatureHandler::currentlyExecuting(Device::DeviceFeature feature) const
{
    return m_executingFeatures.contains(feature);
}

void FeatureHandler::setFeatureAvailable(Device::DeviceFeature feature, bool available)
{
    emit featureAvailabilityChanged(feature, available);
}

void FeatureHandler::setDescriptorValue(Device::DeviceFeature feature, QVariant const& value)
{
    emit descriptorValue(feature, value);
}

void FeatureHandler::setTransientValue(Device::DeviceFeature feature, QVariant const& value)
{
    emit transientValue(feature, value);
}

void FeatureHandler::finishFeatureExecution(Device::DeviceFeature feature, QVariant const& value,
                                            report::Report::ReturnCode code)
{
    if (m_staleDepth > 0 && (code != report::Report::Ok || m_executingFeatures.contains(feature))) {
        // The end of an execution that was reset belongs to the request that
        // began it, which is gone: it is not the end of a new execution of the
        // same feature. Its failure is never reported, and its value not while
        // a new execution is under way.
        qCInfo(LogCDevices()).nospace()
            << "Feature execution ended after a reset, not reported:"
            << "\n\tFeature:" << featureName(feature) << "\n\tReturnCode:" << static_cast<int>(code);
        return;
    }
    // A value that comes after a reset is reported as the reader's own.
    bool const recorded = m_staleDepth == 0 && m_executingFeatures.remove(feature);
    // The value is often the reader's text (a data field, a diagnostics report).
    QString valueText;
    QDebug(&valueText).nospace().noquote() << value;
    qCInfo(LogCDevices()).nospace().noquote()
        << (recorded ? "Feature execution finished:" : "Device triggered feature execution finished:")
        << "\n\tFeature:" << featureName(feature) << "\n\tReturnCode:" << static_cast<int>(code)
        << "\n\tValue:" << QString::fromStdString(escapeControlCharacters(valueText.toStdString()));
    if (code != report::Report::Ok) {
        // A request given up for the reader's silence, or ended by its
        // connection going, is one the reader did not finish; any other
        // failure is an answer (a NACK with the reader's reason, a result the
        // driver could not use) or a check of the driver's own.
        const bool unfinished = code == report::Report::Timeout || code == report::Report::AbortedLocally ||
                                code == report::Report::ReconnectFailed;
        emit executionFailed(feature, unfinished ? Device::FK_Unfinished : Device::FK_Refused);
    }
    emit executed(feature, code == report::Report::Ok, value);
}

void FeatureHandler::emitErrorOccured(int error, QString const& additionalText)
{
    if (m_staleDepth > 0)
        return;
    emit errorOccured(error, additionalText);
}

void FeatureHandler::emitActionRequired(QString const& action, std::function<void(bool)>&& callback)
{
    emit actionRequired(action, std::move(callback));
}

report::ReportHandler<report::request::RequestReport>& FeatureHandler::reportHandler() const
{
    return m_deviceHandler.protocolHandler()->requestHandler();
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
