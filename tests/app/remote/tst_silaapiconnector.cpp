// The SiLA server's set-up: which option combinations start it, the server
// uuid kept in the settings, and what is (and is not) written to the log; and
// every error a command answers with is one its served definition lists.

#include "ostrelcontext.h"
#include "remote/remoteapi.h"
#include "remote/silaapiconnector.h"
#include "remote/silaapiconnector_p.h"
#include "workspacecontroller.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>
#include <set>

namespace {
// Listening without a port lets the system choose a free one on localhost; the probe closes when
// it goes out of scope, so the number it returns can be bound again by the server under test.
QString freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QString::number(probe.serverPort());
}

// Escaping makes every character of the text match literally, and since the pattern is not
// anchored, a leading part such as "Can't read server key file:" matches the whole message that
// goes on with a path.
QRegularExpression logLine(const QString& text)
{
    return QRegularExpression(QRegularExpression::escape(text));
}

// Fully qualified feature identifiers; the command and error identifiers below are built by
// appending "/Command/…" or "/DefinedExecutionError/…" to them.
const std::string ApplicationController = "com.zelvat/application/ApplicationController/v1";
const std::string LockController = "org.silastandard/core/LockController/v1";

// The identifiers listed between the tags, in order.
QStringList identifiers(const QString& text)
{
    // The capture excludes whitespace and '<', so blanks around the identifier inside the tags are
    // dropped.
    static const QRegularExpression identifier(QStringLiteral("<Identifier>\\s*([^<\\s]+)\\s*</Identifier>"));
    QStringList found;
    auto matches = identifier.globalMatch(text);
    while (matches.hasNext()) {
        found << matches.next().captured(1);
    }
    return found;
}

// What the served definitions promise each ApplicationController command (fully qualified
// ids): the errors its own DefinedExecutionErrors list, and those the lock metadata lists.
std::map<std::string, std::set<std::string>> promisedErrors()
{
    // Only the Metadata blocks of the lock feature are used: their defined errors are gathered
    // once and then copied into the set of every ApplicationController command.
    const QString lock =
        QString::fromStdString(SilaApiConnectorPrivate::featureDefinition(QStringLiteral("LockController")));
    std::set<std::string> metadataErrors;
    // The lazy body and the backreference pair each opening tag with the nearest closing tag of
    // the same name; DotMatchesEverything lets a block span lines.
    static const QRegularExpression block(QStringLiteral("<(Command|Metadata)>(.*?)</\\1>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression errors(
        QStringLiteral("<DefinedExecutionErrors>(.*?)</DefinedExecutionErrors>"),
        QRegularExpression::DotMatchesEverythingOption);
    auto metadata = block.globalMatch(lock);
    while (metadata.hasNext()) {
        const auto match = metadata.next();
        if (match.captured(1) == QLatin1String("Metadata")) {
            // A block without DefinedExecutionErrors gives an empty capture, hence no identifiers
            // and nothing inserted.
            for (const QString& error : identifiers(errors.match(match.captured(2)).captured(1))) {
                metadataErrors.insert(LockController + "/DefinedExecutionError/" + error.toStdString());
            }
        }
    }
    std::map<std::string, std::set<std::string>> promised;
    const QString application = QString::fromStdString(
        SilaApiConnectorPrivate::featureDefinition(QStringLiteral("ApplicationController")));
    auto commands = block.globalMatch(application);
    while (commands.hasNext()) {
        // The command's own identifier is the first Identifier in its body; value(0) gives an
        // empty one if there is none.
        const QString command = commands.next().captured(2);
        std::set<std::string>& listed =
            promised[ApplicationController + "/Command/" + identifiers(command).value(0).toStdString()];
        // Assignment starts the set from the lock metadata errors, and the command's own defined
        // errors are added on top.
        listed = metadataErrors;
        for (const QString& error : identifiers(errors.match(command).captured(1))) {
            listed.insert(ApplicationController + "/DefinedExecutionError/" + error.toStdString());
        }
    }
    return promised;
}
} // namespace

// Each private slot runs as one test function under QTEST_MAIN, with init run before every one of
// them.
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
    void everyErrorIsOneTheDefinitionLists_data();
    void everyErrorIsOneTheDefinitionLists();

