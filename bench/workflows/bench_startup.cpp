// Times the headless start of the program until it logs "Connected to
// device." for an emulated reader it found on the network. The floor, measured
// in the same run, is the same program started with --version: loading the
// executable and its libraries and parsing the command line, which every start
// pays. Floor and start take turns; the medians are compared. Discovery
// broadcasts: run it in a private network namespace (cmake/netns-exec.sh).
// It also times how long the connected program takes to quit on SIGTERM until
// it has ended ("quit" figures; the tests only check that it quits at all).
//
//   bench_startup [runs]
//
// The last line reads "ratio startup <start/floor>".

#include "emulatedkelvor96.h"
#include "programfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Milliseconds until the output holds the text (the program is then ended), or
// until the program ends by itself when the text is empty; negative on failure.
// With `quitMs`, the milliseconds from SIGTERM to the program's end go there.
double timeProgram(const QStringList& args, const QByteArray& text, double* quitMs = nullptr)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    program.start(qel::test::besideProgram(QStringLiteral(QEL_APP_PROGRAM)), args);
    double elapsed = -1;
    while (clock.elapsed() < 60000) {
        program.waitForReadyRead(50);
        output += program.readAll();
        if (!text.isEmpty() && output.contains(text)) {
            elapsed = clock.nsecsElapsed() / 1e6;
            break;
        }
        if (program.state() == QProcess::NotRunning) {
            output += program.readAll();
            if (text.isEmpty()) {
                elapsed = clock.nsecsElapsed() / 1e6;
            }
            break;
        }
        QCoreApplication::processEvents();
    }
    if (program.state() != QProcess::NotRunning) {
        QElapsedTimer quitting;
        quitting.start();
        program.terminate();
        const bool quit = program.waitForFinished(60000);
        if (quitMs) {
            *quitMs = quit && program.exitCode() == 0 ? quitting.nsecsElapsed() / 1e6 : -1;
        }
        if (!quit) {
            program.kill();
            program.waitForFinished();
        }
    }
    if (elapsed < 0) {
        std::fprintf(stderr, "%s\n", output.right(3000).constData());
    }
    return elapsed;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 5;
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1") {
        std::fprintf(stderr, "Discovery broadcasts: run inside cmake/netns-exec.sh\n");
        return 2;
    }
    emulatedkelvor96::Reader reader;
    if (!reader.start()) {
        std::fprintf(stderr, "the emulator did not start\n");
        return 1;
    }
    std::vector<double> start, floor, quit;
    for (int run = 0; run < runs; ++run) {
        const double bare = timeProgram({QStringLiteral("--version")}, QByteArray());
        double quitMs = -1;
        const double connected = timeProgram({QStringLiteral("--headless")}, "Connected to device.", &quitMs);
        if (bare < 0 || connected < 0 || quitMs < 0) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return 1;
        }
        floor.push_back(bare);
        start.push_back(connected);
        quit.push_back(quitMs);
    }
    std::printf("%d runs\n", runs);
    std::printf("start  median %8.1f ms to \"Connected to device.\"\n", median(start));
    std::printf("floor  median %8.1f ms (the program with --version)\n", median(floor));
    std::printf("quit   median %8.1f ms from SIGTERM to the end, slowest %.1f ms\n", median(quit),
                *std::max_element(quit.begin(), quit.end()));
    std::printf("ratio startup %.2f\n", median(start) / std::max(1e-3, median(floor)));
    return 0;
}
