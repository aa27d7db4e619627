#include "hid/device/kelvor96device.h"

#include "hid/feature/ambienttemperature.h"
#include "hid/feature/featurehandler.h"
#include "hid/feature/firmwareupdate.h"
#include "hid/feature/kelv96diagnostics.h"
#include "hid/feature/ledbareffect.h"
#include "hid/feature/lummeasurement.h"
#include "hid/feature/orientation.h"
#include "hid/feature/platedetecton.h"
#include "hid/report/request/environment.h"
#include "hid/report/request/kelv96triggermeasurement.h"
#include "hid/report/request/ledbareffects.h"
#include "hid/report/request/status.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

using namespace report::request;

namespace {
// The luminescence reader's catalogue number: the reference number of a reader
// that does not report one.
constexpr char const* CatalogueReferenceNumber = "K96-100000";
} // namespace

Kelvor96Device::Kelvor96Device(QIODevice* device, DeviceInfo const& info, QObject* parent)
    : HidDevice(device, info, 1, false, parent)
{
    auto& engine = *protocolHandler();
    auto* registry = requestHandler();
    registry->registerReport<Kelv96TriggerMeasurement>(engine);
    registry->registerReport<Status>(engine);
    registry->registerReport<Environment>(engine);
    registry->registerReport<LedBarColours>(engine);
    registry->registerReport<LedBarEffects>(engine);

    Device& self = *this;
    auto* features = featureHandler();
    features->registerFeature<feature::PlateDetecton>(self);
    features->registerFeature<feature::AmbientTemperature>(self);
    features->registerFeature<feature::LedBarEffect>(self);
    features->registerFeature<feature::LumMeasurement>(self);
    features->registerFeature<feature::Orientation>(self);
    features->registerFeature<feature::Kelv96Diagnostics>(self);
    // After its reboot into the bootloader the reader is looked for on USB
    // only: a reader reached over the network has to be connected by USB to be
    // updated.
    if (info.interface() != DeviceInfo::Network)
        features->registerFeature<feature::FirmwareUpdate>(self, true, std::string(CatalogueReferenceNumber),
                                                           std::string("STM32F411CE"));
}

Kelvor96Device::~Kelvor96Device() = default;

void Kelvor96Device::update()
{
    HidDevice::update();
    if (auto environment = requestHandler()->reportPointer<Environment>())
        environment->request();
}

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
