#include "startup.h"

#include "devices/devices.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "ostrelcontext_p.h"
#include "persistence/temporaryfolders.h"
#include "runui.h"
#include "serialization/serializeable.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/readoutstatus.h"
#include "workflows/resultheader.h"
#include "workflows/singledeviceworkflow.h"
#include "workflows/tabulardisplay.h"
#include "workspacecontroller.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QLocale>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
int quitSignalFds[2] = {-1, -1};

// Never blocks: the socket is non-blocking, and one that is full already
// holds a quit for the loop, so a byte that does not fit is not missed. A
// flood of signals (a key held down, a script's kill in a loop) fills it
// while nothing reads it (during the start, after the loop has ended).
void onQuitSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitSignalFds[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

// Without a window (or with one served over VNC) the way to end the program is
// a signal: SIGINT, SIGTERM and SIGHUP (the terminal closed) end the event loop,
// so the closing lines are written as on a normal quit. The handler only writes
// to a socket; the loop does the rest. It is installed before anything else
// happens: a signal during the start-up (a user's Ctrl+C while the window is
// still loading) waits in the socket for the loop instead of ending the process
// with its log cut short. A starter may hand the program these signals blocked
// (the mask and the signals pending survive exec), so that one that comes before
// this runs (the sanitizer's own start comes first) waits too; they are let
// through once the handler is in place, or left to their default where it
// cannot be.
void catchQuitSignals()
{
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    sigaddset(&quitSignals, SIGHUP);
    if (quitSignalFds[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, quitSignalFds) == 0) {
        struct sigaction action = {};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }
    pthread_sigmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

namespace {
// Needs the application's event dispatcher.
std::unique_ptr<QSocketNotifier> quitOnCaughtSignals()
{
    if (quitSignalFds[1] < 0) {
        return nullptr;
    }
    auto notifier = std::make_unique<QSocketNotifier>(quitSignalFds[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(quitSignalFds[1], &byte, 1);
        QCoreApplication::quit();
    });
    return notifier;
}

std::atomic<bool> g_closingLinesWritten{false};

// False when they were written already.
bool writeClosingLines(int code)
{
    if (g_closingLinesWritten.exchange(true)) {
        return false;
    }
    if (code != 0) {
        qCWarning(LogCApp) << "Shutting down with error code" << code;
    } else {
        qCInfo(LogCApp) << "Shutting down cleanly.";
    }
    qCInfo(LogCApp) << "End of log.";
    setLoggingTargets(LT_Console);
    return true;
}

// Qt's X11 platform ends the process with exit() when the display goes away,
// from inside the event loop. The log still gets its closing lines; then the
// process ends at once: the rest of exit() would destroy static objects while
// the QML engine and the program's threads still use them, and nothing is left
// to save without the window.
void endAtUnexpectedExit(int status, void*)
{
    if (writeClosingLines(status)) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
}

// Whether Qt will draw on X: its default platform here, unless another one is
// chosen in the environment or on the command line.
bool usesXPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return qstrncmp(i + 1 < argc ? argv[i + 1] : "", "xcb", 3) == 0;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb");
}

// The display Qt's X11 platform connects to: the one named on the command
// line, else DISPLAY (empty when neither is set).
QByteArray xDisplayName(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-display") == 0 || qstrcmp(argv[i], "--display") == 0)
            return argv[i + 1];
    }
    return qgetenv("DISPLAY");
}

// How the X display answered the program's first connection.
enum class DisplayAnswer
{
    Reachable,
    Refused,
    Silent,
    QuitSignal
};

// A display that accepts the connection and never answers (a server that
// hangs, a socket of something else) would hold the start for good.
constexpr int DisplayAnswerBound = 30000;

// The connection of the display check, closed once Qt's X11 platform has its
// own. An X server resets (or, started with -terminate, ends) when its last
// client leaves, and drops every connection still being set up then: the
// check's connection, closed before Qt's platform connects, would take the
// platform's connection with it, which a busy machine makes likely.
using HeldDisplay = std::unique_ptr<void, void (*)(void*)>;

// What the display check's thread and its caller share: the caller takes the
// connection, or leaves it to the thread to close once it has given up.
struct DisplayCheck
{
    std::mutex mutex;
    void* connection = nullptr;
    bool abandoned = false;
};

// Qt's X11 platform aborts the process when it cannot connect to the display,
// before the log is open, and waits for good for one that never answers. The
// connection is tried here first, with the X library that platform loads
// anyway (the program itself links none), on a thread of its own: the wait for
// its answer is bounded, and a quit signal ends it (its byte stays for the
// event loop). Where the library cannot be found Qt's own start reports the
// failure. A display that answers leaves its connection in `held`.
DisplayAnswer xDisplayAnswer(const QByteArray& display, HeldDisplay& held)
{
    QLibrary xcb(QStringLiteral("xcb"), 1);
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(xcb.resolve("xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(xcb.resolve("xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(xcb.resolve("xcb_disconnect"));
    int answered[2] = {-1, -1};
    if (!connect || !hasError || !disconnect ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, answered) != 0) {
        return DisplayAnswer::Reachable;
    }
    const auto check = std::make_shared<DisplayCheck>();
    // The thread owns its end of the pair; one that never returns is left
    // behind with it when the process ends.
    std::thread([name = std::string(display.constData()), connect, hasError, disconnect, fd = answered[1],
                 check] {
        // Never null: a failed connection is an object that carries its error.
        void* connection = connect(name.c_str(), nullptr);
        const char reachable = hasError(connection) == 0 ? 1 : 0;
        {
            const std::lock_guard<std::mutex> lock(check->mutex);
            if (reachable && !check->abandoned) {
                check->connection = std::exchange(connection, nullptr);
            }
        }
        if (connection) {
            disconnect(connection);
        }
        [[maybe_unused]] const ssize_t sent = ::send(fd, &reachable, 1, MSG_NOSIGNAL);
        ::close(fd);
    }).detach();
    pollfd watched[2] = {{answered[0], POLLIN, 0}, {quitSignalFds[1], POLLIN, 0}};
    const QDeadlineTimer deadline(DisplayAnswerBound);
    DisplayAnswer answer = DisplayAnswer::Silent;
    while (!deadline.hasExpired()) {
        const int ready = ::poll(watched, 2, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        if (watched[0].revents != 0) {
            char reachable = 0;
            answer = ::recv(answered[0], &reachable, 1, 0) == 1 && reachable ? DisplayAnswer::Reachable
                                                                             : DisplayAnswer::Refused;
            break;
        }
        if (watched[1].revents != 0) {
            answer = DisplayAnswer::QuitSignal;
            break;
        }
    }
    ::close(answered[0]);
    const std::lock_guard<std::mutex> lock(check->mutex);
    check->abandoned = true;
    if (check->connection) {
        held = HeldDisplay(std::exchange(check->connection, nullptr), disconnect);
    }
    return answer;
}

// Closing the X display unloads Mesa's OpenGL driver (swrast_dri.so, and with
// it LLVM) where nothing else holds it, before the sanitizer build's leak check
// at the process's end. Allocations that the driver keeps to the end would then
// come from an unknown module, which no line of cmake/lsan.supp can name. The
// driver modules stay loaded to the end instead; the process ends anyway.
void keepGraphicsDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/")) {
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &drivers);
    // Outside the iteration, which holds the loader's lock. Each call adds a
    // reference that is never given back.
    for (const std::string& driver : drivers) {
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

int runHeadless(QApplication& application)
{
    // Nothing else moves the UI state on: without it the controller would wait
    // for a user interface to load a file named on the command line.
    OstrelContextPrivate::get(OstrelContext::instance())->setUiState(OstrelContext::Headless);
    auto controller = std::make_unique<WorkspaceController>();
    const int code = application.exec();
    controller.reset();
    return code;
}
} // namespace

void registerApplicationTypes()
{
    Serializeable::registerBuiltinTypes();
    ProtocolHeader::registerTypes();
    ResultHeader::registerTypes();
    PlateCollection::registerTypes();
    TabularDisplay::registerTypes();
    Kelvor96Workflow::registerTypes();
    SingleDeviceWorkflow::registerTypes();
    ReadoutStatus::registerTypes();
    Oramix96Workflow::registerTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
}

void useOffscreenPlatformUnlessChosen(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

int ostrelMain(int argc, char** argv)
{
    catchQuitSignals();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--headless") == 0 || qstrcmp(argv[i], "-headless") == 0) {
            useOffscreenPlatformUnlessChosen(argc, argv);
            headless = true;
            break;
        }
    }
    // A window without a display to show it on, or the X11 platform chosen for
    // a headless start where it has none: the program starts far enough to log
    // why and ends with its closing lines.
    const QByteArray display = xDisplayName(argc, argv);
    HeldDisplay checkConnection(nullptr, [](void*) {});
    const DisplayAnswer answer =
        usesXPlatform(argc, argv) ? xDisplayAnswer(display, checkConnection) : DisplayAnswer::Reachable;
    const bool displayMissing = answer != DisplayAnswer::Reachable;
    if (displayMissing) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        // A platform named on the command line wins over the environment.
        static char offscreen[] = "offscreen";
        for (int i = 1; i + 1 < argc; ++i) {
            if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) {
                argv[i + 1] = offscreen;
            }
        }
        // The X11 platform takes the display option off the command line; the
        // program's own parser would refuse it.
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            if ((qstrcmp(argv[i], "-display") == 0 || qstrcmp(argv[i], "--display") == 0) && i + 1 < argc) {
                ++i;
            } else {
                argv[kept++] = argv[i];
            }
        }
        argv[kept] = nullptr;
        argc = kept;
    }
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    auto application = std::make_unique<QApplication>(argc, argv);
    checkConnection.reset();
    OstrelContext* context = OstrelContext::instance();
    if (LogCApp().isInfoEnabled()) {
        qCInfo(LogCApp).noquote() << QCoreApplication::applicationName()
                                  << QCoreApplication::applicationVersion();
    }
    if (displayMissing) {
        const QString advice = headless ? QStringLiteral("a headless start needs none: choose no platform "
                                                         "(QT_QPA_PLATFORM, -platform).")
                                        : QStringLiteral("start with --headless to run without a window.");
        if (answer == DisplayAnswer::QuitSignal) {
            // Ended as the user asked, before there was anything to show.
            writeClosingLines(0);
            application.reset();
            return 0;
        }
        if (display.isEmpty()) {
            qCCritical(LogCApp).noquote() << QStringLiteral("No X display is set (DISPLAY); ") + advice;
        } else if (answer == DisplayAnswer::Silent) {
            qCCritical(LogCApp).noquote()
                << QStringLiteral("The X display \"%1\" does not answer within %2 s; %3")
                       .arg(QString::fromLocal8Bit(display))
                       .arg(DisplayAnswerBound / 1000)
                       .arg(advice);
        } else {
            qCCritical(LogCApp).noquote() << QStringLiteral("Cannot connect to the X display \"%1\"; %2")
                                                 .arg(QString::fromLocal8Bit(display), advice);
        }
        writeClosingLines(1);
        application.reset();
        return 1;
    }
    qel::devices::init();
    registerApplicationTypes();
    // Staging folders of saves and loads that a killed run left behind.
    TemporaryFolders::removeStale();

    const auto quitNotifier = quitOnCaughtSignals();
    on_exit(endAtUnexpectedExit, nullptr);
    const int code = context->isHeadless() ? runHeadless(*application) : runUi(*application);
    TemporaryFolders::removeRootIfEmpty();
    writeClosingLines(code);
    keepGraphicsDriversLoaded();
    application.reset();
    return code;
}
