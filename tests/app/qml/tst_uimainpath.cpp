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
#include "testtime.h"
#include "workspace/workspace.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {
const int Wait = qel::test::waitBound();

// Where the views put things in the 1400 × 800 window (the window's layout is
// fixed: tool bar 60, navigation 280, screen margins 50).
const QPoint NewButton(30, 50);
const QPoint OpenButton(30, 110);
const QPoint SaveButton(30, 170);
const QPoint SettingsButton(30, 1750);
const QPoint NavigateSetup(160, 102);
const QPoint NavigateReadout(160, 164);
const QPoint NavigateResults(160, 226);
const QPoint RapidPreset(620, 166);
const QPoint SampleTable(422, 470);
const QPoint AssayName(500, 66);
const QPoint SamplePanelTitle(1200, 520);
const QPoint ReadoutButton(570, 190);
const QPoint ReadoutButtonEdge(546, 181);
const QPoint EmptySpot(1250, 740);
const QRgb SampleGrey = qRgb(0x7f, 0x7f, 0x7f);
// The dark style's accent: selected choices and the readout's main button.
const QRgb Accent = qRgb(0x94, 0xc4, 0xff);

struct Grid
{
    QPointF a1;
    QPointF pitch;
    QRgb fill;    // an empty well
    QPoint probe; // from a well's centre to a point clear of its label
    QPoint well(int row, int column) const
    {
        return QPointF(a1.x() + column * pitch.x(), a1.y() + row * pitch.y()).toPoint();
    }
};
const Grid LayoutPlate{{457, 569}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};
// The set-up of a quantitative assay: the table choices, the plate and the
// first standard's concentration; the result screen's standard-curve plot.
const QPoint QuantitativeChoice(568, 371);
const QPoint FittingMethod(514, 484);
// Inside the fitting methods' list only once it has opened fully.
const QPoint FittingPopupSpot(600, 690);
const QPoint TablePanelTitle(1125, 643);
const QPoint StandardChoice(428, 593);
const QPoint SampleChoice(505, 593);
const QPoint ClearChoice(938, 593);
const QPoint FirstConcentration(1099, 757);
const QPoint SmartValidation(406, 1099);
const QRect PlotArea(390, 740, 545, 405);
const QPoint PlotOptions(1327, 713);
const QPoint ShowSamplesOption(1150, 926);
const QPoint LogarithmicOption(1150, 814);
const QPoint ResultsBlank(1050, 1000);
const QPoint ExportToggle(386, 1770);
const QPoint ExportFirstFormat(387, 1770);
const QPoint ExportSecondFormat(460, 1770);
const Grid QuantitativeLayout{{457, 692}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};
// The set-up of a qualitative assay with three classes: the input formula,
// the top class's button that adds a class below it, the limits of the two
// lower classes, the plate, the tables and the validation rules below it.
const QPoint QualitativeChoice(675, 371);
const QPoint InputFormula(690, 484);
const QPoint AddClassBelowTop(897, 567);
const QPoint SecondClassTag(420, 695);
const QPoint SecondClassLimit(775, 757);
const QPoint ThirdClassLimit(775, 897);
const QPoint PositiveChoice(421, 1013);
const QPoint NegativeChoice(493, 1013);
const QPoint QualitativeSampleChoice(854, 1013);
const QPoint QualitativePanelTitle(1125, 1063);
const QPoint QualitativeSmartValidation(407, 1520);
const QPoint NewValidationRule(446, 1616);
const QPoint RuleSwitch(411, 1643);
const QPoint RuleName(520, 1640);
const QPoint RuleFormula(858, 1643);
// The classification plot's samples and controls, left of its legend.
const QRect MarkerArea(455, 745, 345, 375);
const Grid QualitativeLayout{{457, 1112}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};
const Grid ResultPlate{{469, 272}, {51.0, 48.14}, qRgb(0x22, 0x22, 0x22), {-18, 0}};

