// The real program in an X server: the release notes of a first start; a
// readout whose reader is unplugged (the emulator killed) while it reads and
// plugged in again while the Readout view shows, with the earlier results
// kept, saved as an assay; a column of standards typed with Enter; a readout
// the reader gives up on, told as failed until the user aborts it; numbers
// a kinetic series whose reader refuses a readout, retried where it failed;
// typed as an English and a French user write them, saved as meant; and
// refused numbers that leave the saved file as it was.
#include "curves/asynccurvefitter.h"
#include "curves/curvefitter.h"
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "evaluation/evaluation.h"
#include "persistence/persistencehandler.h"
#include "readermodel.h"
#include "serialization/serializeable.h"
#include "setupspots.h"
#include "uisession.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <cmath>

using namespace ui;
using namespace ui::setup;

namespace {
// The readout type's kinetic choice in the set-up.
const QPoint KineticChoice(710, 305);
// The interval and duration fields of a kinetic series, shown once it is chosen.
const QPoint KineticInterval(730, 353);
const QPoint KineticDuration(1009, 353);
// A quantitative assay's samples table and its first sample's dilution; the
// rows lie a pitch apart while no reason shows under them.
const QPoint SampleChoice(505, 741);
const QPoint FirstDilution(1242, 955);
const int DilutionPitch = 44;
// The fitting methods, their list once it has opened fully, the evaluation's
// view options and their predefined curve, then the check box that makes the
// curve predefined and its first parameter.
const QPoint FittingMethod(514, 580);
const QPoint FittingPopupSpot(600, 786);
const QPoint EvaluationOptions(1327, 409);
const QPoint PredefinedCurveOption(1132, 564);
const QPoint ManualCurve(407, 646);
const QPoint FirstParameter(574, 695);
const int ParameterPitch = 46;
// The Readout view: the sign before a failed readout's title, in the error
// colour; a series' count above it puts it a line lower.
const QPoint FailureSign(546, 300);
const QPoint SeriesFailureSign(546, 335);
// The line of the Readout view's status row that tells the readout's state, beside its sign.
const QRect StatusLine(592, 225, 628, 50);
const QRgb ErrorColor = qRgb(0xff, 0x6a, 0x6a);
// The driver's setting that stretches or shortens every reply time-out.
const QString ReplyTimeoutScale = QStringLiteral("zelvat/replyTimeoutScale");

// Whether the choice of a bar of choices (evaluation templates, readout types)
// is the chosen one, filled with the accent: seen above its label, since
// every language lays the bar out at other widths, and a point beside the
// label may lie in the neighbouring choice (in French, that of no evaluation,
// which a new workspace has chosen).
bool chosen(const QImage& image, QPoint choice)
{
    return UiSession::sameColor(image.pixel(choice + QPoint(0, -14)), Accent, 30);
}
} // namespace

class TestUiReadoutLoss : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void releaseNotesOfAFirstStart();
    void lostReaderKeepsTheResults();
    void standardsTypedWithEnter();
    void oldFirmwareWarning();
    void givenUpReadoutStaysFailed_data();
    void givenUpReadoutStaysFailed();
    void retriedSeriesGoesOn();
    void numbersTypedAsMeant();
    void refusedNumbersKeepTheStoredValue();

private:
    QSharedPointer<Workspace> load(const QString& path);
    void saveAs(const QString& name);
    bool mainButtonShown();
    bool abortShown();
    bool failureShown();

    UiSession m_ui{QStringLiteral("readoutloss")};
};

void TestUiReadoutLoss::initTestCase()
{
    Serializeable::registerBuiltinTypes();
    m_ui.start();
}

void TestUiReadoutLoss::cleanup()
{
    m_ui.shootIfFailed();
}

void TestUiReadoutLoss::cleanupTestCase()
{
    m_ui.stop();
}

QSharedPointer<Workspace> TestUiReadoutLoss::load(const QString& path)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const auto workspace = handler.load();
    if (!workspace) {
        qWarning() << handler.error();
    }
    return workspace;
}

void TestUiReadoutLoss::saveAs(const QString& name)
{
    m_ui.click(SaveButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }));
    m_ui.screen(QStringLiteral("save-dialog-") + name);
    // No suffix typed: the dialog's preselected filter gives it.
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Save Project"), QDir(m_ui.workDir()).filePath(name)));
}

