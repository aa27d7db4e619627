// The real program in an X server, as a lab user meets it: a readout aborted
// at each of its steps and started again, with the earlier results kept; the
// standards' unit typed with its suggestions open, near the window's bottom
// edge; a number typed and not yet ended when the window is closed,
// another workspace asked for or a robot loads one; and a rule's title typed,
// which is unsaved work like any setting.
#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "persistence/persistencehandler.h"
#include "programfolder.h"
#include "serialization/serializeable.h"
#include "setupspots.h"
#include "uisession.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

using namespace ui;

namespace {
// The first standard's unit in the set-up of a quantitative assay.
const QPoint FirstUnit(1240, 905);
// A window as low as a laptop's: the first standard sits near its bottom edge.
const int LowWindowHeight = 1000;
// A blank spot of the set-up, clear of the list above the unit field.
const QPoint BlankSetupSpot(1300, 160);
// The readout type's kinetic choice, and the interval of a series once chosen.
const QPoint KineticChoice(710, 305);
const QPoint KineticInterval(730, 353);
// A new workspace's New Validation button, and the title of the first rule of the user's own
// with its underline, in the accent colour while the field has the focus.
const QPoint NewValidation(445, 1248);
const QPoint FirstRuleTitle(517, 1274);
const QPoint FirstRuleTitleLine(560, 1288);
const QString ConfirmTitle = QStringLiteral("Please Confirm");
const QString OpenTitle = QStringLiteral("Select Protocol or Assay File");

// How the user leaves a number typed and not yet ended.
enum Leave
{
    CloseWindow,
    NewByKey,
    NewByButton,
    OpenByKey,
};

// The protocol whose field a number is typed into: a kinetic series for its
// interval, else a quantitative assay for its first standard's concentration.
QString typedFile(bool interval)
{
    return interval ? QStringLiteral("typed-series.qellp") : QStringLiteral("typed-standards.qellp");
}

// Whether two pictures differ outside the band of a field (whose caret blinks).
bool differOutside(const QImage& a, const QImage& b, QPoint field)
{
    const QRect band(field - QPoint(120, 16), QSize(240, 32));
    for (int y = 0; y < qMin(a.height(), b.height()); y += 2) {
        for (int x = 0; x < qMin(a.width(), b.width()); x += 2) {
            if (!band.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) {
                return true;
            }
        }
    }
    return a.size() != b.size();
}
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
    void numberTypedAndNotEnded_data();
    void numberTypedAndNotEnded();
    void ruleTitleTypedIsUnsavedWork_data();
    void ruleTitleTypedIsUnsavedWork();
    void robotLoadsWhileNumberTyped_data();
    void robotLoadsWhileNumberTyped();

private:
    // A protocol of a quantitative assay with standards, and one of a kinetic
    // series, saved by the program.
    void saveTheProtocols();
    // Opens a file the program saved, after discarding whatever is unsaved.
    bool openSaved(const QString& file);
    QSharedPointer<Workspace> saveAndLoad(const QString& name);
    bool startShown();
    bool continueShown();
    void resizeWindow(int height);
    // Starts the program again, once, with its SiLA server (insecure, on
    // loopback) for a robot beside the user; false when it could not.
    bool startWithRobot();
    // A robot's LoadWorkspace of that file, run to its end; false when it failed.
    bool robotLoads(const QString& path);
    // Opens the protocol a number is typed into (saved first, once) and shows
    // the field, whose place it gives.
    void openTypedField(bool interval, QPoint* field);

    UiSession m_ui{QStringLiteral("labwalk")};
    bool m_protocolsSaved = false;
    bool m_ruleSaved = false;
    quint16 m_robotPort = 0;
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
    // Start Readout is the accent-filled main button; its place stays empty while a readout runs.
    return m_ui.sameColor(m_ui.screen().pixel(ReadoutButtonEdge), Accent, 30);
}

