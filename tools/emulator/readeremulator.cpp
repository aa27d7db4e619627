/*
 * Serves one host over TCP on the loopback interface. Incoming bytes are cut into 64-byte frames,
 * and each request goes to the handler registered for its report id. An ACK and the handler's
 * replies then go back, carrying the request's word. Fault rules, matched per request, can drop,
 * delay, reorder, alter or replace these answers, or close the connection. Every frame read, and
 * every frame actually written to a connected client, is appended to a traffic log that can be
 * queried by direction and report id.
 */
#include "readeremulator.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <map>

namespace qel {
namespace emulator {

class ReaderEmulatorPrivate
{
public:
    explicit ReaderEmulatorPrivate(ReaderEmulator* q, ReaderModel&& model)
        : q(q)
        , model(std::move(model))
    {
    }

    void acceptConnection();
    void readFrames();
    void handleRequest(Frame const& request);
    FaultRule* matchFault(Frame const& request);
    void write(Frame const& frame);
    void writeLater(std::vector<Frame> frames, int delayMs);

    ReaderEmulator* q;
    ReaderModel model;
    QTcpServer server;
    QPointer<QTcpSocket> client;
    QByteArray buffer;
    // Keyed by report id, so the supported list comes out in ascending order and registering an id
    // again replaces its handler.
    std::map<uint16_t, ReaderEmulator::Handler> handlers;
    std::map<int, FaultRule> faults;
    // Per rule id: how many requests matched its report id, and how often it fired. These drive
    // nth and times.
    std::map<int, int> faultMatches;
    std::map<int, int> faultFired;
    int nextFaultId = 1;
    double timeScale = 1.0;
    QVector<ReaderEmulator::TrafficEntry> traffic;
};

ReaderEmulator::ReaderEmulator(ReaderModel model, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<ReaderEmulatorPrivate>(this, std::move(model)))
{
    connect(&d->server, &QTcpServer::newConnection, this, [this]() { d->acceptConnection(); });
    installStandardHandlers(*this);
}

ReaderEmulator::~ReaderEmulator()
{
    if (d->client)
        d->client->abort();
}

bool ReaderEmulator::listen(quint16 port)
{
    return d->server.listen(QHostAddress::LocalHost, port);
}

quint16 ReaderEmulator::port() const
{
    return d->server.serverPort();
}

void ReaderEmulator::close()
{
    d->server.close();
    disconnectClient();
}

bool ReaderEmulator::hasClient() const
{
    return d->client && d->client->state() == QAbstractSocket::ConnectedState;
}

ReaderModel& ReaderEmulator::model()
{
    return d->model;
}

void ReaderEmulator::registerHandler(uint16_t reportId, Handler handler)
{
    d->handlers[reportId] = std::move(handler);
}

ReaderEmulator::Handler ReaderEmulator::handler(uint16_t reportId) const
{
    auto const found = d->handlers.find(reportId);
    return found == d->handlers.end() ? Handler() : found->second;
}

void ReaderEmulator::removeHandler(uint16_t reportId)
{
    d->handlers.erase(reportId);
}

std::vector<uint16_t> ReaderEmulator::supportedReports() const
{
    std::vector<uint16_t> ids;
    for (auto const& entry : d->handlers) {
        // With API version 0 the API version report is left out of the list, though its handler
        // stays.
        if (entry.first == rid::ApiVersion && d->model.apiVersion == 0)
            continue;
        ids.push_back(entry.first);
    }
    return ids;
}

void ReaderEmulator::setTimeScale(double factor)
{
    d->timeScale = factor;
}

double ReaderEmulator::timeScale() const
{
    return d->timeScale;
}

int ReaderEmulator::addFault(FaultRule rule)
{
    // Ids start at 1 and are never reused, not even after clearFaults, so counters kept for a
    // removed rule cannot reach a new one.
    int const id = d->nextFaultId++;
    d->faults[id] = std::move(rule);
    return id;
}

void ReaderEmulator::removeFault(int faultId)
{
    d->faults.erase(faultId);
}

void ReaderEmulator::clearFaults()
{
    d->faults.clear();
    d->faultMatches.clear();
    d->faultFired.clear();
}

void ReaderEmulator::setPlateSlot(ReaderModel::Slot slot)
{
    d->model.slot = slot;
}

void ReaderEmulator::setOrientation(ReaderModel::Orientation orientation)
{
    d->model.orientation = orientation;
}

void ReaderEmulator::setTemperature(float celsius)
{
    d->model.temperature = celsius;
}

void ReaderEmulator::setErrorCode(uint8_t code)
{
    d->model.errorCode = code;
}

void ReaderEmulator::setApiVersion(int version)
{
    d->model.apiVersion = version;
}

void ReaderEmulator::setDataFieldValue(uint16_t id, QByteArray value)
{
    d->model.dataFields[id].value = std::move(value);
}

void ReaderEmulator::setPlateMap(QVector<float> values)
{
    d->model.plateMap = std::move(values);
}

void ReaderEmulator::sendLogMessage(QByteArray const& text)
{
    uint32_t const total = static_cast<uint32_t>(text.size());
    // A 120-byte text goes out as three frames at offsets 0, 52 and 104, the last carrying 16
    // bytes; each frame repeats the total. An empty text sends nothing.
    for (uint32_t offset = 0; offset < total; offset += ChunkBytes) {
        Frame chunk = Frame::withId(rid::Bulk);
        chunk.setU32(2, offset);
        chunk.setU32(6, total);
        chunk.setText(10, ChunkBytes, text.mid(static_cast<int>(offset), ChunkBytes));
        d->write(chunk);
    }
}

void ReaderEmulator::sendRaw(Frame const& frame)
{
    d->write(frame);
}

void ReaderEmulator::sendLater(std::vector<Frame> frames, int delayMs)
{
    d->writeLater(std::move(frames), delayMs);
}

void ReaderEmulator::disconnectClient()
{
    if (d->client)
        d->client->disconnectFromHost();
}

qint64 ReaderEmulator::bytesToWrite() const
{
    return d->client ? d->client->bytesToWrite() : 0;
}

QVector<ReaderEmulator::TrafficEntry> ReaderEmulator::traffic() const
{
    return d->traffic;
}

QVector<Frame> ReaderEmulator::fromHost(std::optional<uint16_t> reportId) const
{
    QVector<Frame> frames;
    for (auto const& entry : d->traffic) {
        if (entry.direction == TrafficEntry::FromHost && (!reportId || entry.frame.id() == *reportId))
            frames.append(entry.frame);
    }
    return frames;
}

QVector<Frame> ReaderEmulator::toHost(std::optional<uint16_t> reportId) const
{
    QVector<Frame> frames;
    for (auto const& entry : d->traffic) {
        if (entry.direction == TrafficEntry::ToHost && (!reportId || entry.frame.id() == *reportId))
            frames.append(entry.frame);
    }
    return frames;
}

void ReaderEmulator::clearTraffic()
{
    d->traffic.clear();
}

void ReaderEmulatorPrivate::acceptConnection()
{
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        // The reader serves one host; a new connection replaces the old one.
        if (client)
            client->abort();
        client = socket;
        // Keeps a partial frame from the old connection from being joined to the new connection's
        // bytes.
        buffer.clear();
        QObject::connect(socket, &QTcpSocket::readyRead, q, [this]() { readFrames(); });
        QObject::connect(socket, &QTcpSocket::disconnected, q, [this, socket]() {
            socket->deleteLater();
            emit q->clientDisconnected();
        });
        emit q->clientConnected();
    }
}

void ReaderEmulatorPrivate::readFrames()
{
    if (!client)
        return;
    // Bytes wait here until a whole frame is there: 100 bytes give one frame and leave 36.
    buffer.append(client->readAll());
    while (buffer.size() >= FrameSize && client) {
        Frame const frame = Frame::fromBytes(buffer.left(FrameSize));
        buffer.remove(0, FrameSize);
        traffic.append({ReaderEmulator::TrafficEntry::FromHost, frame});
        emit q->frameReceived(frame.id());
        // ACKs and NACKs of the host answer reports the reader opened: only recorded.
        if (frame.id() != rid::Ack)
            handleRequest(frame);
    }
}

FaultRule* ReaderEmulatorPrivate::matchFault(Frame const& request)
{
    // Rules are tried in id order and the first that fires wins. Later rules do not count this
    // request toward their nth.
    for (auto& [id, rule] : faults) {
        if (rule.reportId && *rule.reportId != request.id())
            continue;
        // Counted before the nth and times checks, so a request skipped by nth, or past the limit,
        // still advances the count.
        int const seen = ++faultMatches[id];
        if (rule.nth != 0 && seen != rule.nth)
            continue;
        if (rule.times >= 0 && faultFired[id] >= rule.times)
            continue;
        ++faultFired[id];
        return &rule;
    }
    return nullptr;
}

void ReaderEmulatorPrivate::handleRequest(Frame const& request)
{
    FaultRule const* fault = matchFault(request);
    using Kind = FaultRule::Kind;
    // Disconnect and drop-ack return before the handler runs, so the request has no side effects.
    // The other kinds still let it run.
    if (fault && fault->kind == Kind::Disconnect) {
        client->disconnectFromHost();
        return;
    }
    if (fault && fault->kind == Kind::DropAck)
        return;

    ReaderEmulator::Answer answer;
    auto const handler = handlers.find(request.id());
    if (handler == handlers.end())
        answer.ackCode = ackcode::NotSupported;
    else
        answer = handler->second(request);
    // A NACK fault keeps the handler's side effects but replaces its code and text and sends no
    // replies.
    if (fault && fault->kind == Kind::Nack) {
        answer.ackCode = fault->ackCode;
        answer.text = fault->text;
        answer.replies.clear();
    }
    if (answer.ackCode != ackcode::Ok)
        answer.replies.clear();

    uint16_t word = request.word();
    // Flips the lowest request-id bit: word 0x0100 is echoed as 0x0180.
    if (fault && fault->kind == Kind::WrongEcho)
        word ^= 0x0080;
    Frame ack = Frame::withId(rid::Ack);
    ack.setU16(2, request.id());
    ack.setU16(4, answer.ackCode);
    // The ACK carries the request's report id at 2, the code at 4 and up to 56 text bytes from 6
    // to 61.
    ack.setText(6, 56, answer.text);
    ack.setWord(word);

    std::vector<Frame> frames{ack};
    if (!(fault && fault->kind == Kind::DropData)) {
        for (Frame reply : answer.replies) {
            // Replies carry the echoed word, whatever word the handler put there.
            reply.setWord(word);
            frames.push_back(reply);
        }
        // Only the replies are reversed; the ACK stays first.
        if (fault && fault->kind == Kind::WrongPageOrder)
            std::reverse(frames.begin() + 1, frames.end());
    }
    int const delay = fault && fault->kind == Kind::Delay ? fault->delayMs : 0;
    writeLater(std::move(frames), delay);
}

void ReaderEmulatorPrivate::writeLater(std::vector<Frame> frames, int delayMs)
{
    if (delayMs <= 0) {
        for (Frame const& frame : frames)
            write(frame);
        return;
    }
    // The frames are written when the timer fires, to whichever client is connected then.
    QTimer::singleShot(static_cast<int>(delayMs * timeScale), q, [this, frames = std::move(frames)]() {
        for (Frame const& frame : frames)
            write(frame);
    });
}

void ReaderEmulatorPrivate::write(Frame const& frame)
{
    // Frames with no connected client to receive them are dropped and do not appear in the traffic
    // log.
    if (!client || client->state() != QAbstractSocket::ConnectedState)
        return;
    client->write(frame.toBytes());
    traffic.append({ReaderEmulator::TrafficEntry::ToHost, frame});
    emit q->frameSent(frame.id());
}

} // namespace emulator
} // namespace qel
