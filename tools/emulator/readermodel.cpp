/*
 * Builds the default reader state that the handlers answer from. integerValue and floatValue turn
 * numbers into the little-endian wire bytes that data fields store. standard() fills a model with
 * data fields, files, procedures and a plate map of fixed values, so that every run starts the
 * same.
 */
#include "readermodel.h"

#include <cstring>

namespace qel {
namespace emulator {

// Least significant byte first: 10203 (0x27DB) becomes 0xDB, 0x27, 0x00, 0x00.
QByteArray ReaderModel::integerValue(uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray ReaderModel::floatValue(float value)
{
    // memcpy copies the float's bit pattern into an integer without breaking aliasing rules; that
    // pattern is then laid out like an integer.
    uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    return integerValue(raw);
}

ReaderModel ReaderModel::standard(int queueDepth)
{
    ReaderModel m;
    // Fields are read-only and readable unless the call says otherwise.
    auto field = [&m](uint16_t id, char const* name, FieldType type, QByteArray value, bool writeable = false,
                      bool readable = true) {
        DataField f;
        f.name = name;
        f.type = type;
        f.value = std::move(value);
        f.writeable = writeable;
        f.readable = readable;
        m.dataFields[id] = f;
    };
    field(0, "Device ID", Integer, integerValue(3));
    field(1, "Device Name", String, "Kelvor96");
    field(2, "Manufacturer", String, "Zelvat");
    field(3, "Serial Number", String, "K96-000123");
    field(4, "Firmware Version", Integer, integerValue(10203));
    field(7, "Queue Depth", Integer, integerValue(static_cast<uint32_t>(queueDepth)));
    field(8, "Reference Number", String, "REF-96-0001", true);
    field(10, "Revision", String, "stm-rev-c");
    field(12, "ESP Revision", String, "esp-rev-b");
    QByteArray description;
    // The digits 0 to 9 repeated up to 120 bytes.
    for (int i = 0; description.size() < 120; ++i)
        description.append(QByteArray::number(i % 10));
    field(0x1001, "Description", String, description, true);
    field(0x1002, "Lamp Hours", Float, floatValue(12.5f), true);
    field(0x1003, "Calibrated", Boolean, QByteArray(1, '\1'));
    // Writeable but not readable, so a DataRead of it is refused.
    field(0x1004, "Service Key", Bytes, QByteArray(8, '\x5A'), true, false);

    QByteArray log;
    // The letters a to z cycling up to 100 bytes.
    for (int i = 0; log.size() < 100; ++i)
        log.append(static_cast<char>('a' + i % 26));
    m.files[0x1000] = File{"diagnostics.log", true, false, log};
    m.files[0x1001] = File{"settings.json", true, true, "{\"led\":true}"};
    m.files[0x1002] = File{"empty.txt", true, true, QByteArray()};
    m.rpcs[1] = "Self test";
    m.rpcs[2] = "Reset counters";

    m.plateMap.resize(96);
    // 96 wells valued 100 upward, from 100 at A1 to 195 at the last well.
    for (int well = 0; well < 96; ++well)
        m.plateMap[well] = 100.0f + static_cast<float>(well);
    return m;
}

} // namespace emulator
} // namespace qel
