// The HTTP/2 inspection of the SiLA front on its own: what a client may send
// on to gRPC, what waits for room, and what closes its connection.

#include "http2inspector.h"

#include <QTest>

#include <algorithm>

namespace {
// One HTTP/2 frame as a client sends it.
QByteArray frame(quint8 type, quint8 flags, quint32 stream, int length)
{
    QByteArray bytes;
    bytes.append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    bytes.append(char(type)).append(char(flags));
    bytes.append(char(stream >> 24))
        .append(char(stream >> 16))
        .append(char(stream >> 8))
        .append(char(stream));
    return bytes + QByteArray(length, 'x');
}

constexpr quint8 Data = 0x0;
constexpr quint8 Headers = 0x1;
constexpr quint8 Priority = 0x2;
constexpr quint8 RstStream = 0x3;
constexpr quint8 Settings = 0x4;
constexpr quint8 Ping = 0x6;
constexpr quint8 WindowUpdate = 0x8;
constexpr quint8 Continuation = 0x9;
constexpr quint8 EndStream = 0x1;
constexpr quint8 EndHeaders = 0x4;

using Verdict = qel::sila::Http2Inspector::Verdict;

struct Inspection
{
    int passed = 0;
    Verdict verdict = Verdict::Pass;
};

// Reads `sent` as the front does, in pieces of `chunk` bytes: what was not
// taken is given again with the next piece, until a frame waits or closes.
Inspection inspect(qel::sila::Http2Inspector& inspector, const QByteArray& sent, int chunk)
{
    Inspection seen;
    for (int read = 0; read < sent.size() && seen.verdict == Verdict::Pass;) {
        read = std::min(read + chunk, int(sent.size()));
        const auto result = inspector.feed(sent.constData() + seen.passed, std::size_t(read - seen.passed));
        seen.passed += int(result.passed);
        seen.verdict = result.verdict;
    }
    return seen;
}

// A frame with the given payload.
QByteArray frameOf(quint8 type, quint8 flags, quint32 stream, const QByteArray& payload)
{
    return frame(type, flags, stream, payload.size()).left(9) + payload;
}

QByteArray word(quint32 value)
{
    QByteArray bytes;
    bytes.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
    return bytes;
}

// The client's SETTINGS with INITIAL_WINDOW_SIZE.
QByteArray initialWindow(quint32 window)
{
    return frameOf(Settings, 0, 0, QByteArray("\x00\x04", 2) + word(window));
}

} // namespace

Q_DECLARE_METATYPE(qel::sila::Http2Inspector::Verdict)

class TestHttp2Inspector : public QObject
{
    Q_OBJECT

private slots:
    void http2Bounds_data();
    void http2Bounds();
    void callsEndWithTheServer();
    void resetsOverConnections();
    void windowUpdatesFollowTheWork();
    void resetsAfterTheFinalStatus();
    void windowsTheClientGrants_data();
    void windowsTheClientGrants();
};

