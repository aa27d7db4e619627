/*
 * Describes the reader's 64-byte wire report and its enumerations, and provides little-endian
 * helpers to build and read reports. makeReport zeroes a report and stamps its id. The read and
 * write helpers access integers and floats at byte offsets. The request-information word at offset
 * 62 packs the requester with request and message numbers. Of all the helpers, only textAt limits
 * itself to the report's bounds.
 */
#pragma once

#include <QObject>

#include <cstdint>
#include <cstring>
#include <string>

// The 64-byte report of the reader protocol and the wire enumerations. The
// enumerations are registered with the meta-object system so that log lines can
// print their keys.
namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
// Q_NAMESPACE must come before the Q_ENUM_NS lines so that moc builds the namespace's meta-object
// they register into.
Q_NAMESPACE

// One report as it travels on the wire: u16 report id, 60 payload bytes, u16
// request-information word. Plain byte image, copied as a whole; every integer
// inside is little-endian.
struct hid_report_t
{
    unsigned char bytes[64];
};
static_assert(sizeof(hid_report_t) == 64, "a report is exactly 64 bytes");

// Equal to sizeof(hid_report_t); textAt uses it as its hard limit.
constexpr int ReportSize = 64;
// Bytes 0–1 hold the id, bytes 2–61 the payload and bytes 62–63 this word.
constexpr int RequestInfoOffset = 62;

// Ids are stored little-endian in bytes 0–1; REP_STATUS_IN (0x0300), for example, appears on the
// wire as 00 03.
enum report_id : uint16_t
{
    REP_SUPPORTED_REPORTS_IN = 0x0010,
    REP_ACK_INOUT = 0x0020,
    REP_BULK_DATA_INOUT = 0x0030,
    REP_HEARTBEAT_IN = 0x0040,
    REP_API_VERSION_IN = 0x0050,
    REP_ABORT_REPORT_OUT = 0x0060,
    REP_DIAGNOSTIC_DATA_IN = 0x0070,
    REP_VERSIONS_IN = 0x0080,
    REP_BOOTLOADER_REBOOT_OUT = 0x0100,
    REP_BOOTLOADER_FIRMWARE_FLASH_OUT = 0x0110,
    REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT = 0x0111,
    REP_BOOTLOADER_FIRMWARE_CHECKSUM_IN = 0x0120,
    REP_BOOTLOADER_FIRMWARE_LOCK_OUT = 0x0130,
    REP_DEVICE_DATA_READ_IN = 0x0200,
    REP_DEVICE_DATA_WRITE_OUT = 0x0210,
    REP_DEVICE_DATA_FIELDS_IN = 0x0220,
    REP_DEVICE_FILE_READ_IN = 0x0240,
    REP_DEVICE_FILE_WRITE_OUT = 0x0250,
    REP_DEVICE_FILE_NAMES_IN = 0x0260,
    REP_RPC_ENDPOINTS_IN = 0x0280,
    REP_RPC_EXECUTE_OUT = 0x0290,
    REP_STATUS_IN = 0x0300,
    REP_ENVIRONMENT_IN = 0x0310,
    REP_ABS_TRIGGER_MEASUREMENT_OUT = 0x0320,
    REP_ABS_WAVELENGTHS_IN = 0x0330,
    REP_LUM_TRIGGER_MEASUREMENT_OUT = 0x0340,
    REP_LED_BAR_COLOURS_OUT = 0x0350,
    REP_LED_BAR_EFFECTS_OUT = 0x0351,
    REP_PROGRESS_IN = 0x0360,
    REP_ABS_TRIGGER_MODULE_SETUP_OUT = 0x0370,
    REP_ABS_MODULE_DATA_IN = 0x0371,
    REP_ORX1_MEASUREMENT_IN = 0x0400,
    REP_ORX96_MEASUREMENT_IN = 0x0500,
    REP_KELV96_MEASUREMENT_IN = 0x0600,
    REP_ESP_STATUS_IN = 0x1000,
};
Q_ENUM_NS(report_id)

