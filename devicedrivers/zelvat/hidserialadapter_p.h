#pragma once

#include "hidbackend.h"
#include "hidserialadapter.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace qel {
namespace devices {
namespace zelvat {

class HidSerialAdapterPrivate
{
public:
    enum Selection
    {
        NothingSelected = 0,
        ByIds = 1,
        ByPath = 2,
    };

    static constexpr int ReportBytes = 64;
    static constexpr int ReadTimeoutMs = 1;

    explicit HidSerialAdapterPrivate(HidSerialAdapter* q);

    // Stops any worker, closes any held device and, for a valid one, starts a
    // worker on it.
    void setDevice(std::unique_ptr<HidConnection> device);
    void stopWorker();
    void run();
    // Worker side: hands an error to the owner's thread, which sets the error
    // string and closes.
    void reportError(QString const& text);

    HidSerialAdapter* q;
    // Touched by the worker only while it runs; the owner joins before replacing it.
    std::unique_ptr<HidConnection> handle;
    Selection selection = NothingSelected;
    ushort vendorId = 0;
    ushort productId = 0;
    QString serial;
    QString path;
    QByteArray readBuffer;
    mutable std::mutex readMutex;
    QVector<QByteArray> writeQueue;
    std::mutex writeMutex;
    std::atomic<bool> running{true};
    // Set only while the worker may emit readyRead for new bytes.
    std::atomic<bool> open{false};
    unsigned char reportBuffer[ReportBytes] = {};
    std::thread worker;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
