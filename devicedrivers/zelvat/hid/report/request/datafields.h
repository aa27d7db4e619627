#pragma once

#include "hid/report/request/callbacklist.h"
#include "hid/report/request/requestreport.h"
#include "logthrottle.h"

#include <string>
#include <unordered_map>
#include <variant>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// The data field that holds the reader's reference number.
constexpr unsigned short ReferenceNumberField = 8;

// Lists, reads and writes the reader's typed data fields and caches what it saw.
// Values longer than one report continue as bulk reports.
class DataFields : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "DataFields";
    static constexpr int ValueBytes = 52;
    // Bulk values from the reader are outside input; longer ones are refused.
    static constexpr uint32_t MaximumValueLength = 64 * 1024;

    struct Field
    {
        enum DataType : uint8_t
        {
            Bytes = 0,
            Integer = 1,
            String = 2,
            Bool = 3,
            Float = 4,
        };
        enum AccessBits : uint8_t
        {
            Readable = 1,
            Writeable = 2,
        };
        using Value = std::variant<unsigned int, float, bool, std::string, std::vector<unsigned char>>;

        std::string name;
        std::optional<Value> value;
        DataType dataType = Bytes;
        uint8_t wireType = 0;
        uint8_t accessMode = 0;
    };

    explicit DataFields(ProtocolHandler& handler);

    void readDataFieldIds(OptionalCallback callback = std::nullopt);
    void readDataFieldValue(uint16_t id, OptionalCallback callback = std::nullopt);
    // Reads every cached readable field; the callback runs once, after all reads,
    // with the first failure (or Ok and the last field read).
    void readDataFieldValues(OptionalCallback callback = std::nullopt);
    void readDataFieldValues(std::vector<unsigned short> const& ids,
                             OptionalCallback callback = std::nullopt);
    void writeDataField(uint16_t id, Field const& field, OptionalCallback callback = std::nullopt);
    void writeBulkData(uint32_t sendId, std::vector<char> const& data, uint32_t totalLength,
                       uint32_t startOffset, OptionalCallback callback = std::nullopt);

    Field dataField(uint16_t id) const;
    std::unordered_map<uint16_t, Field>& dataFields() { return m_fields; }
    bool enumerated() const { return m_enumerated; }
    void addDataFieldChangedCallback(std::function<void(unsigned short, Field const&)> callback)
    {
        m_changedCallbacks.add(std::move(callback));
    }
    void addDataFieldsClearedCallback(std::function<void()> callback)
    {
        m_clearedCallbacks.add(std::move(callback));
    }

    void clearState() override;
    ProcessingResult processIncomingReply(hid_report_t const& report) override;

    static std::string dataFieldVariant2String(Field::Value const& value);

private:
    struct PendingRead
    {
        uint16_t fieldId = 0;
        uint32_t received = 0;
        std::optional<uint32_t> total;
    };

    ProcessingResult processFieldListEntry(hid_report_t const& report, ProcessingResult result);
    ProcessingResult processValue(hid_report_t const& report, ProcessingResult result);
    ProcessingResult processBulk(hid_report_t const& report, ProcessingResult result);
    void readSeveral(std::vector<uint16_t> const& ids, OptionalCallback callback);
    bool readable(uint16_t id) const;
    void logValue(uint16_t fieldId, Field const& field, bool fromBulk);

    bool m_enumerated = false;
    std::unordered_map<uint16_t, Field> m_fields;
    std::unordered_map<uint16_t, PendingRead> m_pendingBulkReads;
    CallbackList<unsigned short, Field const&> m_changedCallbacks;
    CallbackList<> m_clearedCallbacks;
    // New values, per field and second: the host asks for the queue depth
    // again with every few reports it sends, and a reader that floods it with
    // reports that need an answer would set the pace of the log through them.
    LogThrottle m_valueThrottle;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
