// The program as a user starts it, headless with the driver plug-in, on a
// network where discovery answers for crowds of readers that never start up,
// for floods of made-up ones, or copies a reader's id: a well-behaved reader
// that appears is bound all the same, and only it.

#include "driverrig.h"
#include "hostilepeers.h"
#include "hostileprogram.h"
#include "testtime.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

using qel::emulator::ReaderEmulator;
using qel::test::bindBound;
using qel::test::clearedLogFolder;
using qel::test::closedPort;
using qel::test::DiscoveryPeers;
using qel::test::DroppingListener;
using qel::test::holdConnections;
using qel::test::linesPerSecond;
using qel::test::loopbackHost;
using qel::test::NeverAcceptingListener;
using qel::test::readerBound;
using qel::test::record;
namespace rid = qel::emulator::rid;

namespace {
const int Wait = qel::test::waitBound();

// Who stands before the good reader.
enum class Crowd
{
    Silent,           // accept the connection and never answer
    HalfAnswering,    // answer their capabilities and API version, then nothing
    Unreachable,      // addresses that drop the TCP handshake
    OneRecordSenders, // one sender (UDP socket) per made-up reader
    Dripping,         // send a log message of their own every second, answer nothing
    // One sender per loopback address, naming a port of that address which
    // accepts and stays silent, or which never accepts at all.
    SilentSenders,
    NeverAcceptingSenders,
    // One sender per loopback address, naming in turn a port that never
    // accepts, one that accepts and stays silent, and one that refuses.
    MixedSenders,
};

// Who else claims the good reader's id, from another port of its address.
enum class Copy
{
    Refusing,    // a port nobody listens on
    Silent,      // a port that accepts and never answers
    OtherReader, // a well-behaved reader of its own, with the same serial number
};
} // namespace

Q_DECLARE_METATYPE(Crowd)
Q_DECLARE_METATYPE(Copy)

class TestHostileNetwork : public qel::test::ProgramTestCase
{
    Q_OBJECT

private slots:
    void goodReaderBehindACrowd_data();
    void goodReaderBehindACrowd();
    void goodReaderBehindADiscoveryFlood();
    void copiedIdKeepsTheFirstReader_data();
    void copiedIdKeepsTheFirstReader();
};

// Readers that get in the way of a good one, announced before it: ones that
// accept the connection and never answer, ones that answer half their start-up,
// addresses that drop the handshake, and a table of discovered nodes filled by
// one sender per record. The good reader is bound within seconds of its first
// answer all the same, and none of the others is ever bound.
//
// More readers that start and never finish than are tried at once, and a full
// table of senders whose readers accept and never answer, hold the good reader
// back a little longer: it is bound within 15 s all the same.
void TestHostileNetwork::goodReaderBehindACrowd_data()
{
    QTest::addColumn<Crowd>("crowd");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("withinMs");
    // The senders answer all at once, the good reader last.
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("4 silent readers") << Crowd::Silent << 4 << 10000 << false;
    QTest::newRow("100 silent readers") << Crowd::Silent << 100 << 10000 << false;
    QTest::newRow("4 half-answering readers") << Crowd::HalfAnswering << 4 << 10000 << false;
    QTest::newRow("64 unreachable addresses") << Crowd::Unreachable << 64 << 10000 << false;
    QTest::newRow("300 one-record senders") << Crowd::OneRecordSenders << 300 << 10000 << false;
    QTest::newRow("200 half-answering readers") << Crowd::HalfAnswering << 200 << 15000 << false;
    QTest::newRow("130 dripping readers") << Crowd::Dripping << 130 << 15000 << false;
    QTest::newRow("256 senders on silent ports") << Crowd::SilentSenders << 256 << 15000 << false;
    QTest::newRow("256 senders on ports that never accept")
        << Crowd::NeverAcceptingSenders << 256 << 15000 << false;
    // A crowd answering at once is read off the socket before the reader's
    // answer behind it could be lost.
    QTest::newRow("256 senders on ports that never accept, all at once")
        << Crowd::NeverAcceptingSenders << 256 << 15000 << true;
    QTest::newRow("341 mixed senders, all at once") << Crowd::MixedSenders << 341 << 15000 << true;
}

