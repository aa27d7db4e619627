/*
 * Builds one log line per report. reportToString names the id and requester through the registered
 * enums, splits the request-information word, and adds a field summary from details, which knows
 * each report's byte layout. Unknown ids get no summary. Text taken from reports passes through
 * escapeControlCharacters, so control bytes, backslashes and Unicode line breaks cannot split the
 * line. enumValueText prints an enum key with its hex value, or the value alone when there is no
 * key.
 */
#include "hid/hidstrings.h"

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {

namespace {

char const* yesNo(unsigned char b)
{
    // Any nonzero byte counts as yes.
    return b != 0 ? "yes" : "no";
}

std::string text(hid_report_t const& r, int offset, int length)
{
    return escapeControlCharacters(textAt(r, offset, length));
}

std::string details(hid_report_t const& r)
{
    auto const u8 = [&r](int o) { return static_cast<unsigned>(r.bytes[o]); };
    switch (reportIdOf(r)) {
    case REP_SUPPORTED_REPORTS_IN:
        // The zero-based page byte is shown one-based next to the count, so bytes 0 and 3 print
        // "page=1/3".
        return fmt::format("page={}/{}", u8(2) + 1, u8(3));
    case REP_ACK_INOUT: {
        uint16_t const code = readU16(r, 4);
        // An OK acknowledgment prints an empty msg, because its text bytes are not read.
        return fmt::format("id={}; code=0x{:X};  msg={}", enumToString(static_cast<report_id>(readU16(r, 2))),
                           code, code != 0 ? text(r, 6, 56) : std::string());
    }
    case REP_BULK_DATA_INOUT:
        return fmt::format("offset={}; length={}", readU32(r, 2), readU32(r, 6));
    case REP_HEARTBEAT_IN:
        return fmt::format("enabled={}", yesNo(r.bytes[2]));
    case REP_API_VERSION_IN:
        return fmt::format("version={}", readU32(r, 2));
    case REP_ABORT_REPORT_OUT:
        return fmt::format("id={}", enumToString(static_cast<report_id>(readU16(r, 2))));
    case REP_DIAGNOSTIC_DATA_IN:
        return fmt::format("level={}; offset={}; length={}",
                           enumToString(static_cast<diagnostic_level_flags>(u8(2))), readU32(r, 3),
                           readU32(r, 7));
    case REP_VERSIONS_IN:
        return fmt::format("sys={}; stm={}; stmDev={}; esp={}; espDev={}; stmBoot={}", readU32(r, 2),
                           readU32(r, 6), readU32(r, 10), readU32(r, 14), readU32(r, 18), readU32(r, 22));
    case REP_BOOTLOADER_FIRMWARE_CHECKSUM_IN:
        return fmt::format("checksum={}", readU32(r, 2));
    case REP_DEVICE_DATA_READ_IN:
    case REP_DEVICE_DATA_WRITE_OUT:
        return fmt::format("index={}; flags=0x{:X}",
                           enumToString(static_cast<device_data_field_id>(readU16(r, 2))), u8(4));
    case REP_DEVICE_DATA_FIELDS_IN:
        // The 55-byte name at offset 6 ends just before the flags byte at 61.
        return fmt::format("index={}; count={}; flags=0x{:X}; name={};",
                           enumToString(static_cast<device_data_field_id>(readU16(r, 2))), readU16(r, 4),
                           u8(61), text(r, 6, 55));
    case REP_DEVICE_FILE_READ_IN:
    case REP_DEVICE_FILE_WRITE_OUT:
        return fmt::format("index={}; size={}; flags=0x{:X}",
                           enumToString(static_cast<device_file_name_id>(readU16(r, 2))), readU32(r, 5),
                           u8(4));
    case REP_DEVICE_FILE_NAMES_IN:
        // The name is 51 bytes here, leaving room for the four-byte size at 57 before the flags at
        // 61.
        return fmt::format("index={}; count={}; size={}; flags=0x{:X}; name={};",
                           enumToString(static_cast<device_file_name_id>(readU16(r, 2))), readU16(r, 4),
                           readU32(r, 57), u8(61), text(r, 6, 51));
    case REP_RPC_ENDPOINTS_IN:
        return fmt::format("index={}; count={}; name={}; flags=0x{:X}", readU16(r, 2), readU16(r, 4),
                           text(r, 6, 55), u8(61));
    case REP_RPC_EXECUTE_OUT:
        return fmt::format("index={}", readU16(r, 2));
    case REP_STATUS_IN: {
        unsigned const slot = u8(3);
        // A value of 1 is yes, 2 is unknown, and every other value prints as no.
        char const* occupied = slot == 1 ? "yes" : slot == 2 ? "unknown" : "no";
        return fmt::format(
            "initialized={}; occupied={}; measuring={}; error=0x{:X}; uptime={}; boot_completed={}",
            yesNo(r.bytes[2]), occupied, yesNo(r.bytes[9]), u8(4), readU32(r, 5), yesNo(r.bytes[10]));
    }
    case REP_ENVIRONMENT_IN:
        return fmt::format("temperature={}; humidity={}; acceleration_xyz={} {} {}", readI16(r, 2),
                           readI16(r, 4), readI16(r, 6), readI16(r, 8), readI16(r, 10));
    case REP_ABS_TRIGGER_MEASUREMENT_OUT:
        return fmt::format("sig={}nm; ref={}nm; is_ref={}; flags=0x{:X}", readI16(r, 2), readI16(r, 4),
                           yesNo(r.bytes[6]), u8(7));
    case REP_LUM_TRIGGER_MEASUREMENT_OUT:
        // The twelve selection bytes 6–17, 96 bits, sit between the integration time and the
        // is_ref byte.
        return fmt::format(
            "integration={}us; is_ref={}; flags=0x{:X}; channels_selected: {:X} {:X} {:X} {:X} {:X} "
            "{:X} {:X} {:X} {:X} {:X} {:X} {:X}",
            readI32(r, 2), yesNo(r.bytes[18]), u8(19), u8(6), u8(7), u8(8), u8(9), u8(10), u8(11), u8(12),
            u8(13), u8(14), u8(15), u8(16), u8(17));
    case REP_LED_BAR_EFFECTS_OUT:
        return fmt::format(
            "effect={}; color=r{} g{} b{}; effect_state={}; flags=0x{:X}; minimum duration={}ms",
            enumToString(static_cast<led_effects>(u8(2))), u8(3), u8(4), u8(5), u8(6), u8(7), readU32(r, 8));
    case REP_PROGRESS_IN:
        return fmt::format("measurement_time_remaining_ms ={}; measurement_progress_percent={}",
                           readU32(r, 2), u8(6));
    case REP_ABS_TRIGGER_MODULE_SETUP_OUT:
        return fmt::format("flags=0x{:X}", u8(2));
    case REP_ABS_MODULE_DATA_IN:
        // FWHM is stored in tenths and ampacity in 10 mA steps: 123 prints 12.30 nm, and 15 prints
        // 150 mA.
        return fmt::format(
            "seq={}; seq_len={}; slot_index={}; ref_number={}; serial_number={}; production_date={}; "
            "mask_supported_positions=0x{:X}; wavelength={} nm; FWHM={:.2f} nm; ampacity={} mA; "
            "num_setup_attempts={}; calibrated_slot_index={}; module_state={}",
            u8(2), u8(3), u8(4), text(r, 5, 11), text(r, 16, 12), text(r, 28, 11), u8(39), readU16(r, 40),
            readU16(r, 42) * 0.1, u8(44) * 10, readU32(r, 45), u8(49), u8(50));
    case REP_ORX1_MEASUREMENT_IN:
        return fmt::format("sig={}; ref={}; sig0={}; ref0={}; duration={}; nm={}; flags=0x{:X}",
                           readI32(r, 2), readI32(r, 6), readI32(r, 10), readI32(r, 14), readU32(r, 18),
                           readU16(r, 22), u8(24));
    case REP_ORX96_MEASUREMENT_IN:
        return fmt::format("page={}/{}; sig={}nm; ref={}nm; duration={}ms; flags=0x{:X}; progress={}%",
                           u8(2) + 1, u8(3), readI16(r, 4), readI16(r, 6), readU32(r, 8), u8(60), u8(61));
    case REP_KELV96_MEASUREMENT_IN:
        return fmt::format("page={}/{}; integration:{}us; duration={}ms; flags=0x{:X}; progress={}%",
                           u8(2) + 1, u8(3), readU32(r, 4), readU32(r, 8), u8(60), u8(61));
    case REP_ESP_STATUS_IN:
        return fmt::format("connection_state={}; last_connection_error={}; is_connected_to_cloud={}; "
                           "last_cloud_connection_error={}; self_test_status={}; self_test_errors=0x{:X}; "
                           "wifi_mode={}; wifi_rssi={}dBm",
                           enumToString(static_cast<esp_connection_state>(u8(2))),
                           enumToString(static_cast<esp_connection_error>(u8(3))), u8(4), readU32(r, 5),
                           enumToString(static_cast<esp_self_test_state>(u8(9))), readU32(r, 10),
                           enumToString(static_cast<esp_wifi_phy_mode>(u8(14))), readI16(r, 15));
    default:
        // Ids with no layout here, such as the bootloader reboot, give an empty string, so
        // reportToString leaves out the parentheses.
        return {};
    }
}

} // namespace

std::string enumValueText(char const* key, unsigned value)
{
    // The hex value is padded to at least four digits; "REP_STATUS_IN" with 0x300 gives
    // "REP_STATUS_IN [0x0300]".
    if (key)
        return fmt::format("{} [0x{:04x}]", key, value);
    return fmt::format("0x{:04x}", value);
}

std::string escapeControlCharacters(std::string_view text, std::size_t limit)
{
    // The cut falls before a UTF-8 continuation byte, never inside a character.
    std::size_t end = std::min(text.size(), limit);
    // The loop walks back over continuation bytes (10xxxxxx) to a lead byte. With limit 2, "aé"
    // (61 C3 A9) first points at A9 and steps back to 1, so only "a" is kept.
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    std::string out;
    out.reserve(end + 32);
    for (std::size_t i = 0; i < end; ++i) {
        auto const u = static_cast<unsigned char>(text[i]);
        // Bytes past the cut read as 0, so a sequence split by the limit is never decoded from
        // bytes beyond it.
        auto const next = [&text, end, i](std::size_t k) {
            return i + k < end ? static_cast<unsigned char>(text[i + k]) : 0u;
        };
        if (u == '\\') {
            out += "\\\\";
        } else if (u < 0x20 || u == 0x7F) {
            // C0 controls and DEL become \xNN escapes; a newline prints as \x0A.
            out += fmt::format("\\x{:02X}", u);
        } else if (u == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
            // C1 controls (NEL among them) in UTF-8.
            out += fmt::format("\\u{:04X}", next(1));
            ++i;
        } else if (u == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
            // Line and paragraph separator.
            out += fmt::format("\\u{:04X}", 0x2000 + next(2) - 0x80);
            i += 2;
        } else {
            out.push_back(static_cast<char>(u));
        }
    }
    if (end < text.size())
        out += fmt::format("... ({} more bytes)", text.size() - end);
    return out;
}

std::string reportToString(hid_report_t const& report)
{
    uint16_t const info = requestInfoOf(report);
    std::string const id = enumToString(static_cast<report_id>(reportIdOf(report)));
    // Only the top two bits name the requester, printed through request_flags.
    std::string const requester = enumToString(static_cast<request_flags>(info & FLAG_REQUEST_DEVICE_MASK));
    // For info 0x4085, the requester is PC, requestNo is (0x4085 >> 7) & 0x7F = 1 and messageNo is
    // 0x4085 & 0x7F = 5.
    unsigned const requestNo = (info >> 7) & 0x7F;
    unsigned const messageNo = info & 0x7F;
    std::string const d = details(report);
    if (!d.empty())
        return fmt::format("{} ({}) [requester={}, requestNo={}, messageNo={}, rq={}]", id, d, requester,
                           requestNo, messageNo, info);
    return fmt::format("{} [requester={}, requestNo={}, messageNo={}, rq={}]", id, requester, requestNo,
                       messageNo, info);
}

} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
