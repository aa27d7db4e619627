// The judgment behind the search for a reader, alone: histories of what readers
// did, and where each then stands, the order they are tried in, and the pause
// the last failure brought. A reader that fell silent stands behind every
// reader that has failed nothing however many plates it read, before the
// silence or after it; a clean drop after plates stays an ordinary fault.

#include "workspace/readerjudge.h"

#include <QTest>

#include <algorithm>

class TestReaderJudge : public QObject
{
    Q_OBJECT

private slots:
    void history_data();
    void history();
};

namespace {
QString standingName(ReaderJudge::Standing standing)
{
    switch (standing) {
    case ReaderJudge::Standing::Proven:
        return QStringLiteral("Proven");
    case ReaderJudge::Standing::Untried:
        return QStringLiteral("Untried");
    case ReaderJudge::Standing::GaveWay:
        return QStringLiteral("GaveWay");
    case ReaderJudge::Standing::Failing:
        return QStringLiteral("Failing");
    case ReaderJudge::Standing::Failed:
        return QStringLiteral("Failed");
    case ReaderJudge::Standing::Broken:
        return QStringLiteral("Broken");
    }
    return {};
}
} // namespace

void TestReaderJudge::history_data()
{
    // What happened, one event a line: "<what> <reader>", or "wait <ms>" for
    // the search's clock. bound, works (a request carried out), plate,
    // refused, unfinished (a readout), silent (its driver gave up a request),
    // lost, fails (to start up), gives-way.
    QTest::addColumn<QStringList>("events");
    // The readers listed, in the listing's order.
    QTest::addColumn<QStringList>("listing");
    // The standing of each listed reader, and the order they are tried in.
    QTest::addColumn<QStringList>("standings");
    QTest::addColumn<QStringList>("tried");
    // Why the first listed reader stands where it does.
    QTest::addColumn<QString>("reason");
    // The pause the last failure brought (ms).
    QTest::addColumn<qint64>("pause");

    const QStringList listing{QStringLiteral("P"), QStringLiteral("E")};
    const QStringList silentAfterPlates{"bound P", "works P", "plate P", "plate P", "silent P", "lost P"};
    QTest::newRow("nothing happened") << QStringList{} << listing << QStringList{"Untried", "Untried"}
                                      << listing << QStringLiteral("it has failed nothing") << qint64(-1);
    // The reader's silence is what undoes its plates, not the other way round.
    QTest::newRow("plates, then silent while idle")
        << silentAfterPlates << listing << QStringList{"Failed", "Untried"} << QStringList{"E", "P"}
        << QStringLiteral("it fell silent") << qint64(0);
    QTest::newRow("plates, then silent at a preparation")
        << QStringList{"bound P", "works P", "plate P", "plate P", "plate P", "silent P", "lost P"} << listing
        << QStringList{"Failed", "Untried"} << QStringList{"E", "P"} << QStringLiteral("it fell silent")
        << qint64(0);
    QTest::newRow("plates after a silence, then a clean drop")
        << silentAfterPlates + QStringList{"bound P", "plate P", "plate P", "plate P", "lost P"} << listing
        << QStringList{"Failed", "Untried"} << QStringList{"E", "P"} << QStringLiteral("it fell silent")
        << qint64(0);
    QTest::newRow("silent, then a reader that read plates drops twice")
        << silentAfterPlates + QStringList{"bound E", "plate E", "lost E", "bound E", "plate E", "lost E"}
        << listing << QStringList{"Failed", "Failing"} << QStringList{"E", "P"}
        << QStringLiteral("it fell silent") << qint64(0);
    QTest::newRow("silent during a readout")
        << QStringList{"bound P", "plate P", "plate P", "unfinished P", "silent P", "lost P"} << listing
        << QStringList{"Failed", "Untried"} << QStringList{"E", "P"}
        << QStringLiteral("its last readout failed") << qint64(0);
    QTest::newRow("silent before any work")
        << QStringList{"bound P", "silent P", "lost P", "bound P", "silent P", "lost P"} << listing
        << QStringList{"Broken", "Untried"} << QStringList{"E", "P"} << QStringLiteral("it failed on its own")
        << qint64(4000);
    // A clean drop of a reader that read plates is an ordinary fault.
    QTest::newRow("plates, then a clean drop")
        << QStringList{"bound P", "plate P", "plate P", "lost P"} << listing
        << QStringList{"Proven", "Untried"} << listing
        << QStringLiteral("it read a plate and has not failed since") << qint64(0);
    QTest::newRow("two plates between each of two clean drops")
        << QStringList{"bound P", "plate P", "plate P", "lost P", "bound P", "plate P", "plate P", "lost P"}
        << listing << QStringList{"Proven", "Untried"} << listing
        << QStringLiteral("it read a plate and has not failed since") << qint64(0);
    QTest::newRow("a plate between two clean drops")
        << QStringList{"bound P", "plate P", "lost P", "bound P", "plate P", "lost P"} << listing
        << QStringList{"Failing", "Untried"} << QStringList{"E", "P"}
        << QStringLiteral("its connection was lost since it last read a plate") << qint64(0);
    QTest::newRow("refused a readout, then a clean drop")
        << QStringList{"bound P", "plate P", "refused P", "lost P"} << listing
        << QStringList{"Proven", "Untried"} << listing
        << QStringLiteral("it read a plate and has not failed since") << qint64(0);
    // A readout that failed is undone by a plate read.
    QTest::newRow("a readout dropped") << QStringList{"bound P", "plate P", "unfinished P", "lost P"}
                                       << listing << QStringList{"Failed", "Untried"} << QStringList{"E", "P"}
                                       << QStringLiteral("its last readout failed") << qint64(0);
    QTest::newRow("a readout dropped, then a plate")
        << QStringList{"bound P", "plate P", "unfinished P", "lost P", "bound P", "plate P"} << listing
        << QStringList{"Proven", "Untried"} << listing
        << QStringLiteral("it read a plate and has not failed since") << qint64(0);
    // Among readers that failed, the one that failed longest ago goes first.
    QTest::newRow("two failed, the older first")
        << QStringList{"bound E", "unfinished E", "lost E", "bound P", "works P", "silent P", "lost P"}
        << listing << QStringList{"Failed", "Failed"} << QStringList{"E", "P"}
        << QStringLiteral("it fell silent") << qint64(0);
    QTest::newRow("two failed, the silent one failed first")
        << QStringList{"bound P", "works P", "silent P", "lost P", "bound E", "unfinished E", "lost E"}
        << listing << QStringList{"Failed", "Failed"} << listing << QStringLiteral("it fell silent")
        << qint64(0);
    // Failures of start-ups and connections are forgotten in time; a silence is not.
    QTest::newRow("failed to start up three times")
        << QStringList{"fails P", "fails P", "fails P"} << listing << QStringList{"Broken", "Untried"}
        << QStringList{"E", "P"} << QStringLiteral("it failed on its own") << qint64(8000);
    QTest::newRow("failures to start up forgotten")
        << QStringList{"fails P", "fails P", "wait 70000"} << listing << QStringList{"Untried", "Untried"}
        << listing << QStringLiteral("it has failed nothing") << qint64(4000);
    QTest::newRow("a silence never forgotten")
        << silentAfterPlates + QStringList{"wait 70000"} << listing << QStringList{"Failed", "Untried"}
        << QStringList{"E", "P"} << QStringLiteral("it fell silent") << qint64(0);
    QTest::newRow("start-up cut short by its bound")
        << QStringList{"gives-way P"} << listing << QStringList{"GaveWay", "Untried"} << listing
        << QStringLiteral("its start-up was cut short by its bound") << qint64(2000);
    // What comes after a loss belongs to no connection.
    QTest::newRow("a silence told after the loss was judged")
        << QStringList{"bound P", "plate P", "plate P", "lost P", "silent P"} << listing
        << QStringList{"Proven", "Untried"} << listing
        << QStringLiteral("it read a plate and has not failed since") << qint64(0);
}