bool isQmlProblem(const QByteArray& line)
{
    static const QRegularExpression problem(
        QStringLiteral("qrc:/|QML |TypeError|ReferenceError|Binding loop|unregistered datatype|"
                       "is not installed|Cannot assign|Unable to assign|is not a type"));
    return problem.match(QString::fromUtf8(line)).hasMatch();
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

private:
    void typeFormula(QPoint box, const QString& text);
    QString windowTitle();
    bool windowShown(const QString& title);
    static bool wellFilled(const QImage& image, const Grid& plate, int row, int column);
    bool titleShows(const char* title);
    void newAssay(QPoint evaluationTemplate);
    bool wellShows(const Grid& plate, int row, int column);
    static bool waitUntil(const std::function<bool()>& condition, int timeout = Wait);
    void checkResultPlate(const QImage& image);
    void checkSavedFile(const QString& path);
    void readPlate(const QString& shots = QString());
    QSharedPointer<Workspace> load(const QString& path);
    void checkStandardCurve(const QImage& image, const QString& savedFile, int standards, int samples);
    void checkClassificationPlot(const QImage& image, const QString& savedFile);
    QString exportThrough(const QPoint& format, const QString& dialogTitle, const QString& path);
    // The written file's path, or an empty text when the export failed.
    void checkReport(const QString& pdf, const QStringList& expected);
    QString exportFile(const QPoint& format, const QString& dialogTitle, const QString& name,
                       const QString& suffix);
    QString run(const QString& program, const QStringList& arguments);
    void startProgram();
    QProcessEnvironment xEnvironment() const;
    void xdotool(const QStringList& arguments);
    bool click(QPoint at);
    void drag(QPoint from, QPoint to);
    void typeLine(const QString& text);
    QImage screen(const QString& name = QString());
    bool logContains(const QByteArray& text);
    static bool sameColor(QRgb a, QRgb b, int tolerance = 12);
    void checkNoQmlProblems();

    QTemporaryDir m_dir;
    QString m_display;
    QString m_shots;
    QProcess m_xvfb;
    QProcess m_emulator;
    QProcess m_app;
    QByteArray m_log;
    int m_shotCount = 0;
};

void TestUiMainPath::initTestCase()
{
    if (qEnvironmentVariable("QEL_PRIVATE_NETWORK") != QLatin1String("1")) {
        QSKIP("Discovery broadcasts: runs only in a private network namespace.");
    }
    QVERIFY(m_dir.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("qel.*.info=false\nqel.*.debug=false"));
    Serializeable::registerBuiltinTypes();
    m_shots = QStringLiteral(QEL_SCREENSHOT_DIR);
    QDir(m_shots).removeRecursively();
    QVERIFY(QDir().mkpath(m_shots));

    // Xvfb picks a free display itself and writes its number to stdout.
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1400x1800x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QVERIFY2(m_xvfb.waitForStarted(qel::test::waitBound()),
             "Xvfb (Debian package xvfb) could not be started");
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), Wait);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());

    m_emulator.setProcessChannelMode(QProcess::MergedChannels);
    m_emulator.start(QStringLiteral(QEL_EMULATOR_PROGRAM), {QStringLiteral("--discovery")});
    QVERIFY(m_emulator.waitForStarted(qel::test::waitBound()));

    startProgram();
}

void TestUiMainPath::startProgram()
{
    m_app.setProcessEnvironment(xEnvironment());
    m_app.setWorkingDirectory(m_dir.path());
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_app, &QProcess::readyRead, this, [this] { m_log += m_app.readAll(); });
    m_app.start(QStringLiteral(QEL_APP_PROGRAM), {});
    QVERIFY(m_app.waitForStarted(qel::test::waitBound()));
    QTRY_VERIFY_WITH_TIMEOUT(logContains("UI Load Time") || m_app.state() == QProcess::NotRunning, Wait);
    QVERIFY(waitUntil([this] { return windowTitle().endsWith(QStringLiteral("Kelvor 96 App")); }));
    // A tall window shows the long set-up and result screens without
    // scrolling. Retried: the window may still be mapping.
    QVERIFY(waitUntil([this] {
        QProcess process;
        process.setProcessEnvironment(xEnvironment());
        process.start(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Kelvor 96 App"),
                       QStringLiteral("windowsize"), QStringLiteral("1400"), QStringLiteral("1800")});
        return process.waitForFinished(Wait) && process.exitCode() == 0;
    }));
    QVERIFY2(m_app.state() == QProcess::Running,
             "the program ended early; see program.log among the screenshots");
    QTRY_VERIFY_WITH_TIMEOUT(logContains("Connected to device."), Wait);
}

void TestUiMainPath::cleanup()
{
    if (QTest::currentTestFailed() && !m_display.isEmpty()) {
        screen(QStringLiteral("at-failure"));
    }
}