void TestUiReadoutLoss::releaseNotesOfAFirstStart()
{
    // The session closed them at start; a first run of this version shows
    // them again on every start until acknowledged.
    QVERIFY(m_ui.releaseNotesShownAtStart());
    m_ui.stopProgram();
    m_ui.startProgram({}, true, false);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.releaseNotesShown(); }));
    m_ui.screen(QStringLiteral("release-notes"));
    // The navigation's current entry (the set-up's, in the accent) shows whole
    // below the notes, as tall as without them.
    const auto currentEntryHeight = [&] {
        const QImage image = m_ui.screen();
        int height = 0;
        for (int y = 0; y < image.height() / 2; ++y) {
            height += UiSession::sameColor(image.pixel(NavigateSetup.x(), y), Accent, 30) ? 1 : 0;
        }
        return height;
    };
    const int besideTheNotes = currentEntryHeight();
    // The tool bar stays in reach beside them: Open opens its dialog.
    const QString openTitle = QStringLiteral("Select Protocol or Assay File");
    m_ui.click(OpenButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(openTitle); }));
    QVERIFY(m_ui.keyIntoDialog(openTitle, QStringLiteral("Escape")));
    QVERIFY(UiSession::waitUntil([&] { return m_ui.programWindows() == 1; }));
    QVERIFY(m_ui.releaseNotesShown());
    m_ui.click(ReleaseNotesAcknowledge);
    QVERIFY(m_ui.waitUntil([&] { return !m_ui.releaseNotesShown(); }));
    int alone = 0;
    QVERIFY(m_ui.waitUntil([&] { return (alone = currentEntryHeight()) > 20; }));
    QCOMPARE(besideTheNotes, alone);
    // Acknowledged: the next start shows none.
    m_ui.stopProgram();
    m_ui.startProgram();
    QVERIFY(!m_ui.releaseNotesShownAtStart());
    m_ui.screen(QStringLiteral("release-notes-acknowledged"));
}

void TestUiReadoutLoss::lostReaderKeepsTheResults()
{
    // Three slowly read samples, saved.
    m_ui.readSlowSamples();
    if (QTest::currentTestFailed()) {
        return;
    }
    saveAs(QStringLiteral("kept"));
    QVERIFY(m_ui.titleShows("Untitled Assay (kept.qella) ― Kelvor 96 App"));
    const auto first = load(QDir(m_ui.workDir()).filePath(QStringLiteral("kept.qella")));
    QVERIFY(first && first->plates()->first()->currentMeasurement());
    const QList<double> values = first->plates()->first()->currentMeasurement()->values();

    // A second readout: the reader is unplugged while it reads.
    const QByteArray connected("Connected to device.");
    const QByteArray orientation("Feature:DF_Orientation\n\tReturnCode:0");
    const int connections = m_ui.log().count(connected);
    m_ui.readPlate(QStringLiteral("second-readout"));
    const int orientations = m_ui.log().count(orientation);
    m_ui.killEmulator();
    m_ui.screen(QStringLiteral("reader-unplugged"));
    // Plugged in again while the Readout view shows: the program binds it
    // and polls it, while the readout it lost stays shown as failed, with
    // Retry and Abort, and no readout begins by itself.
    m_ui.startEmulator();
    QVERIFY(
        m_ui.waitUntil([&] { return m_ui.log().count(connected) > connections; }, qel::test::scaled(120000)));
    const int boundAt = m_ui.log().lastIndexOf(connected);
    QVERIFY(m_ui.waitUntil(
        [&] { return m_ui.log().mid(boundAt).count("<-out--  REP_STATUS_IN [0x0300]") >= 3; }));
    QVERIFY(m_ui.waitUntil([&] { return failureShown() && mainButtonShown() && abortShown(); }));
    m_ui.screen(QStringLiteral("reader-back"));
    QCOMPARE(m_ui.log().count(orientation), orientations);

    // The results are still there, nothing is unsaved, and Save As offers
    // the assay type.
    m_ui.click(NavigateResults);
    QVERIFY(m_ui.wellShows(ResultPlate, 0, 2));
    m_ui.screen(QStringLiteral("results-kept"));
    QVERIFY(m_ui.titleShows("Untitled Assay (kept.qella) ― Kelvor 96 App"));
    saveAs(QStringLiteral("kept-again"));
    QVERIFY(m_ui.titleShows("Untitled Assay (kept-again.qella) ― Kelvor 96 App"));
    const auto again = load(QDir(m_ui.workDir()).filePath(QStringLiteral("kept-again.qella")));
    QVERIFY(again);
    const auto measurement = again->plates()->first()->currentMeasurement();
    QVERIFY(measurement);
    QCOMPARE(measurement->values().size(), values.size());
    for (int well = 0; well < 3; ++well) {
        QCOMPARE(measurement->values().at(well), values.at(well));
    }
}

