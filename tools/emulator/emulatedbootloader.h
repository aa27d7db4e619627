#pragma once

#include "frame.h"
#include "readeremulator.h"
#include "readermodel.h"

#include <QByteArray>
#include <QObject>
#include <QVector>

#include <functional>
#include <map>

namespace qel {
namespace emulator {

// The reader's bootloader: reboot into and out of it, lock, and the transfer of
// main-controller (48-byte blocks, checked by the word sum) and network-module
// (52-byte blocks) images. While the reader runs its bootloader, the firmware's
// reports are gone and data field 4 names the bootloader. The network module is
// written (and erased) through the firmware as well as through the bootloader.
//
// A main-controller image that arrived whole, in order and with a word sum of 0
// is installed when the reader leaves the bootloader; a network-module image
// once its last block arrived. An image that starts with the tag "KFW1", a u32
// version and (main controller only) a 24-byte revision name changes the
// versions and revision names the reader reports. The reader's system version
// is that of its installed firmware package: a main-controller image tagged
// "KFW2" carries it as a u32 after the revision name, and installing the image
// makes it the system version.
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
    // Installed main-controller images, in order.
    QVector<QByteArray> const& installedImages() const { return m_installed; }
    // Network-module flash by address, as written; erased regions are gone.
    std::map<uint32_t, QByteArray> const& espFlash() const { return m_espFlash; }
    // Network-module flash-outs that no block followed (erases).
    int espErases() const { return m_espErases; }

    // Knobs.
    uint16_t rebootAckCode = 0;
    int rebootDelayMs = 5;
    uint32_t checksumOffset = 0;
    QByteArray bootloaderVersion = "Bootloader v1.2.0";
    // How long the firmware reports an unfinished boot after it started; -1:
    // it never finishes.
    int bootTimeMs = 0;

    void enterBootloader();
    void leaveBootloader();

signals:
    // The reader accepted a reboot: its ACK goes out now, and rebootDelayMs
    // later it goes away.
    void rebootAccepted();
    // The reader went away and came back in the other mode.
    void rebooted(bool inBootloader);

private:
    void installBootloaderHandlers();
    void installNetworkModuleHandlers();
    ReaderEmulator::Answer espFlashOut(Frame const& request);
    ReaderEmulator::Answer espBlock(Frame const& request);
    void installMainImage();
    void startBooting();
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
    QVector<QByteArray> m_installed;
    std::map<uint32_t, QByteArray> m_espFlash;
    int m_espErases = 0;
    bool m_espBlocksSeen = false;
    int m_bootGeneration = 0;
};

} // namespace emulator
} // namespace qel