enum ack_return_codes : uint16_t
{
    // Only a nonzero code makes the log text read the acknowledgment's message bytes.
    ACK_CODE_OK = 0,
    ACK_CODE_NOT_SUPPORTED = 1,
    ACK_CODE_ABORTED = 2,
    ACK_CODE_FAILED = 3,
    ACK_CODE_NO_DATA = 4,
};
Q_ENUM_NS(ack_return_codes)

// Declaration order matters: the log text names a value by its first key.
enum request_flags : uint16_t
{
    // Bits 0–6 hold the message number, bits 7–13 the request number and bits 14–15 the requester.
    // For example, 0x4085 means requester PC, request 1, message 5. The mask shares its value with
    // ESP, so a masked ESP requester logs as ESP.
    FLAG_REQUEST_MESSAGE_ID_MASK = 127,
    FLAG_REQUEST_REQUEST_ID_MASK = 16256,
    FLAG_REQUEST_DEVICE_LEGACY = 0,
    FLAG_REQUEST_DEVICE_PC = 16384,
    FLAG_REQUEST_DEVICE_STM = 32768,
    FLAG_REQUEST_DEVICE_ESP = 49152,
    FLAG_REQUEST_DEVICE_MASK = 49152,
};
Q_ENUM_NS(request_flags)

enum device_id : int
{
    // The int underlying type is what lets the unknown id be negative.
    DEV_UNKNOWN = -1,
    DEV_ZELVAT_ORAMIX_96 = 0,
    DEV_ZELVAT_ORAMIX_ONE = 1,
    DEV_ZELVAT_FENLOR_ONE = 2,
    DEV_ZELVAT_KELVOR_96 = 3,
};
Q_ENUM_NS(device_id)

enum device_data_field_id : uint16_t
{
    DD_DEVICE_ID = 0,
    DD_DEVICE_NAME = 1,
    DD_DEVICE_MANUFACTURER = 2,
    DD_SERIAL_NO = 3,
    DD_FIRMWARE_VERSION = 4,
    DD_FIRMWARE_MAINTENANCE_MODE = 5,
    DD_BOOTLOADER_KILLSWITCH_ENGAGE = 6,
    DD_QUEUE_DEPTH = 7,
    DD_REF_NUMBER = 8,
    DD_MEASUREMENT_METHOD = 9,
    DD_REVISION_NAME = 10,
    DD_PC_CONNECTION = 11,
    DD_ESP_REVISION_NAME = 12,
    // Ids from 0x1000 are device-specific, so the Oramix One and Oramix 96 enums below both reuse
    // 4097 and 4098 with different meanings.
    DD_DEVICE_SPECIFIC = 0x1000,
    DD_ESP_SPECIFIC = 0x4800,
    DD_CUSTOM = 0x8000,
};
Q_ENUM_NS(device_data_field_id)

enum orx1_device_data_field_id : uint16_t
{
    DD_ORX1_MANUAL_MODE = 4097,
    DD_ORX1_AUTO_MODE = 4098,
};
Q_ENUM_NS(orx1_device_data_field_id)

enum orx96_device_data_field_id : uint16_t
{
    DD_ORX96_AUTO_ZERO_MODE = 4097,
    DD_ORX96_MEASUREMENT_HEAD_PRESENT = 4098,
};
Q_ENUM_NS(orx96_device_data_field_id)

enum device_data_field_flags : uint8_t
{
    // The upper bits are access and more-data flags, and the low four bits the data type; 0x82,
    // for example, is a readable string field (128|2).
    FLAG_DEVICE_DATA_FIELD_READABLE = 128,
    FLAG_DEVICE_DATA_FIELD_WRITEABLE = 64,
    FLAG_DEVICE_DATA_FIELD_HAS_MORE_DATA = 16,
    FLAG_DEVICE_DATA_FIELD_DATA_TYPE_MASK = 15,
    FLAG_DEVICE_DATA_FIELD_DATA_TYPE_BYTES = 0,
    FLAG_DEVICE_DATA_FIELD_DATA_TYPE_INTEGER = 1,
    FLAG_DEVICE_DATA_FIELD_DATA_TYPE_STRING = 2,
    FLAG_DEVICE_DATA_FIELD_DATA_TYPE_BOOLEAN = 3,
    FLAG_DEVICE_DATA_FIELD_DATA_TYPE_FLOAT = 4,
};
Q_ENUM_NS(device_data_field_flags)

