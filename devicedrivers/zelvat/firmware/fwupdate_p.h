#pragma once

#include "firmware/fwupdate.h"

#include "hid/hidstrings.h"
#include "hid/report/request/bootloaderreboot.h"
#include "hid/report/request/versions.h"

#include <QString>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// A log line of the engine. Names and revisions come from the package and the
// reader: control characters are escaped so that none can forge a line.
template<typename... Args>
QString logText(fmt::format_string<Args...> format, Args&&... args)
{
    return QString::fromStdString(escapeControlCharacters(fmt::format(format, std::forward<Args>(args)...)));
}

// State of the engine. Every callback of a sequence holds it weakly, so that
// replies arriving after the engine is gone do nothing.
class FwUpdatePrivate : public std::enable_shared_from_this<FwUpdatePrivate>
{
public:
    using Error = FwUpdate::Error;
    using Done = FwUpdate::Done;
    using SharedDone = std::shared_ptr<std::optional<Done>>;
    using VersionsResult = report::request::Versions::VersionsResult;
    using ReconnectResult = report::request::BootloaderReboot::ReconnectResult;
    using RequestRegistry = report::ReportHandler<report::request::RequestReport>;

    struct Counters
    {
        uint32_t stmCurrent = 0;
        uint32_t stmTotal = 0;
        uint32_t espCurrent = 0;
        uint32_t espDone = 0;
        uint32_t espTotal = 0;
    };
    struct Progress
    {
        uint32_t current = 1;
        uint32_t max = 1;
    };
    struct ValidUpdates
    {
        std::optional<FwUpdate::STMUpdate> stm;
        std::optional<FwUpdate::ESPUpdate> esp;
    };

    FwUpdatePrivate(FwUpdate* q, RequestRegistry& handler, unsigned short revisionDataField,
                    std::optional<unsigned short> espRevisionDataField);

    // Wraps a continuation so that it runs only while the engine exists.
    template<typename F>
    auto guarded(F&& f)
    {
        std::weak_ptr<FwUpdatePrivate> weak = weak_from_this();
        return [weak, f = std::forward<F>(f)](auto&&... args) mutable {
            if (auto self = weak.lock())
                f(*self, std::forward<decltype(args)>(args)...);
        };
    }

    // The sequence (fwupdate.cpp; the network module's part in fwespflash.cpp).
    void flash(std::string const& path, SharedDone done, bool forceEsp, bool acceptDefaultReference,
               bool reflash);
    void checkValidityAndStartFlash(std::string const& path, VersionsResult const& versions, SharedDone done,
                                    bool forceEsp, bool acceptDefaultReference, bool reflash);
    void flashSTM(std::shared_ptr<FwUpdate::STMUpdate> image, Done&& then);
    void flashSTMInBootloaderMode(std::shared_ptr<FwUpdate::STMUpdate> image, Done&& then);
    void reflashOrContinue(std::shared_ptr<FwUpdate::ESPUpdate> espImage, std::string const& path,
                           SharedDone done, bool forceEsp, bool acceptDefaultReference,
                           std::string previousRevision);
    void startESPFlashing(std::shared_ptr<FwUpdate::ESPUpdate> image, bool forceEsp, Done&& then);
    void flashESP(std::shared_ptr<FwUpdate::ESPUpdate> image, Done&& then);
    void flashESP(std::shared_ptr<FwUpdate::ESPUpdateFile> file, Done&& then, bool retry);
    void doubleReboot(Done&& then);
    void callWhenBootDone(std::function<void(bool)>&& fn, int tries, std::chrono::milliseconds delay);
    void finishFlashing(Error e, SharedDone const& done);
    void reboot(std::function<void(bool ok, std::optional<ReconnectResult>)>&& then);
    // A failed reboot as an error: several readers are always TooManyDevices.
    static Error rebootError(std::optional<ReconnectResult> result, Error otherwise);
    std::string getKnownSTMRevisionNo() const;
    std::optional<std::string> cachedString(unsigned short id) const;
    Progress currentProgress() const;
    void updateFlashProgress();
    void addEspFinishedToProgress(unsigned long blocks);
    void sendLedBarReport(Progress p, bool force, std::function<void()>&& sent = {});

    // The package (fwpackage.cpp).
    // The named members of the package, read in one walk of the archive: for each name the
    // first entry of that name, each at most limit bytes; a name the package lacks is absent.
    // Nothing when the package cannot be read: no plain ZIP file (compression wrappers are
    // refused), more than FwUpdate::MaximumPackageMembers entries, a member past limit, the
    // members together past FwUpdate::MaximumPackageContentBytes (counted as they are read).
    std::optional<std::map<std::string, std::vector<char>>>
    readZipMembers(std::string const& packagePath, std::set<std::string> const& memberNames,
                   std::size_t limit = FwUpdate::MaximumMemberBytes) const;
    // One member, or nothing (empty) as readZipMembers() would give nothing.
    std::vector<char> readZipFileContent(std::string const& packagePath, std::string const& memberName,
                                         std::size_t limit = FwUpdate::MaximumMemberBytes) const;
    static uint32_t getCrc32(std::vector<char> const& content);
    Error checkUpdateFileValidity(FwUpdate::UpdateFile const& file) const;
    Error checkReferenceNumber(FwUpdate::Manifest const& manifest, bool acceptDefaultReference) const;
    std::pair<Error, std::optional<FwUpdate::STMUpdate>>
    extractValidSTMUpdate(std::string const& packagePath, FwUpdate::Manifest const& manifest,
                          VersionsResult const& versions, bool reflash) const;
    std::pair<Error, std::optional<FwUpdate::ESPUpdate>>
    extractValidESPUpdate(std::string const& packagePath, FwUpdate::Manifest const& manifest,
                          VersionsResult const& versions, bool forceEsp) const;

    FwUpdate* q;
    RequestRegistry& handler;
    unsigned short revisionDataField;
    std::optional<unsigned short> espRevisionDataField;
    std::chrono::steady_clock::time_point startTime;
    std::optional<Counters> progress;
    std::vector<std::function<void(int, int)>> progressCallbacks;
    uint8_t lastLedValue = 255;
    std::string defaultReferenceNumber;
    std::string defaultStmRevision = "STM32F411CE";
    std::string defaultEspRevision = "ESP32S3";
    FwUpdate::Timings timings;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
