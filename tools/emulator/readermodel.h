#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>
#include <map>

namespace qel {
namespace emulator {

// The state of the emulated reader. Tests and the demo change it through
// ReaderEmulator while it runs.
struct ReaderModel
{
    enum class Slot : uint8_t
    {
        Empty = 0,
        Occupied = 1,
        Unknown = 2,
    };
    enum class Orientation
    {
        Top,
        Bottom,
        Neither,
    };
    enum FieldType : uint8_t
    {
        Bytes = 0,
        Integer = 1,
        String = 2,
        Boolean = 3,
        Float = 4,
    };

    struct DataField
    {
        QByteArray name;
        FieldType type = Integer;
        bool readable = true;
        bool writeable = false;
        // The value as its wire bytes: u32 or float32 little-endian, one byte
        // for booleans, the raw bytes of texts and byte fields.
        QByteArray value;
    };

    struct File
    {
        QByteArray name;
        bool readable = true;
        bool writeable = false;
        QByteArray contents;
    };

    // 0 leaves the version report out of the capability list (a reader that
    // predates it); 4 and above is newer than the driver knows.
    int apiVersion = 3;
    Slot slot = Slot::Empty;
    Orientation orientation = Orientation::Top;
    float temperature = 23.5f;
    float humidity = 0.4f;
    uint8_t errorCode = 0;
    bool initialized = true;
    bool measuring = false;
    bool bootDone = true;
    uint32_t upTimeOffset = 0;
    // Stopped, the up time stays at upTimeOffset (for byte-exact answers).
    bool upTimeRunning = true;
    // System, STM, STM development, ESP, ESP development and STM bootloader
    // versions. The system version is a current one; OldSystemVersion is that
    // of an older reader, which the host warns about.
    static constexpr uint32_t CurrentSystemVersion = 100;
    static constexpr uint32_t OldSystemVersion = 3;
    uint32_t versions[6] = {CurrentSystemVersion, 10203, 0, 20304, 0, 7};
    // Report ids per capability page (1 to 29): fewer spread the list over more
    // pages, as a reader with many reports sends it.
    int capabilityPageSize = 29;
    // A log message sent unasked once per connection, after the answer to the
    // host's first status request; empty for none.
    QByteArray unaskedLogMessage;
    uint32_t progressRemainingMs = 0;
    uint8_t progressPercent = 0;
    uint8_t espConnectionState = 2;
    bool espConnectedToCloud = true;
    int16_t espRssi = -60;
    bool heartbeatEnabled = false;
    std::map<uint16_t, DataField> dataFields;
    std::map<uint16_t, File> files;
    std::map<uint16_t, QByteArray> rpcs;
    QVector<uint16_t> executedRpcs;
    // Luminescence values per well, row-major from A1; deterministic by default.
    QVector<float> plateMap;

    static QByteArray integerValue(uint32_t value);
    static QByteArray floatValue(float value);

    // A Kelvor96 with the usual fields, two files and two procedures.
    static ReaderModel standard(int queueDepth = 4);
};

} // namespace emulator
} // namespace qel