bool TestUiLabWalk::continueShown()
{
    return m_ui.sameColor(m_ui.screen().pixel(ReadoutContinueEdge), Accent, 30);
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

    // At the plate prompt ("Insert Plate"): Abort in its own place, apart from Continue.
    QVERIFY(m_ui.waitUntil([&] {
        return m_ui.click(NavigateReadout),
               m_ui.waitUntil([&] { return startShown(); }, qel::test::scaled(5000));
    }));
    int orientations = m_ui.log().count(orientation);
    m_ui.click(ReadoutButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(orientation) > orientations && continueShown(); }));
    m_ui.screen(QStringLiteral("insert-plate"));
    int aborts = m_ui.log().count(aborting);
    m_ui.click(ReadoutAbort);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(aborting) > aborts; }));
    // Start Readout is offered again.
    QVERIFY(m_ui.waitUntil([&] { return startShown(); }));
    m_ui.screen(QStringLiteral("aborted-at-insert-plate"));

    // Abort and Start at once, as fast as a user's two clicks can come: the
    // new readout asks for the plate and goes on with Continue (below).
    orientations = m_ui.log().count(orientation);
    m_ui.click(ReadoutButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(orientation) > orientations && continueShown(); }));
    aborts = m_ui.log().count(aborting);
    orientations = m_ui.log().count(orientation);
    m_ui.xdotool({QStringLiteral("mousemove"), QString::number(ReadoutAbort.x()),
                  QString::number(ReadoutAbort.y()), QStringLiteral("click"), QStringLiteral("1"),
                  QStringLiteral("mousemove"), QString::number(ReadoutButton.x()),
                  QString::number(ReadoutButton.y()), QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(aborting) > aborts; }));
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(orientation) > orientations && continueShown(); }));
    m_ui.screen(QStringLiteral("started-at-once"));

    // While the plate is read ("Read Plate"): Abort alone, in the same place.
    const int confirmations = m_ui.log().count(confirmed);
    m_ui.click(ReadoutContinue);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(confirmed) > confirmations; }));
    QVERIFY(m_ui.waitUntil([&] { return !startShown() && !continueShown(); }));
    m_ui.screen(QStringLiteral("read-plate"));
    aborts = m_ui.log().count(aborting);
    m_ui.click(ReadoutAbort);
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

void TestUiLabWalk::saveTheProtocols()
{
    // What the walks before left unsaved is discarded.
    const char* fresh = "Untitled Assay (Unsaved) ― Kelvor 96 App";
    m_ui.click(NewButton);
    QVERIFY(m_ui.waitUntil(
        [&] { return m_ui.windowShown(ConfirmTitle) || m_ui.windowTitle() == QString::fromUtf8(fresh); }));
    if (m_ui.windowShown(ConfirmTitle)) {
        QVERIFY(m_ui.giveUpInQuestion(ConfirmTitle));
    }
    QVERIFY(m_ui.titleShows(fresh));
    m_ui.newAssayWithStandards();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(saveAndLoad(QStringLiteral("typed-standards")));
    m_ui.click(NewButton);
    QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    QVERIFY(m_ui.clickUntil(KineticChoice, [&] {
        return UiSession::sameColor(m_ui.screen().pixel(KineticChoice + QPoint(0, -14)), Accent, 30);
    }));
    QVERIFY(saveAndLoad(QStringLiteral("typed-series")));
}