void TestHttp2Inspector::http2Bounds_data()
{
    QTest::addColumn<QByteArray>("sent");
    // Bytes that may go on to the server, -1 for all.
    QTest::addColumn<int>("passed");
    QTest::addColumn<Verdict>("verdict");
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    const auto openStreams = [&](int count) {
        QByteArray bytes = preface;
        for (int i = 0; i < count; ++i) {
            bytes += frame(Headers, EndHeaders, quint32(1 + 2 * i), 40);
        }
        return bytes;
    };
    const auto resetStreams = [&](int count) {
        QByteArray bytes = preface;
        for (int i = 0; i < count; ++i) {
            bytes += frame(Headers, EndHeaders | EndStream, quint32(1 + 2 * i), 40) +
                     frame(RstStream, 0, quint32(1 + 2 * i), 4);
        }
        return bytes;
    };
    const auto controlFrames = [&](quint8 type, int length, int count) {
        QByteArray bytes = preface + frame(Headers, EndHeaders, 1, 40);
        for (int i = 0; i < count; ++i) {
            bytes += frame(type, 0, type == Data || type == Continuation ? 1 : 0, length);
        }
        return bytes;
    };
    const int call = frame(Headers, EndHeaders, 1, 40).size() + frame(Data, EndStream, 1, 5).size();
    QByteArray calls = preface;
    for (int i = 0; i < 2000; ++i) {
        calls += frame(Headers, EndHeaders, quint32(1 + 2 * i), 40) +
                 frame(Data, EndStream, quint32(1 + 2 * i), 5);
    }
    // 64,000 bytes of one block so far; the bound is 64 KiB.
    QByteArray block = preface + frame(Headers, 0, 1, 16000);
    for (int i = 0; i < 3; ++i) {
        block += frame(Continuation, 0, 1, 16000);
    }
    QTest::newRow("as many calls in flight as allowed")
        << calls.left(preface.size() + 32 * call) << -1 << Verdict::Pass;
    QTest::newRow("calls past the bound, none answered yet")
        << calls << preface.size() + 32 * call << Verdict::Hold;
    QTest::newRow("as many open streams as allowed") << openStreams(32) << -1 << Verdict::Pass;
    QTest::newRow("one open stream more") << openStreams(33) << openStreams(32).size() << Verdict::Hold;
    QTest::newRow("a burst of resets") << resetStreams(16) << -1 << Verdict::Pass;
    QTest::newRow("resets past the burst") << resetStreams(17) << 0 << Verdict::Close;
    QTest::newRow("pings within the bound") << controlFrames(Ping, 8, 1000) << -1 << Verdict::Pass;
    QTest::newRow("pings past the bound") << controlFrames(Ping, 8, 2000) << 0 << Verdict::Close;
    QTest::newRow("settings past the bound") << controlFrames(Settings, 0, 2000) << 0 << Verdict::Close;
    QTest::newRow("window updates past the bound")
        << controlFrames(WindowUpdate, 4, 2000) << 0 << Verdict::Close;
    QTest::newRow("priorities past the bound") << controlFrames(Priority, 5, 2000) << 0 << Verdict::Close;
    QTest::newRow("empty data past the bound") << controlFrames(Data, 0, 2000) << 0 << Verdict::Close;
    QTest::newRow("data with content") << controlFrames(Data, 1, 5000) << -1 << Verdict::Pass;
    QTest::newRow("a long header block that ends")
        << block + frame(Continuation, EndHeaders, 1, 1000) << -1 << Verdict::Pass;
    QTest::newRow("a header block without end")
        << block + frame(Continuation, 0, 1, 1000) + frame(Continuation, 0, 1, 16000) << 0 << Verdict::Close;
}

// What a client sends is read frame by frame, however the reads cut it.
void TestHttp2Inspector::http2Bounds()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, passed);
    QFETCH(Verdict, verdict);
    for (const int chunk : {1, 7, 4096}) {
        qel::sila::Http2Inspector inspector({});
        const Inspection seen = inspect(inspector, sent, chunk);
        const QString where = QStringLiteral("read in pieces of %1 bytes").arg(chunk);
        QVERIFY2(seen.verdict == verdict, qPrintable(where));
        if (verdict != Verdict::Close) {
            QVERIFY2(seen.passed == (passed < 0 ? sent.size() : passed), qPrintable(where));
        }
    }
}

