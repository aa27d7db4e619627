/*
 * Sets up what the QML user interface needs from this library. init() links the ui and uifonts
 * resources into the program and adds the icon font from them, so it must run before anything
 * reads those resources. registerTypes() makes the native controls and a Ranges singleton known to
 * QML. importPath() names the resource directory where the engine looks for modules.
 */
#include "qml/uiresources.h"

#include "data/settingranges.h"
#include "logging.h"
#include "qml/clipboard.h"
#include "qml/confirmationdialog.h"
#include "qml/numbervalidator.h"
#include "qml/plateselection.h"
#include "qml/plot.h"
#include "qml/textloader.h"

#include <QFontDatabase>
#include <QQmlEngine>

// Resources of a static library are only linked when referenced; Q_INIT_RESOURCE
// must be used outside any namespace.
static void initUiResources()
{
    Q_INIT_RESOURCE(ui);
    Q_INIT_RESOURCE(uifonts);
}

void UiResources::init()
{
    initUiResources();
    // A font that fails to load is only logged; startup goes on without it.
    const QString iconFont = QStringLiteral(":/app/uifonts/MaterialIcons-Regular.ttf");
    if (QFontDatabase::addApplicationFont(iconFont) < 0) {
        qCWarning(LogCApp).noquote() << "Failed to load the icon font" << iconFont;
    }
}

void UiResources::registerTypes()
{
    // Every registration below except PlateSelection goes into this one module, version 1.0.
    constexpr char Controls[] = "Zelvat.Controls";
    // The engine calls the factory once per engine and takes ownership of the Clipboard it
    // returns.
    qmlRegisterSingletonType<Clipboard>(Controls, 1, 0, "Clipboard",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new Clipboard; });
    qmlRegisterType<TextLoader>(Controls, 1, 0, "TextLoader");
    qmlRegisterType<ConfirmationDialog>(Controls, 1, 0, "ConfirmationDialog");
    qmlRegisterType<Plot>(Controls, 1, 0, "Plot");
    qmlRegisterType<NumberValidator>(Controls, 1, 0, "NumberValidator");
    // Ranges is a plain script object built once per engine. It maps each setting name to
    // {minimum, maximum}, e.g. Ranges.concentration.maximum, so QML reads the same limits as
    // settingranges.
    qmlRegisterSingletonType(Controls, 1, 0, "Ranges", [](QQmlEngine*, QJSEngine* engine) {
        QJSValue ranges = engine->newObject();
        const auto add = [&](const char* name, const SettingRange& range) {
            QJSValue value = engine->newObject();
            value.setProperty(QStringLiteral("minimum"), range.minimum);
            value.setProperty(QStringLiteral("maximum"), range.maximum);
            ranges.setProperty(QLatin1String(name), value);
        };
        add("extrapolationFactor", settingranges::ExtrapolationFactor);
        add("dilutionFactor", settingranges::DilutionFactor);
        add("concentration", settingranges::Concentration);
        add("curveParameter", settingranges::CurveParameter);
        add("integrationTime", settingranges::IntegrationTime);
        add("kineticInterval", settingranges::KineticInterval);
        add("kineticDuration", settingranges::KineticDuration);
        return ranges;
    });
    // PlateSelection is registered in a separate module.
    qmlRegisterType<PlateSelection>("Zelvat.Infrastructure", 1, 0, "PlateSelection");
}

const char* UiResources::importPath()
{
    return ":/imports";
}
