// The application's update check through the feed updater against an HTTPS
// server of the test's own on 127.0.0.1, relayed by the update handler.

#include "httpsserver.h"
#include "testtime.h"
#include "update/abstractupdater.h"
#include "update/feedupdater.h"
#include "update/feedversion.h"
#include "update/softwareupdatehandler.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using qel::test::HttpsServer;

namespace {
// Every QTRY_ wait in this file uses this bound, which comes from the shared test-time helper
// instead of a fixed number.
const int Wait = qel::test::waitBound();
}

class TestSoftwareUpdateHandler : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and shared by all test functions; each function routes
    // "/feed.json" to its own body before it checks.
    HttpsServer m_server;
    // Holds the INI settings store for the whole run, so values that
    // defaultUpdaterReadsTheSettings writes land in this folder and go with it.
    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        // Registering the enum lets QSignalSpy keep the statusChanged arguments and lets
        // value<UpdateStatus>() read them back in feed().
        qRegisterMetaType<SoftwareUpdateHandler::UpdateStatus>();
        // A settings store of the test's own.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // setPath only affects the INI format in user scope, so making INI the default format
        // first is what sends a plain QSettings() into this folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        // A QSKIP in initTestCase skips every test function of the class, so no check runs without
        // TLS and the server is never started.
        if (!QSslSocket::supportsSsl())
            QSKIP("No TLS library.");
        QVERIFY(m_server.start());
    }

    // Each row gives the body served at "/feed.json", the path the updater asks for, and the
    // status expected against the running version 2.4.1 set in feed().
    void feed_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // The well-formed rows share one HTTPS download page, so only the version text decides
        // their outcome; the last two rows change the page instead.
        QByteArray const page = ", \"downloadPage\": \"https://www.zelvat.example/download\"}";
        // 2.10.0 beats 2.4.1 only when fields compare as numbers (10 > 4); as text "1" would sort
        // before "4".
        QTest::newRow("newer") << QByteArray("{\"version\": \"2.10.0\"") + page << "/feed.json"
                               << int(SoftwareUpdateHandler::UpdateAvailable);
        // Equal to the running version: no update.
        QTest::newRow("same") << QByteArray("{\"version\": \"2.4.1\"") + page << "/feed.json"
                              << int(SoftwareUpdateHandler::NoUpdateAvailable);
        // "2.3" reads as 2.3.0, below 2.4.1 in the second field.
        QTest::newRow("older") << QByteArray("{\"version\": \"2.3\"") + page << "/feed.json"
                               << int(SoftwareUpdateHandler::NoUpdateAvailable);
        // Versions compare by their numbers, whatever the feed writes around them.
        QTest::newRow("trailing zeros") << QByteArray("{\"version\": \"2.4.1.0\"") + page << "/feed.json"
                                        << int(SoftwareUpdateHandler::NoUpdateAvailable);
        // "v2.05.0" reads as 2.5.0 once the v and the leading zero are dropped; 5 > 4 makes it
        // newer.
        QTest::newRow("leading v") << QByteArray("{\"version\": \"v2.05.0\"") + page << "/feed.json"
                                   << int(SoftwareUpdateHandler::UpdateAvailable);
        // 2.4.1 with a pre-release label ranks below the released 2.4.1, so it is not offered.
        QTest::newRow("pre-release of the running version")
            << QByteArray("{\"version\": \"2.04.1-rc1\"") + page << "/feed.json"
            << int(SoftwareUpdateHandler::NoUpdateAvailable);
        // 2.4.2-rc1 ranks below 2.4.2 but still above 2.4.1.
        QTest::newRow("pre-release of a later version")
            << QByteArray("{\"version\": \"2.4.2-rc1\"") + page << "/feed.json"
            << int(SoftwareUpdateHandler::UpdateAvailable);
        // Text after the number makes the version unreadable, so the check ends in Error rather
        // than reading 2.5.
        QTest::newRow("version with words") << QByteArray("{\"version\": \"2.5 final\"") + page
                                            << "/feed.json" << int(SoftwareUpdateHandler::Error);
        // The body is still routed to "/feed.json", but the updater asks for "/gone.json", which
        // no test routes.
        QTest::newRow("feed missing") << QByteArray() << "/gone.json" << int(SoftwareUpdateHandler::Error);
        QTest::newRow("not JSON") << QByteArray("<html>") << "/feed.json"
                                  << int(SoftwareUpdateHandler::Error);
        // Even with version 9.0 the file: page is refused, so the status is Error and execute()
        // opens nothing.
        QTest::newRow("page not a web page")
            << QByteArray("{\"version\": \"9.0\", \"downloadPage\": \"file:///usr/bin/xterm\"}")
            << "/feed.json" << int(SoftwareUpdateHandler::Error);
        // A page over plain http is refused the same way.
        QTest::newRow("page over plain HTTP")
            << QByteArray("{\"version\": \"9.0\", \"downloadPage\": \"http://www.zelvat.example/\"}")
            << "/feed.json" << int(SoftwareUpdateHandler::Error);
    }

    void feed()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QString, path);
        QFETCH(int, status);
        // Always "/feed.json", even in the row whose request goes to another path.
        m_server.route("/feed.json", feed);
        // The handler is built on this updater; the updater is then configured through its own
        // pointer before the first refresh.
        auto* updater = new FeedUpdater;
        SoftwareUpdateHandler handler(updater, nullptr);
        updater->setFeedUrl(QUrl(m_server.base() + path));
        updater->setSslConfiguration(m_server.clientConfiguration());
        // Fixes the version every row compares against, instead of the application's own.
        updater->setCurrentVersion(QVersionNumber(2, 4, 1));
        QList<QUrl> opened;
        // The opener records each URL instead of launching a browser and reports success;
        // execute() reaches the page only through it.
        updater->setUrlOpener([&opened](QUrl const& url) {
            opened << url;
            return true;
        });
        // Made before the refresh so every status change of the check is recorded.
        QSignalSpy changes(&handler, &SoftwareUpdateHandler::statusChanged);
        // The status is CheckInProgress right after this call, before any event runs, so the
        // result arrives later through the event loop.
        handler.refresh(true);
        QCOMPARE(handler.status(), SoftwareUpdateHandler::CheckInProgress);
        handler.refresh(); // a check under way is not started twice
        // Runs the event loop until the check has ended or Wait has passed.
        QTRY_VERIFY_WITH_TIMEOUT(handler.status() != SoftwareUpdateHandler::CheckInProgress, Wait);
        QCOMPARE(int(handler.status()), status);
        // The last statusChanged argument must equal the status the handler now reports.
        QCOMPARE(changes.last().at(0).value<SoftwareUpdateHandler::UpdateStatus>(), handler.status());
        // Called for every row: only UpdateAvailable may open a page, and then exactly once with
        // the feed's page.
        handler.execute();
        if (status == SoftwareUpdateHandler::UpdateAvailable)
            QCOMPARE(opened, QList<QUrl>{QUrl("https://www.zelvat.example/download")});
        else
            QVERIFY(opened.isEmpty());
    }

    // A program built from a pre-release is offered the release.
    void releaseOfTheRunningPreRelease()
    {
        // Saved so the scope guard restores it for later test functions, even when a QCOMPARE
        // returns early.
        QString const before = QCoreApplication::applicationVersion();
        auto restore = qScopeGuard([&before]() { QCoreApplication::setApplicationVersion(before); });
        // A leading v, a pre-release label and a parenthesised suffix; no setCurrentVersion
        // follows, so UpdateAvailable is expected because 2.4.1-rc2 ranks below the published
        // 2.4.1.
        QCoreApplication::setApplicationVersion(QStringLiteral("v2.4.1-rc2 (ebf7201)"));
        m_server.route(
            "/feed.json",
            QByteArray("{\"version\": \"2.4.1\", \"downloadPage\": \"https://www.zelvat.example/\"}"));
        auto* updater = new FeedUpdater;
        SoftwareUpdateHandler handler(updater, nullptr);
        updater->setFeedUrl(QUrl(m_server.base() + "/feed.json"));
        updater->setSslConfiguration(m_server.clientConfiguration());
        handler.refresh(true);
        QTRY_VERIFY_WITH_TIMEOUT(handler.status() != SoftwareUpdateHandler::CheckInProgress, Wait);
        QCOMPARE(handler.status(), SoftwareUpdateHandler::UpdateAvailable);
    }

    // Each row pairs an older with a newer version; the test checks <, > and == on the parsed
    // pair.
    void versionOrder_data()
    {
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("newer");
        // 9 < 10 as numbers, though "10" sorts before "9" as text.
        QTest::newRow("by number, not by text") << "2025.9.0"
                                                << "2025.10.0";
        // 2025.4.0 against 2025.5: the leading zero and the v do not change the order.
        QTest::newRow("leading zeros") << "2025.04.0"
                                       << "v2025.5";
        QTest::newRow("pre-release before release") << "2025.04.1-rc1"
                                                    << "2025.04.1";
        // A pre-release of 2025.4.1 still ranks above 2025.4.0.
        QTest::newRow("pre-release after the release before") << "2025.04.0"
                                                              << "2025.04.1-rc1";
        // The row expects rc2 below rc10.1, so numbers inside a label compare by value, not as
        // text.
        QTest::newRow("pre-releases by number") << "2025.04.1-rc2"
                                                << "2025.04.1-rc10.1";
        // A numeric label ranks below a word label.
        QTest::newRow("pre-release numbers before words") << "2025.04.1-1"
                                                          << "2025.04.1-beta";
    }

    void versionOrder()
    {
        QFETCH(QString, older);
        QFETCH(QString, newer);
        auto const a = FeedVersion::fromString(older);
        auto const b = FeedVersion::fromString(newer);
        // fromString yields an empty result on failure; both must parse before they are
        // dereferenced.
        QVERIFY(a && b);
        QVERIFY(*a < *b);
        QVERIFY(*b > *a);
        // Checked as well, since < and > alone do not show that == agrees with them.
        QVERIFY(!(*a == *b));
    }

    // The read column holds the text toString() must give for the parsed version.
    void versionForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // empty: not a version
        // Trailing zero fields are kept in the text: "2025.4.0.0" reads back unchanged.
        QTest::newRow("missing fields are 0") << "2025.4.0.0"
                                              << "2025.4.0.0";
        // The v and the leading zero are dropped: "v2025.05.0" gives "2025.5.0".
        QTest::newRow("leading v") << "v2025.05.0"
                                   << "2025.5.0";
        // Surrounding blanks are trimmed.
        QTest::newRow("blanks around") << " 2025.4 "
                                       << "2025.4";
        // A capital V is accepted too, and the label keeps its inner dot.
        QTest::newRow("pre-release") << "V1.2-rc.1"
                                     << "1.2-rc.1";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only v") << "v"
                                << "";
        QTest::newRow("empty field") << "2025..1"
                                     << "";
        QTest::newRow("empty label") << "2025.1-"
                                     << "";
        QTest::newRow("words after") << "2025.1 beta"
                                     << "";
        // 99999999999 is beyond what a 32-bit int holds, and the text is refused as a whole.
        QTest::newRow("number too large") << "99999999999.1"
                                          << "";
    }

    void versionForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        auto const version = FeedVersion::fromString(text);
        // A failed parse compares as an empty string, matching the empty read column.
        QCOMPARE(version ? version->toString() : QString(), read);
        // Reading back the written text must give an equal version, so toString() and fromString()
        // agree.
        if (version)
            QVERIFY(*version == *FeedVersion::fromString(read));
    }

    // Install without a browser to open the page: the user is told, with the
    // page's address; a new check clears it.
    void installFailureIsReported()
    {
        QByteArray const feed(
            "{\"version\": \"2.10.0\", \"downloadPage\": \"https://www.zelvat.example/download\"}");
        m_server.route("/feed.json", feed);
        auto* updater = new FeedUpdater;
        SoftwareUpdateHandler handler(updater, nullptr);
        updater->setFeedUrl(QUrl(m_server.base() + "/feed.json"));
        updater->setSslConfiguration(m_server.clientConfiguration());
        updater->setCurrentVersion(QVersionNumber(2, 4, 1));
        // The opener reports failure, as when no browser can open the page.
        updater->setUrlOpener([](QUrl const&) { return false; });
        handler.refresh(true);
        // execute() only tries the page once an update is available.
        QTRY_COMPARE_WITH_TIMEOUT(handler.status(), SoftwareUpdateHandler::UpdateAvailable, Wait);
        // Made after the check so it counts only the change execute() causes.
        QSignalSpy problems(&handler, &SoftwareUpdateHandler::installProblemChanged);
        handler.execute();
        QCOMPARE(problems.count(), 1);
        QCOMPARE(handler.installProblem(),
                 QStringLiteral("The download page could not be opened. Please open "
                                "https://www.zelvat.example/download in a web browser."));
        // The problem is cleared as the new check starts, before it ends.
        handler.refresh(true);
        QVERIFY(handler.installProblem().isEmpty());
        // Lets the second check end before the handler and updater go out of scope.
        QTRY_VERIFY_WITH_TIMEOUT(handler.status() != SoftwareUpdateHandler::CheckInProgress, Wait);
    }

    // A feed that sends a byte now and then never lets the transfer time-out
    // fire: the check ends at its own bound with the reason, and the next
    // check runs.
    void aDrippingFeedEndsTheCheck()
    {
        m_server.route("/drip.json", HttpsServer::Response{200, {}, {}, 200});
        m_server.route("/feed.json", QByteArray("{\"version\": \"2.10.0\", \"downloadPage\": "
                                                "\"https://www.zelvat.example/download\"}"));
        auto* updater = new FeedUpdater;
        SoftwareUpdateHandler handler(updater, nullptr);
        updater->setFeedUrl(QUrl(m_server.base() + "/drip.json"));
        updater->setSslConfiguration(m_server.clientConfiguration());
        updater->setCurrentVersion(QVersionNumber(2, 4, 1));
        // The transfer time-out is far longer than the 1500 ms check bound, so the check bound
        // ends the check first.
        updater->setTransferTimeout(qel::test::scaled(5000));
        updater->setCheckTimeout(1500);
        // The warning must appear, with 1500 ms written as 1.5 s, or the test fails.
        QTest::ignoreMessage(QtWarningMsg, "Cannot reach update server: no complete answer within 1.5 s");
        handler.refresh(true);
        QTRY_VERIFY_WITH_TIMEOUT(handler.status() != SoftwareUpdateHandler::CheckInProgress, Wait);
        QCOMPARE(handler.status(), SoftwareUpdateHandler::Error);
        // A normal feed and a generous bound for the follow-up check.
        updater->setFeedUrl(QUrl(m_server.base() + "/feed.json"));
        updater->setCheckTimeout(qel::test::waitBound());
        handler.refresh(true);
        // A new check starts at once after the bounded one ended in Error, so nothing is left over
        // that blocks refresh().
        QCOMPARE(handler.status(), SoftwareUpdateHandler::CheckInProgress);
        QTRY_COMPARE_WITH_TIMEOUT(handler.status(), SoftwareUpdateHandler::UpdateAvailable, Wait);
    }

    void feedAddressMustBeHttps()
    {
        auto* updater = new FeedUpdater;
        SoftwareUpdateHandler handler(updater, nullptr);
        // Plain http to the same server port: the address is refused before any request.
        updater->setFeedUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(m_server.serverPort())));
        handler.refresh();
        // Error is reached within refresh() itself, without running the event loop.
        QCOMPARE(handler.status(), SoftwareUpdateHandler::Error);
    }

    void defaultUpdaterReadsTheSettings()
    {
        // The default constructor makes its own updater, which must be a FeedUpdater.
        SoftwareUpdateHandler handler;
        auto* updater = qobject_cast<FeedUpdater*>(handler.updater());
        QVERIFY(updater);
        // With no stored value the feed URL is the default one.
        QCOMPARE(updater->feedUrl(), QUrl(FeedUpdater::DefaultFeedUrl));
        QCOMPARE(handler.status(), SoftwareUpdateHandler::NoUpdateAvailable);
        // Written into the test's INI store after the updater exists: feedUrl() must follow it, so
        // the URL is read from the settings when asked.
        QSettings().setValue(FeedUpdater::SettingsKey, m_server.base() + "/other.json");
        QCOMPARE(updater->feedUrl(), QUrl(m_server.base() + "/other.json"));
    }
};

// Runs on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSoftwareUpdateHandler)
#include "tst_softwareupdatehandler.moc"
