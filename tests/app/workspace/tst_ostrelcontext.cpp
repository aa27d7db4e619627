/*
 * Tests OstrelContext and CsvOptions by building each context as one start of the program against
 * a single QSettings store, which init empties before every test and data row. A test seeds
 * settings, builds a context through makeContext, then checks its getters, its signals through
 * QSignalSpy and what it wrote back to QSettings. A second context built in the same test reads
 * what the first one stored. The translation tests check that the stored language loads both the
 * program's and Qt's catalogues while the context lives, and that both catalogues leave with it.
 * main names the organization and application before any test, since every QSettings object here
 * depends on them.
 */
#include "csvoptions.h"
#include "ostrelcontext.h"
#include "ostrelcontext_p.h"
#include "testtime.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each private slot runs as one test. A slot ending in _data fills the rows that the slot of the
// same name then runs once per row.
class TestOstrelContext : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before each data row, so rows do not see each other's
    // settings.
    void init();
    void firstStartWithEmptySettings();
    void firstRunDecision_data();
    void firstRunDecision();
    void styleNameFollowsEditionAndTheme_data();
    void styleNameFollowsEditionAndTheme();
    void setThemeWritesOnlyChanges();
    void oemEditionKeepsItsStyleWhenTheThemeChanges();
    void csvOptionsDefaultsFollowTheDecimalPoint_data();
    void csvOptionsDefaultsFollowTheDecimalPoint();
    void csvOptionsWriteAtOnce();
    void csvOptionsRefuseUnreadableFiles_data();
    void csvOptionsRefuseUnreadableFiles();
    void csvOptionsUnusableStoredValues_data();
    void csvOptionsUnusableStoredValues();
    void commandLine();
    void missingCatalogueWarnsAndGoesOn();
    void localeForNextStartStoresTheLanguage();
    void storedLanguageLoadsItsCatalogue();
    void qtDialogsSpeakTheStoredLanguage_data();
    void qtDialogsSpeakTheStoredLanguage();
    void uiStateMovesOnce();
    void firmwareWarningsAreNotStored();

private:
    // Builds a context from a command line made of the program name "app" followed by options.
    // With catalogueMissing set, it also requires the translation-load warning.
    std::unique_ptr<OstrelContext> makeContext(const QStringList& options = {},
                                               bool catalogueMissing = false);
};

std::unique_ptr<OstrelContext> TestOstrelContext::makeContext(const QStringList& options,
                                                              bool catalogueMissing)
{
    // Without the flag no warning is expected, so the early return skips ignoreMessage.
    if (!catalogueMissing) {
        return std::make_unique<OstrelContext>(QStringList{QStringLiteral("app")} + options);
    }
    // Each context stands for one start of the program.
    // The log handler puts the time in front of console lines.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "Failed to load translations from :/app/translations$")));
    // ignoreMessage both hides the warning and fails the test if the warning is not printed during
    // this construction. The pattern is anchored only at its end because of the time prefix.
    return std::make_unique<OstrelContext>(QStringList{QStringLiteral("app")} + options);
}

void TestOstrelContext::init()
{
    // Tests change the default locale, and the CSV defaults and the QLocale().name() checks depend
    // on it, so it is reset here.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Clearing the default store gives each test an empty settings start, which the first-run and
    // default-theme checks rely on.
    QSettings().clear();
}

void TestOstrelContext::firstStartWithEmptySettings()
{
    const auto context = makeContext();
    // With nothing stored, the context counts as a first run and writes the running version and a
    // pending repeat flag at once.
    QVERIFY(context->isFirstRun());
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("previousRunVersion")).toString(), QStringLiteral("2025.04.0"));
    QCOMPARE(settings.value(QStringLiteral("repeatFirstRun")).toBool(), true);
    QCOMPARE(context->theme(), OstrelContext::Dark);
    QCOMPARE(context->styleName(), QStringLiteral("Dark"));
    QCOMPARE(context->autoUpdateCheck(), false);
    // The '.' comes from the en_US locale set by init, and the ',' delimiter follows from that
    // '.'.
    QCOMPARE(context->csvOptions()->decimalPoint(), QLatin1Char('.'));
    QCOMPARE(context->csvOptions()->delimiter(), QStringLiteral(","));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kelvor 96 App"));
    // main sets only the application name, so the version string must have been set by the
    // context.
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("v2025.04.0 (ebf7201)"));
    QCOMPARE(context->fileExtensionAssay(), QStringLiteral(".qella"));
    QCOMPARE(context->fileExtensionProtocol(), QStringLiteral(".qellp"));
}

