/*
 * Unpacks the reader's ESP status report at fixed offsets. Single bytes are cast to their enums,
 * two 32-bit error words are read at 5 and 10, and a signed 16-bit RSSI is read at 15.
 */
#include "hid/report/request/espstatus.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

EspStatus::EspStatusResult EspStatus::decode(hid_report_t const& report)
{
    EspStatusResult s;
    s.connectionState = static_cast<esp_connection_state>(report.bytes[2]);
    s.lastConnectionError = static_cast<esp_connection_error>(report.bytes[3]);
    s.isConnectedToCloud = report.bytes[4] != 0;
    s.lastCloudConnectionError = readU32(report, 5);
    s.selfTestStatus = static_cast<esp_self_test_state>(report.bytes[9]);
    s.selfTestErrors = readU32(report, 10);
    s.wifiMode = static_cast<esp_wifi_phy_mode>(report.bytes[14]);
    s.wifiRssi = readI16(report, 15);
    return s;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
