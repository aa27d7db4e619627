/*
 * Builds the whole driver stack of one reader and adapts it to the Device interface. The
 * constructor creates a protocol engine with request and response report handlers and hands it,
 * with the byte device, to a DeviceHandler. It then registers the common request reports, derives
 * the name and serial from the DataFields report, and forwards error, open, busy and feature
 * signals to the Device. For a network reader, feature availability is held until the handler
 * reports start-up. Engine callbacks capture only weak copies of alive, which expires with the
 * private part, so a late callback returns early.
 */
#include "hid/device/hiddevice.h"
#include "hid/device/hiddevice_p.h"

#include "devices/deviceerrorcode.h"
#include "hid/feature/firmwareinfo.h"
#include "hid/feature/referencenumber.h"
#include "hid/report/request/bootloaderespflash.h"
#include "hid/report/request/bootloaderflash.h"
#include "hid/report/request/bootloaderlock.h"
#include "hid/report/request/bootloaderreboot.h"
#include "hid/report/request/datafields.h"
#include "hid/report/request/espstatus.h"
#include "hid/report/request/files.h"
#include "hid/report/request/heartbeat.h"
#include "hid/report/request/progress.h"
#include "hid/report/request/supportedrpcs.h"
#include "hid/report/request/versions.h"
#include "logcategories.h"

#include <QRegularExpression>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

using namespace report::request;

namespace {

// Both report handlers start empty; registerCommonReports and the reader subclasses register
// reports on the request handler afterwards.
std::unique_ptr<report::ProtocolHandler> makeEngine(HidDevice::SupportedApiVersion apiVersion,
                                                    bool allowUninitializedCommunication)
{
    return std::make_unique<report::ProtocolHandler>(
        std::make_unique<report::ReportHandler<RequestReport>>(),
        std::make_unique<report::ReportHandler<report::response::ResponseReport>>(), FLAG_REQUEST_DEVICE_PC,
        apiVersion, allowUninitializedCommunication);
}

// Text of a cached data field; fields of another type are left alone.
std::optional<QString> textField(DataFields const& dataFields, uint16_t id)
{
    DataFields::Field const field = dataFields.dataField(id);
    // A field that is cached but not yet read has no value; a field that holds a number, bool or
    // bytes also yields nullopt, so callers treat it like a missing field.
    if (!field.value)
        return std::nullopt;
    if (auto const* text = std::get_if<std::string>(&*field.value))
        return QString::fromStdString(*text);
    return std::nullopt;
}

} // namespace

// Members are built in header order, deviceHandler before the provider and featureHandler, so both
// can take the handler's engine; reordering the header would hand them an unbuilt handler.
HidDevicePrivate::HidDevicePrivate(HidDevice* q, QIODevice* device, DeviceInfo const& info,
                                   std::unique_ptr<report::ProtocolHandler>&& engine)
    : q(q)
    , deviceHandler(device, info, std::move(engine))
    , dataFieldsAndRpcModelProvider(deviceHandler.protocolHandler()->requestHandler())
    , featureHandler(deviceHandler)
{
}

// These are the reports every HidDevice registers; subclasses register their own after the base
// constructor has run.
void HidDevicePrivate::registerCommonReports()
{
    auto& engine = *deviceHandler.protocolHandler();
    auto& registry = engine.requestHandler();
    registry.registerReport<DataFields>(engine);
    registry.registerReport<SupportedRpcs>(engine);
    registry.registerReport<Heartbeat>(engine);
    registry.registerReport<BootloaderReboot>(engine);
    registry.registerReport<BootloaderLock>(engine);
    registry.registerReport<BootloaderFlash>(engine);
    // The network module's flash request: the firmware update reaches it here.
    registry.registerReport<BootloaderEspFlash>(engine);
    registry.registerReport<EspStatus>(engine);
    registry.registerReport<Files>(engine);
    registry.registerReport<Progress>(engine);
    registry.registerReport<Versions>(engine);
}

