// The SiLA server layer on its own: observable command executions (the final
// status on every _Info stream, the bounded executor pool, the lifetime of
// execution records), caller values cut in messages, and the names in the
// self-signed certificate and the credentials the server ends TLS with.

#include "observablecommand.h"
#include "servercredentials.h"
#include "silaerror.h"
#include "tlscontext.h"

#include "SiLAFramework.pb.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTest>
#include <QtEndian>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <utility>

using qel::sila::ExecutionPool;
using qel::sila::ObservableCommand;
using qel::sila::SilaError;
using sila2::org::silastandard::CommandConfirmation;
using sila2::org::silastandard::ExecutionInfo;
using namespace std::chrono;

namespace {
// Upper bound in milliseconds for every poll in these tests: it is passed both as
// milliseconds(Wait) for hand-written deadlines and as the timeout of the QTRY_ macros, so a stuck
// execution fails a test after 30 s rather than hanging it.
constexpr int Wait = 30000;

// The SiLA error a status carries (ABORTED, base64 of the serialized SiLAError).
sila2::org::silastandard::SiLAError silaError(const grpc::Status& status)
{
    sila2::org::silastandard::SiLAError error;
    // The message text is base64 and is decoded before parsing. A status with an empty message,
    // such as an OK one, gives empty bytes and so an empty SiLAError whose has_frameworkerror() is
    // false.
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(status.error_message()));
    error.ParseFromArray(bytes.constData(), bytes.size());
    return error;
}

// All three must hold: code ABORTED, a framework error present and its type equal to the one asked
// for. An OK status fails the first test, and an ABORTED status carrying a validation or execution
// error fails the second.
bool isFrameworkError(const grpc::Status& status, sila2::org::silastandard::FrameworkError_ErrorType type)
{
    const auto error = silaError(status);
    return status.error_code() == grpc::StatusCode::ABORTED && error.has_frameworkerror() &&
           error.frameworkerror().errortype() == type;
}

// An execution's work that ends only when the test lets it.
struct Gate
{
    std::promise<void> opened;
    // Shared so the work lambdas can hold a copy of the future, not a reference to the Gate.
    // set_value on opened releases every copy at once, and it may be called only once per Gate.
    std::shared_future<void> open = opened.get_future().share();
};

// An execution that runs until the gate opens.
void startHeld(ObservableCommand& command, const Gate& gate, CommandConfirmation* confirmation)
{
    // The work copies the shared_future, so it does not depend on where the Gate lives. It blocks
    // until set_value and then finishes successfully with an empty result.
    command.start(
        [open = gate.open] {
            open.wait();
            return std::string();
        },
        confirmation);
}

// The key in PEM, encrypted under a pass phrase.
QByteArray locked(const std::string& pem)
{
    BIO* in = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    // The key is decoded without a pass phrase, because the PEM handed in is the plain key
    // produced by selfSigned.
    EVP_PKEY* key = PEM_read_bio_PrivateKey(in, nullptr, nullptr, nullptr);
    BIO_free(in);
    BIO* out = BIO_new(BIO_s_mem());
    char phrase[] = "secret";
    // sizeof(phrase) - 1 leaves out the terminating NUL, so the pass phrase is the 6 bytes of
    // "secret" and not 7.
    PEM_write_bio_PrivateKey(out, key, EVP_aes_256_cbc(), reinterpret_cast<unsigned char*>(phrase),
                             int(sizeof(phrase) - 1), nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    // The bytes are copied into the QByteArray before BIO_free, because data points into the BIO's
    // own buffer.
    const QByteArray text(data, int(size));
    BIO_free(out);
    EVP_PKEY_free(key);
    return text;
}

// Reads the subjectAltName entries of a PEM certificate as "DNS:name" or "IP:address" strings, the
// form the tests look for. It returns an empty list for text that is no certificate, and entries
// of other kinds are skipped.
std::vector<std::string> alternativeNames(const std::string& pem)
{
    std::vector<std::string> names;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!cert) {
        return names;
    }
    // The result is null when the certificate has no subjectAltName extension; the loop condition
    // checks list before counting, so that case yields no names.
    auto* list = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; list && i < sk_GENERAL_NAME_num(list); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(list, i);
        if (name->type == GEN_DNS) {
            names.push_back("DNS:" +
                            std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(name->d.dNSName)),
                                        static_cast<size_t>(ASN1_STRING_length(name->d.dNSName))));
        } else if (name->type == GEN_IPADD) {
            const ASN1_OCTET_STRING* ip = name->d.iPAddress;
            QHostAddress address;
            if (ip->length == 4) {
                address.setAddress(qFromBigEndian<quint32>(ip->data));
            } else if (ip->length == 16) {
                // Sixteen bytes are taken as a raw IPv6 address. Any other length leaves the
                // address null, so the entry reads "IP:" followed by an empty string.
                address.setAddress(ip->data);
            }
            names.push_back("IP:" + address.toString().toStdString());
        }
    }
    GENERAL_NAMES_free(list);
    X509_free(cert);
    return names;
}
} // namespace

