// The user's main path through the real program with its QML interface, in a
// real X server (Xvfb) with the reader emulator found by discovery: a new
// workspace, a plate layout laid out by dragging, the integration time, a
// luminescence readout, the result plate, save and load. Input goes to the
// window as X mouse and key events (xdotool); every screen passed is saved as
// a PNG into the build folder. Any QML warning in the program's log fails.
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/evaluation.h"
#include "persistence/persistencehandler.h"
#include "plotpixels.h"
#include "readermodel.h"
#include "serialization/serializeable.h"
#include "uisession.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <cmath>
#include <functional>

using namespace ui;

namespace {
// Where the set-up and result screens put things (see uisession.h for the
// tool bar, the navigation and the plates).
const QPoint RapidPreset(620, 210);
const QPoint SampleTable(422, 602);
const QPoint AssayName(500, 66);
const QPoint SamplePanelTitle(1200, 652);
// The set-up of a quantitative assay: the table choices, the plate and the
// first standard's concentration; the result screen's standard-curve plot.
const QPoint QuantitativeChoice(568, 459);
const QPoint FittingMethod(514, 580);
// Inside the fitting methods' list only once it has opened fully.
const QPoint FittingPopupSpot(600, 786);
const QPoint TablePanelTitle(1125, 791);
const QPoint StandardChoice(428, 741);
const QPoint SampleChoice(505, 741);
const QPoint ClearChoice(938, 741);
const QPoint FirstConcentration(1099, 905);
const QPoint SmartValidation(406, 1291);
const QRect PlotArea(390, 828, 545, 405);
const QPoint PlotOptions(1327, 801);
const QPoint ShowSamplesOption(1150, 1014);
const QPoint LogarithmicOption(1150, 902);
const QPoint ResultsBlank(1050, 1088);
const QPoint ExportToggle(386, 1970);
const QPoint ExportFirstFormat(387, 1970);
const QPoint ExportSecondFormat(460, 1970);
// Above the collapsed export pane, inside the expanded one; and a spot of the
// pane below it, right of the buttons. Both show the pane's accent once it is open.
const QPoint ExportPaneOpenedSpot(1000, 1916);
const QPoint ExportPaneSpot(1000, 1990);
const Grid QuantitativeLayout{{457, 840}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};
// The set-up of a qualitative assay with three classes: the input formula,
// the top class's button that adds a class below it, the limits of the two
// lower classes, the plate, the tables and the validation rules below it.
const QPoint QualitativeChoice(675, 459);
const QPoint InputFormula(690, 572);
const QPoint AddClassBelowTop(897, 655);
const QPoint SecondClassTag(420, 783);
const QPoint SecondClassLimit(775, 845);
const QPoint ThirdClassLimit(775, 985);
const QPoint PositiveChoice(421, 1145);
const QPoint NegativeChoice(493, 1145);
const QPoint QualitativeSampleChoice(854, 1145);
const QPoint QualitativePanelTitle(1125, 1195);
const QPoint QualitativeSmartValidation(407, 1696);
const QPoint NewValidationRule(446, 1792);
const QPoint RuleSwitch(411, 1819);
const QPoint RuleName(520, 1816);
const QPoint RuleFormula(858, 1819);
// The classification plot's samples and controls, left of its legend.
const QRect MarkerArea(455, 833, 345, 375);
const Grid QualitativeLayout{{457, 1244}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};

// The export pane shows its formats: its accent reaches above the collapsed pane's top.
bool exportPaneOpen(const QImage& image)
{
    return UiSession::sameColor(image.pixel(ExportPaneOpenedSpot), image.pixel(ExportPaneSpot), 8);
}
} // namespace

class TestUiMainPath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void mainPath();
    void quantitativeAssay();
    void qualitativeAssay();
    void qualitativeAssayOpenedOverResults();

private:
    void typeFormula(QPoint box, const QString& text);
    void checkResultPlate(const QImage& image);
    void checkSavedFile(const QString& path);
    QSharedPointer<Workspace> load(const QString& path);
    void checkStandardCurve(const QString& screenName, const QString& savedFile, int standards, int samples);
    void checkClassificationPlot(const QString& screenName, const QString& savedFile);
    QString exportThrough(const QPoint& format, const QString& dialogTitle, const QString& path);
    // The written file's path, or an empty text when the export failed.
    void checkReport(const QString& pdf, const QStringList& expected);
    QString exportFile(const QPoint& format, const QString& dialogTitle, const QString& name,
                       const QString& suffix);
    // The marks of each class colour over the report's pages as rendered.
    QMap<QString, int> classMarksInReport(const QString& pdf);

    UiSession m_ui;
};

void TestUiMainPath::initTestCase()
{
    Serializeable::registerBuiltinTypes();
    m_ui.start();
}

void TestUiMainPath::cleanup()
{
    m_ui.shootIfFailed();
}

void TestUiMainPath::cleanupTestCase()
{
    m_ui.stop();
}