enum device_file_name_id : uint16_t
{
    // File ids use the same ranges as data field ids: 0x1000, 0x4800 and 0x8000.
    DF_DEVICE_SPECIFIC = 4096,
    DF_ESP_SPECIFIC = 18432,
    DF_CUSTOM = 32768,
};
Q_ENUM_NS(device_file_name_id)

enum device_file_flags : uint8_t
{
    FLAG_DEVICE_FILE_READABLE = 128,
    FLAG_DEVICE_FILE_WRITEABLE = 64,
};
Q_ENUM_NS(device_file_flags)

enum device_file_write_options : uint8_t
{
    FLAG_DEVICE_FILE_WRITE_OVERRIDE = 1,
    FLAG_DEVICE_FILE_WRITE_APPEND = 2,
};
Q_ENUM_NS(device_file_write_options)

enum slot_status : uint8_t
{
    SLOT_STATUS_EMPTY = 0,
    SLOT_STATUS_OCCUPIED = 1,
    SLOT_STATUS_UNKNOWN = 2,
};
Q_ENUM_NS(slot_status)

enum diagnostic_level_flags : uint8_t
{
    // Trace is 0, and each higher level is a single bit.
    DIAGNOSTIC_LEVEL_TRACE = 0,
    DIAGNOSTIC_LEVEL_DEBUG = 1,
    DIAGNOSTIC_LEVEL_INFO = 2,
    DIAGNOSTIC_LEVEL_WARNING = 4,
    DIAGNOSTIC_LEVEL_ERROR = 8,
};
Q_ENUM_NS(diagnostic_level_flags)

enum system_version_enum : uint32_t
{
    SYSTEM_VERSION_IS_UNKNOWN = 0,
};
Q_ENUM_NS(system_version_enum)

enum dev_version_enum : uint32_t
{
    DEV_VERSION_IS_PRODUCTION = 0,
};
Q_ENUM_NS(dev_version_enum)

enum orx1_measurement_flags : uint8_t
{
    FLAG_ORX1_MEASUREMENT_IN_FINAL = 1,
    FLAG_ORX1_MEASUREMENT_IN_PREVIEW = 2,
    FLAG_ORX1_MEASUREMENT_IN_THERMAL = 4,
    FLAG_ORX1_MEASUREMENT_IN_AUTO = 8,
};
Q_ENUM_NS(orx1_measurement_flags)

enum orx96_measurement_flags : uint8_t
{
    FLAG_ORX96_MEASUREMENT_IN_FINAL = 1,
    FLAG_ORX96_MEASUREMENT_IN_PREVIEW = 2,
    FLAG_ORX96_MEASUREMENT_IN_THERMAL = 4,
    FLAG_ORX96_MEASUREMENT_IN_AUTO = 8,
    FLAG_ORX96_MEASUREMENT_IN_CALIBRATE = 16,
    FLAG_ORX96_MEASUREMENT_IN_INTENSITY_CALIBRATION = 32,
    FLAG_ORX96_MEASUREMENT_IN_REF_INTESITY_CALIBRATION = 64,
    FLAG_ORX96_MEASUREMENT_IN_POWER_CALIBRATION = 128,
};
Q_ENUM_NS(orx96_measurement_flags)

enum kelv96_measurement_flags : uint8_t
{
    FLAG_KELV96_MEASUREMENT_IN_FINAL = 1,
    FLAG_KELV96_MEASUREMENT_IN_PREVIEW = 2,
    FLAG_KELV96_MEASUREMENT_IN_THERMAL = 4,
    FLAG_KELV96_MEASUREMENT_IN_IS_BOTTOM_READOUT = 8,
};
Q_ENUM_NS(kelv96_measurement_flags)

