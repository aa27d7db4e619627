// The SiLA server layer on its own: observable command executions (the final
// status on every _Info stream, the bounded executor pool, the lifetime of
// execution records), caller values cut in messages, and the names in the
// self-signed certificate and the credentials the server ends TLS with.

#include "http2inspector.h"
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

using qel::sila::ExecutionPool;
using qel::sila::ObservableCommand;
using qel::sila::SilaError;
using sila2::org::silastandard::CommandConfirmation;
using sila2::org::silastandard::ExecutionInfo;
using namespace std::chrono;

namespace {
constexpr int Wait = 30000;

// The SiLA error a status carries (ABORTED, base64 of the serialized SiLAError).
sila2::org::silastandard::SiLAError silaError(const grpc::Status& status)
{
    sila2::org::silastandard::SiLAError error;
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(status.error_message()));
    error.ParseFromArray(bytes.constData(), bytes.size());
    return error;
}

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
    std::shared_future<void> open = opened.get_future().share();
};

// One HTTP/2 frame as a client sends it.
QByteArray frame(quint8 type, quint8 flags, quint32 stream, int length)
{
    QByteArray bytes;
    bytes.append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    bytes.append(char(type)).append(char(flags));
    bytes.append(char(stream >> 24))
        .append(char(stream >> 16))
        .append(char(stream >> 8))
        .append(char(stream));
    return bytes + QByteArray(length, 'x');
}

constexpr quint8 Data = 0x0;
constexpr quint8 Headers = 0x1;
constexpr quint8 Priority = 0x2;
constexpr quint8 RstStream = 0x3;
constexpr quint8 Settings = 0x4;
constexpr quint8 Ping = 0x6;
constexpr quint8 WindowUpdate = 0x8;
constexpr quint8 Continuation = 0x9;
constexpr quint8 EndStream = 0x1;
constexpr quint8 EndHeaders = 0x4;

using Verdict = qel::sila::Http2Inspector::Verdict;

struct Inspection
{
    int passed = 0;
    Verdict verdict = Verdict::Pass;
};

// Reads `sent` as the front does, in pieces of `chunk` bytes: what was not
// taken is given again with the next piece, until a frame waits or closes.
Inspection inspect(qel::sila::Http2Inspector& inspector, const QByteArray& sent, int chunk)
{
    Inspection seen;
    for (int read = 0; read < sent.size() && seen.verdict == Verdict::Pass;) {
        read = std::min(read + chunk, int(sent.size()));
        const auto result = inspector.feed(sent.constData() + seen.passed, std::size_t(read - seen.passed));
        seen.passed += int(result.passed);
        seen.verdict = result.verdict;
    }
    return seen;
}

