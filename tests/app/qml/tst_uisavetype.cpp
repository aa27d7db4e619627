// The real program in an X server with the emulated reader: the file type the
// Save dialog offers follows what the workspace holds each time it opens, also
// when the dialog was last used for the other type.
#include "setupspots.h"
#include "uisession.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace ui;

class TestUiSaveType : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void protocolThenAssayAfterAReadout();

private:
    void saveAs(const QString& name);

    UiSession m_ui{QStringLiteral("savetype")};
};

void TestUiSaveType::initTestCase()
{
    m_ui.start();
}

void TestUiSaveType::cleanup()
{
    m_ui.shootIfFailed();
}

void TestUiSaveType::cleanupTestCase()
{
    m_ui.stop();
}

void TestUiSaveType::saveAs(const QString& name)
{
    m_ui.click(SaveButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }));
    m_ui.screen(QStringLiteral("save-dialog-") + name);
    // No suffix typed: the dialog's chosen type gives it.
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Save Project"), QDir(m_ui.workDir()).filePath(name)));
}

void TestUiSaveType::protocolThenAssayAfterAReadout()
{
    // Two samples in A1 and A2; nothing read yet: a protocol.
    QVERIFY(m_ui.waitUntil([&] {
        return m_ui.click(setup::SampleTable),
               UiSession::sameColor(m_ui.screen().pixel(setup::SamplePanelTitle), SampleGrey);
    }));
    m_ui.drag(LayoutPlate.well(0, 0), LayoutPlate.well(0, 1));
    QVERIFY(m_ui.wellShows(LayoutPlate, 0, 1));
    saveAs(QStringLiteral("plan"));
    QVERIFY(m_ui.titleShows("Untitled Assay (plan.qellp) ― Kelvor 96 App"));

    // After a readout the same dialog offers an assay, which keeps the readout.
    m_ui.readPlate(QStringLiteral("readout"));
    QVERIFY(m_ui.titleShows("Untitled Assay (plan.qellp*) ― Kelvor 96 App"));
    QVERIFY(m_ui.wellShows(ResultPlate, 0, 1));
    saveAs(QStringLiteral("read"));
    QVERIFY(m_ui.titleShows("Untitled Assay (read.qella) ― Kelvor 96 App"));
    QVERIFY(QFileInfo::exists(QDir(m_ui.workDir()).filePath(QStringLiteral("read.qella"))));
    QVERIFY(!QFileInfo::exists(QDir(m_ui.workDir()).filePath(QStringLiteral("read.qellp"))));
}

QTEST_GUILESS_MAIN(TestUiSaveType)
#include "tst_uisavetype.moc"
