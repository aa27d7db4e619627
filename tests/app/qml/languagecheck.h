#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTranslator>

class QQuickItem;

// Switches the interface's language in a Qt Quick test and finds the texts a
// view shows that are not in that language: a bare text id, or an English
// text whose translation differs from it.
class LanguageCheck : public QObject
{
    Q_OBJECT

public:
    explicit LanguageCheck(QObject* parent = nullptr);

    // Installs the application catalogue of the locale ("de", "en", ...) over
    // whatever is installed; views made afterwards show its texts.
    Q_INVOKABLE bool use(const QString& locale);
    // "id: shown text" for every shown text of the items under root that is not
    // in the language in use; empty when all are.
    Q_INVOKABLE QStringList untranslatedIn(QQuickItem* root) const;
    // How many shown texts the last call looked at.
    Q_INVOKABLE int textsSeen() const { return m_seen; }

private:
    void readCatalogue(const QString& language, QHash<QString, QString>* byId) const;
    void collect(QQuickItem* item, QStringList* problems) const;
    QString problemOf(const QString& text) const;

    QTranslator m_translator;
    bool m_installed = false;
    QString m_language;
    QHash<QString, QString> m_english;       // id -> English text
    QHash<QString, QString> m_current;       // id -> text in the language in use
    QHash<QString, QStringList> m_idsOfText; // English text -> its ids
    mutable int m_seen = 0;
};