class TestSilaLayer : public QObject
{
    Q_OBJECT

private slots:
    void finalStatusEndsEveryInfoStream();
    void poolRefusesPastItsBound();
    void recordsEndWithTheirLifetime();
    void recordTableIsBounded();
    void recordsOfOneOwnerAreBounded();
    void followersAreBounded();
    void excerpt_data();
    void excerpt();
    void selfSignedNames_data();
    void selfSignedNames();
    void tlsCredentials_data();
    void tlsCredentials();
};

// The execution ends while the stream writes "running": the stream must still
// send the final status before it closes.
void TestSilaLayer::finalStatusEndsEveryInfoStream()
{
    // By the assertions of poolRefusesPastItsBound, the first argument is the thread count and the
    // second the bound on pending executions; here there is room for the one held execution.
    ObservableCommand command(std::make_shared<ExecutionPool>(2, 4));
    auto gate = std::make_shared<Gate>();
    CommandConfirmation confirmation;
    startHeld(command, *gate, &confirmation);
    // A reference into confirmation, valid as long as confirmation lives in this scope.
    const auto& uuid = confirmation.commandexecutionuuid();

    QStringList sent;
    // On the first "running" message this opens the gate and then spins until result() succeeds.
    // The execution has therefore finished before this write returns, and the stream must still go
    // on to send finishedSuccessfully. Returning true asks for more messages.
    const auto write = [&](const ExecutionInfo& info) {
        sent.append(QString::fromStdString(ExecutionInfo::CommandStatus_Name(info.commandstatus())));
        if (info.commandstatus() == ExecutionInfo::running) {
            // The work ends now, while this message is still being written.
            gate->opened.set_value();
            ExecutionInfo::CommandStatus status = ExecutionInfo::running;
            const auto deadline = steady_clock::now() + milliseconds(Wait);
            // The deadline bounds the spin. If the execution never finishes, the loop ends after
            // Wait ms and the check of the last status fails instead of hanging.
            while (status == ExecutionInfo::running && steady_clock::now() < deadline) {
                sila2::org::silastandard::CommandConfirmation unused;
                // result() succeeds only once the execution has finished. For a running one it
                // reports COMMAND_EXECUTION_NOT_FINISHED, as recordsOfOneOwnerAreBounded shows.
                if (command.result(uuid, &unused).ok()) {
                    status = ExecutionInfo::finishedSuccessfully;
                } else {
                    std::this_thread::yield();
                }
            }
        }
        return true;
    };
    const grpc::Status status = command.follow(uuid, write, [] { return false; });
    QVERIFY(status.ok());
    QVERIFY2(!sent.isEmpty() && sent.last() == QLatin1String("finishedSuccessfully"),
             qPrintable(sent.join(',')));
    QVERIFY(sent.contains(QStringLiteral("running")));
}

