/*
 * Builds the application-wide context and keeps its preferences in step with the settings store.
 * The constructor sets the application identity, starts logging, processes the command line, loads
 * translations, decides on a first run and reads the theme, custom application and update-check
 * preferences, with OstrelContextPrivate holding the state and doing those steps. Setters change
 * the private state, write the new value to QSettings and emit their signal only on a real change.
 * instance() creates the single context once as a child of the application object, and the
 * destructor unregisters it.
 */
#include "ostrelcontext.h"

#include "appcatalogues.h"
#include "devices/devices.h"
#include "logging.h"
#include "ostrelcontext_p.h"
#include "persistence/persistencehandler.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QSettings>

#include <atomic>

namespace {
// Settings keys: theme and custom application are stored as their enum key names (keyOf), the
// language as a QLocale::Language number.
const QString KeyLanguage = QStringLiteral("language");
const QString KeyPreviousRunVersion = QStringLiteral("previousRunVersion");
const QString KeyRepeatFirstRun = QStringLiteral("repeatFirstRun");
const QString KeyTheme = QStringLiteral("theme");
const QString KeyCustomDevice = QStringLiteral("customDevice");
const QString KeyAutoUpdateCheck = QStringLiteral("autoUpdateCheck");

template<typename E>
QString keyOf(E value)
{
    // Turns a Q_ENUM value into its key name so the stored text stays readable, e.g.
    // OstrelContext::Dark becomes "Dark".
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
}

template<typename E>
E valueOf(const QString& key)
{
    // The inverse of keyOf: it looks the stored name up in the enum's meta-object, e.g. "Light"
    // gives OstrelContext::Light.
    return static_cast<E>(QMetaEnum::fromType<E>().keyToValue(key.toLatin1().constData()));
}
} // namespace

// The version and hash also make up the application version string and decide whether a start is a
// first run.
OstrelContextPrivate::OstrelContextPrivate(OstrelContext* q)
    : q(q)
    , version(QStringLiteral("2025.04.0"))
    , hash(QStringLiteral("ebf7201"))
    , updateHandler(new SoftwareUpdateHandler)
    , plateWarning(new PlateWarning)
{
}

void OstrelContextPrivate::setUiState(OstrelContext::UiState state)
{
    // uiStateChanged is emitted only on a real change, so listeners never see the same state
    // twice.
    if (uiState == state) {
        return;
    }
    uiState = state;
    emit q->uiStateChanged(state);
}

void OstrelContextPrivate::parseCli(const QStringList& arguments)
{
    cli.addHelpOption();
    cli.addVersionOption();
    cli.addOptions({
        {QStringLiteral("first-run"), QStringLiteral("Show changelog on start.")},
        {QStringLiteral("sila"), QStringLiteral("Open an SiLA2 remote control server.")},
        {QStringLiteral("sila-uuid"),
         QStringLiteral("Set the server UUID. If not provided a UUID will be generated on first start."),
         QStringLiteral("uuid")},
        {QStringLiteral("sila-port"), QStringLiteral("Set listen port for SilA server. Defaults to 50051."),
         QStringLiteral("port")},
        {QStringLiteral("sila-ip"), QStringLiteral("Set bind IP for SilA server. Defaults to 127.0.0.1."),
         QStringLiteral("ip")},
        {QStringLiteral("sila-insecure"), QStringLiteral("Start SiLA2 server without encryption.")},
        {QStringLiteral("sila-ca-cert"), QStringLiteral("Set the CA certificate file."),
         QStringLiteral("ca-cert-file")},
        {QStringLiteral("sila-cert"), QStringLiteral("Set the server certificate file."),
         QStringLiteral("cert-file")},
        {QStringLiteral("sila-key"), QStringLiteral("Set the server key file."), QStringLiteral("key-file")},
        {QStringLiteral("sila-out-cert"),
         QStringLiteral("Set a filename to where the self-signed certificate should be written."),
         QStringLiteral("out-cert-file")},
        {QStringLiteral("headless"), QStringLiteral("Launch headless, i. e. do not show any GUI.")},
        {QStringLiteral("edit-theme"), QStringLiteral("Show theme editor")},
    });
    cli.addPositionalArgument(QStringLiteral("filename"), QStringLiteral("Filename to load."));
    // process() ends the process for --help, --version and unknown options, so nothing after it
    // runs in those cases.
    cli.process(arguments);
    // Only these two flags are copied out; the other options are read from the parser that cli()
    // returns.
    headless = cli.isSet(QStringLiteral("headless"));
    themeEditorEnabled = cli.isSet(QStringLiteral("edit-theme"));
}

