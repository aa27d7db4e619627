// The real program in an X server, as a lab user meets it: a readout aborted
// at each of its steps and started again, with the earlier results kept; and
// the standards' unit typed with its suggestions open, near the window's
// bottom edge.
#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "evaluation/evaluation.h"
#include "persistence/persistencehandler.h"
#include "serialization/serializeable.h"
#include "uisession.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QTest>

using namespace ui;

namespace {
// The Readout view: Abort beside Continue at the plate prompt, and alone in
// the main button's place while the plate is read.
const QPoint AbortBesideContinue(649, 190);
const QPoint AbortAlone(570, 190);
// The first standard's unit in the set-up of a quantitative assay.
const QPoint FirstUnit(1240, 905);
// A window as low as a laptop's: the first standard sits near its bottom edge.
const int LowWindowHeight = 1000;
// A blank spot of the set-up, clear of the list above the unit field.
const QPoint BlankSetupSpot(1300, 160);
} // namespace

class TestUiLabWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void unitTypedWithItsSuggestionsOpen();
    void abortAtEachStep();

private:
    QSharedPointer<Workspace> saveAndLoad(const QString& name);
    bool startShown();
    void resizeWindow(int height);

    UiSession m_ui{QStringLiteral("labwalk")};
};

void TestUiLabWalk::initTestCase()
{
    Serializeable::registerBuiltinTypes();
    m_ui.start();
}

void TestUiLabWalk::cleanup()
{
    m_ui.shootIfFailed();
}

void TestUiLabWalk::cleanupTestCase()
{
    m_ui.stop();
}

QSharedPointer<Workspace> TestUiLabWalk::saveAndLoad(const QString& name)
{
    m_ui.click(SaveButton);
    if (!m_ui.waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }) ||
        !m_ui.typeIntoDialog(QStringLiteral("Save Project"), QDir(m_ui.workDir()).filePath(name))) {
        return {};
    }
    QString path;
    m_ui.waitUntil([&] {
        const QStringList files = QDir(m_ui.workDir()).entryList({name + QStringLiteral(".*")}, QDir::Files);
        if (files.isEmpty()) {
            return false;
        }
        path = QDir(m_ui.workDir()).filePath(files.first());
        return m_ui.windowTitle().contains(files.first());
    });
    if (path.isEmpty()) {
        return {};
    }
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const auto workspace = handler.load();
    if (!workspace) {
        qWarning() << handler.error();
    }
    return workspace;
}

bool TestUiLabWalk::startShown()
{
    // Start Readout is the accent-filled main button; while a readout runs,
    // Abort (flat) takes its place.
    return m_ui.sameColor(m_ui.screen().pixel(ReadoutButtonEdge), Accent, 30);
}

void TestUiLabWalk::resizeWindow(int height)
{
    m_ui.xdotool({QStringLiteral("search"), QStringLiteral("--name"), QString::fromUtf8(ProgramName),
                  QStringLiteral("windowsize"), QStringLiteral("1400"), QString::number(height)});
}