void TestUiMainPath::cleanupTestCase()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.terminate();
        if (!m_app.waitForFinished(Wait)) {
            m_app.kill();
            m_app.waitForFinished(qel::test::waitBound());
        }
    }
    for (QProcess* process : {&m_emulator, &m_xvfb}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    checkNoQmlProblems();
}

void TestUiMainPath::checkNoQmlProblems()
{
    m_log += m_app.readAll();
    QFile log(QDir(m_shots).filePath(QStringLiteral("program.log")));
    if (log.open(QIODevice::WriteOnly)) {
        log.write(m_log);
    }
    QByteArrayList problems;
    for (const QByteArray& line : m_log.split('\n')) {
        if (isQmlProblem(line)) {
            problems << line;
        }
    }
    QVERIFY2(problems.isEmpty(), problems.join('\n').constData());
}

QProcessEnvironment TestUiMainPath::xEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libxkbcommon-x11 hands strndup a bounded buffer without a terminating
    // zero, which strict string checks take for an overflow.
    QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    asan.replace(QStringLiteral("strict_string_checks=1"), QStringLiteral("strict_string_checks=0"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    return environment;
}

bool TestUiMainPath::logContains(const QByteArray& text)
{
    return m_log.contains(text);
}

void TestUiMainPath::xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(process.waitForFinished(Wait), "xdotool (Debian package xdotool) did not finish");
    QCOMPARE(process.exitCode(), 0);
}

bool TestUiMainPath::click(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    return !QTest::currentTestFailed();
}

void TestUiMainPath::drag(QPoint from, QPoint to)
{
    // Separate steps, as a hand moves: press, two moves, release.
    const auto move = [this](QPoint at) {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    };
    move(from);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    move((from + to) / 2);
    move(to);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void TestUiMainPath::typeLine(const QString& text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

QImage TestUiMainPath::screen(const QString& name)
{
    const QString file =
        name.isEmpty()
            ? QDir(m_dir.path()).filePath(QStringLiteral("probe.png"))
            : QDir(m_shots).filePath(
                  QStringLiteral("%1-%2.png").arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name));
    QProcess grab;
    grab.setProcessEnvironment(xEnvironment());
    grab.start(QStringLiteral(QEL_SCREEN_GRAB_PROGRAM), {file});
    if (!grab.waitForFinished(Wait) || grab.exitCode() != 0) {
        qWarning() << "Screen grab failed:" << grab.readAll();
        return QImage(1400, 1800, QImage::Format_RGB32);
    }
    return QImage(file);
}

bool TestUiMainPath::sameColor(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString TestUiMainPath::windowTitle()
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Kelvor 96 App"),
                   QStringLiteral("getwindowname")});
    process.waitForFinished(Wait);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool TestUiMainPath::windowShown(const QString& title)
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QLatin1Char('^') + title + QLatin1Char('$')});
    return process.waitForFinished(Wait) && process.exitCode() == 0;
}

bool TestUiMainPath::wellFilled(const QImage& image, const Grid& plate, int row, int column)
{
    // An empty well is transparent: exactly the plate's colour.
    return !sameColor(image.pixel(plate.well(row, column) + plate.probe), plate.fill, 1);
}

bool TestUiMainPath::waitUntil(const std::function<bool()>& condition, int timeout)
{
    // Screen grabs take a while, so the bound is on the clock, not on a count of tries.
    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired() || QTest::currentTestFailed()) {
            return false;
        }
        QTest::qWait(50);
    }
    return true;
}

bool TestUiMainPath::titleShows(const char* title)
{
    return waitUntil([&] { return windowTitle() == QString::fromUtf8(title); });
}

bool TestUiMainPath::wellShows(const Grid& plate, int row, int column)
{
    // A well shows its fill once the view has faded in completely: an empty
    // well (H12) shows exactly the plate's colour only then.
    return waitUntil([&] {
        const QImage image = screen();
        return wellFilled(image, plate, row, column) && !wellFilled(image, plate, 7, 11);
    });
}

