/*
 * Writes a main-controller firmware image through the reader's bootloader and checks it
 * afterwards. The image is built in memory as 48-byte blocks of the file, with 0xFF filler, a
 * marker and a closing word that brings the sum of all words to zero; the expected checksum is
 * taken over the final blocks. Before anything is sent, the firmware version is read through
 * DataFields, because it decides whether flash-out waits for a reply or for the ACK alone.
 * Flash-out is then sent with the queue suspended, followed by the blocks through
 * BlockFlash::sendBlocks, and finally a checksum request whose answer must equal the expected sum
 * before the caller hears Ok.
 */
#include "hid/report/request/bootloaderflash.h"

#include "hid/hidstrings.h"
#include "hid/report/deviceerrors.h"
#include "hid/report/protocolhandler.h"
#include "hid/report/request/datafields.h"
#include "hid/report/request/flashimage.h"
#include "logcategories.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
QString qs(std::string const& text)
{
    return QString::fromStdString(text);
}

// The one bootloader that answers the flash-out request with its ACK alone.
constexpr char const* AckOnlyBootloader = "Bootloader v1.1.4";
} // namespace

class BootloaderFlashPrivate
{
public:
    // Adds the sum the reader's checksum reply is compared against.
    struct Transfer : BootloaderFlash::Transfer
    {
        uint32_t expectedChecksum = 0;
    };

    explicit BootloaderFlashPrivate(BootloaderFlash* q)
        : q(q)
    {
    }

    void flash(std::istream& stream, unsigned long fileSize, RequestReport::OptionalCallback callback);
    void sendFlashOut(std::shared_ptr<Transfer> transfer, std::any const& version);
    void sendBlocks(std::shared_ptr<Transfer> const& transfer, unsigned sendId);
    void sendChecksumRequest(std::shared_ptr<Transfer> const& transfer);

    BootloaderFlash* q;
};

BootloaderFlash::BootloaderFlash(ProtocolHandler& handler)
    : BlockFlash(handler, {REP_BOOTLOADER_FIRMWARE_FLASH_OUT, REP_BOOTLOADER_FIRMWARE_CHECKSUM_IN})
    , d(std::make_unique<BootloaderFlashPrivate>(this))
{
    // Only the data of a flash-out gets the 20-second time-out; its ACK and the checksum request
    // keep the time-outs set elsewhere.
    setDataTimeout(REP_BOOTLOADER_FIRMWARE_FLASH_OUT, std::chrono::seconds(20));
}

BootloaderFlash::~BootloaderFlash() = default;

unsigned BootloaderFlash::getFlashBlockCount(unsigned long fileSize)
{
    // Adding 55, which is 8 + 47, makes this ceil((fileSize + 8) / 48): room for the file plus the
    // 4-byte marker and the 4-byte checksum word. For example, 88 bytes give 143 / 48 = 2 blocks,
    // while 89 bytes give 144 / 48 = 3.
    unsigned const count = static_cast<unsigned>((fileSize + 55) / BlockBytes);
    qCDebug(LogCHidDevice).noquote() << qs(fmt::format("Filesize: {}", fileSize));
    qCDebug(LogCHidDevice).noquote() << qs(fmt::format("targetsize: {}", count * BlockBytes));
    qCDebug(LogCHidDevice).noquote() << qs(fmt::format("Blockcount: {}", count));
    return count;
}

std::vector<flashimage::Block> BootloaderFlash::buildImage(std::istream& stream, unsigned long fileSize)
{
    std::vector<flashimage::Block> blocks = flashimage::readBlocks(stream, fileSize, BlockBytes);
    // When more than 40 bytes of the last block are file data, bytes 40 to 47 cannot hold the
    // trailer, so a whole 0xFF block is appended for it. With 89 bytes, 41 fall into the second
    // block, so a third block is added.
    if (fileSize % BlockBytes > 40)
        blocks.emplace_back(BlockBytes, 0xFF);
    flashimage::Block& last = blocks.back();
    // Bytes 40 to 43 of the last block get the 0xBA marker, written before summing so that the
    // checksum covers it.
    for (std::size_t i = 40; i < 44; ++i)
        last[i] = 0xBA;
    uint32_t sum = 0;
    // Each block adds twelve 32-bit words, and the sum wraps modulo 2^32.
    for (auto const& block : blocks) {
        for (std::size_t offset = 0; offset < BlockBytes; offset += 4)
            sum += flashimage::readWord(block, offset);
    }
    // Bytes 44-47 still hold 0xFFFFFFFF here; replacing them by the complement of
    // the sum makes all words add up to 0.
    flashimage::writeWord(last, 44, ~sum);
    return blocks;
}

