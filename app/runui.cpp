/*
 * Sets up and runs the QML interface. registerQmlTypes puts the native types under one module, and
 * fonts, resources and the popup guard are set up before the engine exists. runUi then loads the
 * main document, and the theme editor if asked for, and enters the event loop. Every object the
 * engine creates reaches one queued handler that tells documents apart by URL. The main root is
 * kept as the application's "window" property, which placing the editor reads. A main document
 * that yields no object ends the loop with 255.
 */
#include "runui.h"

#include "csvoptions.h"
#include "curves/asynccurvefitter.h"
#include "curves/curvefitter.h"
#include "curves/curveparametermodel.h"
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "devices/device.h"
#include "devices/devices.h"
#include "evaluation/classification.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidator.h"
#include "formula/formula.h"
#include "formula/formulacontroller.h"
#include "formula/formulamodel.h"
#include "formula/resulttype.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "platewarning.h"
#include "qml/completionpopupguard.h"
#include "qml/uiresources.h"
#include "report/applicationfonts.h"
#include "tables/compoundtablemodel.h"
#include "update/deviceupdater.h"
#include "update/softwareupdatehandler.h"
#include "workspace/abstractworkspaceitem.h"
#include "workspace/gradientsampler.h"
#include "workspace/screen.h"
#include "workspace/screencontroller.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>

#include <algorithm>

namespace {
// The module every type below is registered under, at version 1.0.
constexpr char Module[] = "Zelvat.Infrastructure";
// The default message QML gives when a script tries to create one of these types.
const QString ForEnums = QStringLiteral("Only used for enums.");

// QML can name T and read its enums, but cannot create it.
template<typename T>
void uncreatable(const char* name, const QString& reason = ForEnums)
{
    qmlRegisterUncreatableType<T>(Module, 1, 0, name, reason);
}
// The theme editor opens at the screen's left edge; the main window moves to
// its right, so that the editor does not cover the navigation bar. Where the
// screen is too narrow for both, the window keeps to the screen's right edge.
void placeBeside(QWindow* window, const QWindow* editor)
{
    // The frame includes the window decoration, so x starts just past the editor's outer right
    // edge.
    const QRect frame = editor->frameGeometry();
    int x = frame.right() + 1;
    if (const QScreen* screen = editor->screen()) {
        const QRect room = screen->availableVirtualGeometry();
        // right() is left + width - 1, hence the + 1. Example: editor frame right at 599, window
        // 800 wide, room 0 to 1279: x = 600 overflows 1280, so x = max(0, 1280 - 800) = 480.
        if (x + window->width() > room.right() + 1) {
            // The max keeps the left edge on screen when the window is wider than the room.
            x = std::max(room.left(), room.right() + 1 - window->width());
        }
    }
    window->setPosition(x, frame.top());
}
} // namespace

void registerQmlTypes()
{
    // Registered pointer types can travel in QVariant, queued signals and QML properties.
    qRegisterMetaType<SoftwareUpdateHandler*>("SoftwareUpdateHandler*");
    qRegisterMetaType<DeviceUpdater*>("DeviceUpdater*");
    qRegisterMetaType<PlateWarning*>("PlateWarning*");
    qRegisterMetaType<CsvOptions*>("CsvOptions*");
    qRegisterMetaType<CompoundTableModel*>("CompoundTableModel*");
    qRegisterMetaType<QQmlPropertyMap*>("QQmlPropertyMap*");
    qRegisterMetaType<GradientSampler*>("GradientSampler*");
    qRegisterMetaType<QAbstractListModel*>("QAbstractListModel*");
    qRegisterMetaType<AbstractWorkspaceItem::ViewMode>("AbstractWorkspaceItem::ViewMode");

    uncreatable<CsvOptions>("CsvOptions", QString());
    qmlRegisterType<Formula>(Module, 1, 0, "Formula");
    qmlRegisterType<FormulaController>(Module, 1, 0, "FormulaController");
    uncreatable<FormulaModel>("FormulaModel");
    uncreatable<qel::devices::Device>("Device", QString());
    // The feature values of the device library by name: Devices.Occupied and the like.
    qmlRegisterUncreatableMetaObject(qel::devices::staticMetaObject, Module, 1, 0, "Devices", ForEnums);
    // A namespace meta object carries only enums, so it is registered the same way, by meta
    // object.
    qmlRegisterUncreatableMetaObject(formula::ast::staticMetaObject, Module, 1, 0, "FormulaAst", ForEnums);
    uncreatable<OstrelContext>("OstrelContext");
    uncreatable<Workspace>("Workspace");
    uncreatable<AbstractWorkspaceItem>("WorkspaceItem");
    uncreatable<Classification>("Classification");
    uncreatable<CompoundPlateValidator>("CompoundPlateValidator");
    uncreatable<DataModel>("DataModel");
    uncreatable<DataCollectionModel>("DataCollectionModel");
    uncreatable<DataRoles>("DataRoles");
    uncreatable<DataReduction>("DataReduction");
    uncreatable<DataReductionStep>("DataReductionStep");
    uncreatable<FormulaPlateValidationCollection>("FormulaPlateValidationCollection");
    uncreatable<StandardCurve>("StandardCurve");
    uncreatable<Plate>("Plate");
    // Registered by meta object alone, QML sees PlateValidator's enums but not the class as a
    // type.
    qmlRegisterUncreatableMetaObject(PlateValidator::staticMetaObject, Module, 1, 0, "PlateValidator",
                                     ForEnums);
    uncreatable<PlateWellData>("PlateWellData");
    uncreatable<Measurement>("Measurement");
    uncreatable<MeasurementModel>("MeasurementModel");
    uncreatable<SoftwareUpdateHandler>("SoftwareUpdateHandler");
    uncreatable<DeviceUpdater>("DeviceUpdater");
    uncreatable<CurveFitter>("CurveFitter");
    uncreatable<AsyncCurveFitter>("AsyncCurveFitter");
    uncreatable<CurveParameterModel>("CurveParameterModel");
    qmlRegisterType<Screen>(Module, 1, 0, "Screen");
    uncreatable<ScreenController>("ScreenController",
                                  QStringLiteral("Abstract class ScreenController is abstract."));
    qmlRegisterType<WorkspaceController>(Module, 1, 0, "WorkspaceController");
}

