/*
 * Runs a firmware update on a reader as a chain of asynchronous request-report callbacks, held
 * together by FwUpdatePrivate, which FwUpdate owns through a shared pointer. flash reads the
 * reader's data fields and versions, then checkValidityAndStartFlash reads the package manifest
 * and picks the STM and ESP images. The STM image goes first, through bootloader reboots. If the
 * reader's STM revision changes afterwards, the whole sequence starts again in reflash mode before
 * the ESP images are sent. Block counts from the flash reports feed one progress counter, which
 * drives both the registered progress callbacks and the LED bar. The branches meet in
 * finishFlashing, which runs the caller's completion from a shared optional.
 */
#include "firmware/fwupdate.h"

#include "firmware/fwupdate_p.h"

#include "hid/report/request/bootloaderespflash.h"
#include "hid/report/request/bootloaderflash.h"
#include "hid/report/request/datafields.h"
#include "hid/report/request/ledbareffects.h"
#include "hid/report/request/status.h"
#include "logcategories.h"

#include <QTimer>

#include <fmt/format.h>

#include <filesystem>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using namespace report::request;
using report::Report;
using Clock = std::chrono::steady_clock;

namespace {
// Gives the reconnect result carried in a report reply, or none when the reply holds another type
// or nothing; any_cast on a pointer returns null instead of throwing.
std::optional<BootloaderReboot::ReconnectResult> reconnectResultOf(std::any const& value)
{
    if (auto const* result = std::any_cast<BootloaderReboot::ReconnectResult>(&value))
        return *result;
    return std::nullopt;
}

} // namespace

FwUpdatePrivate::FwUpdatePrivate(FwUpdate* q, RequestRegistry& handler, unsigned short revisionDataField,
                                 std::optional<unsigned short> espRevisionDataField)
    : q(q)
    , handler(handler)
    , revisionDataField(revisionDataField)
    , espRevisionDataField(espRevisionDataField)
{
}

FwUpdate::FwUpdate(report::ReportHandler<RequestReport>& handler, unsigned short revisionDataField,
                   std::optional<unsigned short> espRevisionDataField)
    : d(std::make_shared<FwUpdatePrivate>(this, handler, revisionDataField, espRevisionDataField))
{
    handler.callWhenAvailable<BootloaderFlash>([this](BootloaderFlash& report) {
        // Blocks sent of the STM image replace stmCurrent. The report's own total is ignored,
        // because the bar spans the STM and ESP transfers together. Outside a sequence progress is
        // empty, so the hook does nothing.
        report.addFlashProgressChangedCallback(d->guarded([](FwUpdatePrivate& p, int done, int) {
            if (!p.progress)
                return;
            p.progress->stmCurrent = static_cast<uint32_t>(done);
            p.updateFlashProgress();
        }));
    });
    handler.callWhenAvailable<BootloaderEspFlash>([this](BootloaderEspFlash& report) {
        // espCurrent holds only the file being sent; finished files are folded into espDone by
        // addEspFinishedToProgress.
        report.addFlashProgressChangedCallback(d->guarded([](FwUpdatePrivate& p, int done, int) {
            if (!p.progress)
                return;
            p.progress->espCurrent = static_cast<uint32_t>(done);
            p.updateFlashProgress();
        }));
    });
}

FwUpdate::~FwUpdate() = default;

void FwUpdate::setDefaultReferenceNumber(std::string const& referenceNumber)
{
    d->defaultReferenceNumber = referenceNumber;
}

void FwUpdate::setDefaultSTMRevisionNumber(std::string const& revision)
{
    d->defaultStmRevision = revision;
}

void FwUpdate::SetDefaultEspRevisionNumber(std::string const& revision)
{
    d->defaultEspRevision = revision;
}

void FwUpdate::setTimings(Timings const& timings)
{
    d->timings = timings;
}

FwUpdate::Timings FwUpdate::timings() const
{
    return d->timings;
}

void FwUpdate::addFlashProgressChangedCallback(std::function<void(int, int)>&& callback)
{
    d->progressCallbacks.push_back(std::move(callback));
}

void FwUpdate::flash(std::string const& path, std::optional<Done>&& done, bool forceEsp,
                     bool acceptDefaultReference)
{
    // The start time feeds the duration logged at the end. The completion is wrapped in a shared
    // optional so that every branch of the chain holds the same one. The run starts outside
    // reflash mode.
    d->startTime = Clock::now();
    d->flash(path, std::make_shared<std::optional<Done>>(std::move(done)), forceEsp, acceptDefaultReference,
             false);
}