enum abs_trigger_measurement_flags : uint8_t
{
    FLAG_ABS_TRIGGER_MEASUREMENT_NORMAL = 1,
    FLAG_ABS_TRIGGER_MEASUREMENT_FAST = 2,
    FLAG_ABS_TRIGGER_MEASUREMENT_SINGLE_SCAN = 4,
    FLAG_ABS_TRIGGER_MEASUREMENT_LAST_MEASUREMENT = 8,
};
Q_ENUM_NS(abs_trigger_measurement_flags)

enum abs_trigger_measurement_reference_flags : uint8_t
{
    FLAG_ABS_IS_REFERENCE_MEASURE = 0,
    FLAG_ABS_IS_REFERENCE_CALIBRATE = 1,
    FLAG_ABS_IS_REFERENCE_SUBSEQUENT_CALIBRATE = 2,
};
Q_ENUM_NS(abs_trigger_measurement_reference_flags)

enum abs_module_data_in_module_states : uint8_t
{
    MODULE_STATE_ABS_NOT_CONFIGURED = 0,
    MODULE_STATE_ABS_CONFIGURED = 1,
    MODULE_STATE_ABS_FAILED_LOW_INTENSITY = 2,
    MODULE_STATE_ABS_FAILED_EEPROM_ERROR = 3,
};
Q_ENUM_NS(abs_module_data_in_module_states)

enum lum_trigger_measurement_flags : uint8_t
{
    FLAG_LUM_TRIGGER_MEASUREMENT_LAST_MEASUREMENT = 1,
};
Q_ENUM_NS(lum_trigger_measurement_flags)

enum led_effects : uint8_t
{
    // LedBarEffect casts the configured effect straight into this enum, so the configuration's
    // numbering must match these values.
    LED_EFFECT_SOLID = 0,
    LED_EFFECT_PROGRESS = 1,
    LED_EFFECT_CYLON = 2,
    LED_EFFECT_RAINBOW = 3,
    LED_EFFECT_BLINKING = 4,
    LED_EFFECT_BREATHING = 5,
};
Q_ENUM_NS(led_effects)

enum led_flags : uint8_t
{
    // LedBarEffect sends only the low byte of the configured modes, and all five flags fit in it.
    FLAG_LED_LOWPOWER = 1,
    FLAG_LED_MANUAL = 2,
    FLAG_LED_AUTOFLIP = 4,
    FLAG_LED_CROSSFADE = 8,
    FLAG_LED_FORCE = 16,
};
Q_ENUM_NS(led_flags)

enum esp_connection_state : uint8_t
{
    ESP_CONNECTION_STATE_WIFI_NOT_CONFIGURED = 0,
    ESP_CONNECTION_STATE_WIFI_CONNECTING = 1,
    ESP_CONNECTION_STATE_WIFI_CONNECTED = 2,
    ESP_CONNECTION_STATE_INTERNET_CONNECTED = 3,
    ESP_CONNECTION_STATE_WIFI_ACCESS_POINT = 4,
};
Q_ENUM_NS(esp_connection_state)

enum esp_connection_error : uint8_t
{
    ESP_CONNECTION_ERROR_NO_ERROR = 0,
    ESP_CONNECTION_ERROR_WIFI_SSID_NOT_FOUND = 1,
    ESP_CONNECTION_ERROR_WIFI_AUTH_ERROR = 2,
};
Q_ENUM_NS(esp_connection_error)

enum esp_self_test_state : uint8_t
{
    ESP_SELF_TEST_STATE_SUCCESS = 0,
    ESP_SELF_TEST_STATE_RUNNING = 1,
    ESP_SELF_TEST_STATE_FAILED = 2,
};
Q_ENUM_NS(esp_self_test_state)