// A first run follows from any one of three things: an earlier first run never concluded, a stored
// version other than the running one, or --first-run. The first row has none of them and so gives
// no first run.
void TestOstrelContext::firstRunDecision_data()
{
    QTest::addColumn<QString>("previousVersion");
    QTest::addColumn<bool>("concluded");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("firstRun");

    QTest::newRow("concluded, same version") << "2025.04.0" << true << QStringList() << false;
    QTest::newRow("concluded, option first-run") << "2025.04.0" << true << QStringList{"--first-run"} << true;
    QTest::newRow("not concluded repeats") << "2025.04.0" << false << QStringList() << true;
    QTest::newRow("after an update") << "2024.11.2" << true << QStringList() << true;
}

void TestOstrelContext::firstRunDecision()
{
    QFETCH(QString, previousVersion);
    QFETCH(bool, concluded);
    QFETCH(QStringList, options);
    QFETCH(bool, firstRun);

    {
        QSettings settings;
        settings.setValue(QStringLiteral("previousRunVersion"), previousVersion);
        // repeatFirstRun is stored inverted: true means the earlier first run was never concluded.
        settings.setValue(QStringLiteral("repeatFirstRun"), !concluded);
    }
    const auto context = makeContext(options);
    QCOMPARE(context->isFirstRun(), firstRun);
    // The stored flag mirrors the decision, so a first run that is never concluded repeats at the
    // next start.
    QCOMPARE(QSettings().value(QStringLiteral("repeatFirstRun")).toBool(), firstRun);

    // Concluding is stored for the next start only.
    context->concludeFirstRun();
    // concludeFirstRun leaves isFirstRun for this start unchanged and only clears the stored flag.
    QCOMPARE(context->isFirstRun(), firstRun);
    QCOMPARE(QSettings().value(QStringLiteral("repeatFirstRun")).toBool(), false);
}

// The theme is stored under "theme" and the edition under "customDevice". Any edition but "None"
// gives its own style whatever the theme, and an unknown theme name gives an empty style name.
void TestOstrelContext::styleNameFollowsEditionAndTheme_data()
{
    QTest::addColumn<QString>("storedTheme");
    QTest::addColumn<QString>("storedEdition");
    QTest::addColumn<QString>("styleName");

    QTest::newRow("nothing stored") << QString() << QString() << "Dark";
    QTest::newRow("light") << "Light"
                           << "None"
                           << "Light";
    QTest::newRow("oem overrides dark") << "Dark"
                                        << "Quillon"
                                        << "OEM Quillon";
    QTest::newRow("other oem") << "Light"
                               << "ArdwinPellam"
                               << "Ardwin Pellam";
    QTest::newRow("unknown theme name") << "Purple"
                                        << "None" << QString();
}

void TestOstrelContext::styleNameFollowsEditionAndTheme()
{
    QFETCH(QString, storedTheme);
    QFETCH(QString, storedEdition);
    QFETCH(QString, styleName);

    {
        QSettings settings;
        // An empty column stands for a key left absent, not for a stored empty string.
        if (!storedTheme.isEmpty()) {
            settings.setValue(QStringLiteral("theme"), storedTheme);
        }
        if (!storedEdition.isEmpty()) {
            settings.setValue(QStringLiteral("customDevice"), storedEdition);
        }
    }
    const auto context = makeContext();
    QCOMPARE(context->styleName(), styleName);
}