void FwUpdatePrivate::flash(std::string const& path, SharedDone done, bool forceEsp,
                            bool acceptDefaultReference, bool reflash)
{
    // The error_code overload keeps a filesystem failure from throwing; such a path counts as
    // missing and ends with FileError.
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        qCCritical(LogCHidDevice).noquote() << logText("Can't open file: {}", path);
        finishFlashing(FwUpdate::FileError, done);
        return;
    }
    // Without a supported Versions report the check goes on with empty versions. A failed versions
    // request, or a reply of another type, ends with VersionsRequestFailed.
    auto withVersions = guarded([path, done, forceEsp, acceptDefaultReference, reflash](FwUpdatePrivate& p) {
        auto versions = p.handler.reportPointer<Versions>();
        if (!versions || !versions->supported()) {
            p.checkValidityAndStartFlash(path, VersionsResult{}, done, forceEsp, acceptDefaultReference,
                                         reflash);
            return;
        }
        versions->request(
            p.guarded([path, done, forceEsp, acceptDefaultReference, reflash](
                          FwUpdatePrivate& p, Report::ReturnCode code, std::any const& value, unsigned) {
                auto const* result = std::any_cast<VersionsResult>(&value);
                if (code != Report::Ok || !result) {
                    p.finishFlashing(FwUpdate::VersionsRequestFailed, done);
                    return;
                }
                p.checkValidityAndStartFlash(path, *result, done, forceEsp, acceptDefaultReference, reflash);
            }));
    });
    auto fields = handler.reportPointer<DataFields>();
    if (!fields) {
        withVersions();
        return;
    }
    // Asks for the reference number, the STM revision and, when one is configured, the ESP
    // revision before the versions are requested.
    std::vector<unsigned short> ids{ReferenceNumberField, revisionDataField};
    if (espRevisionDataField)
        ids.push_back(*espRevisionDataField);
    // Whatever the reply, the cached values or the defaults serve.
    fields->readDataFieldValues(
        ids, [withVersions](Report::ReturnCode, std::any const&, unsigned) mutable { withVersions(); });
}

