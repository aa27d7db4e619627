/*
 * Checks that the device library's translation catalogues are installed by a LanguageWatcher,
 * follow changes of the default locale, and give a text for every error id. initTestCase loads the
 * simulator plug-in, which brings an English-only catalogue, then creates the watcher and checks
 * what its first load logged. Later tests switch locale through changeLocale and read texts back
 * with qtTrId. The watcher and the installed catalogues are shared by all tests, so each test that
 * leaves en_US switches back before it ends. cleanupTestCase destroys the watcher and checks that
 * the ids fall back to themselves.
 */
#include "logcapture.h"

#include "simulator/simulatorcontrol.h"

#include "devices/deviceerrorcode.h"
#include "devices/languagewatcher.h"

#include <QtTest>

#include <memory>

using namespace qel::devices;

class TestDeviceTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void englishTexts_data();
    void englishTexts();
    void unchangedLocaleDoesNotReload();
    void localeChangeReloads();
    void everyCatalogueTranslatesEveryId_data();
    void everyCatalogueTranslatesEveryId();

private:
    void changeLocale(const QLocale& locale);
    // Lives from initTestCase to cleanupTestCase; every locale switch in between is handled by
    // this one instance.
    std::unique_ptr<LanguageWatcher> m_watcher;
};

namespace {
// An id that only the simulator plug-in's catalogue knows, so its text shows whether the plug-in
// translations for the current locale are installed.
const char simulatorTextId[] = "simulator-error-disconnected";
}

void TestDeviceTranslations::initTestCase()
{
    // Set before the watcher exists so that its first load picks the English catalogues the later
    // comparisons expect.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // The simulator brings a plug-in catalogue, in English only.
    QVERIFY(simulator::loadSimulator());

    // Created before the watcher so the messages of the watcher's first load, made while it is
    // being constructed, are captured.
    LogCapture log;
    m_watcher = std::make_unique<LanguageWatcher>(QCoreApplication::instance());
    QCOMPARE(log.count(QtInfoMsg, "Successfully loaded common device driver translations."), 1);
    const QStringList plugins =
        log.matching(QtInfoMsg, "Successfully loaded device plugin translations from");
    // Only the root resource folder is reported at this point, as one message.
    QCOMPARE(plugins, QStringList{"Successfully loaded device plugin translations from \":/qel/devices\""});
    QCOMPARE(log.count(QtWarningMsg, QString()), 0);
}

void TestDeviceTranslations::cleanupTestCase()
{
    // The check below relies on qtTrId returning the id itself when no installed translator has
    // it.
    m_watcher.reset();
    // Leaving takes the catalogues out of the application again.
    QCOMPARE(qtTrId("libqeldevices-ERROR_DEVICE_TIMEOUT"),
             QStringLiteral("libqeldevices-ERROR_DEVICE_TIMEOUT"));
}

void TestDeviceTranslations::changeLocale(const QLocale& locale)
{
    // The default is changed before the event is sent so that whatever handles LocaleChange sees
    // the new locale. sendEvent delivers synchronously, so any reload has finished when this
    // returns.
    QLocale::setDefault(locale);
    QEvent event(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void TestDeviceTranslations::englishTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "The device is working properly.";
    QTest::newRow("0x8000") << 0x8000 << "An unknown error occurred.";
    QTest::newRow("0x8001") << 0x8001 << "The device reported an internal error condition.";
    QTest::newRow("0x8002") << 0x8002 << "The device cannot be opened.";
    QTest::newRow("0x8003") << 0x8003 << "The device is not ready.";
    QTest::newRow("0x8004") << 0x8004 << "The device did not respond.";
    QTest::newRow("0x8005") << 0x8005 << "Error communicating with the device.";
    QTest::newRow("0x8006") << 0x8006 << "Checksum mismatch in data sent from device.";
    QTest::newRow("0x8007") << 0x8007
                            << "The operation could not be completed due to an invalid configuration.";
    QTest::newRow("0x8008") << 0x8008 << "The device is not calibrated.";
    QTest::newRow("0x8009") << 0x8009 << "The device has been disconnected.";
    QTest::newRow("0x800A") << 0x800A << "Bootloader can't start the firmwware.";
    QTest::newRow("0x800B") << 0x800B << "The device has a unsupported, newer api version.";
    // A code outside the library's own range gets the same unknown-error text as 0x8000.
    QTest::newRow("driver's own code") << 0x42 << "An unknown error occurred.";
}

void TestDeviceTranslations::englishTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // The QByteArray from toLatin1 lives until the end of the full expression, so constData stays
    // valid for the qtTrId call.
    QCOMPARE(qtTrId(mapErrorToTrId(code).toLatin1().constData()), text);
}

