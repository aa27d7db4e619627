#include "plugin/kelvor96driver.h"

#include "hid/device/devicehandler.h"
#include "hid/device/kelvor96device.h"
#include "hid/hidstrings.h"
#include "hid/report/protocolhandler.h"
#include "hid/report/request/datafields.h"
#include "hidserialadapter.h"
#include "logcategories.h"
#include "network/nodediscoveryhelper.h"

#include "devices/deviceerrorcode.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>

#include <optional>

namespace qel {
namespace devices {
namespace zelvat {

class Kelvor96DriverPrivate
{
public:
    Kelvor96DriverPrivate(Kelvor96Driver* q, NodeDiscoveryHelper& discovery)
        : q(q)
        , discovery(discovery)
    {
    }

    Kelvor96Driver* q;
    NodeDiscoveryHelper& discovery;
};

namespace {

// Reports the first loss of the connection as a disconnect; the socket is
// closed so that nothing more is read from it.
void reportDisconnect(QTcpSocket* socket, Device* device, std::shared_ptr<bool> const& reported)
{
    if (*reported)
        return;
    *reported = true;
    QString const text = socket->errorString();
    socket->close();
    device->setError(ERROR_DEVICE_DISCONNECTED, text);
}

// The port of a discovery answer; empty unless it names a real TCP port.
std::optional<quint16> tcpPort(QJsonValue const& value)
{
    if (!value.isDouble())
        return std::nullopt;
    double const port = value.toDouble();
    if (port < 1 || port > 65535 || port != static_cast<int>(port))
        return std::nullopt;
    return static_cast<quint16>(port);
}

// The serial number the reader reported in its start-up; empty when it did not.
QString reportedSerial(hid::device::Kelvor96Device& device)
{
    auto& registry = device.deviceHandler()->protocolHandler()->requestHandler();
    if (!registry.reportAvailable<hid::report::request::DataFields>() ||
        !registry.report<hid::report::request::DataFields>().dataField(hid::DD_SERIAL_NO).value)
        return {};
    return device.serial();
}

// Why the driver cannot use a discovered node's record; empty when it can.
QString unusableRecord(QJsonObject const& record)
{
    if (record.value(QStringLiteral("service")) !=
        QJsonValue(QString::fromLatin1(Kelvor96Driver::NetworkService)))
        return QStringLiteral("it announces another service");
    if (!record.value(QStringLiteral("id")).isString() ||
        record.value(QStringLiteral("id")).toString().isEmpty())
        return QStringLiteral("it names no node id");
    if (!tcpPort(record.value(QStringLiteral("port"))))
        return QStringLiteral("it names no TCP port");
    return {};
}

// A reader that drops its connection this soon after its start-up is no
// better than one that never finished it.
constexpr qint64 SettledAfterMs = 20000;

// Reports waiting in the socket are bounded: a reader that sends faster than
// they are handled is held back by TCP instead of filling memory.
constexpr qint64 SocketReadBufferBytes = 64 * 1024;

} // namespace

Kelvor96Driver::Kelvor96Driver(NodeDiscoveryHelper& discovery)
    : d(std::make_unique<Kelvor96DriverPrivate>(this, discovery))
{
    discovery.setRecordCheck(unusableRecord);
    discovery.rescan();
}

Kelvor96Driver::~Kelvor96Driver() = default;

QString Kelvor96Driver::uri() const
{
    return QString::fromLatin1(Uri);
}

QList<DeviceInfo> Kelvor96Driver::availableDevices()
{
    QList<DeviceInfo> list = availableHidDevices(UsbVendorId, UsbProductId, uri(), QString());
    QJsonValue const service(QString::fromLatin1(NetworkService));
    HostMap const hosts = d->discovery.knownHosts();
    for (auto it = hosts.constBegin(); it != hosts.constEnd(); ++it) {
        QJsonObject const& record = it.value();
        if (record.value(QStringLiteral("service")) != service)
            continue;
        std::optional<quint16> const port = tcpPort(record.value(QStringLiteral("port")));
        if (!port) {
            qCDebug(LogCNetwork) << "Skipping a discovered node without a valid port";
            continue;
        }
        QString const location =
            QStringLiteral("%1:%2").arg(record.value(QStringLiteral("address")).toString()).arg(*port);
        list.append(DeviceInfo(DeviceInfo::Network, uri(), location, QString::fromLatin1(NetworkDisplayName),
                               record.value(QStringLiteral("serial")).toString()));
    }
    d->discovery.rescan();
    return list;
}

Device* Kelvor96Driver::createDevice(DeviceInfo const& info, bool) const
{
    using hid::device::Kelvor96Device;
    if (info.interface() == DeviceInfo::UsbHid) {
        auto* adapter = new HidSerialAdapter();
        QJsonObject const location = QJsonDocument::fromJson(info.location().toUtf8()).object();
        adapter->setUsbDevice(location.value(QStringLiteral("path")).toString());
        return new Kelvor96Device(adapter, info);
    }
    if (info.interface() != DeviceInfo::Network)
        return nullptr;

    QStringList const parts = info.location().split(QLatin1Char(':'));
    bool ok = false;
    quint16 const port = parts.size() == 2 ? parts.at(1).toUShort(&ok, 10) : 0;
    if (!ok || port == 0) {
        qCWarning(LogCNetwork).noquote()
            << "Refusing a network reader without a valid port:"
            << QString::fromStdString(hid::escapeControlCharacters(info.location().toStdString()));
        return nullptr;
    }
    auto* socket = new QTcpSocket();
    socket->setReadBufferSize(SocketReadBufferBytes);
    auto* device = new Kelvor96Device(socket, info);
    auto const errorReported = std::make_shared<bool>(false);
    QObject::connect(socket, &QAbstractSocket::errorOccurred, device,
                     [socket, device, errorReported](QAbstractSocket::SocketError) {
                         reportDisconnect(socket, device, errorReported);
                     });
    auto const dropReported = std::make_shared<bool>(false);
    QObject::connect(socket, &QAbstractSocket::stateChanged, device,
                     [socket, device, dropReported](QAbstractSocket::SocketState state) {
                         if (state == QAbstractSocket::UnconnectedState)
                             reportDisconnect(socket, device, dropReported);
                     });
    // The discovery learns which of its nodes are readers: one that accepts
    // the connection and then never answers, never finishes its start-up,
    // drops the connection soon after it or reports another serial number
    // than its node announced is no better than one that refuses.
    QPointer<NodeDiscoveryHelper> const discovery(&d->discovery);
    QString const address = parts.at(0);
    auto const startedUp = std::make_shared<QElapsedTimer>();
    auto const reported = std::make_shared<bool>(false);
    QString const announced = info.serial();
    QObject::connect(
        device, &Device::serialChanged, device,
        [discovery, address, port, announced, device, dropReported, reported]() {
            QString const serial = device->serial();
            if (announced.isEmpty() || serial.isEmpty() || serial == announced || !discovery || *reported ||
                !discovery->reportOtherSerial(address, port, serial))
                return;
            // Another place of the node is left to try: this reader is let go.
            *reported = true;
            *dropReported = true;
            qCWarning(LogCNetwork).noquote()
                << QStringLiteral("Letting go of the reader at %1:%2: it reports the serial "
                                  "number %3, not %4")
                       .arg(address)
                       .arg(port)
                       .arg(QString::fromStdString(hid::escapeControlCharacters(serial.toStdString())),
                            QString::fromStdString(hid::escapeControlCharacters(announced.toStdString())));
            device->close();
            device->setError(ERROR_DEVICE_CANT_OPEN,
                             QStringLiteral("The reader reports another serial number"));
        });
    QObject::connect(device->deviceHandler(), &hid::device::DeviceHandler::startedUp, device,
                     [discovery, address, port, startedUp, reported, device]() {
                         startedUp->start();
                         if (discovery && !*reported)
                             discovery->reportConnection(address, port, true, reportedSerial(*device));
                     });
    QObject::connect(socket, &QAbstractSocket::stateChanged, device,
                     [discovery, address, port, startedUp, reported](QAbstractSocket::SocketState state) {
                         if (state != QAbstractSocket::UnconnectedState || !discovery || *reported)
                             return;
                         if (!startedUp->isValid())
                             discovery->reportConnection(address, port, false);
                     });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, device,
                     [discovery, address, port, startedUp, reported](QAbstractSocket::SocketError) {
                         // Only the reader's side ends a connection with an error; the
                         // program closing it does not.
                         if (discovery && !*reported && startedUp->isValid() &&
                             !startedUp->hasExpired(SettledAfterMs)) {
                             *reported = true;
                             discovery->reportConnection(address, port, false);
                         }
                     });
    socket->connectToHost(parts.at(0), port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    return device;
}

} // namespace zelvat
} // namespace devices
} // namespace qel
