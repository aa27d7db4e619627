/*
 * Checks the application's translation catalogues. idsUsedInSources collects every literal text id
 * from the sources and makes sure English has a text for each one. readLanguage parses each
 * language's area files into messages by id and gathers duplicate and stray-element problems. Each
 * language is then compared with English for missing or extra ids, a changed English source, empty
 * translations and differing place holders. Further tests fail on any text left in English that is
 * not on an allowed list, and check that loading a catalogue follows the locale.
 */
#include "../englishalike.h"
#include "appcatalogues.h"
#include "programfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Each entry becomes one data row. The translation test drops "en", since English is the source.
const QStringList Languages{"de", "en", "es", "fr", "ja", "ko", "pt", "zh_CN"};

// Every text id the application's sources name in a translation call or mark for one.
QSet<QString> idsUsedInSources()
{
    // Only a string literal directly after the opening parenthesis is captured:
    // qtTrId("unit-name-rlu") yields unit-name-rlu. An id built at run time, or one holding an
    // escaped quote, is not collected.
    static const QRegularExpression use(
        QStringLiteral(R"(\b(?:qtTrId|QT_TRID_NOOP|qsTrId|translatedText)\(\s*"([^"]+)\")"));
    QSet<QString> ids;
    QDirIterator it(qel::test::besideProgram(QStringLiteral(QEL_APP_SOURCE_DIR)),
                    {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // An unreadable file is only warned about, so its ids are simply missing from the set and
        // fail no check here.
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "cannot read" << file.fileName();
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = use.globalMatch(text); match.hasNext();) {
            ids.insert(match.next().captured(1));
        }
    }
    return ids;
}

// One message of an area file; file is kept so that a duplicate report can name both files.
struct Message
{
    QString source;
    QString translation;
    QString file;
};

// The messages of one language's area files, by id; duplicates are reported.
QHash<QString, Message> readLanguage(const QString& language, QStringList* duplicates)
{
    QHash<QString, Message> messages;
    // The folder is not searched recursively; for "de" the pattern "*_de.ts" matches each area's
    // German file.
    QDirIterator it(qel::test::besideProgram(QStringLiteral(QEL_APP_SOURCE_DIR "/translations")),
                    {QStringLiteral("*_%1.ts").arg(language)}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "cannot read" << file.fileName();
            continue;
        }
        QXmlStreamReader xml(&file);
        // id and message carry over from a message's start to its end, where the finished message
        // is stored.
        QString id;
        Message message;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
                id = xml.attributes().value(QStringLiteral("id")).toString();
                message = {QString(), QString(), it.fileName()};
            } else if (xml.isStartElement() &&
                       (xml.name() == QLatin1String("name") || xml.name() == QLatin1String("comment"))) {
                // The catalogues are compiled by id, which drops a context or a
                // disambiguation with a warning at every build.
                const QString text = xml.readElementText();
                // Only a non-empty name or comment is reported, and it goes into the same problem
                // list as duplicates.
                if (!text.isEmpty()) {
                    duplicates->append(QStringLiteral("%1 holds the %2 \"%3\", which an id makes needless")
                                           .arg(it.fileName(), xml.name().toString(), text));
                }
            } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
                message.translation = xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                // On a duplicate, the later message replaces the earlier one after the report
                // names both files.
                if (messages.contains(id)) {
                    duplicates->append(
                        QStringLiteral("%1 in %2 and %3").arg(id, messages[id].file, message.file));
                }
                messages.insert(id, message);
            }
        }
        // Messages read before the parse error stay in the result; the file is still reported as a
        // problem.
        if (xml.hasError()) {
            qWarning() << file.fileName() << xml.errorString();
            duplicates->append(file.fileName() + QStringLiteral(" is not well-formed"));
        }
    }
    return messages;
}

QSet<QString> placeHolders(const QString& text)
{
    // A set is compared, so "%1 of %1" and "%1" match; order and count of markers are not checked.
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (auto match = marker.globalMatch(text); match.hasNext();) {
        found.insert(match.next().captured());
    }
    return found;
}

} // namespace

class TestAppCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void englishCatalogueTextsEveryIdInUse();
    void languagesHoldTheSameIds_data();
    void languagesHoldTheSameIds();
    void languagesTranslateTheTexts_data();
    void languagesTranslateTheTexts();
    void catalogueFollowsTheLocale_data();
    void catalogueFollowsTheLocale();
};