void TestOstrelContext::setThemeWritesOnlyChanges()
{
    const auto context = makeContext();
    QSignalSpy themeSpy(context.get(), &OstrelContext::themeChanged);
    QSignalSpy styleSpy(context.get(), &OstrelContext::styleNameChanged);

    // Dark is already in force by default, so setting it emits nothing and writes no key.
    context->setTheme(OstrelContext::Dark);
    QCOMPARE(themeSpy.count(), 0);
    QVERIFY(!QSettings().contains(QStringLiteral("theme")));

    // A real change emits themeChanged and styleNameChanged once each, and writes the theme name
    // at once.
    context->setTheme(OstrelContext::Light);
    QCOMPARE(themeSpy.count(), 1);
    QCOMPARE(styleSpy.count(), 1);
    QCOMPARE(context->styleName(), QStringLiteral("Light"));
    QCOMPARE(QSettings().value(QStringLiteral("theme")).toString(), QStringLiteral("Light"));

    // The next start reads it back.
    const auto next = makeContext();
    // A second context built after the first stands for the next start and reads the stored theme.
    QCOMPARE(next->theme(), OstrelContext::Light);
}

void TestOstrelContext::oemEditionKeepsItsStyleWhenTheThemeChanges()
{
    const auto context = makeContext();
    // Setting the edition stores its name under "customDevice" and switches the style at once.
    context->setCustomApplication(OstrelContext::Quillon);
    QCOMPARE(QSettings().value(QStringLiteral("customDevice")).toString(), QStringLiteral("Quillon"));
    QCOMPARE(context->styleName(), QStringLiteral("OEM Quillon"));

    QSignalSpy styleSpy(context.get(), &OstrelContext::styleNameChanged);
    // The theme is still stored, but the edition's style hides it, so styleNameChanged stays
    // silent.
    context->setTheme(OstrelContext::Light);
    QCOMPARE(QSettings().value(QStringLiteral("theme")).toString(), QStringLiteral("Light"));
    QCOMPARE(context->styleName(), QStringLiteral("OEM Quillon"));
    QCOMPARE(styleSpy.count(), 0);
}

// A stored decimal point wins over the locale. The delimiter default follows the decimal point:
// ';' for ',' and ',' for '.'.
void TestOstrelContext::csvOptionsDefaultsFollowTheDecimalPoint_data()
{
    QTest::addColumn<QVariant>("storedDecimalPoint");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("decimalPoint");
    QTest::addColumn<QString>("delimiter");

    QTest::newRow("english locale") << QVariant() << "en_US" << QChar('.') << ",";
    QTest::newRow("german locale") << QVariant() << "de_DE" << QChar(',') << ";";
    QTest::newRow("stored comma") << QVariant(QChar(',')) << "en_US" << QChar(',') << ";";
}

void TestOstrelContext::csvOptionsDefaultsFollowTheDecimalPoint()
{
    QFETCH(QVariant, storedDecimalPoint);
    QFETCH(QString, locale);
    QFETCH(QChar, decimalPoint);
    QFETCH(QString, delimiter);

    if (storedDecimalPoint.isValid()) {
        QSettings().setValue(QStringLiteral("csvDecimalPoint"), storedDecimalPoint);
    }
    QLocale::setDefault(QLocale(locale));
    // This CsvOptions is built on its own and reads the settings and the locale set just before.
    // customCsv stays false because nothing stored it.
    const CsvOptions options;
    QCOMPARE(options.customCsv(), false);
    QCOMPARE(options.decimalPoint(), decimalPoint);
    QCOMPARE(options.delimiter(), delimiter);
}

void TestOstrelContext::csvOptionsWriteAtOnce()
{
    CsvOptions options;
    QSignalSpy decimalSpy(&options, &CsvOptions::decimalPointChanged);
    QSignalSpy delimiterSpy(&options, &CsvOptions::delimiterChanged);
    QSignalSpy customSpy(&options, &CsvOptions::customCsvChanged);

    // Setting the decimal point already in force emits nothing and writes no key.
    options.setDecimalPoint(QLatin1Char('.'));
    QCOMPARE(decimalSpy.count(), 0);
    QVERIFY(!QSettings().contains(QStringLiteral("csvDecimalPoint")));

    options.setCustomCsv(true);
    options.setDelimiter(QStringLiteral("\t"));
    // The ',' decimal point is accepted only because the delimiter already moved to a tab. Against
    // the default ',' delimiter it would be refused as equal.
    options.setDecimalPoint(QLatin1Char(','));
    QCOMPARE(customSpy.count(), 1);
    QCOMPARE(decimalSpy.count(), 1);
    QCOMPARE(delimiterSpy.count(), 1);

    // No save call is made: each change was written when it was set, so a fresh CsvOptions reads
    // all three back.
    const CsvOptions reread;
    QCOMPARE(reread.customCsv(), true);
    QCOMPARE(reread.decimalPoint(), QLatin1Char(','));
    QCOMPARE(reread.delimiter(), QStringLiteral("\t"));
}