// A call counts until the server has ended it, with its trailers or a reset,
// however its frames are cut; then the next waiting call goes on.
void TestHttp2Inspector::callsEndWithTheServer()
{
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    QByteArray calls = preface;
    for (int i = 0; i < 40; ++i) {
        calls += frame(Headers, EndHeaders, quint32(1 + 2 * i), 40) +
                 frame(Data, EndStream, quint32(1 + 2 * i), 5);
    }
    const int call = frame(Headers, EndHeaders, 1, 40).size() + frame(Data, EndStream, 1, 5).size();
    qel::sila::Http2Inspector inspector({});
    int passed = int(inspector.feed(calls.constData(), std::size_t(calls.size())).passed);
    QCOMPARE(passed, preface.size() + 32 * call);
    QCOMPARE(inspector.openStreams(), std::size_t(32));
    QCOMPARE(inspector.unfinishedRequests(), std::size_t(0));

    // Answers and headers of other calls end none; trailers cut in two do.
    const QByteArray answers = frame(Headers, EndHeaders, 1, 30) + frame(Data, 0, 1, 20) +
                               frame(Headers, EndHeaders | EndStream, 1, 12) + frame(RstStream, 0, 3, 4);
    inspector.served(answers.constData(), 50);
    QCOMPARE(inspector.openStreams(), std::size_t(32));
    inspector.served(answers.constData() + 50, std::size_t(answers.size() - 50));
    QCOMPARE(inspector.openStreams(), std::size_t(30));
    passed += int(inspector.feed(calls.constData() + passed, std::size_t(calls.size() - passed)).passed);
    QCOMPARE(passed, preface.size() + 34 * call);

    // A request not whole yet is waited for, and ends with the server too.
    qel::sila::Http2Inspector waiting({});
    const QByteArray unfinished = preface + frame(Headers, EndHeaders, 1, 40);
    QCOMPARE(waiting.feed(unfinished.constData(), std::size_t(unfinished.size())).verdict, Verdict::Pass);
    QCOMPARE(waiting.unfinishedRequests(), std::size_t(1));
    const QByteArray trailers = frame(Headers, EndHeaders | EndStream, 1, 12);
    waiting.served(trailers.constData(), std::size_t(trailers.size()));
    QCOMPARE(waiting.unfinishedRequests(), std::size_t(0));
    QCOMPARE(waiting.openStreams(), std::size_t(0));
}

// Resets spread over connections, each within its own bound, are bounded
// together: a connection past the shared budget waits for it and is not closed.
void TestHttp2Inspector::resetsOverConnections()
{
    // No refill within the test: only the burst counts.
    qel::sila::TokenBucket shared(24, 1e-9);
    bool open = false;
    qel::sila::Http2Inspector::Shared budget;
    budget.reset = [&] { return open || shared.take(); };
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    QByteArray resets = preface;
    for (int i = 0; i < 12; ++i) {
        resets +=
            frame(Headers, EndHeaders, quint32(1 + 2 * i), 40) + frame(RstStream, 0, quint32(1 + 2 * i), 4);
    }
    qel::sila::Http2Inspector first({}, budget);
    qel::sila::Http2Inspector second({}, budget);
    qel::sila::Http2Inspector third({}, budget);
    QCOMPARE(inspect(first, resets, 4096).verdict, Verdict::Pass);
    QCOMPARE(inspect(second, resets, 4096).verdict, Verdict::Pass);
    const Inspection held = inspect(third, resets, 4096);
    QCOMPARE(held.verdict, Verdict::Hold);
    QCOMPARE(held.passed, preface.size() + frame(Headers, EndHeaders, 1, 40).size());

    open = true;
    const auto rest = third.feed(resets.constData() + held.passed, std::size_t(resets.size() - held.passed));
    QCOMPARE(rest.verdict, Verdict::Pass);
    QCOMPARE(int(rest.passed), resets.size() - held.passed);
}

// A gRPC client grants window for each call and for the data it reads, many
// more than the bound on control frames over a busy connection's life; window
// updates without calls or data are counted.
void TestHttp2Inspector::windowUpdatesFollowTheWork()
{
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    qel::sila::Http2Inspector inspector({});
    QCOMPARE(inspector.feed(preface.constData(), std::size_t(preface.size())).verdict, Verdict::Pass);
    for (quint32 stream = 1; stream < 2 * 3000; stream += 2) {
        const QByteArray call = frame(Headers, EndHeaders | EndStream, stream, 40) +
                                frame(WindowUpdate, 0, stream, 4) + frame(WindowUpdate, 0, 0, 4);
        const auto result = inspector.feed(call.constData(), std::size_t(call.size()));
        QVERIFY2(result.verdict == Verdict::Pass, qPrintable(QString::number(stream)));
        const QByteArray answer =
            frame(Data, 0, stream, 20) + frame(Headers, EndHeaders | EndStream, stream, 12);
        inspector.served(answer.constData(), std::size_t(answer.size()));
    }
    const QByteArray updates = frame(WindowUpdate, 0, 0, 4).repeated(2000);
    QCOMPARE(inspect(inspector, updates, 4096).verdict, Verdict::Close);
}

