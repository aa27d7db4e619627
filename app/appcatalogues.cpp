#include "appcatalogues.h"

#include <QLocale>
#include <QTranslator>

// The resource lives in a static library: nothing would pull its registration into the
// program unless it is referenced. Q_INIT_RESOURCE must be used outside any namespace.
static void initCatalogueResources()
{
    Q_INIT_RESOURCE(ostrel_catalogues);
}

namespace AppCatalogues {

QString folder()
{
    return QStringLiteral(":/app/translations");
}

bool load(QTranslator& translator, const QLocale& locale)
{
    initCatalogueResources();
    // The C locale (the POSIX default of a bare system) writes English.
    const QLocale effective = locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
    return translator.load(effective, QStringLiteral("ostrel"), QStringLiteral("_"), folder(),
                           QStringLiteral(".qm"));
}

} // namespace AppCatalogues
