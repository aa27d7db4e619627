#include "hid/report/request/versions.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

Versions::VersionsResult Versions::decode(hid_report_t const& report)
{
    VersionsResult v;
    v.system = readU32(report, 2);
    v.stm = readU32(report, 6);
    v.stmDev = readU32(report, 10);
    v.esp = readU32(report, 14);
    v.espDev = readU32(report, 18);
    v.stmBoot = readU32(report, 22);
    return v;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