void FwUpdatePrivate::checkValidityAndStartFlash(std::string const& path, VersionsResult const& versions,
                                                 SharedDone done, bool forceEsp, bool acceptDefaultReference,
                                                 bool reflash)
{
    qCInfo(LogCHidDevice).noquote() << logText("Extracting update package {}", path);
    ValidUpdates updates;
    // Each check returns its own error from this lambda, so there is one place below that ends the
    // sequence. The manifest is read with a size cap, and an empty read counts as an unreadable
    // package.
    FwUpdate::Error const result = [&]() {
        std::vector<char> const manifestText =
            readZipFileContent(path, "manifest.json", FwUpdate::MaximumManifestBytes);
        if (manifestText.empty()) {
            qCWarning(LogCHidDevice) << "Failed to unpack";
            return FwUpdate::PackageError;
        }
        auto const manifest = FwUpdate::readManifestContent(manifestText);
        if (!manifest) {
            qCWarning(LogCHidDevice) << "Failed to read update manifest";
            return FwUpdate::PackageError;
        }
        if (FwUpdate::Error const e = checkReferenceNumber(*manifest, acceptDefaultReference);
            e != FwUpdate::NoError)
            return e;
        auto [stmError, stm] = extractValidSTMUpdate(path, *manifest, versions, reflash);
        if (stmError != FwUpdate::NoError) {
            qCWarning(LogCHidDevice) << "Failed to extract valid STM update.";
            return stmError;
        }
        updates.stm = std::move(stm);
        // ESP images are taken only when the manifest lists some and the reader has an ESP
        // revision field; otherwise the ESP part is skipped without error.
        if (!manifest->espUpdates.empty() && espRevisionDataField) {
            auto [espError, esp] = extractValidESPUpdate(path, *manifest, versions, forceEsp);
            if (espError != FwUpdate::NoError) {
                qCWarning(LogCHidDevice) << "Failed to extract valid ESP update.";
                return espError;
            }
            updates.esp = std::move(esp);
        }
        return FwUpdate::NoError;
    }();
    if (result != FwUpdate::NoError) {
        finishFlashing(result, done);
        return;
    }
    qCInfo(LogCHidDevice) << "Successfully extracted update package.";
    if (updates.stm)
        qCInfo(LogCHidDevice).noquote() << logText("STM: {} {} {}", updates.stm->releaseDate,
                                                   updates.stm->version, updates.stm->revision);
    else
        qCInfo(LogCHidDevice) << "STM: No update.";
    if (updates.esp)
        qCInfo(LogCHidDevice).noquote()
            << logText("ESP:{} {} {}", updates.esp->releaseDate, updates.esp->version, updates.esp->revision);
    else
        qCInfo(LogCHidDevice) << "ESP: No update.";

    // Totals are in flash blocks: the STM image's count plus the sum over every ESP file, so the
    // bar moves across both transfers as one. For example, 100 STM blocks and ESP files of 30 and
    // 20 blocks give a maximum of 150.
    Counters counters;
    if (updates.stm)
        counters.stmTotal = BootloaderFlash::getFlashBlockCount(updates.stm->file.content.size());
    if (updates.esp) {
        for (auto const& file : updates.esp->files)
            counters.espTotal += BootloaderEspFlash::flashBlockCount(file.content.size());
    }
    // 255 is the full bar, so the first value below full is always sent. Setting progress switches
    // the progress hooks on.
    lastLedValue = 255;
    progress = counters;

    // The ESP image goes into a shared pointer so the copyable callbacks below can carry it past
    // the STM flash.
    std::shared_ptr<FwUpdate::ESPUpdate> esp;
    if (updates.esp)
        esp = std::make_shared<FwUpdate::ESPUpdate>(std::move(*updates.esp));
    if (updates.stm) {
        // The revision known before flashing is kept; if the reader reports another one
        // afterwards, reflashOrContinue starts the sequence again.
        std::string const previousRevision = getKnownSTMRevisionNo();
        flashSTM(std::make_shared<FwUpdate::STMUpdate>(std::move(*updates.stm)),
                 guarded([esp, path, done, forceEsp, acceptDefaultReference,
                          previousRevision](FwUpdatePrivate& p, FwUpdate::Error e) {
                     if (e != FwUpdate::NoError) {
                         p.finishFlashing(e, done);
                         return;
                     }
                     p.reflashOrContinue(esp, path, done, forceEsp, acceptDefaultReference, previousRevision);
                 }));
        return;
    }
    if (esp) {
        startESPFlashing(esp, forceEsp, guarded([done](FwUpdatePrivate& p, FwUpdate::Error e) {
                             p.finishFlashing(e, done);
                         }));
        return;
    }
    finishFlashing(FwUpdate::NoError, done);
}

// Success passes true and no result. A failure passes the reconnect result found in the reply, if
// there is one. Without a reboot report the call fails at once.
void FwUpdatePrivate::reboot(std::function<void(bool, std::optional<ReconnectResult>)>&& then)
{
    auto report = handler.reportPointer<BootloaderReboot>();
    if (!report) {
        then(false, std::nullopt);
        return;
    }
    report->reboot(guarded(
        [then = std::move(then)](FwUpdatePrivate&, Report::ReturnCode code, std::any const& value, unsigned) {
            then(code == Report::Ok, code == Report::Ok ? std::nullopt : reconnectResultOf(value));
        }));
}

void FwUpdatePrivate::flashSTM(std::shared_ptr<FwUpdate::STMUpdate> image, Done&& then)
{
    auto flashReport = handler.reportPointer<BootloaderFlash>();
    // With a supported flash report the image is sent at once; otherwise a reboot comes first. A
    // SeveralReaders result maps to TooManyDevices rather than BootloaderRebootFailed.
    if (flashReport && flashReport->supported()) {
        flashSTMInBootloaderMode(std::move(image), std::move(then));
        return;
    }
    reboot([this, image, then = std::move(then)](bool ok, std::optional<ReconnectResult> result) mutable {
        if (ok) {
            flashSTMInBootloaderMode(std::move(image), std::move(then));
            return;
        }
        if (result == BootloaderReboot::SeveralReaders) {
            qCCritical(LogCHidDevice) << "Failed to flash STM: Too many devices.";
            then(FwUpdate::TooManyDevices);
            return;
        }
        qCCritical(LogCHidDevice) << "Failed to flash STM: Reboot to bootloader failed.";
        then(FwUpdate::BootloaderRebootFailed);
    });
}

