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
constexpr int MainBlock = 48;
constexpr int EspBlock = 52;
constexpr uint16_t FirmwareVersionField = 4;
// What only the firmware answers; the bootloader lists none of it.
constexpr uint16_t FirmwareOnly[] = {rid::Heartbeat,   rid::Versions, rid::FileRead,   rid::FileWrite,
                                     rid::FileNames,   rid::RpcList,  rid::RpcExecute, rid::Status,
                                     rid::Environment, rid::Progress, rid::EspStatus,  0x0340,
                                     0x0350,           0x0351};

ReaderEmulator::Answer nack(uint16_t code, QByteArray text)
{
    return ReaderEmulator::Answer{code, std::move(text), {}};
}
} // namespace

EmulatedBootloader::EmulatedBootloader(ReaderEmulator& emulator, std::function<void()> reinstallFirmware)
    : QObject(&emulator)
    , m_emulator(emulator)
    , m_reinstallFirmware(std::move(reinstallFirmware))
{
    m_firmwareVersionField = m_emulator.model().dataFields[FirmwareVersionField];
    m_emulator.registerHandler(Reboot, [this](Frame const&) {
        if (rebootAckCode != ackcode::Ok)
            return nack(rebootAckCode, "reboot refused");
        // The ACK goes out first; then the reader drops off the bus.
        QTimer::singleShot(static_cast<int>(rebootDelayMs * m_emulator.timeScale()), this, [this]() {
            if (m_inBootloader)
                leaveBootloader();
            else
                enterBootloader();
            m_emulator.disconnectClient();
            emit rebooted(m_inBootloader);
        });
        return ReaderEmulator::Answer{};
    });
}

void EmulatedBootloader::enterBootloader()
{
    m_inBootloader = true;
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
    installStandardHandlers(m_emulator);
    if (m_reinstallFirmware)
        m_reinstallFirmware();
    m_emulator.model().dataFields[FirmwareVersionField] = m_firmwareVersionField;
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
        m_target = Target::Main;
        m_image.clear();
        m_imageTotal = 0;
        ReaderEmulator::Answer answer;
        // The oldest bootloader acknowledges the flash-out and sends nothing more.
        if (bootloaderVersion != "Bootloader v1.1.4")
            answer.replies.push_back(Frame::withId(FlashOut));
        return answer;
    });
    m_emulator.registerHandler(EspFlashOut, [this](Frame const& request) {
        m_target = Target::Esp;
        m_espAddress = request.u32(2);
        m_espSize = request.u32(6);
        m_espImage.clear();
        return ReaderEmulator::Answer{ackcode::Ok, {}, {Frame::withId(EspFlashOut)}};
    });
    m_emulator.registerHandler(Checksum, [this](Frame const&) {
        uint32_t sum = 0;
        for (int offset = 0; offset + 4 <= m_image.size(); offset += 4) {
            Frame word;
            std::memcpy(word.b.data(), m_image.constData() + offset, 4);
            sum += word.u32(0);
        }
        Frame reply = Frame::withId(Checksum);
        reply.setU32(2, sum + checksumOffset);
        return ReaderEmulator::Answer{ackcode::Ok, {}, {reply}};
    });
    m_emulator.registerHandler(rid::Bulk, [this](Frame const& request) {
        uint32_t const offset = request.u32(2);
        uint32_t const total = request.u32(6);
        if (m_target == Target::Main) {
            if (offset != static_cast<uint32_t>(m_image.size()) || total % MainBlock != 0 ||
                offset >= total || (m_imageTotal != 0 && total != m_imageTotal))
                return nack(ackcode::Failed, "block out of order");
            m_imageTotal = total;
            m_image.append(reinterpret_cast<char const*>(request.b.data() + 10), MainBlock);
            return ReaderEmulator::Answer{};
        }
        if (m_target == Target::Esp) {
            if (offset != static_cast<uint32_t>(m_espImage.size()) || total != m_espSize ||
                offset >= total + EspBlock)
                return nack(ackcode::Failed, "block out of order");
            m_espImage.append(reinterpret_cast<char const*>(request.b.data() + 10), EspBlock);
            return ReaderEmulator::Answer{};
        }
        return nack(ackcode::Failed, "no transfer in progress");
    });
}

} // namespace emulator
} // namespace qel