void TestSilaLayer::poolRefusesPastItsBound()
{
    auto pool = std::make_shared<ExecutionPool>(1, 2);
    ObservableCommand command(pool);
    auto gate = std::make_shared<Gate>();
    // Both executions share one future, so a single set_value releases the running one and the
    // queued one.
    const auto blocked = [open = gate->open] {
        open.wait();
        return std::string("done");
    };
    CommandConfirmation first;
    CommandConfirmation second;
    command.start(blocked, &first);
    command.start(blocked, &second);
    // With one thread, one execution runs and the other queues, and both count as pending.
    QCOMPARE(pool->pending(), size_t(2));

    CommandConfirmation third;
    try {
        // The bound is 2, so the third start must throw a framework error of type
        // CommandExecutionNotAccepted rather than queue.
        command.start(blocked, &third);
        QFAIL("a third execution was accepted past the bound");
    } catch (const SilaError& error) {
        QCOMPARE(error.kind(), SilaError::Kind::Framework);
        QCOMPARE(error.frameworkType(), SilaError::FrameworkType::CommandExecutionNotAccepted);
    }
    // A refused start leaves the confirmation untouched, so it carries no execution UUID.
    QVERIFY(third.commandexecutionuuid().value().empty());
    // The refused start adds no record; only the two accepted executions are in the table.
    QCOMPARE(command.size(), size_t(2));
    QCOMPARE(pool->threadCount(), size_t(1));

    // The second one waits for the one thread, and says so.
    const auto statusNames = [&command](const CommandConfirmation& confirmation, bool all) {
        QStringList names;
        command.follow(
            confirmation.commandexecutionuuid(),
            [&](const ExecutionInfo& info) {
                names.append(QString::fromStdString(ExecutionInfo::CommandStatus_Name(info.commandstatus())));
                return all;
            },
            [] { return false; });
        return names;
    };
    QCOMPARE(statusNames(second, false), QStringList{QStringLiteral("waiting")});
    gate->opened.set_value();
    QCOMPARE(statusNames(second, true).last(), QStringLiteral("finishedSuccessfully"));
    // Pending falls to zero only after both executions leave the pool, and that is what frees a
    // place for the next start.
    QTRY_COMPARE_WITH_TIMEOUT(pool->pending(), size_t(0), Wait);
    CommandConfirmation again;
    command.start([] { return std::string(); }, &again);
    QVERIFY(!again.commandexecutionuuid().value().empty());
}

void TestSilaLayer::recordsEndWithTheirLifetime()
{
    // The lifetime of execution records is 300 ms here.
    ObservableCommand command(std::make_shared<ExecutionPool>(1, 4), milliseconds(300));
    CommandConfirmation confirmation;
    command.start([] { return std::string(); }, &confirmation);
    // Announced, rounded up to whole seconds.
    QVERIFY(confirmation.has_lifetimeofexecution());
    // The 300 ms lifetime is announced rounded up to whole seconds, so the client sees 1 s.
    QCOMPARE(confirmation.lifetimeofexecution().seconds(), qint64(1));

    CommandConfirmation unused;
    QTRY_VERIFY_WITH_TIMEOUT(command.result(confirmation.commandexecutionuuid(), &unused).ok(), Wait);
    // The record is removed once its lifetime has passed, even though its result was never fetched
    // again.
    QTRY_COMPARE_WITH_TIMEOUT(command.size(), size_t(0), Wait);
    // Once the record is gone, result() and follow() both answer as for a UUID that was never
    // issued.
    QVERIFY(isFrameworkError(command.result(confirmation.commandexecutionuuid(), &unused),
                             sila2::org::silastandard::FrameworkError::INVALID_COMMAND_EXECUTION_UUID));
    QVERIFY(isFrameworkError(command.follow(
                                 confirmation.commandexecutionuuid(),
                                 [](const ExecutionInfo&) { return true; }, [] { return false; }),
                             sila2::org::silastandard::FrameworkError::INVALID_COMMAND_EXECUTION_UUID));
}

