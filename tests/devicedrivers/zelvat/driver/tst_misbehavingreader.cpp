// The program as a user starts it, headless with the driver plug-in, with a
// reader that misbehaves on purpose, or chatters, beside peers that send
// broken or unasked discovery records: the program keeps answering, its log
// stays bounded, clean and paced, and the session goes on.

#include "driverrig.h"
#include "hostilepeers.h"
#include "hostileprogram.h"
#include "testtime.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

using qel::emulator::Frame;
using qel::emulator::ReaderEmulator;
using qel::test::clearedLogFolder;
using qel::test::DiscoveryFlood;
using qel::test::DiscoveryPeers;
using qel::test::linesPerSecond;
using qel::test::mostLinesWithin;
using qel::test::readerBound;
using qel::test::record;
namespace rid = qel::emulator::rid;

namespace {
const int Wait = qel::test::waitBound();
// How long the program may take to quit on SIGTERM in the middle of a flood.
constexpr int QuitBound = 10000;
constexpr qint64 LogCap = 50 * 1024 * 1024;
// The flood goes as fast as the program reads: never more than this waits.
constexpr qint64 FloodBacklog = 64 * 1024;
// What the log may have of one kind of line within any minute of chatter:
// three a second, the reader's start included.
constexpr int MostLinesAMinute = 180;
QByteArray const Forged = QByteArrayLiteral("\r\n00:00:00 [ critical ] qel.ostrel: forged");

enum class Mode
{
    EndlessCapabilities, // capability pages that never reach the last one
    DeviceLogFlood,      // log messages without pause, each trying to forge a line
    UnaskedReplies,      // versions, capability pages, status and noise nobody asked for
    CraftedNames,        // data field names and values that try to forge log lines
    AllAtOnce,           // the last three together
};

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

class TestMisbehavingReader : public qel::test::ProgramTestCase
{
    Q_OBJECT

private slots:
    void programOutlastsAMisbehavingReader_data();
    void programOutlastsAMisbehavingReader();
    void logKeepsItsPaceUnderChatter();

private:
    void misbehave(Mode mode, ReaderEmulator& reader, QTimer& flood);
};

void TestMisbehavingReader::misbehave(Mode mode, ReaderEmulator& reader, QTimer& flood)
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

void TestMisbehavingReader::programOutlastsAMisbehavingReader_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("quitDuringFlood");
    QTest::newRow("endless capability list") << Mode::EndlessCapabilities << false;
    QTest::newRow("floods, unasked replies and crafted names") << Mode::AllAtOnce << false;
    QTest::newRow("quit in the middle of the flood") << Mode::AllAtOnce << true;
}

void TestMisbehavingReader::programOutlastsAMisbehavingReader()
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
    QByteArray output;
    startProgram(program, output);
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

// A bound reader that chatters (its own log messages and reports that the
// program NACKs) beside a hundred peers that send discovery records unasked:
// the log gets a line per kind and second and the count of the rest, so that
// no peer sets its pace, and the session goes on when the chatter ends.
void TestMisbehavingReader::logKeepsItsPaceUnderChatter()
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
    QTRY_VERIFY_WITH_TIMEOUT(readerBound(*good), Wait);
    // The program answers the chatter only as its credits come back, each time
    // behind all the chatter still on its way: on a quiet machine, where the
    // chatter runs at full pace, a NACK takes a second or two.
    int const ChatterWait = 4 * Wait;
    chatter.start();
    // The chatter (it starts once the reader is bound) goes on until each kind
    // has been summarised at least once: counts, not time, end it, and what is
    // checked of the log afterwards holds however long it went on.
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
        bursts >= 100 && datagrams >= 10000 && nacks >= 20 && summarised(),
        qPrintable(QStringLiteral("%1 bursts, %2 datagrams, %3 NACKs, %4 bytes of log, missing: %5")
                       .arg(bursts)
                       .arg(datagrams)
                       .arg(nacks)
                       .arg(log.size())
                       .arg(missing.join(QStringLiteral(", ")))),
        ChatterWait);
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
    // Thousands of messages, NACKs and datagrams a minute leave a few lines a
    // second, counted over any minute: the whole log's count grows with how
    // long the machine took.
    for (char const* kind : {"Ignoring a discovery datagram outside a scan from", " <-out--"}) {
        int const lines = text.count(kind);
        int const most = mostLinesWithin(text, kind, 60);
        QVERIFY2(
            lines > 0 && most <= MostLinesAMinute,
            qPrintable(QStringLiteral("%1: %2 lines, %3 within a minute").arg(kind).arg(lines).arg(most)));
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

QTEST_GUILESS_MAIN(TestMisbehavingReader)
#include "tst_misbehavingreader.moc"