void TestHostileNetwork::goodReaderBehindACrowd()
{
    QFETCH(Crowd, crowd);
    QFETCH(int, count);
    QFETCH(int, withinMs);
    QFETCH(bool, atOnce);

    DiscoveryPeers discovery;
    discovery.sendersAtOnce = atOnce;
    discovery.sendersFirst = atOnce;
    std::vector<std::unique_ptr<QTcpServer>> silent;
    QList<QTcpSocket*> held;
    std::vector<std::unique_ptr<ReaderEmulator>> halves;
    std::vector<std::unique_ptr<DroppingListener>> unreachable;
    std::vector<std::unique_ptr<NeverAcceptingListener>> neverAccepting;
    QTimer drip;
    drip.start(1000);
    for (int i = 0; i < count; ++i) {
        QString const id = QStringLiteral("A-crowd-%1").arg(i, 3, 10, QLatin1Char('0'));
        switch (crowd) {
        case Crowd::Silent: {
            silent.push_back(std::make_unique<QTcpServer>());
            QTcpServer& server = *silent.back();
            QVERIFY(server.listen(QHostAddress::LocalHost));
            holdConnections(server, held);
            discovery.readers << record(id, server.serverPort());
            break;
        }
        case Crowd::HalfAnswering: {
            // Its capabilities and API version, then nothing more.
            halves.push_back(qel::test::luminescenceReader());
            ReaderEmulator& half = *halves.back();
            for (uint16_t const id : half.supportedReports()) {
                if (id != rid::SupportedReports && id != rid::ApiVersion)
                    half.addFault(
                        qel::emulator::FaultRule::forReport(qel::emulator::FaultRule::Kind::DropAck, id));
            }
            QVERIFY(half.listen());
            discovery.readers << record(id, half.port());
            break;
        }
        case Crowd::Unreachable:
            unreachable.push_back(std::make_unique<DroppingListener>());
            QVERIFY(unreachable.back()->listen());
            discovery.readers << record(id, unreachable.back()->port());
            break;
        case Crowd::OneRecordSenders:
            // Made-up readers on ports that refuse.
            discovery.senders << record(id, closedPort());
            break;
        case Crowd::Dripping: {
            halves.push_back(qel::test::luminescenceReader());
            ReaderEmulator& dripping = *halves.back();
            dripping.addFault(qel::emulator::FaultRule());
            connect(&drip, &QTimer::timeout, &dripping, [&dripping]() {
                if (dripping.hasClient())
                    dripping.sendLogMessage(QByteArrayLiteral("still warming up"));
            });
            QVERIFY(dripping.listen());
            discovery.readers << record(id, dripping.port());
            break;
        }
        case Crowd::SilentSenders:
        case Crowd::NeverAcceptingSenders:
        case Crowd::MixedSenders: {
            constexpr quint16 port = 20999;
            QHostAddress const host = loopbackHost(i);
            if (crowd == Crowd::MixedSenders && i % 3 == 2) {
                // Nothing listens there: refused.
            } else if (crowd == Crowd::SilentSenders || (crowd == Crowd::MixedSenders && i % 3 == 1)) {
                silent.push_back(std::make_unique<QTcpServer>());
                QTcpServer& server = *silent.back();
                QVERIFY2(server.listen(host, port), qPrintable(host.toString()));
                holdConnections(server, held);
            } else {
                neverAccepting.push_back(std::make_unique<NeverAcceptingListener>());
                QVERIFY2(neverAccepting.back()->listen(host, port), qPrintable(host.toString()));
            }
            QJsonObject entry = record(id, port);
            // Nodes may send more keys than the program reads: records of a
            // few hundred bytes, which fill a receive buffer faster.
            if (crowd == Crowd::MixedSenders)
                entry.insert(QStringLiteral("notes"), QString(300, QLatin1Char('n')));
            discovery.senders << entry;
            discovery.senderAddresses << host;
            break;
        }
        }
    }
    std::unique_ptr<ReaderEmulator> const good = qel::test::luminescenceReader();
    // Readers are tried in the order of their locations: the good one comes
    // after every crowd reader on 127.0.0.1 (their ports are ephemeral ones,
    // below 61000).
    quint16 port = 65535;
    while (!good->listen(port) && port > 61000)
        --port;
    QVERIFY(good->port() > 61000);
    discovery.readers << record(QStringLiteral("Z-good"), good->port());
    // The reader appears once the senders have filled the table, or answers
    // behind all of them from the start.
    discovery.readersAnswer = discovery.senders.isEmpty() || atOnce;
    QVERIFY(discovery.bind());

    QProcess program;
    QByteArray output;
    QElapsedTimer running;
    running.start();
    startProgram(program, output);
    auto stop = qScopeGuard([&program]() {
        program.kill();
        program.waitForFinished(Wait);
    });
    if (!discovery.readersAnswer) {
        QTRY_VERIFY_WITH_TIMEOUT(
            output.contains("Too many discovered nodes") || output.count("New node A-crowd-") >= count, Wait);
        discovery.readersAnswer = true;
    }
    QTRY_VERIFY_WITH_TIMEOUT(readerBound(*good), Wait);
    qint64 const took = discovery.readersFirstAnswered.elapsed();
    QVERIFY2(took < qel::test::scaled(withinMs),
             qPrintable(QStringLiteral("bound %1 ms after its first answer").arg(took)));
    qInfo("bound %lld ms after its first answer", took);
    // The good reader is the only one ever bound.
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("Connected to device."), Wait);
    QCOMPARE(output.count("Connected to device."), 1);
    // However slow the machine, the crowd did not keep its places until the
    // readers' own bound on their start-up ran out.
    QByteArray const beforeBinding = output.left(output.indexOf("Connected to device."));
    QVERIFY(!beforeBinding.contains("did not finish its initialisation"));
    switch (crowd) {
    case Crowd::Silent:
        QVERIFY(!held.isEmpty());
        break;
    case Crowd::SilentSenders:
        QVERIFY(!held.isEmpty());
        Q_FALLTHROUGH();
    case Crowd::NeverAcceptingSenders:
    case Crowd::MixedSenders: {
        if (atOnce)
            break;
        // The good reader found the table full and took the place of a node
        // whose reader accepted and never answered.
        QByteArray const beforeAdmission = output.left(output.indexOf("New node Z-good"));
        QVERIFY(beforeAdmission.contains("Too many discovered nodes"));
        QVERIFY(beforeAdmission.contains("that could not be connected to dropped to make room"));
    } break;
    case Crowd::HalfAnswering: {
        // Each answered its half of the start-up, or the good reader was bound
        // before its turn came.
        auto const asked = [&halves]() {
            return std::count_if(halves.cbegin(), halves.cend(),
                                 [](auto const& half) { return !half->fromHost(rid::ApiVersion).isEmpty(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(asked() >= std::min(count, 128), Wait);
    } break;
    case Crowd::Dripping:
    case Crowd::Unreachable:
        break;
    case Crowd::OneRecordSenders: {
        // Refusing readers are held back, not tried again on every poll: with
        // the pause doubling from 2 s, a node is tried at most about
        // log2(t / 2 s + 1) + 1 times in t seconds, however slow the machine.
        QHash<QByteArray, int> tries;
        for (QByteArray const& line : output.split('\n')) {
            int const at = line.indexOf("Attempting to open device");
            if (at >= 0)
                ++tries[line.mid(at)];
        }
        int most = 0;
        for (int n : qAsConst(tries))
            most = qMax(most, n);
        double const seconds = running.elapsed() / 1000.0;
        int const bound = 2 + int(std::log2(seconds / 2 + 1));
        QVERIFY2(most <= bound,
                 qPrintable(QStringLiteral("a refusing node was tried %1 times in %2 s (at most %3)")
                                .arg(most)
                                .arg(seconds)
                                .arg(bound)));
    } break;
    }

    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(output.count("Connected to device."), 1);
}

// A host that answers every query for thousands of made-up readers fills the
// table of discovered nodes; a reader that answers for itself still gets in
// and is bound, and the refusals are summarised in the log.
void TestHostileNetwork::goodReaderBehindADiscoveryFlood()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    quint16 const refusingPort = closed.serverPort();
    closed.close();

    DiscoveryPeers discovery;
    for (int i = 0; i < 10000; ++i)
        discovery.flood << record(QStringLiteral("F-%1").arg(i, 5, 10, QLatin1Char('0')), refusingPort);
    std::unique_ptr<ReaderEmulator> const good = qel::test::luminescenceReader();
    QVERIFY(good->listen());
    discovery.readers << record(QStringLiteral("Z-good"), good->port());
    // The reader appears once the flood has filled the table.
    discovery.readersAnswer = false;
    QVERIFY(discovery.bind());

    QString const logFolder = clearedLogFolder();
    QProcess program;
    QByteArray output;
    startProgram(program, output);
    auto stop = qScopeGuard([&program]() {
        program.kill();
        program.waitForFinished(Wait);
    });
    // Thousands of refusals a second come out as a line and, later, their count.
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("... Too many discovered nodes repeated "), Wait);
    discovery.readersAnswer = true;
    QTRY_VERIFY_WITH_TIMEOUT(readerBound(*good), Wait);
    qint64 const took = discovery.readersFirstAnswered.elapsed();
    QVERIFY2(took < bindBound(), qPrintable(QStringLiteral("bound %1 ms after its first answer").arg(took)));

    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    QCOMPARE(program.exitCode(), 0);
    QFile log(QDir(logFolder).filePath(QStringLiteral("Kelvor 96 App.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QByteArray const text = log.readAll();
    QVERIFY(text.contains("... Too many discovered nodes repeated "));
    // A line a second at most, however long the flood went on (a second of
    // the clock may hold the end of one window and the start of the next).
    int const most = linesPerSecond(text, "Too many discovered nodes; ignoring node");
    QVERIFY2(most <= 2, qPrintable(QStringLiteral("%1 lines in a second").arg(most)));
}

void TestHostileNetwork::copiedIdKeepsTheFirstReader_data()
{
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<bool>("copyFirst");
    QTest::newRow("refusing copy after the reader") << Copy::Refusing << false;
    QTest::newRow("silent copy after the reader") << Copy::Silent << false;
    QTest::newRow("another reader after the reader") << Copy::OtherReader << false;
    QTest::newRow("refusing copy before the reader") << Copy::Refusing << true;
    QTest::newRow("silent copy before the reader") << Copy::Silent << true;
}

// Another host answers every query with the good reader's id and serial
// number and a port of its own, right after the reader or right before it:
// the reader is bound all the same, the copy is named in the log, and a
// reader behind a copy that came later is never bound.
void TestHostileNetwork::copiedIdKeepsTheFirstReader()
{
    QFETCH(Copy, copy);
    QFETCH(bool, copyFirst);

    std::unique_ptr<ReaderEmulator> const good = qel::test::luminescenceReader();
    QVERIFY(good->listen());
    std::unique_ptr<ReaderEmulator> const other = qel::test::luminescenceReader();
    QTcpServer silent;
    QList<QTcpSocket*> held;
    quint16 copiedPort = 0;
    switch (copy) {
    case Copy::Refusing:
        copiedPort = closedPort();
        break;
    case Copy::Silent:
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        holdConnections(silent, held);
        copiedPort = silent.serverPort();
        break;
    case Copy::OtherReader:
        QVERIFY(other->listen());
        copiedPort = other->port();
        break;
    }
    QString const id = QStringLiteral("Z-good\n00:00:00 forged");
    DiscoveryPeers discovery;
    discovery.readers << record(id, good->port());
    discovery.senders << record(id, copiedPort);
    discovery.sendersAtOnce = true;
    discovery.sendersFirst = copyFirst;
    QVERIFY(discovery.bind());

    QProcess program;
    QByteArray output;
    startProgram(program, output);
    auto stop = qScopeGuard([&program]() {
        program.kill();
        program.waitForFinished(Wait);
    });
    QTRY_VERIFY_WITH_TIMEOUT(readerBound(*good), Wait);
    qint64 const took = discovery.readersFirstAnswered.elapsed();
    QVERIFY2(took < qel::test::scaled(15000),
             qPrintable(QStringLiteral("bound %1 ms after its first answer").arg(took)));
    qInfo("bound %lld ms after its first answer", took);
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("Connected to device."), Wait);
    // The second place the id was claimed from is named, escaped.
    quint16 const second = copyFirst ? good->port() : copiedPort;
    QVERIFY(
        output.contains(QStringLiteral("Node Z-good\\x0A00:00:00 forged answered from 127.0.0.1:%1 as well")
                            .arg(second)
                            .toUtf8()));
    QVERIFY(!output.contains("\n00:00:00 forged"));
    if (copy == Copy::OtherReader)
        QVERIFY(!other->hasClient() && other->fromHost(rid::Status).isEmpty());

    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(output.count("Connected to device."), 1);
    if (copy == Copy::OtherReader)
        QVERIFY(other->fromHost(rid::Status).isEmpty());
}

QTEST_GUILESS_MAIN(TestHostileNetwork)
#include "tst_hostilenetwork.moc"