// The table refuses past its bound rather than dropping records a client was
// promised, and takes new executions again once old records have expired.
void TestSilaLayer::recordTableIsBounded()
{
    // Records live 500 ms and the table holds at most 3 of them. The pool bound of 4 is not what
    // refuses here.
    ObservableCommand command(std::make_shared<ExecutionPool>(1, 4), milliseconds(500), 3);
    std::vector<CommandConfirmation> held(3);
    // Each execution is awaited before the next starts, so only finished records fill the table.
    for (CommandConfirmation& confirmation : held) {
        command.start([] { return std::string(); }, &confirmation);
        CommandConfirmation unused;
        QTRY_VERIFY_WITH_TIMEOUT(command.result(confirmation.commandexecutionuuid(), &unused).ok(), Wait);
    }
    CommandConfirmation refused;
    try {
        command.start([] { return std::string(); }, &refused);
        QFAIL("an execution was accepted past the table's bound");
    } catch (const SilaError& error) {
        QCOMPARE(error.frameworkType(), SilaError::FrameworkType::CommandExecutionNotAccepted);
    }
    QVERIFY(refused.commandexecutionuuid().value().empty());
    QCOMPARE(command.size(), size_t(3));
    CommandConfirmation unused;
    // The refusal did not evict the oldest finished record; it is still readable.
    QVERIFY(command.result(held.front().commandexecutionuuid(), &unused).ok());

    // All three records expire about 500 ms after they were made, which frees the table.
    QTRY_COMPARE_WITH_TIMEOUT(command.size(), size_t(0), Wait);
    CommandConfirmation again;
    command.start([] { return std::string(); }, &again);
    QVERIFY(!again.commandexecutionuuid().value().empty());
}

// One lock holder fills at most its share of the table; a new holder's
// executions take the places of a former holder's finished ones, never of one
// still running.
void TestSilaLayer::recordsOfOneOwnerAreBounded()
{
    // The 10 minute lifetime keeps every record alive for the whole test. The table holds 4
    // records and one owner at most 3.
    ObservableCommand command(std::make_shared<ExecutionPool>(2, 8), minutes(10), 4, 3);
    // Answers true only for a CommandExecutionNotAccepted refusal. An accepted start answers
    // false, and its record stays in the table.
    const auto refused = [&](const std::string& owner) {
        CommandConfirmation confirmation;
        try {
            command.start([] { return std::string(); }, &confirmation, owner);
            return false;
        } catch (const SilaError& error) {
            return error.frameworkType() == SilaError::FrameworkType::CommandExecutionNotAccepted;
        }
    };
    std::vector<CommandConfirmation> finished;
    // Starts an execution for the owner and waits until it has finished. finished[0..2] belong to
    // "robot" and finished[3..5] to "next".
    const auto finish = [&](const std::string& owner) {
        finished.emplace_back();
        command.start([] { return std::string(); }, &finished.back(), owner);
        CommandConfirmation unused;
        QTRY_VERIFY_WITH_TIMEOUT(command.result(finished.back().commandexecutionuuid(), &unused).ok(), Wait);
    };
    auto gate = std::make_shared<Gate>();
    CommandConfirmation running;
    // Started with no owner argument, this execution stays running and takes one of the 4 places.
    startHeld(command, *gate, &running);
    finish("robot");
    finish("robot");
    finish("robot");
    // "robot" already has 3 records, its share, so a fourth is refused although the table has no
    // free place anyway.
    QVERIFY(refused("robot"));
    QCOMPARE(command.size(), size_t(4));

    // The table is full: the former holder's finished records go, oldest or
    // not, the running one stays.
    finish("next");
    finish("next");
    finish("next");
    QCOMPARE(command.size(), size_t(4));
    CommandConfirmation unused;
    for (std::size_t i = 0; i < 3; ++i) {
        // The three "robot" records were evicted, one for each "next" execution, so their UUIDs
        // are now unknown; the three "next" records are readable.
        QVERIFY(isFrameworkError(command.result(finished[i].commandexecutionuuid(), &unused),
                                 sila2::org::silastandard::FrameworkError::INVALID_COMMAND_EXECUTION_UUID));
        QVERIFY(command.result(finished[3 + i].commandexecutionuuid(), &unused).ok());
    }
    // "next" now holds its share of 3.
    QVERIFY(refused("next"));
    // The running record survived every eviction and still reports COMMAND_EXECUTION_NOT_FINISHED.
    const grpc::Status stillRunning = command.result(running.commandexecutionuuid(), &unused);
    QCOMPARE(silaError(stillRunning).frameworkerror().errortype(),
             sila2::org::silastandard::FrameworkError::COMMAND_EXECUTION_NOT_FINISHED);
    // Opening the gate lets the held work end before command and the pool go away at the end of
    // the test.
    gate->opened.set_value();
}