void TestUiMainPath::mainPath()
{
    m_ui.screen(QStringLiteral("start"));
    QCOMPARE(m_ui.windowTitle(), QStringLiteral("Untitled Assay (Unsaved) ― Kelvor 96 App"));

    // Name the assay, then ask for a new workspace: the unsaved name makes the
    // program ask first; OK discards it.
    m_ui.click(AssayName);
    m_ui.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
                  QStringLiteral("Discarded")});
    QVERIFY(m_ui.titleShows("Discarded (Unsaved*) ― Kelvor 96 App"));
    m_ui.click(NewButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Please Confirm")); }));
    m_ui.screen(QStringLiteral("new-workspace-confirmation"));
    QVERIFY(m_ui.keyIntoDialog(QStringLiteral("Please Confirm"), QStringLiteral("Return")));
    QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));

    // The samples table; the panel beside the plate takes its colour. Choosing
    // it again changes nothing, so a click the new view missed is repeated.
    QVERIFY(UiSession::waitUntil([&] {
        return m_ui.click(SampleTable),
               UiSession::sameColor(m_ui.screen().pixel(SamplePanelTitle), SampleGrey);
    }));
    m_ui.screen(QStringLiteral("setup-samples"));

    // A3 → A1 fills leftwards: samples 1, 2, 3 in A3, A2, A1; B1 → D1 fills
    // downwards: samples 1, 2, 3 in B1, C1, D1.
    m_ui.drag(LayoutPlate.well(0, 2), LayoutPlate.well(0, 0));
    QVERIFY(m_ui.wellShows(LayoutPlate, 0, 0));
    m_ui.drag(LayoutPlate.well(1, 0), LayoutPlate.well(3, 0));
    QVERIFY(m_ui.wellShows(LayoutPlate, 3, 0));
    const QImage layout = m_ui.screen(QStringLiteral("setup-plate-layout"));
    QVERIFY(!UiSession::wellFilled(layout, LayoutPlate, 1, 1));
    QVERIFY(!UiSession::wellFilled(layout, LayoutPlate, 0, 3));

    // The rapid integration time (100 ms): its segment takes the accent colour.
    m_ui.click(RapidPreset);
    QVERIFY(UiSession::waitUntil([&] {
        return UiSession::sameColor(m_ui.screen().pixel(RapidPreset + QPoint(-30, -8)), Accent, 30);
    }));
    m_ui.screen(QStringLiteral("setup-integration-time"));

    // The readout: start, the insert-plate prompt, continue; the program
    // shows the results when the reader has delivered.
    m_ui.readPlate(QStringLiteral("readout"));
    QVERIFY(m_ui.wellShows(ResultPlate, 3, 0));
    checkResultPlate(m_ui.screen(QStringLiteral("results")));

    // A well's details.
    m_ui.click(ResultPlate.well(1, 0));
    QVERIFY(UiSession::waitUntil([&] { return UiSession::wellFilled(m_ui.screen(), ResultPlate, 1, 3); }));
    m_ui.screen(QStringLiteral("results-well-details"));
    // A press outside closes the details.
    m_ui.click(EmptySpot);
    QVERIFY(UiSession::waitUntil([&] { return !UiSession::wellFilled(m_ui.screen(), ResultPlate, 1, 3); }));

    // Save as an assay file: the dialog offers the assay type, whose suffix
    // the program appends.
    const QString saved = QDir(m_ui.workDir()).filePath(QStringLiteral("ui-assay"));
    m_ui.click(SaveButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }));
    m_ui.screen(QStringLiteral("save-dialog"));
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Save Project"), saved));
    QVERIFY(m_ui.titleShows("Untitled Assay (ui-assay.qella) ― Kelvor 96 App"));
    checkSavedFile(saved + QStringLiteral(".qella"));

    // A new workspace, then load the file again: the results come back.
    m_ui.click(NewButton);
    QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    m_ui.click(OpenButton);
    QVERIFY(UiSession::waitUntil(
        [&] { return m_ui.windowShown(QStringLiteral("Select Protocol or Assay File")); }));
    m_ui.screen(QStringLiteral("open-dialog"));
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Select Protocol or Assay File"),
                                saved + QStringLiteral(".qella")));
    QVERIFY(m_ui.titleShows("Untitled Assay (ui-assay.qella) ― Kelvor 96 App"));
    m_ui.click(NavigateResults);
    QVERIFY(m_ui.wellShows(ResultPlate, 3, 0));
    checkResultPlate(m_ui.screen(QStringLiteral("results-loaded")));
    m_ui.click(NavigateSetup);
    QVERIFY(m_ui.wellShows(LayoutPlate, 3, 0));
    m_ui.screen(QStringLiteral("setup-loaded"));

    // The settings.
    m_ui.click(SettingsButton);
    // No view of the navigation is current while the settings show, and the
    // plate has gone from the work area.
    QVERIFY(UiSession::waitUntil([&] {
        const QImage image = m_ui.screen();
        return !UiSession::sameColor(image.pixel(NavigateSetup - QPoint(80, 0)), Accent, 30) &&
               UiSession::sameColor(image.pixel(LayoutPlate.well(7, 11) + LayoutPlate.probe),
                                    image.pixel(EmptySpot), 1);
    }));
    m_ui.screen(QStringLiteral("settings"));
}

QSharedPointer<Workspace> TestUiMainPath::load(const QString& path)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const auto workspace = handler.load();
    if (!workspace) {
        qWarning() << handler.error();
    }
    return workspace;
}

