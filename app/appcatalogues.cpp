#include "appcatalogues.h"

#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <mutex>

// The resource lives in a static library: nothing would pull its registration into the
// program unless it is referenced. Q_INIT_RESOURCE must be used outside any namespace.
static void initCatalogueResources()
{
    Q_INIT_RESOURCE(ostrel_catalogues);
}

namespace AppCatalogues {

namespace {
// The C locale (the POSIX default of a bare system) writes English.
QLocale effectiveLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}
} // namespace

QString folder()
{
    return QStringLiteral(":/app/translations");
}

bool load(QTranslator& translator, const QLocale& locale)
{
    initCatalogueResources();
    return translator.load(effectiveLocale(locale), QStringLiteral("ostrel"), QStringLiteral("_"), folder(),
                           QStringLiteral(".qm"));
}

QStringList textInEveryLanguage(const char* id, const char* english)
{
    // The catalogues are resources of the program and never change while it runs: each text is
    // looked up in all of them once, not again on every file a load reads.
    static std::mutex mutex;
    static QHash<QByteArray, QStringList> known;
    const QByteArray key = QByteArray(id) + '\0' + english;
    const std::lock_guard<std::mutex> guard(mutex);
    const auto found = known.constFind(key);
    if (found != known.cend()) {
        return *found;
    }
    initCatalogueResources();
    QStringList texts{QString::fromUtf8(english)};
    const QDir catalogues(folder());
    for (const QString& file : catalogues.entryList({QStringLiteral("ostrel_*.qm")}, QDir::Files)) {
        QTranslator translator;
        if (!translator.load(catalogues.filePath(file))) {
            continue;
        }
        const QString text = translator.translate(nullptr, id);
        if (!text.isEmpty() && !texts.contains(text)) {
            texts << text;
        }
    }
    known.insert(key, texts);
    return texts;
}

bool loadQt(QTranslator& translator, const QLocale& locale)
{
    return translator.load(effectiveLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath), QStringLiteral(".qm"));
}

} // namespace AppCatalogues