// Rows whose delimiter is ',' put the fault on the decimal point. The other rows put it on the
// delimiter, while the decimal point stays '.'.
void TestOstrelContext::csvOptionsRefuseUnreadableFiles_data()
{
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QChar>("decimalPoint");

    // Set in this order on options holding '.' and ','.
    QTest::newRow("double quote as delimiter") << "\"" << QChar('.');
    QTest::newRow("NUL as delimiter") << QString(QChar(0)) << QChar('.');
    QTest::newRow("line feed as delimiter") << "\n" << QChar('.');
    QTest::newRow("decimal point equal to the delimiter") << "," << QChar(',');
    QTest::newRow("double quote as decimal point") << "," << QChar('"');
    QTest::newRow("NUL as decimal point") << "," << QChar(0);
}

void TestOstrelContext::csvOptionsRefuseUnreadableFiles()
{
    QFETCH(QString, delimiter);
    QFETCH(QChar, decimalPoint);

    // en_US fixes the starting values '.' and ',' that the refused choices must leave in place.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    CsvOptions options;
    options.setCustomCsv(true);
    // In the delimiter rows this is the refused call. In the decimal-point rows it sets ',' again,
    // a value already held.
    options.setDelimiter(delimiter);
    // In the delimiter rows this re-sets the '.' already held, and the refusal checked next must
    // survive it. In the other rows this is the refused call.
    options.setDecimalPoint(decimalPoint);
    // The choice is refused with a reason, and nothing of it is stored.
    QVERIFY(!options.refusal().isEmpty());
    QCOMPARE(options.delimiter(), QStringLiteral(","));
    QCOMPARE(options.decimalPoint(), QLatin1Char('.'));
    QVERIFY(!QSettings().contains(QStringLiteral("csvDelimiter")));
    QVERIFY(!QSettings().contains(QStringLiteral("csvDecimalPoint")));
    // A usable choice clears the reason.
    options.setDelimiter(QStringLiteral(";"));
    // ';' is usable against '.', so it is taken and the reason is cleared.
    QVERIFY(options.refusal().isEmpty());
    QCOMPARE(options.delimiter(), QStringLiteral(";"));
}

// Stored values that a setter would refuse are dropped on reading, even with customCsv stored
// true. In the "equal" row, ',' stored for both still reads back as '.' and ',', so both stored
// values go, not just one.
void TestOstrelContext::csvOptionsUnusableStoredValues_data()
{
    QTest::addColumn<QVariant>("storedDelimiter");
    QTest::addColumn<QVariant>("storedDecimalPoint");

    QTest::newRow("double quote") << QVariant(QStringLiteral("\"")) << QVariant();
    QTest::newRow("NUL") << QVariant(QString(QChar(0))) << QVariant();
    QTest::newRow("equal") << QVariant(QStringLiteral(",")) << QVariant(QChar(','));
}

void TestOstrelContext::csvOptionsUnusableStoredValues()
{
    QFETCH(QVariant, storedDelimiter);
    QFETCH(QVariant, storedDecimalPoint);

    QSettings().setValue(QStringLiteral("customCsv"), true);
    QSettings().setValue(QStringLiteral("csvDelimiter"), storedDelimiter);
    if (storedDecimalPoint.isValid()) {
        QSettings().setValue(QStringLiteral("csvDecimalPoint"), storedDecimalPoint);
    }
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    const CsvOptions options;
    QCOMPARE(options.decimalPoint(), QLatin1Char('.'));
    QCOMPARE(options.delimiter(), QStringLiteral(","));
}