void OstrelContextPrivate::loadTranslations()
{
    QSettings settings;
    QLocale locale;
    bool ok = false;
    // The number is written by setLocaleForNextAppStart on an earlier run; without it the system
    // locale from QLocale() stays, and the country is left open.
    const int language = settings.value(KeyLanguage).toInt(&ok);
    if (ok) {
        locale = QLocale(static_cast<QLocale::Language>(language), QLocale::AnyCountry);
    }
    // Only a successful load makes this locale the default for numbers and dates and pulls in Qt's
    // own catalogue for it.
    if (AppCatalogues::load(translator, locale)) {
        QLocale::setDefault(locale);
        QCoreApplication::installTranslator(&translator);
        loadQtTranslations(locale);
        return;
    }
    qWarning().noquote() << "Failed to load translations from" << AppCatalogues::folder();
    // Without a catalogue every text would show as its bare id: English stands in,
    // while numbers and dates keep the locale of the start-up.
    if (AppCatalogues::load(translator, QLocale(QLocale::English))) {
        QCoreApplication::installTranslator(&translator);
    }
}

void OstrelContextPrivate::loadQtTranslations(const QLocale& locale)
{
    // Qt's dialogs need their own translator; a missing one is logged only for locales other than
    // English or C, whose texts Qt already shows.
    if (AppCatalogues::loadQt(qtTranslator, locale)) {
        QCoreApplication::installTranslator(&qtTranslator);
    } else if (locale.language() != QLocale::English && locale.language() != QLocale::C) {
        qCInfo(LogCApp).noquote() << "No Qt translations for" << locale.name()
                                  << "- Qt's dialogs stay English";
    }
}

void OstrelContextPrivate::decideFirstRun()
{
    QSettings settings;
    const QString previousRunVersion = settings.value(KeyPreviousRunVersion).toString();
    const bool repeatFirstRun = settings.value(KeyRepeatFirstRun, false).toBool();
    // A start is a first run when the stored version differs from this build's, when an earlier
    // first run was never concluded, or when --first-run asks for one.
    if (repeatFirstRun || previousRunVersion != version) {
        firstRun = true;
    } else {
        firstRun = cli.isSet(QStringLiteral("first-run"));
    }
    // Storing firstRun as repeatFirstRun repeats the first run on later starts until
    // concludeFirstRun() clears it, so an interrupted first run shows again.
    settings.setValue(KeyPreviousRunVersion, version);
    settings.setValue(KeyRepeatFirstRun, firstRun);
}

void OstrelContextPrivate::setCurrentTheme()
{
    // A custom application fixes its own style name whatever the theme is; only with None does the
    // light or dark theme choose it.
    QString name = styleName;
    switch (customApplication) {
    case OstrelContext::Quillon:
        name = QStringLiteral("OEM Quillon");
        break;
    case OstrelContext::ArdwinPellam:
        name = QStringLiteral("Ardwin Pellam");
        break;
    case OstrelContext::None:
        if (theme == OstrelContext::Dark) {
            name = QStringLiteral("Dark");
        } else if (theme == OstrelContext::Light) {
            name = QStringLiteral("Light");
        }
        break;
    }
    // Switching the theme while a custom application is set leaves the name as it was, so no
    // styleNameChanged is emitted.
    if (name == styleName) {
        return;
    }
    styleName = name;
    emit q->styleNameChanged();
}