void TestUiMainPath::mainPath()
{
    screen(QStringLiteral("start"));
    QCOMPARE(windowTitle(), QStringLiteral("Untitled Assay (Unsaved) ― Kelvor 96 App"));

    // Name the assay, then ask for a new workspace: the unsaved name makes the
    // program ask first; OK discards it.
    click(AssayName);
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
             QStringLiteral("Discarded")});
    QVERIFY(titleShows("Discarded (Unsaved*) ― Kelvor 96 App"));
    click(NewButton);
    QVERIFY(waitUntil([&] { return windowShown(QStringLiteral("Please Confirm")); }));
    screen(QStringLiteral("new-workspace-confirmation"));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));

    // The samples table; the panel beside the plate takes its colour. Choosing
    // it again changes nothing, so a click the new view missed is repeated.
    QVERIFY(waitUntil(
        [&] { return click(SampleTable), sameColor(screen().pixel(SamplePanelTitle), SampleGrey); }));
    screen(QStringLiteral("setup-samples"));

    // A3 → A1 fills leftwards: samples 1, 2, 3 in A3, A2, A1; B1 → D1 fills
    // downwards: samples 1, 2, 3 in B1, C1, D1.
    drag(LayoutPlate.well(0, 2), LayoutPlate.well(0, 0));
    QVERIFY(wellShows(LayoutPlate, 0, 0));
    drag(LayoutPlate.well(1, 0), LayoutPlate.well(3, 0));
    QVERIFY(wellShows(LayoutPlate, 3, 0));
    const QImage layout = screen(QStringLiteral("setup-plate-layout"));
    QVERIFY(!wellFilled(layout, LayoutPlate, 1, 1));
    QVERIFY(!wellFilled(layout, LayoutPlate, 0, 3));

    // The rapid integration time (100 ms): its segment takes the accent colour.
    click(RapidPreset);
    QVERIFY(waitUntil([&] { return sameColor(screen().pixel(RapidPreset + QPoint(-30, -8)), Accent, 30); }));
    screen(QStringLiteral("setup-integration-time"));

    // The readout: start, the insert-plate prompt, continue; the program
    // shows the results when the reader has delivered.
    readPlate(QStringLiteral("readout"));
    QVERIFY(wellShows(ResultPlate, 3, 0));
    checkResultPlate(screen(QStringLiteral("results")));

    // A well's details.
    click(ResultPlate.well(1, 0));
    QVERIFY(waitUntil([&] { return wellFilled(screen(), ResultPlate, 1, 3); }));
    screen(QStringLiteral("results-well-details"));
    // A press outside closes the details.
    click(EmptySpot);
    QVERIFY(waitUntil([&] { return !wellFilled(screen(), ResultPlate, 1, 3); }));

    // Save as an assay file: the dialog offers the assay type, whose suffix
    // the program appends.
    const QString saved = QDir(m_dir.path()).filePath(QStringLiteral("ui-assay"));
    click(SaveButton);
    QVERIFY(waitUntil([&] { return windowShown(QStringLiteral("Save Project")); }));
    screen(QStringLiteral("save-dialog"));
    typeLine(saved);
    QVERIFY(titleShows("Untitled Assay (ui-assay.qella) ― Kelvor 96 App"));
    checkSavedFile(saved + QStringLiteral(".qella"));

    // A new workspace, then load the file again: the results come back.
    click(NewButton);
    QVERIFY(titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    click(OpenButton);
    QVERIFY(waitUntil([&] { return windowShown(QStringLiteral("Select Protocol or Assay File")); }));
    screen(QStringLiteral("open-dialog"));
    typeLine(saved + QStringLiteral(".qella"));
    QVERIFY(titleShows("Untitled Assay (ui-assay.qella) ― Kelvor 96 App"));
    click(NavigateResults);
    QVERIFY(wellShows(ResultPlate, 3, 0));
    checkResultPlate(screen(QStringLiteral("results-loaded")));
    click(NavigateSetup);
    QVERIFY(wellShows(LayoutPlate, 3, 0));
    screen(QStringLiteral("setup-loaded"));

    // The settings.
    click(SettingsButton);
    // No view of the navigation is current while the settings show, and the
    // plate has gone from the work area.
    QVERIFY(waitUntil([&] {
        const QImage image = screen();
        return !sameColor(image.pixel(NavigateSetup - QPoint(80, 0)), Accent, 30) &&
               sameColor(image.pixel(LayoutPlate.well(7, 11) + LayoutPlate.probe), image.pixel(EmptySpot), 1);
    }));
    screen(QStringLiteral("settings"));
}

