/*
 * Lists attached HID devices through the current back end as DeviceInfo entries, and wraps one
 * opened device as a QIODevice. setUsbDevice only records how to find the device; open asks the
 * back end for a connection and hands it to the private object, which starts a worker thread on
 * it. The worker loops until running is cleared: it reads one report into readBuffer under
 * readMutex, then sends at most one report from writeQueue under writeMutex. readData and
 * writeData run on the owner's thread and touch only those two buffers, so owner and worker meet
 * only through the mutexes, the atomics and queued calls.
 */
#include "hidserialadapter.h"

#include "hidserialadapter_p.h"
#include "logcategories.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace qel {
namespace devices {
namespace zelvat {

namespace {
QString fromWide(std::wstring const& text)
{
    return QString::fromStdWString(text);
}
} // namespace

QList<DeviceInfo> availableHidDevices(ushort vendorId, ushort productId, QString const& driver,
                                      QString const& productFilter)
{
    QList<DeviceInfo> devices;
    // The filter goes through Latin-1 like the strings it is compared with did.
    QString const filter = QString::fromLatin1(productFilter.toLatin1());
    for (HidDeviceEntry const& entry : hidBackend()->enumerate(vendorId, productId)) {
        QString const serial = fromWide(entry.serialNumber);
        QString const manufacturer = fromWide(entry.manufacturer);
        QString const product = fromWide(entry.product);
        // An empty filter keeps every entry; otherwise the match is case-sensitive.
        if (!filter.isEmpty() && !product.contains(filter, Qt::CaseSensitive))
            continue;
        // With both strings empty the joined " " trims to empty, which sends the entry down the
        // fallback below.
        QString name = QStringLiteral("%1 %2").arg(manufacturer, product).trimmed();
        if (name.isEmpty()) {
            // An entry with no manufacturer, no product and no serial number gives nothing to show
            // or pick, so it is left out.
            if (serial.isEmpty())
                continue;
            // Ids are four hex digits, zero-padded: vendor id 0x1a becomes "0x001a".
            name = QStringLiteral("Unidentified Device (0x%1:0x%2)")
                       .arg(entry.vendorId, 4, 16, QLatin1Char('0'))
                       .arg(entry.productId, 4, 16, QLatin1Char('0'));
        }
        QJsonObject location;
        location.insert(QStringLiteral("path"), QString::fromUtf8(entry.path.c_str()));
        // These are the ids that were asked for, not the entry's own, so a call with 0 stores 0.
        location.insert(QStringLiteral("vid"), vendorId);
        location.insert(QStringLiteral("pid"), productId);
        // The location is compact JSON text, so it fits in DeviceInfo's string field.
        devices.append(DeviceInfo(DeviceInfo::UsbHid, driver,
                                  QString::fromUtf8(QJsonDocument(location).toJson(QJsonDocument::Compact)),
                                  name, serial));
    }
    return devices;
}

HidSerialAdapterPrivate::HidSerialAdapterPrivate(HidSerialAdapter* q)
    : q(q)
{
}

void HidSerialAdapterPrivate::stopWorker()
{
    // The worker checks running once per pass, so the join waits for at most one read time-out
    // plus one write.
    running = false;
    if (worker.joinable())
        worker.join();
}

void HidSerialAdapterPrivate::setDevice(std::unique_ptr<HidConnection> device)
{
    // The worker uses handle, so it must be joined before the handle is dropped.
    stopWorker();
    handle.reset();
    if (!device) {
        qCWarning(LogCHidSerial) << "HidSerialAdapter::setDevice called with nullptr.";
        return;
    }
    handle = std::move(device);
    // running must be set before the thread starts: an earlier stopWorker or reportError may have
    // left it false, and the new loop would end at once.
    running = true;
    worker = std::thread([this]() { run(); });
}

void HidSerialAdapterPrivate::reportError(QString const& text)
{
    qCWarning(LogCHidSerial).noquote() << text;
    // Clearing running ends the worker's loop after this pass; the queued close then joins it on
    // the owner's thread.
    running = false;
    HidSerialAdapter* const owner = q;
    QMetaObject::invokeMethod(
        owner,
        [owner, text]() {
            owner->setErrorString(text);
            owner->close();
        },
        Qt::QueuedConnection);
}

void HidSerialAdapterPrivate::run()
{
    HidSerialAdapter* const owner = q;
    while (running) {
        // Zeroed each pass so no bytes of an earlier report are left over.
        std::memset(reportBuffer, 0, sizeof reportBuffer);
        // The short time-out keeps the loop turning, so queued writes go out even when the device
        // sends nothing.
        int const result = handle->readTimeout(reportBuffer, ReportBytes, ReadTimeoutMs);
        if (result < 0) {
            reportError(
                QStringLiteral("Error while reading from USB device: %1").arg(fromWide(handle->error())));
        } else if (result > 0) {
            std::lock_guard<std::mutex> guard(readMutex);
            int const before = readBuffer.size();
            // Capped at the buffer size even if the back end reports more than it was asked for.
            readBuffer.append(reinterpret_cast<char const*>(reportBuffer), std::min(result, ReportBytes));
            // readyRead is queued only while open is set and bytes were actually added.
            if (open && readBuffer.size() != before) {
                QMetaObject::invokeMethod(
                    owner,
                    [owner]() {
                        // The adapter may have closed between queueing and running, so this is
                        // checked again on the owner's thread.
                        if (owner->isOpen())
                            emit owner->readyRead();
                    },
                    Qt::QueuedConnection);
            }
        }
        // One report per pass: 130 written bytes become three reports and need at least three
        // passes, each after a read of up to 1 ms.
        std::lock_guard<std::mutex> guard(writeMutex);
        if (!writeQueue.isEmpty()) {
            QByteArray const entry = writeQueue.takeFirst();
            int const written =
                handle->write(reinterpret_cast<unsigned char const*>(entry.constData()), entry.size());
            if (written < 0)
                reportError(
                    QStringLiteral("Error while writing to USB device: %1").arg(fromWide(handle->error())));
        }
    }
}

HidSerialAdapter::HidSerialAdapter(QObject* parent)
    : QIODevice(parent)
    , d(std::make_unique<HidSerialAdapterPrivate>(this))
{
    // hid_init happens when the back end is first used.
    hidBackend();
}

HidSerialAdapter::~HidSerialAdapter()
{
    // Cleared first so the worker stops queueing readyRead; QIODevice::close is not called, so
    // aboutToClose is not emitted.
    d->open = false;
    d->stopWorker();
    d->handle.reset();
}

void HidSerialAdapter::setUsbDevice(ushort vendorId, ushort productId, wchar_t* serialNumber)
{
    d->selection = HidSerialAdapterPrivate::ByIds;
    d->vendorId = vendorId;
    d->productId = productId;
    // A null serial number becomes an empty string, which open passes on as an empty wide string.
    d->serial = serialNumber ? QString::fromWCharArray(serialNumber) : QString();
}

void HidSerialAdapter::setUsbDevice(QString const& path)
{
    d->selection = HidSerialAdapterPrivate::ByPath;
    d->path = path;
}

void HidSerialAdapter::setUsbDevice(const char* path)
{
    d->selection = HidSerialAdapterPrivate::ByPath;
    // open turns the path back with toLatin1, so each byte of the path survives the round trip.
    d->path = path ? QString::fromLatin1(path) : QString();
}

bool HidSerialAdapter::isSequential() const
{
    // Reports arrive as a stream with no position to seek to.
    return true;
}

bool HidSerialAdapter::open(OpenMode mode)
{
    std::shared_ptr<HidBackend> const backend = hidBackend();
    std::unique_ptr<HidConnection> device;
    switch (d->selection) {
    case HidSerialAdapterPrivate::ByPath:
        device = backend->openPath(d->path.toLatin1().toStdString());
        break;
    case HidSerialAdapterPrivate::ByIds:
        device = backend->open(d->vendorId, d->productId, d->serial.toStdWString());
        break;
    case HidSerialAdapterPrivate::NothingSelected:
        // Opening "whatever hidapi finds first" could pick any HID device of the machine.
        break;
    }
    // Cleared before the new worker starts so it queues no readyRead until QIODevice::open has
    // succeeded.
    d->open = false;
    d->setDevice(std::move(device));
    // setDevice has already stopped the old worker and dropped its handle by now.
    if (!d->handle) {
        qCWarning(LogCHidSerial) << "HidSerialAdapter::open called without a valid USB device";
        // The device it had is gone, so the stream is over too.
        if (isOpen())
            QIODevice::close();
        return false;
    }
    bool const opened = QIODevice::open(mode);
    // open follows QIODevice's result, so the worker queues readyRead only when the device really
    // opened.
    d->open = opened;
    return opened;
}

void HidSerialAdapter::close()
{
    // QIODevice::close comes first so aboutToClose is emitted while the handle is still held.
    QIODevice::close();
    d->open = false;
    d->stopWorker();
    d->handle.reset();
}

qint64 HidSerialAdapter::bytesAvailable() const
{
    // The worker appends to readBuffer concurrently, so its size is read under the lock.
    std::lock_guard<std::mutex> guard(d->readMutex);
    // What a closed device still buffers cannot be read any more.
    return QIODevice::bytesAvailable() + (isOpen() ? d->readBuffer.size() : 0);
}

qint64 HidSerialAdapter::readData(char* data, qint64 maxSize)
{
    if (!d->handle) {
        QString const text = QStringLiteral("HidSerialAdapter::readData called without a valid USB device");
        qCWarning(LogCHidSerial).noquote() << text;
        setErrorString(text);
        return -1;
    }
    std::lock_guard<std::mutex> guard(d->readMutex);
    int const n = static_cast<int>(std::min<qint64>(d->readBuffer.size(), maxSize));
    // An empty buffer returns 0, meaning no data yet rather than the end of the stream.
    if (n <= 0)
        return 0;
    std::memcpy(data, d->readBuffer.constData(), static_cast<std::size_t>(n));
    d->readBuffer.remove(0, n);
    return n;
}

qint64 HidSerialAdapter::writeData(const char* data, qint64 len)
{
    if (!d->handle) {
        qCWarning(LogCHidSerial) << "HidSerialAdapter::writeData called without a valid USB device";
        return -1;
    }
    constexpr int Piece = HidSerialAdapterPrivate::ReportBytes;
    std::lock_guard<std::mutex> guard(d->writeMutex);
    // Each entry is 65 bytes: 130 bytes become pieces of 64, 64 and 2 at offsets 0, 64 and 128,
    // the last padded with zeros.
    for (qint64 offset = 0; offset < len; offset += Piece) {
        int const size = static_cast<int>(std::min<qint64>(Piece, len - offset));
        // Byte 0 is the report number of a device without numbered reports.
        QByteArray entry(Piece + 1, '\0');
        std::memcpy(entry.data() + 1, data + offset, static_cast<std::size_t>(size));
        d->writeQueue.append(entry);
    }
    // The whole length counts as written once it is queued, before the worker sends any of it.
    return len;
}

} // namespace zelvat
} // namespace devices
} // namespace qel
