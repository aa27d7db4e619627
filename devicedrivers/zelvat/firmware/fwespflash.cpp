// The network module's part of a firmware update: erasing, writing its files
// one after another with a boot wait before each, the double reboot that gives a
// failed write its second chance, and the wait for boot completion.

#include "firmware/fwupdate_p.h"

#include "hid/report/request/bootloaderespflash.h"
#include "hid/report/request/status.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using namespace report::request;
using report::Report;

// Without forceEsp this goes straight to the file writes, which wait for boot themselves. With
// forceEsp it waits for boot, clears the module's flash and only then writes the files. A failed
// clear gets one double reboot and a second clear; if that also fails, the result is
// EspFlashFailed and nothing is written.
void FwUpdatePrivate::startESPFlashing(std::shared_ptr<FwUpdate::ESPUpdate> image, bool forceEsp, Done&& then)
{
    if (!forceEsp) {
        flashESP(std::move(image), std::move(then));
        return;
    }
    // The completion is moved into a shared_ptr so that the copyable lambdas below can all hold
    // it; each path through them calls it once and then returns.
    auto shared = std::make_shared<Done>(std::move(then));
    // A zero delay sends the first status request at once; timings.bootTries bounds how many are
    // sent.
    callWhenBootDone(
        [this, image, shared](bool booted) {
            auto report = handler.reportPointer<BootloaderEspFlash>();
            if (!booted || !report) {
                (*shared)(FwUpdate::EspFlashFailed);
                return;
            }
            // The clear is given the image's maxFlashSize (16 MiB when the manifest names none)
            // and 0.
            report->clearFlash(
                image->maxFlashSize, 0,
                guarded(
                    [image, shared](FwUpdatePrivate& p, Report::ReturnCode code, std::any const&, unsigned) {
                        if (code == Report::Ok) {
                            p.flashESP(image, [shared](FwUpdate::Error e) { (*shared)(e); });
                            return;
                        }
                        // After the reboots the report is looked up again instead of reusing the
                        // pointer taken before them.
                        p.doubleReboot([&p, image, shared](FwUpdate::Error e) {
                            if (e != FwUpdate::NoError) {
                                (*shared)(e);
                                return;
                            }
                            auto report = p.handler.reportPointer<BootloaderEspFlash>();
                            if (!report) {
                                (*shared)(FwUpdate::EspFlashFailed);
                                return;
                            }
                            // Second and last clear: a failure here ends the update of the module
                            // without another reboot.
                            report->clearFlash(
                                image->maxFlashSize, 0,
                                p.guarded([image, shared](FwUpdatePrivate& p, Report::ReturnCode code,
                                                          std::any const&, unsigned) {
                                    if (code != Report::Ok) {
                                        (*shared)(FwUpdate::EspFlashFailed);
                                        return;
                                    }
                                    p.flashESP(image, [shared](FwUpdate::Error e) { (*shared)(e); });
                                }));
                        });
                    }));
        },
        timings.bootTries, std::chrono::milliseconds(0));
}

// Writes one file per call and then calls itself on what remains of the same image object, so
// image->files shrinks by one each round and the caller's image is used up. Each round waits for
// boot first. With files [a, b, c] the writes go c, b, a, and the empty list ends the chain with
// NoError.
void FwUpdatePrivate::flashESP(std::shared_ptr<FwUpdate::ESPUpdate> image, Done&& then)
{
    if (image->files.empty()) {
        then(FwUpdate::NoError);
        return;
    }
    auto shared = std::make_shared<Done>(std::move(then));
    callWhenBootDone(
        [this, image, shared](bool booted) {
            if (!booted) {
                (*shared)(FwUpdate::EspFlashFailed);
                return;
            }
            // The files go out from the last listed to the first.
            auto file = std::make_shared<FwUpdate::ESPUpdateFile>(std::move(image->files.back()));
            image->files.pop_back();
            // retry is true here, so each file may be written twice: once, and once more after a
            // double reboot.
            flashESP(file, guarded([image, shared](FwUpdatePrivate& p, FwUpdate::Error e) {
                         if (e != FwUpdate::NoError) {
                             (*shared)(e);
                             return;
                         }
                         p.flashESP(image, [shared](FwUpdate::Error e) { (*shared)(e); });
                     }),
                     true);
        },
        timings.bootTries, std::chrono::milliseconds(0));
}