enum esp_self_test_errors_flag : uint32_t
{
    FLAG_ESP_SELF_TEST_ERRORS_UNSPECIFIC = 1,
    FLAG_ESP_SELF_TEST_ERRORS_VERSION = 2,
    FLAG_ESP_SELF_TEST_ERRORS_STORAGE_FS = 4,
    FLAG_ESP_SELF_TEST_ERRORS_LOGGING_FS = 8,
};
Q_ENUM_NS(esp_self_test_errors_flag)

enum esp_wifi_phy_mode : uint8_t
{
    FLAG_ESP_WIFI_PHY_MODE_NONE = 0,
    FLAG_ESP_WIFI_PHY_MODE_LR = 1,
    FLAG_ESP_WIFI_PHY_MODE_11B = 2,
    FLAG_ESP_WIFI_PHY_MODE_11G = 3,
    FLAG_ESP_WIFI_PHY_MODE_HT20 = 4,
    FLAG_ESP_WIFI_PHY_MODE_HT40 = 5,
    FLAG_ESP_WIFI_PHY_MODE_HE20 = 6,
};
Q_ENUM_NS(esp_wifi_phy_mode)

// Byte access. Offsets are those of the 64-byte report; callers pass offsets
// that leave room for the value.
inline hid_report_t makeReport(uint16_t reportId)
{
    hid_report_t report;
    // Zeroing every byte makes unset payload fields and the request word go out as 0.
    std::memset(report.bytes, 0, sizeof report.bytes);
    report.bytes[0] = static_cast<unsigned char>(reportId & 0xFF);
    report.bytes[1] = static_cast<unsigned char>(reportId >> 8);
    return report;
}

inline uint16_t readU16(hid_report_t const& r, int offset)
{
    // The low byte comes first, so bytes 00 03 read as 0x0300.
    return static_cast<uint16_t>(r.bytes[offset] | (r.bytes[offset + 1] << 8));
}

inline int16_t readI16(hid_report_t const& r, int offset)
{
    // The cast reinterprets the value as two's complement, so 0xFFFE becomes −2.
    return static_cast<int16_t>(readU16(r, offset));
}

inline uint32_t readU32(hid_report_t const& r, int offset)
{
    // Each byte is widened to uint32_t before shifting, so the shift by 24 cannot reach the sign
    // bit of int.
    return static_cast<uint32_t>(r.bytes[offset]) | (static_cast<uint32_t>(r.bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(r.bytes[offset + 2]) << 16) |
           (static_cast<uint32_t>(r.bytes[offset + 3]) << 24);
}

inline int32_t readI32(hid_report_t const& r, int offset)
{
    return static_cast<int32_t>(readU32(r, offset));
}

inline float readF32(hid_report_t const& r, int offset)
{
    uint32_t const raw = readU32(r, offset);
    float value;
    // memcpy moves the bit pattern into the float unchanged; bytes 00 00 80 3F read as 1.0f.
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

inline void writeU16(hid_report_t& r, int offset, uint16_t value)
{
    r.bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    r.bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

inline void writeU32(hid_report_t& r, int offset, uint32_t value)
{
    // The least significant byte is written first, matching readU32.
    for (int i = 0; i < 4; ++i)
        r.bytes[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

inline void writeF32(hid_report_t& r, int offset, float value)
{
    uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    writeU32(r, offset, raw);
}

inline uint16_t reportIdOf(hid_report_t const& r)
{
    return readU16(r, 0);
}

inline uint16_t requestInfoOf(hid_report_t const& r)
{
    return readU16(r, RequestInfoOffset);
}

inline void setRequestInfo(hid_report_t& r, uint16_t info)
{
    writeU16(r, RequestInfoOffset, info);
}

// A text field of a report: the bytes up to the first NUL, at most `length`.
inline std::string textAt(hid_report_t const& r, int offset, int length)
{
    std::string text;
    // Reading stops at the length, at the first NUL or at the report's end, whichever comes first;
    // offset 60 with length 10 reads at most 4 bytes.
    for (int i = 0; i < length && offset + i < ReportSize; ++i) {
        char const c = static_cast<char>(r.bytes[offset + i]);
        if (c == '\0')
            break;
        text.push_back(c);
    }
    return text;
}

} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
