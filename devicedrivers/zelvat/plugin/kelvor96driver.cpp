#include "plugin/kelvor96driver.h"

#include "hid/device/kelvor96device.h"
#include "hidserialadapter.h"
#include "network/nodediscoveryhelper.h"

#include "devices/deviceerrorcode.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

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

} // namespace

Kelvor96Driver::Kelvor96Driver(NodeDiscoveryHelper& discovery)
    : d(std::make_unique<Kelvor96DriverPrivate>(this, discovery))
{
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
        QString const location = QStringLiteral("%1:%2")
                                     .arg(record.value(QStringLiteral("address")).toString())
                                     .arg(record.value(QStringLiteral("port")).toInt());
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
    if (parts.size() != 2)
        return nullptr;
    auto* socket = new QTcpSocket();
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
    bool ok = false;
    quint16 const port = parts.at(1).toUShort(&ok, 10);
    socket->connectToHost(parts.at(0), ok ? port : 0, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    return device;
}

} // namespace zelvat
} // namespace devices
} // namespace qel
