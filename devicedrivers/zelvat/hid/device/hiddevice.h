#pragma once

#include "hid/device/datafieldsandrpcmodel.h"
#include "hid/report/protocolhandler.h"

#include "devices/device.h"

#include <QIODevice>
#include <QList>

#include <memory>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {
class FeatureHandler;
}
namespace device {

class DeviceHandler;
class HidDevicePrivate;

// A reader that speaks the 64-byte report protocol, over USB or TCP: the whole
// driver stack of one reader (protocol engine, connection, features, data-field
// model) behind the Device interface. Reader models derive from it and add
// their reports and features. Everything lives on the thread that created it.
class HidDevice : public Device
{
    Q_OBJECT
    Q_PROPERTY(QList<int> supportedReportIds READ supportedReportIds NOTIFY supportedReportIdsChanged)
    Q_PROPERTY(qel::devices::zelvat::hid::device::DataFieldsAndRpcModel* supportedDataFieldsAndRpcs READ
                   supportedDataFieldsAndRpcs_raw CONSTANT)

public:
    using SupportedApiVersion = report::ProtocolHandler::SupportedApiVersion;

    // Takes over the byte device (not yet open).
    HidDevice(QIODevice* device, DeviceInfo const& info, SupportedApiVersion apiVersion,
              bool allowUninitializedCommunication = false, QObject* parent = nullptr);
    ~HidDevice() override;

    QList<int> supportedReportIds() const;
    // Owned by the device.
    DataFieldsAndRpcModel* supportedDataFieldsAndRpcs_raw() const;
    report::ReportHandler<report::request::RequestReport>* requestHandler() const;
    report::ProtocolHandler* protocolHandler() const;
    feature::FeatureHandler* featureHandler() const;
    DeviceHandler* deviceHandler() const;

signals:
    void supportedReportIdsChanged(QList<int> supportedReportIds);

public slots:
    bool open() override;
    void close() override;
    void update() override;
    void reset() override;

protected:
    void executeImpl(DeviceFeature feature) override;
    void confirmActionImpl(int actionId) override;
    void abortActionImpl(int actionId) override;

private:
    friend class HidDevicePrivate;
    std::unique_ptr<HidDevicePrivate> d;
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
