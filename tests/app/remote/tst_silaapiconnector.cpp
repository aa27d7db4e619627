// The SiLA server's set-up: which option combinations start it, the server
// uuid kept in the settings, and what is (and is not) written to the log.

#include "ostrelcontext.h"
#include "remote/remoteapi.h"
#include "remote/silaapiconnector.h"
#include "workspacecontroller.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QString::number(probe.serverPort());
}

QRegularExpression logLine(const QString& text)
{
    return QRegularExpression(QRegularExpression::escape(text));
}
} // namespace

class TestSilaApiConnector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void configurations_data();
    void configurations();
    void portInUse();
    void serverUuidIsKept();

private:
    QTemporaryDir m_dir;
    QString m_readable;
};

void TestSilaApiConnector::initTestCase()
{
    OstrelContext::instance();
    QVERIFY(m_dir.isValid());
    m_readable = m_dir.filePath(QStringLiteral("some.pem"));
    QFile file(m_readable);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a certificate\n");
}

void TestSilaApiConnector::init()
{
    QSettings().clear();
}

void TestSilaApiConnector::configurations_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("insecure");
    QTest::addColumn<QString>("caCert");
    QTest::addColumn<QString>("cert");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("outCert");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("logged");

    const QString missing = QStringLiteral("/nonexistent/file.pem");
    const QString readable = QStringLiteral("<readable>");
    QTest::newRow("self-signed") << "127.0.0.1" << false << ""
                                 << ""
                                 << ""
                                 << "" << true << int(QtInfoMsg) << "Running with self-signed certificate.";
    QTest::newRow("self-signed, certificate file in a missing folder")
        << "127.0.0.1" << false << ""
        << ""
        << ""
        << "/nonexistent/out.pem" << true << int(QtWarningMsg) << "Couldn't write certificate to file:";
    QTest::newRow("insecure on loopback")
        << "127.0.0.1" << true << ""
        << ""
        << ""
        << "" << true << int(QtWarningMsg) << "Running with unencrypted communication violates";
    QTest::newRow("insecure beyond loopback")
        << "0.0.0.0" << true << ""
        << ""
        << ""
        << "" << false << int(QtCriticalMsg)
        << "Unencrypted communication is only allowed on a loopback address";
    QTest::newRow("insecure with files")
        << "127.0.0.1" << true << "" << readable << readable << "" << false << int(QtWarningMsg)
        << "configured for insecure communications, but additionally key";
    QTest::newRow("certificate without key")
        << "127.0.0.1" << false << "" << readable << ""
        << "" << false << int(QtCriticalMsg) << "Server certificate and key file must both be provided.";
    QTest::newRow("unreadable key") << "127.0.0.1" << false << "" << readable << missing << "" << false
                                    << int(QtCriticalMsg) << "Can't read server key file:";
    QTest::newRow("unreadable CA") << "127.0.0.1" << false << missing << ""
                                   << ""
                                   << "" << false << int(QtCriticalMsg) << "Can't read CA certificate file:";
}

void TestSilaApiConnector::configurations()
{
    QFETCH(QString, ip);
    QFETCH(bool, insecure);
    QFETCH(QString, caCert);
    QFETCH(QString, cert);
    QFETCH(QString, key);
    QFETCH(QString, outCert);
    QFETCH(bool, running);
    QFETCH(int, level);
    QFETCH(QString, logged);

    const auto file = [this](QString path) {
        return path == QLatin1String("<readable>") ? m_readable : path;
    };
    SilaApiConnector::Config config{ip,         freePort(), insecure, file(caCert),
                                    file(cert), file(key),  outCert,  QUuid()};
    QTest::ignoreMessage(QtMsgType(level), logLine(logged));
    if (!running) {
        QTest::ignoreMessage(QtCriticalMsg,
                             logLine(QStringLiteral("The SiLA2 server will not be started due to "
                                                    "configuration errors.")));
    }
    WorkspaceController controller;
    const auto api = QSharedPointer<RemoteApi>::create(&controller);
    SilaApiConnector connector(api, config);
    QCOMPARE(connector.isRunning(), running);
    QCOMPARE(connector.port() > 0, running);
}

void TestSilaApiConnector::portInUse()
{
    QTcpServer occupant;
    QVERIFY(occupant.listen(QHostAddress::LocalHost));
    SilaApiConnector::Config config{
        QStringLiteral("127.0.0.1"), QString::number(occupant.serverPort()), true, {}, {}, {}, {}, QUuid()};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unencrypted")));
    QTest::ignoreMessage(QtCriticalMsg, logLine(QStringLiteral("Failed to start SiLA2 server:")));
    QTest::ignoreMessage(
        QtCriticalMsg,
        logLine(QStringLiteral("The SiLA2 server will not be started due to configuration errors.")));
    WorkspaceController controller;
    const auto api = QSharedPointer<RemoteApi>::create(&controller);
    SilaApiConnector connector(api, config);
    QVERIFY(!connector.isRunning());
}

void TestSilaApiConnector::serverUuidIsKept()
{
    WorkspaceController controller;
    const auto api = QSharedPointer<RemoteApi>::create(&controller);
    SilaApiConnector::Config config{QStringLiteral("127.0.0.1"), freePort(), true, {}, {}, {}, {}, QUuid()};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unencrypted")));
    {
        SilaApiConnector first(api, config);
    }
    const QUuid generated = QSettings().value(QStringLiteral("sila/uuid")).toUuid();
    QVERIFY(!generated.isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unencrypted")));
    {
        SilaApiConnector second(api, config);
    }
    QCOMPARE(QSettings().value(QStringLiteral("sila/uuid")).toUuid(), generated);

    config.uuid = QUuid(QStringLiteral("{6f1c2a4e-0b7d-4c55-9e3a-2d8f41b0c9aa}"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unencrypted")));
    {
        SilaApiConnector third(api, config);
    }
    QCOMPARE(QSettings().value(QStringLiteral("sila/uuid")).toUuid(), config.uuid);
}

QTEST_MAIN(TestSilaApiConnector)
#include "tst_silaapiconnector.moc"
