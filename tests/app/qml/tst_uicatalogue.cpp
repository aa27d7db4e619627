// Every text id the QML files use has its text in each user-interface
// language of the application catalogue, so no screen shows a bare id.
#include "appcatalogues.h"
#include "programfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

class TestUiCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyIdHasItsText_data();
    void everyIdHasItsText();

private:
    // Ids are gathered once in initTestCase and shared by every language row below.
    QSet<QString> m_ids;
};

void TestUiCatalogue::initTestCase()
{
    // Captures only the first argument of qsTrId when it is written as a literal double-quoted
    // string, so ids passed through a variable are not seen.
    const QRegularExpression call(QStringLiteral("qsTrId\\(\"([^\"]+)\"\\)"));
    QDirIterator files(qel::test::besideProgram(QStringLiteral(QEL_QML_SOURCE_DIR)),
                       {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        auto matches = call.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            m_ids.insert(matches.next().captured(1));
        }
    }
    // Guards against a wrong folder or pattern yielding few ids, which would let every language
    // pass with nothing checked.
    QVERIFY(m_ids.size() > 100);
}

void TestUiCatalogue::everyIdHasItsText_data()
{
    QTest::addColumn<QString>("language");
    // Each language is its own data row, so one failing catalogue does not hide the others.
    for (const char* language : {"de", "en", "es", "fr", "ja", "ko", "pt", "zh_CN"}) {
        QTest::newRow(language) << QString::fromLatin1(language);
    }
}

void TestUiCatalogue::everyIdHasItsText()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(AppCatalogues::load(translator, QLocale(language)));
    QStringList missing;
    for (const QString& id : qAsConst(m_ids)) {
        // An empty result counts as missing, whether the entry is absent or untranslated.
        if (translator.translate(nullptr, id.toUtf8().constData()).isEmpty()) {
            missing << id;
        }
    }
    // QSet order is unspecified; sorting keeps the failure message stable between runs.
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestUiCatalogue)
#include "tst_uicatalogue.moc"