void FwUpdatePrivate::flashSTMInBootloaderMode(std::shared_ptr<FwUpdate::STMUpdate> image, Done&& then)
{
    // Shows the starting progress on the hooks and the LED bar before the transfer's own block
    // counts arrive.
    updateFlashProgress();
    auto flashReport = handler.reportPointer<BootloaderFlash>();
    if (!flashReport) {
        then(FwUpdate::StmFlashFailed);
        return;
    }
    // The image is copied because the caller's STMUpdate stays shared. The completion is shared so
    // that both the flash reply and the nested reboot reply can reach it.
    std::vector<char> content = image->file.content;
    auto shared = std::make_shared<Done>(std::move(then));
    flashReport->flash(
        std::move(content),
        guarded([shared](FwUpdatePrivate& p, Report::ReturnCode code, std::any const&, unsigned) {
            if (code != Report::Ok) {
                (*shared)(FwUpdate::StmFlashFailed);
                return;
            }
            // After a good transfer the reader is rebooted again. Only when that succeeds is the
            // bar forced to the current value and success reported. A failed reboot with no result
            // logs nothing and gives StmFlashFailed.
            p.reboot([&p, shared](bool ok, std::optional<ReconnectResult> result) {
                if (ok) {
                    p.sendLedBarReport(p.currentProgress(), true);
                    (*shared)(FwUpdate::NoError);
                    return;
                }
                if (result == BootloaderReboot::SeveralReaders) {
                    qCCritical(LogCHidDevice) << "Failed to flash STM: Too many devices.";
                    (*shared)(FwUpdate::TooManyDevices);
                    return;
                }
                if (result)
                    qCCritical(LogCHidDevice) << "Failed to flash STM: Unable to reconnect in bootloader.";
                (*shared)(FwUpdate::StmFlashFailed);
            });
        }));
}

void FwUpdatePrivate::reflashOrContinue(std::shared_ptr<FwUpdate::ESPUpdate> espImage,
                                        std::string const& path, SharedDone done, bool forceEsp,
                                        bool acceptDefaultReference, std::string previousRevision)
{
    // Compares the STM revision read after flashing with the one known before. For example, "A"
    // before and "B" after runs flash again in reflash mode, which chooses the ESP image anew.
    // Equal revisions go on to the ESP image, or finish.
    auto next = guarded([espImage, path, done, forceEsp, acceptDefaultReference,
                         previousRevision](FwUpdatePrivate& p) {
        std::string const current = p.getKnownSTMRevisionNo();
        qCInfo(LogCHidDevice).noquote()
            << logText("Previous ({}) and current ({}) revision", previousRevision, current);
        if (current != previousRevision) {
            p.flash(path, done, forceEsp, acceptDefaultReference, true);
            return;
        }
        if (espImage) {
            p.startESPFlashing(espImage, forceEsp, p.guarded([done](FwUpdatePrivate& p, FwUpdate::Error e) {
                p.finishFlashing(e, done);
            }));
            return;
        }
        p.finishFlashing(FwUpdate::NoError, done);
    });
    // Without a data-field report the comparison uses what is already known. With one, it waits
    // for the read, whatever the reply.
    auto fields = handler.reportPointer<DataFields>();
    if (!fields) {
        next();
        return;
    }
    fields->readDataFieldValue(revisionDataField,
                               [next](Report::ReturnCode, std::any const&, unsigned) mutable { next(); });
}

void FwUpdatePrivate::finishFlashing(Error e, SharedDone const& done)
{
    // Moves the callback out and empties the shared optional before calling it, so any later
    // finishFlashing on the same sequence finds nothing to call.
    auto complete = [done](Error result) {
        if (done && *done) {
            auto callback = std::move(**done);
            done->reset();
            callback(result);
        }
    };
    // A failure skips the full bar and the final reboots; clearing progress silences the progress
    // hooks.
    if (e != FwUpdate::NoError) {
        qCCritical(LogCHidDevice).noquote() << logText("Flashing failed with error {}", static_cast<int>(e));
        progress.reset();
        complete(e);
        return;
    }
    auto const elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - startTime);
    qCInfo(LogCHidDevice).noquote() << logText("Firmware update finished in {}s", elapsed.count() / 1000.0);
    // Two reboots run one after the other. If either fails, the result is TooManyDevices for
    // SeveralReaders, or FinalRebootFailed otherwise. Success of both clears progress and reports
    // NoError.
    auto finalReboots = [complete](FwUpdatePrivate& p) {
        auto mapped = [&p, complete](bool ok, std::optional<ReconnectResult> result,
                                     std::function<void()>&& next) {
            if (ok) {
                next();
                return;
            }
            p.progress.reset();
            complete(FwUpdatePrivate::rebootError(result, FwUpdate::FinalRebootFailed));
        };
        p.reboot([&p, mapped, complete](bool ok, std::optional<ReconnectResult> result) {
            mapped(ok, result, [&p, mapped, complete]() {
                p.reboot([&p, mapped, complete](bool ok, std::optional<ReconnectResult> result) {
                    mapped(ok, result, [&p, complete]() {
                        p.progress.reset();
                        complete(FwUpdate::NoError);
                    });
                });
            });
        });
    };
    // The reader shows the full bar before it reboots. The LED report is dropped
    // silently when the reader does not answer it, so its reply is waited for
    // only so long; the pause runs on the event loop instead of blocking it.
    auto started = std::make_shared<bool>(false);
    auto pauseThenReboot = guarded([started, finalReboots](FwUpdatePrivate& p) {
        // Both the timer and the LED reply call this; std::exchange lets only the first of them
        // start the pause.
        if (std::exchange(*started, true))
            return;
        QTimer::singleShot(p.timings.finalPause, p.guarded(finalReboots));
    });
    // Whichever comes first, the ledReplyWait timeout or the reply, starts the pause. When the
    // report is skipped, sendLedBarReport calls back at once.
    QTimer::singleShot(timings.ledReplyWait, pauseThenReboot);
    sendLedBarReport(Progress{1, 1}, true, pauseThenReboot);
}