void TestOstrelContext::commandLine()
{
    // The context parses the options after the program name. --sila-port takes the next word as
    // its value, and the trailing file name remains a positional argument.
    const auto context =
        makeContext({QStringLiteral("--headless"), QStringLiteral("--edit-theme"),
                     QStringLiteral("--sila-port"), QStringLiteral("50100"), QStringLiteral("assay.qella")});
    QVERIFY(context->isHeadless());
    QVERIFY(context->isThemeEditorEnabled());
    QCOMPARE(context->cli()->value(QStringLiteral("sila-port")), QStringLiteral("50100"));
    // An option never given reads as not set.
    QVERIFY(!context->cli()->isSet(QStringLiteral("sila-ip")));
    QCOMPARE(context->cli()->positionalArguments(), QStringList{QStringLiteral("assay.qella")});

    // Headless and theme-editor modes stay off without their options.
    const auto plain = makeContext();
    QVERIFY(!plain->isHeadless());
    QVERIFY(!plain->isThemeEditorEnabled());
}

void TestOstrelContext::missingCatalogueWarnsAndGoesOn()
{
    {
        QSettings settings;
        // The language is stored as a QLocale::Language number. Its catalogue is expected to be
        // missing, hence the second argument to makeContext.
        settings.setValue(QStringLiteral("language"), static_cast<int>(QLocale::Swahili));
        settings.setValue(QStringLiteral("autoUpdateCheck"), true);
        settings.setValue(QStringLiteral("theme"), QStringLiteral("Light"));
    }
    // Loading the catalogue fails, yet the other stored settings are still read and first-run
    // handling still runs.
    const auto context = makeContext({}, true);
    // English texts stand in for the missing language instead of bare ids.
    QCOMPARE(qtTrId("unit-name-rlu"), QStringLiteral("Luminescence"));
    // The default locale stays the start-up's, so the CSV defaults are English.
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    QCOMPARE(context->csvOptions()->decimalPoint(), QLatin1Char('.'));
    QCOMPARE(context->theme(), OstrelContext::Light);
    QVERIFY(context->autoUpdateCheck());
    QVERIFY(context->isFirstRun());
}

void TestOstrelContext::localeForNextStartStoresTheLanguage()
{
    const auto context = makeContext();
    // Only the language of de_CH, German, is stored, as a number. The running default locale stays
    // en_US until a later start.
    context->setLocaleForNextAppStart(QLocale(QStringLiteral("de_CH")));
    QCOMPARE(QSettings().value(QStringLiteral("language")).toInt(), static_cast<int>(QLocale::German));
    QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
}

void TestOstrelContext::storedLanguageLoadsItsCatalogue()
{
    // Stored German makes the context switch the default locale and install the German catalogue
    // for as long as it lives.
    QSettings().setValue(QStringLiteral("language"), static_cast<int>(QLocale::German));
    {
        const auto context = makeContext();
        QCOMPARE(QLocale().language(), QLocale::German);
        QCOMPARE(qtTrId("unit-name-rlu"), QStringLiteral("Lumineszenz"));
        // The CSV defaults follow the language's decimal point.
        QCOMPARE(context->csvOptions()->decimalPoint(), QLatin1Char(','));
        QCOMPARE(context->csvOptions()->delimiter(), QStringLiteral(";"));
    }
    // The catalogue goes with its context.
    QCOMPARE(qtTrId("unit-name-rlu"), QStringLiteral("unit-name-rlu"));
}

// Each row holds the expected text for Qt's Cancel button and for the file dialog's look-in label
// in one language.
void TestOstrelContext::qtDialogsSpeakTheStoredLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("lookIn");
    QTest::newRow("German") << int(QLocale::German) << QStringLiteral("Abbrechen")
                            << QStringLiteral("Suchen in:");
    QTest::newRow("French") << int(QLocale::French) << QStringLiteral("Annuler")
                            << QStringLiteral("Voir dans :");
    QTest::newRow("Spanish") << int(QLocale::Spanish) << QStringLiteral("Cancelar")
                             << QStringLiteral("Ver en:");
    // Qt has Brazilian Portuguese only, which Portuguese falls back to.
    QTest::newRow("Portuguese") << int(QLocale::Portuguese) << QStringLiteral("Cancelar")
                                << QStringLiteral("Procurar em:");
    QTest::newRow("English") << int(QLocale::English) << QStringLiteral("Cancel")
                             << QStringLiteral("Look in:");
}

