/*
 * Loads each font file of the resource folder into the application font database and makes each
 * aliased family name resolve to the face of its file. Only ApplicationFonts::load starts the
 * work, once per process. loadFonts registers the resources, walks the folder adding and logging
 * each font, crosses off the alias a file covers, and warns about any alias left pending.
 */
#include "report/applicationfonts.h"

#include "logging.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

// The resource lives in a static library: nothing would pull its registration into the
// program unless it is referenced. Q_INIT_RESOURCE must be used outside any namespace.
static void initApplicationFontResources()
{
    Q_INIT_RESOURCE(appfonts);
}

namespace {
bool loadFonts()
{
    // Must come first; otherwise the iterator below finds no files.
    initApplicationFontResources();
    // The file that stands for each aliased family.
    const QHash<QString, QString> aliases{
        {QStringLiteral("reader-regular.ttf"), ApplicationFonts::readerFamily()},
        {QStringLiteral("FiraMono-Regular.ttf"), ApplicationFonts::monospaceFamily()},
    };

    bool allLoaded = true;
    QStringList pending = aliases.values();
    QDirIterator files(ApplicationFonts::resourceFolder(), QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        // A failed font (id -1) counts against the result, but the loop goes on with the rest.
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (LogCApp().isInfoEnabled()) {
            qCInfo(LogCApp).noquote() << "Loading font" << path << "\n\tOK:" << (id >= 0 ? "yes" : "no")
                                      << "\n\tFont families:" << families.join(QStringLiteral(", "));
        }
        allLoaded = allLoaded && id >= 0;

        const QString alias = aliases.value(QFileInfo(path).fileName());
        if (!alias.isEmpty() && !families.isEmpty()) {
            // A face that already carries the alias as a family needs no substitution. Otherwise,
            // the alias resolves to the face's first family.
            if (!families.contains(alias)) {
                QFont::insertSubstitution(alias, families.first());
            }
            // The alias counts as covered once its file loaded with at least one family.
            pending.removeAll(alias);
        }
    }
    for (const QString& alias : qAsConst(pending)) {
        qCWarning(LogCApp).noquote() << "No font stands in for the family" << alias;
    }
    return allLoaded && pending.isEmpty();
}
} // namespace

bool ApplicationFonts::load()
{
    // Function-local static: loadFonts runs once, and later calls return its stored result.
    static const bool loaded = loadFonts();
    return loaded;
}