void TestAppCatalogues::englishCatalogueTextsEveryIdInUse()
{
    const QSet<QString> ids = idsUsedInSources();
    // A reasonableness check of the collection itself.
    QVERIFY(ids.contains(QStringLiteral("unit-name-rlu")));
    QVERIFY(ids.contains(QStringLiteral("default-assay-name")));
    QVERIFY(ids.contains(QStringLiteral("quantity-out-of-range")));

    QTranslator english;
    QVERIFY(AppCatalogues::load(english, QLocale(QLocale::English, QLocale::UnitedStates)));
    QStringList missing;
    for (const QString& id : ids) {
        // A null context is passed because the catalogues are looked up by id alone; an empty
        // result means the id has no English text.
        if (english.translate(nullptr, id.toUtf8().constData()).isEmpty()) {
            missing.append(id);
        }
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no English text for: ") + missing.join(", ")));
}

void TestAppCatalogues::languagesHoldTheSameIds_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : Languages) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void TestAppCatalogues::languagesHoldTheSameIds()
{
    QFETCH(QString, language);
    QStringList problems;
    // English is read for every row, so a problem in the English files fails each language's row.
    const auto english = readLanguage(QStringLiteral("en"), &problems);
    const auto messages = readLanguage(language, &problems);
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const auto found = messages.constFind(it.key());
        if (found == messages.cend()) {
            problems.append(it.key() + QStringLiteral(" is missing"));
            continue;
        }
        // A different source means the translation was made from English that has since changed.
        if (found->source != it->source) {
            problems.append(it.key() + QStringLiteral(" has another English source"));
        }
        if (found->translation.isEmpty()) {
            problems.append(it.key() + QStringLiteral(" has no text"));
        }
        // A translation that loses or adds a place holder breaks the message's arguments.
        if (placeHolders(found->translation) != placeHolders(it->source)) {
            problems.append(it.key() + QStringLiteral(" has other place holders"));
        }
    }
    // The reverse pass catches ids that only this language holds.
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        if (!english.contains(it.key())) {
            problems.append(it.key() + QStringLiteral(" has no English text"));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestAppCatalogues::languagesTranslateTheTexts_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : Languages) {
        if (language != QLatin1String("en")) {
            QTest::newRow(qPrintable(language)) << language;
        }
    }
}

// A text left in English shows an English window to a user who chose another language.
void TestAppCatalogues::languagesTranslateTheTexts()
{
    QFETCH(QString, language);
    QStringList problems;
    const auto messages = readLanguage(language, &problems);
    // A language missing from sameWordIds gets an empty list, leaving only the symbol ids allowed.
    QStringList allowed = englishalike::symbolIds() + englishalike::sameWordIds().value(language);
    QStringList untranslated;
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        // Only an exact match counts: a German "RLU" equal to its source passes only if its id is
        // allowed.
        const bool same = it->translation == it->source;
        if (same && !allowed.contains(it.key())) {
            untranslated.append(QStringLiteral("%1 (%2)").arg(it.key(), it->file));
        }
        // A word of the language's list whose text is translated after all no longer belongs on it.
        if (!same && englishalike::sameWordIds().value(language).contains(it.key())) {
            problems.append(it.key() + QStringLiteral(" is translated but listed as English"));
        }
        // Each id seen is removed from allowed, so whatever is left after the loop is listed but
        // absent from the catalogue.
        allowed.removeAll(it.key());
    }
    for (const QString& id : qAsConst(allowed)) {
        problems.append(id + QStringLiteral(" is listed but not in the catalogue"));
    }
    untranslated.sort();
    if (!untranslated.isEmpty()) {
        // The count comes first so that a long failure message still shows how many texts are
        // affected.
        problems.append(QStringLiteral("%1 texts in English: %2")
                            .arg(untranslated.size())
                            .arg(untranslated.join(QStringLiteral(", "))));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestAppCatalogues::catalogueFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("unitName");

    // Each row pairs a locale with the expected text of "unit-name-rlu" in that locale's
    // catalogue.
    QTest::newRow("English") << "en_US"
                             << "Luminescence";
    // The Swiss locale is expected to give the German text.
    QTest::newRow("German, Switzerland") << "de_CH"
                                         << "Lumineszenz";
    QTest::newRow("Portuguese, Brazil") << "pt_BR" << QString::fromUtf8("Luminescência");
    QTest::newRow("Chinese, simplified") << "zh_CN" << QString::fromUtf8("发光");
}

void TestAppCatalogues::catalogueFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, unitName);
    QTranslator translator;
    QVERIFY(AppCatalogues::load(translator, QLocale(locale)));
    QCOMPARE(translator.translate(nullptr, "unit-name-rlu"), unitName);

    QTranslator none;
    // Swahili is not among the languages, so loading it is expected to fail.
    QVERIFY(!AppCatalogues::load(none, QLocale(QLocale::Swahili)));
}

// A GUI-less main is enough, since only translators and files are used.
QTEST_GUILESS_MAIN(TestAppCatalogues)
#include "tst_appcatalogues.moc"