namespace {
// The context of instance(), and whether it was made: a second one would
// parse the command line of an application that is gone.
std::atomic<OstrelContext*> g_instance{nullptr};
std::atomic<bool> g_instanceMade{false};
} // namespace

OstrelContext* OstrelContext::instance()
{
    // Once a context exists it is returned at once; after the destructor has cleared the pointer
    // this falls through and returns null, because g_instanceMade stays true.
    if (OstrelContext* const context = g_instance.load()) {
        return context;
    }
    // exchange(true) lets a single caller go on to create the context, and that caller needs the
    // application object because the command line comes from it.
    if (!QCoreApplication::instance() || g_instanceMade.exchange(true)) {
        return nullptr;
    }
    // A child of the application object, not a static: a process that ends
    // through exit() (Qt's X11 platform does when the display goes away) runs
    // the static destructors while the QML engine still binds to the context.
    auto* const context = new OstrelContext(QCoreApplication::arguments(), QCoreApplication::instance());
    g_instance = context;
    return context;
}

OstrelContext::OstrelContext(const QStringList& arguments, QObject* parent)
    : QObject(parent)
    , d(new OstrelContextPrivate(this))
{
    // The identity must come first: QSettings takes its store from the organization and
    // application names, and logFilePath() needs the application name before the first message
    // reaches the file.
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zelvat GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("zelvat.example"));
    QCoreApplication::setApplicationVersion(QStringLiteral("v%1 (%2)").arg(d->version, d->hash));
    // The first context installs the message handler; later ones, as in tests, only set the
    // targets again.
    setLoggingTargets(LT_Console | LT_File);
    // Order matters: decideFirstRun reads the --first-run option, so the command line must be
    // parsed before it.
    d->parseCli(arguments);
    d->loadTranslations();
    d->decideFirstRun();

    QSettings settings;
    // Theme and custom application are read only when stored, otherwise the private defaults
    // stand; setCurrentTheme then derives the style name from both.
    if (settings.contains(KeyTheme)) {
        d->theme = valueOf<Theme>(settings.value(KeyTheme).toString());
    }
    if (settings.contains(KeyCustomDevice)) {
        d->customApplication = valueOf<CustomApplication>(settings.value(KeyCustomDevice).toString());
    }
    d->setCurrentTheme();
    // A missing key reads as false, so automatic update checks stay off until the user turns them
    // on.
    d->autoUpdateCheck = settings.value(KeyAutoUpdateCheck).toBool();
    d->csvOptions.reset(new CsvOptions);
}

OstrelContext::~OstrelContext()
{
    OstrelContext* self = this;
    // Clears the global pointer only while it still points here, so a short-lived test context
    // does not unregister the one from instance().
    g_instance.compare_exchange_strong(self, nullptr);
    delete d;
}

QString OstrelContext::version() const
{
    return d->version;
}

QString OstrelContext::hash() const
{
    return d->hash;
}

QString OstrelContext::driverVersion() const
{
    return qel::devices::version();
}

QCommandLineParser* OstrelContext::cli() const
{
    return &d->cli;
}

bool OstrelContext::isFirstRun() const
{
    return d->firstRun;
}

bool OstrelContext::isPreview() const
{
    return false;
}

bool OstrelContext::isHeadless() const
{
    return d->headless;
}

bool OstrelContext::isThemeEditorEnabled() const
{
    return d->themeEditorEnabled;
}

OstrelContext::UiState OstrelContext::uiState() const
{
    return d->uiState;
}

OstrelContext::Theme OstrelContext::theme() const
{
    return d->theme;
}

OstrelContext::CustomApplication OstrelContext::customApplication() const
{
    return d->customApplication;
}

