// The program as a user starts it, headless with the driver plug-in, on a
// network where one reader misbehaves on purpose and discovery answers with
// broken records: the program keeps answering, its log stays bounded and
// clean, and a well-behaved reader that appears is bound.

#include "driverrig.h"
#include "hostilepeers.h"
#include "programfolder.h"
#include "testtime.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

using qel::emulator::Frame;
using qel::emulator::ReaderEmulator;
using qel::test::bindBound;
using qel::test::closedPort;
using qel::test::DiscoveryFlood;
using qel::test::DiscoveryPeers;
using qel::test::DroppingListener;
using qel::test::holdConnections;
using qel::test::loopbackHost;
using qel::test::NeverAcceptingListener;
using qel::test::record;
namespace rid = qel::emulator::rid;

namespace {
const int Wait = qel::test::waitBound();
// How long the program may take to quit on SIGTERM in the middle of a flood.
constexpr int QuitBound = 10000;
constexpr qint64 LogCap = 50 * 1024 * 1024;
// The flood goes as fast as the program reads: never more than this waits.
constexpr qint64 FloodBacklog = 64 * 1024;
QByteArray const Forged = QByteArrayLiteral("\r\n00:00:00 [ critical ] qel.ostrel: forged");

enum class Mode
{
    EndlessCapabilities, // capability pages that never reach the last one
    DeviceLogFlood,      // log messages without pause, each trying to forge a line
    UnaskedReplies,      // versions, capability pages, status and noise nobody asked for
    CraftedNames,        // data field names and values that try to forge log lines
    AllAtOnce,           // the last three together
};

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

// The program's log folder, emptied.
QString clearedLogFolder()
{
    QString const folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                           QStringLiteral("/Library/Logs/Zelvat");
    QDir(folder).removeRecursively();
    return folder;
}

// The most lines containing `part` that the log has within one second.
int linesPerSecond(QByteArray const& log, QByteArray const& part)
{
    QHash<QByteArray, int> perSecond;
    int most = 0;
    for (QByteArray const& line : log.split('\n')) {
        if (line.contains(part))
            most = qMax(most, ++perSecond[line.left(8)]);
    }
    return most;
}

// How many lines the summaries "... <kind> repeated N times" say were left out.
qint64 leftOut(QByteArray const& log, QByteArray const& kind)
{
    QByteArray const start = "... " + kind + " repeated ";
    qint64 total = 0;
    for (QByteArray const& line : log.split('\n')) {
        int const at = line.indexOf(start);
        if (at >= 0)
            total += line.mid(at + start.size()).split(' ').first().toLongLong();
    }
    return total;
}

} // namespace

Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Crowd)
Q_DECLARE_METATYPE(Copy)

class TestHostileNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programOutlastsAMisbehavingReader_data();
    void programOutlastsAMisbehavingReader();
    void goodReaderBehindACrowd_data();
    void goodReaderBehindACrowd();
    void goodReaderBehindADiscoveryFlood();
    void copiedIdKeepsTheFirstReader_data();
    void copiedIdKeepsTheFirstReader();
    void logKeepsItsPaceUnderChatter();

private:
    // Starts the program headless in its folder; its output goes to `output`.
    void startProgram(QProcess& program, QByteArray& output);
    // The reader has been bound: connected, initialised and polled.
    static bool bound(ReaderEmulator const& reader);
    void misbehave(Mode mode, ReaderEmulator& reader, QTimer& flood);

    QString m_program;
    QTemporaryDir m_dir;
};

void TestHostileNetwork::initTestCase()
{
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
        QSKIP("The program discovers readers; run inside the private network namespace "
              "(QEL_PRIVATE_NETWORK=1).");
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("devicedrivers")));
    m_program = dir.filePath(QStringLiteral("Kelvor96App"));
    QVERIFY(QFile::copy(qel::test::besideProgram(QStringLiteral(QEL_APP_PROGRAM)), m_program));
    QVERIFY(QFile::copy(
        qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN)),
        dir.filePath(QStringLiteral("devicedrivers/") +
                     QFileInfo(qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN))).fileName())));
}