// An execution that runs until the gate opens.
void startHeld(ObservableCommand& command, const Gate& gate, CommandConfirmation* confirmation)
{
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
    EVP_PKEY* key = PEM_read_bio_PrivateKey(in, nullptr, nullptr, nullptr);
    BIO_free(in);
    BIO* out = BIO_new(BIO_s_mem());
    char phrase[] = "secret";
    PEM_write_bio_PrivateKey(out, key, EVP_aes_256_cbc(), reinterpret_cast<unsigned char*>(phrase),
                             int(sizeof(phrase) - 1), nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    const QByteArray text(data, int(size));
    BIO_free(out);
    EVP_PKEY_free(key);
    return text;
}

std::vector<std::string> alternativeNames(const std::string& pem)
{
    std::vector<std::string> names;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!cert) {
        return names;
    }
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

Q_DECLARE_METATYPE(qel::sila::Http2Inspector::Verdict)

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
    void http2Bounds_data();
    void http2Bounds();
    void callsEndWithTheServer();
    void resetsOverConnections();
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
    ObservableCommand command(std::make_shared<ExecutionPool>(2, 4));
    auto gate = std::make_shared<Gate>();
    CommandConfirmation confirmation;
    startHeld(command, *gate, &confirmation);
    const auto& uuid = confirmation.commandexecutionuuid();

    QStringList sent;
    const auto write = [&](const ExecutionInfo& info) {
        sent.append(QString::fromStdString(ExecutionInfo::CommandStatus_Name(info.commandstatus())));
        if (info.commandstatus() == ExecutionInfo::running) {
            // The work ends now, while this message is still being written.
            gate->opened.set_value();
            ExecutionInfo::CommandStatus status = ExecutionInfo::running;
            const auto deadline = steady_clock::now() + milliseconds(Wait);
            while (status == ExecutionInfo::running && steady_clock::now() < deadline) {
                sila2::org::silastandard::CommandConfirmation unused;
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
    const auto blocked = [open = gate->open] {
        open.wait();
        return std::string("done");
    };
    CommandConfirmation first;
    CommandConfirmation second;
    command.start(blocked, &first);
    command.start(blocked, &second);
    QCOMPARE(pool->pending(), size_t(2));

    CommandConfirmation third;
    try {
        command.start(blocked, &third);
        QFAIL("a third execution was accepted past the bound");
    } catch (const SilaError& error) {
        QCOMPARE(error.kind(), SilaError::Kind::Framework);
        QCOMPARE(error.frameworkType(), SilaError::FrameworkType::CommandExecutionNotAccepted);
    }
    QVERIFY(third.commandexecutionuuid().value().empty());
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
    QTRY_COMPARE_WITH_TIMEOUT(pool->pending(), size_t(0), Wait);
    CommandConfirmation again;
    command.start([] { return std::string(); }, &again);
    QVERIFY(!again.commandexecutionuuid().value().empty());
}

void TestSilaLayer::recordsEndWithTheirLifetime()
{
    ObservableCommand command(std::make_shared<ExecutionPool>(1, 4), milliseconds(300));
    CommandConfirmation confirmation;
    command.start([] { return std::string(); }, &confirmation);
    // Announced, rounded up to whole seconds.
    QVERIFY(confirmation.has_lifetimeofexecution());
    QCOMPARE(confirmation.lifetimeofexecution().seconds(), qint64(1));

    CommandConfirmation unused;
    QTRY_VERIFY_WITH_TIMEOUT(command.result(confirmation.commandexecutionuuid(), &unused).ok(), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(command.size(), size_t(0), Wait);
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
    ObservableCommand command(std::make_shared<ExecutionPool>(1, 4), milliseconds(500), 3);
    std::vector<CommandConfirmation> held(3);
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
    QVERIFY(command.result(held.front().commandexecutionuuid(), &unused).ok());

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
    ObservableCommand command(std::make_shared<ExecutionPool>(2, 8), minutes(10), 4, 3);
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
    const auto finish = [&](const std::string& owner) {
        finished.emplace_back();
        command.start([] { return std::string(); }, &finished.back(), owner);
        CommandConfirmation unused;
        QTRY_VERIFY_WITH_TIMEOUT(command.result(finished.back().commandexecutionuuid(), &unused).ok(), Wait);
    };
    auto gate = std::make_shared<Gate>();
    CommandConfirmation running;
    startHeld(command, *gate, &running);
    finish("robot");
    finish("robot");
    finish("robot");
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
        QVERIFY(isFrameworkError(command.result(finished[i].commandexecutionuuid(), &unused),
                                 sila2::org::silastandard::FrameworkError::INVALID_COMMAND_EXECUTION_UUID));
        QVERIFY(command.result(finished[3 + i].commandexecutionuuid(), &unused).ok());
    }
    QVERIFY(refused("next"));
    const grpc::Status stillRunning = command.result(running.commandexecutionuuid(), &unused);
    QCOMPARE(silaError(stillRunning).frameworkerror().errortype(),
             sila2::org::silastandard::FrameworkError::COMMAND_EXECUTION_NOT_FINISHED);
    gate->opened.set_value();
}

// Each open _Info stream holds a server thread: past the pool's bound a new
// one is refused at once, and a place is free again when a stream ends.
void TestSilaLayer::followersAreBounded()
{
    auto pool = std::make_shared<ExecutionPool>(1, 4, 2);
    ObservableCommand command(pool);
    auto gate = std::make_shared<Gate>();
    CommandConfirmation confirmation;
    startHeld(command, *gate, &confirmation);
    const auto& uuid = confirmation.commandexecutionuuid();
    std::atomic<int> written{0};
    const auto follow = [&] {
        return command.follow(
            uuid,
            [&](const ExecutionInfo&) {
                ++written;
                return true;
            },
            [] { return false; });
    };
    auto first = std::async(std::launch::async, follow);
    auto second = std::async(std::launch::async, follow);
    QTRY_VERIFY_WITH_TIMEOUT(written.load() >= 2, Wait);

    const grpc::Status refused = follow();
    QCOMPARE(refused.error_code(), grpc::StatusCode::RESOURCE_EXHAUSTED);

    gate->opened.set_value();
    QVERIFY(first.get().ok());
    QVERIFY(second.get().ok());
    QVERIFY(follow().ok());
}

void TestSilaLayer::http2Bounds_data()
{
    QTest::addColumn<QByteArray>("sent");
    // Bytes that may go on to the server, -1 for all.
    QTest::addColumn<int>("passed");
    QTest::addColumn<Verdict>("verdict");
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    const auto openStreams = [&](int count) {
        QByteArray bytes = preface;
        for (int i = 0; i < count; ++i) {
            bytes += frame(Headers, EndHeaders, quint32(1 + 2 * i), 40);
        }
        return bytes;
    };
    const auto resetStreams = [&](int count) {
        QByteArray bytes = preface;
        for (int i = 0; i < count; ++i) {
            bytes += frame(Headers, EndHeaders | EndStream, quint32(1 + 2 * i), 40) +
                     frame(RstStream, 0, quint32(1 + 2 * i), 4);
        }
        return bytes;
    };
    const auto controlFrames = [&](quint8 type, int length, int count) {
        QByteArray bytes = preface + frame(Headers, EndHeaders, 1, 40);
        for (int i = 0; i < count; ++i) {
            bytes += frame(type, 0, type == Data || type == Continuation ? 1 : 0, length);
        }
        return bytes;
    };
    const int call = frame(Headers, EndHeaders, 1, 40).size() + frame(Data, EndStream, 1, 5).size();
    QByteArray calls = preface;
    for (int i = 0; i < 2000; ++i) {
        calls += frame(Headers, EndHeaders, quint32(1 + 2 * i), 40) +
                 frame(Data, EndStream, quint32(1 + 2 * i), 5);
    }
    // 64,000 bytes of one block so far; the bound is 64 KiB.
    QByteArray block = preface + frame(Headers, 0, 1, 16000);
    for (int i = 0; i < 3; ++i) {
        block += frame(Continuation, 0, 1, 16000);
    }
    QTest::newRow("as many calls in flight as allowed")
        << calls.left(preface.size() + 32 * call) << -1 << Verdict::Pass;
    QTest::newRow("calls past the bound, none answered yet")
        << calls << preface.size() + 32 * call << Verdict::Hold;
    QTest::newRow("as many open streams as allowed") << openStreams(32) << -1 << Verdict::Pass;
    QTest::newRow("one open stream more") << openStreams(33) << openStreams(32).size() << Verdict::Hold;
    QTest::newRow("a burst of resets") << resetStreams(16) << -1 << Verdict::Pass;
    QTest::newRow("resets past the burst") << resetStreams(17) << 0 << Verdict::Close;
    QTest::newRow("pings within the bound") << controlFrames(Ping, 8, 1000) << -1 << Verdict::Pass;
    QTest::newRow("pings past the bound") << controlFrames(Ping, 8, 2000) << 0 << Verdict::Close;
    QTest::newRow("settings past the bound") << controlFrames(Settings, 0, 2000) << 0 << Verdict::Close;
    QTest::newRow("window updates past the bound")
        << controlFrames(WindowUpdate, 4, 2000) << 0 << Verdict::Close;
    QTest::newRow("priorities past the bound") << controlFrames(Priority, 5, 2000) << 0 << Verdict::Close;
    QTest::newRow("empty data past the bound") << controlFrames(Data, 0, 2000) << 0 << Verdict::Close;
    QTest::newRow("data with content") << controlFrames(Data, 1, 5000) << -1 << Verdict::Pass;
    QTest::newRow("a long header block that ends")
        << block + frame(Continuation, EndHeaders, 1, 1000) << -1 << Verdict::Pass;
    QTest::newRow("a header block without end")
        << block + frame(Continuation, 0, 1, 1000) + frame(Continuation, 0, 1, 16000) << 0 << Verdict::Close;
}

// What a client sends is read frame by frame, however the reads cut it.
void TestSilaLayer::http2Bounds()
{
    QFETCH(QByteArray, sent);
    QFETCH(int, passed);
    QFETCH(Verdict, verdict);
    for (const int chunk : {1, 7, 4096}) {
        qel::sila::Http2Inspector inspector({});
        const Inspection seen = inspect(inspector, sent, chunk);
        const QString where = QStringLiteral("read in pieces of %1 bytes").arg(chunk);
        QVERIFY2(seen.verdict == verdict, qPrintable(where));
        if (verdict != Verdict::Close) {
            QVERIFY2(seen.passed == (passed < 0 ? sent.size() : passed), qPrintable(where));
        }
    }
}

// A call counts until the server has ended it, with its trailers or a reset,
// however its frames are cut; then the next waiting call goes on.
void TestSilaLayer::callsEndWithTheServer()
{
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    QByteArray calls = preface;
    for (int i = 0; i < 40; ++i) {
        calls += frame(Headers, EndHeaders, quint32(1 + 2 * i), 40) +
                 frame(Data, EndStream, quint32(1 + 2 * i), 5);
    }
    const int call = frame(Headers, EndHeaders, 1, 40).size() + frame(Data, EndStream, 1, 5).size();
    qel::sila::Http2Inspector inspector({});
    int passed = int(inspector.feed(calls.constData(), std::size_t(calls.size())).passed);
    QCOMPARE(passed, preface.size() + 32 * call);
    QCOMPARE(inspector.openStreams(), std::size_t(32));
    QCOMPARE(inspector.unfinishedRequests(), std::size_t(0));

    // Answers and headers of other calls end none; trailers cut in two do.
    const QByteArray answers = frame(Headers, EndHeaders, 1, 30) + frame(Data, 0, 1, 20) +
                               frame(Headers, EndHeaders | EndStream, 1, 12) + frame(RstStream, 0, 3, 4);
    inspector.served(answers.constData(), 50);
    QCOMPARE(inspector.openStreams(), std::size_t(32));
    inspector.served(answers.constData() + 50, std::size_t(answers.size() - 50));
    QCOMPARE(inspector.openStreams(), std::size_t(30));
    passed += int(inspector.feed(calls.constData() + passed, std::size_t(calls.size() - passed)).passed);
    QCOMPARE(passed, preface.size() + 34 * call);

    // A request not whole yet is waited for, and ends with the server too.
    qel::sila::Http2Inspector waiting({});
    const QByteArray unfinished = preface + frame(Headers, EndHeaders, 1, 40);
    QCOMPARE(waiting.feed(unfinished.constData(), std::size_t(unfinished.size())).verdict, Verdict::Pass);
    QCOMPARE(waiting.unfinishedRequests(), std::size_t(1));
    const QByteArray trailers = frame(Headers, EndHeaders | EndStream, 1, 12);
    waiting.served(trailers.constData(), std::size_t(trailers.size()));
    QCOMPARE(waiting.unfinishedRequests(), std::size_t(0));
    QCOMPARE(waiting.openStreams(), std::size_t(0));
}

// Resets spread over connections, each within its own bound, are bounded
// together: a connection past the shared budget waits for it and is not closed.
void TestSilaLayer::resetsOverConnections()
{
    // No refill within the test: only the burst counts.
    qel::sila::TokenBucket shared(24, 1e-9);
    bool open = false;
    qel::sila::Http2Inspector::Shared budget;
    budget.reset = [&] { return open || shared.take(); };
    const QByteArray preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
    QByteArray resets = preface;
    for (int i = 0; i < 12; ++i) {
        resets +=
            frame(Headers, EndHeaders, quint32(1 + 2 * i), 40) + frame(RstStream, 0, quint32(1 + 2 * i), 4);
    }
    qel::sila::Http2Inspector first({}, budget);
    qel::sila::Http2Inspector second({}, budget);
    qel::sila::Http2Inspector third({}, budget);
    QCOMPARE(inspect(first, resets, 4096).verdict, Verdict::Pass);
    QCOMPARE(inspect(second, resets, 4096).verdict, Verdict::Pass);
    const Inspection held = inspect(third, resets, 4096);
    QCOMPARE(held.verdict, Verdict::Hold);
    QCOMPARE(held.passed, preface.size() + frame(Headers, EndHeaders, 1, 40).size());

    open = true;
    const auto rest = third.feed(resets.constData() + held.passed, std::size_t(resets.size() - held.passed));
    QCOMPARE(rest.verdict, Verdict::Pass);
    QCOMPARE(int(rest.passed), resets.size() - held.passed);
}

void TestSilaLayer::excerpt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("short") << QByteArray("CSV-fr") << QByteArray("CSV-fr");
    QTest::newRow("exactly the bound") << QByteArray(200, 'x') << QByteArray(200, 'x');
    QTest::newRow("long") << QByteArray(6000, 'x') << QByteArray(200, 'x') + "...";
    // Cut between characters, never inside one.
    const QByteArray euro = QStringLiteral("\u20ac").toUtf8();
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
    QVERIFY(has("DNS:localhost"));
    if (ip == QLatin1String("0.0.0.0")) {
        QVERIFY(!has("IP:0.0.0.0"));
        for (QHostAddress address : QNetworkInterface::allAddresses()) {
            address.setScopeId(QString());
            QVERIFY2(has("IP:" + address.toString().toStdString()), qPrintable(address.toString()));
        }
        const QString host = QHostInfo::localHostName();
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

    const ServerCredentials own =
        ServerCredentials::selfSigned("6f1c2a4e-0b7d-4c55-9e3a-2d8f41b0c9aa", "127.0.0.1");
    const ServerCredentials other =
        ServerCredentials::selfSigned("0d3e9b1c-52a7-4f60-8c1d-7a4b2e9f6c30", "::1");
    const QByteArray ownKey = QByteArray::fromStdString(own.key);
    QByteArray brokenKey = ownKey;
    brokenKey.replace(ownKey.indexOf('\n') + 1, 8, "AAAAAAAA");
    const QByteArray ownCertificate = QByteArray::fromStdString(own.certificate);
    const QByteArray otherCertificate = QByteArray::fromStdString(other.certificate);
    QTest::newRow("its own certificate and key") << QByteArray() << ownCertificate << ownKey << true;
    QTest::newRow("with a chain") << QByteArray() << ownCertificate + otherCertificate << ownKey << true;
    QTest::newRow("with a root CA") << otherCertificate << ownCertificate << ownKey << true;
    QTest::newRow("no certificate") << QByteArray() << QByteArray() << ownKey << false;
    QTest::newRow("no key") << QByteArray() << ownCertificate << QByteArray() << false;
    QTest::newRow("the key of another certificate")
        << QByteArray() << ownCertificate << QByteArray::fromStdString(other.key) << false;
    QTest::newRow("a broken key") << QByteArray() << ownCertificate << brokenKey << false;
    QTest::newRow("a key under a pass phrase") << QByteArray() << ownCertificate << locked(own.key) << false;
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
        qel::sila::TlsContext context({rootCa.toStdString(), certificate.toStdString(), key.toStdString()});
        QVERIFY(usable);
        QVERIFY(context.handle() != nullptr);
    } catch (const std::runtime_error& error) {
        QVERIFY2(!usable, error.what());
        QVERIFY(QByteArray(error.what()).startsWith("Could not use the server's"));
    }
}

QTEST_GUILESS_MAIN(TestSilaLayer)
#include "tst_silalayer.moc"