bool OstrelContext::autoUpdateCheck() const
{
    return d->autoUpdateCheck;
}

void OstrelContext::setAutoUpdateCheck(bool autoUpdateCheck)
{
    if (d->autoUpdateCheck == autoUpdateCheck) {
        return;
    }
    d->autoUpdateCheck = autoUpdateCheck;
    // The value is stored at once, before listeners are told.
    QSettings().setValue(KeyAutoUpdateCheck, autoUpdateCheck);
    emit autoUpdateCheckChanged();
}

bool OstrelContext::showOldFirmwareWarning() const
{
    return d->showOldFirmwareWarning;
}

void OstrelContext::setShowOldFirmwareWarning(bool show)
{
    if (d->showOldFirmwareWarning == show) {
        return;
    }
    d->showOldFirmwareWarning = show;
    // Unlike the theme and update-check setters this one writes no setting; the choice lasts only
    // for this process.
    emit showOldFirmwareWarningChanged();
}

bool OstrelContext::showBrokenFirmwareWarning() const
{
    return d->showBrokenFirmwareWarning;
}

void OstrelContext::setShowBrokenFirmwareWarning(bool show)
{
    if (d->showBrokenFirmwareWarning == show) {
        return;
    }
    d->showBrokenFirmwareWarning = show;
    emit showBrokenFirmwareWarningChanged();
}

QString OstrelContext::styleName() const
{
    return d->styleName;
}

QSharedPointer<SoftwareUpdateHandler> OstrelContext::updateHandler() const
{
    return d->updateHandler;
}

SoftwareUpdateHandler* OstrelContext::updateHandler_raw() const
{
    // Raw pointers serve the QML properties; the shared pointer in the private object keeps
    // ownership.
    return d->updateHandler.data();
}

QSharedPointer<PlateWarning> OstrelContext::plateWarning() const
{
    return d->plateWarning;
}

PlateWarning* OstrelContext::plateWarning_raw() const
{
    return d->plateWarning.data();
}

DeviceUpdater* OstrelContext::deviceUpdater() const
{
    // Points into the private object, so it lives exactly as long as the context.
    return &d->deviceUpdater;
}

CsvOptions* OstrelContext::csvOptions() const
{
    // The constructor creates the options, so this is non-null for the context's whole life.
    return d->csvOptions.data();
}

QString OstrelContext::fileExtensionProtocol() const
{
    return PersistenceHandler::FILE_EXT_PROTOCOL;
}

QString OstrelContext::fileExtensionAssay() const
{
    return PersistenceHandler::FILE_EXT_ASSAY;
}

void OstrelContext::finishUiStartup()
{
    // Repeated calls emit nothing, since setUiState ignores an unchanged state.
    d->setUiState(Ready);
}

void OstrelContext::concludeFirstRun()
{
    // Ends only the stored repeat; this process's isFirstRun() keeps its value.
    QSettings().setValue(KeyRepeatFirstRun, false);
}

void OstrelContext::setLocaleForNextAppStart(const QLocale& locale)
{
    // Only stored: translations are loaded once in the constructor, so the new language applies
    // from the next start.
    QSettings().setValue(KeyLanguage, static_cast<int>(locale.language()));
}

void OstrelContext::setTheme(Theme theme)
{
    if (d->theme == theme) {
        return;
    }
    d->theme = theme;
    // The style name is derived before themeChanged, so any styleNameChanged reaches listeners
    // first.
    d->setCurrentTheme();
    QSettings().setValue(KeyTheme, keyOf(theme));
    emit themeChanged();
}

void OstrelContext::setCustomApplication(CustomApplication customApplication)
{
    if (d->customApplication == customApplication) {
        return;
    }
    d->customApplication = customApplication;
    d->setCurrentTheme();
    // Stored by key name through keyOf, which the constructor reads back with valueOf.
    QSettings().setValue(KeyCustomDevice, keyOf(customApplication));
    emit customApplicationChanged();
}