void TestUiMainPath::readPlate(const QString& shots)
{
    // The log holds the lines of earlier readouts too: wait for one more of each.
    const QByteArray orientation("Feature:DF_Orientation\n\tReturnCode:0");
    const QByteArray confirmed("User confirmed the current action");
    const int orientations = m_log.count(orientation);
    const int confirmations = m_log.count(confirmed);
    // The readout's main button (start, then continue) is filled with the
    // accent while it shows; a click it missed is repeated only while it
    // still shows, since the abort button takes its place once it is gone.
    const auto press = [&](const std::function<bool()>& done, const QString& shot) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!waitUntil(
                    [&] { return done() || sameColor(screen().pixel(ReadoutButtonEdge), Accent, 30); })) {
                return false;
            }
            if (done()) {
                return true;
            }
            if (attempt == 0 && !shot.isEmpty()) {
                screen(shot);
            }
            click(ReadoutButton);
            if (waitUntil(done, qel::test::scaled(10000))) {
                return true;
            }
        }
        return false;
    };
    click(NavigateReadout);
    QVERIFY(press([&] { return m_log.count(orientation) > orientations; }, shots));
    QVERIFY(press([&] { return m_log.count(confirmed) > confirmations; },
                  shots.isEmpty() ? QString() : shots + QStringLiteral("-insert-plate")));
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

QString TestUiMainPath::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(Wait) || process.exitCode() != 0) {
        qWarning() << program << process.readAllStandardError();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The plot as drawn against the saved document's own fit: the standards'
// markers give the map from data to pixels (logarithmic x), the markers must
// lie on that map, and the curve's pixels must be where the fitted function
// puts them, sampled along the whole standard range.
void TestUiMainPath::checkStandardCurve(const QImage& image, const QString& savedFile, int standards,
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
        const QImage image = screen();
        return !sameColor(image.pixel(format), image.pixel(ResultsBlank), 20);
    };
    // The window may take the first click after a dialog only as its
    // activation, and a click on a choice still sliding in may miss it: each
    // try opens the pane unless it is open, waits for it to rest and clicks.
    bool shown = false;
    for (int attempt = 0; attempt < 4 && !shown; ++attempt) {
        if (!expanded()) {
            click(ExportToggle);
            if (!waitUntil(expanded, qel::test::scaled(3000))) {
                continue;
            }
        }
        QImage before = screen();
        waitUntil(
            [&] {
                const QImage now = screen();
                const bool resting = now == before;
                before = now;
                return resting;
            },
            qel::test::scaled(3000));
        click(format);
        shown = waitUntil([&] { return windowShown(dialogTitle); }, qel::test::scaled(5000));
    }
    if (!shown) {
        return QString();
    }
    // A dialog opened a second time may show before it has the keyboard.
    xdotool({QStringLiteral("search"), QStringLiteral("--name"),
             QLatin1Char('^') + dialogTitle + QLatin1Char('$'), QStringLiteral("windowfocus"),
             QStringLiteral("--sync")});
    screen(QStringLiteral("export-dialog"));
    typeLine(path);
    return path;
}

QString TestUiMainPath::exportFile(const QPoint& format, const QString& dialogTitle, const QString& name,
                                   const QString& suffix)
{
    const QString base = exportThrough(format, dialogTitle, QDir(m_dir.path()).filePath(name));
    if (base.isEmpty()) {
        return QString();
    }
    // The dialog appends the suffix of the chosen type.
    const QString file = base + suffix;
    const QByteArray written = QByteArray("Successfully wrote to ") + QUrl::fromLocalFile(file).toEncoded();
    return waitUntil([&] { return logContains(written); }) ? file : QString();
}

void TestUiMainPath::checkReport(const QString& pdf, const QStringList& expected)
{
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const QString& part : expected) {
        QVERIFY2(text.contains(part), qPrintable(part));
    }
}