bool TestUiLabWalk::openSaved(const QString& file)
{
    m_ui.xdotool({QStringLiteral("search"), QStringLiteral("--name"), QString::fromUtf8(ProgramName),
                  QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    m_ui.key(QStringLiteral("ctrl+o"));
    if (!m_ui.waitUntil([&] { return m_ui.windowShown(OpenTitle) || m_ui.windowShown(ConfirmTitle); })) {
        return false;
    }
    if (m_ui.windowShown(ConfirmTitle) && !m_ui.giveUpInQuestion(ConfirmTitle)) {
        return false;
    }
    return m_ui.waitUntil([&] { return m_ui.windowShown(OpenTitle); }) &&
           m_ui.typeIntoDialog(OpenTitle, QDir(m_ui.workDir()).filePath(file)) &&
           m_ui.titleShows(qPrintable(QStringLiteral("Untitled Assay (%1) ― Kelvor 96 App").arg(file)));
}

void TestUiLabWalk::openTypedField(bool interval, QPoint* field)
{
    if (!m_protocolsSaved) {
        saveTheProtocols();
        QVERIFY(!QTest::currentTestFailed());
        m_protocolsSaved = true;
    }
    QVERIFY(openSaved(typedFile(interval)));
    *field = KineticInterval;
    if (!interval) {
        QVERIFY(m_ui.clickUntil(setup::StandardChoice, [&] {
            const QImage image = m_ui.screen();
            return !UiSession::sameColor(image.pixel(setup::TablePanelTitle), image.pixel(EmptySpot), 20);
        }));
        *field = setup::FirstConcentration;
    }
}

void TestUiLabWalk::numberTypedAndNotEnded_data()
{
    // The kinetic interval of a series, else the first standard's concentration.
    QTest::addColumn<bool>("interval");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave");
    QTest::addColumn<bool>("refused");

    QTest::newRow("concentration, window closed") << false << "7" << int(CloseWindow) << false;
    QTest::newRow("concentration, Ctrl+N") << false << "7" << int(NewByKey) << false;
    QTest::newRow("concentration, Ctrl+O") << false << "7" << int(OpenByKey) << false;
    QTest::newRow("interval, window closed") << true << "45" << int(CloseWindow) << false;
    QTest::newRow("refused concentration, window closed") << false << "7x" << int(CloseWindow) << true;
    QTest::newRow("refused concentration, Ctrl+N") << false << "7x" << int(NewByKey) << true;
    QTest::newRow("refused interval, New button") << true << "7.5" << int(NewByButton) << true;
}

// A number typed into a program-saved workspace and left without Return, Tab or
// a click elsewhere is stored before the program decides whether to ask, so
// the question comes and the number is kept; a text the field refuses is put
// back with its reason, and the window, the workspace and the file stay.
void TestUiLabWalk::numberTypedAndNotEnded()
{
    QFETCH(bool, interval);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(bool, refused);
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));

    const QString file = typedFile(interval);
    QPoint field;
    openTypedField(interval, &field);
    QVERIFY(!QTest::currentTestFailed());
    const QString clean = QStringLiteral("Untitled Assay (%1) ― Kelvor 96 App").arg(file);
    QCOMPARE(m_ui.windowTitle(), clean);

    m_ui.click(field);
    m_ui.key(QStringLiteral("ctrl+a"));
    m_ui.type(typed);
    // The title counts the number being typed as unsaved work.
    QVERIFY(m_ui.titleShows(qPrintable(QStringLiteral("Untitled Assay (%1*) ― Kelvor 96 App").arg(file))));
    const QImage typedShot = m_ui.settled(QStringLiteral("typed-") + tag);

    switch (leave) {
    case CloseWindow:
        QVERIFY(m_ui.closeWindow());
        break;
    case NewByKey:
        m_ui.key(QStringLiteral("ctrl+n"));
        break;
    case NewByButton:
        m_ui.click(NewButton);
        break;
    case OpenByKey:
        m_ui.key(QStringLiteral("ctrl+o"));
        break;
    }

    if (refused) {
        // The field shows the stored value again with the reason beside it, and
        // what was asked for waits.
        QVERIFY(m_ui.waitUntil([&] { return differOutside(m_ui.screen(), typedShot, field); }));
        m_ui.settled(QStringLiteral("refused-") + tag);
        QCOMPARE(m_ui.program().state(), QProcess::Running);
        QVERIFY(!m_ui.windowShown(ConfirmTitle));
        QCOMPARE(m_ui.programWindows(), 1);
        QCOMPARE(m_ui.windowTitle(), clean);
        return;
    }

    QVERIFY(m_ui.waitUntil([&] { return m_ui.windowShown(ConfirmTitle); }));
    m_ui.screen(QStringLiteral("asked-") + tag);
    QCOMPARE(m_ui.program().state(), QProcess::Running);
    // Keeping the changes keeps the number, stored as typed.
    QVERIFY(m_ui.keyIntoDialog(ConfirmTitle, QStringLiteral("Escape")));
    QVERIFY(m_ui.titleShows(qPrintable(QStringLiteral("Untitled Assay (%1*) ― Kelvor 96 App").arg(file))));
    const auto kept = saveAndLoad(QStringLiteral("kept-") + tag);
    QVERIFY(kept);
    if (interval) {
        QCOMPARE(kept->item<Kelvor96Workflow>()->kineticInterval(), typed.toInt());
    } else {
        const auto standards = kept->item<Evaluation>()->standardCurve()->standardsModel();
        QCOMPARE(standards->data(standards->index(0), DataRoles::KnownConcentrationRole).toDouble(),
                 typed.toDouble());
    }
}

