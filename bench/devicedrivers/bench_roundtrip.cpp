// Times request round trips of the driver's protocol engine against the reader
// emulator over loopback TCP: a status request goes out, its ACK and status
// reply come back, the result callback runs, the next request follows. The floor,
// measured in the same run and on the same event loop, is a raw socket ping-pong
// of 64-byte reports with an echo server: what any host needs for one
// exchange. Floor and engine take turns; the medians are compared.
//
//   bench_roundtrip [round trips per run] [runs]
//
// The last line reads "ratio roundtrip <engine/floor>".

#include "hid/report/protocolhandler.h"
#include "hid/report/request/datafields.h"
#include "hid/report/request/status.h"

#include "readeremulator.h"
#include "tcpenginelink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qel::devices::zelvat::hid;
using namespace qel::devices::zelvat::hid::report;

namespace {
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Microseconds per exchange of the raw ping-pong.
double floorRun(int exchanges)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QTcpSocket* peer = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] {
            while (peer->bytesAvailable() >= 64) {
                peer->write(peer->read(64));
            }
        });
    });
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    client.waitForConnected();
    QEventLoop loop;
    const QByteArray report(64, '\x5a');
    int done = 0;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        while (client.bytesAvailable() >= 64) {
            client.read(64);
            if (++done == exchanges) {
                loop.quit();
                return;
            }
            client.write(report);
        }
    });
    QElapsedTimer clock;
    clock.start();
    client.write(report);
    loop.exec();
    return clock.nsecsElapsed() / 1e3 / exchanges;
}

// Microseconds per status round trip of the engine; negative when a request failed.
double engineRun(int exchanges)
{
    qel::emulator::ReaderEmulator emulator;
    emulator.listen();
    ProtocolHandler engine(std::make_unique<ReportHandler<request::RequestReport>>(),
                           std::make_unique<ReportHandler<response::ResponseReport>>(),
                           FLAG_REQUEST_DEVICE_PC, 3, false);
    engine.requestHandler().registerReport<request::DataFields>(engine);
    engine.requestHandler().registerReport<request::Status>(engine);
    qel::test::TcpEngineLink link(engine, emulator.port());
    link.socket().waitForConnected();
    QEventLoop loop;
    int initialized = -1;
    engine.initialize([&](int code) {
        initialized = code;
        loop.quit();
    });
    loop.exec();
    if (initialized != 0) {
        return -1;
    }
    auto& status = engine.requestHandler().report<request::Status>();
    int done = 0;
    bool failed = false;
    std::function<void()> next;
    next = [&] {
        status.request([&](Report::ReturnCode code, std::any const&, unsigned) {
            failed = failed || code != Report::Ok;
            if (++done == exchanges || failed) {
                loop.quit();
            } else {
                next();
            }
        });
    };
    QElapsedTimer clock;
    clock.start();
    next();
    loop.exec();
    const double perExchange = clock.nsecsElapsed() / 1e3 / exchanges;
    return failed ? -1 : perExchange;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const int exchanges = argc > 1 ? std::max(10, atoi(argv[1])) : 2000;
    const int runs = argc > 2 ? std::max(3, atoi(argv[2])) : 7;
    std::vector<double> engine, floor;
    for (int run = 0; run < runs; ++run) {
        floor.push_back(floorRun(exchanges));
        const double us = engineRun(exchanges);
        if (us < 0) {
            std::fprintf(stderr, "a status request failed\n");
            return 1;
        }
        engine.push_back(us);
    }
    std::printf("%d round trips per run, %d runs\n", exchanges, runs);
    std::printf("engine median %8.1f us per status round trip\n", median(engine));
    std::printf("floor  median %8.1f us per raw 64-byte ping-pong\n", median(floor));
    std::printf("ratio roundtrip %.2f\n", median(engine) / std::max(1e-3, median(floor)));
    return 0;
}
