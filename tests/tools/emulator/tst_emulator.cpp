// The emulated reader, held against the shared byte fixtures from the reader's
// side, with its fault knobs, traffic record, control and discovery.

#include "../../fixtures/reports/reportfixture.h"
#include "testtime.h"

#include "discoveryresponder.h"
#include "emulatorcommands.h"
#include "emulatoroptions.h"
#include "luminescencehandlers.h"
#include "readeremulator.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

using namespace qel::emulator;
using Setup = std::function<void(ReaderEmulator&)>;
// Lets the Setup callback type be a data column, so that addColumn<Setup> and QFETCH(Setup, ...)
// in answersMatchFixtures can carry a per-row change to the emulator.
Q_DECLARE_METATYPE(Setup)

namespace {
// The same named byte fixtures serve as requests the host sends and as the exact replies expected
// back, so the emulator is checked against the bytes the reader's side is tested with.
Frame fixture(QString const& name)
{
    return Frame::fromBytes(qel::fixtures::reportFixture(name));
}

// The host end of the connection, reading whole reports.
class RawHost
{
public:
    // Connecting only starts here; connected() waits for it, so every test calls that before
    // sending.
    explicit RawHost(quint16 port) { socket.connectToHost(QHostAddress::LocalHost, port); }

    // True at once if the connection is already up, otherwise blocks for at most the scaled wait
    // bound.
    bool connected()
    {
        return socket.state() == QAbstractSocket::ConnectedState ||
               socket.waitForConnected(qel::test::waitBound());
    }
    // The bytes go out when the event loop turns, which the QTRY_ macros and signal waits in the
    // tests do.
    void send(Frame const& frame) { socket.write(frame.toBytes()); }

    // Everything received so far, as whole reports.
    QVector<Frame> const& frames()
    {
        // Drains whatever has arrived into the buffer on every call, so a report split across
        // reads is kept until the rest comes.
        buffer.append(socket.readAll());
        // Cuts whole FrameSize reports off the front; if one and a half reports have arrived, one
        // is added to received and the half waits in the buffer.
        while (buffer.size() >= FrameSize) {
            received.append(Frame::fromBytes(buffer.left(FrameSize)));
            buffer.remove(0, FrameSize);
        }
        // Returns the growing list of every report so far, so repeated calls inside QTRY_ macros
        // both poll for new bytes and keep the earlier reports at their indexes.
        return received;
    }

    // Public so that a test can watch its disconnected signal.
    QTcpSocket socket;
    // Holds only a tail shorter than one report between calls.
    QByteArray buffer;
    // Every whole report received, in arrival order; index 0 is the first answer to the first
    // request.
    QVector<Frame> received;
};
} // namespace

// Each case runs a ReaderEmulator listening on a local TCP port and talks to it through RawHost,
// checking both the bytes on the wire and the emulator's model and traffic record.
class TestEmulator : public QObject
{
    Q_OBJECT

private slots:
    void answersMatchFixtures_data();
    void answersMatchFixtures();
    void longValueContinuesInBulk();
    void hostWritesReachTheModel();
    void unknownReportIsNacked();
    void faults_data();
    void faults();
    void nthRequestOnly();
    void disconnectFault();
    void trafficAndControl();
    void commands_data();
    void commands();
    void discovery();
    void readerOptions_data();
    void readerOptions();
    void abortStopsTheResultPages();
};