private:
    // Lives for the whole test case, so the file written in initTestCase stays readable for every
    // row.
    QTemporaryDir m_dir;
    // A file that exists and reads fine but holds no certificate; every row that uses it expects
    // the server not to start.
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
    // Clearing the settings before each test means no server uuid stored by one test reaches the
    // next; serverUuidIsKept relies on starting with none.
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
    // Kept as an int in the table and cast back to QtMsgType where the expected message is
    // registered.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("logged");

    const QString missing = QStringLiteral("/nonexistent/file.pem");
    const QString readable = QStringLiteral("<readable>");
    QTest::newRow("self-signed") << "127.0.0.1" << false << ""
                                 << ""
                                 << ""
                                 << "" << true << int(QtInfoMsg) << "Running with self-signed certificate.";
    // Writing the certificate fails because its folder does not exist, yet the server still runs
    // and only warns.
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

    // Turns the "<readable>" marker into the path of m_readable; any other path is passed on
    // unchanged.
    const auto file = [this](QString path) {
        return path == QLatin1String("<readable>") ? m_readable : path;
    };
    // Fields in order: address, port, insecure flag, CA, certificate, key, file to write the
    // certificate to, and a null uuid.
    SilaApiConnector::Config config{ip,         freePort(), insecure, file(caCert),
                                    file(cert), file(key),  outCert,  QUuid()};
    // ignoreMessage also makes QTest fail the row if the message never comes, so each row checks
    // its log line is written at exactly that level.
    QTest::ignoreMessage(QtMsgType(level), logLine(logged));
    // Every configuration that stops the server also logs this general refusal after its specific
    // reason.
    if (!running) {
        QTest::ignoreMessage(QtCriticalMsg,
                             logLine(QStringLiteral("The SiLA2 server will not be started due to "
                                                    "configuration errors.")));
    }
    WorkspaceController controller;
    const auto api = QSharedPointer<RemoteApi>::create(&controller);
    SilaApiConnector connector(api, config);
    QCOMPARE(connector.isRunning(), running);
    // A port is reported only while the server runs; a refused configuration reports zero or less.
    QCOMPARE(connector.port() > 0, running);
}

