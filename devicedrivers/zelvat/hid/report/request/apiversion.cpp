#include "hid/report/request/apiversion.h"

#include "hid/report/protocolhandler.h"
#include "logcategories.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void ApiVersion::notify(unsigned version) const
{
    m_versionChangedCallbacks.callAll(version);
    qCInfo(LogCHidDevice).noquote() << QString::fromStdString(fmt::format("Device api version: {}", version));
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
