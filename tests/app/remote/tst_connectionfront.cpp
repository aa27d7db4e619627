// The SiLA front between clients and gRPC, on its own: a fake backend on the
// Unix socket stands for gRPC and answers frames as the test tells it, clients
// come from several loopback addresses. Which connection gives its place up,
// how calls are shared out, and when a connection whose answers cannot be
// written is closed.

#include "connectionfront.h"

#include "testtime.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

using qel::sila::ConnectionFront;

namespace {
const QByteArray Preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
constexpr quint8 Data = 0x0;
constexpr quint8 Headers = 0x1;
constexpr quint8 Settings = 0x4;
constexpr quint8 Ping = 0x6;
constexpr quint8 WindowUpdate = 0x8;
constexpr quint8 EndStream = 0x1;
constexpr quint8 EndHeaders = 0x4;

QByteArray frame(quint8 type, quint8 flags, quint32 stream, const QByteArray& payload = {})
{
    QByteArray bytes;
    const int length = payload.size();
    bytes.append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    bytes.append(char(type)).append(char(flags));
    bytes.append(char(stream >> 24))
        .append(char(stream >> 16))
        .append(char(stream >> 8))
        .append(char(stream));
    return bytes + payload;
}

// The client's SETTINGS, granting each new stream `window` bytes when not negative.
QByteArray settings(int window)
{
    QByteArray payload;
    if (window >= 0) {
        payload.append(char(0)).append(char(4));
        payload.append(char(window >> 24))
            .append(char(window >> 16))
            .append(char(window >> 8))
            .append(char(window));
    }
    return frame(Settings, 0, 0, payload);
}

QByteArray windowUpdate(quint32 stream, quint32 increment)
{
    QByteArray payload;
    payload.append(char(increment >> 24))
        .append(char(increment >> 16))
        .append(char(increment >> 8))
        .append(char(increment));
    return frame(WindowUpdate, 0, stream, payload);
}

// A whole request, and the server's final status; their header blocks are
// not read by the front.
QByteArray call(quint32 stream)
{
    return frame(Headers, EndHeaders | EndStream, stream, QByteArray(12, 'h'));
}

QByteArray finalStatus(quint32 stream)
{
    return frame(Headers, EndHeaders | EndStream, stream, QByteArray(6, 't'));
}

int headersIn(QByteArray bytes)
{
    int count = 0;
    while (bytes.size() >= 9) {
        const int length = (quint8(bytes[0]) << 16) | (quint8(bytes[1]) << 8) | quint8(bytes[2]);
        count += bytes[3] == char(Headers) ? 1 : 0;
        bytes.remove(0, 9 + length);
    }
    return count;
}

// One end of a stream socket, blocking only within bounds.
class Socket
{
public:
    explicit Socket(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Socket() { close(); }
    Socket(Socket&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    Socket& operator=(Socket&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int fd() const { return m_fd; }
    bool send(const QByteArray& bytes) const
    {
        return ::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // Exactly `size` bytes, or what came before the bound or the end.
    QByteArray receive(int size, int bound = qel::test::scaled(10000)) const
    {
        QByteArray bytes;
        while (bytes.size() < size) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, bound) <= 0) {
                break;
            }
            char buffer[4096];
            const ssize_t n = ::recv(
                m_fd, buffer, std::min<std::size_t>(sizeof(buffer), std::size_t(size - bytes.size())), 0);
            if (n <= 0) {
                break;
            }
            bytes.append(buffer, int(n));
        }
        return bytes;
    }
    // What has come so far.
    QByteArray available() const
    {
        QByteArray bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT)) > 0) {
            bytes.append(buffer, int(n));
        }
        return bytes;
    }
    // Whether the other side has closed; waits for it up to `bound`.
    bool closedWithin(int bound) const
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, bound) <= 0) {
            return false;
        }
        char byte;
        return ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }
    void shutdownWrite() const { ::shutdown(m_fd, SHUT_WR); }
    void close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

// Four calls in flight, two of them for one address, and a band of one above
// them; two calls blocked, one of them for one address.
ConnectionFront::Limits fewCalls()
{
    ConnectionFront::Limits limits;
    limits.maximalCalls = 4;
    limits.maximalShareOfCalls = 0.5;
    limits.reservedCalls = 1;
    limits.reservedBand = 1;
    limits.maximalBlockedCalls = 2;
    return limits;
}

