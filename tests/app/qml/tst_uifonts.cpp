// Qt Quick Test for the scripts the interface draws: every language's own name
// must be drawn with real glyphs, not the empty boxes of a missing font. The
// test files lie in fonts/ and reach the program's QML through its resources.
#include "appcatalogues.h"
#include "qml/uiresources.h"
#include "quicktestmain.h"
#include "report/applicationfonts.h"
#include "testtime.h"

#include <QDir>
#include <QFont>
#include <QGlyphRun>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRawFont>
#include <QTextLayout>
#include <QTranslator>
#include <QtQuickTest>

// Lays a text out as a Text item does, fallback fonts included, and names the
// characters no font could draw.
class Glyphs : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QString missing(const QString& text, const QFont& font) const
    {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        bool blank = false;
        for (const QGlyphRun& run : runs) {
            // Glyph 0 is the font's "missing glyph" box.
            blank = blank || run.glyphIndexes().contains(0);
        }
        QString missing;
        const QVector<uint> characters = text.toUcs4();
        for (const uint character : characters) {
            if (QChar::isSpace(character)) {
                continue;
            }
            const bool drawn = std::any_of(runs.cbegin(), runs.cend(), [character](const QGlyphRun& run) {
                return run.rawFont().supportsCharacter(character);
            });
            if (!drawn) {
                missing.append(QString::fromUcs4(&character, 1));
            }
        }
        if (missing.isEmpty() && blank) {
            missing = text;
        }
        return missing;
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        if (AppCatalogues::load(m_translator, QLocale(QStringLiteral("en_US")))) {
            QCoreApplication::installTranslator(&m_translator);
        }
        // The program's own fonts and family names, as the windowed start loads them.
        ApplicationFonts::load();
        UiResources::init();
        UiResources::registerTypes();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QString::fromLatin1(UiResources::importPath()));
        engine->rootContext()->setContextProperty(QStringLiteral("glyphs"), &m_glyphs);
        // The bound of every wait for a change the test expects (testtime.h).
        engine->rootContext()->setContextProperty(QStringLiteral("waitBound"), qel::test::waitBound());
        const QString screenshots = qel::test::besideProgram(QStringLiteral(QEL_SCREENSHOT_DIR));
        QDir().mkpath(screenshots);
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
    }

private:
    Glyphs m_glyphs;
    QTranslator m_translator;
};

QEL_QUICK_TEST_MAIN_WITH_SETUP(tst_uifonts, Setup)
#include "tst_uifonts.moc"