// The file dialogs and the standard buttons of message boxes (the data-loss
// question) are Qt's own: they speak the program's language too.
void TestOstrelContext::qtDialogsSpeakTheStoredLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, cancel);
    QFETCH(QString, lookIn);
    QSettings().setValue(QStringLiteral("language"), language);
    {
        const auto context = makeContext();
        // A message box's standard button texts come from Qt's translations, so this checks Qt's
        // catalogue rather than the program's.
        QMessageBox question(QMessageBox::Warning, QString(), QString(),
                             QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(question.button(QMessageBox::Cancel)->text(), cancel);

        QFileDialog dialog;
        // The non-native dialog is forced so that its labels are Qt's own widget texts.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(dialog.labelText(QFileDialog::LookIn), lookIn);
        QCOMPARE(dialog.labelText(QFileDialog::Reject), cancel);
    }
    // Qt's catalogue goes with the context, as the program's does.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

void TestOstrelContext::uiStateMovesOnce()
{
    const auto context = makeContext();
    QCOMPARE(context->uiState(), OstrelContext::Loading);
    QSignalSpy spy(context.get(), &OstrelContext::uiStateChanged);
    // The second call does nothing: the state moves from Loading to Ready once, and the signal
    // fires once.
    context->finishUiStartup();
    context->finishUiStartup();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(context->uiState(), OstrelContext::Ready);

    // The controller follows the state through a queued connection.
    const auto later = makeContext();
    // The signal carries the new state, so the queued slot gets Ready even though it runs after
    // the call returns.
    OstrelContext::UiState received = OstrelContext::Loading;
    connect(
        later.get(), &OstrelContext::uiStateChanged, this,
        [&received](OstrelContext::UiState state) { received = state; }, Qt::QueuedConnection);
    later->finishUiStartup();
    // A queued call runs only from the event loop, which QTRY_COMPARE_WITH_TIMEOUT spins until the
    // value arrives or waitBound runs out.
    QTRY_COMPARE_WITH_TIMEOUT(received, OstrelContext::Ready, qel::test::waitBound());

    const auto headless = makeContext({QStringLiteral("--headless")});
    // Headless is not reached through finishUiStartup here. The private class sets it directly.
    OstrelContextPrivate::get(headless.get())->setUiState(OstrelContext::Headless);
    QCOMPARE(headless->uiState(), OstrelContext::Headless);
}

void TestOstrelContext::firmwareWarningsAreNotStored()
{
    const auto context = makeContext();
    QSignalSpy spy(context.get(), &OstrelContext::showOldFirmwareWarningChanged);
    // Only a change of the old-firmware flag emits, so the repeated true adds no second signal.
    context->setShowOldFirmwareWarning(true);
    context->setShowOldFirmwareWarning(true);
    context->setShowBrokenFirmwareWarning(true);
    QCOMPARE(spy.count(), 1);
    QVERIFY(context->showBrokenFirmwareWarning());
    // Both flags live only in the context: no stored key name contains "Firmware".
    const QStringList keys = QSettings().allKeys();
    QVERIFY(std::none_of(keys.cbegin(), keys.cend(),
                         [](const QString& key) { return key.contains(QLatin1String("Firmware")); }));
}

// The context parses the application's command line: the test's own options
// must not reach it.
int main(int argc, char** argv)
{
    // QApplication keeps a reference to its argc, so appArgc must outlive the application.
    int appArgc = 1;
    QApplication application(appArgc, argv);
    // The settings store the contexts use, also before the first one exists.
    QCoreApplication::setOrganizationName(QStringLiteral("Zelvat GmbH"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    TestOstrelContext test;
    // qExec still receives the full argv, so test options such as function names still select the
    // tests to run.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ostrelcontext.moc"