// Each row names a request fixture, a change made to the emulator before it listens, and the
// fixtures expected after the acknowledgement, in order; an empty list means the ack alone.
void TestEmulator::answersMatchFixtures_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("replies");
    Setup const none = [](ReaderEmulator&) {};
    // Removes every handler but these three so that the capability list fits the single page of
    // the fixture.
    QTest::newRow("capabilities") << "supported_reports_request" << Setup([](ReaderEmulator& e) {
        for (uint16_t id : e.supportedReports()) {
            if (id != rid::SupportedReports && id != rid::ApiVersion && id != rid::Status)
                e.removeHandler(id);
        }
    }) << QStringList{"supported_reports_page"};
    QTest::newRow("api version") << "api_version_request" << none << QStringList{"api_version_reply"};
    // Fixes the plate slot and uptime fields so that the reply's bytes equal the fixture's.
    QTest::newRow("status") << "status_request" << Setup([](ReaderEmulator& e) {
        e.setPlateSlot(ReaderModel::Slot::Occupied);
        e.model().upTimeOffset = 10000;
        e.model().upTimeRunning = false;
    }) << QStringList{"status_reply"};
    QTest::newRow("status with error") << "status_request" << Setup([](ReaderEmulator& e) {
        e.setErrorCode(0x1F);
        e.model().upTimeRunning = false;
    }) << QStringList{"status_reply_error"};
    QTest::newRow("versions") << "versions_request" << Setup([](ReaderEmulator& e) {
        e.model().versions[0] = ReaderModel::OldSystemVersion;
    }) << QStringList{"versions_reply"};
    QTest::newRow("environment") << "environment_request" << Setup([](ReaderEmulator& e) {
        e.setTemperature(-0.1f);
        e.setOrientation(ReaderModel::Orientation::Bottom);
    }) << QStringList{"environment_reply"};
    QTest::newRow("progress") << "progress_request" << Setup([](ReaderEmulator& e) {
        e.model().progressRemainingMs = 1500;
        e.model().progressPercent = 42;
    }) << QStringList{"progress_reply"};
    QTest::newRow("network module") << "esp_status_request" << none << QStringList{"esp_status_reply"};
    QTest::newRow("heartbeat") << "heartbeat_off_request" << none << QStringList{};
    // Keeps only field 3 so that the list is one entry, as the single expected reply is.
    QTest::newRow("data field list") << "data_fields_request" << Setup([](ReaderEmulator& e) {
        auto const serial = e.model().dataFields.at(3);
        e.model().dataFields = {{3, serial}};
    }) << QStringList{"data_field_entry_serial"};
    QTest::newRow("data field value")
        << "data_read_serial_request" << Setup([](ReaderEmulator& e) { e.setDataFieldValue(3, "SN123"); })
        << QStringList{"data_value_serial"};
    // Erases two files so that the list comes back as one entry, matching the one reply expected.
    QTest::newRow("file list") << "file_names_request" << Setup([](ReaderEmulator& e) {
        e.model().files.erase(0x1001);
        e.model().files.erase(0x1002);
    }) << QStringList{"file_name_entry"};
    QTest::newRow("procedure list") << "rpc_list_request"
                                    << Setup([](ReaderEmulator& e) { e.model().rpcs.erase(1); })
                                    << QStringList{"rpc_entry"};
    QTest::newRow("procedure") << "rpc_execute_request" << none << QStringList{};
}

// The row's setup runs before listen(), so the state is in place before any request can arrive.
void TestEmulator::answersMatchFixtures()
{
    QFETCH(QString, request);
    QFETCH(Setup, setup);
    QFETCH(QStringList, replies);
    ReaderEmulator emulator;
    setup(emulator);
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    Frame const sent = fixture(request);
    host.send(sent);
    // Waits for the ack plus one report per expected reply; the status row waits for 2.
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), replies.size() + 1, qel::test::waitBound());
    // The ack echoes the request's id at offset 2, carries code Ok at offset 4 and repeats the
    // request's word.
    Frame const ack = host.frames().at(0);
    QCOMPARE(ack.id(), rid::Ack);
    QCOMPARE(ack.u16(2), sent.id());
    QCOMPARE(ack.u16(4), ackcode::Ok);
    QCOMPARE(ack.word(), sent.word());
    // Replies are compared byte for byte, in order, against their fixtures.
    for (int i = 0; i < replies.size(); ++i)
        QCOMPARE(host.frames().at(i + 1).toBytes(), fixture(replies.at(i)).toBytes());
}

// A 120-byte value goes out as a head report and two bulk reports; the bulk offsets 52 and 104
// show the head holds the first 52 bytes, so 4 frames come back counting the ack.
void TestEmulator::longValueContinuesInBulk()
{
    ReaderEmulator emulator;
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    Frame request = Frame::withId(rid::DataRead);
    request.setU16(2, 0x1001);
    request.setWord(0x4180);
    host.send(request);
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 4, qel::test::waitBound());
    Frame const head = host.frames().at(1);
    // The head's byte 4 marks a continued value by or-ing 0x10 into the String type.
    QCOMPARE(int(head.b[4]), 0x10 | ReaderModel::String);
    QCOMPARE(host.frames().at(2).u32(2), 52u);
    QCOMPARE(host.frames().at(3).u32(2), 104u);
    QCOMPARE(host.frames().at(3).u32(6), 120u);
    // Every frame of the answer, ack included, repeats the request's word 0x4180.
    for (Frame const& f : host.frames())
        QCOMPARE(f.word(), uint16_t(0x4180));
}

