#pragma once

#include "hid/report/reporthandler.h"
#include "hid/report/request/requestreport.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

class FwUpdatePrivate;

// Installs a firmware package on a connected reader: reads and checks the
// package, chooses the main-controller ("STM") and network-module ("ESP")
// images the reader needs, reboots it into its bootloader, transfers the
// images, waits for the reader to come back and shows the progress on its LED
// bar. Not a QObject: it works through the connection's request reports and
// chains of their callbacks, all on the connection's thread. `flash` returns at
// once; its completion runs exactly once per sequence, unless the engine is
// destroyed first, which stops the sequence without a further call.
class FwUpdate
{
public:
    enum Error
    {
        NoError = 0,
        FileError = 1,
        PackageError = 2,
        ReferenceNumberError = 3,
        CrcError = 4,
        NoStmUpdateForRevision = 5,
        StmFlashFailed = 6,
        BootloaderRebootFailed = 7,
        NoEspUpdateForRevision = 8,
        EspFlashFailed = 9,
        DoubleRebootFailed = 10,
        FinalRebootFailed = 11,
        TooManyDevices = 12,
        VersionsRequestFailed = 14,
    };

    struct UpdateInfo
    {
        std::string releaseDate;
        uint32_t version = 0;
        std::string revision;
        uint32_t maxFlashSize = 0;
    };
    struct UpdateFile
    {
        std::string file;
        uint32_t crc32 = 0;
        std::vector<char> content;
    };
    struct STMUpdate : UpdateInfo
    {
        UpdateFile file;
    };
    struct ESPUpdateFile : UpdateFile
    {
        uint32_t address = 0;
    };
    struct ESPUpdate : UpdateInfo
    {
        std::vector<ESPUpdateFile> files;
    };
    struct Manifest
    {
        std::string productName;
        std::vector<std::string> supportedRefNumbers;
        std::string releaseDate;
        uint32_t version = 0;
        std::vector<STMUpdate> stmUpdates;
        std::vector<ESPUpdate> espUpdates;
    };

    // The waits of a sequence; tests shorten them.
    struct Timings
    {
        // Status requests while waiting for the reader to finish booting.
        int bootTries = 30;
        std::chrono::milliseconds bootPoll{1000};
        // Pause between the full LED bar and the final reboots.
        std::chrono::milliseconds finalPause{100};
        // How long the full LED bar's acknowledgement is waited for at most.
        std::chrono::milliseconds ledReplyWait{5000};
    };

    // Package files and members larger than this are refused; the reader takes
    // no image this large anyway.
    static constexpr std::size_t MaximumMemberBytes = 16 * 1024 * 1024;
    static constexpr std::size_t MaximumManifestBytes = 1024 * 1024;
    // What the images chosen from one package hold in all: twice the largest flash of a reader.
    static constexpr std::size_t MaximumPackageContentBytes = 32 * 1024 * 1024;
    // Entries of one package: a manifest and a few images; more are refused unread, since
    // every entry costs a step of each walk of the archive.
    static constexpr int MaximumPackageMembers = 256;

    using Done = std::function<void(Error)>;

    FwUpdate(report::ReportHandler<report::request::RequestReport>& handler, unsigned short revisionDataField,
             std::optional<unsigned short> espRevisionDataField);
    ~FwUpdate();
    FwUpdate(FwUpdate const&) = delete;
    FwUpdate& operator=(FwUpdate const&) = delete;

    void setDefaultReferenceNumber(std::string const& referenceNumber);
    void setDefaultSTMRevisionNumber(std::string const& revision);
    void SetDefaultEspRevisionNumber(std::string const& revision);
    void setTimings(Timings const& timings);
    Timings timings() const;

    void flash(std::string const& path, std::optional<Done>&& done, bool forceEsp,
               bool acceptDefaultReference);
    void addFlashProgressChangedCallback(std::function<void(int current, int max)>&& callback);

    // None when the text is not JSON or not of the manifest's shape.
    static std::optional<Manifest> readManifestContent(std::vector<char> const& text);
    // The standard CRC-32 (as in ZIP and PNG) of a content.
    static uint32_t crc32(std::vector<char> const& content);

private:
    friend class FwUpdatePrivate;
    std::shared_ptr<FwUpdatePrivate> d;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