void TestUiReadoutLoss::standardsTypedWithEnter()
{
    m_ui.newAssayWithStandards();
    if (QTest::currentTestFailed()) {
        return;
    }

    // A column of concentrations typed as from a list: Enter goes on to the
    // next row's field.
    m_ui.click(FirstConcentration);
    for (const QString& entry : {QStringLiteral("1000"), QStringLiteral("300"), QStringLiteral("100")}) {
        m_ui.type(entry);
        m_ui.key(QStringLiteral("Return"));
    }
    m_ui.screen(QStringLiteral("standards-typed"));
    saveAs(QStringLiteral("standards"));
    QVERIFY(m_ui.titleShows("Untitled Assay (standards.qellp) ― Kelvor 96 App"));
    const auto workspace = load(QDir(m_ui.workDir()).filePath(QStringLiteral("standards.qellp")));
    QVERIFY(workspace);
    const auto standards = workspace->item<Evaluation>()->standardCurve()->standardsModel();
    QVERIFY(standards->rowCount() >= 3);
    const QList<double> expected{1000, 300, 100};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(standards->data(standards->index(row), DataRoles::KnownConcentrationRole).toDouble(),
                 expected.at(row));
    }
}

void TestUiReadoutLoss::oldFirmwareWarning()
{
    // A reader with old firmware plugged in: the warning shows over the top
    // of the window until closed.
    const QRgb attention = qRgb(0xff, 0xcc, 0x4c);
    const int connections = m_ui.log().count("Connected to device.");
    m_ui.killEmulator();
    m_ui.startEmulator({QStringLiteral("--discovery"), QStringLiteral("--system-version"),
                        QString::number(qel::emulator::ReaderModel::OldSystemVersion)});
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count("Connected to device.") > connections; },
                           qel::test::scaled(120000)));
    QVERIFY(
        m_ui.waitUntil([&] { return m_ui.sameColor(m_ui.screen().pixel(ReleaseNotesSpot), attention, 8); }));
    m_ui.screen(QStringLiteral("old-firmware-warning"));
    m_ui.click(ReleaseNotesClose);
    QVERIFY(
        m_ui.waitUntil([&] { return !m_ui.sameColor(m_ui.screen().pixel(ReleaseNotesSpot), attention, 8); }));
    m_ui.screen(QStringLiteral("old-firmware-warning-closed"));
}

bool TestUiReadoutLoss::mainButtonShown()
{
    // Start and Retry take the readout's main button, filled with the accent.
    return m_ui.sameColor(m_ui.screen().pixel(ReadoutButtonEdge), Accent, 30);
}

bool TestUiReadoutLoss::abortShown()
{
    // Abort is outlined in the accent; a pixel either side of the outline's edge.
    const QImage image = m_ui.screen();
    return m_ui.sameColor(image.pixel(ReadoutAbortEdge), Accent, 30) ||
           m_ui.sameColor(image.pixel(ReadoutAbortEdge - QPoint(0, 1)), Accent, 30);
}

bool TestUiReadoutLoss::failureShown()
{
    return m_ui.sameColor(m_ui.screen().pixel(FailureSign), ErrorColor, 20);
}

void TestUiReadoutLoss::givenUpReadoutStaysFailed_data()
{
    QTest::addColumn<QStringList>("readerOptions");
    // A line for the emulator's command input once it runs; empty: none.
    QTest::addColumn<QByteArray>("readerCommand");
    QTest::addColumn<QByteArray>("reason");
    // Whether a readout finishes before the reader is given its fault.
    QTest::addColumn<bool>("readFirst");

    QTest::newRow("fewer result pages than announced")
        << QStringList{QStringLiteral("--discovery"), QStringLiteral("--page-count"), QStringLiteral("9")}
        << QByteArray()
        << QByteArray("The reader began the readout but did not send all of its result pages.") << false;
    const QByteArray unanswered("The reader stopped answering the request to read the plate.");
    QTest::newRow("trigger never acknowledged")
        << QStringList{QStringLiteral("--discovery")} << QByteArray("fault drop-ack 0x0340\n") << unanswered
        << false;
    QTest::newRow("trigger never acknowledged, after a finished readout")
        << QStringList{QStringLiteral("--discovery")} << QByteArray("fault drop-ack 0x0340\n") << unanswered
        << true;
}

