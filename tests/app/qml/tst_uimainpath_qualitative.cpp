// The main path's qualitative assays: classes laid out and typed in the window,
// the classification plot against the tables, and the report's class marks.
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

void TestUiMainPath::typeFormula(QPoint box, const QString& text, const QString& leaveKey)
{
    // The editor dims the window behind it while it is open.
    const QRgb undimmed = m_ui.screen().pixel(EmptySpot);
    m_ui.click(box);
    QVERIFY(UiSession::waitUntil(
        [&] { return !UiSession::sameColor(m_ui.screen().pixel(EmptySpot), undimmed, 8); }));
    m_ui.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
    m_ui.xdotool({QStringLiteral("key"), leaveKey});
    if (leaveKey == QLatin1String("Escape")) {
        QVERIFY(UiSession::waitUntil(
            [&] { return UiSession::sameColor(m_ui.screen().pixel(EmptySpot), undimmed, 2); }));
    }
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
    // Tab leaves the formula as it leaves any field: the click right after it lands
    // (each click below is made once; a lost one fails the wait after it).
    typeFormula(InputFormula, QStringLiteral("RLU"), QStringLiteral("Tab"));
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
        if (!m_ui.clickUntil(choice, [&] {
                return UiSession::sameColor(m_ui.screen().pixel(QualitativePanelTitle), tableColor, 40);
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
    typeFormula(RuleFormula, QStringLiteral("POS>NEG"), QStringLiteral("Tab"));
    m_ui.click(SaveButton);
    QVERIFY(UiSession::waitUntil([&] { return m_ui.windowShown(QStringLiteral("Save Project")); }));
    QVERIFY(m_ui.keyIntoDialog(QStringLiteral("Save Project"), QStringLiteral("Escape")));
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
