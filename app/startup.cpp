#include "startup.h"

#include "logging.h"

#include <QApplication>
#include <QLocale>

#include <memory>

int ostrelMain(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    auto application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zelvat"));
    setLoggingTargets(LT_Console | LT_File);
    qCInfo(LogCApp).noquote() << QCoreApplication::applicationName();

    const int code = 0;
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
