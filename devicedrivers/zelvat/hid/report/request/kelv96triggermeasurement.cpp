/*
 * Runs a 96-well luminescence measurement: measure readies the cache, scales the data timeout to
 * the integration time and sends the trigger. Each incoming page passes through
 * processIncomingReply, which hands its values to line listeners and files them into the preview
 * or final sets of m_cache. On a sequence's last page, handleLastReportInSequence decides the
 * outcome. Preview sequences feed preview and progress listeners. A matching final sequence
 * finishes the request with its values, while a broken one returns Resend. Every final page marks
 * the queued trigger as a request for the last measurement, so a re-send of it carries that flag.
 */
#include "hid/report/request/kelv96triggermeasurement.h"

#include "hid/report/protocolhandler.h"
#include "logcategories.h"
#include "logthrottle.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
QString q(std::string const& text)
{
    return QString::fromStdString(text);
}

bool isFinal(hid_report_t const& report)
{
    return (report.bytes[60] & FLAG_KELV96_MEASUREMENT_IN_FINAL) != 0;
}

bool isBottomReadout(hid_report_t const& report)
{
    return (report.bytes[60] & FLAG_KELV96_MEASUREMENT_IN_IS_BOTTOM_READOUT) != 0;
}
} // namespace

Kelv96TriggerMeasurement::Kelv96TriggerMeasurement(ProtocolHandler& handler)
    : LumTriggerMeasurement(handler, {REP_LUM_TRIGGER_MEASUREMENT_OUT, REP_KELV96_MEASUREMENT_IN})
{
    // Holds until measure sets a timeout from the integration time.
    setDataTimeout(REP_KELV96_MEASUREMENT_IN, std::chrono::seconds(110));
}

Kelv96TriggerMeasurement::~Kelv96TriggerMeasurement() = default;

std::chrono::seconds Kelv96TriggerMeasurement::dataTimeoutFor(std::chrono::microseconds integration)
{
    int64_t const us = integration.count();
    // Integer arithmetic: 1,000,000 us gives 480 + 30 = 510 s, and 100,000 us gives 48 + 30 = 78
    // s. int64 holds the product for any time measure accepts.
    return std::chrono::seconds(us * 480 / 1000000 + 30);
}

hid_report_t Kelv96TriggerMeasurement::triggerReport(std::chrono::microseconds integration,
                                                     unsigned char flags,
                                                     std::array<bool, Wells> const& wells)
{
    hid_report_t report = makeReport(REP_LUM_TRIGGER_MEASUREMENT_OUT);
    writeU32(report, 2, static_cast<uint32_t>(integration.count()));
    // Wells become a bitmask from byte 6, eight per byte. Well 10 sets bit 2 of byte 7, and the 96
    // wells fill bytes 6 to 17.
    for (int i = 0; i < Wells; ++i) {
        if (wells[static_cast<std::size_t>(i)])
            report.bytes[6 + i / 8] |= static_cast<unsigned char>(1u << (i % 8));
    }
    report.bytes[18] = 0;
    report.bytes[19] = flags;
    return report;
}

void Kelv96TriggerMeasurement::measure(std::chrono::microseconds integration, unsigned char flags,
                                       std::array<bool, Wells> const& wells, OptionalCallback callback)
{
    // The reader takes 32-bit microseconds; a longer time must not wrap into a short one.
    if (integration.count() < 0 || integration.count() > std::numeric_limits<uint32_t>::max()) {
        qCCritical(LogCHidDevice).noquote()
            << q(fmt::format("Integration time of {}us is outside what the reader accepts; nothing was sent.",
                             integration.count()));
        callIfValid(callback, InvalidRequest, {}, 0);
        return;
    }
    // Both branches leave every cache field at its start value; integration time and sequence
    // number are set below.
    if (m_cache) {
        m_cache->finalValues = {};
        m_cache->previewValues = {};
        m_cache->sequenceError = false;
        m_cache->announcedPages = -1;
        m_cache->resends = 0;
    } else {
        m_cache = Kelv96Cache();
    }
    m_cache->integrationTime = integration;
    m_cache->nextSequenceNumber = 0;
    setDataTimeout(REP_KELV96_MEASUREMENT_IN, dataTimeoutFor(integration));
    protocolHandler().sendReport(triggerReport(integration, flags, wells), {REP_KELV96_MEASUREMENT_IN},
                                 std::move(callback), std::chrono::milliseconds(0));
}

void Kelv96TriggerMeasurement::addMeasurementFinishedCallback(std::function<void(bool)>&& callback)
{
    m_measurementFinishedCallbacks.add(std::move(callback));
}

void Kelv96TriggerMeasurement::addPreviewReceivedCallback(
    std::function<void(Kelv96Results const&)>&& callback)
{
    m_previewReceivedCallbacks.add(std::move(callback));
}

void Kelv96TriggerMeasurement::addProgressCallback(std::function<void(int)>&& callback)
{
    m_progressCallbacks.add(std::move(callback));
}

