// The SiLA front between clients and gRPC, on its own: a fake backend on the
// Unix socket stands for gRPC and answers frames as the test tells it, clients
// come from several loopback addresses. Which connection gives its place up,
// how calls are shared out, and when a connection whose answers cannot be
// written is closed.

#include "frontfixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <vector>

using namespace fronttest;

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
    // The places as placeGivenUp's; the holder's connection drops, the lock
    // is released or not, a client of `churn` (if any) takes the place at
    // once and makes a call, then the holder's address comes back.
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<bool>("grace");
    QTest::addColumn<QString>("churn");
    QTest::addColumn<bool>("released");
    // Whether the address coming back finds a place.
    QTest::addColumn<bool>("placed");

    QTest::newRow("while another address keeps the table full of clients between calls")
        << QStringList{"127.0.0.3 served holder", "127.0.0.2 served", "127.0.0.2 served", "127.0.0.2 served"}
        << false << "127.0.0.2" << false << true;
    QTest::newRow("while clients of its own address reconnect as fast as they can")
        << QStringList{"127.0.0.2 served holder", "127.0.0.2 silent", "127.0.0.2 silent", "127.0.0.3 served"}
        << true << "127.0.0.2" << false << true;
    QTest::newRow("while others of its own address hold its share of calls")
        << QStringList{"127.0.0.2 served holder", "127.0.0.2 busier", "127.0.0.3 busier", "127.0.0.4 served"}
        << false << "" << false << true;
    QTest::newRow("once the lock is released, its address is one like any other")
        << QStringList{"127.0.0.2 served holder", "127.0.0.2 silent", "127.0.0.2 silent", "127.0.0.3 served"}
        << true << "127.0.0.2" << true << false;
}

// A lock holder whose connection dropped finds a place again, and room for
// its calls, whatever fills the table: the server stays locked to it
// meanwhile. Once the lock is released its address keeps nothing of that.
void TestConnectionFront::lockHolderComesBack()
{
    QFETCH(QStringList, places);
    QFETCH(bool, grace);
    QFETCH(QString, churn);
    QFETCH(bool, released);
    QFETCH(bool, placed);

    ConnectionFront::Limits limits = tableOf(places, grace);
    limits.maximalShareOfCalls = 0.5;
    limits.reservedBand = 1;
    limits.reservedCalls = 1;
    Front front(limits);
    std::vector<std::unique_ptr<Relayed>> relayed = fill(front, places);
    QVERIFY(!relayed.empty());
    relayed[0]->client.close();
    QVERIFY(relayed[0]->server.closedWithin(qel::test::scaled(10000)));
    if (released) {
        front.front().unprotectAll();
    }
    std::unique_ptr<Relayed> taken;
    if (!churn.isEmpty()) {
        taken = front.connect(qPrintable(churn));
        QVERIFY(taken);
        QVERIFY(Front::complete(*taken, 1));
    }

    const std::unique_ptr<Relayed> back = front.connect(qPrintable(places[0].section(' ', 0, 0)));
    QCOMPARE(bool(back), placed);
    if (placed) {
        QVERIFY(Front::complete(*back, 1));
    }
}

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
