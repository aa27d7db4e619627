// The maintenance-tool updater against a plain HTTP repository of the test's
// own on 127.0.0.1 and a stand-in tool: a shell script that notes its
// arguments and ends as the case asks.

#include "httpsserver.h"
#include "testtime.h"
#include "update/qtifwupdater.h"
#include "update/softwareupdatehandler.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using qel::test::HttpsServer;

namespace {
// Upper bound for waits and the default timeouts in this file.
const int Wait = qel::test::waitBound();
}

class TestQtIfwUpdater : public QObject
{
    Q_OBJECT

private:
    HttpsServer m_server;
    QTemporaryDir m_dir;
    // The port of a server that is closed at the end of initTestCase, so connecting to it fails.
    quint16 m_closedPort = 0;

    // A tool that appends its arguments, one line each, to `<path>.calls`
    // and runs `body`.
    QString tool(QString const& name, QByteArray const& body)
    {
        QString const path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // Each argument is appended to the .calls file and a line is printed to stdout; the body
        // then decides how the script ends.
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.calls\"\necho 'the tool speaks'\n" + body +
                   "\n");
        // Without the owner execute bit the script could not be started.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    static QStringList calls(QString const& toolPath)
    {
        QFile file(toolPath + ".calls");
        // No .calls file means the tool never ran, which gives an empty list.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        // Registered so QSignalSpy can store the status values the handler emits.
        qRegisterMetaType<SoftwareUpdateHandler::UpdateStatus>();
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Settings go to INI files in the temporary folder, so defaultsAndSettings never touches
        // real user settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QVERIFY(m_server.startPlain());
        m_server.route("/windows/Updates.xml",
                       QByteArray("<Updates><ApplicationName>x</ApplicationName></Updates>"));
        m_server.route("/drip/Updates.xml", HttpsServer::Response{200, {}, {}, 200});
        // Listens only inside this scope to reserve a free port that is closed afterwards.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        m_closedPort = closed.serverPort();
    }

    // Exit 0 means an update is available and exit 1 means none. When the repository is missing,
    // unreachable or dripping, the tool never runs. A missing tool, a crash or a tool that never
    // ends gives Error.
    void check_data()
    {
        QTest::addColumn<QString>("repository");
        QTest::addColumn<QByteArray>("toolBody");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("toolRuns");
        // A null array tells check to point at a path with no tool.
        QByteArray const none;
        QTest::newRow("update available") << "/windows/Updates.xml" << QByteArray("exit 0")
                                          << int(SoftwareUpdateHandler::UpdateAvailable) << true;
        QTest::newRow("no update") << "/windows/Updates.xml" << QByteArray("exit 1")
                                   << int(SoftwareUpdateHandler::NoUpdateAvailable) << true;
        QTest::newRow("repository missing")
            << "/gone/Updates.xml" << QByteArray("exit 0") << int(SoftwareUpdateHandler::Error) << false;
        QTest::newRow("server unreachable")
            << "closed port" << QByteArray("exit 0") << int(SoftwareUpdateHandler::Error) << false;
        QTest::newRow("repository drips")
            << "/drip/Updates.xml" << QByteArray("exit 0") << int(SoftwareUpdateHandler::Error) << false;
        QTest::newRow("tool fails to start")
            << "/windows/Updates.xml" << none << int(SoftwareUpdateHandler::Error) << false;
        QTest::newRow("tool crashes") << "/windows/Updates.xml" << QByteArray("kill -SEGV $$")
                                      << int(SoftwareUpdateHandler::Error) << true;
        QTest::newRow("tool never ends") << "/windows/Updates.xml" << QByteArray("exec sleep 600")
                                         << int(SoftwareUpdateHandler::Error) << true;
    }