void TestUiLabWalk::abortAtEachStep()
{
    // A new workspace (the one before is saved).
    m_ui.click(NavigateSetup);
    m_ui.click(NewButton);
    QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    m_ui.readSlowSamples();
    if (QTest::currentTestFailed()) {
        return;
    }
    const QImage earlier = m_ui.screen(QStringLiteral("first-results"));

    const QByteArray aborting("Aborting current readout...");
    const QByteArray orientation("Feature:DF_Orientation\n\tReturnCode:0");
    const QByteArray confirmed("User confirmed the current action");

    // At the plate prompt ("Insert Plate"): Abort beside Continue.
    QVERIFY(m_ui.waitUntil([&] {
        return m_ui.click(NavigateReadout),
               m_ui.waitUntil([&] { return startShown(); }, qel::test::scaled(5000));
    }));
    int orientations = m_ui.log().count(orientation);
    m_ui.click(ReadoutButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(orientation) > orientations && startShown(); }));
    m_ui.screen(QStringLiteral("insert-plate"));
    int aborts = m_ui.log().count(aborting);
    m_ui.click(AbortBesideContinue);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(aborting) > aborts; }));
    // Start Readout is offered again.
    QVERIFY(m_ui.waitUntil([&] { return startShown(); }));
    m_ui.screen(QStringLiteral("aborted-at-insert-plate"));

    // Abort and Start at once, as fast as a user's two clicks can come: the
    // new readout asks for the plate and goes on with Continue (below).
    orientations = m_ui.log().count(orientation);
    m_ui.click(ReadoutButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(orientation) > orientations && startShown(); }));
    aborts = m_ui.log().count(aborting);
    orientations = m_ui.log().count(orientation);
    m_ui.xdotool({QStringLiteral("mousemove"), QString::number(AbortBesideContinue.x()),
                  QString::number(AbortBesideContinue.y()), QStringLiteral("click"), QStringLiteral("1"),
                  QStringLiteral("mousemove"), QString::number(ReadoutButton.x()),
                  QString::number(ReadoutButton.y()), QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(aborting) > aborts; }));
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(orientation) > orientations && startShown(); }));
    m_ui.screen(QStringLiteral("started-at-once"));

    // While the plate is read ("Read Plate"): Abort alone.
    const int confirmations = m_ui.log().count(confirmed);
    m_ui.click(ReadoutButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(confirmed) > confirmations; }));
    QVERIFY(m_ui.waitUntil([&] { return !startShown(); }));
    m_ui.screen(QStringLiteral("read-plate"));
    aborts = m_ui.log().count(aborting);
    m_ui.click(AbortAlone);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(aborting) > aborts; }));
    QVERIFY(m_ui.waitUntil([&] { return startShown(); }));
    m_ui.screen(QStringLiteral("aborted-at-read-plate"));

    // The earlier results are still there.
    m_ui.click(NavigateResults);
    QVERIFY(m_ui.wellShows(ResultPlate, 0, 2));
    const QImage kept = m_ui.screen(QStringLiteral("results-kept"));
    for (int column = 0; column < 3; ++column) {
        const QPoint well = ResultPlate.well(0, column) + ResultPlate.probe;
        QCOMPARE(kept.pixel(well), earlier.pixel(well));
    }

    // Started again, it reads a plate.
    m_ui.readPlate(QStringLiteral("started-again"));
    QVERIFY(m_ui.wellShows(ResultPlate, 0, 2));
    m_ui.screen(QStringLiteral("read-again"));
}

void TestUiLabWalk::unitTypedWithItsSuggestionsOpen()
{
    m_ui.newAssayWithStandards();
    if (QTest::currentTestFailed()) {
        return;
    }

    resizeWindow(LowWindowHeight);
    // The list is told from this picture: it must show the lower window drawn.
    const QImage closed = m_ui.settled(QStringLiteral("low-window"));
    // Where the list shows when it opens above the field, and, before the
    // change, where it covered the field under the pointer.
    const QPoint above = FirstUnit - QPoint(0, 60);
    const auto listShown = [&] {
        return !m_ui.sameColor(m_ui.screen().pixel(above), closed.pixel(above), 6);
    };

    // Typed with the pointer resting on the field: what is typed is stored.
    m_ui.click(FirstUnit);
    QVERIFY(m_ui.waitUntil(listShown));
    m_ui.screen(QStringLiteral("unit-suggestions"));
    m_ui.type(QStringLiteral("ng/ml"));
    m_ui.key(QStringLiteral("Return"));
    QVERIFY(m_ui.waitUntil([&] { return !listShown(); }));
    m_ui.screen(QStringLiteral("unit-typed"));

    // Escape and a press elsewhere close the list too.
    m_ui.click(FirstUnit);
    QVERIFY(m_ui.waitUntil(listShown));
    m_ui.key(QStringLiteral("Escape"));
    QVERIFY(m_ui.waitUntil([&] { return !listShown(); }));
    m_ui.click(FirstUnit);
    QVERIFY(m_ui.waitUntil(listShown));
    m_ui.click(BlankSetupSpot);
    QVERIFY(m_ui.waitUntil([&] { return !listShown(); }));
    m_ui.screen(QStringLiteral("unit-kept"));

    resizeWindow(2000);
    const auto workspace = saveAndLoad(QStringLiteral("unit"));
    QVERIFY(workspace);
    const auto standards = workspace->item<Evaluation>()->standardCurve()->standardsModel();
    QCOMPARE(standards->data(standards->index(0), DataRoles::ConcentrationUnitRole).toString(),
             QStringLiteral("ng/ml"));
}

QTEST_GUILESS_MAIN(TestUiLabWalk)
#include "tst_uilabwalk.moc"