// The plot as drawn against the saved document's own fit: the standards'
// markers give the map from data to pixels (logarithmic x), the markers must
// lie on that map, and the curve's pixels must be where the fitted function
// puts them, sampled along the whole standard range.
void TestUiMainPath::checkStandardCurve(const QString& screenName, const QString& savedFile, int standards,
                                        int samples)
{
    using namespace plotpixels;
    const auto workspace = load(savedFile);
    QVERIFY(workspace);
    const auto evaluation = workspace->item<Evaluation>();
    QVERIFY(evaluation);
    const auto curve = evaluation->standardCurve();
    QVERIFY(curve && curve->standardsModel());
    QCOMPARE(curve->fittingMode(), StandardCurve::FourPLRegression);
    QTRY_VERIFY_WITH_TIMEOUT(!curve->isStale(), Wait);
    QVector<QPointF> points = curve->standardPoints();
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    QCOMPARE(points.size(), standards);

    const QRgb standardColor = curve->standardsModel()->background().rgb();
    // Whatever still lies over the plot on a busy machine (a view fading in, a
    // window closing) hides markers: the picture is taken once every marker shows.
    // The picture kept and checked is that one: a later one may again have
    // something over the plot.
    QImage image;
    QVERIFY(UiSession::waitUntil([&] {
        image = m_ui.screen();
        return blobs(image, PlotArea, standardColor, 20, 60).size() == standards &&
               blobs(image, PlotArea, SampleGrey, 6, 60).size() == samples;
    }));
    m_ui.keep(image, screenName);
    const QList<QPointF> standardMarkers = blobs(image, PlotArea, standardColor, 20, 60);
    QCOMPARE(standardMarkers.size(), standards);
    QList<double> xs, ys, xPixels, yPixels;
    for (int i = 0; i < standards; ++i) {
        xs << std::log10(points[i].x());
        ys << points[i].y();
        xPixels << standardMarkers[i].x();
        yPixels << standardMarkers[i].y();
    }
    const auto xMap = fitAxis(xs, xPixels);
    const auto yMap = fitAxis(ys, yPixels);
    QVERIFY(xMap && yMap);
    QVERIFY2(xMap->worstResidual < 2 && yMap->worstResidual < 2,
             "the standards are not where their values put them");
    QVERIFY(xMap->scale > 0 && yMap->scale < 0);

    const QList<QPointF> sampleMarkers = blobs(image, PlotArea, SampleGrey, 6, 60);
    QCOMPARE(sampleMarkers.size(), samples);
    const auto onMarker = [&](QPointF at) {
        for (const QPointF& marker : standardMarkers + sampleMarkers) {
            if (QLineF(marker, at).length() < 10) {
                return true;
            }
        }
        return false;
    };
    int sampled = 0;
    for (int i = 0; i <= 60; ++i) {
        const double u = xs.first() + (xs.last() - xs.first()) * i / 60;
        const QPointF at((*xMap)(u), (*yMap)(evaluation->standardCurveMapConcentration(std::pow(10.0, u))));
        if (onMarker(at)) {
            continue;
        }
        ++sampled;
        QVERIFY2(colorNear(image, at, Accent, 40, 3),
                 qPrintable(QStringLiteral("no curve at %1, %2").arg(at.x()).arg(at.y())));
    }
    QVERIFY(sampled > 30);
    // A sample's concentration comes from the curve, so its marker sits on it.
    for (const QPointF& marker : sampleMarkers) {
        const double u = (marker.x() - xMap->offset) / xMap->scale;
        const double y = (*yMap)(evaluation->standardCurveMapConcentration(std::pow(10.0, u)));
        QVERIFY2(std::abs(y - marker.y()) < 3,
                 qPrintable(QStringLiteral("sample at %1 off the curve").arg(marker.x())));
    }
}

QString TestUiMainPath::exportThrough(const QPoint& format, const QString& dialogTitle, const QString& path)
{
    const auto expanded = [&] {
        const QImage image = m_ui.screen();
        return exportPaneOpen(image);
    };
    // The window may take the first click after a dialog only as its
    // activation, and a click on a choice still sliding in may miss it: each
    // try opens the pane unless it is open, waits for it to rest and clicks.
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
        if (!expanded()) {
            m_ui.click(ExportToggle);
            if (!UiSession::waitUntil(expanded, qel::test::scaled(3000))) {
                continue;
            }
        }
        QImage before = m_ui.screen();
        UiSession::waitUntil(
            [&] {
                const QImage now = m_ui.screen();
                const bool resting = now == before;
                before = now;
                return resting;
            },
            qel::test::scaled(3000));
        m_ui.click(format);
        shown = UiSession::waitUntil([&] { return m_ui.windowShown(dialogTitle); }, qel::test::scaled(5000));
    }
    if (!shown) {
        return QString();
    }
    m_ui.screen(QStringLiteral("export-dialog"));
    if (!m_ui.typeIntoDialog(dialogTitle, path)) {
        return QString();
    }
    return path;
}

QString TestUiMainPath::exportFile(const QPoint& format, const QString& dialogTitle, const QString& name,
                                   const QString& suffix)
{
    const QString base = exportThrough(format, dialogTitle, QDir(m_ui.workDir()).filePath(name));
    if (base.isEmpty()) {
        return QString();
    }
    // The dialog appends the suffix of the chosen type.
    const QString file = base + suffix;
    const QByteArray written = QByteArray("Successfully wrote to ") + QUrl::fromLocalFile(file).toEncoded();
    return UiSession::waitUntil([&] { return m_ui.logContains(written); }) ? file : QString();
}