// A readout the driver gives up on (the reader stays silent where it owes a
// reply) fails with the driver's reason; it stays failed, with Retry and
// Abort, while the driver binds the reader afresh, and no readout begins by
// itself; Abort leaves the view ready for a Start, told as aborted, never as
// the end of a readout that finished before.
void TestUiReadoutLoss::givenUpReadoutStaysFailed()
{
    QFETCH(QStringList, readerOptions);
    QFETCH(QByteArray, readerCommand);
    QFETCH(QByteArray, reason);
    QFETCH(bool, readFirst);

    // The driver reads its time-outs at the program's start: shortened, so
    // that it gives up in seconds, still well above a busy machine's replies.
    m_ui.stopProgram();
    m_ui.killEmulator();
    const auto restore = qScopeGuard([this] {
        // A failure's shot shows the window that failed, not the one started afresh.
        m_ui.shootIfFailed();
        m_ui.stopProgram();
        QSettings(QStringLiteral("Zelvat GmbH"), QStringLiteral("Kelvor 96 App")).remove(ReplyTimeoutScale);
        m_ui.killEmulator();
        m_ui.startEmulator();
        m_ui.startProgram();
    });
    QSettings(QStringLiteral("Zelvat GmbH"), QStringLiteral("Kelvor 96 App"))
        .setValue(ReplyTimeoutScale, std::min(1.0, 0.2 * qel::test::timeFactor()));
    m_ui.startEmulator(readerOptions);
    const auto giveFault = [&] {
        if (!readerCommand.isEmpty()) {
            m_ui.emulator().write(readerCommand);
            QVERIFY(m_ui.emulator().waitForBytesWritten(Wait));
        }
    };
    if (!readFirst) {
        giveFault();
    }
    m_ui.startProgram();
    if (QTest::currentTestFailed()) {
        return;
    }
    // Three samples, read fast.
    QVERIFY(m_ui.waitUntil([&] {
        return m_ui.click(SampleTable), m_ui.sameColor(m_ui.screen().pixel(SamplePanelTitle), SampleGrey);
    }));
    m_ui.drag(LayoutPlate.well(0, 0), LayoutPlate.well(0, 2));
    QVERIFY(m_ui.wellShows(LayoutPlate, 0, 2));

    // The Readout view tells a finished readout as finished.
    QImage finishedLine;
    if (readFirst) {
        m_ui.readPlate(QStringLiteral("read-first"));
        QVERIFY(m_ui.wellShows(ResultPlate, 0, 2));
        QVERIFY(m_ui.waitUntil([&] {
            return m_ui.click(NavigateReadout),
                   m_ui.waitUntil([&] { return mainButtonShown(); }, qel::test::scaled(5000));
        }));
        finishedLine = m_ui.settled(QStringLiteral("read-first-finished")).copy(StatusLine);
        giveFault();
    }

    const QByteArray orientation("Feature:DF_Orientation\n\tReturnCode:0");
    const QByteArray connected("Connected to device.");
    const QByteArray statusPoll("<-out--  REP_STATUS_IN [0x0300]");
    const QByteArray aborting("Aborting current readout...");
    const int connections = m_ui.log().count(connected);
    m_ui.readPlate(QStringLiteral("given-up"));
    if (QTest::currentTestFailed()) {
        return;
    }
    const int orientations = m_ui.log().count(orientation);

    // The driver gives up with what the reader failed to do; the view shows
    // the failure with Retry and Abort.
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().contains(reason); }));
    QVERIFY(m_ui.waitUntil([&] { return failureShown() && mainButtonShown() && abortShown(); }));
    m_ui.screen(QStringLiteral("given-up-failed"));

    // The driver ended the connection when it gave up: the reader is bound
    // afresh and polled again, and all the while the failure stays, no
    // readout begins (no orientation check, no plate prompt).
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(connected) > connections; }));
    const int boundAt = m_ui.log().lastIndexOf(connected);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().mid(boundAt).count(statusPoll) >= 3; }));
    const QImage after = m_ui.screen(QStringLiteral("given-up-still-failed"));
    QVERIFY(m_ui.sameColor(after.pixel(FailureSign), ErrorColor, 20));
    QVERIFY(m_ui.sameColor(after.pixel(ReadoutButtonEdge), Accent, 30));
    QVERIFY(abortShown());
    QCOMPARE(m_ui.log().count(orientation), orientations);

    // Abort ends the readout: the view stays, ready for a Start, with the
    // failure and Abort gone, and nothing begins.
    const int aborts = m_ui.log().count(aborting);
    QVERIFY(m_ui.clickUntil(ReadoutAbort, [&] { return m_ui.log().count(aborting) > aborts; }));
    QVERIFY(m_ui.waitUntil([&] { return mainButtonShown() && !failureShown() && !abortShown(); }));
    const int abortedAt = m_ui.log().lastIndexOf(aborting);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().mid(abortedAt).count(statusPoll) >= 3; }));
    const QImage aborted = m_ui.screen(QStringLiteral("given-up-aborted"));
    QVERIFY(m_ui.sameColor(aborted.pixel(ReadoutButtonEdge), Accent, 30));
    QVERIFY(!m_ui.sameColor(aborted.pixel(FailureSign), ErrorColor, 20));
    QVERIFY(!abortShown());
    QCOMPARE(m_ui.log().count(orientation), orientations);
    if (readFirst) {
        // The earlier readout's end is not this one's: the line tells something else.
        QVERIFY(m_ui.settled(QStringLiteral("given-up-aborted-row")).copy(StatusLine) != finishedLine);
    }
}