// A connection through the front: the client's socket and the one the fake
// gRPC accepted for it.
struct Relayed
{
    Socket client;
    Socket server;
    std::uint64_t number = 0;
};

// The front before a fake gRPC that accepts and answers as told.
class Front
{
public:
    explicit Front(ConnectionFront::Limits limits)
    {
        m_backend = m_folder.path().toStdString() + "/grpc.sock";
        m_listener = Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_backend.c_str(), sizeof(address.sun_path) - 1);
        if (::bind(m_listener.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listener.fd(), 64) != 0) {
            qFatal("The fake gRPC cannot listen on %s.", m_backend.c_str());
        }
        m_front.start("127.0.0.1", "0", m_backend, limits);
    }

    ConnectionFront& front() { return m_front; }

    // A new TCP connection from `source`; sends nothing yet.
    Socket open(const char* source) const
    {
        Socket client(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in own{};
        own.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &own.sin_addr);
        sockaddr_in front{};
        front.sin_family = AF_INET;
        front.sin_port = htons(quint16(m_front.port()));
        ::inet_pton(AF_INET, "127.0.0.1", &front.sin_addr);
        if (::bind(client.fd(), reinterpret_cast<const sockaddr*>(&own), sizeof(own)) != 0 ||
            ::connect(client.fd(), reinterpret_cast<const sockaddr*>(&front), sizeof(front)) != 0) {
            qFatal("Cannot connect from %s.", source);
        }
        return client;
    }

    // A client from `source` whose preface and SETTINGS reached gRPC and
    // that has gRPC's SETTINGS: a connection that carried bytes both ways.
    // Empty when the front refused it.
    std::unique_ptr<Relayed> connect(const char* source, int window = -1)
    {
        auto relayed = std::make_unique<Relayed>();
        relayed->client = open(source);
        const QByteArray hello = Preface + settings(window);
        relayed->client.send(hello);
        // Either gRPC is connected for it, or the front closes it at once.
        pollfd p[2] = {{m_listener.fd(), POLLIN, 0}, {relayed->client.fd(), POLLIN, 0}};
        if (::poll(p, 2, qel::test::scaled(10000)) <= 0 || p[1].revents != 0) {
            return nullptr;
        }
        sockaddr_un peer{};
        socklen_t length = sizeof(peer);
        relayed->server =
            Socket(::accept4(m_listener.fd(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC));
        relayed->number =
            ConnectionFront::connectionOf(m_backend, std::string("unix:") + peer.sun_path).value_or(0);
        if (relayed->server.receive(hello.size()) != hello) {
            return nullptr;
        }
        relayed->server.send(frame(Settings, 0, 0));
        if (relayed->client.receive(9).size() != 9) {
            return nullptr;
        }
        return relayed;
    }

    // A call that the server completes with its final status.
    static bool complete(Relayed& relayed, quint32 stream)
    {
        relayed.client.send(call(stream));
        return relayed.server.receive(call(stream).size()) == call(stream) &&
               relayed.server.send(finalStatus(stream)) &&
               relayed.client.receive(finalStatus(stream).size()) == finalStatus(stream);
    }

    // A call that reached the server, not answered.
    static bool start(Relayed& relayed, quint32 stream)
    {
        relayed.client.send(call(stream));
        return relayed.server.receive(call(stream).size()) == call(stream);
    }

private:
    QTemporaryDir m_folder;
    std::string m_backend;
    Socket m_listener;
    ConnectionFront m_front;
};