void TestUiMainPath::newAssay(QPoint evaluationTemplate)
{
    // A new workspace, and its evaluation's template: the chosen entry takes
    // the accent.
    click(NavigateSetup);
    click(NewButton);
    QVERIFY(titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    QVERIFY(waitUntil([&] {
        return click(evaluationTemplate),
               sameColor(screen().pixel(evaluationTemplate - QPoint(45, 0)), Accent, 30);
    }));
}

void TestUiMainPath::quantitativeAssay()
{
    // A quantitative assay fitted with the 4PL function.
    newAssay(QuantitativeChoice);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QRgb withoutList = screen().pixel(FittingPopupSpot);
    click(FittingMethod);
    QVERIFY(waitUntil([&] { return !sameColor(screen().pixel(FittingPopupSpot), withoutList, 8); }));
    screen(QStringLiteral("setup-fitting-methods"));
    // Keys pick the entry whichever one the pointer highlights: up to the
    // first (the list does not wrap), then two down to 4PL.
    QStringList keys{QStringLiteral("key")};
    for (int i = 0; i < 8; ++i) {
        keys << QStringLiteral("Up");
    }
    keys << QStringLiteral("Down") << QStringLiteral("Down") << QStringLiteral("Return");
    xdotool(keys);
    // Until it has faded out, the list still takes clicks.
    QVERIFY(waitUntil([&] {
        const QImage image = screen();
        return sameColor(image.pixel(FittingPopupSpot), withoutList, 2);
    }));

    // Six standards in duplicate: two drags down columns 1 and 2 (each drag
    // starts again at the first standard); 1 to 32 ng/ml in doubling steps.
    // The panel beside the plate takes the chosen table's colour.
    const auto choose = [&](QPoint choice, std::function<bool(QRgb)> colored) {
        return waitUntil([&] { return click(choice), colored(screen().pixel(TablePanelTitle)); });
    };
    QVERIFY(
        choose(StandardChoice, [&](QRgb title) { return !sameColor(title, screen().pixel(EmptySpot), 20); }));
    drag(QuantitativeLayout.well(0, 0), QuantitativeLayout.well(5, 0));
    QVERIFY(wellShows(QuantitativeLayout, 5, 0));
    drag(QuantitativeLayout.well(0, 1), QuantitativeLayout.well(5, 1));
    QVERIFY(wellShows(QuantitativeLayout, 5, 1));
    click(FirstConcentration);
    for (const QString& entry :
         {QStringLiteral("1"), QStringLiteral("ng/ml"), QStringLiteral("2"), QStringLiteral("4"),
          QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")}) {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), entry});
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    }
    // Four samples down column 4 (B4..E4), and the smart validation.
    QVERIFY(choose(SampleChoice, [](QRgb title) { return sameColor(title, SampleGrey); }));
    drag(QuantitativeLayout.well(1, 3), QuantitativeLayout.well(4, 3));
    QVERIFY(wellShows(QuantitativeLayout, 4, 3));
    click(SmartValidation);
    QVERIFY(waitUntil([&] { return plotpixels::colorNear(screen(), SmartValidation, Accent, 40, 8); }));
    screen(QStringLiteral("setup-quantitative"));

    readPlate();
    QVERIFY(wellShows(ResultPlate, 5, 1));
    QVERIFY(waitUntil([&] { return plotpixels::blobs(screen(), PlotArea, Accent, 40, 200).size() > 0; }));
    screen(QStringLiteral("results-quantitative"));

    // The plot options: the samples too, on a logarithmic concentration axis.
    click(PlotOptions);
    QVERIFY(waitUntil([&] {
        const QImage image = screen();
        return !sameColor(image.pixel(ShowSamplesOption), image.pixel(ResultsBlank), 8);
    }));
    screen(QStringLiteral("results-plot-options"));
    click(ShowSamplesOption);
    click(LogarithmicOption);
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(waitUntil([&] { return plotpixels::blobs(screen(), PlotArea, SampleGrey, 6, 60).size() == 4; }));

    // Saved, the document's own fit is what the plot draws.
    const QString saved = QDir(m_dir.path()).filePath(QStringLiteral("quantitative"));
    click(SaveButton);
    QVERIFY(waitUntil([&] { return windowShown(QStringLiteral("Save Project")); }));
    typeLine(saved);
    QVERIFY(titleShows("Untitled Assay (quantitative.qella) ― Kelvor 96 App"));
    checkStandardCurve(screen(QStringLiteral("results-standard-curve")), saved + QStringLiteral(".qella"), 6,
                       4);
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
    click(NavigateSetup);
    click(ClearChoice);
    drag(QuantitativeLayout.well(0, 0), QuantitativeLayout.well(0, 1));
    QVERIFY(waitUntil([&] { return !wellFilled(screen(), QuantitativeLayout, 0, 1); }));
    screen(QStringLiteral("setup-standard-removed"));
    click(NavigateResults);
    QVERIFY(
        waitUntil([&] { return plotpixels::blobs(screen(), PlotArea, standardColor, 20, 60).size() == 5; }));
    const QString refitted = QDir(m_dir.path()).filePath(QStringLiteral("refitted"));
    click(SaveButton);
    QVERIFY(waitUntil([&] { return windowShown(QStringLiteral("Save Project")); }));
    typeLine(refitted);
    QVERIFY(titleShows("Untitled Assay (refitted.qella) ― Kelvor 96 App"));
    checkStandardCurve(screen(QStringLiteral("results-refitted")), refitted + QStringLiteral(".qella"), 5, 4);
    if (QTest::currentTestFailed()) {
        return;
    }

    // The tables and the validation further down.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1200"), QStringLiteral("1200"),
             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("15"), QStringLiteral("5")});
    screen(QStringLiteral("results-tables"));
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("15"), QStringLiteral("4")});

    // A cancelled export asks nothing more and writes nothing.
    const QByteArray failed("Failed to write to");
    click(ExportToggle);
    QVERIFY(waitUntil([&] {
        const QImage image = screen();
        return !sameColor(image.pixel(ExportFirstFormat), image.pixel(ResultsBlank), 20);
    }));
    screen(QStringLiteral("results-export-pane"));
    click(ExportFirstFormat);
    QVERIFY(waitUntil([&] { return windowShown(QStringLiteral("Export As PDF")); }));
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(waitUntil([&] { return !windowShown(QStringLiteral("Export As PDF")); }));
    click(ExportToggle);

    // PDF and CSV through the pane and its dialogs.
    const QString pdf = exportFile(ExportFirstFormat, QStringLiteral("Export As PDF"),
                                   QStringLiteral("report"), QStringLiteral(".pdf"));
    QVERIFY(!pdf.isEmpty());
    checkReport(pdf, {QStringLiteral("Fitting Properties"), QStringLiteral("R²"), QStringLiteral("Standards"),
                      QStringLiteral("Samples"), QStringLiteral("Sample 4")});
    const QString csv = exportFile(ExportSecondFormat, QStringLiteral("Export As CSV"),
                                   QStringLiteral("table"), QStringLiteral(".csv"));
    QVERIFY(!csv.isEmpty());
    QVERIFY(!m_log.contains(failed));

    // Each sample row's concentration is the refitted curve's reading of its value.
    const QString rows = run(QStringLiteral("python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import csv, sys\n"
                                             "for row in csv.reader(open(sys.argv[1], newline='')):\n"
                                             "    if len(row) > 7 and row[1].startswith('Sample '):\n"
                                             "        print(row[1], row[3], row[7])\n"),
                              csv});
    QFile::copy(csv, QDir(m_shots).filePath(QStringLiteral("table.csv")));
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
    const QRgb undimmed = screen().pixel(EmptySpot);
    click(box);
    QVERIFY(waitUntil([&] { return !sameColor(screen().pixel(EmptySpot), undimmed, 8); }));
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY(waitUntil([&] { return sameColor(screen().pixel(EmptySpot), undimmed, 2); }));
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