// A kinetic series whose reader refuses its second readout (its lid open):
// Retry beside the series' count reads that readout again and the series goes
// on with its first readout, never a new series in its place.
void TestUiReadoutLoss::retriedSeriesGoesOn()
{
    m_ui.click(NavigateSetup);
    m_ui.click(NewButton);
    QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    QVERIFY(m_ui.waitUntil([&] {
        return m_ui.click(SampleTable), m_ui.sameColor(m_ui.screen().pixel(SamplePanelTitle), SampleGrey);
    }));
    m_ui.drag(LayoutPlate.well(0, 0), LayoutPlate.well(0, 2));
    QVERIFY(m_ui.wellShows(LayoutPlate, 0, 2));
    QVERIFY(m_ui.clickUntil(KineticChoice, [&] { return chosen(m_ui.screen(), KineticChoice); }));
    // A readout every 5 s.
    m_ui.click(KineticInterval);
    m_ui.key(QStringLiteral("ctrl+a"));
    m_ui.type(QStringLiteral("5"));
    m_ui.key(QStringLiteral("Return"));
    m_ui.screen(QStringLiteral("series-setup"));

    const QByteArray first("Finished readout #1");
    const QByteArray second("Finished readout #2");
    const QByteArray aborting("Aborting current readout...");
    const int firsts = m_ui.log().count(first);
    const int seriesLog = m_ui.log().size();
    m_ui.readPlate(QStringLiteral("series"));
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count(first) > firsts; }));
    // The reader refuses the next readout.
    m_ui.emulator().write("fault nack 0x0340 3 lid open\n");
    QVERIFY(m_ui.emulator().waitForBytesWritten(Wait));
    const auto seriesFailureShown = [&] {
        return m_ui.sameColor(m_ui.screen().pixel(SeriesFailureSign), ErrorColor, 20);
    };
    QVERIFY(m_ui.waitUntil([&] { return seriesFailureShown() && mainButtonShown() && abortShown(); }));
    m_ui.screen(QStringLiteral("series-failed"));
    m_ui.emulator().write("faults clear\n");
    QVERIFY(m_ui.emulator().waitForBytesWritten(Wait));

    // Retry reads the refused readout: the series' second, not a new series' first.
    const int aborts = m_ui.log().count(aborting);
    const int seconds = m_ui.log().count(second);
    QVERIFY(m_ui.clickUntil(ReadoutButton, [&] { return m_ui.log().count(second) > seconds; }));
    QVERIFY(m_ui.waitUntil([&] { return !seriesFailureShown(); }));
    m_ui.screen(QStringLiteral("series-retried"));
    QCOMPARE(m_ui.log().count(first), firsts + 1);
    QCOMPARE(m_ui.log().count(aborting), aborts);

    // Abort ends it, keeping the readouts it finished: saved, the file holds them. A loaded
    // machine may have finished the next one of the series before the click.
    QVERIFY(m_ui.clickUntil(ReadoutAbort, [&] { return m_ui.log().count(aborting) > aborts; }));
    QVERIFY(m_ui.waitUntil([&] { return mainButtonShown() && !abortShown(); }));
    const int finished = m_ui.log().mid(seriesLog).count(QByteArrayLiteral("Finished readout #"));
    QVERIFY(finished >= 2);
    m_ui.screen(QStringLiteral("series-stopped"));
    saveAs(QStringLiteral("series"));
    QVERIFY(m_ui.titleShows("Untitled Assay (series.qella) ― Kelvor 96 App"));
    const auto saved = load(QDir(m_ui.workDir()).filePath(QStringLiteral("series.qella")));
    QVERIFY(saved);
    QCOMPARE(saved->plates()->first()->measurements()->rowCount(), finished);
}

