/*
 * Logs which Zelvat interfaces this build includes, then registers the Kelvor96 driver with the
 * broker and hands it the plug-in's discovery helper.
 */
#include "plugin/zelvatdeviceplugin.h"

#include "plugin/kelvor96driver.h"

#include "devices/devicebroker.h"
#include "devices/devicelogging.h"

namespace qel {
namespace devices {
namespace zelvat {

ZelvatDevicePlugin::ZelvatDevicePlugin(QObject* parent)
    : QObject(parent)
{
}

ZelvatDevicePlugin::~ZelvatDevicePlugin() = default;

void ZelvatDevicePlugin::registerDrivers()
{
    struct Interface
    {
        bool built;
        char const* name;
    };
    // Only a display table: registration below does not consult it, so flipping a flag changes the
    // log line alone.
    static constexpr Interface interfaces[] = {
        {false, "Orx96 Serial"}, {false, "Orx96 Hid"}, {false, "OrxOne"},
        {false, "Development"},  {true, "Kelv96"},     {true, "Network"},
    };
    qCInfo(LogCDriver()) << "Available Zelvat device interfaces:";
    for (auto const& entry : interfaces)
        qCInfo(LogCDriver()).noquote() << "\t" << (entry.built ? "[x]" : "[ ]") << entry.name;
    // The driver keeps this reference, so discovery must outlive every driver made from it.
    DeviceBroker::registerDriver<Kelvor96Driver, NodeDiscoveryHelper&>(discovery);
}

} // namespace zelvat
} // namespace devices
} // namespace qel
