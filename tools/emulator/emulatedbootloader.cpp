/*
 * Emulates a reader that reboots between firmware and a bootloader and accepts main-controller and
 * network-module images. The Reboot handler acknowledges, then after a scaled delay flips the
 * mode. Entering the bootloader swaps firmware-only handlers for flash-out, checksum, lock and
 * bulk handlers. Leaving restores the firmware handlers, installs a validated main image and
 * starts the simulated boot timer. Bulk frames carry the offset at byte 2, the total at byte 6 and
 * the payload from byte 10, and m_target picks which image a block extends.
 */
#include "emulatedbootloader.h"

#include "readeremulator.h"

#include <QTimer>

#include <cstring>

namespace qel {
namespace emulator {

namespace {
constexpr uint16_t Reboot = 0x0100;
constexpr uint16_t FlashOut = 0x0110;
constexpr uint16_t EspFlashOut = 0x0111;
constexpr uint16_t Checksum = 0x0120;
constexpr uint16_t Lock = 0x0130;
// Payload bytes taken from each bulk frame: 48 for a main-controller block, 52 for a
// network-module block.
constexpr int MainBlock = 48;
constexpr int EspBlock = 52;
constexpr uint16_t FirmwareVersionField = 4;
constexpr uint16_t RevisionField = 10;
constexpr uint16_t EspRevisionField = 12;
constexpr int SystemVersionIndex = 0;
constexpr int StmVersionIndex = 1;
constexpr int EspVersionIndex = 3;
constexpr uint32_t TrailerMarker = 0xBABABABA;
constexpr int RevisionBytes = 24;

// Goes through Frame::u32 so image words are read in the same byte order as frame fields; offset +
// 4 must lie within bytes.
uint32_t readU32(QByteArray const& bytes, int offset)
{
    Frame word;
    std::memcpy(word.b.data(), bytes.constData() + offset, 4);
    return word.u32(0);
}

uint32_t wordSum(QByteArray const& image)
{
    uint32_t sum = 0;
    // Trailing bytes past the last whole word are skipped: a 10-byte image sums only the words at
    // 0 and 4.
    for (int offset = 0; offset + 4 <= image.size(); offset += 4)
        sum += readU32(image, offset);
    return sum;
}

bool tagged(QByteArray const& image, int minimumSize)
{
    return image.size() >= minimumSize && (image.startsWith("KFW1") || image.startsWith("KFW2"));
}

// A "KFW2" main-controller image also names the system version of the package
// it came in, after the revision name.
bool declaresSystemVersion(QByteArray const& image)
{
    // Layout: tag at 0, version word at 4, 24-byte revision at 8, system version word at 32, so 36
    // bytes are needed.
    return image.size() >= 8 + RevisionBytes + 4 && image.startsWith("KFW2");
}
// What only the firmware answers; the bootloader lists none of it.
constexpr uint16_t FirmwareOnly[] = {rid::Heartbeat,   rid::Versions, rid::FileRead,   rid::FileWrite,
                                     rid::FileNames,   rid::RpcList,  rid::RpcExecute, rid::Status,
                                     rid::Environment, rid::Progress, rid::EspStatus,  0x0340,
                                     0x0350,           0x0351};

ReaderEmulator::Answer bootloaderNack(uint16_t code, QByteArray text)
{
    return ReaderEmulator::Answer{code, std::move(text), {}};
}
} // namespace

EmulatedBootloader::EmulatedBootloader(ReaderEmulator& emulator, std::function<void()> reinstallFirmware)
    : QObject(&emulator)
    , m_emulator(emulator)
    , m_reinstallFirmware(std::move(reinstallFirmware))
{
    // Snapshot of the firmware's version field, put back on each return to firmware.
    m_firmwareVersionField = m_emulator.model().dataFields[FirmwareVersionField];
    m_emulator.registerHandler(Reboot, [this](Frame const&) {
        // A non-Ok rebootAckCode refuses the reboot and starts no timer.
        if (rebootAckCode != ackcode::Ok)
            return bootloaderNack(rebootAckCode, "reboot refused");
        // The ACK goes out first; then the reader drops off the bus.
        QTimer::singleShot(static_cast<int>(rebootDelayMs * m_emulator.timeScale()), this, [this]() {
            if (m_inBootloader)
                leaveBootloader();
            else
                enterBootloader();
            // Dropping the client after the mode switch makes it reconnect to the new handler set;
            // rebooted reports the new mode.
            m_emulator.disconnectClient();
            emit rebooted(m_inBootloader);
        });
        emit rebootAccepted();
        return ReaderEmulator::Answer{};
    });
    // Installed at construction too, so network-module flashing works from firmware mode.
    installNetworkModuleHandlers();
}

void EmulatedBootloader::enterBootloader()
{
    m_inBootloader = true;
    // Bulk is not listed; installBootloaderHandlers replaces it with the bootloader's own handler.
    for (uint16_t const id : FirmwareOnly)
        m_emulator.removeHandler(id);
    ReaderModel::DataField& version = m_emulator.model().dataFields[FirmwareVersionField];
    version.type = ReaderModel::String;
    version.value = bootloaderVersion;
    installBootloaderHandlers();
}

void EmulatedBootloader::leaveBootloader()
{
    m_inBootloader = false;
    removeBootloaderHandlers();
    // The order matters: installNetworkModuleHandlers runs last so it wraps the freshly installed
    // firmware Bulk handler rather than the bootloader's.
    installStandardHandlers(m_emulator);
    if (m_reinstallFirmware)
        m_reinstallFirmware();
    m_emulator.model().dataFields[FirmwareVersionField] = m_firmwareVersionField;
    // Runs before booting starts, so the versions from a new image are already in the model.
    installMainImage();
    installNetworkModuleHandlers();
    startBooting();
}

void EmulatedBootloader::startBooting()
{
    ReaderModel& model = m_emulator.model();
    // Each boot bumps the generation, so a timer left from an earlier boot does nothing: after two
    // quick boots, the first timer sees 1 against 2.
    int const generation = ++m_bootGeneration;
    // A boot time of 0 finishes at once; a negative one leaves bootDone false for good.
    if (bootTimeMs == 0) {
        model.bootDone = true;
        return;
    }
    model.bootDone = false;
    if (bootTimeMs < 0)
        return;
    QTimer::singleShot(static_cast<int>(bootTimeMs * m_emulator.timeScale()), this, [this, generation]() {
        if (generation == m_bootGeneration)
            m_emulator.model().bootDone = true;
    });
}

void EmulatedBootloader::installMainImage()
{
    // Only a whole image whose words sum to 0 and that ends in the marker runs.
    bool const whole = m_imageTotal != 0 && static_cast<uint32_t>(m_image.size()) == m_imageTotal;
    // All words must sum to 0 mod 2^32, and the marker must sit 8 bytes before the end. A size
    // matching a nonzero total is a multiple of 48, so that read stays in range.
    if (!whole || wordSum(m_image) != 0 || readU32(m_image, m_image.size() - 8) != TrailerMarker)
        return;
    m_installed.append(m_image);
    if (tagged(m_image, 8 + RevisionBytes)) {
        ReaderModel& model = m_emulator.model();
        model.versions[StmVersionIndex] = readU32(m_image, 4);
        model.versions[StmVersionIndex + 1] = 0;
        QByteArray revision = m_image.mid(8, RevisionBytes);
        // Cut at the first NUL: "R2" followed by zero bytes becomes "R2"; without a NUL all 24
        // bytes stay.
        revision.truncate(revision.indexOf('\0') < 0 ? RevisionBytes : revision.indexOf('\0'));
        model.dataFields[RevisionField].value = revision;
        if (declaresSystemVersion(m_image))
            model.versions[SystemVersionIndex] = readU32(m_image, 8 + RevisionBytes);
    }
    // Reached only after a successful install; a rejected image stays buffered.
    m_image.clear();
    m_imageTotal = 0;
}

void EmulatedBootloader::installNetworkModuleHandlers()
{
    // The firmware passes network-module writes on; its own bulk transfers
    // (data fields, files) keep their handler.
    m_emulator.registerHandler(EspFlashOut, [this](Frame const& request) { return espFlashOut(request); });
    // Captures whatever Bulk handler is registered now; if there is none, every bulk frame goes to
    // espBlock.
    ReaderEmulator::Handler firmwareBulk = m_emulator.handler(rid::Bulk);
    m_emulator.registerHandler(rid::Bulk, [this, firmwareBulk](Frame const& request) {
        if (m_target == Target::Esp || !firmwareBulk)
            return espBlock(request);
        return firmwareBulk(request);
    });
}

ReaderEmulator::Answer EmulatedBootloader::espFlashOut(Frame const& request)
{
    // Counts a flash-out that repeats one which never received a block.
    if (m_target == Target::Esp && !m_espBlocksSeen)
        ++m_espErases;
    m_target = Target::Esp;
    m_espAddress = request.u32(2);
    m_espSize = request.u32(6);
    m_espImage.clear();
    m_espBlocksSeen = false;
    // Erasing before writing: whatever lay in the region is gone.
    for (auto it = m_espFlash.begin(); it != m_espFlash.end();) {
        // Drops stored segments whose start lies in [address, address + size); a segment starting
        // earlier is kept even if it overlaps.
        if (it->first >= m_espAddress && it->first < m_espAddress + m_espSize)
            it = m_espFlash.erase(it);
        else
            ++it;
    }
    return ReaderEmulator::Answer{ackcode::Ok, {}, {Frame::withId(EspFlashOut)}};
}

ReaderEmulator::Answer EmulatedBootloader::espBlock(Frame const& request)
{
    if (m_target != Target::Esp)
        return bootloaderNack(ackcode::Failed, "no transfer in progress");
    uint32_t const offset = request.u32(2);
    uint32_t const total = request.u32(6);
    // Blocks must arrive in order for the announced size, a multiple of 1024. For 2048 bytes,
    // offsets run 0, 52, 104 and so on; the 40th block brings 2080 bytes, and only 2048 are kept.
    if (offset != static_cast<uint32_t>(m_espImage.size()) || total != m_espSize || total % 1024 != 0 ||
        offset >= total)
        return bootloaderNack(ackcode::Failed, "block out of order");
    m_espBlocksSeen = true;
    m_espImage.append(reinterpret_cast<char const*>(request.b.data() + 10), EspBlock);
    if (static_cast<uint32_t>(m_espImage.size()) >= m_espSize) {
        // The last block runs past the target size; the flash ends there.
        QByteArray const written = m_espImage.left(static_cast<int>(m_espSize));
        // One segment per start address; a later write to the same address replaces it.
        m_espFlash[m_espAddress] = written;
        if (tagged(written, 8))
            m_emulator.model().versions[EspVersionIndex] = readU32(written, 4);
        // With no target left, further blocks are refused until the next flash-out.
        m_target = Target::None;
    }
    return ReaderEmulator::Answer{};
}

void EmulatedBootloader::removeBootloaderHandlers()
{
    for (uint16_t const id : {FlashOut, EspFlashOut, Checksum, Lock})
        m_emulator.removeHandler(id);
}

void EmulatedBootloader::installBootloaderHandlers()
{
    m_emulator.registerHandler(Lock, [this](Frame const&) {
        m_locked = true;
        return ReaderEmulator::Answer{};
    });
    m_emulator.registerHandler(FlashOut, [this](Frame const&) {
        // Resets the main buffer; the expected total is learned from the first block.
        m_target = Target::Main;
        m_image.clear();
        m_imageTotal = 0;
        ReaderEmulator::Answer answer;
        // The oldest bootloader acknowledges the flash-out and sends nothing more.
        if (bootloaderVersion != "Bootloader v1.1.4")
            answer.replies.push_back(Frame::withId(FlashOut));
        return answer;
    });
    m_emulator.registerHandler(EspFlashOut, [this](Frame const& request) { return espFlashOut(request); });
    m_emulator.registerHandler(Checksum, [this](Frame const&) {
        uint32_t const sum = wordSum(m_image);
        Frame reply = Frame::withId(Checksum);
        // Reports the word sum of the received bytes plus checksumOffset; with an offset of 0, a
        // valid image reports 0.
        reply.setU32(2, sum + checksumOffset);
        return ReaderEmulator::Answer{ackcode::Ok, {}, {reply}};
    });
    m_emulator.registerHandler(rid::Bulk, [this](Frame const& request) {
        uint32_t const offset = request.u32(2);
        uint32_t const total = request.u32(6);
        if (m_target == Target::Main) {
            // The total must be a multiple of 48 and match the first block's: for 96, offsets 0
            // then 48 are accepted.
            if (offset != static_cast<uint32_t>(m_image.size()) || total % MainBlock != 0 ||
                offset >= total || (m_imageTotal != 0 && total != m_imageTotal))
                return bootloaderNack(ackcode::Failed, "block out of order");
            // Blocks only collect here; the image is checked and installed on leaving the
            // bootloader.
            m_imageTotal = total;
            m_image.append(reinterpret_cast<char const*>(request.b.data() + 10), MainBlock);
            return ReaderEmulator::Answer{};
        }
        if (m_target == Target::Esp)
            return espBlock(request);
        return bootloaderNack(ackcode::Failed, "no transfer in progress");
    });
}

} // namespace emulator
} // namespace qel
