/*
 * Keeps the library's translations in step with the default locale. The watcher filters its
 * parent's events. On a change to a locale other than the one last loaded, it reloads the common
 * catalogue in place and rebuilds the per-plug-in translators found below the resource folder.
 */
#include "devices/languagewatcher.h"

#include "devices/devicelogging.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>

namespace qel::devices {

namespace {
const QString translationsFolder = QStringLiteral(":/qel/devices");
} // namespace

LanguageWatcher::LanguageWatcher(QObject* parent)
    : QObject(parent)
{
    if (parent) {
        // Without a parent, no locale changes are seen, and translations are loaded only once, by
        // the constructor.
        parent->installEventFilter(this);
    }
    // Installed once while still empty; reloading fills it in place.
    QCoreApplication::installTranslator(&m_common);
    reloadTranslations();
}

LanguageWatcher::~LanguageWatcher() = default;

bool LanguageWatcher::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // Comparing with the locale last loaded skips a reload when a LocaleChange leaves the default
    // locale as it was.
    if (event->type() == QEvent::LocaleChange && QLocale() != m_locale) {
        reloadTranslations();
    }
    return false;
}

void LanguageWatcher::reloadTranslations()
{
    m_locale = QLocale();
    qCInfo(LogCDevices) << "Loading translations for locale" << m_locale;

    if (m_common.load(m_locale, QStringLiteral("qeldevices"), QStringLiteral("_"), translationsFolder)) {
        qCInfo(LogCDevices) << "Successfully loaded common device driver translations.";
    } else {
        qCWarning(LogCDevices) << "Failed to load common device driver translations.";
    }

    // The old plug-in translators are taken out of the application before the list drops them.
    for (const auto& translator : qAsConst(m_pluginTranslators)) {
        QCoreApplication::removeTranslator(translator.get());
    }
    m_pluginTranslators.clear();

    // Each plug-in keeps its catalogues in a folder of its own below the common one.
    QDirIterator it(translationsFolder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString folder = it.next();
        auto translator = std::make_shared<QTranslator>();
        // Every folder below the root, at any depth, is tried for a catalogue named from "plugin",
        // "_" and the locale; a folder without one only logs a warning.
        if (translator->load(m_locale, QStringLiteral("plugin"), QStringLiteral("_"), folder)) {
            qCInfo(LogCDevices) << "Successfully loaded device plugin translations from"
                                << QFileInfo(folder).canonicalPath();
            m_pluginTranslators.append(translator);
            // Because they are installed after the common catalogue, these translators are
            // searched before it when a translation is looked up.
            QCoreApplication::installTranslator(translator.get());
        } else {
            qCWarning(LogCDevices) << "Failed to load device plugin translations from" << folder;
        }
    }
}

} // namespace qel::devices
