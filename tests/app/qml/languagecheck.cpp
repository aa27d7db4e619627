/*
 * Reports which texts a Qt Quick view shows that are not in the language in use. The constructor
 * reads the English catalogue into an id-to-text map and a reverse map from text to ids. use()
 * installs a locale's translator and reads that locale's catalogue, so it has to run before
 * untranslatedIn() judges texts. untranslatedIn() walks the visible item tree, counts the string
 * properties it sees in m_seen, and passes each one to problemOf().
 */
#include "languagecheck.h"

#include "../englishalike.h"
#include "appcatalogues.h"
#include "programfolder.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QXmlStreamReader>

LanguageCheck::LanguageCheck(QObject* parent)
    : QObject(parent)
{
    readCatalogue(QStringLiteral("en"), &m_english);
    for (auto it = m_english.cbegin(); it != m_english.cend(); ++it) {
        // Several ids can share one English text, so each text keeps a list of ids, and problemOf
        // names the first.
        m_idsOfText[it.value()].append(it.key());
    }
}

bool LanguageCheck::use(const QString& locale)
{
    if (m_installed) {
        // The old translator is removed first, so at most one catalogue of this class is
        // installed.
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    if (!AppCatalogues::load(m_translator, QLocale(locale))) {
        return false;
    }
    m_installed = QCoreApplication::installTranslator(&m_translator);
    m_current.clear();
    m_language = locale;
    readCatalogue(locale, &m_current);
    // True only when the translator was installed and its .ts catalogue gave at least one
    // translation.
    return m_installed && !m_current.isEmpty();
}

void LanguageCheck::readCatalogue(const QString& language, QHash<QString, QString>* byId) const
{
    // Every *_<language>.ts file in the translations folder is read into the same map, so a later
    // file overrides an id an earlier file already gave.
    QDirIterator files(qel::test::besideProgram(QStringLiteral(QEL_APP_SOURCE_DIR "/translations")),
                       {QStringLiteral("*_%1.ts").arg(language)}, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        QXmlStreamReader xml(&file);
        QString id;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
                // The id is remembered until the next message, so the following translation
                // element is filed under it.
                id = xml.attributes().value(QStringLiteral("id")).toString();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
                byId->insert(id, xml.readElementText());
            }
        }
    }
}

QStringList LanguageCheck::untranslatedIn(QQuickItem* root) const
{
    m_seen = 0;
    QStringList problems;
    if (root) {
        collect(root, &problems);
    }
    problems.removeDuplicates();
    return problems;
}

void LanguageCheck::collect(QQuickItem* item, QStringList* problems) const
{
    // An invisible item hides its whole subtree, so none of its children are counted.
    if (!item->isVisible()) {
        return;
    }
    for (const char* name : {"text", "placeholderText", "title", "displayText"}) {
        const QVariant value = item->property(name);
        // A property the item lacks gives an invalid QVariant, so it is skipped here, as are empty
        // and non-string values.
        if (value.userType() == QMetaType::QString && !value.toString().isEmpty()) {
            ++m_seen;
            const QString problem = problemOf(value.toString());
            if (!problem.isEmpty()) {
                problems->append(problem);
            }
        }
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        collect(child, problems);
    }
}

QString LanguageCheck::problemOf(const QString& text) const
{
    // qsTrId gives the id itself back when no catalogue has it.
    if (m_english.contains(text)) {
        return text + QStringLiteral(": shown as its id");
    }
    const auto ids = m_idsOfText.constFind(text);
    if (ids == m_idsOfText.cend()) {
        return {};
    }
    for (const QString& id : *ids) {
        // A text the language spells as English does (names, symbols) on purpose.
        if (englishalike::mayReadAsEnglish(m_language, id) && m_current.value(id) == text) {
            return {};
        }
    }
    // For example, "Save" with ids [a, b] gives: a: "Save" in English.
    return ids->first() + QStringLiteral(": \"") + text + QStringLiteral("\" in English");
}
