// The program as a user starts it, headless with the driver plug-in, on a
// network where one reader misbehaves on purpose and discovery answers with
// broken records: the program keeps answering, its log stays bounded and
// clean, and a well-behaved reader that appears is bound.

#include "driverrig.h"
#include "testtime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

QJsonObject record(QString const& id, QJsonValue const& port)
{
    return {{"id", id}, {"service", "device:com.zelvat.kelvor96"}, {"port", port}, {"serial", id}};
}

// Answers every discovery query with all its records, one datagram each.
class DiscoveryFlood : public QObject
{
public:
    bool bind()
    {
        connect(&m_socket, &QUdpSocket::readyRead, this, [this]() { answer(); });
        return m_socket.bind(QHostAddress::AnyIPv4, 7311,
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    }
    QList<QJsonObject> records;

private:
    void answer()
    {
        while (m_socket.hasPendingDatagrams()) {
            QNetworkDatagram const query = m_socket.receiveDatagram();
            for (auto const& entry : qAsConst(records))
                m_socket.writeDatagram(QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(entry).toJson(),
                                       query.senderAddress(), static_cast<quint16>(query.senderPort()));
        }
    }
    QUdpSocket m_socket;
};

// Answers discovery queries as several peers would: the flood's records from
// the socket the queries reach, the readers' own records from a socket of
// their own (another sender), first. Notes when the readers first answered.
class DiscoveryPeers : public QObject
{
public:
    bool bind()
    {
        connect(&m_socket, &QUdpSocket::readyRead, this, [this]() { answer(); });
        return m_socket.bind(QHostAddress::AnyIPv4, 7311,
                             QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
               m_readers.bind(QHostAddress::LocalHost, 0);
    }
    QList<QJsonObject> flood;
    QList<QJsonObject> readers;
    bool readersAnswer = true;
    QElapsedTimer readersFirstAnswered;

private:
    void answer()
    {
        while (m_socket.hasPendingDatagrams()) {
            QNetworkDatagram const query = m_socket.receiveDatagram();
            auto const port = static_cast<quint16>(query.senderPort());
            if (readersAnswer) {
                if (!readers.isEmpty() && !readersFirstAnswered.isValid())
                    readersFirstAnswered.start();
                for (auto const& entry : qAsConst(readers))
                    m_readers.writeDatagram(QByteArrayLiteral("QEL DISCO PARTY") +
                                                QJsonDocument(entry).toJson(),
                                            query.senderAddress(), port);
            }
            // Each answer starts further on in the flood: a receiver's buffer
            // holds only the first few hundred of them, and each scan should
            // bring nodes the table has not seen.
            for (int i = 0; i < flood.size(); ++i) {
                QJsonObject const& entry = flood.at((m_floodStart + i) % flood.size());
                m_socket.writeDatagram(QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(entry).toJson(),
                                       query.senderAddress(), port);
            }
            if (!flood.isEmpty())
                m_floodStart = (m_floodStart + 100) % flood.size();
        }
    }
    int m_floodStart = 0;
    QUdpSocket m_socket;
    QUdpSocket m_readers;
};

// How long a well-behaved reader may take to be bound after its first
// discovery answer, scaled for a loaded machine.
qint64 bindBound()
{
    int const factor = qBound(1, qEnvironmentVariableIntValue("QEL_TEST_TIME_FACTOR"), 10);
    return 10000LL * factor;
}
} // namespace

Q_DECLARE_METATYPE(Mode)

class TestHostileNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void programOutlastsAMisbehavingReader_data();
    void programOutlastsAMisbehavingReader();
    void goodReaderBehindSilentOnes();
    void goodReaderBehindADiscoveryFlood();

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
    QVERIFY(QFile::copy(QStringLiteral(QEL_APP_PROGRAM), m_program));
    QVERIFY(QFile::copy(QStringLiteral(QEL_ZELVAT_PLUGIN),
                        dir.filePath(QStringLiteral("devicedrivers/") +
                                     QFileInfo(QStringLiteral(QEL_ZELVAT_PLUGIN)).fileName())));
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

    QString const logFolder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                              QStringLiteral("/Library/Logs/Zelvat");
    QDir(logFolder).removeRecursively();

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

// Readers that accept the connection and never answer, announced before a
// good one: the good one is bound within seconds of its first answer all the
// same, not after the silent ones have used up their time one by one.
void TestHostileNetwork::goodReaderBehindSilentOnes()
{
    std::vector<std::unique_ptr<QTcpServer>> silent;
    QList<QTcpSocket*> held;
    DiscoveryPeers discovery;
    for (int i = 0; i < 4; ++i) {
        silent.push_back(std::make_unique<QTcpServer>());
        QTcpServer& server = *silent.back();
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [&server, &held]() {
            while (QTcpSocket* socket = server.nextPendingConnection())
                held << socket;
        });
        discovery.readers << record(QStringLiteral("A-silent-%1").arg(i), server.serverPort());
    }
    std::unique_ptr<ReaderEmulator> const good = qel::test::luminescenceReader();
    QVERIFY(good->listen());
    discovery.readers << record(QStringLiteral("Z-good"), good->port());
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
    QVERIFY2(took < bindBound(), qPrintable(QStringLiteral("bound %1 ms after its first answer").arg(took)));
    // The silent ones were tried too.
    QVERIFY(!held.isEmpty());

    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    QCOMPARE(program.exitCode(), 0);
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

    QString const logFolder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                              QStringLiteral("/Library/Logs/Zelvat");
    QDir(logFolder).removeRecursively();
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

QTEST_GUILESS_MAIN(TestHostileNetwork)
#include "tst_hostilenetwork.moc"