// Writes a 120-byte file in three bulk chunks and then a data field, checking that each report is
// acked and the model holds what was written.
void TestEmulator::hostWritesReachTheModel()
{
    ReaderEmulator emulator;
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    Frame write = fixture("file_write_request");
    host.send(write);
    QByteArray const contents(120, 'w');
    // Offsets 0, 52 and 104 of a total of 120; the last chunk takes the remaining 16 bytes.
    for (uint32_t offset = 0; offset < 120; offset += 52) {
        Frame chunk = Frame::withId(rid::Bulk);
        chunk.setU32(2, offset);
        chunk.setU32(6, 120);
        chunk.setText(10, 52, contents.mid(static_cast<int>(offset), 52));
        // Each chunk's word counts on from the write request's word: +1, +2, +3.
        chunk.setWord(static_cast<uint16_t>(write.word() + 1 + offset / 52));
        host.send(chunk);
    }
    host.send(fixture("data_write_ref_request"));
    // Five acks: the file write, three chunks and the data write.
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 5, qel::test::waitBound());
    for (Frame const& ack : host.frames())
        QCOMPARE(ack.u16(4), ackcode::Ok);
    QCOMPARE(emulator.model().files.at(0x1001).contents, contents);
    QCOMPARE(emulator.model().dataFields.at(8).value, QByteArray("REF-2"));
}

// An id no handler knows gets one ack with NotSupported and no reply.
void TestEmulator::unknownReportIsNacked()
{
    ReaderEmulator emulator;
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    host.send(Frame::withId(0x0999));
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 1, qel::test::waitBound());
    QCOMPARE(host.frames().at(0).u16(4), ackcode::NotSupported);
}

// framesBack is how many frames the faulty DataRead answer yields; untouched it would be 4 (ack,
// head, two bulk pages).
void TestEmulator::faults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("framesBack");
    QTest::newRow("drop ack") << int(FaultRule::Kind::DropAck) << 0;
    QTest::newRow("drop data") << int(FaultRule::Kind::DropData) << 1;
    QTest::newRow("delay") << int(FaultRule::Kind::Delay) << 4;
    QTest::newRow("nack") << int(FaultRule::Kind::Nack) << 1;
    QTest::newRow("wrong page order") << int(FaultRule::Kind::WrongPageOrder) << 4;
    QTest::newRow("wrong echo") << int(FaultRule::Kind::WrongEcho) << 4;
}

// Each fault rule targets DataRead only; a following status request shows where in the stream the
// faulty answer lands.
void TestEmulator::faults()
{
    QFETCH(int, kind);
    QFETCH(int, framesBack);
    ReaderEmulator emulator;
    QVERIFY(emulator.listen());
    // delayMs and text are set for every kind and read only by the kinds that use them.
    FaultRule rule = FaultRule::forReport(static_cast<FaultRule::Kind>(kind), rid::DataRead);
    rule.delayMs = 20;
    rule.text = "lamp broken";
    emulator.addFault(rule);
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    Frame request = Frame::withId(rid::DataRead);
    request.setU16(2, 0x1001);
    request.setWord(0x4000);
    host.send(request);
    // A status request behind it shows when the faulty answer would have come.
    host.send(fixture("status_request"));
    // The faulty frames plus the status ack and reply; for a nack that is 1 + 2 = 3.
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), framesBack + 2, qel::test::waitBound());
    QVector<Frame> const frames = host.frames();
    QVector<Frame> faulty;
    // Drops the status reply and its ack, whose echoed id at offset 2 is Status, leaving only
    // frames of the DataRead answer.
    for (Frame const& f : frames) {
        if (f.id() != rid::Status && !(f.id() == rid::Ack && f.u16(2) == rid::Status))
            faulty.append(f);
    }
    QCOMPARE(faulty.size(), framesBack);
    switch (static_cast<FaultRule::Kind>(kind)) {
    case FaultRule::Kind::Delay:
        // With the delay the status ack comes first, so the DataRead answer was held back behind
        // it.
        QCOMPARE(frames.at(0).u16(2), rid::Status);
        break;
    case FaultRule::Kind::Nack:
        // The nack carries code 3 and the rule's text from offset 6, up to 56 bytes.
        QCOMPARE(faulty.at(0).u16(4), uint16_t(3));
        QCOMPARE(faulty.at(0).text(6, 56), QByteArray("lamp broken"));
        break;
    case FaultRule::Kind::WrongPageOrder:
        // The page at offset 104 comes second and the DataRead head comes last, so the pages
        // arrive out of order.
        QCOMPARE(faulty.at(1).u32(2), 104u);
        QCOMPARE(faulty.at(3).id(), rid::DataRead);
        break;
    case FaultRule::Kind::WrongEcho:
        // Every frame of the answer carries a word other than the request's 0x4000.
        for (Frame const& f : faulty)
            QVERIFY(f.word() != 0x4000);
        break;
    default:
        break;
    }
    // Whatever the fault does to the answer, the traffic record holds the request once.
    QCOMPARE(emulator.fromHost(rid::DataRead).size(), 1);
}