void TestSilaApiConnector::portInUse()
{
    QTcpServer occupant;
    // The occupant holds the port for the rest of the test, so the server's bind to it fails.
    QVERIFY(occupant.listen(QHostAddress::LocalHost));
    // Insecure on loopback leaves the taken port as the only problem, though the unencrypted
    // warning is still logged.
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

// One port serves all three connectors; each scope destroys its connector before the next one
// binds.
void TestSilaApiConnector::serverUuidIsKept()
{
    WorkspaceController controller;
    const auto api = QSharedPointer<RemoteApi>::create(&controller);
    SilaApiConnector::Config config{QStringLiteral("127.0.0.1"), freePort(), true, {}, {}, {}, {}, QUuid()};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unencrypted")));
    {
        SilaApiConnector first(api, config);
    }
    // A null uuid in the config makes the first connector generate one and store it under
    // sila/uuid.
    const QUuid generated = QSettings().value(QStringLiteral("sila/uuid")).toUuid();
    QVERIFY(!generated.isNull());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unencrypted")));
    {
        SilaApiConnector second(api, config);
    }
    // The second connector, again with a null uuid, keeps the stored value instead of generating a
    // new one.
    QCOMPARE(QSettings().value(QStringLiteral("sila/uuid")).toUuid(), generated);

    // A uuid given in the config is used and replaces the stored one.
    config.uuid = QUuid(QStringLiteral("{6f1c2a4e-0b7d-4c55-9e3a-2d8f41b0c9aa}"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unencrypted")));
    {
        SilaApiConnector third(api, config);
    }
    QCOMPARE(QSettings().value(QStringLiteral("sila/uuid")).toUuid(), config.uuid);
}

void TestSilaApiConnector::everyErrorIsOneTheDefinitionLists_data()
{
    using Result = RemoteApi::WorkflowResult;
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    // The defined error (fully qualified) it answers with; empty: an undefined execution error.
    QTest::addColumn<QString>("error");

    // Builds the fully qualified identifier of an ApplicationController defined error from its
    // short name.
    const auto app = [](const char* name) {
        return QString::fromStdString(ApplicationController + "/DefinedExecutionError/" + name);
    };
    // Refused at once while the holder's download or a person at the reader is awaited.
    QTest::newRow("LoadWorkspace turned away")
        << "LoadWorkspace" << int(Result::InvalidWorkflowTransition) << app("InvalidWorkflowTransistion");
    // Refused at once while a person's readout runs in the window.
    QTest::newRow("LoadWorkspace while a person reads")
        << "LoadWorkspace" << int(Result::InvalidWorkspace) << app("InvalidWorkspace");
    QTest::newRow("LoadWorkspace of a damaged file")
        << "LoadWorkspace" << int(Result::IncompleteFileContents) << app("FileIncomplete");
    // A good file that could not be unpacked (a full disk) is no invalid file.
    QTest::newRow("LoadWorkspace onto a full disk") << "LoadWorkspace" << int(Result::WriteFailed) << "";
    QTest::newRow("lock released under LoadWorkspace")
        << "LoadWorkspace" << int(Result::InvalidLockId)
        << QString::fromStdString(LockController + "/DefinedExecutionError/InvalidLockIdentifier");
    // The program shutting down beneath a command that does not list DeviceError.
    QTest::newRow("LoadWorkspace while shutting down") << "LoadWorkspace" << int(Result::DeviceError) << "";
    QTest::newRow("ExportResults while shutting down") << "ExportResults" << int(Result::DeviceError) << "";
    QTest::newRow("GetResults while shutting down") << "GetResults" << int(Result::DeviceError) << "";
    QTest::newRow("GetResults into a folder it cannot write")
        << "GetResults" << int(Result::FileNotWriteable) << "";
    QTest::newRow("PrepareForReadout failing at the reader")
        << "PrepareForReadout" << int(Result::DeviceError) << app("DeviceError");
    QTest::newRow("QuitApplication without the lock")
        << "QuitApplication" << int(Result::InvalidLockId)
        << QString::fromStdString(LockController + "/DefinedExecutionError/InvalidLockIdentifier");
}

// Whatever the remote API answers a command, the error that goes to the client is one the
// command's served definition lists, or an undefined execution error: a standard client
// checks a defined error against the definition.
void TestSilaApiConnector::everyErrorIsOneTheDefinitionLists()
{
    QFETCH(QString, command);
    QFETCH(int, code);
    QFETCH(QString, error);

    // The promises are parsed afresh from the definitions the connector serves.
    const auto promised = promisedErrors();
    const std::string commandId = ApplicationController + "/Command/" + command.toStdString();
    // Exactly one entry proves the served definition has this command; promised.at() below relies
    // on it.
    QVERIFY(promised.count(commandId) == 1);
    WorkspaceController controller;
    RemoteApi api(&controller);
    // checkWorkflowResult reports a failing code by throwing SilaError; the lambda returns it, or
    // nullopt when nothing was thrown.
    const auto answer = [&](int each) -> std::optional<qel::sila::SilaError> {
        try {
            SilaApiConnectorPrivate::checkWorkflowResult(
                api, {RemoteApi::WorkflowResult::Code(each), QStringLiteral("why")}, commandId);
        } catch (const qel::sila::SilaError& thrown) {
            return thrown;
        }
        return std::nullopt;
    };

    const auto thrown = answer(code);
    // Every code in the table must be turned into an error, and the message "why" must reach the
    // client unchanged.
    QVERIFY(thrown);
    QCOMPARE(thrown->message(), std::string("why"));
    if (error.isEmpty()) {
        QCOMPARE(thrown->kind(), qel::sila::SilaError::Kind::UndefinedExecution);
    } else {
        QCOMPARE(thrown->kind(), qel::sila::SilaError::Kind::DefinedExecution);
        QCOMPARE(QString::fromStdString(thrown->identifier()), error);
    }
    // Every other answer of the command, too.
    for (int each = RemoteApi::WorkflowResult::InvalidFileContents;
         each <= RemoteApi::WorkflowResult::WriteFailed; ++each) {
        // The loop walks every code from InvalidFileContents through WriteFailed inclusive; each
        // must also throw.
        const auto other = answer(each);
        QVERIFY(other);
        // A defined error passes only if the command's promised set holds its identifier;
        // undefined execution errors are always accepted, and a failure names the code and the
        // identifier it produced.
        QVERIFY2(other->kind() == qel::sila::SilaError::Kind::UndefinedExecution ||
                     promised.at(commandId).count(other->identifier()) == 1,
                 qPrintable(QStringLiteral("code %1 answers %2")
                                .arg(each)
                                .arg(QString::fromStdString(other->identifier()))));
    }
}

QTEST_MAIN(TestSilaApiConnector)
#include "tst_silaapiconnector.moc"