// callWhenAvailable waits until DataFields is registered, which registerCommonReports has already
// done when the constructor calls this.
void HidDevicePrivate::watchIdentity()
{
    std::weak_ptr<bool> const watch = alive;
    HidDevice* device = q;
    deviceHandler.protocolHandler()->requestHandler().callWhenAvailable<DataFields>(
        [watch, device](DataFields& report) {
            DataFields* dataFields = &report;
            report.addDataFieldChangedCallback(
                [watch, device, dataFields](unsigned short id, DataFields::Field const&) {
                    if (watch.expired())
                        return;
                    // The name is set only once both fields hold text: a manufacturer "Maker" and
                    // a name "R96" give "Maker R96", while a change to one field while the other
                    // is unread leaves the name unchanged.
                    if (id == DD_DEVICE_NAME || id == DD_DEVICE_MANUFACTURER) {
                        auto const manufacturer = textField(*dataFields, DD_DEVICE_MANUFACTURER);
                        auto const name = textField(*dataFields, DD_DEVICE_NAME);
                        if (manufacturer && name)
                            device->setName(QStringLiteral("%1 %2").arg(*manufacturer, *name));
                    } else if (id == DD_SERIAL_NO) {
                        auto serial = textField(*dataFields, DD_SERIAL_NO);
                        if (!serial)
                            return;
                        // Built once and shared by all devices. For "SN: AB12-3" the captured
                        // group is "AB12", because \w stops at the dash; text without the prefix
                        // is used whole.
                        static QRegularExpression const pattern(QStringLiteral("SN: ([\\w]+)"));
                        auto const match = pattern.match(*serial);
                        if (match.hasMatch())
                            serial = match.captured(1);
                        device->setSerial(*serial);
                    }
                });
        });
}

void HidDevicePrivate::connectFeatureHandler()
{
    using feature::FeatureHandler;
    // Every connection uses q as its context, so none of them outlives the device object.
    QObject::connect(&featureHandler, &FeatureHandler::featureAvailabilityChanged, q,
                     [this](Device::DeviceFeature feature, bool available) {
                         // While held, a later value for a feature overwrites the earlier one in
                         // the map, so only the last availability per feature is applied at
                         // start-up.
                         if (holdFeatures)
                             heldFeatures.insert(feature, available);
                         else
                             setFeatureAvailable(feature, available);
                     });
    // Releases the held features in the map's key order. If startedUp never arrives, a network
    // reader keeps all its features hidden.
    QObject::connect(&deviceHandler, &DeviceHandler::startedUp, q, [this]() {
        holdFeatures = false;
        for (auto it = heldFeatures.cbegin(); it != heldFeatures.cend(); ++it)
            setFeatureAvailable(it.key(), it.value());
        heldFeatures.clear();
    });
    QObject::connect(
        &featureHandler, &FeatureHandler::descriptorValue, q,
        [this](Device::DeviceFeature feature, QVariant const& value) { q->setDescriptor(feature, value); });
    QObject::connect(&featureHandler, &FeatureHandler::transientValue, q, &Device::transientValue);
    QObject::connect(&featureHandler, &FeatureHandler::executionFailed, q, &Device::setFailureKind);
    QObject::connect(&featureHandler, &FeatureHandler::executed, q, &Device::executed);
    QObject::connect(&featureHandler, &FeatureHandler::errorOccured, q,
                     [this](int code, QString const& text) { q->setError(code, text); });
    QObject::connect(&featureHandler, &FeatureHandler::actionRequired, q,
                     [this](QString action, std::function<void(bool)> callback) {
                         // The id returned for the prompt keys the callback; it stays stored until
                         // confirmActionImpl, abortActionImpl or reset takes it out.
                         int const id = q->emitActionRequired(std::move(action));
                         pendingActions.insert(id, std::move(callback));
                     });
}

void HidDevicePrivate::setFeatureAvailable(Device::DeviceFeature feature, bool available)
{
    if (available) {
        q->addFeature(feature);
        qCDebug(LogCHidDevice).nospace() << "Feature " << feature << " added.";
    } else {
        q->removeFeature(feature);
        qCDebug(LogCHidDevice).nospace() << "Feature " << feature << " removed.";
    }
}

