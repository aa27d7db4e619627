// Opening a connection and the reader's start-up: the connection of a network
// reader comes up in the background, and a reader counts as started up once it
// has answered, is initialised and has read its data fields.

#include "hid/device/devicehandler_p.h"
#include "hid/report/deviceerrors.h"
#include "logcategories.h"

#include <QAbstractSocket>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

namespace device_error = report::device_error;

bool DeviceHandler::open()
{
    if (!d->device) {
        setError(device_error::CantOpen, {});
        return false;
    }
    // A connection closed before keeps its device but not the wiring to it.
    if (d->deviceConnections.isEmpty())
        d->connectDevice();
    d->gaveUp = false;
    d->engineInitialized = false;
    d->dataFieldsRead = false;
    d->startedUp = false;
    auto* socket = qobject_cast<QAbstractSocket*>(d->device);
    if (!socket || socket->state() == QAbstractSocket::ConnectedState)
        return d->startSession();
    // A network reader counts as open only once its connection is up; a refused
    // address fails here, a connecting one is waited for in the background so
    // that an address that drops the handshake holds up nothing else.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        d->connectionFailed(socket, socket->errorString());
        return false;
    }
    d->awaitConnection(socket);
    setError(device_error::None, {});
    d->setOpen(true);
    d->setBusy(false);
    return true;
}

void DeviceHandlerPrivate::awaitConnection(QAbstractSocket* socket)
{
    auto const finished = [this]() {
        connectTimer.stop();
        for (auto const& connection : std::as_const(connectingConnections))
            QObject::disconnect(connection);
        connectingConnections.clear();
    };
    connectingConnections.append(QObject::connect(socket, &QAbstractSocket::connected, q, [this, finished]() {
        finished();
        if (open)
            startSession();
    }));
    connectingConnections.append(QObject::connect(socket, &QAbstractSocket::errorOccurred, q,
                                                  [this, socket, finished](QAbstractSocket::SocketError) {
                                                      finished();
                                                      connectionFailed(socket, socket->errorString());
                                                  }));
    connectingConnections.append(
        QObject::connect(&connectTimer, &QTimer::timeout, q, [this, socket, finished]() {
            finished();
            connectionFailed(socket, QStringLiteral("no answer within %1 ms").arg(timings.connect.count()));
        }));
    connectTimer.start(static_cast<int>(timings.connect.count()));
}

void DeviceHandlerPrivate::connectionFailed(QAbstractSocket* socket, QString const& reason)
{
    if (socket != device)
        return;
    qCWarning(LogCHidDevice).noquote() << QStringLiteral("Connection to %1 failed: %2").arg(location, reason);
    gaveUp = true;
    socket->abort();
    q->setError(device_error::CantOpen, reason);
    setOpen(false);
    setBusy(false);
}

bool DeviceHandlerPrivate::startSession()
{
    bool const opened = device->open(QIODevice::ReadWrite);
    if (!opened) {
        q->setError(device_error::CantOpen, {});
        setOpen(false);
        setBusy(false);
        return false;
    }
    q->setError(device_error::None, {});
    setOpen(true);
    setBusy(false);
    if (protocolHandler->allowUninitializedCommunication()) {
        startedUp = true;
    } else {
        // A reader that never answers, or never finishes its start-up, is given up.
        firstAnswerTimer.start(static_cast<int>(timings.firstAnswer.count()));
        firstRequestPending = true;
        initializationTimer.start(static_cast<int>(timings.initialization.count()));
        protocolHandler->initialize([this](int code) {
            if (code != 0) {
                startupFailed(QStringLiteral("its initialisation"));
                return;
            }
            engineInitialized = true;
            startupStepDone();
        });
    }
    // Bytes that came before the wiring existed.
    scheduleProcessing();
    return true;
}

void DeviceHandlerPrivate::startupStepDone()
{
    if (startedUp || !engineInitialized)
        return;
    if (!dataFieldsRead && protocolHandler->reportSupported(REP_DEVICE_DATA_FIELDS_IN))
        return;
    startedUp = true;
    initializationTimer.stop();
    emit q->startedUp();
}

void DeviceHandlerPrivate::startupFailed(QString const& what)
{
    // Later reads (a rescan of the data fields) fail on their own, without
    // ending a connection that is in use.
    if (startedUp || !open)
        return;
    initializationTimer.stop();
    qCWarning(LogCHidDevice).noquote()
        << QStringLiteral("The device did not answer %1 during its start-up; the connection is closed.")
               .arg(what);
    gaveUp = true;
    q->setError(device_error::CantOpen, {});
}

void DeviceHandlerPrivate::firstAnswerOverdue()
{
    if (!open)
        return;
    // Bytes the socket already holds are an answer not read yet: on a thread
    // that was held up, the time-out may fire in the same turn of the event
    // loop as their notification, before the pass that reads them. Less than
    // a whole report is no answer: a peer that sends a fragment is silent.
    if (device->bytesAvailable() >= ReportSize) {
        scheduleProcessing();
        firstAnswerTimer.start(static_cast<int>(timings.firstAnswer.count()));
        return;
    }
    qCWarning(LogCHidDevice).noquote()
        << QStringLiteral("The device did not answer within %1 ms; the connection is closed.")
               .arg(timings.firstAnswer.count());
    gaveUp = true;
    q->setError(device_error::CantOpen, {});
}

void DeviceHandlerPrivate::initializationOverdue()
{
    if (!open || startedUp)
        return;
    qCWarning(LogCHidDevice).noquote()
        << QStringLiteral("The device did not finish its initialisation within %1 ms; "
                          "the connection is closed.")
               .arg(timings.initialization.count());
    gaveUp = true;
    q->setError(device_error::CantOpen, {});
}

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