void TestUiMainPath::checkReport(const QString& pdf, const QStringList& expected)
{
    const QString text = UiSession::run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const QString& part : expected) {
        QVERIFY2(text.contains(part), qPrintable(part));
    }
}

void TestUiMainPath::quantitativeAssay()
{
    // A quantitative assay fitted with the 4PL function.
    m_ui.newAssay(QuantitativeChoice);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QRgb withoutList = m_ui.screen().pixel(FittingPopupSpot);
    m_ui.click(FittingMethod);
    QVERIFY(UiSession::waitUntil(
        [&] { return !UiSession::sameColor(m_ui.screen().pixel(FittingPopupSpot), withoutList, 8); }));
    m_ui.screen(QStringLiteral("setup-fitting-methods"));
    // Keys pick the entry whichever one the pointer highlights: up to the
    // first (the list does not wrap), then two down to 4PL.
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i < 8; ++i) {
        keys << QStringLiteral("Up");
    }
    keys << QStringLiteral("Down") << QStringLiteral("Down") << QStringLiteral("Return");
    m_ui.xdotool(keys);
    // Until it has faded out, the list still takes clicks.
    QVERIFY(UiSession::waitUntil([&] {
        const QImage image = m_ui.screen();
        return UiSession::sameColor(image.pixel(FittingPopupSpot), withoutList, 2);
    }));

    // Six standards in duplicate: two drags down columns 1 and 2 (each drag
    // starts again at the first standard); 1 to 32 ng/ml in doubling steps.
    // The panel beside the plate takes the chosen table's colour.
    const auto choose = [&](QPoint choice, std::function<bool(QRgb)> colored) {
        return UiSession::waitUntil(
            [&] { return m_ui.click(choice), colored(m_ui.screen().pixel(TablePanelTitle)); });
    };
    QVERIFY(choose(StandardChoice, [&](QRgb title) {
        return !UiSession::sameColor(title, m_ui.screen().pixel(EmptySpot), 20);
    }));
    m_ui.drag(QuantitativeLayout.well(0, 0), QuantitativeLayout.well(5, 0));
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 5, 0));
    m_ui.drag(QuantitativeLayout.well(0, 1), QuantitativeLayout.well(5, 1));
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 5, 1));
    m_ui.click(FirstConcentration);
    for (const QString& entry :
         {QStringLiteral("1"), QStringLiteral("ng/ml"), QStringLiteral("2"), QStringLiteral("4"),
          QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")}) {
        m_ui.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), entry});
        m_ui.xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    }
    // Four samples down column 4 (B4..E4), and the smart validation.
    QVERIFY(choose(SampleChoice, [](QRgb title) { return UiSession::sameColor(title, SampleGrey); }));
    m_ui.drag(QuantitativeLayout.well(1, 3), QuantitativeLayout.well(4, 3));
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 4, 3));
    m_ui.click(SmartValidation);
    QVERIFY(UiSession::waitUntil(
        [&] { return plotpixels::colorNear(m_ui.screen(), SmartValidation, Accent, 40, 8); }));
    m_ui.screen(QStringLiteral("setup-quantitative"));

    m_ui.readPlate();
    QVERIFY(m_ui.wellShows(ResultPlate, 5, 1));
    QVERIFY(UiSession::waitUntil(
        [&] { return plotpixels::blobs(m_ui.screen(), PlotArea, Accent, 40, 200).size() > 0; }));
    m_ui.screen(QStringLiteral("results-quantitative"));

    // The plot options: the samples too, on a logarithmic concentration axis.
    m_ui.click(PlotOptions);
    QVERIFY(UiSession::waitUntil([&] {
        const QImage image = m_ui.screen();
        return !UiSession::sameColor(image.pixel(ShowSamplesOption), image.pixel(ResultsBlank), 8);
    }));
    m_ui.screen(QStringLiteral("results-plot-options"));
    m_ui.click(ShowSamplesOption);
    m_ui.click(LogarithmicOption);
    m_ui.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(UiSession::waitUntil(
        [&] { return plotpixels::blobs(m_ui.screen(), PlotArea, SampleGrey, 6, 60).size() == 4; }));

    // Saved, the document's own fit is what the plot draws.
    const QString saved = QDir(m_ui.workDir()).filePath(QStringLiteral("quantitative"));
    m_ui.click(SaveButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }));
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Save Project"), saved));
    QVERIFY(m_ui.titleShows("Untitled Assay (quantitative.qella) ― Kelvor 96 App"));
    checkStandardCurve(QStringLiteral("results-standard-curve"), saved + QStringLiteral(".qella"), 6, 4);
    if (QTest::currentTestFailed()) {
        return;
    }

    // The first standard leaves the layout: the curve is fitted again to five.
    const QRgb standardColor = load(saved + QStringLiteral(".qella"))
                                   ->item<Evaluation>()
                                   ->standardCurve()
                                   ->standardsModel()
                                   ->background()
                                   .rgb();
    m_ui.click(NavigateSetup);
    // The plate shows once the Setup view has faded in; only then does the
    // click land on Clear, whose panel leaves the samples' colour.
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 5, 1));
    QVERIFY(choose(ClearChoice, [](QRgb title) { return !UiSession::sameColor(title, SampleGrey); }));
    m_ui.drag(QuantitativeLayout.well(0, 0), QuantitativeLayout.well(0, 1));
    QVERIFY(UiSession::waitUntil(
        [&] { return !UiSession::wellFilled(m_ui.screen(), QuantitativeLayout, 0, 1); }));
    m_ui.screen(QStringLiteral("setup-standard-removed"));
    m_ui.click(NavigateResults);
    QVERIFY(UiSession::waitUntil(
        [&] { return plotpixels::blobs(m_ui.screen(), PlotArea, standardColor, 20, 60).size() == 5; }));
    const QString refitted = QDir(m_ui.workDir()).filePath(QStringLiteral("refitted"));
    m_ui.click(SaveButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }));
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Save Project"), refitted));
    QVERIFY(m_ui.titleShows("Untitled Assay (refitted.qella) ― Kelvor 96 App"));
    checkStandardCurve(QStringLiteral("results-refitted"), refitted + QStringLiteral(".qella"), 5, 4);
    if (QTest::currentTestFailed()) {
        return;
    }

    // The tables and the validation further down.
    m_ui.xdotool({QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("1200"),
                  QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("15"),
                  QStringLiteral("5")});
    m_ui.settled(QStringLiteral("results-tables"));
    m_ui.xdotool(
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("15"), QStringLiteral("4")});

    // A cancelled export asks nothing more and writes nothing.
    const QByteArray failed("Failed to write to");
    m_ui.click(ExportToggle);
    QVERIFY(UiSession::waitUntil([&] {
        const QImage image = m_ui.screen();
        return exportPaneOpen(image);
    }));
    m_ui.screen(QStringLiteral("results-export-pane"));
    m_ui.click(ExportFirstFormat);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Export As PDF")); }));
    QVERIFY(m_ui.keyIntoDialog(QStringLiteral("Export As PDF"), QStringLiteral("Escape")));
    m_ui.click(ExportToggle);

    // PDF and CSV through the pane and its dialogs.
    const QString pdf = exportFile(ExportFirstFormat, QStringLiteral("Export As PDF"),
                                   QStringLiteral("report"), QStringLiteral(".pdf"));
    QVERIFY(!pdf.isEmpty());
    checkReport(pdf, {QStringLiteral("Fitting Properties"), QStringLiteral("R²"), QStringLiteral("Standards"),
                      QStringLiteral("Samples"), QStringLiteral("Sample 4")});
    const QString csv = exportFile(ExportSecondFormat, QStringLiteral("Export As CSV"),
                                   QStringLiteral("table"), QStringLiteral(".csv"));
    QVERIFY(!csv.isEmpty());
    QVERIFY(!m_ui.log().contains(failed));

    // Each sample row's concentration is the refitted curve's reading of its value.
    const QString rows = UiSession::run(
        QStringLiteral("python3"), {QStringLiteral("-c"),
                                    QStringLiteral("import csv, sys\n"
                                                   "for row in csv.reader(open(sys.argv[1], newline='')):\n"
                                                   "    if len(row) > 7 and row[1].startswith('Sample '):\n"
                                                   "        print(row[1], row[3], row[7])\n"),
                                    csv});
    QFile::copy(csv, QDir(m_ui.shotDir()).filePath(QStringLiteral("table.csv")));
    const QStringList lines = rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    const auto workspace = load(refitted + QStringLiteral(".qella"));
    QVERIFY(workspace);
    const auto curve = workspace->item<Evaluation>()->standardCurve();
    QTRY_VERIFY_WITH_TIMEOUT(!curve->isStale(), Wait);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '));
        QCOMPARE(fields.size(), 4);
        const double measured = fields[2].toDouble();
        const double concentration = fields[3].toDouble();
        QVERIFY2(std::abs(concentration - curve->concentration(measured)) < 0.002 * concentration + 0.001,
                 qPrintable(line));
    }
}

