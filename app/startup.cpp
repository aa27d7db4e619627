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
#include "workflows/resultheader.h"
#include "workflows/singledeviceworkflow.h"
#include "workflows/tabulardisplay.h"
#include "workspacecontroller.h"

#include <QApplication>
#include <QLocale>
#include <QSocketNotifier>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int quitSignalFds[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitSignalFds[0], &byte, 1);
}

// Without a window (or with one served over VNC) the way to end the program is
// a signal: SIGINT and SIGTERM end the event loop, so the closing lines are
// written as on a normal quit. The handler only writes to a socket; the loop does the rest.
std::unique_ptr<QSocketNotifier> quitOnSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitSignalFds) != 0) {
        return nullptr;
    }
    auto notifier = std::make_unique<QSocketNotifier>(quitSignalFds[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(quitSignalFds[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return notifier;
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
    Oramix96Workflow::registerTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
}

void useOffscreenPlatformWithoutDisplay(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

int ostrelMain(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--headless") == 0 || qstrcmp(argv[i], "-headless") == 0) {
            useOffscreenPlatformWithoutDisplay(argc, argv);
            break;
        }
    }
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    auto application = std::make_unique<QApplication>(argc, argv);
    OstrelContext* context = OstrelContext::instance();
    if (LogCApp().isInfoEnabled()) {
        qCInfo(LogCApp).noquote() << QCoreApplication::applicationName()
                                  << QCoreApplication::applicationVersion();
    }
    qel::devices::init();
    registerApplicationTypes();
    // Staging folders of saves and loads that a killed run left behind.
    TemporaryFolders::removeStale();

    const auto quitNotifier = quitOnSignals();
    const int code = context->isHeadless() ? runHeadless(*application) : runUi(*application);
    if (code != 0) {
        qCWarning(LogCApp) << "Shutting down with error code" << code;
    } else {
        qCInfo(LogCApp) << "Shutting down cleanly.";
    }
    qCInfo(LogCApp) << "End of log.";
    setLoggingTargets(LT_Console);
    application.reset();
    return code;
}
