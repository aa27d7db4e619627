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

class TestUiGerman : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowInGerman();

private:
    // Waits until two screenshots in a row are the same (the window has its
    // size, the views have faded in) and returns the last one.
    QImage settled();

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

QImage TestUiGerman::settled()
{
    QImage before = m_ui.screen();
    UiSession::waitUntil([&] {
        const QImage now = m_ui.screen();
        const bool resting = now == before;
        before = now;
        return resting;
    });
    return before;
}

void TestUiGerman::windowInGerman()
{
    QVERIFY(m_ui.titleShows("Unbenannter Assay (Nicht gespeichert) ― Kelvor 96 App"));
    // Each screen once it has come to rest.
    const std::pair<QPoint, QString> screens[] = {{NavigateSetup, QStringLiteral("setup")},
                                                  {NavigateReadout, QStringLiteral("readout")},
                                                  {NavigateResults, QStringLiteral("results")},
                                                  {SettingsButton, QStringLiteral("settings")}};
    QImage shown = settled();
    for (const auto& [button, name] : screens) {
        m_ui.click(button);
        if (name != QLatin1String("setup")) {
            QVERIFY2(UiSession::waitUntil([&] { return m_ui.screen() != shown; }), qPrintable(name));
        }
        shown = settled();
        m_ui.screen(name);
    }
}

QTEST_MAIN(TestUiGerman)
#include "tst_uigerman.moc"