void TestUiMainPath::typeFormula(QPoint box, const QString& text)
{
    // The editor dims the window behind it while it is open.
    const QRgb undimmed = m_ui.screen().pixel(EmptySpot);
    m_ui.click(box);
    QVERIFY(UiSession::waitUntil(
        [&] { return !UiSession::sameColor(m_ui.screen().pixel(EmptySpot), undimmed, 8); }));
    m_ui.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
    m_ui.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(UiSession::waitUntil(
        [&] { return UiSession::sameColor(m_ui.screen().pixel(EmptySpot), undimmed, 2); }));
}

namespace {
// The qualitative assay's plate: positive control in H1, H2, negative control
// in A1, A2, twelve samples filled down C1 to F3; three classes above
// POS*0.85, above (POS+NEG)/2 and below.
struct QualitativeExpectation
{
    double positive = 0;
    double negative = 0;
    QList<double> samples; // by sample number
    double upperLimit() const { return positive * 0.85; }
    double lowerLimit() const { return (positive + negative) / 2; }
    QString classOf(double value) const
    {
        return value >= upperLimit()   ? QStringLiteral("Positive")
               : value >= lowerLimit() ? QStringLiteral("Intermediate")
                                       : QStringLiteral("Negative");
    }
    static QualitativeExpectation fromReader()
    {
        const QVector<float> map = qel::emulator::ReaderModel::standard().plateMap;
        QualitativeExpectation e;
        e.positive = (map.at(84) + map.at(85)) / 2.0;
        e.negative = (map.at(0) + map.at(1)) / 2.0;
        for (int column = 0; column < 3; ++column) {
            for (int row = 2; row < 6; ++row) {
                e.samples << map.at(row * 12 + column);
            }
        }
        return e;
    }
};
} // namespace

