// The real program in an X server: the release notes of a first start; a
// readout whose reader is unplugged (the emulator killed) while it reads and
// plugged in again while the Readout view shows, with the earlier results
// kept, saved as an assay; a column of standards typed with Enter; and numbers
// typed as an English and a French user write them, saved as meant.
#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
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
    void numbersTypedAsMeant();

private:
    QSharedPointer<Workspace> load(const QString& path);
    void saveAs(const QString& name);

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
    const int connections = m_ui.log().count("Connected to device.");
    m_ui.readPlate(QStringLiteral("second-readout"));
    m_ui.killEmulator();
    m_ui.screen(QStringLiteral("reader-unplugged"));
    // Plugged in again while the Readout view shows: the program binds it
    // and begins a readout of its own, which only asks for the plate.
    m_ui.startEmulator();
    QVERIFY(m_ui.waitUntil([&] { return m_ui.log().count("Connected to device.") > connections; },
                           qel::test::scaled(120000)));
    m_ui.screen(QStringLiteral("reader-back"));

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
    QVERIFY(m_ui.clickUntil(KineticChoice, [&] {
        return UiSession::sameColor(m_ui.screen().pixel(KineticChoice + QPoint(20, 0)), Accent, 30);
    }));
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
    QVERIFY(m_ui.clickUntil(QuantitativeChoice, [&] {
        return UiSession::sameColor(m_ui.screen().pixel(QuantitativeChoice - QPoint(45, 0)), Accent, 30);
    }));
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

QTEST_GUILESS_MAIN(TestUiReadoutLoss)
#include "tst_uireadoutloss.moc"