// A client that cancels its calls as the server ends them (the cancel
// crosses, or follows, the final status) ends no call of the server's: its
// resets are not counted as resets, only as control frames. Resets of calls
// in flight still are.
void TestHttp2Inspector::resetsAfterTheFinalStatus()
{
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    qel::sila::Http2Inspector inspector({});
    QCOMPARE(inspector.feed(preface.constData(), std::size_t(preface.size())).verdict, Verdict::Pass);
    for (quint32 stream = 1; stream < 2 * 900; stream += 2) {
        const QByteArray call = frame(Headers, EndHeaders | EndStream, stream, 40);
        QCOMPARE(inspector.feed(call.constData(), std::size_t(call.size())).verdict, Verdict::Pass);
        const QByteArray status = frame(Headers, EndHeaders | EndStream, stream, 12);
        inspector.served(status.constData(), std::size_t(status.size()));
        const QByteArray cancel = frame(RstStream, 0, stream, 4);
        const auto result = inspector.feed(cancel.constData(), std::size_t(cancel.size()));
        QVERIFY2(result.verdict == Verdict::Pass, qPrintable(QString::number(stream)));
    }
    QCOMPARE(inspector.completedCalls(), std::size_t(900));

    QByteArray inFlight;
    for (quint32 stream = 1801; stream < 1801 + 2 * 17; stream += 2) {
        inFlight += frame(Headers, EndHeaders | EndStream, stream, 40) + frame(RstStream, 0, stream, 4);
    }
    QCOMPARE(inspect(inspector, inFlight, 4096).verdict, Verdict::Close);
}

void TestHttp2Inspector::windowsTheClientGrants_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<QByteArray>("sentAfter");
    QTest::addColumn<int>("blocked");
    QTest::addColumn<bool>("answersBlocked");

    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    const QByteArray calls =
        frame(Headers, EndHeaders | EndStream, 1, 40) + frame(Headers, EndHeaders | EndStream, 3, 40);
    const QByteArray answer = frame(Headers, EndHeaders, 1, 30) + frame(Data, 0, 1, 65535);
    QTest::newRow("the usual window")
        << preface + frame(Settings, 0, 0, 0) + calls << QByteArray() << QByteArray() << 0 << false;
    QTest::newRow("no window for answers")
        << preface + initialWindow(0) + calls << QByteArray() << QByteArray() << 2 << true;
    QTest::newRow("less than a frame for answers")
        << preface + initialWindow(100) + calls << QByteArray() << QByteArray() << 0 << true;
    QTest::newRow("a window raised for calls in flight")
        << preface + initialWindow(0) + calls << QByteArray() << initialWindow(65535) << 0 << false;
    QTest::newRow("the connection's window used up by an answer")
        << preface + calls << answer << QByteArray() << 2 << true;
    QTest::newRow("windows granted again")
        << preface + calls << answer
        << frameOf(WindowUpdate, 0, 1, word(65535)) + frameOf(WindowUpdate, 0, 0, word(65535)) << 0 << false;
    QTest::newRow("only the connection's window granted again")
        << preface + calls << answer << frameOf(WindowUpdate, 0, 0, word(65535)) << 1 << false;
}

// Calls whose answers the server cannot send, as the client grants them no
// window, are told from the others, however the frames are cut.
void TestHttp2Inspector::windowsTheClientGrants()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, served);
    QFETCH(QByteArray, sentAfter);
    QFETCH(int, blocked);
    QFETCH(bool, answersBlocked);
    for (const int chunk : {1, 5, 4096}) {
        qel::sila::Http2Inspector inspector({});
        QCOMPARE(inspect(inspector, sent, chunk).verdict, Verdict::Pass);
        inspector.served(served.constData(), std::size_t(served.size()));
        QCOMPARE(inspect(inspector, sentAfter, chunk).verdict, Verdict::Pass);
        QCOMPARE(int(inspector.blockedCalls()), blocked);
        QCOMPARE(inspector.answersBlocked(), answersBlocked);
    }
}

QTEST_GUILESS_MAIN(TestHttp2Inspector)
#include "tst_http2inspector.moc"
