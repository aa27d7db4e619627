// Soak run: a kinetic series of 1,000 luminescence readouts by the
// application's workspace against the reader emulator, bound through the real
// driver plug-in over loopback. Prints the resident memory and the open file
// descriptors after the first readout and at every quarter, so that growth
// shows (flat is the goal), and the time per readout. The series' clock is
// moved on instead of waited for, and the emulated measurement is shortened.
// Discovery broadcasts: run it in a private network namespace
// (cmake/netns-exec.sh).
//
//   bench_kineticsoak [readouts]
//
// The last lines read "figure rss-growth-kib <n>" and "figure fd-growth <n>".

#include "devices/device.h"

#include "emulatedkelvor96.h"
#include "programfolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>

#include <cstdio>
#include <functional>

namespace {
long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

int openDescriptors()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int readouts = argc > 1 ? std::max(2, atoi(argv[1])) : 1000;
    int appArgc = 1;
    QApplication application(appArgc, argv);
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1") {
        std::fprintf(stderr, "Discovery broadcasts: run inside cmake/netns-exec.sh\n");
        return 2;
    }
    // The soak prints only its figures: the program's log stays quiet from its
    // first line on (the tests' preparation would set rules of its own).
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    OstrelContext::instance();
    registerApplicationTypes();
    QSettings().clear();

    QTemporaryDir folder;
    if (!emulatedkelvor96::loadZelvatPlugin(folder,
                                            qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN)))) {
        std::fprintf(stderr, "the driver plug-in did not load\n");
        return 1;
    }
    emulatedkelvor96::Reader reader;
    if (!reader.start()) {
        std::fprintf(stderr, "the emulator did not start\n");
        return 1;
    }
    reader.emulator->setTimeScale(0.02);

    emulatedkelvor96::Application app;
    app.assignWells({0, 13, 95});
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    app.workflow->setWorkflowType(Workspace::Kinetic);
    app.workflow->setKineticInterval(6);
    const int interval = app.workflow->kineticInterval();
    app.workflow->setKineticDuration((readouts - 1) * interval / 60 + 1);
    const auto bound = [&] {
        const auto device = app.workspace->currentDevice();
        return device && reader.emulator->hasClient() &&
               device->hasFeature(qel::devices::Device::DF_LuminescenceMeasurement) &&
               device->hasFeature(qel::devices::Device::DF_Orientation);
    };
    if (!waitFor(bound, 30000)) {
        std::fprintf(stderr, "the reader was not bound\n");
        return 1;
    }
    app.workflow->beginReadout();
    if (!waitFor([&] { return app.workflow->currentInfoText() == qtTrId("k96auto-step-info-insert-plate"); },
                 30000)) {
        std::fprintf(stderr, "no plate prompt\n");
        return 1;
    }
    const auto start = app.now;
    app.workflow->confirmAction();
    if (!waitFor([&] { return app.readouts() == 1; }, 30000)) {
        std::fprintf(stderr, "the first readout failed\n");
        return 1;
    }
    const long rssStart = residentKib();
    const int fdStart = openDescriptors();
    std::printf("readout %5d: rss %7ld KiB, %3d open descriptors\n", 1, rssStart, fdStart);
    QElapsedTimer clock;
    clock.start();
    for (int next = 2; next <= readouts; ++next) {
        // The grid timer of the series is fired once the clock reached the next slot.
        if (!waitFor([&] { return app.workflow->isKineticTriggerActive(); }, 30000)) {
            std::fprintf(stderr, "the series stopped after %d readouts\n", app.readouts());
            return 1;
        }
        // The emulator records every report; only the program's memory is of interest.
        reader.emulator->clearTraffic();
        reader.luminescence->triggers.clear();
        app.now = start + std::chrono::seconds(interval * (next - 1));
        app.kineticTimer()->start(0);
        if (!waitFor([&] { return app.readouts() == next; }, 30000)) {
            std::fprintf(stderr, "readout %d did not arrive (%d so far)\n", next, app.readouts());
            return 1;
        }
        if (next % (readouts / 4) == 0 || next == readouts) {
            std::printf("readout %5d: rss %7ld KiB, %3d open descriptors\n", next, residentKib(),
                        openDescriptors());
            std::fflush(stdout);
        }
    }
    const double perReadout = double(clock.elapsed()) / (readouts - 1);
    std::printf("%d readouts, %.1f ms per readout\n", app.readouts(), perReadout);
    std::printf("figure rss-growth-kib %ld\n", residentKib() - rssStart);
    std::printf("figure fd-growth %d\n", openDescriptors() - fdStart);
    app.workflow->abortReadout();
    return 0;
}