// Fills the table with `places`, each "<address> <what it did>[ holder]": one
// that is "silent" or "pinging" made no call, one "waiting" has its first call
// waiting for room, the others had one call completed, and "busy" and
// "busier" have one and two more in flight; a "holder" carries the lock. Empty
// when a place could not be taken.
std::vector<std::unique_ptr<Relayed>> fill(Front& front, const QStringList& places)
{
    std::vector<std::unique_ptr<Relayed>> relayed;
    for (const QString& place : places) {
        const QStringList parts = place.split(' ');
        relayed.push_back(front.connect(qPrintable(parts[0])));
        Relayed* connection = relayed.back().get();
        const QString what = parts[1];
        const bool served = what != "silent" && what != "pinging" && what != "waiting";
        if (!connection || (served && !Front::complete(*connection, 1)) ||
            ((what == "busy" || what == "busier") && !Front::start(*connection, 3)) ||
            (what == "busier" && !Front::start(*connection, 5))) {
            qWarning("No place for: %s", qPrintable(place));
            return {};
        }
        if (parts.contains("holder")) {
            front.front().protect(connection->number);
        }
    }
    // What the chatty ones say last makes them the most recently heard. A
    // waiting one's first call comes once the others fill the calls; the PING
    // sent with it shows that the front has read it.
    const QByteArray ping = frame(Ping, 0, 0, QByteArray(8, 'p'));
    for (int i = 0; i < places.size(); ++i) {
        Relayed& connection = *relayed[std::size_t(i)];
        if (places[i].contains("pinging")) {
            connection.client.send(ping);
        } else if (places[i].contains("waiting")) {
            connection.client.send(ping + call(1));
        } else {
            continue;
        }
        if (connection.server.receive(ping.size()) != ping || headersIn(connection.server.available()) != 0) {
            qWarning("Not read as it should be: %s", qPrintable(places[i]));
            return {};
        }
    }
    return relayed;
}

// The table the rows of a test fill: just room for their places. A
// connection that never had a call is within its grace for an hour, or from
// the start past it.
ConnectionFront::Limits tableOf(const QStringList& places, bool grace)
{
    ConnectionFront::Limits limits;
    limits.maximalConnections = std::size_t(places.size());
    limits.maximalShareOfAddress = 1;
    limits.evictableAfter = grace ? std::chrono::hours(1) : std::chrono::milliseconds(0);
    // Four calls in flight, from any addresses, leave no room for a fifth.
    limits.maximalCalls = 4;
    limits.maximalShareOfCalls = 1;
    limits.reservedBand = 0;
    return limits;
}

} // namespace

class TestConnectionFront : public QObject
{
    Q_OBJECT

private slots:
    void placeGivenUp_data();
    void placeGivenUp();
    void lockHolderComesBack_data();
    void lockHolderComesBack();
    void callsShared();
    void callsBlockedLater_data();
    void callsBlockedLater();
    void unwrittenAnswers_data();
    void unwrittenAnswers();
    void slowAnswers_data();
    void slowAnswers();
};

void TestConnectionFront::placeGivenUp_data()
{
    // Each place: "<address> <what it did>" as fill() takes it; the places
    // fill the table, in this order, then a newcomer comes from `newcomer`.
    QTest::addColumn<QStringList>("places");
    // Whether those that never had a call are still within their grace.
    QTest::addColumn<bool>("grace");
    QTest::addColumn<QString>("newcomer");
    // The place given up, -1 when the newcomer is refused.
    QTest::addColumn<int>("givenUp");

    QTest::newRow("one that never had a call goes before clients between calls, however chatty")
        << QStringList{"127.0.0.2 served", "127.0.0.2 pinging", "127.0.0.3 served", "127.0.0.3 served"}
        << false << "127.0.0.4" << 1;
    QTest::newRow("clients between calls keep their places against a newcomer of an address holding as many")
        << QStringList{"127.0.0.2 served", "127.0.0.3 served", "127.0.0.3 served", "127.0.0.2 served"}
        << false << "127.0.0.2" << -1;
    QTest::newRow("an address holding more gives its longest idle up, however recently served")
        << QStringList{"127.0.0.2 served", "127.0.0.2 served", "127.0.0.2 served", "127.0.0.4 served"}
        << false << "127.0.0.5" << 0;
    QTest::newRow("among busy ones, the address holding the most places and calls")
        << QStringList{"127.0.0.2 busy", "127.0.0.3 busy", "127.0.0.3 busy", "127.0.0.4 served"} << false
        << "127.0.0.5" << 1;
    QTest::newRow("busy ones stay against a newcomer of an address holding one place fewer")
        << QStringList{"127.0.0.2 busy", "127.0.0.2 busy", "127.0.0.3 busy", "127.0.0.4 served"} << false
        << "127.0.0.3" << -1;
    QTest::newRow("among busy ones of one address, the connection with the most calls")
        << QStringList{"127.0.0.2 busy", "127.0.0.2 busier", "127.0.0.3 served", "127.0.0.3 served"} << false
        << "127.0.0.4" << 1;
    QTest::newRow("a client whose first call waits for room is busy, not silent")
        << QStringList{"127.0.0.2 busier", "127.0.0.2 busy", "127.0.0.3 busy", "127.0.0.1 waiting"} << false
        << "127.0.0.4" << 0;
    QTest::newRow(
        "the lock holder keeps its place, even one that never had a call; its address gives another")
        << QStringList{"127.0.0.2 silent holder", "127.0.0.2 served", "127.0.0.2 served", "127.0.0.3 served"}
        << false << "127.0.0.4" << 1;
    QTest::newRow("silent churn from two addresses, all just come: the newest of the one holding most goes")
        << QStringList{"127.0.0.2 silent", "127.0.0.2 silent", "127.0.0.4 silent", "127.0.0.4 silent",
                       "127.0.0.4 silent"}
        << true << "127.0.0.5" << 4;
    QTest::newRow("a client sharing its address with another still comes before an address holding more")
        << QStringList{"127.0.0.2 served", "127.0.0.3 silent", "127.0.0.3 silent", "127.0.0.3 silent"} << true
        << "127.0.0.2" << 3;
    QTest::newRow("the address holding most pushes neither its clients between calls nor its just come out")
        << QStringList{"127.0.0.2 served", "127.0.0.2 silent", "127.0.0.2 silent", "127.0.0.3 served"} << true
        << "127.0.0.2" << -1;
}