void TestUiLabWalk::ruleTitleTypedIsUnsavedWork_data()
{
    QTest::addColumn<bool>("tabbed");
    QTest::newRow("Tab, then Ctrl+N") << true;
    QTest::newRow("not ended, window closed") << false;
}

// The title of a rule of the user's own, typed into a program-saved file, is unsaved work
// whether its edit was ended by Tab or not: the window's title says so, and New and the
// window's close ask, and keeping the changes keeps the title.
void TestUiLabWalk::ruleTitleTypedIsUnsavedWork()
{
    QFETCH(bool, tabbed);
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    if (!m_ruleSaved) {
        const char* fresh = "Untitled Assay (Unsaved) ― Kelvor 96 App";
        m_ui.click(NewButton);
        QVERIFY(m_ui.waitUntil(
            [&] { return m_ui.windowShown(ConfirmTitle) || m_ui.windowTitle() == QString::fromUtf8(fresh); }));
        if (m_ui.windowShown(ConfirmTitle)) {
            QVERIFY(m_ui.giveUpInQuestion(ConfirmTitle));
        }
        QVERIFY(m_ui.titleShows(fresh));
        m_ui.click(NewValidation);
        // A rule added is unsaved work.
        QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved*) ― Kelvor 96 App"));
        m_ui.settled(QStringLiteral("rule-added"));
        QVERIFY(saveAndLoad(QStringLiteral("rule")));
        m_ruleSaved = true;
    }
    QVERIFY(openSaved(QStringLiteral("rule.qellp")));
    const QString changed = QStringLiteral("Untitled Assay (rule.qellp*) ― Kelvor 96 App");

    // Typed only once the field has the focus: a busy program takes the click late.
    QVERIFY(m_ui.clickUntil(FirstRuleTitle, [&] {
        return UiSession::sameColor(m_ui.screen().pixel(FirstRuleTitleLine), Accent, 30);
    }));
    m_ui.type(QStringLiteral("Blank below 50"));
    QVERIFY(m_ui.titleShows(qPrintable(changed)));
    if (tabbed) {
        m_ui.key(QStringLiteral("Tab"));
        m_ui.settled(QStringLiteral("rule-title-tabbed"));
        QCOMPARE(m_ui.windowTitle(), changed);
        m_ui.key(QStringLiteral("ctrl+n"));
    } else {
        QVERIFY(m_ui.closeWindow());
    }
    QVERIFY(m_ui.waitUntil([&] { return m_ui.windowShown(ConfirmTitle); }));
    m_ui.screen(QStringLiteral("rule-title-asked-") + tag);
    QCOMPARE(m_ui.program().state(), QProcess::Running);
    QVERIFY(m_ui.keyIntoDialog(ConfirmTitle, QStringLiteral("Escape")));
    QVERIFY(m_ui.titleShows(qPrintable(changed)));
    const auto kept = saveAndLoad(QStringLiteral("rule-kept-") + tag);
    QVERIFY(kept);
    const auto rules = kept->item<PlateValidation>()->customValidation();
    QCOMPARE(rules->rowCount(), 1);
    QCOMPARE(rules->data(rules->index(0), CompoundPlateValidator::TitleRole).toString(),
             QStringLiteral("Blank below 50"));
}

bool TestUiLabWalk::startWithRobot()
{
    if (m_robotPort != 0) {
        return true;
    }
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) {
        return false;
    }
    const quint16 port = probe.serverPort();
    probe.close();
    m_ui.stopProgram();
    m_ui.startProgram({QStringLiteral("--sila"), QStringLiteral("--sila-insecure"), QStringLiteral("--sila-ip"),
                       QStringLiteral("127.0.0.1"), QStringLiteral("--sila-port"), QString::number(port)});
    if (QTest::currentTestFailed()) {
        return false;
    }
    m_robotPort = port;
    return true;
}