// Writes the file's content at its address. On success the progress grows by the number of flash
// blocks the content fills. On failure with retry set, a double reboot follows and the same file
// is written again with retry cleared, so a second failure returns EspFlashFailed.
void FwUpdatePrivate::flashESP(std::shared_ptr<FwUpdate::ESPUpdateFile> file, Done&& then, bool retry)
{
    auto report = handler.reportPointer<BootloaderEspFlash>();
    if (!report) {
        then(FwUpdate::EspFlashFailed);
        return;
    }
    auto shared = std::make_shared<Done>(std::move(then));
    report->flash(
        file->content, file->address,
        guarded(
            [file, shared, retry](FwUpdatePrivate& p, Report::ReturnCode code, std::any const&, unsigned) {
                if (code == Report::Ok) {
                    p.addEspFinishedToProgress(BootloaderEspFlash::flashBlockCount(file->content.size()));
                    (*shared)(FwUpdate::NoError);
                    return;
                }
                if (!retry) {
                    (*shared)(FwUpdate::EspFlashFailed);
                    return;
                }
                p.doubleReboot([&p, file, shared](FwUpdate::Error e) {
                    if (e != FwUpdate::NoError) {
                        (*shared)(e);
                        return;
                    }
                    p.flashESP(
                        file, [shared](FwUpdate::Error e) { (*shared)(e); }, false);
                });
            }));
}

// Two reboots strictly one after the other, then a refresh of the LED bar with the current
// progress, then a boot wait. A failed reboot hands its reconnect result and DoubleRebootFailed to
// rebootError for the error reported; a boot wait that runs out gives DoubleRebootFailed.
void FwUpdatePrivate::doubleReboot(Done&& then)
{
    auto shared = std::make_shared<Done>(std::move(then));
    reboot([this, shared](bool ok, std::optional<ReconnectResult> result) {
        if (!ok) {
            (*shared)(FwUpdatePrivate::rebootError(result, FwUpdate::DoubleRebootFailed));
            return;
        }
        reboot([this, shared](bool ok, std::optional<ReconnectResult> result) {
            if (!ok) {
                (*shared)(FwUpdatePrivate::rebootError(result, FwUpdate::DoubleRebootFailed));
                return;
            }
            sendLedBarReport(currentProgress(), true);
            callWhenBootDone(
                [shared](bool booted) {
                    (*shared)(booted ? FwUpdate::NoError : FwUpdate::DoubleRebootFailed);
                },
                timings.bootTries, std::chrono::milliseconds(0));
        });
    });
}

// Polls the status report until it says bootDone, calling fn(true). The first request goes after
// delay, every later one after timings.bootPoll. With tries 3 and no reply showing bootDone, three
// requests are sent and the fourth call, with tries 0, calls fn(false). A missing status report
// also gives fn(false) at once.
void FwUpdatePrivate::callWhenBootDone(std::function<void(bool)>&& fn, int tries,
                                       std::chrono::milliseconds delay)
{
    auto status = handler.reportPointer<Status>();
    if (tries <= 0 || !status) {
        fn(false);
        return;
    }
    // fn is kept in a shared_ptr so that the reply callback can move it on into the next try.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(fn));
    status->request(guarded([shared, tries](FwUpdatePrivate& p, Report::ReturnCode code,
                                            std::any const& value, unsigned) {
                        // The pointer form of any_cast yields null when the reply holds another
                        // type, which then counts as not booted.
                        auto const* result = std::any_cast<Status::StatusResult>(&value);
                        if (code == Report::Ok && result && result->bootDone) {
                            (*shared)(true);
                            return;
                        }
                        // A failed reply counts as a try without boot completion, so
                        // that the wait always ends.
                        p.callWhenBootDone(std::move(*shared), tries - 1, p.timings.bootPoll);
                    }),
                    delay);
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
