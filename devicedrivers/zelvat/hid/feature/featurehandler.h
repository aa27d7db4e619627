#pragma once

#include "devices/device.h"
#include "hid/report/report.h"
#include "hid/report/reporthandler.h"
#include "hid/report/request/requestreport.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QVariant>

#include <functional>
#include <optional>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {
class DeviceHandler;
}
namespace feature {

class Feature;

// Texts of the user actions a feature may ask for (translation ids).
namespace actions {
extern char const* const ACTION_ENSURE_EMPTY_SLOT;
}

// Owns the features of one device, runs at most one execution per feature and
// turns what the features report into signals, which the device passes on to
// its Device side. Lives on the device's thread; every signal is emitted there.
class FeatureHandler : public QObject
{
    Q_OBJECT
public:
    using ResultCallback = std::function<void(bool, QVariant const&)>;
    using OptionalResultCallback = std::optional<ResultCallback>;

    explicit FeatureHandler(device::DeviceHandler& deviceHandler);
    ~FeatureHandler() override;

    // Every feature's constructor ends with a FeatureHandler& parameter.
    template<typename T, typename... Args>
    QSharedPointer<T> registerFeature(Args&&... args)
    {
        QSharedPointer<T> created(new T(std::forward<Args>(args)..., *this));
        m_features.append(created);
        return created;
    }

    void execute(Device::DeviceFeature feature);
    void executeImpl(Device::DeviceFeature feature, OptionalResultCallback&& callback);
    // Forgets the executions under way: their failures belong to the readout
    // that was reset and are not reported (see StaleReplies).
    void resetExecution();
    bool currentlyExecuting(Device::DeviceFeature feature) const;
    // Counts the resets; a reply handler made in an earlier one is stale.
    unsigned executionGeneration() const { return m_generation; }
    bool handlingStaleReply() const { return m_staleDepth > 0; }

    // While one lives, features handle a reply of an execution that was reset:
    // they may tidy up, but its failure and its errors do not reach the device
    // (a value it brings is reported as the reader's own).
    class StaleReplies
    {
    public:
        explicit StaleReplies(FeatureHandler& handler)
            : m_handler(handler)
        {
            ++m_handler.m_staleDepth;
        }
        ~StaleReplies() { --m_handler.m_staleDepth; }
        StaleReplies(StaleReplies const&) = delete;
        StaleReplies& operator=(StaleReplies const&) = delete;

    private:
        FeatureHandler& m_handler;
    };
    QList<QSharedPointer<Feature>> features() const { return m_features; }

    void setFeatureAvailable(Device::DeviceFeature feature, bool available);
    void setDescriptorValue(Device::DeviceFeature feature, QVariant const& value);
    void setTransientValue(Device::DeviceFeature feature, QVariant const& value);
    void finishFeatureExecution(Device::DeviceFeature feature, QVariant const& value,
                                report::Report::ReturnCode code);
    void emitErrorOccured(int error, QString const& additionalText);
    void emitActionRequired(QString const& action, std::function<void(bool)>&& callback);

    device::DeviceHandler& deviceHandler() const { return m_deviceHandler; }
    report::ReportHandler<report::request::RequestReport>& reportHandler() const;

signals:
    void featureAvailabilityChanged(qel::devices::Device::DeviceFeature feature, bool available);
    void descriptorValue(qel::devices::Device::DeviceFeature feature, QVariant value);
    void transientValue(qel::devices::Device::DeviceFeature feature, QVariant value);
    void executed(qel::devices::Device::DeviceFeature feature, bool ok, QVariant result = QVariant());
    // Just before executed(feature, false): whether the reader refused it or
    // fell silent (or its connection went) before it finished.
    void executionFailed(qel::devices::Device::DeviceFeature feature, qel::devices::Device::FailureKind kind);
    void errorOccured(int error, QString additionalText);
    void actionRequired(QString action, std::function<void(bool)> actionCallback);

private:
    QSet<Device::DeviceFeature> m_executingFeatures;
    unsigned m_generation = 0;
    int m_staleDepth = 0;
    QList<QSharedPointer<Feature>> m_features;
    device::DeviceHandler& m_deviceHandler;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