void TestUiMainPath::checkClassificationPlot(const QString& screenName, const QString& savedFile)
{
    using namespace plotpixels;
    const QualitativeExpectation expected = QualitativeExpectation::fromReader();
    const auto workspace = load(savedFile);
    QVERIFY(workspace);
    const auto controlColor = [&](const QString& shortName) {
        for (const auto& model : workspace->dataModels()->modelsByType(DataModel::Label)) {
            if (model->shortName() == shortName) {
                return model->background().rgb();
            }
        }
        return QRgb(0);
    };
    // The samples' dots (15 pixels) in the colours of their classes.
    const QMap<QString, QRgb> classColors{{QStringLiteral("Positive"), qRgb(0xff, 0x4d, 0x56)},
                                          {QStringLiteral("Intermediate"), qRgb(0xfc, 0xd7, 0x66)},
                                          {QStringLiteral("Negative"), qRgb(0xc4, 0xd6, 0x9b)}};
    QList<QPointF> positive, negative;
    QList<QPair<QPointF, QString>> dots;
    const auto readMarkers = [&](const QImage& image) {
        // The controls' bubbles (36 pixels) at their means, left of the samples.
        positive = blobs(image, MarkerArea, controlColor(QStringLiteral("POS")), 12, 500);
        negative = blobs(image, MarkerArea, controlColor(QStringLiteral("NEG")), 12, 500);
        dots.clear();
        if (positive.size() != 1 || negative.size() != 1) {
            return false;
        }
        const auto isBubble = [&](QPointF at) {
            return QLineF(at, positive.first()).length() < 20 || QLineF(at, negative.first()).length() < 20;
        };
        for (auto it = classColors.cbegin(); it != classColors.cend(); ++it) {
            for (const QPointF& at : blobs(image, MarkerArea, it.value(), 12, 40)) {
                if (!isBubble(at)) {
                    dots.append({at, it.key()});
                }
            }
        }
        return dots.size() == expected.samples.size();
    };
    // Whatever still lies over the plot on a busy machine (the dialog just
    // closed, a view fading in) hides markers: the picture checked and kept is
    // the first that shows them all.
    QImage image;
    UiSession::waitUntil([&] { return readMarkers(image = m_ui.screen()); });
    m_ui.keep(image, screenName);
    QCOMPARE(positive.size(), 1);
    QCOMPARE(negative.size(), 1);
    QCOMPARE(dots.size(), expected.samples.size());
    std::sort(dots.begin(), dots.end(),
              [](const auto& a, const auto& b) { return a.first.x() < b.first.x(); });
    QVERIFY2(positive.first().x() < dots.first().first.x() && negative.first().x() < dots.first().first.x(),
             "the controls are not left of the samples");

    // Left to right by sample number, each at its input value and in its class.
    QList<double> numbers, values, xPixels, yPixels{positive.first().y(), negative.first().y()};
    QList<double> yValues{expected.positive, expected.negative};
    for (int i = 0; i < dots.size(); ++i) {
        numbers << i + 1;
        xPixels << dots[i].first.x();
        yValues << expected.samples.at(i);
        yPixels << dots[i].first.y();
        QCOMPARE(dots[i].second, expected.classOf(expected.samples.at(i)));
    }
    const auto xMap = fitAxis(numbers, xPixels);
    const auto yMap = fitAxis(yValues, yPixels);
    QVERIFY(xMap && yMap);
    QVERIFY2(xMap->worstResidual < 2 && xMap->scale > 0, "the samples are not in the order of their numbers");
    QVERIFY2(yMap->worstResidual < 2 && yMap->scale < 0, "a marker is not at its input value");
}