void TestHostileNetwork::misbehave(Mode mode, ReaderEmulator& reader, QTimer& flood)
{
    QRandomGenerator random(17);
    switch (mode) {
    case Mode::AllAtOnce:
        for (Mode const each : {Mode::DeviceLogFlood, Mode::UnaskedReplies, Mode::CraftedNames})
            misbehave(each, reader, flood);
        return;
    case Mode::EndlessCapabilities:
        reader.registerHandler(rid::SupportedReports, [](Frame const&) {
            ReaderEmulator::Answer answer;
            for (int i = 0; i < 500; ++i) {
                Frame page = Frame::withId(rid::SupportedReports);
                page.b[2] = 0;
                page.b[3] = 2;
                page.setU16(4, static_cast<uint16_t>(rid::Status + i));
                answer.replies.push_back(page);
            }
            return answer;
        });
        return;
    case Mode::DeviceLogFlood:
        connect(&flood, &QTimer::timeout, &reader, [&reader]() {
            if (!reader.hasClient() || reader.bytesToWrite() > FloodBacklog)
                return;
            for (int i = 0; i < 20; ++i)
                reader.sendLogMessage(QByteArrayLiteral("reader log") + Forged + QByteArray::number(i));
            reader.setProperty("bursts", reader.property("bursts").toInt() + 1);
        });
        return;
    case Mode::UnaskedReplies:
        // Mid-session: the host has initialised the reader and polls its status.
        connect(&flood, &QTimer::timeout, &reader, [&reader, random]() mutable {
            if (!reader.hasClient() || reader.bytesToWrite() > FloodBacklog ||
                !reader.property("statusPolled").toBool())
                return;
            for (int i = 0; i < 20; ++i) {
                auto const word = static_cast<uint16_t>(0x4000 | (random.generate() & 0x3FFF));
                Frame version = Frame::withId(rid::ApiVersion);
                version.setU16(2, 1);
                Frame page = Frame::withId(rid::SupportedReports);
                page.b[3] = 1;
                page.setU16(4, rid::SupportedReports);
                Frame status = Frame::withId(rid::Status);
                Frame noise;
                for (auto& byte : noise.b)
                    byte = static_cast<uint8_t>(random.generate());
                for (Frame frame : {version, page, status}) {
                    frame.setU16(qel::emulator::WordOffset, word);
                    reader.sendRaw(frame);
                }
                reader.sendRaw(noise);
            }
            reader.setProperty("bursts", reader.property("bursts").toInt() + 1);
        });
        return;
    case Mode::CraftedNames:
        for (uint16_t id = 40; id < 60; ++id) {
            qel::emulator::ReaderModel::DataField field;
            field.name = QByteArrayLiteral("Field") + Forged;
            field.type = qel::emulator::ReaderModel::String;
            field.value = QByteArrayLiteral("value") + Forged;
            reader.model().dataFields[id] = field;
        }
        return;
    }
}

void TestHostileNetwork::programOutlastsAMisbehavingReader_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("quitDuringFlood");
    QTest::newRow("endless capability list") << Mode::EndlessCapabilities << false;
    QTest::newRow("floods, unasked replies and crafted names") << Mode::AllAtOnce << false;
    QTest::newRow("quit in the middle of the flood") << Mode::AllAtOnce << true;
}

