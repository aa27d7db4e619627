#pragma once

#include "hid/feature/featurehandler.h"
#include "hid/feature/featuremetatypes.h"
#include "hid/report/request/datafields.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// One feature of a reader. Subclasses subscribe to the reports they need in
// their constructor, send one request per trigger() and end each execution
// with exactly one finishFeatureExecution().
class Feature
{
public:
    using ReturnCode = report::Report::ReturnCode;
    using ResultCallback = FeatureHandler::ResultCallback;
    using OptionalResultCallback = FeatureHandler::OptionalResultCallback;

    Feature(Device& device, FeatureHandler& handler);
    virtual ~Feature();
    Feature(Feature const&) = delete;
    Feature& operator=(Feature const&) = delete;

    virtual Device::DeviceFeature type() const = 0;
    virtual void trigger(OptionalResultCallback&& callback) = 0;

    Device& device() const { return m_device; }
    FeatureHandler& handler() const { return m_handler; }
    report::ReportHandler<report::request::RequestReport>& reportHandler() const;
    device::DeviceHandler& deviceHandler() const;
    bool available() const { return m_available; }

protected:
    void setFeatureAvailable(bool available);
    void setDescriptorValue(QVariant const& value);
    void setTransientValue(QVariant const& value);
    void finishFeatureExecution(QVariant const& value, ReturnCode code,
                                OptionalResultCallback const& callback);
    static void callIfValid(OptionalResultCallback const& callback, bool ok, QVariant const& value);
    // What a failed request says about its failure (the reader's reason, a text
    // of the driver), as the value of the failed execution; invalid when nothing.
    static QVariant failureReason(std::any const& value);
    void emitErrorOccured(int error, QString const& additionalText);
    void emitActionRequired(QString const& action, std::function<void(bool)>&& callback);
    void executeImpl(Device::DeviceFeature feature, OptionalResultCallback&& callback);
    bool currentlyExecuting() const;
    void setDataField(unsigned short id, report::request::DataFields::Field::Value value);
    // A reply callback for the engine that does nothing once the feature is gone:
    // the engine may outlive the features while the device is torn down. A reply
    // that comes after the executions were reset is handled as stale
    // (FeatureHandler::StaleReplies): it belongs to the readout that was aborted.
    report::Report::Callback replyHandler(std::function<void(ReturnCode, std::any const&)>&& handler) const;
    // Expires when the feature is destroyed.
    std::weak_ptr<bool> aliveToken() const { return m_alive; }
    // Like replyHandler, for the change callbacks the feature registers on its reports.
    template<typename F>
    auto guarded(F&& f) const
    {
        std::weak_ptr<bool> alive = m_alive;
        return [alive, f = std::forward<F>(f)](auto&&... args) {
            if (!alive.expired())
                f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    Device& m_device;
    FeatureHandler& m_handler;
    bool m_available = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
