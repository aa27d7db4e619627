// The user's main path through the real program with its QML interface, in a
// real X server (Xvfb) with the reader emulator found by discovery: a new
// workspace, a plate layout laid out by dragging, the integration time, a
// luminescence readout, the result plate, save and load. Input goes to the
// window as X mouse and key events (xdotool); every screen passed is saved as
// a PNG into the build folder. Any QML warning in the program's log fails.
#include "tst_uimainpath.h"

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
using namespace mainpath;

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
    // program ask first; Return keeps it, the button that says so discards it.
    m_ui.click(AssayName);
    m_ui.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
                  QStringLiteral("Discarded")});
    QVERIFY(m_ui.titleShows("Discarded (Unsaved*) ― Kelvor 96 App"));
    m_ui.click(NewButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Please Confirm")); }));
    m_ui.screen(QStringLiteral("new-workspace-confirmation"));
    QVERIFY(m_ui.keyIntoDialog(QStringLiteral("Please Confirm"), QStringLiteral("Return")));
    QVERIFY(m_ui.titleShows("Discarded (Unsaved*) ― Kelvor 96 App"));
    m_ui.click(NewButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Please Confirm")); }));
    QVERIFY(m_ui.giveUpInQuestion(QStringLiteral("Please Confirm")));
    QVERIFY(m_ui.titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));

    // The samples table; the panel beside the plate takes its colour. Choosing
    // it again changes nothing, so a click the new view missed is repeated.
    QVERIFY(m_ui.clickUntil(SampleTable, [&] {
        return UiSession::sameColor(m_ui.screen().pixel(SamplePanelTitle), SampleGrey);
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

void TestUiMainPath::chooseFittingMethod(int entry)
{
    const QRgb withoutList = m_ui.screen().pixel(FittingPopupSpot);
    m_ui.click(FittingMethod);
    QVERIFY(UiSession::waitUntil(
        [&] { return !UiSession::sameColor(m_ui.screen().pixel(FittingPopupSpot), withoutList, 8); }));
    m_ui.screen(QStringLiteral("setup-fitting-methods"));
    // Keys pick the entry whichever one the pointer highlights: up to the
    // first (the list does not wrap), then down to the entry.
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i < 8; ++i) {
        keys << QStringLiteral("Up");
    }
    for (int i = 0; i < entry; ++i) {
        keys << QStringLiteral("Down");
    }
    keys << QStringLiteral("Return");
    m_ui.xdotool(keys);
    // Until it has faded out, the list still takes clicks.
    QVERIFY(UiSession::waitUntil([&] {
        const QImage image = m_ui.screen();
        return UiSession::sameColor(image.pixel(FittingPopupSpot), withoutList, 2);
    }));
}

void TestUiMainPath::quantitativeAssay()
{
    // A quantitative assay: a new one has no fitting method, and its box asks for one.
    m_ui.newAssay(QuantitativeChoice);
    if (QTest::currentTestFailed()) {
        return;
    }
    // The letters in the box, in the dark style's white text.
    const auto boxText = [](const QImage& image) {
        return plotpixels::blobs(image, FittingMethodText, qRgb(0xff, 0xff, 0xff), 90, 4).size();
    };
    QVERIFY2(boxText(m_ui.settled(QStringLiteral("setup-no-fitting-method"))) >= 8,
             "the fitting method box stands empty");

    // Six standards in duplicate: two drags down columns 1 and 2 (each drag
    // starts again at the first standard); 1 to 32 ng/ml in doubling steps.
    // The panel beside the plate takes the chosen table's colour.
    const auto choose = [&](QPoint choice, std::function<bool(QRgb)> colored) {
        return m_ui.clickUntil(choice, [&] { return colored(m_ui.screen().pixel(TablePanelTitle)); });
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

    // Read without a fitting method: the plot has the standards and no curve, and
    // says why where the curve would be.
    m_ui.readPlate();
    QVERIFY(m_ui.wellShows(ResultPlate, 5, 1));
    QImage unfitted;
    QVERIFY2(UiSession::waitUntil([&] {
                 unfitted = m_ui.screen();
                 return plotpixels::blobs(unfitted, PlotArea, Warning, 40, 4).size() >= 8;
             }),
             "the plot does not say that no fitting method is chosen");
    m_ui.keep(unfitted, QStringLiteral("results-no-fitting-method"));
    QVERIFY(plotpixels::blobs(unfitted, PlotArea, Accent, 40, 200).isEmpty());
    // So do the standards' concentrations, in the table's last column, scrolled to.
    m_ui.xdotool({QStringLiteral("mousemove"), QString::number(StandardsTable.x()),
                  QString::number(StandardsTable.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                  QStringLiteral("15"), QStringLiteral("7")});
    QVERIFY2(UiSession::waitUntil([&] {
                 unfitted = m_ui.screen();
                 return plotpixels::blobs(unfitted, FirstStandardConcentration, qRgb(0xff, 0xff, 0xff), 90, 4)
                            .size() >= 12;
             }),
             "the standards' concentrations do not say that no fitting method is chosen");
    m_ui.keep(unfitted, QStringLiteral("results-no-fitting-method-standards"));

    // The 4PL function chosen now fits the readout already taken.
    m_ui.click(NavigateSetup);
    QVERIFY(m_ui.wellShows(QuantitativeLayout, 5, 1));
    chooseFittingMethod(2);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(boxText(m_ui.screen()) >= 8);
    m_ui.click(NavigateResults);
    QVERIFY(UiSession::waitUntil([&] {
        const QImage image = m_ui.screen();
        return plotpixels::blobs(image, PlotArea, Accent, 40, 200).size() > 0 &&
               plotpixels::blobs(image, PlotArea, Warning, 40, 4).isEmpty();
    }));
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

QTEST_GUILESS_MAIN(TestUiMainPath)