// Typed as an English user writes them, then, after a start in French, as a
// French user does: each number is stored at the magnitude meant, a kinetic
// interval with a decimal mark is refused instead of read as 75 s.
void TestUiReadoutLoss::numbersTypedAsMeant()
{
    m_ui.newAssayWithStandards();
    if (QTest::currentTestFailed()) {
        return;
    }
    m_ui.screen(QStringLiteral("numbers-setup"));
    m_ui.click(FirstConcentration);
    for (const QString& entry : {QStringLiteral("1,000"), QStringLiteral("1,000.5")}) {
        m_ui.type(entry);
        m_ui.key(QStringLiteral("Return"));
    }
    m_ui.screen(QStringLiteral("numbers-english"));
    saveAs(QStringLiteral("english-numbers"));
    QVERIFY(m_ui.titleShows("Untitled Assay (english-numbers.qellp) ― Kelvor 96 App"));
    auto workspace = load(QDir(m_ui.workDir()).filePath(QStringLiteral("english-numbers.qellp")));
    QVERIFY(workspace);
    auto standards = workspace->item<Evaluation>()->standardCurve()->standardsModel();
    QCOMPARE(standards->data(standards->index(0), DataRoles::KnownConcentrationRole).toDouble(), 1000.0);
    QCOMPARE(standards->data(standards->index(1), DataRoles::KnownConcentrationRole).toDouble(), 1000.5);

    // A kinetic series of a new assay: its interval takes whole seconds.
    m_ui.click(NewButton);
    QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    QVERIFY(m_ui.clickUntil(KineticChoice, [&] { return chosen(m_ui.screen(), KineticChoice); }));
    m_ui.screen(QStringLiteral("numbers-kinetic"));
    // "7.5" s is refused (the interval stays 30 s, never 75 s); a thousand minutes
    // written with a thousands separator are a thousand.
    m_ui.click(KineticInterval);
    m_ui.key(QStringLiteral("ctrl+a"));
    m_ui.type(QStringLiteral("7.5"));
    m_ui.key(QStringLiteral("Return"));
    m_ui.click(KineticDuration);
    m_ui.key(QStringLiteral("ctrl+a"));
    m_ui.type(QStringLiteral("1,000"));
    m_ui.key(QStringLiteral("Return"));
    saveAs(QStringLiteral("kinetic-numbers"));
    QVERIFY(m_ui.titleShows("Untitled Assay (kinetic-numbers.qellp) ― Kelvor 96 App"));
    workspace = load(QDir(m_ui.workDir()).filePath(QStringLiteral("kinetic-numbers.qellp")));
    QVERIFY(workspace);
    const auto workflow = workspace->item<Kelvor96Workflow>();
    QVERIFY(workflow);
    QCOMPARE(workflow->kineticInterval(), 30);
    QCOMPARE(workflow->kineticDuration(), 1000);

    // Started again in French (chosen on the settings screen, read at the start).
    m_ui.stopProgram();
    {
        QSettings settings(QStringLiteral("Zelvat GmbH"), QStringLiteral("Kelvor 96 App"));
        settings.setValue(QStringLiteral("language"), static_cast<int>(QLocale::French));
    }
    m_ui.startProgram();
    if (QTest::currentTestFailed()) {
        return;
    }
    m_ui.click(NavigateSetup);
    m_ui.click(NewButton);
    // A new workspace has no evaluation: a click taken shows only once the
    // choice showed unchosen.
    QVERIFY(m_ui.waitUntil([&] { return !chosen(m_ui.screen(), QuantitativeChoice); }));
    QVERIFY(m_ui.clickUntil(QuantitativeChoice, [&] { return chosen(m_ui.screen(), QuantitativeChoice); }));
    QVERIFY(m_ui.clickUntil(StandardChoice, [&] {
        const QImage image = m_ui.screen();
        return !UiSession::sameColor(image.pixel(TablePanelTitle), image.pixel(EmptySpot), 20);
    }));
    m_ui.drag(QuantitativeLayout.well(0, 0), QuantitativeLayout.well(2, 0));
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 2, 0));
    m_ui.click(FirstConcentration);
    for (const QString& entry : {QStringLiteral("5.7"), QStringLiteral("1 000")}) {
        m_ui.type(entry);
        m_ui.key(QStringLiteral("Return"));
    }
    m_ui.screen(QStringLiteral("numbers-french"));
    const QString french = QDir(m_ui.workDir()).filePath(QStringLiteral("french-numbers"));
    m_ui.click(SaveButton);
    QVERIFY(m_ui.waitUntil([&] { return m_ui.windowShown(QStringLiteral("Enregistrer le projet")); }));
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Enregistrer le projet"), french));
    QVERIFY(m_ui.waitUntil([&] { return QFile::exists(french + QStringLiteral(".qellp")); }));
    QVERIFY(
        m_ui.waitUntil([&] { return m_ui.windowTitle().contains(QStringLiteral("french-numbers.qellp")); }));
    workspace = load(french + QStringLiteral(".qellp"));
    QVERIFY(workspace);
    standards = workspace->item<Evaluation>()->standardCurve()->standardsModel();
    QCOMPARE(standards->data(standards->index(0), DataRoles::KnownConcentrationRole).toDouble(), 5.7);
    QCOMPARE(standards->data(standards->index(1), DataRoles::KnownConcentrationRole).toDouble(), 1000.0);
}

