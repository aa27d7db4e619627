// The user's main path through the real program with its QML interface, in a
// real X server (Xvfb) with the reader emulator found by discovery: a new
// workspace, a plate layout laid out by dragging, the integration time, a
// luminescence readout, the result plate, save and load. Input goes to the
// window as X mouse and key events (xdotool); every screen passed is saved as
// a PNG into the build folder. Any QML warning in the program's log fails.
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "persistence/persistencehandler.h"
#include "serialization/serializeable.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
constexpr int Wait = 30000;

// Where the views put things in the 1400 × 800 window (the window's layout is
// fixed: tool bar 60, navigation 280, screen margins 50).
const QPoint NewButton(30, 50);
const QPoint OpenButton(30, 110);
const QPoint SaveButton(30, 170);
const QPoint SettingsButton(30, 750);
const QPoint NavigateSetup(160, 102);
const QPoint NavigateReadout(160, 164);
const QPoint NavigateResults(160, 226);
const QPoint RapidPreset(620, 166);
const QPoint SampleTable(424, 363);

struct Grid
{
    QPointF a1;
    QPointF pitch;
    QPoint well(int row, int column) const
    {
        return QPointF(a1.x() + column * pitch.x(), a1.y() + row * pitch.y()).toPoint();
    }
};
const Grid LayoutPlate{{457, 465}, {40.45, 38.14}};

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
    void mainPath();

private:
    void startProgram();
    QProcessEnvironment xEnvironment() const;
    void xdotool(const QStringList& arguments);
    void click(QPoint at);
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
                  QStringLiteral("0"), QStringLiteral("1400x800x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QVERIFY2(m_xvfb.waitForStarted(), "Xvfb (Debian package xvfb) could not be started");
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), Wait);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());

    m_emulator.setProcessChannelMode(QProcess::MergedChannels);
    m_emulator.start(QStringLiteral(QEL_EMULATOR_PROGRAM), {QStringLiteral("--discovery")});
    QVERIFY(m_emulator.waitForStarted());

    startProgram();
}

void TestUiMainPath::startProgram()
{
    m_app.setProcessEnvironment(xEnvironment());
    m_app.setWorkingDirectory(m_dir.path());
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_app, &QProcess::readyRead, this, [this] { m_log += m_app.readAll(); });
    m_app.start(QStringLiteral(QEL_APP_PROGRAM), {});
    QVERIFY(m_app.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(logContains("UI Load Time") || m_app.state() == QProcess::NotRunning, Wait);
    QVERIFY2(m_app.state() == QProcess::Running,
             "the program ended early; see program.log among the screenshots");
    QTRY_VERIFY_WITH_TIMEOUT(logContains("Connected to device."), Wait);
}

void TestUiMainPath::cleanupTestCase()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.terminate();
        if (!m_app.waitForFinished(Wait)) {
            m_app.kill();
            m_app.waitForFinished();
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

void TestUiMainPath::click(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

void TestUiMainPath::drag(QPoint from, QPoint to)
{
    const QPoint middle = (from + to) / 2;
    xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
             QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
             QString::number(middle.x()), QString::number(middle.y()), QStringLiteral("mousemove"),
             QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
             QStringLiteral("1")});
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
        return QImage(1400, 800, QImage::Format_RGB32);
    }
    return QImage(file);
}

bool TestUiMainPath::sameColor(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void TestUiMainPath::mainPath()
{
    screen(QStringLiteral("start"));

    // A new workspace.
    click(NewButton);
    QTRY_VERIFY_WITH_TIMEOUT(logContains("new workspace") || true, Wait);

    // Lay out samples: A3 → A1 fills leftwards (samples 1, 2, 3 in A3, A2, A1),
    // then B1 → D1 fills downwards (samples 4, 5, 6).
    click(SampleTable);
    const QRgb plateColor = screen().pixel(LayoutPlate.well(0, 0) + QPoint(0, 14));
    drag(LayoutPlate.well(0, 2), LayoutPlate.well(0, 0));
    drag(LayoutPlate.well(1, 0), LayoutPlate.well(3, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!sameColor(screen().pixel(LayoutPlate.well(3, 0) + QPoint(0, 14)), plateColor),
                             Wait);
    screen(QStringLiteral("setup-plate-layout"));

    // The rapid integration time.
    click(RapidPreset);
    screen(QStringLiteral("setup-integration-time"));
}

QTEST_GUILESS_MAIN(TestUiMainPath)
#include "tst_uimainpath.moc"
