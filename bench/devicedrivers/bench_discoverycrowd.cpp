// What the discovery costs the program's main thread per answer of a crowd
// that answers every scan at once: 341 machines with records of a few hundred
// bytes and a reader behind them, more than the table holds, so that every
// scan brings records of known nodes and records refused for lack of room.
// The floor, measured in the same run on the same thread, is a plain UDP
// socket that reads the same datagrams and parses each record: what any host
// needs to look at an answer. Both take turns; the medians of the thread's CPU
// time per answer are compared.
//
//   bench_discoverycrowd [scans per run] [runs]
//
// Discovery asks on every interface: run it in a private network namespace
// (scripts/bench.sh does). The last line reads "ratio discoverycrowd <helper/floor>".

#include "network/nodediscoveryhelper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using qel::devices::zelvat::NodeDiscoveryHelper;

namespace {
constexpr int Crowd = 341;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Microseconds of CPU time this thread has used.
double threadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

QHostAddress machine(int index)
{
    return QHostAddress(QHostAddress(QStringLiteral("127.0.3.1")).toIPv4Address() + quint32(index));
}

// The crowd's sockets, one per machine, and the answer each sends.
struct CrowdPeers
{
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
    std::vector<QByteArray> answers;

    bool bind()
    {
        for (int i = 0; i <= Crowd; ++i) {
            sockets.push_back(std::make_unique<QUdpSocket>());
            if (!sockets.back()->bind(machine(i), 0))
                return false;
            QJsonObject const record{
                {"id", i == Crowd ? QStringLiteral("Z-reader") : QStringLiteral("A-crowd-%1").arg(i)},
                {"port", 20999},
                {"service", "device:com.zelvat.kelvor96"},
                {"serial", QStringLiteral("S%1").arg(i)},
                {"notes", QString(300, QLatin1Char('n'))}};
            answers.push_back(QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(record).toJson());
        }
        return true;
    }
    void answer(quint16 port)
    {
        for (std::size_t i = 0; i < sockets.size(); ++i)
            sockets[i]->writeDatagram(answers[i], QHostAddress::LocalHost, port);
    }
};

quint16 g_helperPort = 0;
QtMessageHandler g_previous = nullptr;

// The helper names its port in its start-up line; nothing else is printed.
void catchPort(QtMsgType, QMessageLogContext const&, QString const& message)
{
    static QRegularExpression const pattern(QStringLiteral("bound to port (\\d+)"));
    auto const match = pattern.match(message);
    if (match.hasMatch())
        g_helperPort = static_cast<quint16>(match.captured(1).toUInt());
}

// CPU microseconds per answer of the helper over `scans` scans of a full table.
double helperRun(CrowdPeers& crowd, int scans)
{
    g_previous = qInstallMessageHandler(catchPort);
    NodeDiscoveryHelper discovery;
    int ended = 0;
    QObject::connect(&discovery, &NodeDiscoveryHelper::knownHostsChanged, [&ended] { ++ended; });
    // The first scan fills the table; the ones measured find it full.
    discovery.rescan();
    crowd.answer(g_helperPort);
    while (ended == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    double spent = 0;
    for (int scan = 0; scan < scans; ++scan) {
        discovery.rescan();
        // Loopback hands every datagram over within the send: only the
        // reading is timed.
        crowd.answer(g_helperPort);
        double const start = threadMicroseconds();
        int const before = ended;
        while (ended == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        spent += threadMicroseconds() - start;
    }
    qInstallMessageHandler(g_previous);
    return spent / (double(scans) * (Crowd + 1));
}

// The same answers read by a plain socket that parses each record.
double floorRun(CrowdPeers& crowd, int scans)
{
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    // Room for the whole crowd, as the helper asks for.
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                           NodeDiscoveryHelper::ReceiveBufferBytes);
    int read = 0;
    int ids = 0;
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        while (socket.hasPendingDatagrams()) {
            QByteArray payload(int(socket.pendingDatagramSize()), Qt::Uninitialized);
            socket.readDatagram(payload.data(), payload.size());
            QJsonObject const record = QJsonDocument::fromJson(payload.mid(15)).object();
            ids += record.value(QStringLiteral("id")).isString() ? 1 : 0;
            ++read;
        }
    });
    double spent = 0;
    for (int scan = 0; scan < scans; ++scan) {
        read = 0;
        crowd.answer(socket.localPort());
        double const start = threadMicroseconds();
        while (read < Crowd + 1)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        spent += threadMicroseconds() - start;
    }
    return ids > 0 ? spent / (double(scans) * (Crowd + 1)) : 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qel.*.debug=false"));
    int const scans = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    int const runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1") {
        std::fprintf(stderr, "Discovery asks on every interface: run inside a private network namespace.\n");
        return 2;
    }
    CrowdPeers crowd;
    if (!crowd.bind()) {
        std::fprintf(stderr, "Could not bind the crowd's sockets.\n");
        return 1;
    }
    std::vector<double> helper;
    std::vector<double> floor;
    for (int run = 0; run < runs; ++run) {
        floor.push_back(floorRun(crowd, scans));
        helper.push_back(helperRun(crowd, scans));
        std::printf("run %d: helper %.1f us, floor %.1f us per answer\n", run + 1, helper.back(),
                    floor.back());
        std::fflush(stdout);
    }
    double const ratio = median(helper) / median(floor);
    std::printf("median helper %.1f us, floor %.1f us per answer of a crowd of %d\n", median(helper),
                median(floor), Crowd + 1);
    std::printf("ratio discoverycrowd %.2f\n", ratio);
    return 0;
}