// Each open _Info stream holds a server thread: past the pool's bound a new
// one is refused at once, and a place is free again when a stream ends.
void TestSilaLayer::followersAreBounded()
{
    // By the test's own comment, the third argument bounds the open _Info streams, here 2.
    auto pool = std::make_shared<ExecutionPool>(1, 4, 2);
    ObservableCommand command(pool);
    auto gate = std::make_shared<Gate>();
    CommandConfirmation confirmation;
    startHeld(command, *gate, &confirmation);
    const auto& uuid = confirmation.commandexecutionuuid();
    // Followers that have written: each is admitted then. One follower writing twice
    // must not pass for two, or the third below could take the second's place.
    std::atomic<int> admitted{0};
    const auto follow = [&] {
        bool wrote = false;
        return command.follow(
            uuid,
            [&](const ExecutionInfo&) {
                // std::exchange returns the previous value, so each follower counts itself once,
                // on its first write only.
                if (!std::exchange(wrote, true)) {
                    ++admitted;
                }
                return true;
            },
            [] { return false; });
    };
    // Both streams stay open, because the held execution never finishes and the write callbacks
    // always answer true.
    auto first = std::async(std::launch::async, follow);
    auto second = std::async(std::launch::async, follow);
    // Waits until both followers have written, so both hold their places before the third tries.
    QTRY_VERIFY_WITH_TIMEOUT(admitted.load() >= 2, Wait);

    // Runs on the test thread; it must return at once with RESOURCE_EXHAUSTED instead of blocking.
    const grpc::Status refused = follow();
    QCOMPARE(refused.error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED);

    // Once the execution finishes, both streams end with OK and their places are freed, so a new
    // follower succeeds.
    gate->opened.set_value();
    QVERIFY(first.get().ok());
    QVERIFY(second.get().ok());
    QVERIFY(follow().ok());
}

void TestSilaLayer::excerpt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("short") << QByteArray("CSV-fr") << QByteArray("CSV-fr");
    // 200 bytes of ASCII is exactly the bound and comes back unchanged.
    QTest::newRow("exactly the bound") << QByteArray(200, 'x') << QByteArray(200, 'x');
    // 6000 bytes are cut to the first 200 followed by "...".
    QTest::newRow("long") << QByteArray(6000, 'x') << QByteArray(200, 'x') + "...";
    // Cut between characters, never inside one.
    const QByteArray euro = QStringLiteral("\u20ac").toUtf8();
    // The euro sign is 3 bytes in UTF-8, so 300 of them are 900 bytes. The expected 200 signs are
    // 600 bytes, which shows the bound counts characters and not bytes.
    QTest::newRow("multi-byte") << euro.repeated(300) << euro.repeated(200) + "...";
}

void TestSilaLayer::excerpt()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(qel::sila::excerpt(text.toStdString())), expected);
}

void TestSilaLayer::selfSignedNames_data()
{
    QTest::addColumn<QString>("ip");
    QTest::newRow("one address") << QStringLiteral("127.0.0.1");
    QTest::newRow("every interface") << QStringLiteral("0.0.0.0");
}

void TestSilaLayer::selfSignedNames()
{
    QFETCH(QString, ip);
    const auto credentials =
        qel::sila::ServerCredentials::selfSigned("6f1c2a4e-0b7d-4c55-9e3a-2d8f41b0c9aa", ip.toStdString());
    const std::vector<std::string> names = alternativeNames(credentials.certificate);
    const auto has = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // "localhost" is expected as a DNS name whatever the address.
    QVERIFY(has("DNS:localhost"));
    if (ip == QLatin1String("0.0.0.0")) {
        QVERIFY(!has("IP:0.0.0.0"));
        for (QHostAddress address : QNetworkInterface::allAddresses()) {
            // QHostAddress::toString appends a scope ID such as "%eth0" to link-local IPv6
            // addresses, while the SAN bytes carry none, so the scope is cleared before comparing.
            address.setScopeId(QString());
            QVERIFY2(has("IP:" + address.toString().toStdString()), qPrintable(address.toString()));
        }
        const QString host = QHostInfo::localHostName();
        // The host name is expected only when there is one and it differs from "localhost", which
        // is checked above.
        if (!host.isEmpty() && host != QLatin1String("localhost")) {
            QVERIFY2(has("DNS:" + host.toStdString()), qPrintable(host));
        }
    } else {
        QVERIFY(has("IP:" + ip.toStdString()));
    }
}

