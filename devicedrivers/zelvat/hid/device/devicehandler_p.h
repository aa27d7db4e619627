#pragma once

#include "hid/device/devicehandler.h"
#include "hid/report/request/bootloaderreboot.h"

#include <QAbstractSocket>
#include <QList>
#include <QMetaObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

class DeviceHandlerPrivate
{
public:
    using ReconnectResult = report::request::BootloaderReboot::ReconnectResult;
    using ReconnectDone = std::function<void(ReconnectResult)>;

    explicit DeviceHandlerPrivate(DeviceHandler* q);

    void setupReaderMachinery();
    void registerEngineCallbacks();
    void removeDeviceConnections();
    void connectDevice();

    void setOpen(bool open);
    void setBusy(bool busy);

    void processingPass();
    // Hands at most `limit` whole reports to the engine; true when more wait.
    bool readIncoming(int limit = std::numeric_limits<int>::max());
    // Waits for a connecting socket without blocking the event loop.
    void awaitConnection(QAbstractSocket* socket);
    void connectionFailed(QAbstractSocket* socket, QString const& reason);
    bool startSession();
    void initializationOverdue();
    void firstAnswerOverdue();
    // Start-up ends when the engine is initialised and the data fields are read.
    void startupStepDone();
    void startupFailed(QString const& what);
    void writeOutgoing();
    void armTimeout();
    void scheduleProcessing();
    void deviceAboutToClose();
    void closeHandling();

    void setHeartbeatEnabled(bool enable, bool force);
    void heartbeatTick();

    // Reconnect after a reboot (see devicehandlerreconnect.cpp).
    void triggerReconnect(ReconnectDone&& done);
    void reconnectWithThread(ushort vendorId, ushort productId, QString serial, ReconnectDone&& done);
    void reconnect(ushort vendorId, ushort productId, QString serial, DeviceHandler::Timings times,
                   ReconnectDone done);
    void reopenFound(QString path, ReconnectDone done);
    void reopenDevice(ReconnectDone done);
    void joinReconnectThread();
    // Waits on the reconnect thread; false once the handler asks it to stop.
    bool waitUnlessStopped(DeviceHandler::Milliseconds period);

    DeviceHandler* q;
    QIODevice* device = nullptr;
    QList<QMetaObject::Connection> deviceConnections;
    ushort vendorId = 0;
    ushort productId = 0;
    QString serial;
    QString location;
    bool open = false;
    bool busy = false;
    int error = 0;
    QString errorText;
    std::atomic<bool> stopReconnect{false};
    std::mutex reconnectMutex;
    std::condition_variable reconnectWake;
    std::thread reconnectThread;
    bool reconnecting = false;
    int openAttempts = 0;
    std::unique_ptr<report::ProtocolHandler> protocolHandler;
    QTimer timeoutTimer;
    QTimer processTimer;
    QTimer initializationTimer;
    QTimer firstAnswerTimer;
    // The reader's silence counts from the first request that reached it, not
    // from the start of the session: this thread may be held up in between.
    bool firstRequestPending = false;
    QTimer connectTimer;
    QList<QMetaObject::Connection> connectingConnections;
    bool gaveUp = false;
    bool engineInitialized = false;
    bool dataFieldsRead = false;
    bool startedUp = false;
    QTimer statusTimer;
    bool continuousStatus = false;
    QTimer heartbeatTimer;
    bool heartbeatEnabled = false;
    DeviceHandler::Timings timings;
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