    void check()
    {
        QFETCH(QString, repository);
        QFETCH(QByteArray, toolBody);
        QFETCH(int, status);
        QFETCH(bool, toolRuns);
        auto* updater = new QtIfwUpdater;
        SoftwareUpdateHandler handler(updater, nullptr);
        updater->setRepositoryUrl(
            QUrl(repository == "closed port"
                     ? QStringLiteral("http://127.0.0.1:%1/windows/Updates.xml").arg(m_closedPort)
                     : m_server.base() + repository));
        QString const path =
            toolBody.isNull() ? m_dir.filePath("no-such-tool") : tool(QTest::currentDataTag(), toolBody);
        QVERIFY(!path.isEmpty());
        updater->setToolPath(path);
        // Short where the case waits for them to run out; generous elsewhere.
        updater->setRepositoryTimeout(repository.startsWith("/drip") ? 1500 : Wait);
        updater->setCheckTimeout(toolBody.startsWith("exec sleep") ? 1500 : Wait);
        QSignalSpy changes(&handler, &SoftwareUpdateHandler::statusChanged);
        handler.refresh(true);
        QCOMPARE(handler.status(), SoftwareUpdateHandler::CheckInProgress);
        handler.refresh(); // a check under way is not started twice
        QTRY_VERIFY_WITH_TIMEOUT(handler.status() != SoftwareUpdateHandler::CheckInProgress, Wait);
        QCOMPARE(int(handler.status()), status);
        // The last emitted status matches the final status.
        QCOMPARE(changes.last().at(0).value<SoftwareUpdateHandler::UpdateStatus>(), handler.status());
        // Exactly one call with --checkupdates, or none when the repository check failed first.
        QCOMPARE(calls(path), toolRuns ? QStringList{"--checkupdates"} : QStringList{});
        // The next check starts afresh.
        handler.refresh(true);
        QCOMPARE(handler.status(), SoftwareUpdateHandler::CheckInProgress);
        QTRY_VERIFY_WITH_TIMEOUT(handler.status() != SoftwareUpdateHandler::CheckInProgress, Wait);
        QCOMPARE(int(handler.status()), status);
    }

    // Install starts the tool on its own with the update script and ends the
    // program; a tool that does not start leaves it running.
    void install_data()
    {
        QTest::addColumn<bool>("toolExists");
        QTest::newRow("tool starts") << true;
        QTest::newRow("tool fails to start") << false;
    }

    void install()
    {
        QFETCH(bool, toolExists);
        QtIfwUpdater updater;
        QString const path =
            toolExists ? tool(QStringLiteral("install-tool"), "exit 0") : m_dir.filePath("no-such-tool");
        updater.setToolPath(path);
        int quits = 0;
        // Counts quit requests instead of ending the test program.
        updater.setQuitter([&quits]() { ++quits; });
        if (!toolExists)
            QTest::ignoreMessage(QtWarningMsg, "Failed to execute update.");
        updater.execute();
        QCOMPARE(quits, toolExists ? 1 : 0);
        if (!toolExists)
            return;
        QStringList const expected{"--updater", "--script",
                                   QCoreApplication::applicationDirPath() + "/../noninteractiveupdate.qs"};
        // The tool runs on its own, so its .calls file may appear only after execute returns.
        QTRY_COMPARE_WITH_TIMEOUT(calls(path), expected, Wait);
    }

    void defaultsAndSettings()
    {
        QtIfwUpdater updater;
        QCOMPARE(updater.status(), SoftwareUpdateHandler::NoUpdateAvailable);
        QCOMPARE(updater.repositoryUrl(), QUrl(QtIfwUpdater::DefaultRepositoryUrl));
        QCOMPARE(updater.repositoryUrl().path(), QStringLiteral("/windows/Updates.xml"));
        QCOMPARE(updater.toolPath(), QCoreApplication::applicationDirPath() + "/../maintenancetool");
        // A settings value overrides the default repository URL on the next read; it is removed
        // again so later tests see the default.
        QSettings().setValue(QtIfwUpdater::SettingsKey, m_server.base() + "/other/Updates.xml");
        QCOMPARE(updater.repositoryUrl(), QUrl(m_server.base() + "/other/Updates.xml"));
        QSettings().remove(QtIfwUpdater::SettingsKey);
    }
};

QTEST_GUILESS_MAIN(TestQtIfwUpdater)
#include "tst_qtifwupdater.moc"