void TestSilaLayer::tlsCredentials_data()
{
    using qel::sila::ServerCredentials;
    QTest::addColumn<QByteArray>("rootCa");
    QTest::addColumn<QByteArray>("certificate");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("usable");

    // Two separate self-signed sets, each with its own key, so one set's key cannot match the
    // other's certificate.
    const ServerCredentials own =
        ServerCredentials::selfSigned("6f1c2a4e-0b7d-4c55-9e3a-2d8f41b0c9aa", "127.0.0.1");
    const ServerCredentials other =
        ServerCredentials::selfSigned("0d3e9b1c-52a7-4f60-8c1d-7a4b2e9f6c30", "::1");
    const QByteArray ownKey = QByteArray::fromStdString(own.key);
    QByteArray brokenKey = ownKey;
    // indexOf('\n') + 1 is the start of the second line, so 8 characters of the base64 body are
    // overwritten. The BEGIN and END lines stay intact, and only the key data is corrupt.
    brokenKey.replace(ownKey.indexOf('\n') + 1, 8, "AAAAAAAA");
    const QByteArray ownCertificate = QByteArray::fromStdString(own.certificate);
    const QByteArray otherCertificate = QByteArray::fromStdString(other.certificate);
    QTest::newRow("its own certificate and key") << QByteArray() << ownCertificate << ownKey << true;
    // The server certificate followed by an unrelated one, in one PEM text, counts as usable.
    QTest::newRow("with a chain") << QByteArray() << ownCertificate + otherCertificate << ownKey << true;
    QTest::newRow("with a root CA") << otherCertificate << ownCertificate << ownKey << true;
    QTest::newRow("no certificate") << QByteArray() << QByteArray() << ownKey << false;
    QTest::newRow("no key") << QByteArray() << ownCertificate << QByteArray() << false;
    QTest::newRow("the key of another certificate")
        << QByteArray() << ownCertificate << QByteArray::fromStdString(other.key) << false;
    QTest::newRow("a broken key") << QByteArray() << ownCertificate << brokenKey << false;
    // TlsContext is given no pass phrase, so the encrypted key must be refused.
    QTest::newRow("a key under a pass phrase") << QByteArray() << ownCertificate << locked(own.key) << false;
    // The PEM framing is right, but its body does not hold a certificate.
    QTest::newRow("a root CA that is no certificate")
        << QByteArray("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n") << ownCertificate
        << ownKey << false;
}

// Credentials TLS cannot use are refused when the server starts, with a clear error.
void TestSilaLayer::tlsCredentials()
{
    QFETCH(QByteArray, rootCa);
    QFETCH(QByteArray, certificate);
    QFETCH(QByteArray, key);
    QFETCH(bool, usable);
    try {
        // The three texts are passed in the order root CA, certificate, key. Unusable credentials
        // must make the constructor throw std::runtime_error.
        qel::sila::TlsContext context({rootCa.toStdString(), certificate.toStdString(), key.toStdString()});
        QVERIFY(usable);
        QVERIFY(context.handle() != nullptr);
    } catch (const std::runtime_error& error) {
        QVERIFY2(!usable, error.what());
        // Every refusal message must begin with this prefix, whatever the cause.
        QVERIFY(QByteArray(error.what()).startsWith("Could not use the server's"));
    }
}

// Builds a main() around QCoreApplication that runs every private slot of TestSilaLayer, each
// _data slot supplying the rows of its test.
QTEST_GUILESS_MAIN(TestSilaLayer)
#include "tst_silalayer.moc"