void TestDeviceTranslations::unchangedLocaleDoesNotReload()
{
    LogCapture log;
    // en_US is already the default, so the event arrives but no reload may be logged.
    changeLocale(QLocale(QStringLiteral("en_US")));
    QCOMPARE(log.count(QtInfoMsg, "Loading translations for locale"), 0);
    // Other events pass untouched.
    QEvent other(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &other);
    // No message at all, not just no load message, is allowed for the LanguageChange event.
    QCOMPARE(log.messages().size(), 0);
}

void TestDeviceTranslations::localeChangeReloads()
{
    // Precondition: the English simulator catalogue installed in initTestCase is still in place.
    QCOMPARE(qtTrId(simulatorTextId), QStringLiteral("The simulated reader was unplugged."));

    LogCapture log;
    changeLocale(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(log.count(QtInfoMsg, "Loading translations for locale"), 1);
    QCOMPARE(qtTrId("libqeldevices-ERROR_DEVICE_TIMEOUT"),
             QStringLiteral("Das Gerät hat nicht geantwortet."));
    // The simulator has no German catalogue: its folder is reported, its ids stay untranslated.
    QCOMPARE(
        log.matching(QtWarningMsg, "Failed to load device plugin translations from"),
        QStringList{"Failed to load device plugin translations from \":/qel/devices/com.zelvat.simulator\""});
    // With no German plug-in catalogue, qtTrId returns the id unchanged.
    QCOMPARE(qtTrId(simulatorTextId), QString::fromLatin1(simulatorTextId));

    // Switching back reinstalls the English library and plug-in catalogues, restoring the state
    // later tests start from.
    changeLocale(QLocale(QStringLiteral("en_US")));
    QCOMPARE(qtTrId("libqeldevices-ERROR_DEVICE_TIMEOUT"), QStringLiteral("The device did not respond."));
    QCOMPARE(qtTrId(simulatorTextId), QStringLiteral("The simulated reader was unplugged."));
}

void TestDeviceTranslations::everyCatalogueTranslatesEveryId_data()
{
    QTest::addColumn<QString>("locale");
    // Each row switches to one of these eight locales in turn.
    for (const char* locale : {"de_DE", "en_GB", "es_ES", "fr_FR", "ja_JP", "ko_KR", "pt_BR", "zh_CN"}) {
        QTest::newRow(locale) << QString::fromLatin1(locale);
    }
}

void TestDeviceTranslations::everyCatalogueTranslatesEveryId()
{
    QFETCH(QString, locale);
    LogCapture log;
    changeLocale(QLocale(locale));
    // Every switch to a new locale must load the common catalogue exactly once.
    QCOMPARE(log.count(QtInfoMsg, "Successfully loaded common device driver translations."), 1);

    QSet<QString> texts;
    // The thirteen codes are 0 and 0x8000 through 0x800B, the ones with their own ids.
    for (int code : {0, 0x8000, 0x8001, 0x8002, 0x8003, 0x8004, 0x8005, 0x8006, 0x8007, 0x8008, 0x8009,
                     0x800A, 0x800B}) {
        const QByteArray id = mapErrorToTrId(code).toLatin1();
        const QString text = qtTrId(id.constData());
        // An empty text or one equal to the id means the catalogue lacks that id; the id is
        // printed as the failure message.
        QVERIFY2(!text.isEmpty() && text != QString::fromLatin1(id), id.constData());
        texts.insert(text);
    }
    // Thirteen distinct texts for thirteen codes means no two codes share one text in this
    // catalogue.
    QCOMPARE(texts.size(), 13);
    // The reason given with an error, where the library gives one.
    const QString underWay = qtTrId(EXECUTION_UNDER_WAY_TRID);
    QVERIFY(!underWay.isEmpty() && underWay != QString::fromLatin1(EXECUTION_UNDER_WAY_TRID));
    QVERIFY(!texts.contains(underWay));
    // Restores English so that the next row and the remaining tests start from en_US.
    changeLocale(QLocale(QStringLiteral("en_US")));
}

QTEST_GUILESS_MAIN(TestDeviceTranslations)
#include "tst_devicetranslations.moc"