void BootloaderFlash::flash(std::string const& path, OptionalCallback callback)
{
    std::ifstream file;
    if (auto const size = openImage(path, file, "Could not open firmware binary", callback))
        d->flash(file, *size, std::move(callback));
}

void BootloaderFlash::flash(std::vector<char>&& data, OptionalCallback callback)
{
    // The caller gives up its vector to the local copy. The stream over it is read inside d->flash
    // before any report goes out, so the local buffer may end with this call.
    std::vector<char> const bytes = std::move(data);
    flashimage::VectorBuf buffer(bytes);
    std::istream stream(&buffer);
    d->flash(stream, static_cast<unsigned long>(bytes.size()), std::move(callback));
}

void BootloaderFlashPrivate::flash(std::istream& stream, unsigned long fileSize,
                                   RequestReport::OptionalCallback callback)
{
    if (!BootloaderFlash::imageFits(fileSize, "Firmware", callback))
        return;
    auto& registry = q->protocolHandler().requestHandler();
    // Flashing needs the firmware version, so without a DataFields report on this connection the
    // callback fails at once with InvalidRequest and send id 0.
    if (!registry.reportAvailable<DataFields>()) {
        qCCritical(LogCHidDevice) << "The firmware version cannot be read on this connection.";
        RequestReport::callIfValid(callback, Report::InvalidRequest, {}, 0);
        return;
    }
    unsigned const blockCount = BootloaderFlash::getFlashBlockCount(fileSize);
    auto transfer = std::make_shared<Transfer>();
    transfer->blocks = BootloaderFlash::buildImage(stream, fileSize);
    // Pads with 0xFF blocks up to getFlashBlockCount, and totalBytes is then counted in whole
    // 48-byte blocks.
    transfer->blocks.resize(blockCount, flashimage::Block(BootloaderFlash::BlockBytes, 0xFF));
    transfer->totalBytes = blockCount * BootloaderFlash::BlockBytes;
    // The expected checksum is summed over the padded blocks, so any filler block added by resize
    // counts too.
    for (auto const& block : transfer->blocks) {
        for (std::size_t offset = 0; offset < BootloaderFlash::BlockBytes; offset += 4)
            transfer->expectedChecksum += flashimage::readWord(block, offset);
    }
    transfer->callback = std::move(callback);

    DataFields& fields = registry.report<DataFields>();
    // The queue depth is read first without a callback. Only the firmware version's answer carries
    // the flash on.
    fields.readDataFieldValue(DD_QUEUE_DEPTH);
    fields.readDataFieldValue(DD_FIRMWARE_VERSION, [this, transfer](Report::ReturnCode code,
                                                                    std::any const& value, unsigned sendId) {
        if (code != Report::Ok) {
            RequestReport::callIfValid(transfer->callback, code, {}, sendId);
            return;
        }
        // A failed version read reaches the caller with its own code and send id.
        sendFlashOut(transfer, value);
    });
}