void Kelv96TriggerMeasurement::addMeasurementLineReceivedCallback(
    void* owner, std::function<void(std::string const&)>&& callback)
{
    // The owner pointer is the key removeMeasurementLineReceivedCallback uses to drop this
    // listener.
    m_measurementLineCallbacks.add(owner, std::move(callback));
}

void Kelv96TriggerMeasurement::removeMeasurementLineReceivedCallback(void* owner)
{
    m_measurementLineCallbacks.remove(owner);
}

void Kelv96TriggerMeasurement::clearState()
{
    m_cache.reset();
}

void Kelv96TriggerMeasurement::logMeasurementsToDeviceLog(hid_report_t const& report)
{
    std::string text;
    // The page's 12 floats, four bytes each from offset 12, joined by spaces; preview and final
    // pages alike.
    for (int i = 0; i < ValuesPerPage; ++i) {
        if (i > 0)
            text += ' ';
        text += fmt::format("{}", readF32(report, 12 + 4 * i));
    }
    if (LogCHidDeviceLog().isDebugEnabled())
        qCDebug(LogCHidDeviceLog).noquote() << q(text);
    m_measurementLineCallbacks.callAll(text);
}

void Kelv96TriggerMeasurement::resetCacheForLastMeasurement()
{
    // Unlike measure, this keeps resends and the integration time, so re-sent sequences still
    // count toward the retry limit.
    m_cache->finalValues = {};
    m_cache->previewValues = {};
    m_cache->sequenceError = false;
    m_cache->announcedPages = -1;
    m_cache->nextSequenceNumber = 0;
}

void Kelv96TriggerMeasurement::prepareQueueForTimeout(int replyId)
{
    hid_report_t request = awaitingReplyQueue().report(replyId);
    // Once final pages flow, a time-out re-sends the trigger as a request for the last
    // measurement. Only FinalPageTimeout is allowed for the next page.
    request.bytes[19] |= FLAG_LUM_TRIGGER_MEASUREMENT_LAST_MEASUREMENT;
    protocolHandler().updateReplyQueueReport(replyId, request);
    setDataTimeout(REP_KELV96_MEASUREMENT_IN, FinalPageTimeout);
}

void Kelv96TriggerMeasurement::addReportToCache(hid_report_t const& report)
{
    // Page 10, for example, lands in set 1 at cells 24 to 35, since 10 / 8 = 1 and (10 % 8) * 12 =
    // 24.
    int const page = report.bytes[2];
    std::size_t const set = static_cast<std::size_t>(page / PagesPerSet);
    std::size_t const position = static_cast<std::size_t>((page % PagesPerSet) * ValuesPerPage);
    bool const final = isFinal(report);
    auto& list = final ? m_cache->finalValues : m_cache->previewValues;
    // New sets start as NaN, so cells no page filled never pass for a reading.
    if (list.size() <= set) {
        std::array<float, Wells> unfilled;
        unfilled.fill(std::numeric_limits<float>::quiet_NaN());
        list.resize(set + 1, unfilled);
    }
    for (int i = 0; i < ValuesPerPage; ++i)
        list[set][position + static_cast<std::size_t>(i)] = readF32(report, 12 + 4 * i);
    if (!final)
        return;
    int const pages = report.bytes[3];
    if (m_cache->announcedPages < 0) {
        m_cache->announcedPages = pages;
    } else if (pages != m_cache->announcedPages) {
        qCInfo(LogCHidDevice).noquote() << q(
            fmt::format("Got kelv96_measurement_in_t announcing {} pages in a sequence that announced {}.",
                        pages, m_cache->announcedPages));
        m_cache->sequenceError = true;
    }
    // Final pages must come as 0, 1, 2 and so on; a repeated or skipped page marks the sequence
    // broken.
    if (page == m_cache->nextSequenceNumber) {
        ++m_cache->nextSequenceNumber;
    } else {
        qCInfo(LogCHidDevice) << "Got kelv96_measurement_in_t with unexpected sequence number.";
        m_cache->sequenceError = true;
    }
}

bool Kelv96TriggerMeasurement::finalSequenceComplete(int pages) const
{
    // With 16 pages announced and 16 received in order this passes. With 12 announced it fails,
    // since 12 % 8 leaves a set with wells unfilled, and 0 fails as well.
    if (pages > 0 && pages % PagesPerSet == 0 && m_cache->nextSequenceNumber == pages)
        return true;
    qCCritical(LogCHidDevice).noquote()
        << q(fmt::format("The final sequence ended after {} of {} announced pages; the pages of a "
                         "measurement come in sets of {}, so wells would be left without a value.",
                         m_cache->nextSequenceNumber, pages, PagesPerSet));
    return false;
}