int runUi(QApplication& application)
{
    // The singleton exposed to QML as K and asked below for the theme editor and update settings.
    OstrelContext* context = OstrelContext::instance();
    // Loads the fonts of the resources (logging each) and registers the family aliases.
    ApplicationFonts::load();
    UiResources::init();
    registerQmlTypes();
    UiResources::registerTypes();
    // The file dialogs are widget dialogs over the Qt Quick window.
    CompletionPopupGuard::install();

    // The offscreen and VNC platforms have no OpenGL; Qt Quick draws in software there.
    const QString platform = QGuiApplication::platformName();
    // The scene graph backend has to be chosen before any Qt Quick window exists, so this precedes
    // the engine.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("vnc")) {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }

    // The engine lives in this frame, so every loaded document lasts until exec() returns.
    QQmlApplicationEngine engine;
    engine.addImportPath(QString::fromLatin1(UiResources::importPath()));
    engine.rootContext()->setContextProperty(QStringLiteral("K"), context);
    const QUrl mainUrl(QStringLiteral("qrc:/app/main.qml"));
    const QUrl themeEditorUrl(QStringLiteral("qrc:/app/ThemeEditor.qml"));
    // Queued, the handler runs inside exec(), in posting order: the main document's object arrives
    // before the editor's, and exit(255) makes exec() return 255.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &application,
        [&application, mainUrl, themeEditorUrl](QObject* object, const QUrl& url) {
            // The editor is handled and returned from first, so its failure never ends the
            // program.
            if (url == themeEditorUrl) {
                // The editor is a tool beside the program: without it the program runs on.
                if (object) {
                    const auto* editor = qobject_cast<QWindow*>(object);
                    // Set by the main document's earlier call; if the main document failed, this
                    // is null and placement is skipped.
                    auto* window = qobject_cast<QWindow*>(application.property("window").value<QObject*>());
                    if (editor && window) {
                        placeBeside(window, editor);
                    }
                    qCInfo(LogCApp) << "Opened the theme editor.";
                } else {
                    qCWarning(LogCApp) << "Failed to load the theme editor.";
                }
                return;
            }
            // Objects of any other document are ignored here.
            if (url != mainUrl) {
                return;
            }
            if (object) {
                // Kept as a property so that the editor's placement can find the main window.
                application.setProperty("window", QVariant::fromValue(object));
                return;
            }
            qCCritical(LogCApp) << "Failed to load UI.";
            QCoreApplication::exit(255);
        },
        Qt::QueuedConnection);
    engine.load(mainUrl);
    // A user who starts the program with the theme editor flag expects the
    // editor: it opens beside the main window, on the same styles.
    if (context->isThemeEditorEnabled()) {
        engine.load(themeEditorUrl);
    }
    if (context->autoUpdateCheck()) {
        context->updateHandler()->refresh(true);
    }
    // Returns 0 or whatever exit() was called with, 255 when the main document failed.
    return QApplication::exec();
}
