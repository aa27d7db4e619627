// Network discovery against the emulator's discovery responder on 127.0.0.1,
// and replies sent by the test itself to check what the helper accepts.
// Discovery broadcasts: these tests run only inside the private network
// namespace of the test runner.

#include "logcapture.h"
#include "testtime.h"

#include "discoveryresponder.h"
#include "network/nodediscoveryhelper.h"

#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

using qel::devices::zelvat::HostMap;
using qel::devices::zelvat::NodeDiscoveryHelper;
using qel::emulator::DiscoveryResponder;

namespace {
const int Wait = qel::test::waitBound();

bool privateNetwork()
{
    return qgetenv("QEL_PRIVATE_NETWORK") == "1";
}

QByteArray reply(QJsonObject const& record)
{
    return QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(record).toJson(QJsonDocument::Compact);
}

int broadcastAddresses()
{
    int count = 0;
    for (auto const& networkInterface : QNetworkInterface::allInterfaces()) {
        if (!networkInterface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (auto const& entry : networkInterface.addressEntries())
            count += entry.broadcast().isNull() ? 0 : 1;
    }
    return count;
}

// The helper's socket port, from its start-up line.
// Loopback addresses of peers: machines of their own.
QHostAddress peerAddress(int index)
{
    return QHostAddress(QHostAddress(QStringLiteral("127.0.2.1")).toIPv4Address() + quint32(index));
}

// One socket per peer address, from the first on.
std::vector<std::unique_ptr<QUdpSocket>> peerSockets(int count)
{
    std::vector<std::unique_ptr<QUdpSocket>> peers;
    for (int i = 0; i < count; ++i) {
        peers.push_back(std::make_unique<QUdpSocket>());
        if (!peers.back()->bind(peerAddress(i), 0))
            return {};
    }
    return peers;
}

quint16 boundPort(LogCapture const& log)
{
    static QRegularExpression const pattern(QStringLiteral("bound to port (\\d+)"));
    for (auto const& message : log.messages()) {
        auto const match = pattern.match(message.text);
        if (match.hasMatch())
            return static_cast<quint16>(match.captured(1).toUInt());
    }
    return 0;
}
} // namespace

class TestNodeDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!privateNetwork())
            QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
    }

    void findsTheEmulatorOnLoopback()
    {
        DiscoveryResponder responder;
        responder.setRecord(DiscoveryResponder::nodeRecord("K96-A", 8000, "S1"));
        QVERIFY(responder.bind());
        LogCapture log;
        NodeDiscoveryHelper discovery;
        QSignalSpy discovered(&discovery, &NodeDiscoveryHelper::discoveredMachine);
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        QSignalSpy queries(&responder, &DiscoveryResponder::queryAnswered);

        discovery.rescan();
        QVERIFY(discovered.wait(Wait));
        QCOMPARE(discovered.at(0).at(0).toString(), QStringLiteral("K96-A"));
        QJsonObject const record = discovery.knownHosts().value("K96-A");
        QCOMPARE(record.value("address").toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(record.value("service").toString(), QStringLiteral("device:com.zelvat.kelvor96"));
        QCOMPARE(record.value("port").toInt(), 8000);
        QCOMPARE(record.value("serial").toString(), QStringLiteral("S1"));
        QCOMPARE(log.count(QtInfoMsg, "New node K96-A found at 127.0.0.1:\n\t{"), 1);
        // One query per broadcast address of the up interfaces, and one to 127.0.0.1.
        QTRY_COMPARE_WITH_TIMEOUT(queries.count(), 1 + broadcastAddresses(), Wait);

        // The scan ends a second later and announces the map.
        QVERIFY(changed.wait(Wait));
        QCOMPARE(changed.last().at(0).value<HostMap>().keys(), QStringList{"K96-A"});

        // A second answer updates the record without a second new-node line.
        responder.setRecord(DiscoveryResponder::nodeRecord("K96-A", 8000, "S1b"));
        discovery.rescan();
        QTRY_COMPARE_WITH_TIMEOUT(discovery.knownHosts().value("K96-A").value("serial").toString(),
                                  QStringLiteral("S1b"), Wait);
        QCOMPARE(log.count(QtInfoMsg, "New node"), 1);
    }

    void dropsANodeAfterThreeMissedScans()
    {
        auto responder = std::make_unique<DiscoveryResponder>();
        responder->setRecord(DiscoveryResponder::nodeRecord("K96-B", 8000, "S2"));
        QVERIFY(responder->bind());
        LogCapture log;
        NodeDiscoveryHelper discovery;
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        discovery.rescan();
        QVERIFY(changed.wait(Wait));
        QVERIFY(discovery.knownHosts().contains("K96-B"));
        responder.reset();

        for (int missed = 1; missed <= 2; ++missed) {
            discovery.rescan();
            QVERIFY(changed.wait(Wait));
            QVERIFY2(discovery.knownHosts().contains("K96-B"), qPrintable(QString::number(missed)));
        }
        discovery.rescan();
        QVERIFY(changed.wait(Wait));
        QVERIFY(!discovery.knownHosts().contains("K96-B"));
        QCOMPARE(log.count(QtInfoMsg, "Node vanished: K96-B"), 1);
    }

    void forgottenNodeIsIgnoredUntilTheScanEnds()
    {
        DiscoveryResponder responder;
        responder.setRecord(DiscoveryResponder::nodeRecord("K96-C", 8000, "S3"));
        QVERIFY(responder.bind());
        NodeDiscoveryHelper discovery;
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        QSignalSpy discovered(&discovery, &NodeDiscoveryHelper::discoveredMachine);
        QSignalSpy queries(&responder, &DiscoveryResponder::queryAnswered);
        discovery.rescan();
        QTRY_COMPARE_WITH_TIMEOUT(discovered.count(), 1 + broadcastAddresses(), Wait);
        discovery.forgetNode("K96-C");
        QVERIFY(!discovery.knownHosts().contains("K96-C"));
        discovered.clear();
        queries.clear();
        discovery.rescan(); // the same scan, prolonged: its answers are ignored
        QVERIFY(changed.wait(Wait));
        QCOMPARE(queries.count(), 1 + broadcastAddresses());
        QVERIFY(!discovery.knownHosts().contains("K96-C"));
        QCOMPARE(discovered.count(), 0);

        discovery.rescan();
        QVERIFY(discovered.wait(Wait));
        QVERIFY(discovery.knownHosts().contains("K96-C"));
    }

    void staticHostIsKeptForThreeScans()
    {
        NodeDiscoveryHelper discovery;
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        discovery.addStaticHost("reader.local");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(discovery.knownHosts().value("reader.local"), QJsonObject());
        for (int scan = 1; scan <= 3; ++scan) {
            discovery.rescan();
            QVERIFY(changed.wait(Wait));
            QCOMPARE(discovery.knownHosts().contains("reader.local"), scan < 3);
        }
    }

    // Replies are outside input: only those inside a scan's window count, an
    // oversized datagram is dropped and the number of nodes kept is capped.
    void untrustedReplies()
    {
        LogCapture log;
        NodeDiscoveryHelper discovery;
        quint16 const port = boundPort(log);
        QVERIFY(port != 0);
        QUdpSocket peer;
        QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
        auto send = [&peer, port](QByteArray const& datagram) {
            return peer.writeDatagram(datagram, QHostAddress::LocalHost, port) == datagram.size();
        };
        QSignalSpy discovered(&discovery, &NodeDiscoveryHelper::discoveredMachine);
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);

        // No scan open: an unasked reply is not taken.
        QVERIFY(send(reply({{"id", "unasked"}})));
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QtDebugMsg, "Ignoring a discovery datagram outside a scan"), 1,
                                  Wait);
        QVERIFY(discovery.knownHosts().isEmpty());

        discovery.rescan();
        QJsonObject huge{{"id", "huge"}, {"padding", QString(NodeDiscoveryHelper::MaximumReplyBytes, 'x')}};
        // Each of them is no line of its own.
        for (int i = 0; i < 3; ++i)
            QVERIFY(send(reply(huge)));
        QVERIFY(send(reply({{"id", "fine"}, {"address", "10.9.9.9"}})));
        QVERIFY(discovered.wait(Wait));
        QCOMPARE(discovered.at(0).at(0).toString(), QStringLiteral("fine"));
        // The sender's address replaces what the node claims.
        QCOMPARE(discovery.knownHosts().value("fine").value("address").toString(),
                 QStringLiteral("127.0.0.1"));
        QVERIFY(!discovery.knownHosts().contains("huge"));
        QCOMPARE(log.count(QtWarningMsg, "Dropping an oversized discovery datagram"), 1);

        // A flood of made-up nodes stops at the cap.
        int const flood = NodeDiscoveryHelper::MaximumKnownHosts + 20;
        int const room = NodeDiscoveryHelper::MaximumKnownHosts - 1;
        // Sends a reply until it arrives inside a scan: scanning again restarts
        // the open scan's window, so a machine that stalls past the window only
        // makes the reply go again (datagrams outside a scan are logged once a
        // second, so the wait for one taken is bounded by a few windows).
        auto const deliverFrom = [&](QUdpSocket& from, QByteArray const& datagram, auto const& taken) {
            for (int attempt = 0; attempt < 20; ++attempt) {
                discovery.rescan();
                if (from.writeDatagram(datagram, QHostAddress::LocalHost, port) != datagram.size())
                    return false;
                if (QTest::qWaitFor(taken, qel::test::scaled(4 * NodeDiscoveryHelper::ResultWindowMs)))
                    return true;
            }
            return false;
        };
        auto const deliver = [&](QByteArray const& datagram, auto const& taken) {
            return deliverFrom(peer, datagram, taken);
        };
        for (int i = 0; i < flood; ++i) {
            QByteArray const datagram = reply({{"id", QStringLiteral("node-%1").arg(i, 4, 10, QChar('0'))}});
            // Paced, so that the socket's buffer never drops one.
            if (i < room) {
                QVERIFY(deliver(datagram, [&]() { return discovered.count() >= 2 + i; }));
                QCOMPARE(discovered.count(), 2 + i);
            } else {
                QVERIFY(deliver(datagram,
                                [&]() { return log.count(QtWarningMsg, "Too many discovered nodes") > 0; }));
            }
        }
        // A known node again: taken after the whole flood.
        QVERIFY(deliver(reply({{"id", "fine"}}), [&]() { return discovered.count() >= room + 2; }));
        QCOMPARE(discovered.count(), room + 2);
        QCOMPARE(discovery.knownHosts().size(), NodeDiscoveryHelper::MaximumKnownHosts);
        // The refusals are summarised like other repeated warnings.
        QCOMPARE(log.count(QtWarningMsg, "Too many discovered nodes"), 1);

        // A reader on another machine is not kept out by the one machine that
        // filled the table: one of that machine's nodes makes room.
        QUdpSocket reader;
        QVERIFY(reader.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        QVERIFY(deliverFrom(reader, reply({{"id", "reader"}}),
                            [&]() { return discovery.knownHosts().contains("reader"); }));
        QCOMPARE(discovery.knownHosts().size(), NodeDiscoveryHelper::MaximumKnownHosts);
        QVERIFY(changed.wait(Wait));

        // The crowded machine gets no more room by answering from another port.
        QUdpSocket otherPort;
        QVERIFY(otherPort.bind(QHostAddress::LocalHost, 0));
        int const seen = discovered.count();
        QVERIFY(deliverFrom(otherPort, reply({{"id", "same-machine"}, {"port", 4000}}), [&]() {
            // A known node sent behind it shows that it has been read.
            send(reply({{"id", "fine"}}));
            return discovered.count() > seen;
        }));
        QVERIFY(!discovery.knownHosts().contains("same-machine"));
        // Nodes that could not be connected to give up their places.
        discovery.reportConnection(QStringLiteral("127.0.0.1"), 0, false);
        QVERIFY(deliverFrom(otherPort, reply({{"id", "same-machine"}, {"port", 4000}}),
                            [&]() { return discovery.knownHosts().contains("same-machine"); }));
        QCOMPARE(discovery.knownHosts().size(), NodeDiscoveryHelper::MaximumKnownHosts);
        QVERIFY(discovery.knownHosts().contains("reader"));
    }

    // A peer that sends unasked without pause leaves a line and, later, the
    // count of the rest.
    void datagramsOutsideAScanAreSummarised()
    {
        LogCapture log;
        {
            NodeDiscoveryHelper discovery;
            quint16 const port = boundPort(log);
            QUdpSocket peer;
            QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
            for (int i = 0; i < 50; ++i)
                QVERIFY(peer.writeDatagram(reply({{"id", "unasked"}}), QHostAddress::LocalHost, port) > 0);
            QTRY_VERIFY_WITH_TIMEOUT(
                log.count(QtDebugMsg, "Ignoring a discovery datagram outside a scan") > 0, Wait);
            QVERIFY(discovery.knownHosts().isEmpty());
        }
        QCOMPARE(log.count(QtDebugMsg, "Ignoring a discovery datagram outside a scan from 127.0.0.1"), 1);
        QCOMPARE(log.count(QtDebugMsg, "... Ignoring a discovery datagram outside a scan repeated 49 times"),
                 1);
    }

    // The new-node line shows the whole record, and every text in it came from
    // the network: line breaks a log viewer honours stay escapes, and the
    // record's own lines each start with a tab.
    void newNodeLineEscapesTheRecord()
    {
        LogCapture log;
        NodeDiscoveryHelper discovery;
        quint16 const port = boundPort(log);
        QUdpSocket peer;
        QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
        QSignalSpy discovered(&discovery, &NodeDiscoveryHelper::discoveredMachine);
        QString const forged = QStringLiteral("00:00:00 [ critical ] forged");
        QJsonObject const record{{"id", "node"},
                                 {"serial", QString(QChar(0x2028)) + forged},
                                 {"name", QString(QChar(0x0085)) + forged},
                                 {"model", QString(QChar(0x009B)) + "2J" + QChar(0x007F) + forged},
                                 {"vendor", QString(QChar(0x2029)) + forged + "\r\n" + forged}};
        discovery.rescan();
        QVERIFY(peer.writeDatagram(reply(record), QHostAddress::LocalHost, port) > 0);
        QVERIFY(discovered.wait(Wait));
        QStringList const lines = log.matching(QtInfoMsg, "New node node found at 127.0.0.1:\n\t{");
        QCOMPARE(lines.size(), 1);
        QString const line = lines.first();
        for (char const* escape : {"\\u2028", "\\u0085", "\\u009B2J\\x7F", "\\u2029"})
            QVERIFY2(line.contains(QLatin1String(escape)), escape);
        for (QChar const raw :
             {QChar(0x2028), QChar(0x2029), QChar(0x0085), QChar(0x009B), QChar(0x007F), QChar('\r')})
            QVERIFY2(!line.contains(raw), qPrintable(QString::number(raw.unicode(), 16)));
        QCOMPARE(line.count(QLatin1Char('\n')), line.count(QStringLiteral("\n\t")));
        QVERIFY(line.contains(QStringLiteral("\n\t    \"serial\": \"\\u2028") + forged));
    }

    // The same id from other places (another machine, or another port of the
    // same one): every place is kept, the first to answer stays listed while
    // its reader works, the next is listed when it fails, and a reader that
    // confirms the announced serial number is preferred.
    void copiedIdKeepsItsFirstEndpoint()
    {
        LogCapture log;
        NodeDiscoveryHelper discovery;
        quint16 const port = boundPort(log);
        QVERIFY(port != 0);
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        auto const peers = peerSockets(3);
        QCOMPARE(peers.size(), std::size_t(3));
        QUdpSocket samePlace;
        QVERIFY(samePlace.bind(peerAddress(0), 0));
        QString const id = QStringLiteral("K96\n00:00:00 forged");
        auto const send = [&](QUdpSocket& from, quint16 tcpPort) {
            QVERIFY(from.writeDatagram(reply(DiscoveryResponder::nodeRecord(id, tcpPort, "S1")),
                                       QHostAddress::LocalHost, port) > 0);
        };
        auto const listed = [&]() {
            QJsonObject const record = discovery.knownHosts().value(id);
            return QStringLiteral("%1:%2")
                .arg(record.value("address").toString())
                .arg(record.value("port").toInt());
        };
        discovery.rescan();
        // A copy of another id, from two of the same places, hides no line
        // about this one.
        for (int i : {1, 2})
            QVERIFY(peers[std::size_t(i)]->writeDatagram(
                        reply(DiscoveryResponder::nodeRecord("other", 9000, "S9")), QHostAddress::LocalHost,
                        port) > 0);
        send(*peers[0], 8000);
        send(*peers[1], 8001);
        send(samePlace, 8002);
        send(*peers[2], 8003);
        // A fifth place is more than is kept.
        QUdpSocket fifth;
        QVERIFY(fifth.bind(peerAddress(3), 0));
        send(fifth, 8004);
        // A machine that stalled while sending keeps the window open.
        discovery.rescan();
        QVERIFY(changed.wait(Wait));
        QCOMPARE(discovery.knownHosts().size(), 2);
        QCOMPARE(listed(), QStringLiteral("127.0.2.1:8000"));
        QCOMPARE(log.count(QtInfoMsg, "New node"), 2);
        QStringList const copies = log.matching(QtWarningMsg, "Node K96\\x0A00:00:00 forged answered from ");
        QVERIFY(!copies.isEmpty());
        QVERIFY(copies.first().contains("127.0.2.2:8001 as well; 127.0.2.1:8000 stays listed"));
        QCOMPARE(log.count(QtWarningMsg, "Node K96\\x0A00:00:00 forged answered from more places"), 1);
        for (auto const& message : log.messages())
            QVERIFY(!message.text.contains(QLatin1String("\n00:00:00 forged")));

        // The first reader refuses: the next place in answer order is listed,
        // then the one after it; when all failed, the one that failed first.
        discovery.reportConnection("127.0.2.1", 8000, false);
        QCOMPARE(listed(), QStringLiteral("127.0.2.2:8001"));
        discovery.reportConnection("127.0.2.2", 8001, false);
        QCOMPARE(listed(), QStringLiteral("127.0.2.1:8002"));
        discovery.reportConnection("127.0.2.1", 8002, false);
        discovery.reportConnection("127.0.2.3", 8003, false);
        QCOMPARE(listed(), QStringLiteral("127.0.2.1:8000"));
        // A reader that starts up is listed again; one that confirms the
        // serial number its node announced goes before it.
        discovery.reportConnection("127.0.2.2", 8001, true, "S1");
        QCOMPARE(listed(), QStringLiteral("127.0.2.2:8001"));
        discovery.reportConnection("127.0.2.1", 8000, true, "S2");
        QCOMPARE(listed(), QStringLiteral("127.0.2.2:8001"));
        QCOMPARE(log.count(QtWarningMsg, "The reader at 127.0.2.1:8000 reports the serial number S2"), 1);

        // A place that stops answering is dropped after three scans; the node stays.
        for (int scan = 0; scan < 3; ++scan) {
            discovery.rescan();
            send(*peers[0], 8000);
            QVERIFY(changed.wait(Wait));
        }
        QCOMPARE(listed(), QStringLiteral("127.0.2.1:8000"));
    }

    // A full list of places gives up those that failed and never were a
    // reader to places not tried yet; a former reader keeps its place and,
    // when every place has failed, is listed first.
    void fullListKeepsAFormerReader()
    {
        LogCapture log;
        NodeDiscoveryHelper discovery;
        quint16 const port = boundPort(log);
        QVERIFY(port != 0);
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        int const count = 2 * NodeDiscoveryHelper::MaximumEndpointsPerNode;
        auto const peers = peerSockets(count);
        QCOMPARE(peers.size(), std::size_t(count));
        auto const place = [](int i) {
            return QStringLiteral("%1:%2").arg(peerAddress(i).toString()).arg(8000 + i);
        };
        auto const answer = [&](int from, int to) {
            discovery.rescan();
            for (int i = from; i < to; ++i)
                QVERIFY(peers[std::size_t(i)]->writeDatagram(
                            reply(DiscoveryResponder::nodeRecord("K96", quint16(8000 + i), "S1")),
                            QHostAddress::LocalHost, port) > 0);
            // A machine that stalled while sending keeps the window open.
            discovery.rescan();
            QVERIFY(changed.wait(Wait));
        };
        auto const report = [&](int i, bool startedUp) {
            discovery.reportConnection(peerAddress(i).toString(), quint16(8000 + i), startedUp, "S1");
        };
        auto const listed = [&]() {
            QJsonObject const record = discovery.knownHosts().value("K96");
            return QStringLiteral("%1:%2")
                .arg(record.value("address").toString())
                .arg(record.value("port").toInt());
        };
        int const kept = NodeDiscoveryHelper::MaximumEndpointsPerNode;
        answer(0, kept);
        // The first place is a reader that goes away; the others refuse.
        report(0, true);
        for (int i = 1; i < kept; ++i)
            report(i, false);
        report(0, false);
        answer(kept, count);
        QCOMPARE(listed(), place(kept));
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("Node K96 answered from more places than are kept; "
                                                        "ignoring %1")
                                             .arg(place(count - 1))),
                 1);
        for (int i = kept; i < count - 1; ++i)
            report(i, false);
        QCOMPARE(listed(), place(0));
    }

    // A crowd of machines answering at once, the reader last: the socket holds
    // every answer until the helper reads it, however long the thread was busy.
    void crowdAnsweringAtOnceIsReadInFull()
    {
        LogCapture log;
        NodeDiscoveryHelper discovery;
        quint16 const port = boundPort(log);
        QVERIFY(port != 0);
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        int const crowd = NodeDiscoveryHelper::MaximumKnownHosts;
        auto const peers = peerSockets(crowd);
        QCOMPARE(peers.size(), std::size_t(crowd));
        discovery.rescan();
        // All sent before this thread reads any: records of a few hundred bytes.
        for (int i = 0; i < crowd; ++i) {
            QJsonObject record = DiscoveryResponder::nodeRecord(
                i == crowd - 1 ? QStringLiteral("reader") : QStringLiteral("crowd-%1").arg(i), 8000, "S");
            record.insert("notes", QString(300, 'n'));
            QVERIFY(peers[std::size_t(i)]->writeDatagram(reply(record), QHostAddress::LocalHost, port) > 0);
        }
        // A machine that stalled while sending keeps the window open.
        discovery.rescan();
        QVERIFY(changed.wait(Wait));
        QVERIFY(discovery.knownHosts().contains("reader"));
        QCOMPARE(discovery.knownHosts().size(), crowd);
        QCOMPARE(log.count(QtWarningMsg, "Too many"), 0);
    }

    // Replies that are slow to take, as every reply is on a slow machine
    // (here the driver's check of each record takes its time), are taken over
    // several turns of the event loop: a flood of them does not hold up the
    // readers and timers of this thread. Replies the socket still holds when
    // the window closes, because the thread was held up, came within it and
    // are taken all the same.
    void slowRepliesLeaveTheEventLoopItsTurns_data()
    {
        QTest::addColumn<bool>("heldPastTheWindow");
        QTest::newRow("taken within the window") << false;
        QTest::newRow("still held when the window closes") << true;
    }

    void slowRepliesLeaveTheEventLoopItsTurns()
    {
        QFETCH(bool, heldPastTheWindow);
        LogCapture log;
        NodeDiscoveryHelper discovery;
        quint16 const port = boundPort(log);
        QVERIFY(port != 0);
        int checked = 0;
        int run = 0;
        int longestRun = 0;
        discovery.setRecordCheck([&checked, &run](QJsonObject const&) {
            ++checked;
            ++run;
            qel::test::keepThreadBusy(5);
            return QString();
        });
        QTimer turns;
        turns.setInterval(0);
        connect(&turns, &QTimer::timeout, this, [&run, &longestRun]() {
            longestRun = std::max(longestRun, run);
            run = 0;
        });
        QSignalSpy changed(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        QUdpSocket peer;
        discovery.rescan();
        // All sent before this thread reads any.
        int const count = 40;
        for (int i = 0; i < count; ++i)
            QVERIFY(peer.writeDatagram(
                        reply(DiscoveryResponder::nodeRecord(QStringLiteral("node-%1").arg(i), 8000, "S")),
                        QHostAddress::LocalHost, port) > 0);
        if (heldPastTheWindow)
            qel::test::keepThreadBusy(NodeDiscoveryHelper::ResultWindowMs + 200);
        turns.start();
        QVERIFY(changed.wait(Wait));
        turns.stop();
        longestRun = std::max(longestRun, run);
        QCOMPARE(checked, count);
        QCOMPARE(discovery.knownHosts().size(), count);
        QVERIFY2(longestRun < count, qPrintable(QString::number(longestRun)));
    }

    void replyWithoutObjectIsStoredUnderTheEmptyId()
    {
        LogCapture log;
        NodeDiscoveryHelper discovery;
        quint16 const port = boundPort(log);
        QUdpSocket peer;
        QSignalSpy discovered(&discovery, &NodeDiscoveryHelper::discoveredMachine);
        discovery.rescan();
        peer.writeDatagram(QByteArrayLiteral("QEL DISCO PARTY[1,2]"), QHostAddress::LocalHost, port);
        peer.writeDatagram(QByteArrayLiteral("QEL DISCO QUERY"), QHostAddress::LocalHost, port);
        QVERIFY(discovered.wait(Wait));
        QCOMPARE(discovery.knownHosts().keys(), QStringList{QString()});
        QCOMPARE(discovery.knownHosts().value(QString()), (QJsonObject{{"address", "127.0.0.1"}}));
    }
};

QTEST_GUILESS_MAIN(TestNodeDiscovery)
#include "tst_nodediscovery.moc"
