// The program as a user starts it, with "Check on start" set and the update
// feed on an HTTPS server of the test's own: the check compares the feed's
// version with the program's own, whatever the feed publishes.

#include "httpsserver.h"
#include "programfolder.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using qel::test::HttpsServer;

namespace {
// A fixed two minutes, not the scaled bound, for the whole program to start, check and stop.
constexpr int Wait = 120000;
}

class TestUpdateCheckStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkOnStartComparesTheProgramsVersion_data();
    void checkOnStartComparesTheProgramsVersion();

private:
    HttpsServer m_server;
    QTemporaryDir m_dir;
    // Path of the PEM file written in initTestCase and passed to the program as SSL_CERT_FILE.
    QString m_certificates;
};

void TestUpdateCheckStart::initTestCase()
{
    // Only the exact value "1" lets the test run.
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
        QSKIP("The program discovers readers; run inside the private network namespace "
              "(QEL_PRIVATE_NETWORK=1).");
    if (!QSslSocket::supportsSsl())
        QSKIP("No TLS library.");
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.start());
    // The program trusts the server through the variable OpenSSL programs read.
    m_certificates = m_dir.filePath(QStringLiteral("ca.pem"));
    QFile file(m_certificates);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each CA certificate of the server's client configuration is appended in PEM form, so the
    // program trusts the test server.
    for (auto const& certificate : m_server.clientConfiguration().caCertificates())
        file.write(certificate.toPem());
    // The program's own settings store.
    QCoreApplication::setOrganizationName(QStringLiteral("Zelvat GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zelvat.example"));
    // These names decide where QSettings() here writes, so the test writes into the store the
    // started program reads.
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
}

void TestUpdateCheckStart::checkOnStartComparesTheProgramsVersion_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("available");
    // Expected line says the program runs 2025.4.0; "2025.04.0" is the same version.
    QTest::newRow("same") << "2025.04.0" << false;
    // Lower in the second field, so not offered.
    QTest::newRow("older") << "2025.3.9" << false;
    // Higher in the third field.
    QTest::newRow("newer") << "2025.04.1" << true;
}

void TestUpdateCheckStart::checkOnStartComparesTheProgramsVersion()
{
    QFETCH(QString, published);
    QFETCH(bool, available);

    m_server.route(
        QStringLiteral("/feed.json"),
        QStringLiteral("{\"version\": \"%1\", \"downloadPage\": \"https://www.zelvat.example/download\"}")
            .arg(published)
            .toUtf8());
    {
        // Scoped so the settings are written and synced before the program starts.
        QSettings settings;
        settings.setValue(QStringLiteral("autoUpdateCheck"), true);
        settings.setValue(QStringLiteral("softwareUpdateFeedUrl"),
                          m_server.base() + QStringLiteral("/feed.json"));
        settings.sync();
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SSL_CERT_FILE"), m_certificates);
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(m_dir.path());
    // Standard error joins standard output, so log lines land in the same buffer.
    program.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    // readyRead delivers the output in chunks; each is appended as it comes.
    connect(&program, &QProcess::readyRead, this, [&] { output += program.readAll(); });
    program.start(qel::test::besideProgram(QStringLiteral(QEL_APP_PROGRAM)), {});
    QVERIFY(program.waitForStarted());
    // Kills the program if the function returns early on a failed check while it still runs.
    auto stop = qScopeGuard([&program]() {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });

    // An early exit also ends the wait; the check below then fails and prints the output gathered.
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("Published version") || program.state() == QProcess::NotRunning,
                             Wait);
    QByteArray const expected =
        QStringLiteral("Published version %1 running 2025.4.0 - %2")
            .arg(QVersionNumber::fromString(published).toString(),
                 available ? QStringLiteral("an update is available.") : QStringLiteral("up to date."))
            .toUtf8();
    QVERIFY2(output.contains(expected), output.constData());
    // The check must have asked the test server for the feed.
    QVERIFY(m_server.requests().contains(QStringLiteral("/feed.json")));

    // A normal stop with exit code 0 is required after termination.
    program.terminate();
    QVERIFY(program.waitForFinished(Wait));
    output += program.readAll();
    // The last 6000 bytes of output help explain a bad exit.
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        qWarning().noquote() << output.right(6000);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestUpdateCheckStart)
#include "tst_updatecheckstart.moc"
