#pragma once

#include "devices/deviceinfo.h"
#include "hid/report/protocolhandler.h"

#include <QIODevice>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

class DeviceHandlerPrivate;

// Binds one byte device (the HID serial adapter of a USB reader, a TCP socket
// of a network reader) to one protocol engine: moves whole 64-byte reports
// between them, runs the engine's time-outs, keeps the reader alive with a
// heartbeat, polls its status, tracks open/busy/error and finds the reader
// again after a reboot into or out of its bootloader.
//
// Lives on the device objects' thread; every signal and engine callback runs
// there. Owns the byte device and the engine.
class DeviceHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int error READ error NOTIFY errorChanged)
public:
    using Milliseconds = std::chrono::milliseconds;

    // The periods of the connection. The defaults are those of the product;
    // tests shorten them.
    struct Timings
    {
        Milliseconds heartbeat{1000};
        Milliseconds statusPoll{1000};
        // Reconnect after a reboot: first wait, poll period, the phase in which
        // only the same serial number is accepted, the whole search, the pause
        // before opening a found device, the pause between open attempts and
        // before the engine is initialised again.
        Milliseconds reconnectFirstWait{1000};
        Milliseconds reconnectPoll{200};
        Milliseconds reconnectSameSerialPhase{4000};
        Milliseconds reconnectSearch{30000};
        Milliseconds reconnectSettle{500};
        Milliseconds reopenPause{500};
        int reopenRetries = 5;
        // How long a network reader may take to accept the connection, to send
        // its first report, and to finish its start-up (initialisation and data
        // fields) before the reader is given up.
        Milliseconds connect{1000};
        Milliseconds firstAnswer{3000};
        Milliseconds initialization{20000};
    };

    DeviceHandler(QIODevice* device, DeviceInfo const& info,
                  std::unique_ptr<report::ProtocolHandler>&& protocolHandler, QObject* parent = nullptr);
    ~DeviceHandler() override;

    // A network reader still connecting counts as open at once; the connection
    // finishes in the background and a failure closes it again.
    bool open();
    void close();
    bool isOpen() const;
    // The reader has read everything a readout needs: its capabilities and the
    // values of its data fields.
    bool isStartedUp() const;
    bool isBusy() const;
    void abortCommunication();
    report::ProtocolHandler* protocolHandler() const;
    QIODevice* device() const;
    // Binds another byte device; the previous one is deleted.
    void setDevice(QIODevice* device);

    int error() const;
    QString errorText() const;
    // Errors that make the reader unusable (cannot open, time-out, API too new)
    // close the connection before they are reported.
    void setError(int code, QString const& text);
    // Forgets the remembered error without a signal, so that the next report of
    // the same error raises it again (the device cleared its copy of it).
    void forgetError();

    void setContinuousStatusEnabled(bool enabled);
    bool continuousStatusEnabled() const;
    bool heartbeatEnabled() const;

    Timings timings() const;
    void setTimings(Timings const& timings);

    // The reader error messages of the plug-in's catalogue, looked up once when
    // the plug-in loads so that the catalogue keeps them.
    static QStringList deviceErrorTranslationIds();

signals:
    void openChanged(bool open);
    void busyChanged(bool busy);
    void errorChanged(int error, QString additionalText);
    void startedUp();

private:
    friend class DeviceHandlerPrivate;
    std::unique_ptr<DeviceHandlerPrivate> d;
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