// When the table is full, a newcomer from an address holding fewer places
// than another takes one of that address's, the one that has done least for
// it; the address holding the most only recycles its own that never had a
// call, and the lock holder keeps its place.
void TestConnectionFront::placeGivenUp()
{
    QFETCH(QStringList, places);
    QFETCH(bool, grace);
    QFETCH(QString, newcomer);
    QFETCH(int, givenUp);

    Front front(tableOf(places, grace));
    const std::vector<std::unique_ptr<Relayed>> relayed = fill(front, places);
    QVERIFY(!relayed.empty());

    const std::unique_ptr<Relayed> coming = front.connect(qPrintable(newcomer));
    if (givenUp < 0) {
        QVERIFY(!coming);
    } else {
        QVERIFY(coming);
        QVERIFY(relayed[std::size_t(givenUp)]->client.closedWithin(qel::test::scaled(10000)));
    }
    for (int i = 0; i < places.size(); ++i) {
        if (i != givenUp) {
            QVERIFY2(!relayed[std::size_t(i)]->client.closedWithin(0), qPrintable(places[i]));
        }
    }
}

void TestConnectionFront::lockHolderComesBack_data()
{
    // The places as placeGivenUp's; the holder's connection drops, a client
    // of `churn` (if any) takes the place at once and makes a call, then the
    // holder comes back.
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<bool>("grace");
    QTest::addColumn<QString>("churn");

    QTest::newRow("while another address keeps the table full of clients between calls")
        << QStringList{"127.0.0.3 served holder", "127.0.0.2 served", "127.0.0.2 served", "127.0.0.2 served"}
        << false << "127.0.0.2";
    QTest::newRow("while clients of its own address reconnect as fast as they can")
        << QStringList{"127.0.0.2 served holder", "127.0.0.2 silent", "127.0.0.2 silent", "127.0.0.3 served"}
        << true << "127.0.0.2";
    QTest::newRow("while others of its own address hold its share of calls")
        << QStringList{"127.0.0.2 served holder", "127.0.0.2 busier", "127.0.0.3 busier", "127.0.0.4 served"}
        << false << "";
}

// A lock holder whose connection dropped finds a place again, and room for
// its calls, whatever fills the table: the server stays locked to it
// meanwhile.
void TestConnectionFront::lockHolderComesBack()
{
    QFETCH(QStringList, places);
    QFETCH(bool, grace);
    QFETCH(QString, churn);

    ConnectionFront::Limits limits = tableOf(places, grace);
    limits.maximalShareOfCalls = 0.5;
    limits.reservedBand = 1;
    limits.reservedCalls = 1;
    Front front(limits);
    std::vector<std::unique_ptr<Relayed>> relayed = fill(front, places);
    QVERIFY(!relayed.empty());
    relayed[0]->client.close();
    QVERIFY(relayed[0]->server.closedWithin(qel::test::scaled(10000)));
    std::unique_ptr<Relayed> taken;
    if (!churn.isEmpty()) {
        taken = front.connect(qPrintable(churn));
        QVERIFY(taken);
        QVERIFY(Front::complete(*taken, 1));
    }

    const std::unique_ptr<Relayed> back = front.connect(qPrintable(places[0].section(' ', 0, 0)));
    QVERIFY(back);
    QVERIFY(Front::complete(*back, 1));
}