void TestUiMainPath::checkClassificationPlot(const QImage& image, const QString& savedFile)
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
    // The controls' bubbles (36 pixels) at their means, left of the samples.
    const QList<QPointF> positive = blobs(image, MarkerArea, controlColor(QStringLiteral("POS")), 12, 500);
    const QList<QPointF> negative = blobs(image, MarkerArea, controlColor(QStringLiteral("NEG")), 12, 500);
    QCOMPARE(positive.size(), 1);
    QCOMPARE(negative.size(), 1);
    const auto isBubble = [&](QPointF at) {
        return QLineF(at, positive.first()).length() < 20 || QLineF(at, negative.first()).length() < 20;
    };
    // The samples' dots (15 pixels) in the colours of their classes.
    const QMap<QString, QRgb> classColors{{QStringLiteral("Positive"), qRgb(0xff, 0x4d, 0x56)},
                                          {QStringLiteral("Intermediate"), qRgb(0xfc, 0xd7, 0x66)},
                                          {QStringLiteral("Negative"), qRgb(0xc4, 0xd6, 0x9b)}};
    QList<QPair<QPointF, QString>> dots;
    for (auto it = classColors.cbegin(); it != classColors.cend(); ++it) {
        for (const QPointF& at : blobs(image, MarkerArea, it.value(), 12, 40)) {
            if (!isBubble(at)) {
                dots.append({at, it.key()});
            }
        }
    }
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
    newAssay(QualitativeChoice);
    if (QTest::currentTestFailed()) {
        return;
    }
    typeFormula(InputFormula, QStringLiteral("RLU"));
    click(AddClassBelowTop);
    QVERIFY(waitUntil([&] { return sameColor(screen().pixel(SecondClassTag), qRgb(0xfc, 0xd7, 0x66), 12); }));
    typeFormula(SecondClassLimit, QStringLiteral("POS*0.85"));
    typeFormula(ThirdClassLimit, QStringLiteral("(POS+NEG)/2"));

    // The controls and the samples on the plate.
    // The panel beside the plate takes the chosen table's colour; a click the
    // view missed is repeated before anything is dragged.
    const auto choose = [&](QPoint choice, QRgb tableColor, QPoint from, QPoint to, int row, int column) {
        if (!waitUntil([&] {
                return click(choice), sameColor(screen().pixel(QualitativePanelTitle), tableColor, 40);
            })) {
            return false;
        }
        drag(from, to);
        return wellShows(QualitativeLayout, row, column);
    };
    QVERIFY(choose(PositiveChoice, qRgb(0xff, 0x4d, 0x56), QualitativeLayout.well(7, 0),
                   QualitativeLayout.well(7, 1), 7, 1));
    QVERIFY(choose(NegativeChoice, qRgb(0xc4, 0xd6, 0x9b), QualitativeLayout.well(0, 0),
                   QualitativeLayout.well(0, 1), 0, 1));
    QVERIFY(choose(QualitativeSampleChoice, SampleGrey, QualitativeLayout.well(2, 0),
                   QualitativeLayout.well(5, 2), 5, 2));

    // The smart rules and one rule of the user's own.
    click(QualitativeSmartValidation);
    QVERIFY(waitUntil(
        [&] { return plotpixels::colorNear(screen(), QualitativeSmartValidation, Accent, 40, 8); }));
    click(NewValidationRule);
    QVERIFY(waitUntil([&] { return plotpixels::colorNear(screen(), RuleSwitch, Accent, 40, 8); }));
    click(RuleName);
    xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), QStringLiteral("Controls")});
    typeFormula(RuleFormula, QStringLiteral("POS>NEG"));
    screen(QStringLiteral("setup-qualitative"));

    readPlate();
    QVERIFY(wellShows(ResultPlate, 5, 2));
    QVERIFY(waitUntil(
        [&] { return plotpixels::blobs(screen(), MarkerArea, qRgb(0xfc, 0xd7, 0x66), 12, 40).size() == 3; }));
    const QString saved = QDir(m_dir.path()).filePath(QStringLiteral("qualitative"));
    click(SaveButton);
    QVERIFY(waitUntil([&] { return windowShown(QStringLiteral("Save Project")); }));
    typeLine(saved);
    QVERIFY(titleShows("Untitled Assay (qualitative.qella) ― Kelvor 96 App"));
    checkClassificationPlot(screen(QStringLiteral("results-qualitative")), saved + QStringLiteral(".qella"));
    if (QTest::currentTestFailed()) {
        return;
    }

    // A sample's details from its dot: the last one right is sample 12.
    const QImage plot = screen();
    const QList<QPointF> positives = plotpixels::blobs(plot, MarkerArea, qRgb(0xff, 0x4d, 0x56), 12, 40);
    QVERIFY(!positives.isEmpty());
    const QPoint dot = positives.last().toPoint();
    click(dot);
    QVERIFY(waitUntil([&] {
        return !sameColor(screen().pixel(dot + QPoint(40, -40)), plot.pixel(dot + QPoint(40, -40)), 8);
    }));
    screen(QStringLiteral("results-qualitative-sample-details"));
    click(EmptySpot);
    QVERIFY(waitUntil([&] {
        return sameColor(screen().pixel(dot + QPoint(40, -40)), plot.pixel(dot + QPoint(40, -40)), 2);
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
    QFile::copy(csv, QDir(m_shots).filePath(QStringLiteral("qualitative.csv")));
    const QString rows =
        run(QStringLiteral("python3"),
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
            const bool filled = wellFilled(image, ResultPlate, row, column);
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
#include "tst_uimainpath.moc"