void TestHostileNetwork::programOutlastsAMisbehavingReader()
{
    QFETCH(Mode, mode);
    QFETCH(bool, quitDuringFlood);

    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    quint16 const refusingPort = closed.serverPort();
    closed.close();

    auto hostileReader = std::make_unique<ReaderEmulator>();
    ReaderEmulator& hostile = *hostileReader;
    QTimer flood;
    flood.setInterval(1);
    misbehave(mode, hostile, flood);
    int statusPolls = 0;
    connect(&hostile, &ReaderEmulator::frameReceived, this, [&hostile, &statusPolls](quint16 id) {
        if (id != rid::Status)
            return;
        ++statusPolls;
        hostile.setProperty("statusPolled", true);
    });
    connect(&hostile, &ReaderEmulator::clientConnected, this,
            [&hostile]() { hostile.setProperty("statusPolled", false); });
    QVERIFY(hostile.listen());
    bool const floods = mode != Mode::EndlessCapabilities && mode != Mode::CraftedNames;
    if (floods)
        flood.start();
    std::unique_ptr<ReaderEmulator> const good = qel::test::luminescenceReader();
    QVERIFY(good->listen());

    // Records that sort before the readers: a refused port, ports that are no
    // ports, and many hosts that refuse.
    DiscoveryFlood discovery;
    discovery.records = {record("A-refused", refusingPort), record("B-negative", -1),
                         record("B-large", 70000), record("C-hostile", hostile.port())};
    for (int i = 0; i < 20; ++i)
        discovery.records << record(QStringLiteral("D-fake-%1").arg(i, 2, 10, QLatin1Char('0')),
                                    refusingPort);
    QVERIFY(discovery.bind());

    QString const logFolder = clearedLogFolder();

    QProcess program;
    program.setWorkingDirectory(m_dir.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    connect(&program, &QProcess::readyRead, this, [&] { output += program.readAll(); });
    program.start(m_program, {QStringLiteral("--headless")});
    QVERIFY(program.waitForStarted(qel::test::waitBound()));
    auto stop = qScopeGuard([&program]() {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(qel::test::waitBound());
        }
    });

    // The misbehaviour has its turn: the hostile reader is connected to again
    // and again, or it is bound and floods the program.
    QSignalSpy connections(&hostile, &ReaderEmulator::clientConnected);
    QTRY_VERIFY_WITH_TIMEOUT(connections.count() >= (mode == Mode::EndlessCapabilities ? 2 : 1), Wait);
    if (mode != Mode::EndlessCapabilities)
        QTRY_VERIFY_WITH_TIMEOUT(statusPolls >= 1, Wait);
    // A flood goes only as fast as the program reads it: bursts keep going
    // out only while the program keeps taking them.
    if (floods)
        QTRY_VERIFY_WITH_TIMEOUT(hostile.property("bursts").toInt() >= 100, Wait);
    QVERIFY(program.state() == QProcess::Running);

    if (!quitDuringFlood) {
        // A well-behaved reader appears and the hostile one drops the connection.
        discovery.records << record(QStringLiteral("Z-good"), good->port());
        if (floods) {
            // A flooding reader goes away at once (its unsent backlog with it).
            flood.stop();
            hostileReader.reset();
        }
        // One that stays sorts first and is dropped whenever it is bound
        // again, until the program has heard of the good one and prefers it.
        QTimer dropper;
        connect(&dropper, &QTimer::timeout, this, [&hostileReader]() {
            if (hostileReader && hostileReader->hasClient())
                hostileReader->disconnectClient();
        });
        dropper.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(good->hasClient() && !good->fromHost(rid::Status).isEmpty(), Wait);
    }

    QElapsedTimer answered;
    answered.start();
    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    qint64 const quitMs = answered.elapsed();
    output += program.readAll();
    // A program that reads its backlog before it quits would take minutes; a
    // loaded small machine quits within seconds (bench_startup times it).
    QVERIFY2(quitMs < qel::test::scaled(QuitBound),
             qPrintable(QStringLiteral("SIGTERM took %1 ms").arg(quitMs)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(output.contains("Shutting down cleanly."));

    QStringList const logs = QDir(logFolder).entryList({QStringLiteral("*.log")}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QFile log(QDir(logFolder).filePath(logs.first()));
    QVERIFY(log.size() < LogCap);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QByteArray const text = log.readAll();
    QVERIFY(text.contains("End of log."));
    // Whatever the reader sent, it never started a line of its own.
    QVERIFY(!text.contains(Forged) && !output.contains(Forged));
    QVERIFY(!text.contains("\n00:00:00 [ critical ] qel.ostrel: forged"));
}

void TestHostileNetwork::startProgram(QProcess& program, QByteArray& output)
{
    program.setWorkingDirectory(m_dir.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    connect(&program, &QProcess::readyRead, this, [&program, &output] { output += program.readAll(); });
    program.start(m_program, {QStringLiteral("--headless")});
    QVERIFY(program.waitForStarted(Wait));
}

bool TestHostileNetwork::bound(ReaderEmulator const& reader)
{
    return reader.hasClient() && !reader.fromHost(rid::Status).isEmpty();
}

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
    QTRY_VERIFY_WITH_TIMEOUT(bound(*good), Wait);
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

// A bound reader that chatters (its own log messages and reports that the
// program NACKs) beside a hundred peers that send discovery records unasked:
// the log gets a line per kind and second and the count of the rest, so that
// no peer sets its pace, and the session goes on when the chatter ends.
void TestHostileNetwork::logKeepsItsPaceUnderChatter()
{
    DiscoveryPeers discovery;
    std::unique_ptr<ReaderEmulator> const good = qel::test::luminescenceReader();
    QVERIFY(good->listen());
    discovery.readers << record(QStringLiteral("Z-good"), good->port());
    QVERIFY(discovery.bind());

    QTimer chatter;
    chatter.setInterval(1);
    QRandomGenerator random(23);
    int bursts = 0;
    // The program's answers to the reports the reader opened.
    int nacks = 0;
    connect(good.get(), &ReaderEmulator::frameReceived, this, [&nacks](quint16 id) {
        if (id == rid::Ack)
            ++nacks;
    });
    connect(&chatter, &QTimer::timeout, good.get(), [&good, &bursts, &random]() {
        if (!good->hasClient() || good->bytesToWrite() > FloodBacklog)
            return;
        // The record of the traffic would grow with the flood.
        good->clearTraffic();
        for (int i = 0; i < 10; ++i) {
            good->sendLogMessage(QByteArrayLiteral("reader says ") + QByteArray::number(i));
            Frame noise;
            for (auto& byte : noise.b)
                byte = static_cast<uint8_t>(random.generate());
            noise.setU16(0, static_cast<uint16_t>(0x7000 | (random.generate() & 0x0FFF)));
            good->sendRaw(noise);
        }
        ++bursts;
    });
    std::vector<std::unique_ptr<QUdpSocket>> peers;
    for (int i = 0; i < 100; ++i) {
        peers.push_back(std::make_unique<QUdpSocket>());
        QVERIFY(peers.back()->bind(QHostAddress::LocalHost, 0));
    }
    int datagrams = 0;
    QByteArray const unasked =
        QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(record(QStringLiteral("Y-unasked"), 1)).toJson();
    connect(&chatter, &QTimer::timeout, this, [&]() {
        if (discovery.queryPort == 0)
            return;
        for (auto const& peer : peers)
            datagrams +=
                peer->writeDatagram(unasked, QHostAddress::LocalHost, discovery.queryPort) > 0 ? 1 : 0;
    });

    QString const logFolder = clearedLogFolder();
    QProcess program;
    QByteArray output;
    startProgram(program, output);
    auto stop = qScopeGuard([&program]() {
        program.kill();
        program.waitForFinished(Wait);
    });
    QTRY_VERIFY_WITH_TIMEOUT(bound(*good), Wait);
    chatter.start();
    // The chatter (it starts once the reader is bound) goes on until each kind
    // has been summarised at least once.
    QFile log(QDir(logFolder).filePath(QStringLiteral("Kelvor 96 App.log")));
    QStringList missing;
    auto const summarised = [&log, &missing]() {
        if (!log.isOpen() && !log.open(QIODevice::ReadOnly))
            return false;
        log.seek(0);
        QByteArray const text = log.readAll();
        missing.clear();
        for (char const* summary :
             {"... Ignoring a discovery datagram outside a scan repeated ",
              "... Device log message repeated ", "... Incoming report of an unknown id repeated ",
              "... Outgoing ACK of a report of an unknown id repeated "}) {
            if (!text.contains(summary))
                missing << QString::fromLatin1(summary);
        }
        return missing.isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        bursts >= 300 && datagrams >= 50000 && nacks >= 1000 && summarised(),
        qPrintable(QStringLiteral("%1 bursts, %2 datagrams, %3 NACKs, %4 bytes of log, missing: %5")
                       .arg(bursts)
                       .arg(datagrams)
                       .arg(nacks)
                       .arg(log.size())
                       .arg(missing.join(QStringLiteral(", ")))),
        Wait);
    chatter.stop();
    // The reader is still polled once what it sent has been read.
    good->clearTraffic();
    QTRY_VERIFY_WITH_TIMEOUT(!good->fromHost(rid::Status).isEmpty(), Wait);
    int const answered = nacks;
    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    QCOMPARE(program.exitCode(), 0);

    log.seek(0);
    QByteArray const text = log.readAll();
    // 3,000 messages and NACKs and 50,000 datagrams leave a few lines each.
    for (char const* kind : {"Ignoring a discovery datagram outside a scan from", " <-out--"}) {
        int const lines = text.count(kind);
        QVERIFY2(lines > 0 && lines < 600, qPrintable(QStringLiteral("%1: %2 lines").arg(kind).arg(lines)));
    }
    // A line per kind and second at most, also of what the program does on
    // the reader's account (asking for credits to send its answers).
    for (char const* part :
         {" <-out--  REP_ACK_INOUT", " --in--> 0x7", "Ignoring a discovery datagram outside a scan from",
          " <-out--  REP_DEVICE_DATA_READ_IN [0x0200] (index=DD_QUEUE_DEPTH",
          "now waiting for REP_DEVICE_DATA_READ_IN", "(DD_QUEUE_DEPTH [0x0007]) set to"}) {
        int const most = linesPerSecond(text, part);
        QVERIFY2(most <= 2, qPrintable(QStringLiteral("%1: %2 lines in a second").arg(part).arg(most)));
    }
    // The reader's own messages are kept apart, up to eight distinct ones a
    // second, each with the count of its repeats, and the count of the rest
    // (a second of the clock may hold the end of one window and the start of
    // the next).
    int const messages = linesPerSecond(text, "reader says ");
    QVERIFY2(messages <= 3 * 8, qPrintable(QStringLiteral("%1 device log lines in a second").arg(messages)));
    QVERIFY(text.contains(" other device log messages left out"));
    // The summaries count the rest: every NACK the reader got, and none for a
    // report it did not send.
    struct Trace
    {
        QByteArray line;
        QByteArray kind;
        qint64 atLeast;
    };
    qint64 const sent = qint64(bursts) * 10;
    for (Trace const& trace :
         {Trace{" <-out--  REP_ACK_INOUT", "Outgoing ACK of a report of an unknown id", answered},
          Trace{" --in--> 0x7", "Incoming report of an unknown id", answered},
          Trace{"reader says ", "Device log message", 1}}) {
        qint64 const total = text.count(trace.line) + leftOut(text, trace.kind);
        QVERIFY2(total >= trace.atLeast && total <= sent,
                 qPrintable(QStringLiteral("%1: %2 in all (%3 to %4)")
                                .arg(QString::fromLatin1(trace.line))
                                .arg(total)
                                .arg(trace.atLeast)
                                .arg(sent)));
    }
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
    QTRY_VERIFY_WITH_TIMEOUT(bound(*good), Wait);
    qint64 const took = discovery.readersFirstAnswered.elapsed();
    QVERIFY2(took < bindBound(), qPrintable(QStringLiteral("bound %1 ms after its first answer").arg(took)));

    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    QCOMPARE(program.exitCode(), 0);
    QFile log(QDir(logFolder).filePath(QStringLiteral("Kelvor 96 App.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QByteArray const text = log.readAll();
    QVERIFY(text.contains("... Too many discovered nodes repeated "));
    QVERIFY2(text.count("Too many discovered nodes; ignoring node") < 50,
             qPrintable(QString::number(text.count("Too many discovered nodes; ignoring node"))));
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
    QTRY_VERIFY_WITH_TIMEOUT(bound(*good), Wait);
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