// Calls whose answers cannot be written (no window) hold a call thread each:
// they get a small share of the calls, half of it per address, however many
// connections ask; clients that read share the rest by address, and a band
// above it stays for an address that has next to none.
void TestConnectionFront::callsShared()
{
    ConnectionFront::Limits limits = fewCalls();
    Front front(limits);
    std::vector<std::unique_ptr<Relayed>> blocked;
    for (const char* source : {"127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.3"}) {
        blocked.push_back(front.connect(source, 0));
        QVERIFY(blocked.back());
        blocked.back()->client.send(call(1) + call(3));
    }
    const std::unique_ptr<Relayed> reader = front.connect("127.0.0.4");
    QVERIFY(reader);
    reader->client.send(call(1) + call(3) + call(5));
    QCOMPARE(headersIn(reader->server.receive(2 * call(1).size())), 2);
    const std::unique_ptr<Relayed> newcomer = front.connect("127.0.0.5");
    QVERIFY(newcomer);
    QVERIFY(Front::start(*newcomer, 1));

    // By now the front has read every call sent before: one of each
    // blocked address went on, no more of the reader's.
    int fromFirst = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        fromFirst += headersIn(blocked[i]->server.available());
    }
    QCOMPARE(fromFirst, 1);
    QCOMPARE(headersIn(blocked[3]->server.available()), 1);
    QCOMPARE(headersIn(reader->server.available()), 0);

    // Calls that end make room for one that waited.
    reader->server.send(finalStatus(1));
    newcomer->server.send(finalStatus(1));
    QCOMPARE(headersIn(reader->server.receive(call(5).size())), 1);
}

void TestConnectionFront::callsBlockedLater_data()
{
    // Calls of one connection, all let through while the client granted
    // windows, then blocked when the server's answers used the whole window.
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("holder");
    // Whether the front ends that connection, and whether a reading client of
    // the same address then gets its call through.
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("neighbourGoesOn");

    QTest::newRow("past the share of blocked calls, their connection ends") << 2 << false << true << true;
    QTest::newRow("within that share, they stay and leave room") << 1 << false << false << true;
    QTest::newRow("the lock holder's stay; the first call of another of its address goes on")
        << 2 << true << false << true;
}

// Calls whose answers could be written when they went on, and then not (the
// client stopped granting windows), count as blocked: past their share they
// would keep a reading client of their own address from any call until the
// bound on unwritten answers ends them.
void TestConnectionFront::callsBlockedLater()
{
    QFETCH(int, calls);
    QFETCH(bool, holder);
    QFETCH(bool, ended);
    QFETCH(bool, neighbourGoesOn);

    ConnectionFront::Limits limits = fewCalls();
    limits.answersTimeout = std::chrono::hours(1);
    Front front(limits);
    const std::unique_ptr<Relayed> stalled = front.connect("127.0.0.2");
    QVERIFY(stalled);
    if (holder) {
        front.front().protect(stalled->number);
    }
    for (int i = 0; i < calls; ++i) {
        QVERIFY(Front::start(*stalled, quint32(1 + 2 * i)));
    }
    // The whole connection window of 65,535 bytes, in frames of the default
    // size; the client reads none of it.
    QByteArray answer;
    for (int left = 65535; left > 0; left -= 16384) {
        answer += frame(Data, 0, 1, QByteArray(std::min(left, 16384), 'd'));
    }
    QVERIFY(stalled->server.send(answer));

    const std::unique_ptr<Relayed> neighbour = front.connect("127.0.0.2");
    QVERIFY(neighbour);
    neighbour->client.send(call(1));
    // A client of another address gets its call through: by then the front
    // has read the answers and the neighbour's call.
    const std::unique_ptr<Relayed> other = front.connect("127.0.0.3");
    QVERIFY(other);
    QVERIFY(Front::start(*other, 1));
    if (neighbourGoesOn) {
        QCOMPARE(headersIn(neighbour->server.receive(call(1).size())), 1);
    } else {
        QCOMPARE(headersIn(neighbour->server.available()), 0);
    }
    QCOMPARE(stalled->server.closedWithin(ended ? qel::test::scaled(10000) : 0), ended);
}