// nth = 2 restricts the rule to the second status request; the first and third are answered
// normally.
void TestEmulator::nthRequestOnly()
{
    ReaderEmulator emulator;
    QVERIFY(emulator.listen());
    FaultRule rule = FaultRule::forReport(FaultRule::Kind::Nack, rid::Status);
    rule.nth = 2;
    rule.ackCode = 4;
    emulator.addFault(rule);
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    for (int i = 0; i < 3; ++i)
        host.send(fixture("status_request"));
    // Five frames: three acks and two status replies, as the nacked request gets no reply.
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 5, qel::test::waitBound());
    QVector<uint16_t> codes;
    for (Frame const& f : host.frames()) {
        if (f.id() == rid::Ack)
            codes.append(f.u16(4));
    }
    // Ok is 0 here, so the second ack alone carries the rule's code 4.
    QCOMPARE(codes, (QVector<uint16_t>{0, 4, 0}));
}

// The emulator drops the connection on the status request before any frame is sent, so nothing is
// received.
void TestEmulator::disconnectFault()
{
    ReaderEmulator emulator;
    QVERIFY(emulator.listen());
    emulator.addFault(FaultRule::forReport(FaultRule::Kind::Disconnect, rid::Status));
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    QSignalSpy disconnected(&host.socket, &QTcpSocket::disconnected);
    host.send(fixture("status_request"));
    QVERIFY(disconnected.wait(qel::test::waitBound()));
    QVERIFY(host.frames().isEmpty());
}

// Checks that the plate slot set on the emulator shows in the next status reply, that the emulator
// can send unrequested, and that the traffic record counts each direction.
void TestEmulator::trafficAndControl()
{
    ReaderEmulator emulator;
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    emulator.model().upTimeRunning = false;
    host.send(fixture("status_request"));
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 2, qel::test::waitBound());
    // Byte 3 of the status reply holds the plate slot.
    QCOMPARE(int(host.frames().at(1).b[3]), int(ReaderModel::Slot::Empty));
    emulator.setPlateSlot(ReaderModel::Slot::Occupied);
    host.send(fixture("status_request"));
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 4, qel::test::waitBound());
    QCOMPARE(int(host.frames().at(3).b[3]), int(ReaderModel::Slot::Occupied));

    // A 70-byte message goes out as two bulk frames; the second starts at 52, gives the total 70,
    // and carries word 0 as no request asked for it.
    emulator.sendLogMessage(QByteArray(70, 'L'));
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 6, qel::test::waitBound());
    QCOMPARE(host.frames().at(5).u32(2), 52u);
    QCOMPARE(host.frames().at(5).u32(6), 70u);
    QCOMPARE(host.frames().at(5).word(), uint16_t(0));

    // Two status requests from the host; the two frames of the log message are the bulk frames
    // sent.
    QCOMPARE(emulator.fromHost().size(), 2);
    QCOMPARE(emulator.toHost(rid::Bulk).size(), 2);
    emulator.clearTraffic();
    QVERIFY(emulator.traffic().isEmpty());
}

// Each row gives a control line, the text answered, and the plate slot and error code the model
// has afterwards.
void TestEmulator::commands_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("error");
    QTest::newRow("plate in") << "plate in"
                              << "ok" << 1 << 0;
    QTest::newRow("error in hex") << "error 0x1f"
                                  << "ok" << 0 << 31;
    // 300 is above 255, so it is refused and the error code stays 0.
    QTest::newRow("error out of range") << "error 300"
                                        << "usage: error <0..255>" << 0 << 0;
    QTest::newRow("fault") << "fault nack 0x300 3 lamp broken"
                           << "fault 1 added" << 0 << 0;
    QTest::newRow("unknown") << "reboot now"
                             << "unknown command" << 0 << 0;
}