bool TestUiLabWalk::robotLoads(const QString& path)
{
    QProcess robot;
    robot.setProcessChannelMode(QProcess::MergedChannels);
    robot.start(QStringLiteral(QEL_PYTHON),
                {qel::test::besideProgram(QStringLiteral(QEL_ROBOT_LOAD)), QStringLiteral("--port"),
                 QString::number(m_robotPort), QStringLiteral("--proto-dir"),
                 qel::test::besideProgram(QStringLiteral(QEL_SILA_PROTO_DIR)), QStringLiteral("--url"),
                 QUrl::fromLocalFile(path).toString()});
    const bool ended = robot.waitForStarted() && robot.waitForFinished(ui::Wait);
    const QByteArray said = robot.readAll();
    if (!ended || robot.exitStatus() != QProcess::NormalExit || robot.exitCode() != 0) {
        qWarning().noquote() << "The robot's load failed:" << said;
        return false;
    }
    return true;
}

void TestUiLabWalk::robotLoadsWhileNumberTyped_data()
{
    QTest::addColumn<bool>("interval");
    QTest::addColumn<QString>("typed");

    QTest::newRow("interval") << true << "45";
    QTest::newRow("concentration") << false << "7";
}

// A robot that loads a workspace while the user types a number replaces the
// workspace as it would otherwise (a robot is not asked about unsaved work):
// the number goes with the workspace it was typed into and does not reach the
// one the robot loaded when the user leaves the field afterwards.
void TestUiLabWalk::robotLoadsWhileNumberTyped()
{
    QFETCH(bool, interval);
    QFETCH(QString, typed);
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));

    QVERIFY(startWithRobot());
    QPoint field;
    openTypedField(interval, &field);
    QVERIFY(!QTest::currentTestFailed());
    const QString file = typedFile(interval);
    m_ui.click(field);
    m_ui.key(QStringLiteral("ctrl+a"));
    m_ui.type(typed);
    QVERIFY(m_ui.titleShows(qPrintable(QStringLiteral("Untitled Assay (%1*) ― Kelvor 96 App").arg(file))));
    m_ui.settled(QStringLiteral("robot-typed-") + tag);

    // The robot's file: a copy of the one open, by another name.
    const QDir dir(m_ui.workDir());
    const QString robotFile = QStringLiteral("robot-") + file;
    QFile::remove(dir.filePath(robotFile));
    QVERIFY(QFile::copy(dir.filePath(file), dir.filePath(robotFile)));
    QVERIFY(robotLoads(dir.filePath(robotFile)));
    const QString loaded = QStringLiteral("Untitled Assay (%1) ― Kelvor 96 App").arg(robotFile);
    QVERIFY(m_ui.titleShows(qPrintable(loaded)));

    // The user leaves the field: the robot's workspace stays as loaded.
    m_ui.key(QStringLiteral("Tab"));
    m_ui.settled(QStringLiteral("robot-loaded-") + tag);
    QCOMPARE(m_ui.windowTitle(), loaded);
    PersistenceHandler original(QUrl::fromLocalFile(dir.filePath(robotFile)));
    const auto expected = original.load();
    QVERIFY2(expected, qPrintable(original.error()));
    const auto kept = saveAndLoad(QStringLiteral("robot-kept-") + tag);
    QVERIFY(kept);
    if (interval) {
        QCOMPARE(kept->item<Kelvor96Workflow>()->kineticInterval(),
                 expected->item<Kelvor96Workflow>()->kineticInterval());
    } else {
        const auto standards = kept->item<Evaluation>()->standardCurve()->standardsModel();
        const auto before = expected->item<Evaluation>()->standardCurve()->standardsModel();
        QCOMPARE(standards->data(standards->index(0), DataRoles::KnownConcentrationRole),
                 before->data(before->index(0), DataRoles::KnownConcentrationRole));
    }
}

QTEST_GUILESS_MAIN(TestUiLabWalk)
#include "tst_uilabwalk.moc"
