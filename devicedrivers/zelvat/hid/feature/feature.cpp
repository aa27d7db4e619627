/*
 * Base of every reader feature: it forwards availability, descriptor and transient values, errors,
 * action requests and execution ends to the FeatureHandler, each tagged with the feature's type().
 * finishFeatureExecution tells the handler first and only then calls the optional result callback,
 * so the handler's bookkeeping is done before the caller goes on. replyHandler and the alive token
 * tie report callbacks to the feature's lifetime and to the handler's execution generation, so a
 * reply of a reset execution runs under StaleReplies.
 */
#include "hid/feature/feature.h"

#include "hid/device/devicehandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

Feature::Feature(Device& device, FeatureHandler& handler)
    : m_device(device)
    , m_handler(handler)
{
}

Feature::~Feature() = default;

report::ReportHandler<report::request::RequestReport>& Feature::reportHandler() const
{
    return m_handler.reportHandler();
}

device::DeviceHandler& Feature::deviceHandler() const
{
    return m_handler.deviceHandler();
}

void Feature::setFeatureAvailable(bool available)
{
    // Only a real change is passed on, so the handler emits one featureAvailabilityChanged per
    // transition; m_available starts false, so a first setFeatureAvailable(false) emits nothing.
    if (available == m_available)
        return;
    m_available = available;
    m_handler.setFeatureAvailable(type(), available);
}

void Feature::setDescriptorValue(QVariant const& value)
{
    m_handler.setDescriptorValue(type(), value);
}

void Feature::setTransientValue(QVariant const& value)
{
    m_handler.setTransientValue(type(), value);
}

void Feature::finishFeatureExecution(QVariant const& value, ReturnCode code,
                                     OptionalResultCallback const& callback)
{
    m_handler.finishFeatureExecution(type(), value, code);
    // ok is true only for report::Report::Ok; every other code reaches the caller as false, with
    // the same value.
    callIfValid(callback, code == report::Report::Ok, value);
}

void Feature::callIfValid(OptionalResultCallback const& callback, bool ok, QVariant const& value)
{
    // Both levels are checked: an empty optional (as execute() passes) and an optional holding an
    // empty std::function both skip the call.
    if (callback && *callback)
        (*callback)(ok, value);
}

QVariant Feature::failureReason(std::any const& value)
{
    auto const* text = std::any_cast<std::string>(&value);
    // Anything but a non-empty std::string, such as an empty any or a result struct, gives an
    // invalid QVariant.
    if (!text || text->empty())
        return {};
    return QString::fromStdString(*text);
}

void Feature::emitErrorOccured(int error, QString const& additionalText)
{
    m_handler.emitErrorOccured(error, additionalText);
}

void Feature::emitActionRequired(QString const& action, std::function<void(bool)>&& callback)
{
    m_handler.emitActionRequired(action, std::move(callback));
}

void Feature::executeImpl(Device::DeviceFeature feature, OptionalResultCallback&& callback)
{
    m_handler.executeImpl(feature, std::move(callback));
}

bool Feature::currentlyExecuting() const
{
    return m_handler.currentlyExecuting(type());
}

void Feature::setDataField(unsigned short id, report::request::DataFields::Field::Value value)
{
    using report::request::DataFields;
    auto report = reportHandler().reportPointer<DataFields>();
    // A missing or unsupported DataFields report drops the write without any result.
    if (!report || !report->supported())
        return;
    // The cached field is read and only its value replaced, so its other members are written back
    // unchanged.
    DataFields::Field field = report->dataField(id);
    field.value = std::move(value);
    report->writeDataField(id, field);
}

report::Report::Callback
Feature::replyHandler(std::function<void(ReturnCode, std::any const&)>&& handler) const
{
    std::weak_ptr<bool> alive = m_alive;
    FeatureHandler* const features = &m_handler;
    // A request sent while a stale reply is handled belongs to the same reset execution.
    unsigned const generation = m_handler.executionGeneration() - (m_handler.handlingStaleReply() ? 1u : 0u);
    return [alive, features, generation, handler = std::move(handler)](ReturnCode code, std::any const& value,
                                                                       unsigned) {
        // Checked before features is touched: a live feature implies a live handler.
        if (alive.expired())
            return;
        // The handler lives as long as its features.
        if (features->executionGeneration() != generation) {
            // The guard raises the handler's stale depth for this call only, so
            // finishFeatureExecution and emitErrorOccured hold back failures and errors until it
            // returns.
            FeatureHandler::StaleReplies const stale(*features);
            handler(code, value);
            return;
        }
        handler(code, value);
    };
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