HidDevice::HidDevice(QIODevice* device, DeviceInfo const& info, SupportedApiVersion apiVersion,
                     bool allowUninitializedCommunication, QObject* parent)
    : Device(info, parent)
    , d(std::make_unique<HidDevicePrivate>(this, device, info,
                                           makeEngine(apiVersion, allowUninitializedCommunication)))
{
    connect(&d->deviceHandler, &DeviceHandler::errorChanged, this,
            [this](int code, QString const& text) { setError(code, text); });
    // The device clears its error when it is configured anew. The handler drops
    // repeats of the error it remembers, so it has to forget it as well: a reader
    // still in error then raises it again with its next status reply.
    connect(this, &Device::errorChanged, this, [this] {
        if (errorCode() == NO_DEVICE_ERROR)
            d->deviceHandler.forgetError();
    });
    connect(&d->deviceHandler, &DeviceHandler::openChanged, this, [this](bool open) { setOpen(open); });
    connect(&d->deviceHandler, &DeviceHandler::busyChanged, this, [this](bool busy) { setBusy(busy); });

    std::weak_ptr<bool> const alive = d->alive;
    // Each call replaces the whole list with the new ids, converted to int for the Qt property.
    d->deviceHandler.protocolHandler()->addSupportedReportsChangedCallback(
        [alive, this](std::vector<uint16_t> const& ids) {
            if (alive.expired())
                return;
            d->supportedReportIds.clear();
            for (uint16_t const id : ids)
                d->supportedReportIds.append(id);
            emit supportedReportIdsChanged(d->supportedReportIds);
        });

    // Only a network reader without allowUninitializedCommunication holds features; USB readers
    // apply each change at once.
    d->holdFeatures = info.interface() == DeviceInfo::Network && !allowUninitializedCommunication;
    d->registerCommonReports();
    d->watchIdentity();
    d->featureHandler.registerFeature<feature::FirmwareInfo>(*static_cast<Device*>(this));
    d->featureHandler.registerFeature<feature::ReferenceNumber>(*static_cast<Device*>(this));
    d->connectFeatureHandler();
}

HidDevice::~HidDevice()
{
    // Closes the connection while d, and with it alive, still exist.
    d->deviceHandler.close();
}

QList<int> HidDevice::supportedReportIds() const
{
    return d->supportedReportIds;
}

DataFieldsAndRpcModel* HidDevice::supportedDataFieldsAndRpcs_raw() const
{
    return d->dataFieldsAndRpcModelProvider.model_raw();
}

report::ReportHandler<RequestReport>* HidDevice::requestHandler() const
{
    return &d->deviceHandler.protocolHandler()->requestHandler();
}

report::ProtocolHandler* HidDevice::protocolHandler() const
{
    return d->deviceHandler.protocolHandler();
}

feature::FeatureHandler* HidDevice::featureHandler() const
{
    return &d->featureHandler;
}

DeviceHandler* HidDevice::deviceHandler() const
{
    return &d->deviceHandler;
}

bool HidDevice::open()
{
    // The handler's error code is read in both cases, so a successful open also overwrites any
    // earlier device error with the handler's code and an empty text.
    bool const ok = d->deviceHandler.open();
    int const code = d->deviceHandler.error();
    if (ok) {
        setError(code, QString());
        setStatus(SF_Open);
    } else {
        setError(code, d->deviceHandler.errorText());
        // A failed open leaves no status flags set at all, not just SF_Open cleared.
        setStatus(StatusFlags());
    }
    return ok;
}

void HidDevice::close()
{
    d->deviceHandler.close();
}

void HidDevice::update()
{
    auto* registry = requestHandler();
    if (auto dataFields = registry->reportPointer<DataFields>()) {
        dataFields->clearState();
        // Clearing drops the values too; without reading them again the fields
        // would stay empty and the data-field features unavailable.
        std::weak_ptr<DataFields> const weak = dataFields;
        // The callback holds only a weak pointer, so it neither keeps the report alive nor touches
        // it once it is gone; values are read only after the ids came back Ok.
        dataFields->readDataFieldIds([weak](report::Report::ReturnCode code, std::any const&, unsigned) {
            if (auto const fields = weak.lock(); fields && code == report::Report::Ok)
                fields->readDataFieldValues();
        });
    }
    if (auto rpcs = registry->reportPointer<SupportedRpcs>()) {
        rpcs->clearState();
        // An unsupported RPC report is only cleared, not read again.
        if (rpcs->supported())
            rpcs->sendRead();
    }
}

void HidDevice::reset()
{
    // The map is emptied before any callback runs, so a callback that raises a new action or calls
    // reset again does not disturb this loop. Each pending action is answered with false.
    auto const pending = std::exchange(d->pendingActions, {});
    for (auto const& callback : pending)
        if (callback)
            callback(false);
    d->deviceHandler.abortCommunication();
    d->featureHandler.resetExecution();
    forgetExecutions();
}

void HidDevice::executeImpl(DeviceFeature feature)
{
    d->featureHandler.execute(feature);
}

void HidDevice::confirmActionImpl(int actionId)
{
    // take removes the entry, so a second confirm or abort with the same id, or an unknown id,
    // gets an empty function and does nothing.
    auto callback = d->pendingActions.take(actionId);
    if (callback)
        callback(true);
}

void HidDevice::abortActionImpl(int actionId)
{
    auto callback = d->pendingActions.take(actionId);
    if (callback)
        callback(false);
}

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
