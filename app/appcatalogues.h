#pragma once

#include <QString>
#include <QStringList>

class QLocale;
class QTranslator;

// The application's translation catalogues, compiled into the program under
// ":/app/translations" as ostrel_<language>.qm.
namespace AppCatalogues {

// The resource folder that holds the catalogues.
QString folder();

// Loads the catalogue that best fits the locale's languages into the translator.
// The C locale counts as English. False when no catalogue fits; the translator
// is then left empty.
bool load(QTranslator& translator, const QLocale& locale);

// The text of a translation id in every catalogue the program has, English first: tells a
// name the program gave under an earlier language from one the user typed.
QStringList textInEveryLanguage(const char* id, const char* english);

// Loads Qt's own catalogue (qtbase_<language> of the Qt installation: file dialogs,
// standard buttons) for the same language. False when Qt has none for it; Qt's
// texts then stay English.
bool loadQt(QTranslator& translator, const QLocale& locale);

} // namespace AppCatalogues
