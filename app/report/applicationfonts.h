#pragma once

#include <QString>

// The fonts the program carries in its resources under ":/app/fonts". Some families the
// program asks for by name are stood in for by faces of another name; loading the fonts
// registers those names as aliases, so that "Reader" and "Fira Mono" resolve everywhere
// (reports, QML) to the faces in the resources.
class ApplicationFonts
{
public:
    static QString resourceFolder() { return QStringLiteral(":/app/fonts"); }
    static QString readerFamily() { return QStringLiteral("Reader"); }
    static QString monospaceFamily() { return QStringLiteral("Fira Mono"); }

    // Adds every font of the resource folder to the application's font database and
    // registers the aliases. Only the first call of a process does the work; later calls
    // return its result: whether every font loaded. Needs a QGuiApplication; GUI thread.
    static bool load();
};
