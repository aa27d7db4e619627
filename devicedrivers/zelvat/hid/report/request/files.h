#pragma once

#include "hid/report/request/requestreport.h"

#include <string>
#include <unordered_map>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Lists, reads and writes the reader's files; contents travel as bulk reports.
class Files : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "Files";
    static constexpr int ChunkBytes = BulkChunkBytes;
    // A file size announced by the reader is outside input: larger files are
    // refused before anything is reserved.
    static constexpr uint32_t MaximumFileSize = 16 * 1024 * 1024;

    struct FileInfo
    {
        std::string name;
        uint32_t size = 0;
        bool readable = false;
        bool writeable = false;
    };

    explicit Files(ProtocolHandler& handler)
        : RequestReport(handler, {REP_DEVICE_FILE_NAMES_IN, REP_DEVICE_FILE_READ_IN})
    {
    }

    void readFilenames(OptionalCallback callback = std::nullopt);
    void readFile(uint16_t id, OptionalCallback callback = std::nullopt);
    void writeFile(uint16_t id, std::vector<unsigned char>&& contents, bool override,
                   OptionalCallback callback = std::nullopt);
    void writeBulkData(uint32_t sendId, std::vector<unsigned char> const& contents,
                       OptionalCallback callback = std::nullopt);

    FileInfo fileInfo(uint16_t id) const;
    std::unordered_map<uint16_t, FileInfo>& fileInfos() { return m_fileInfos; }
    std::vector<unsigned short> ids() const;
    bool enumerated() const { return m_enumerated; }

    void clearState() override;
    ProcessingResult processIncomingReply(hid_report_t const& report) override;

private:
    struct PendingRead
    {
        uint16_t fileId = 0;
        uint32_t size = 0;
        std::vector<unsigned char> contents;
    };

    ProcessingResult processBulk(hid_report_t const& report, ProcessingResult result);

    bool m_enumerated = false;
    std::unordered_map<uint16_t, FileInfo> m_fileInfos;
    std::unordered_map<uint16_t, PendingRead> m_pendingFileReads;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