void TestUiMainPath::qualitativeAssay()
{
    const QualitativeExpectation expected = QualitativeExpectation::fromReader();
    // A qualitative assay: the reading is the input; a third class between
    // the two given ones, and the limits over the controls' means.
    m_ui.newAssay(QualitativeChoice);
    if (QTest::currentTestFailed()) {
        return;
    }
    typeFormula(InputFormula, QStringLiteral("RLU"));
    m_ui.click(AddClassBelowTop);
    QVERIFY(UiSession::waitUntil([&] {
        return UiSession::sameColor(m_ui.screen().pixel(SecondClassTag), qRgb(0xfc, 0xd7, 0x66), 12);
    }));
    typeFormula(SecondClassLimit, QStringLiteral("POS*0.85"));
    typeFormula(ThirdClassLimit, QStringLiteral("(POS+NEG)/2"));

    // The controls and the samples on the plate.
    // The panel beside the plate takes the chosen table's colour; a click the
    // view missed is repeated before anything is dragged.
    const auto choose = [&](QPoint choice, QRgb tableColor, QPoint from, QPoint to, int row, int column) {
        if (!UiSession::waitUntil([&] {
                return m_ui.click(choice),
                       UiSession::sameColor(m_ui.screen().pixel(QualitativePanelTitle), tableColor, 40);
            })) {
            return false;
        }
        m_ui.drag(from, to);
        return m_ui.wellShows(QualitativeLayout, row, column);
    };
    QVERIFY(choose(PositiveChoice, qRgb(0xff, 0x4d, 0x56), QualitativeLayout.well(7, 0),
                   QualitativeLayout.well(7, 1), 7, 1));
    QVERIFY(choose(NegativeChoice, qRgb(0xc4, 0xd6, 0x9b), QualitativeLayout.well(0, 0),
                   QualitativeLayout.well(0, 1), 0, 1));
    QVERIFY(choose(QualitativeSampleChoice, SampleGrey, QualitativeLayout.well(2, 0),
                   QualitativeLayout.well(5, 2), 5, 2));

    // The smart rules and one rule of the user's own.
    m_ui.click(QualitativeSmartValidation);
    QVERIFY(UiSession::waitUntil(
        [&] { return plotpixels::colorNear(m_ui.screen(), QualitativeSmartValidation, Accent, 40, 8); }));
    m_ui.click(NewValidationRule);
    QVERIFY(UiSession::waitUntil(
        [&] { return plotpixels::colorNear(m_ui.screen(), RuleSwitch, Accent, 40, 8); }));
    m_ui.click(RuleName);
    m_ui.xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("Controls")});
    typeFormula(RuleFormula, QStringLiteral("POS>NEG"));
    m_ui.screen(QStringLiteral("setup-qualitative"));

    m_ui.readPlate();
    QVERIFY(m_ui.wellShows(ResultPlate, 5, 2));
    QVERIFY(UiSession::waitUntil([&] {
        return plotpixels::blobs(m_ui.screen(), MarkerArea, qRgb(0xfc, 0xd7, 0x66), 12, 40).size() == 3;
    }));
    const QString saved = QDir(m_ui.workDir()).filePath(QStringLiteral("qualitative"));
    m_ui.click(SaveButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }));
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Save Project"), saved));
    QVERIFY(m_ui.titleShows("Untitled Assay (qualitative.qella) ― Kelvor 96 App"));
    checkClassificationPlot(QStringLiteral("results-qualitative"), saved + QStringLiteral(".qella"));
    if (QTest::currentTestFailed()) {
        return;
    }

    // A sample's details from its dot: the last one right is sample 12.
    const QImage plot = m_ui.screen();
    const QList<QPointF> positives = plotpixels::blobs(plot, MarkerArea, qRgb(0xff, 0x4d, 0x56), 12, 40);
    QVERIFY(!positives.isEmpty());
    const QPoint dot = positives.last().toPoint();
    m_ui.click(dot);
    QVERIFY(UiSession::waitUntil([&] {
        return !UiSession::sameColor(m_ui.screen().pixel(dot + QPoint(40, -40)),
                                     plot.pixel(dot + QPoint(40, -40)), 8);
    }));
    m_ui.screen(QStringLiteral("results-qualitative-sample-details"));
    m_ui.click(EmptySpot);
    QVERIFY(UiSession::waitUntil([&] {
        return UiSession::sameColor(m_ui.screen().pixel(dot + QPoint(40, -40)),
                                    plot.pixel(dot + QPoint(40, -40)), 2);
    }));

    // The report names the classes and the rules' verdicts.
    const QString pdf = exportFile(ExportFirstFormat, QStringLiteral("Export As PDF"),
                                   QStringLiteral("qualitative"), QStringLiteral(".pdf"));
    QVERIFY(!pdf.isEmpty());
    checkReport(pdf, {QStringLiteral("Positive"), QStringLiteral("Intermediate"), QStringLiteral("Negative"),
                      QStringLiteral("Sample 12"), QStringLiteral("Smart Validation"),
                      QStringLiteral("Controls")});

    // The classes and the validation verdicts as the CSV export writes them.
    const QString csv = exportFile(ExportSecondFormat, QStringLiteral("Export As CSV"),
                                   QStringLiteral("qualitative"), QStringLiteral(".csv"));
    QVERIFY(!csv.isEmpty());
    QFile::copy(csv, QDir(m_ui.shotDir()).filePath(QStringLiteral("qualitative.csv")));
    const QString rows = UiSession::run(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, sys\n"
                        "columns = {}\n"
                        "for row in csv.reader(open(sys.argv[1], newline='')):\n"
                        "    if 'Input Value' in row:\n"
                        "        columns = {name: i for i, name in enumerate(row)}\n"
                        "    elif columns and len(row) > 2 and row[1].startswith('Sample '):\n"
                        "        print('|'.join(['sample', row[1], row[columns['Input Value']],\n"
                        "                        row[columns['Result']]]))\n"
                        "    elif len(row) >= 2 and row[1] in ('Pass', 'Fail'):\n"
                        "        print('verdict|' + row[0] + '|' + row[1])\n"),
         csv});
    QStringList samples;
    QMap<QString, QString> verdicts;
    for (const QString& line : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.first() == QLatin1String("sample")) {
            samples << line;
            QCOMPARE(fields.size(), 4);
            const int number = fields[1].mid(7).toInt();
            QVERIFY2(number >= 1 && number <= expected.samples.size(), qPrintable(line));
            const double value = expected.samples.at(number - 1);
            QCOMPARE(fields[2].toDouble(), value);
            QCOMPARE(fields[3], expected.classOf(value));
        } else {
            verdicts.insert(fields[1], fields[2]);
        }
    }
    QCOMPARE(samples.size(), expected.samples.size());
    QCOMPARE(verdicts.value(QStringLiteral("Smart Validation")), QStringLiteral("Pass"));
    QCOMPARE(verdicts.value(QStringLiteral("Custom Validation")), QStringLiteral("Pass"));
    QCOMPARE(verdicts.value(QStringLiteral("Controls")), QStringLiteral("Pass"));
}

