// The real program in German, in an X server with the emulated reader: the
// window's title and its set-up, readout, result and settings screens, each
// saved as a picture (screenshots/german). Any QML warning in the program's
// log fails. The texts of these screens are checked one by one in the views
// test (tst_evaluationviews, ScreensInGerman).
#include "uisession.h"

#include <QLocale>
#include <QSettings>
#include <QTest>

#include <utility>

using namespace ui;

namespace {
// The assay's name in the tool bar.
const QPoint AssayName(500, 66);
} // namespace

class TestUiGerman : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowInGerman();
    void openDialogInGerman();
    void questionButtonsSayWhatTheyDo();

private:
    UiSession m_ui{QStringLiteral("german")};
};

void TestUiGerman::initTestCase()
{
    // German chosen on the settings screen at an earlier run (the test has a
    // home folder of its own).
    {
        QSettings settings(QStringLiteral("Zelvat GmbH"), QStringLiteral("Kelvor 96 App"));
        settings.setValue(QStringLiteral("language"), static_cast<int>(QLocale::German));
    }
    m_ui.start();
}

void TestUiGerman::cleanup()
{
    m_ui.shootIfFailed();
}

void TestUiGerman::cleanupTestCase()
{
    m_ui.stop();
}

void TestUiGerman::windowInGerman()
{
    QVERIFY(m_ui.titleShows("Unbenannter Assay (Nicht gespeichert) ― Kelvor 96 App"));
    // Each screen once it has come to rest.
    const std::pair<QPoint, QString> screens[] = {{NavigateSetup, QStringLiteral("setup")},
                                                  {NavigateReadout, QStringLiteral("readout")},
                                                  {NavigateResults, QStringLiteral("results")},
                                                  {SettingsButton, QStringLiteral("settings")}};
    QImage shown = m_ui.settled();
    for (const auto& [button, name] : screens) {
        m_ui.click(button);
        if (name != QLatin1String("setup")) {
            QVERIFY2(UiSession::waitUntil([&] { return m_ui.screen() != shown; }), qPrintable(name));
        }
        shown = m_ui.settled(name);
    }
}

// The file dialog is Qt's own: its labels and buttons come from Qt's catalogue
// of the language (the picture shows them; the texts are checked one by one in
// tst_ostrelcontext). Escape closes it without loading anything.
void TestUiGerman::openDialogInGerman()
{
    const QString title = QStringLiteral("Protokoll- oder Assay-Datei auswählen");
    m_ui.click(OpenButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(title); }));
    m_ui.settled(QStringLiteral("open-dialog"));
    QVERIFY(m_ui.keyIntoDialog(title, QStringLiteral("Escape")));
    QVERIFY(UiSession::waitUntil([&] { return m_ui.programWindows() == 1; }));
    QVERIFY(m_ui.titleShows("Unbenannter Assay (Nicht gespeichert) ― Kelvor 96 App"));
}

// The question before unsaved work is given up names its buttons by what they
// do ("Änderungen verwerfen", "Änderungen behalten"), never OK and "Abbrechen",
// which reads as the stop of a readout; Escape keeps the work.
void TestUiGerman::questionButtonsSayWhatTheyDo()
{
    const QString title = QStringLiteral("Bitte bestätigen");
    // The assay's name is typed in the set-up.
    m_ui.click(NavigateSetup);
    m_ui.settled();
    m_ui.click(AssayName);
    m_ui.xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("Behalten")});
    QVERIFY(m_ui.titleShows("Behalten (Nicht gespeichert*) ― Kelvor 96 App"));
    m_ui.click(NewButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(title); }));
    m_ui.settled(QStringLiteral("new-workspace-question"));
    QVERIFY(m_ui.keyIntoDialog(title, QStringLiteral("Escape")));
    QVERIFY(m_ui.titleShows("Behalten (Nicht gespeichert*) ― Kelvor 96 App"));
}

QTEST_MAIN(TestUiGerman)
#include "tst_uigerman.moc"