void TestReaderJudge::history()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, listing);
    QFETCH(QStringList, standings);
    QFETCH(QStringList, tried);
    QFETCH(QString, reason);
    QFETCH(qint64, pause);

    ReaderJudge judge;
    judge.setPollInterval(2000);
    judge.setRemembered(60000);
    qint64 now = 1000000;
    qint64 lastPause = -1;
    for (const QString& event : events) {
        const QStringList parts = event.split(QLatin1Char(' '));
        QCOMPARE(parts.size(), 2);
        const QString& what = parts.at(0);
        const QString& key = parts.at(1);
        if (what == QLatin1String("wait")) {
            now += key.toLongLong();
            judge.forget(now);
        } else if (what == QLatin1String("bound")) {
            judge.bound(key);
        } else if (what == QLatin1String("works")) {
            judge.carriedOut(key);
        } else if (what == QLatin1String("plate")) {
            judge.carriedOut(key);
            judge.readoutEnded(key, ReaderJudge::ReadoutEnd::Plate);
        } else if (what == QLatin1String("refused")) {
            judge.readoutEnded(key, ReaderJudge::ReadoutEnd::Refused);
        } else if (what == QLatin1String("unfinished")) {
            judge.readoutEnded(key, ReaderJudge::ReadoutEnd::Unfinished);
        } else if (what == QLatin1String("silent")) {
            judge.fellSilent(key);
        } else if (what == QLatin1String("lost")) {
            lastPause = judge.lost(key, now).pause;
        } else if (what == QLatin1String("fails")) {
            lastPause = judge.failedToStart(key, now);
        } else if (what == QLatin1String("gives-way")) {
            lastPause = judge.gaveWay(key, now);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown event: ") + event));
        }
    }

    QStringList stood;
    for (const QString& key : listing) {
        stood << standingName(judge.standing(key));
    }
    QCOMPARE(stood, standings);
    QStringList order = listing;
    std::stable_sort(order.begin(), order.end(), [&judge](const QString& a, const QString& b) {
        return judge.order(a) < judge.order(b);
    });
    QCOMPARE(order, tried);
    QCOMPARE(judge.reason(listing.first()), reason);
    QCOMPARE(lastPause, pause);
}

QTEST_APPLESS_MAIN(TestReaderJudge)
#include "tst_readerjudge.moc"