void TestUiMainPath::checkResultPlate(const QImage& image)
{
    const QList<QPoint> assigned{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {3, 0}};
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 12; ++column) {
            const bool filled = UiSession::wellFilled(image, ResultPlate, row, column);
            QVERIFY2(filled == assigned.contains(QPoint(row, column)),
                     qPrintable(QStringLiteral("well %1%2").arg(QChar('A' + row)).arg(column + 1)));
        }
    }
}

void TestUiMainPath::checkSavedFile(const QString& path)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const auto workspace = handler.load();
    QVERIFY2(workspace, qPrintable(handler.error()));
    const auto plate = workspace->plates()->first();
    QVERIFY(plate && plate->currentMeasurement());
    const auto layout = plate->layout();
    // Fill order: A3, A2, A1 are samples 1..3 (rows 0..2), B1, C1, D1 samples 1..3 again.
    const QMap<int, int> rows{{2, 0}, {1, 1}, {0, 2}, {12, 0}, {24, 1}, {36, 2}};
    const QVector<float> emulated = qel::emulator::ReaderModel::standard().plateMap;
    const QList<double> values = plate->currentMeasurement()->values();
    QCOMPARE(values.size(), 96);
    for (int well = 0; well < 96; ++well) {
        if (rows.contains(well)) {
            QCOMPARE(layout->assignedRow(well, DataRoles::ShortNameRole), rows.value(well));
            QCOMPARE(values.at(well), double(emulated.at(well)));
        } else {
            QVERIFY2(std::isnan(values.at(well)), qPrintable(QString::number(well)));
        }
    }
    QCOMPARE(plate->currentMeasurement()->method(), Measurement::Luminescence);
}

QMap<QString, int> TestUiMainPath::classMarksInReport(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    UiSession::run(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf, prefix});
    const QFileInfo info(pdf);
    const QStringList pages =
        QDir(info.absolutePath())
            .entryList({info.fileName() + QStringLiteral("-page*.png")}, QDir::Files, QDir::Name);
    const QMap<QString, QRgb> classColors{{QStringLiteral("Positive"), qRgb(0xff, 0x4d, 0x56)},
                                          {QStringLiteral("Intermediate"), qRgb(0xfc, 0xd7, 0x66)},
                                          {QStringLiteral("Negative"), qRgb(0xc4, 0xd6, 0x9b)}};
    QMap<QString, int> marks;
    for (const QString& page : pages) {
        const QImage image(QDir(info.absolutePath()).filePath(page));
        for (auto it = classColors.cbegin(); it != classColors.cend(); ++it) {
            marks[it.key()] += plotpixels::blobs(image, image.rect(), it.value(), 12, 20).size();
        }
    }
    return marks;
}

void TestUiMainPath::qualitativeAssayOpenedOverResults()
{
    // The assay saved and reported above, opened again while the results show:
    // the plot is drawn from the opened data, and so is a report of it.
    const QString saved = QDir(m_ui.workDir()).filePath(QStringLiteral("qualitative.qella"));
    const QString reference = QDir(m_ui.workDir()).filePath(QStringLiteral("qualitative.pdf"));
    if (!QFile::exists(saved) || !QFile::exists(reference)) {
        QSKIP("needs the qualitative assay saved and reported before");
    }
    m_ui.click(NavigateResults);
    m_ui.click(OpenButton);
    QVERIFY(UiSession::waitUntil(
        [&] { return m_ui.windowShown(QStringLiteral("Select Protocol or Assay File")); }));
    QVERIFY(m_ui.typeIntoDialog(QStringLiteral("Select Protocol or Assay File"), saved));
    QVERIFY(m_ui.titleShows("Untitled Assay (qualitative.qella) ― Kelvor 96 App"));
    checkClassificationPlot(QStringLiteral("results-qualitative-opened"), saved);
    if (QTest::currentTestFailed()) {
        return;
    }

    const QString pdf = exportFile(ExportFirstFormat, QStringLiteral("Export As PDF"),
                                   QStringLiteral("qualitative-opened"), QStringLiteral(".pdf"));
    QVERIFY(!pdf.isEmpty());
    const QMap<QString, int> expected = classMarksInReport(reference);
    QVERIFY2(expected.value(QStringLiteral("Intermediate")) >= 3, "the first report shows no classes");
    QCOMPARE(classMarksInReport(pdf), expected);
}

QTEST_GUILESS_MAIN(TestUiMainPath)
#include "tst_uimainpath.moc"
