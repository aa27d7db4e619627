#pragma once

#include "faultrule.h"
#include "frame.h"
#include "readermodel.h"

#include <QObject>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qel {
namespace emulator {

class ReaderEmulatorPrivate;

// An emulated reader that serves the 64-byte report protocol over TCP on the
// loopback interface, one host connection at a time. Each report id has a
// handler that answers from the reader model; later report families plug in
// through registerHandler(). Every report in either direction is recorded.
// Lives on one thread; all calls and signals happen there.
class ReaderEmulator : public QObject
{
    Q_OBJECT
public:
    // What the reader answers to one request: the ACK code and text, then the
    // data replies (their request-information word is filled in for them).
    struct Answer
    {
        uint16_t ackCode = ackcode::Ok;
        QByteArray text;
        std::vector<Frame> replies;
    };
    using Handler = std::function<Answer(Frame const& request)>;

    struct TrafficEntry
    {
        enum Direction
        {
            FromHost,
            ToHost,
        };
        Direction direction = FromHost;
        Frame frame;
    };

    explicit ReaderEmulator(ReaderModel model = ReaderModel::standard(), QObject* parent = nullptr);
    ~ReaderEmulator() override;

    // Listens on 127.0.0.1; port 0 picks a free one (read it back with port()).
    bool listen(quint16 port = 0);
    quint16 port() const;
    void close();
    bool hasClient() const;

    ReaderModel& model();
    void registerHandler(uint16_t reportId, Handler handler);
    void removeHandler(uint16_t reportId);
    // The handler of a report id (empty when there is none), so that a report
    // family can take over a report id and hand on what it does not serve.
    Handler handler(uint16_t reportId) const;
    // The capability list: every report id with a handler, ascending.
    std::vector<uint16_t> supportedReports() const;

    // Scales every emulated duration (fault delays, later measurement times).
    void setTimeScale(double factor);
    double timeScale() const;

    int addFault(FaultRule rule);
    void removeFault(int faultId);
    void clearFaults();

    // Control of the reader while it runs.
    void setPlateSlot(ReaderModel::Slot slot);
    void setOrientation(ReaderModel::Orientation orientation);
    void setTemperature(float celsius);
    void setErrorCode(uint8_t code);
    void setApiVersion(int version);
    void setDataFieldValue(uint16_t id, QByteArray value);
    void setPlateMap(QVector<float> values);
    // A log message of the reader, sent unasked as bulk reports.
    void sendLogMessage(QByteArray const& text);
    // Any report, as is (for example a request the reader opens itself).
    void sendRaw(Frame const& frame);
    // Reports that follow an answer after a while (measurement pages, progress);
    // the delay is scaled by timeScale().
    void sendLater(std::vector<Frame> frames, int delayMs);
    void disconnectClient();
    // Bytes written to the host that it has not taken yet (a flood that waits
    // for this to drop goes exactly as fast as the host reads).
    qint64 bytesToWrite() const;

    QVector<TrafficEntry> traffic() const;
    // Reports the host sent, optionally only those with one report id.
    QVector<Frame> fromHost(std::optional<uint16_t> reportId = std::nullopt) const;
    QVector<Frame> toHost(std::optional<uint16_t> reportId = std::nullopt) const;
    void clearTraffic();

signals:
    void clientConnected();
    void clientDisconnected();
    void frameReceived(quint16 reportId);
    void frameSent(quint16 reportId);

private:
    friend class ReaderEmulatorPrivate;
    std::unique_ptr<ReaderEmulatorPrivate> d;
};

// Answers of the standard reports (capabilities, data fields, files, procedures,
// status and information reports, heartbeat, abort); called by the constructor.
void installStandardHandlers(ReaderEmulator& emulator);

} // namespace emulator
} // namespace qel