// Refused texts typed into empty standards' concentrations, into samples'
// dilutions and over set parameters of a predefined curve, each left by Return,
// Tab and a click elsewhere: the saved file keeps what was there before, never
// the readable start of the text. A leading 0 before the other mark is a
// decimal in English and in German.
void TestUiReadoutLoss::refusedNumbersKeepTheStoredValue()
{
    const auto startIn = [&](QLocale::Language language) {
        m_ui.stopProgram();
        {
            QSettings settings(QStringLiteral("Zelvat GmbH"), QStringLiteral("Kelvor 96 App"));
            settings.setValue(QStringLiteral("language"), static_cast<int>(language));
        }
        m_ui.startProgram();
    };
    const auto saveTo = [&](const QString& dialogTitle, const QString& name) {
        const QString path = QDir(m_ui.workDir()).filePath(name);
        m_ui.click(SaveButton);
        if (!m_ui.waitUntil([&] { return m_ui.windowShown(dialogTitle); }) ||
            !m_ui.typeIntoDialog(dialogTitle, path) ||
            !m_ui.waitUntil([&] { return m_ui.windowTitle().contains(name + QStringLiteral(".qellp")); })) {
            return QSharedPointer<Workspace>();
        }
        return load(path + QStringLiteral(".qellp"));
    };

    // German: a point after a leading 0 is the decimal mark.
    startIn(QLocale::German);
    if (QTest::currentTestFailed()) {
        return;
    }
    m_ui.click(NavigateSetup);
    m_ui.click(NewButton);
    QVERIFY(m_ui.waitUntil([&] { return !chosen(m_ui.screen(), QuantitativeChoice); }));
    QVERIFY(m_ui.clickUntil(QuantitativeChoice, [&] { return chosen(m_ui.screen(), QuantitativeChoice); }));
    QVERIFY(m_ui.waitUntil([&] {
        const QImage before = m_ui.screen();
        return m_ui.click(StandardChoice),
               !UiSession::sameColor(m_ui.screen().pixel(TablePanelTitle), before.pixel(EmptySpot), 20);
    }));
    m_ui.drag(QuantitativeLayout.well(0, 0), QuantitativeLayout.well(2, 0));
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 2, 0));
    m_ui.click(FirstConcentration);
    m_ui.type(QStringLiteral("0.250"));
    m_ui.key(QStringLiteral("Return"));
    m_ui.settled(QStringLiteral("refused-german"));
    auto workspace = saveTo(QStringLiteral("Projekt speichern"), QStringLiteral("german-leading-zero"));
    QVERIFY(workspace);
    auto standards = workspace->item<Evaluation>()->standardCurve()->standardsModel();
    QCOMPARE(standards->data(standards->index(0), DataRoles::KnownConcentrationRole).toDouble(), 0.25);

    startIn(QLocale::English);
    if (QTest::currentTestFailed()) {
        return;
    }
    m_ui.newAssayWithStandards();
    if (QTest::currentTestFailed()) {
        return;
    }
    // Three new standards, none with a concentration. Return and Tab go on to
    // the next standard's field.
    m_ui.click(FirstConcentration);
    m_ui.type(QStringLiteral("1 000"));
    m_ui.key(QStringLiteral("Return"));
    m_ui.type(QStringLiteral("1.000.000"));
    m_ui.key(QStringLiteral("Tab"));
    m_ui.type(QStringLiteral("5x"));
    m_ui.click(EmptySpot);
    m_ui.settled(QStringLiteral("refused-concentrations"));

    // Three samples, each with the dilution a new sample has. The rows from the
    // last up: a reason shown under a row moves the rows below it.
    QVERIFY(m_ui.waitUntil([&] {
        return m_ui.click(SampleChoice),
               UiSession::sameColor(m_ui.screen().pixel(TablePanelTitle), SampleGrey);
    }));
    m_ui.drag(QuantitativeLayout.well(0, 2), QuantitativeLayout.well(2, 2));
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 2, 2));
    const auto retype = [&](QPoint field, const QString& text, const QString& end) {
        m_ui.click(field);
        m_ui.key(QStringLiteral("ctrl+a"));
        m_ui.type(text);
        if (end.isEmpty()) {
            m_ui.click(EmptySpot);
        } else {
            m_ui.key(end);
        }
    };
    retype(FirstDilution + QPoint(0, 2 * DilutionPitch), QStringLiteral("25 000"), QString());
    retype(FirstDilution + QPoint(0, DilutionPitch), QStringLiteral("5x"), QStringLiteral("Tab"));
    retype(FirstDilution, QStringLiteral("2.000,5"), QStringLiteral("Return"));
    m_ui.settled(QStringLiteral("refused-dilutions"));

    workspace = saveTo(QStringLiteral("Save Project"), QStringLiteral("refused-numbers"));
    QVERIFY(workspace);
    standards = workspace->dataModels()->oneModelByType(DataModel::Known);
    QVERIFY(standards && standards->rowCount() >= 3);
    for (int row = 0; row < 3; ++row) {
        const QVariant concentration =
            standards->data(standards->index(row), DataRoles::KnownConcentrationRole);
        QVERIFY2(!concentration.isValid(), qPrintable(concentration.toString()));
    }
    const auto samples = workspace->dataModels()->oneModelByType(DataModel::Unknown);
    QVERIFY(samples && samples->rowCount() >= 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(samples->data(samples->index(row), DataRoles::DilutionFactorRole).toDouble(), 1.0);
    }

    // A predefined 4PL curve: its parameters set, then refused texts typed
    // over them from the last up; "0,500" is a half.
    const QRgb withoutList = m_ui.screen().pixel(FittingPopupSpot);
    // The window may take the first click after the save dialog only as its activation.
    const auto listOpen = [&] {
        return !UiSession::sameColor(m_ui.screen().pixel(FittingPopupSpot), withoutList, 8);
    };
    QVERIFY(m_ui.waitUntil([&] {
        m_ui.click(FittingMethod);
        return UiSession::waitUntil(listOpen, qel::test::scaled(5000));
    }));
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i < 8; ++i) {
        keys << QStringLiteral("Up");
    }
    keys << QStringLiteral("Down") << QStringLiteral("Down") << QStringLiteral("Return");
    m_ui.xdotool(keys);
    QVERIFY(UiSession::waitUntil(
        [&] { return UiSession::sameColor(m_ui.screen().pixel(FittingPopupSpot), withoutList, 2); }));
    m_ui.click(EvaluationOptions);
    m_ui.settled(QStringLiteral("refused-view-options"));
    m_ui.click(PredefinedCurveOption);
    m_ui.key(QStringLiteral("Escape"));
    m_ui.settled();
    // Checked, the box is filled with the accent beside its tick. A click the
    // window took only as its activation is made again.
    const auto manual = [&] {
        return UiSession::sameColor(m_ui.screen().pixel(ManualCurve + QPoint(-4, -5)), Accent, 40);
    };
    QVERIFY(m_ui.waitUntil([&] {
        if (!manual()) {
            m_ui.click(ManualCurve);
        }
        return UiSession::waitUntil(manual, qel::test::scaled(5000));
    }));
    m_ui.settled(QStringLiteral("refused-manual-curve"));
    const QStringList set{QStringLiteral("1e308"), QStringLiteral("1282"), QStringLiteral("24851"),
                          QStringLiteral("0,500")};
    for (int parameter = 0; parameter < set.size(); ++parameter) {
        retype(FirstParameter + QPoint(0, parameter * ParameterPitch), set.at(parameter),
               QStringLiteral("Return"));
    }
    retype(FirstParameter + QPoint(0, 2 * ParameterPitch), QStringLiteral("1 000"), QString());
    retype(FirstParameter + QPoint(0, ParameterPitch), QStringLiteral("1.000,5"), QStringLiteral("Tab"));
    retype(FirstParameter, QStringLiteral("1e309"), QStringLiteral("Return"));
    m_ui.settled(QStringLiteral("refused-parameters"));

    workspace = saveTo(QStringLiteral("Save Project"), QStringLiteral("refused-parameters"));
    QVERIFY(workspace);
    const CurveFitter* fitter = workspace->item<Evaluation>()->standardCurve()->fitter()->fitterImpl();
    const QList<double> parameters{1e308, 1282, 24851, 0.5};
    for (int parameter = 0; parameter < parameters.size(); ++parameter) {
        QCOMPARE(fitter->parameter(parameter).value.toDouble(), parameters.at(parameter));
    }
}

QTEST_GUILESS_MAIN(TestUiReadoutLoss)
#include "tst_uireadoutloss.moc"
