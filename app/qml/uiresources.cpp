#include "qml/uiresources.h"

#include "logging.h"
#include "qml/clipboard.h"
#include "qml/plateselection.h"
#include "qml/textloader.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QQmlEngine>
#include <QTranslator>

// Resources of a static library are only linked when referenced; Q_INIT_RESOURCE
// must be used outside any namespace.
static void initUiResources()
{
    Q_INIT_RESOURCE(ui);
    Q_INIT_RESOURCE(ui_translations);
    Q_INIT_RESOURCE(uifonts);
}

void UiResources::init()
{
    initUiResources();
    const QString iconFont = QStringLiteral(":/app/uifonts/MaterialIcons-Regular.ttf");
    if (QFontDatabase::addApplicationFont(iconFont) < 0) {
        qCWarning(LogCApp).noquote() << "Failed to load the icon font" << iconFont;
    }
}

void UiResources::registerTypes()
{
    constexpr char Controls[] = "Zelvat.Controls";
    qmlRegisterSingletonType<Clipboard>(Controls, 1, 0, "Clipboard",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new Clipboard; });
    qmlRegisterType<TextLoader>(Controls, 1, 0, "TextLoader");
    qmlRegisterType<PlateSelection>("Zelvat.Infrastructure", 1, 0, "PlateSelection");
}

bool UiResources::installCatalogue()
{
    static QTranslator translator;
    const QString folder = QStringLiteral(":/app/translations/ui");
    if (!translator.load(QLocale(), QStringLiteral("ui"), QStringLiteral("_"), folder) &&
        !translator.load(QStringLiteral("ui_en"), folder)) {
        qCWarning(LogCApp).noquote() << "Failed to load the user interface texts from" << folder;
        return false;
    }
    QCoreApplication::installTranslator(&translator);
    return true;
}

const char* UiResources::importPath()
{
    return ":/imports";
}
