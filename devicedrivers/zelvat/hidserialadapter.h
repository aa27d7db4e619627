#pragma once

#include "devices/deviceinfo.h"

#include <QIODevice>
#include <QList>

#include <memory>

namespace qel {
namespace devices {
namespace zelvat {

class HidSerialAdapterPrivate;

// The attached HID devices of one vendor and product id as device infos. The
// location is the JSON object {"path","pid","vid"}; a non-empty product filter
// keeps only devices whose product string contains it.
QList<DeviceInfo> availableHidDevices(ushort vendorId, ushort productId, QString const& driver,
                                      QString const& productFilter);

// A USB HID reader as a sequential byte stream of 64-byte reports, so that a
// USB reader and a network reader (a TCP socket) look alike to the connection.
//
// Each open adapter runs one worker thread that reads the device with a 1 ms
// time-out and writes the queued reports, one of each per pass. The worker
// never touches this object directly: it hands arrivals and errors to the
// owner's thread through queued calls, so readyRead, aboutToClose and the error
// string all change on the owner's thread. A read or write error closes the
// adapter once the owner's event loop runs.
class HidSerialAdapter : public QIODevice
{
    Q_OBJECT
public:
    explicit HidSerialAdapter(QObject* parent = nullptr);
    // Stops the worker and closes the device without emitting aboutToClose.
    ~HidSerialAdapter() override;

    bool isSequential() const override;
    bool open(OpenMode mode) override;
    Q_INVOKABLE void close() override;
    qint64 bytesAvailable() const override;

public slots:
    void setUsbDevice(ushort vendorId, ushort productId, wchar_t* serialNumber);
    void setUsbDevice(QString const& path);
    void setUsbDevice(const char* path);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    friend class HidSerialAdapterPrivate;
    std::unique_ptr<HidSerialAdapterPrivate> d;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
