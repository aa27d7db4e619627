#pragma once

#include "frame.h"
#include "readermodel.h"

#include <QByteArray>
#include <QObject>

#include <functional>

namespace qel {
namespace emulator {

class ReaderEmulator;

// The reader's bootloader: reboot into and out of it, lock, and the transfer of
// main-controller (48-byte blocks, checked by the word sum) and network-module
// (52-byte blocks) images. While the reader runs its bootloader, the firmware's
// reports are gone and data field 4 names the bootloader.
class EmulatedBootloader : public QObject
{
    Q_OBJECT
public:
    // reinstallFirmware puts the firmware's report handlers back after a reboot
    // out of the bootloader (the standard ones are restored here).
    explicit EmulatedBootloader(ReaderEmulator& emulator, std::function<void()> reinstallFirmware = {});

    bool inBootloader() const { return m_inBootloader; }
    bool locked() const { return m_locked; }
    QByteArray const& image() const { return m_image; }
    QByteArray const& espImage() const { return m_espImage; }
    uint32_t espAddress() const { return m_espAddress; }

    // Knobs.
    uint16_t rebootAckCode = 0;
    int rebootDelayMs = 5;
    uint32_t checksumOffset = 0;
    QByteArray bootloaderVersion = "Bootloader v1.2.0";

    void enterBootloader();
    void leaveBootloader();

signals:
    // The reader went away and came back in the other mode.
    void rebooted(bool inBootloader);

private:
    void installBootloaderHandlers();
    void removeBootloaderHandlers();

    ReaderEmulator& m_emulator;
    std::function<void()> m_reinstallFirmware;
    bool m_inBootloader = false;
    bool m_locked = false;
    enum class Target
    {
        None,
        Main,
        Esp,
    };
    Target m_target = Target::None;
    QByteArray m_image;
    uint32_t m_imageTotal = 0;
    QByteArray m_espImage;
    uint32_t m_espAddress = 0;
    uint32_t m_espSize = 0;
    ReaderModel::DataField m_firmwareVersionField;
};

} // namespace emulator
} // namespace qel