void TestConnectionFront::unwrittenAnswers_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("answersTimeout");
    QTest::addColumn<bool>("clientLeaves");
    // Whether the front ends the connection, else it answers.
    QTest::addColumn<bool>("ended");

    QTest::newRow("answers without window past the bound") << 0 << 200 << false << true;
    QTest::newRow("a client gone, leaving answers no window") << 0 << 3600000 << true << true;
    QTest::newRow("a client that ended its side still gets its answers") << 65535 << 3600000 << true << false;
}

// A connection whose answers cannot be written is closed after a bound, at
// once when its client has gone and can grant no window any more; the call
// threads its calls held are free again.
void TestConnectionFront::unwrittenAnswers()
{
    QFETCH(int, window);
    QFETCH(int, answersTimeout);
    QFETCH(bool, clientLeaves);
    QFETCH(bool, ended);

    ConnectionFront::Limits limits;
    limits.answersTimeout = std::chrono::milliseconds(answersTimeout);
    Front front(limits);
    const std::unique_ptr<Relayed> relayed = front.connect("127.0.0.2", window);
    QVERIFY(relayed);
    QVERIFY(Front::start(*relayed, 1));
    if (clientLeaves) {
        relayed->client.shutdownWrite();
    }
    if (ended) {
        QVERIFY(relayed->server.closedWithin(qel::test::scaled(10000)));
    } else {
        QVERIFY(relayed->server.send(finalStatus(1)));
        QCOMPARE(relayed->client.receive(finalStatus(1).size()), finalStatus(1));
    }
}

void TestConnectionFront::slowAnswers_data()
{
    // Bytes of window the client grants the answer each time it has taken
    // what it granted last, and how many times.
    QTest::addColumn<int>("grant");
    QTest::addColumn<int>("times");
    QTest::addColumn<bool>("ended");

    // However long, until the front ends it.
    QTest::newRow("an answer trickled a byte at a time") << 1 << -1 << true;
    QTest::newRow("a long answer taken a window at a time") << 65535 << 8 << false;
}

// An answer that its client takes slower than the floor rate, after it ran out
// of window, counts as one that cannot be written: the connection is closed
// past the bound on unwritten answers although each byte goes out.
void TestConnectionFront::slowAnswers()
{
    QFETCH(int, grant);
    QFETCH(int, times);
    QFETCH(bool, ended);

    ConnectionFront::Limits limits;
    limits.answersTimeout = std::chrono::milliseconds(300);
    limits.answersFloorPeriod = std::chrono::milliseconds(100);
    limits.answersFloorRate = 256 * 1024;
    Front front(limits);
    const std::unique_ptr<Relayed> relayed = front.connect("127.0.0.2");
    QVERIFY(relayed);
    // The connection's window never runs out; the call's, of 65,535 bytes,
    // does with the first part of the answer.
    const QByteArray ample = windowUpdate(0, 1 << 30);
    relayed->client.send(ample);
    QCOMPARE(relayed->server.receive(ample.size()), ample);
    QVERIFY(Front::start(*relayed, 1));
    QByteArray first;
    for (int left = 65535; left > 0; left -= 16384) {
        first += frame(Data, 0, 1, QByteArray(std::min(left, 16384), 'd'));
    }
    QVERIFY(relayed->server.send(first));
    QCOMPARE(relayed->client.receive(first.size()).size(), first.size());

    QElapsedTimer bound;
    bound.start();
    bool closed = false;
    for (int i = 0; i != times && !closed && bound.elapsed() < qel::test::scaled(10000); ++i) {
        QByteArray part;
        for (int left = grant; left > 0; left -= 16384) {
            part += frame(Data, 0, 1, QByteArray(std::min(left, 16384), 'd'));
        }
        const QByteArray update = windowUpdate(1, quint32(grant));
        closed = !relayed->client.send(update) || relayed->server.receive(update.size()) != update ||
                 !relayed->server.send(part) || relayed->client.receive(part.size()) != part;
    }
    if (ended) {
        QVERIFY(closed || relayed->client.closedWithin(0));
    } else {
        QVERIFY(!closed);
        QVERIFY(relayed->server.send(finalStatus(1)));
        QCOMPARE(relayed->client.receive(finalStatus(1).size()), finalStatus(1));
    }
}

QTEST_GUILESS_MAIN(TestConnectionFront)
#include "tst_connectionfront.moc"