RequestReport::ProcessingResult Kelv96TriggerMeasurement::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    if (reportIdOf(report) != REP_KELV96_MEASUREMENT_IN)
        return result;
    std::optional<int> const replyId =
        awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    // Logged before the checks, so even an unexpected page reaches the line listeners.
    logMeasurementsToDeviceLog(report);
    if (!replyId || !m_cache) {
        qCDebug(LogCHidDevice) << "Got unexpected kelv96_measurement_in_t report.";
        result.state = Finished;
        return result;
    }
    result.replyId = replyId;
    int const page = report.bytes[2];
    int const pages = report.bytes[3];
    // A final page 0 starts the final sequence afresh before it is stored, so a re-sent sequence
    // replaces what an earlier attempt left.
    if (isFinal(report)) {
        if (page == 0)
            resetCacheForLastMeasurement();
        prepareQueueForTimeout(*replyId);
    }
    addReportToCache(report);
    // With 16 pages announced, pages 0 to 14 are only acknowledged and page 15 closes the
    // sequence. An announced count of 0 goes straight to the closing step.
    if (page < pages - 1) {
        result.state = Acknowledged;
        return result;
    }
    return handleLastReportInSequence(result, report);
}

RequestReport::ProcessingResult
Kelv96TriggerMeasurement::handleLastReportInSequence(ProcessingResult result, hid_report_t const& report)
{
    bool const bottom = isBottomReadout(report);
    if (!isFinal(report)) {
        Kelv96Results preview;
        preview.isBottomReadout = bottom;
        preview.values = m_cache->previewValues;
        m_previewReceivedCallbacks.callAll(preview);
        m_cache->previewValues = {};
        // Byte 61 holds the progress, capped at 100.
        m_progressCallbacks.callAll(std::min(100, int(report.bytes[61])));
        result.state = Acknowledged;
        return result;
    }

    // The duration is the reader's own figure: one past what the host would have
    // waited for is not believed.
    uint32_t const durationMs = readU32(report, 8);
    // For 1 s of integration the limit is 510 s. A longer reported duration goes to the throttled
    // warning instead of the completion message.
    auto const longest = std::chrono::milliseconds(dataTimeoutFor(m_cache->integrationTime));
    if (std::chrono::milliseconds(durationMs) <= longest)
        qCInfo(LogCHidDevice).noquote() << q(fmt::format("Luminescence measurement completed in {}s",
                                                         static_cast<double>(durationMs) / 1000.0));
    else
        protocolHandler().logThrottle().warning("Implausible measurement duration", [durationMs]() {
            return fmt::format("Luminescence measurement completed; the reader reported an implausible "
                               "duration of {} ms",
                               durationMs);
        });
    uint32_t const received = readU32(report, 4);
    auto const configured = static_cast<uint32_t>(m_cache->integrationTime.count());
    if (received == configured) {
        // Completeness is checked only when no error was found already, so its reason is logged
        // once.
        if (!m_cache->sequenceError && !finalSequenceComplete(report.bytes[3]))
            m_cache->sequenceError = true;
        if (m_cache->sequenceError) {
            // Page-0 resets do not clear resends, so this limit spans every broken sequence of the
            // measurement.
            if (m_cache->resends >= ProtocolHandler::MaximumRetries) {
                qCCritical(LogCHidDevice) << "The reader keeps sending broken sequences. Giving up.";
                m_cache.reset();
                result.state = Finished;
                result.returnCode = Failed;
                result.value = qtTrId("com.zelvat-Kelv96-broken-page-sequence").toStdString();
                return result;
            }
            qCCritical(LogCHidDevice) << "There was a sequence error. Requesting last measurement.";
            // The cache is cleared apart from resends and integration time before Resend is
            // returned, so the next sequence is collected from scratch.
            ++m_cache->resends;
            m_cache->finalValues = {};
            m_cache->previewValues = {};
            m_cache->sequenceError = false;
            m_cache->announcedPages = -1;
            m_cache->nextSequenceNumber = 0;
            result.state = Resend;
            return result;
        }
        // Listeners hear of the end and of 100% progress before the values are moved out and the
        // cache dropped.
        m_measurementFinishedCallbacks.callAll(bottom);
        m_progressCallbacks.callAll(100);
        Kelv96Results results;
        results.isBottomReadout = bottom;
        results.values = std::move(m_cache->finalValues);
        result.value = std::move(results);
        m_cache.reset();
        result.state = Finished;
        result.returnCode = Ok;
        return result;
    }

    std::string const warning = fmt::format("Got incompatible kelv96_measurement_in_t report: "
                                            "\n\tConfigured: Integration time = {}us \n\tReceived: "
                                            "Integration time = {}us",
                                            configured, received);
    qCWarning(LogCHidDevice).noquote() << q(warning);
    qCWarning(LogCHidDeviceLog).noquote() << q(warning);
    // A page whose integration time differs from the trigger's ends the request as InvalidRequest.
    // It also records an error on the protocol handler and drops the cache.
    result.returnCode = InvalidRequest;
    protocolHandler().setError(0x8001, "com.zelvat-Kelv96-mismatched-luminescence-measurement-report");
    m_cache.reset();
    result.state = Finished;
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