void BootloaderFlashPrivate::sendFlashOut(std::shared_ptr<Transfer> transfer, std::any const& version)
{
    // The version must arrive as a DataFields::Field holding a string. Anything else fails the
    // caller with InvalidRequest and send id 0 before flash-out is sent.
    auto const* field = std::any_cast<DataFields::Field>(&version);
    std::string const fieldName = enumToString(DD_FIRMWARE_VERSION);
    if (!field) {
        qCCritical(LogCHidDevice).noquote()
            << qs(fmt::format("Result DataFields.readDataFieldValue {} can not be cast to Field", fieldName));
        RequestReport::callIfValid(transfer->callback, Report::InvalidRequest, {}, 0);
        return;
    }
    std::string const* text = field->value ? std::get_if<std::string>(&*field->value) : nullptr;
    if (!text) {
        qCCritical(LogCHidDevice).noquote()
            << qs(fmt::format("DataFields {} has no value or no string value.", fieldName));
        RequestReport::callIfValid(transfer->callback, Report::InvalidRequest, {}, 0);
        return;
    }
    std::vector<uint16_t> replyIds;
    // For AckOnlyBootloader the reply list stays empty, so the request completes on its ACK. Any
    // other version also waits for a flash-out reply.
    if (*text != AckOnlyBootloader)
        replyIds.push_back(REP_BOOTLOADER_FIRMWARE_FLASH_OUT);
    ProtocolHandler& engine = q->protocolHandler();
    // The queue stays suspended from flash-out until its answer. The callback resumes it before
    // anything else, on error and on success alike, so a failed flash-out does not leave the queue
    // stopped.
    engine.setQueueSuspended(true);
    engine.sendReport(makeReport(REP_BOOTLOADER_FIRMWARE_FLASH_OUT), replyIds,
                      [this, transfer](Report::ReturnCode code, std::any const&, unsigned sendId) {
                          q->protocolHandler().setQueueSuspended(false);
                          if (code != Report::Ok) {
                              qCCritical(LogCHidDevice) << "Bootloader reported an error.";
                              RequestReport::callIfValid(transfer->callback, code, {}, sendId);
                              return;
                          }
                          sendBlocks(transfer, sendId);
                      });
}

void BootloaderFlashPrivate::sendBlocks(std::shared_ptr<Transfer> const& transfer, unsigned sendId)
{
    qCDebug(LogCHidDevice).noquote() << qs(
        fmt::format("Prepared firmware blob for transfer.\n\tBlocks:{}\n\tBytes:{}\n\tChecksum:{}",
                    transfer->blocks.size(), transfer->totalBytes, transfer->expectedChecksum));
    qCInfo(LogCHidDevice) << "Writing firmware update to device...";
    BootloaderFlash::BlockSending how;
    // No priority is set, so the blocks go through the normal queue. When the last one is taken,
    // the checksum request follows.
    how.errorMessage = "Bootloader reported an error.";
    how.allSent = [this, transfer](unsigned) { sendChecksumRequest(transfer); };
    q->sendBlocks(transfer, sendId, how);
}

void BootloaderFlashPrivate::sendChecksumRequest(std::shared_ptr<Transfer> const& transfer)
{
    // Waits for a CHECKSUM_IN reply, whose value processIncomingReply reads from byte 2.
    q->protocolHandler().sendReport(
        makeReport(REP_BOOTLOADER_FIRMWARE_CHECKSUM_IN), {REP_BOOTLOADER_FIRMWARE_CHECKSUM_IN},
        [this, transfer](Report::ReturnCode code, std::any const& value, unsigned sendId) {
            if (code != Report::Ok) {
                RequestReport::callIfValid(transfer->callback, code, {}, sendId);
                return;
            }
            // A value that is not a uint32_t counts as a mismatch and is logged as 0.
            auto const* reported = std::any_cast<uint32_t>(&value);
            if (reported && *reported == transfer->expectedChecksum) {
                qCInfo(LogCHidDevice) << "Firmware update successfully transferred.";
                RequestReport::callIfValid(transfer->callback, Report::Ok, {}, sendId);
                return;
            }
            qCCritical(LogCHidDevice).noquote()
                << qs(fmt::format("Checksum mismatch.\n\tExpected:{}\n\tReported:{}",
                                  transfer->expectedChecksum, reported ? *reported : 0u));
            // A mismatch sets the engine's error 0x8006 before the caller hears InvalidRequest.
            q->protocolHandler().setError(0x8006, {});
            RequestReport::callIfValid(transfer->callback, Report::InvalidRequest, {}, sendId);
        });
}

RequestReport::ProcessingResult BootloaderFlash::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    uint16_t const id = reportIdOf(report);
    if (id != REP_BOOTLOADER_FIRMWARE_FLASH_OUT && id != REP_BOOTLOADER_FIRMWARE_CHECKSUM_IN)
        return result;
    // Both ids end their waiting request as an ACK. Any other id gets the default result.
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    result.state = Finished;
    if (id == REP_BOOTLOADER_FIRMWARE_CHECKSUM_IN)
        result.value = readU32(report, 2);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