// The command is applied before listen(); the reader must then still ack and answer an environment
// request.
void TestEmulator::commands()
{
    QFETCH(QString, line);
    QFETCH(QString, answer);
    QFETCH(int, slot);
    QFETCH(int, error);
    ReaderEmulator emulator;
    QCOMPARE(executeCommand(emulator, line), answer);
    QCOMPARE(int(emulator.model().slot), slot);
    QCOMPARE(int(emulator.model().errorCode), error);
    // Whatever the control set, the reader still answers within its fields.
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    host.send(fixture("environment_request"));
    QTRY_COMPARE_WITH_TIMEOUT(host.frames().size(), 2, qel::test::waitBound());
}

// A malformed query is sent before a valid one; exactly one reply must come back, so the malformed
// one gets none.
void TestEmulator::discovery()
{
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
        QSKIP("Discovery binds UDP port 7311; it runs only in the private network namespace.");
    DiscoveryResponder responder;
    responder.setRecord(DiscoveryResponder::nodeRecord("K96-1", 5555, "S1"));
    QVERIFY(responder.bind());
    QUdpSocket client;
    QVERIFY(client.bind(QHostAddress::LocalHost, 0));
    client.writeDatagram("QEL DISCO WHAT?", QHostAddress::LocalHost, DiscoveryResponder::DefaultPort);
    client.writeDatagram("QEL DISCO QUERY", QHostAddress::LocalHost, DiscoveryResponder::DefaultPort);
    QSignalSpy readable(&client, &QUdpSocket::readyRead);
    // The reply may already be queued before the spy exists, so pending datagrams are checked
    // first.
    QVERIFY(client.hasPendingDatagrams() || readable.wait(qel::test::waitBound()));
    QByteArray const reply = client.receiveDatagram().data();
    QVERIFY(reply.startsWith("QEL DISCO PARTY"));
    // The JSON record follows the 15 characters of "QEL DISCO PARTY".
    QJsonObject const record = QJsonDocument::fromJson(reply.mid(15)).object();
    QCOMPARE(record.value("id").toString(), QString("K96-1"));
    QCOMPARE(record.value("service").toString(), QString("device:com.zelvat.kelvor96"));
    QCOMPARE(record.value("port").toInt(), 5555);
    QCOMPARE(record.value("serial").toString(), QString("S1"));
    // No second reply is pending at this point.
    QVERIFY(!client.hasPendingDatagrams());
}

// Error rows still fill every column; the case returns once the error text matches, so their other
// values are unused.
void TestEmulator::readerOptions_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("error");
    QTest::addColumn<uint>("systemVersion");
    QTest::addColumn<int>("capabilityPages");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<int>("previews");
    QTest::addColumn<int>("pageCount"); // -1: the final pages announce their true count

    // The host warns about readers up to system version 42.
    QTest::newRow("defaults: a current reader")
        << QStringList() << QString() << 100u << 1 << QByteArray() << QByteArray("K96-000123") << 0 << -1;
    QTest::newRow("older reader") << QStringList{"--system-version", "3"} << QString() << 3u << 1
                                  << QByteArray() << QByteArray("K96-000123") << 0 << -1;
    QTest::newRow("capabilities in two pages")
        << QStringList{"--capability-page-size", "16"} << QString() << 100u << 2 << QByteArray()
        << QByteArray("K96-000123") << 0 << -1;
    QTest::newRow("unasked log, labelled serial, previews")
        << QStringList{"--unasked-log", "lamp warm", "--serial", "SN: K96-000777", "--preview-sequences", "2"}
        << QString() << 100u << 1 << QByteArray("lamp warm") << QByteArray("SN: K96-000777") << 2 << -1;
    QTest::newRow("short page count") << QStringList{"--page-count", "7"} << QString() << 100u << 1
                                      << QByteArray() << QByteArray("K96-000123") << 0 << 7;
    QTest::newRow("page size out of range")
        << QStringList{"--capability-page-size", "30"} << "--capability-page-size needs a number from 1 to 29"
        << 100u << 1 << QByteArray() << QByteArray("K96-000123") << 0 << -1;
    QTest::newRow("page count out of range")
        << QStringList{"--page-count", "256"} << "--page-count needs a number from 0 to 255" << 100u << 1
        << QByteArray() << QByteArray("K96-000123") << 0 << -1;
}