FwUpdate::Error FwUpdatePrivate::rebootError(std::optional<ReconnectResult> result, Error otherwise)
{
    // An empty result never equals SeveralReaders, so it falls back to the given error.
    return result == BootloaderReboot::SeveralReaders ? FwUpdate::TooManyDevices : otherwise;
}

std::string FwUpdatePrivate::getKnownSTMRevisionNo() const
{
    // The revision last cached for the STM field, or the configured default when none is cached.
    return cachedString(revisionDataField).value_or(defaultStmRevision);
}

// Blocks done over blocks in all, STM and ESP together. For example, totals of 100 and 50 with the
// STM done (100), one finished ESP file of 30 and 10 blocks into the next give 140 of 150. No run,
// or a run with no blocks, gives a default Progress.
FwUpdatePrivate::Progress FwUpdatePrivate::currentProgress() const
{
    if (!progress)
        return {};
    uint32_t const max = progress->stmTotal + progress->espTotal;
    if (max == 0)
        return {};
    return {progress->espDone + progress->stmCurrent + progress->espCurrent, max};
}

void FwUpdatePrivate::updateFlashProgress()
{
    if (!progress)
        return;
    Progress const p = currentProgress();
    sendLedBarReport(p, false);
    // Iterates over a copy, so a callback that registers another callback does not disturb the
    // loop.
    auto const callbacks = progressCallbacks;
    for (auto const& callback : callbacks)
        callback(static_cast<int>(p.current), static_cast<int>(p.max));
}

// Adds a finished ESP file's blocks to espDone and zeroes espCurrent, so the next file's counts
// add on top. Does nothing outside a sequence.
void FwUpdatePrivate::addEspFinishedToProgress(unsigned long blocks)
{
    if (!progress)
        return;
    progress->espDone += static_cast<uint32_t>(blocks);
    progress->espCurrent = 0;
}

void FwUpdatePrivate::sendLedBarReport(Progress p, bool force, std::function<void()>&& sent)
{
    auto report = handler.reportPointer<LedBarEffects>();
    // Scales the progress to 0..255 for the bar, and a zero maximum shows it full. For example,
    // 140 of 150 gives 140*255/150 = 238.
    auto const value = static_cast<uint8_t>(p.max == 0 ? 255u : p.current * 255u / p.max);
    // A missing or unsupported report, or an unchanged value that is not forced, sends nothing but
    // still calls sent, so a waiter goes on.
    if (!report || !report->supported() || (value == lastLedValue && !force)) {
        if (sent)
            sent();
        return;
    }
    lastLedValue = value;
    auto const flags = static_cast<led_flags>(FLAG_LED_MANUAL | FLAG_LED_AUTOFLIP | FLAG_LED_FORCE);
    auto const duration =
        p.current == p.max ? std::chrono::milliseconds(0) : std::chrono::milliseconds(60000);
    // The reply is forwarded to sent only when a waiter was given.
    Report::OptionalCallback callback;
    if (sent)
        callback = [sent = std::move(sent)](Report::ReturnCode, std::any const&, unsigned) { sent(); };
    report->trigger(LED_EFFECT_PROGRESS, colour_t{0xFF, 0xF2, 0x00}, value, flags, duration,
                    std::move(callback));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