// Parses the options as the emulator's command line does, applies them, and checks the model, the
// capability pages and the luminescence result pages.
void TestEmulator::readerOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, error);
    QFETCH(uint, systemVersion);
    QFETCH(int, capabilityPages);
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, serial);
    QFETCH(int, previews);
    QFETCH(int, pageCount);

    ReaderEmulator emulator;
    // Kept so the case can read the preview count and announced page count the options set.
    auto const luminescence = installLuminescenceHandlers(emulator);
    QCommandLineParser parser;
    addReaderOptions(parser);
    QVERIFY(parser.parse(QStringList{"qel-reader-emulator"} + options));
    // An empty string means the options were accepted.
    QCOMPARE(applyReaderOptions(parser, emulator, *luminescence), error);
    if (!error.isEmpty())
        return;
    QCOMPARE(emulator.model().versions[0], systemVersion);
    QCOMPARE(emulator.model().unaskedLogMessage, log);
    QCOMPARE(emulator.model().dataFields.at(3).value, serial);
    QCOMPARE(luminescence->previewSequences, previews);
    QCOMPARE(luminescence->announcedPageCount.value_or(-1), pageCount);

    // The capability list as a host reads it.
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    host.send(fixture("supported_reports_request"));
    // A page size of 16 splits the capability list into 2 pages; byte 3 of the first page holds
    // that count.
    QTRY_COMPARE_WITH_TIMEOUT(emulator.toHost(rid::SupportedReports).size(), capabilityPages,
                              qel::test::waitBound());
    QCOMPARE(int(emulator.toHost(rid::SupportedReports).front().b[3]), capabilityPages);

    // All eight result pages of a plate come after the previews, the final ones
    // announcing the count they were told.
    Frame trigger = Frame::withId(0x0340);
    trigger.setU32(2, 1000);
    trigger.setWord(0x0080);
    host.send(trigger);
    // Eight pages per sequence, and each preview adds a sequence: 2 previews give 8 × 3 = 24
    // pages.
    QTRY_COMPARE_WITH_TIMEOUT(emulator.toHost(0x0600).size(), 8 * (1 + previews), qel::test::waitBound());
    for (Frame const& page : emulator.toHost(0x0600))
        QCOMPARE(int(page.b[3]), (page.b[60] & 1) && pageCount >= 0 ? pageCount : 8);
}

// An abort must clear the pages still owed by a running measurement so that none of them mix into
// the next one.
void TestEmulator::abortStopsTheResultPages()
{
    ReaderEmulator emulator;
    auto const luminescence = installLuminescenceHandlers(emulator);
    QVERIFY(emulator.listen());
    RawHost host(emulator.port());
    QVERIFY(host.connected());
    auto const trigger = [](uint32_t integrationUs, uint16_t word) {
        Frame frame = Frame::withId(0x0340);
        frame.setU32(2, integrationUs);
        frame.setWord(word);
        return frame;
    };
    auto const acks = [&host]() {
        return std::count_if(host.frames().cbegin(), host.frames().cend(),
                             [](Frame const& f) { return f.id() == rid::Ack; });
    };
    auto const pages = [&host]() {
        return std::count_if(host.frames().cbegin(), host.frames().cend(),
                             [](Frame const& f) { return f.id() == 0x0600; });
    };

    // A long measurement, aborted once acknowledged.
    host.send(trigger(2000000, 0x0080));
    // count_if yields a long, so the literal is 1L to keep QCOMPARE's two types equal.
    QTRY_COMPARE_WITH_TIMEOUT(acks(), 1L, qel::test::waitBound());
    // Once acknowledged, a measurement owes its 8 pages and the model shows it running.
    QCOMPARE(luminescence->pendingPages, 8);
    QVERIFY(emulator.model().measuring);
    host.send(fixture("abort_lum_request"));
    QTRY_COMPARE_WITH_TIMEOUT(acks(), 2L, qel::test::waitBound());
    QCOMPARE(host.frames().last().u16(4), ackcode::Ok);
    // The abort's Ok ack comes with nothing owed and the model no longer measuring.
    QCOMPARE(luminescence->pendingPages, 0);
    QVERIFY(!emulator.model().measuring);

    // The next measurement brings its own eight pages and none of the aborted one.
    host.send(trigger(1000, 0x0100));
    QTRY_COMPARE_WITH_TIMEOUT(pages(), 8L, qel::test::waitBound());
    QCOMPARE(luminescence->pendingPages, 0);
    // Each page carries the new trigger's word 0x0100, so none belongs to the aborted measurement.
    for (Frame const& frame : host.frames()) {
        if (frame.id() == 0x0600)
            QCOMPARE(frame.word(), uint16_t(0x0100));
    }
}

// Runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestEmulator)
#include "tst_emulator.moc"
