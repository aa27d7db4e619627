#include "uisession.h"

#include "programfolder.h"
#include "setupspots.h"
#include "threadwarningguard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {
bool isQmlProblem(const QByteArray& line)
{
    static const QRegularExpression problem(
        QStringLiteral("qrc:/|QML |TypeError|ReferenceError|Binding loop|unregistered datatype|"
                       "is not installed|Cannot assign|Unable to assign|is not a type"));
    return problem.match(QString::fromUtf8(line)).hasMatch();
}
} // namespace

UiSession::UiSession(const QString& name, QObject* parent)
    : QObject(parent)
    , m_shots(name.isEmpty()
                  ? qel::test::besideProgram(QStringLiteral(QEL_SCREENSHOT_DIR))
                  : QDir(qel::test::besideProgram(QStringLiteral(QEL_SCREENSHOT_DIR))).filePath(name))
{
    connect(&m_app, &QProcess::readyRead, this, [this] { m_log += m_app.readAll(); });
}

UiSession::~UiSession()
{
    for (QProcess* process : {&m_app, &m_emulator}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    endXvfb();
}

// With SIGTERM, after which cmake/xvfb-exec.sh removes the lock file it wrote
// for the display (where the socket folder is shared); SIGKILL would leave it.
void UiSession::endXvfb()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(ui::Wait)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished();
        }
    }
}

void UiSession::start()
{
    if (qEnvironmentVariable("QEL_PRIVATE_NETWORK") != QLatin1String("1")) {
        QSKIP("Discovery broadcasts: runs only in a private network namespace.");
    }
    QVERIFY(m_dir.isValid());
    QLoggingCategory::setFilterRules(QStringLiteral("qel.*.info=false\nqel.*.debug=false"));
    // Only this session's own files: other tests leave theirs in the folder too.
    QVERIFY(QDir().mkpath(m_shots));
    QDir shots(m_shots);
    for (const QString& file :
         shots.entryList({QStringLiteral("[0-9][0-9]-*.png"), QStringLiteral("program.log")}, QDir::Files)) {
        shots.remove(file);
    }
    startXServer();
    if (QTest::currentTestFailed()) {
        return;
    }
    startEmulator();
    if (QTest::currentTestFailed()) {
        return;
    }
    startProgram();
}

void UiSession::startXServer()
{
    // Xvfb takes a free display and writes its number to stdout
    // (cmake/xvfb-exec.sh: also where the socket folder is shared with other
    // tests and runs).
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb.start(qel::test::besideProgram(QStringLiteral(QEL_XVFB_EXEC)),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"),
                  QStringLiteral("%1x%2x24").arg(m_screenSize.width()).arg(m_screenSize.height()),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY2(m_xvfb.waitForStarted(), "Xvfb (Debian package xvfb) could not be started");
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine() || m_xvfb.state() == QProcess::NotRunning, ui::Wait);
    QVERIFY2(m_xvfb.canReadLine(),
             qPrintable(QStringLiteral("Xvfb ended without a display: %1")
                            .arg(QString::fromLocal8Bit(m_xvfb.readAllStandardError()))));
    m_display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());
}

void UiSession::startEmulator(const QStringList& arguments)
{
    m_emulator.setProcessChannelMode(QProcess::MergedChannels);
    m_emulator.start(qel::test::besideProgram(QStringLiteral(QEL_EMULATOR_PROGRAM)), arguments);
    QVERIFY(m_emulator.waitForStarted());
}

void UiSession::killEmulator()
{
    if (m_emulator.state() != QProcess::NotRunning) {
        m_emulator.kill();
        m_emulator.waitForFinished();
    }
}

void UiSession::setProgramEnvironment(const QString& name, const QString& value)
{
    m_programEnvironment.insert(name, value);
}

void UiSession::startProgram(const QStringList& arguments, bool waitForReader, bool closeReleaseNotes)
{
    QProcessEnvironment environment = xEnvironment();
    for (const QString& name : m_programEnvironment.keys()) {
        environment.insert(name, m_programEnvironment.value(name));
    }
    m_app.setProcessEnvironment(environment);
    m_app.setWorkingDirectory(m_dir.path());
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    const int loads = m_log.count("UI Load Time");
    const int connections = m_log.count("Connected to device.");
    m_app.start(qel::test::besideProgram(QStringLiteral(QEL_APP_PROGRAM)), arguments);
    QVERIFY(m_app.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_log.count("UI Load Time") > loads || m_app.state() == QProcess::NotRunning,
                             ui::Wait);
    const QString name = QString::fromUtf8(ui::ProgramName);
    // A program that ended shows no window: its last lines say why at once,
    // instead of a wait for a window that cannot come.
    const auto endedEarly = [&] {
        m_log += m_app.readAll();
        return QStringLiteral("the program ended early (see program.log among the screenshots):\n%1")
            .arg(QString::fromLocal8Bit(m_log.right(3000)));
    };
    QVERIFY(waitUntil([&] { return m_app.state() != QProcess::Running || windowTitle().endsWith(name); }));
    QVERIFY2(m_app.state() == QProcess::Running, qPrintable(endedEarly()));
    if (m_windowSize.isEmpty()) {
        if (waitForReader) {
            QTRY_VERIFY_WITH_TIMEOUT(m_log.count("Connected to device.") > connections, ui::Wait);
        }
        return;
    }
    // A tall window shows the long set-up and result screens without
    // scrolling. Retried: the window may still be mapping.
    QVERIFY(waitUntil([&] {
        return xdotoolSucceeds({QStringLiteral("search"), QStringLiteral("--name"), name,
                                QStringLiteral("windowsize"), QString::number(m_windowSize.width()),
                                QString::number(m_windowSize.height())});
    }));
    QVERIFY2(m_app.state() == QProcess::Running, qPrintable(endedEarly()));
    if (waitForReader) {
        QTRY_VERIFY_WITH_TIMEOUT(m_log.count("Connected to device.") > connections, ui::Wait);
    }
    // The window draws itself anew at its full size once something moves
    // in it; the release notes then show with the main screen, or not at all.
    xdotool({QStringLiteral("mousemove"), QString::number(ui::EmptySpot.x()),
             QString::number(ui::EmptySpot.y())});
    // A new workspace's set-up shows its plate (empty well H12) on the same
    // frame; a start that shows something else waits out the bound.
    waitUntil([&] {
        const QImage image = screen();
        return sameColor(image.pixel(ui::ReleaseNotesSpot), ui::ReleaseNotesColor, 8) ||
               sameColor(image.pixel(ui::LayoutPlate.well(7, 11) + ui::LayoutPlate.probe),
                         ui::LayoutPlate.fill, 1);
    });
    m_releaseNotesAtStart = releaseNotesShown();
    if (m_releaseNotesAtStart && closeReleaseNotes) {
        QVERIFY(waitUntil([&] {
            return click(ui::ReleaseNotesClose),
                   waitUntil([&] { return !releaseNotesShown(); }, qel::test::scaled(3000));
        }));
    }
}

void UiSession::stopProgram()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.terminate();
        if (!m_app.waitForFinished(ui::Wait)) {
            m_app.kill();
            m_app.waitForFinished();
        }
    }
    m_log += m_app.readAll();
}

bool UiSession::closeWindow()
{
    QProcess search;
    search.setProcessEnvironment(xEnvironment());
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--name"), QString::fromUtf8(ui::ProgramName)});
    search.waitForFinished(ui::Wait);
    const QString window = QString::fromUtf8(search.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    if (window.isEmpty()) {
        return false;
    }
    QProcess close;
    close.setProcessEnvironment(xEnvironment());
    close.start(qel::test::besideProgram(QStringLiteral(QEL_WINDOW_CLOSE_PROGRAM)), {window});
    return close.waitForFinished(ui::Wait) && close.exitCode() == 0;
}

void UiSession::shootIfFailed()
{
    if (QTest::currentTestFailed() && !m_display.isEmpty()) {
        screen(QStringLiteral("at-failure"));
    }
}

void UiSession::stop()
{
    stopProgram();
    if (m_emulator.state() != QProcess::NotRunning) {
        m_emulator.kill();
        m_emulator.waitForFinished();
    }
    endXvfb();
    checkNoQmlProblems();
}

void UiSession::checkNoQmlProblems()
{
    m_log += m_app.readAll();
    QFile log(QDir(m_shots).filePath(QStringLiteral("program.log")));
    if (log.open(QIODevice::WriteOnly)) {
        log.write(m_log);
    }
    QByteArrayList problems;
    for (const QByteArray& line : m_log.split('\n')) {
        // An object used from another thread is a fault that crashes the program
        // later; the program's guard ends it on one (the test runner fails the
        // test on its report too).
        if (isQmlProblem(line) || line.contains(qel::threadguard::Verdict)) {
            problems << line;
        }
    }
    QVERIFY2(problems.isEmpty(), problems.join('\n').constData());
}

QProcessEnvironment UiSession::xEnvironment() const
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

void UiSession::xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(process.waitForFinished(ui::Wait), "xdotool (Debian package xdotool) did not finish");
    QCOMPARE(process.exitCode(), 0);
}

bool UiSession::xdotoolSucceeds(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(ui::Wait) && process.exitCode() == 0;
}

bool UiSession::click(QPoint at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    return !QTest::currentTestFailed();
}

bool UiSession::clickUntil(QPoint at, const std::function<bool()>& taken)
{
    return waitUntil([&] { return click(at), waitUntil(taken, qel::test::scaled(5000)); });
}

void UiSession::drag(QPoint from, QPoint to)
{
    const auto move = [this](QPoint at) {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    };
    move(from);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    move((from + to) / 2);
    move(to);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

void UiSession::type(const QString& text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

void UiSession::typeLine(const QString& text)
{
    type(text);
    key(QStringLiteral("Return"));
}

bool UiSession::typeIntoDialog(const QString& dialogTitle, const QString& text)
{
    // A dialog opened a second time may show before it has the keyboard, and on
    // a busy machine the typed line can miss it: while the dialog stays open,
    // the line is typed again over whatever arrived.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!focusDialog(dialogTitle)) {
            break;
        }
        if (attempt > 0) {
            key(QStringLiteral("ctrl+a"));
        }
        typeLine(text);
        if (waitUntil([&] { return !windowShown(dialogTitle); }, qel::test::scaled(10000))) {
            break;
        }
    }
    // The dialog's file-name completion list is a window of its own; the
    // program hides it once its dialog has closed. Nothing goes on until only
    // the main window shows: a list left over would take the next press.
    return waitUntil([&] { return !windowShown(dialogTitle) && programWindows() == 1; });
}

bool UiSession::keyIntoDialog(const QString& dialogTitle, const QString& key)
{
    for (int attempt = 0; attempt < 3 && focusDialog(dialogTitle); ++attempt) {
        this->key(key);
        if (waitUntil([&] { return !windowShown(dialogTitle); }, qel::test::scaled(10000))) {
            break;
        }
    }
    return waitUntil([&] { return !windowShown(dialogTitle); });
}

bool UiSession::giveUpInQuestion(const QString& dialogTitle)
{
    // Both keys in one go: a question that takes the first takes the second.
    for (int attempt = 0; attempt < 3 && focusDialog(dialogTitle); ++attempt) {
        key(QStringList{QStringLiteral("Tab"), QStringLiteral("Return")});
        if (waitUntil([&] { return !windowShown(dialogTitle); }, qel::test::scaled(10000))) {
            break;
        }
    }
    return waitUntil([&] { return !windowShown(dialogTitle); });
}

bool UiSession::focusDialog(const QString& dialogTitle)
{
    // The dialog may close between the look and the search: then there is
    // nothing to focus, which is no failure of the search.
    return xdotoolSucceeds({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), QLatin1Char('^') + dialogTitle + QLatin1Char('$'),
                            QStringLiteral("windowfocus"), QStringLiteral("--sync")});
}

void UiSession::key(const QStringList& keys)
{
    xdotool(QStringList{QStringLiteral("key")} + keys);
}

QString UiSession::shotPath(const QString& name)
{
    return QDir(m_shots).filePath(
        QStringLiteral("%1-%2.png").arg(++m_shotCount, 2, 10, QLatin1Char('0')).arg(name));
}

QImage UiSession::keep(const QImage& image, const QString& name)
{
    if (!image.save(shotPath(name))) {
        qWarning() << "Screenshot not saved:" << name;
    }
    return image;
}

QImage UiSession::screen(const QString& name)
{
    const QString file =
        name.isEmpty() ? QDir(m_dir.path()).filePath(QStringLiteral("probe.png")) : shotPath(name);
    QProcess grab;
    grab.setProcessEnvironment(xEnvironment());
    grab.start(qel::test::besideProgram(QStringLiteral(QEL_SCREEN_GRAB_PROGRAM)), {file});
    if (!grab.waitForFinished(ui::Wait) || grab.exitCode() != 0) {
        qWarning() << "Screen grab failed:" << grab.readAll();
        return QImage(1400, 2000, QImage::Format_RGB32);
    }
    return QImage(file);
}

QImage UiSession::settled(const QString& name)
{
    QImage before = screen();
    waitUntil([&] {
        const QImage now = screen();
        const bool resting = now == before;
        before = now;
        return resting;
    });
    return name.isEmpty() ? before : keep(before, name);
}

bool UiSession::sameColor(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString UiSession::windowTitle()
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--name"), QString::fromUtf8(ui::ProgramName),
                   QStringLiteral("getwindowname")});
    process.waitForFinished(ui::Wait);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QRect UiSession::windowGeometry()
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QString::fromUtf8(ui::ProgramName), QStringLiteral("getwindowgeometry"),
                   QStringLiteral("--shell")});
    process.waitForFinished(ui::Wait);
    // X=, Y=, WIDTH=, HEIGHT= lines, of the first window found.
    QHash<QString, int> values;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        if (!values.contains(key)) {
            values.insert(key, line.section(QLatin1Char('='), 1).toInt());
        }
    }
    if (!values.contains(QStringLiteral("WIDTH"))) {
        return QRect();
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

bool UiSession::windowShown(const QString& title)
{
    return xdotoolSucceeds({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
}

int UiSession::programWindows()
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment());
    process.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--pid"), QString::number(m_app.processId())});
    process.waitForFinished(ui::Wait);
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .size();
}

bool UiSession::releaseNotesShown()
{
    return sameColor(screen().pixel(ui::ReleaseNotesSpot), ui::ReleaseNotesColor, 8);
}

bool UiSession::titleShows(const char* title)
{
    return waitUntil([&] { return windowTitle() == QString::fromUtf8(title); });
}

bool UiSession::wellFilled(const QImage& image, const ui::Grid& plate, int row, int column)
{
    // An empty well is transparent: exactly the plate's colour.
    return !sameColor(image.pixel(plate.well(row, column) + plate.probe), plate.fill, 1);
}

bool UiSession::wellShows(const ui::Grid& plate, int row, int column)
{
    // A well shows its fill once the view has faded in completely: an empty
    // well (H12) shows exactly the plate's colour only then.
    return waitUntil([&] {
        const QImage image = screen();
        return wellFilled(image, plate, row, column) && !wellFilled(image, plate, 7, 11);
    });
}

bool UiSession::waitUntil(const std::function<bool()>& condition, int timeout)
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

QString UiSession::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ui::Wait) || process.exitCode() != 0) {
        qWarning() << program << process.readAllStandardError();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void UiSession::newAssay(QPoint evaluationTemplate)
{
    click(ui::NavigateSetup);
    click(ui::NewButton);
    QVERIFY(titleShows("Untitled Assay (Unsaved) ― Kelvor 96 App"));
    QVERIFY(clickUntil(evaluationTemplate, [&] {
        return sameColor(screen().pixel(evaluationTemplate - QPoint(45, 0)), ui::Accent, 30);
    }));
}

void UiSession::newAssayWithStandards()
{
    newAssay(ui::setup::QuantitativeChoice);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(clickUntil(ui::setup::StandardChoice, [&] {
        const QImage image = screen();
        return !sameColor(image.pixel(ui::setup::TablePanelTitle), image.pixel(ui::EmptySpot), 20);
    }));
    drag(ui::setup::QuantitativeLayout.well(0, 0), ui::setup::QuantitativeLayout.well(2, 0));
    QVERIFY(wellShows(ui::setup::QuantitativeLayout, 2, 0));
}

void UiSession::readSlowSamples()
{
    QVERIFY(clickUntil(ui::setup::SampleTable, [&] {
        return sameColor(screen().pixel(ui::setup::SamplePanelTitle), ui::SampleGrey);
    }));
    drag(ui::LayoutPlate.well(0, 0), ui::LayoutPlate.well(0, 2));
    QVERIFY(wellShows(ui::LayoutPlate, 0, 2));
    click(ui::setup::UltraSensitivePreset);
    QVERIFY(waitUntil([&] {
        return sameColor(screen().pixel(ui::setup::UltraSensitivePreset + QPoint(-40, -8)), ui::Accent, 30);
    }));
    readPlate();
    QVERIFY(wellShows(ui::ResultPlate, 0, 2));
}

void UiSession::readPlate(const QString& shots)
{
    // The log holds the lines of earlier readouts too: wait for one more of each.
    const QByteArray orientation("Feature:DF_Orientation\n\tReturnCode:0");
    const QByteArray confirmed("User confirmed the current action");
    const int orientations = m_log.count(orientation);
    const int confirmations = m_log.count(confirmed);
    // Start, then Continue, each filled with the accent while it shows; a
    // click one missed is repeated only while it still shows.
    const auto press = [&](QPoint button, QPoint edge, const std::function<bool()>& done,
                           const QString& shot) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!waitUntil([&] { return done() || sameColor(screen().pixel(edge), ui::Accent, 30); })) {
                return false;
            }
            if (done()) {
                return true;
            }
            if (attempt == 0 && !shot.isEmpty()) {
                screen(shot);
            }
            click(button);
            if (waitUntil(done, qel::test::scaled(10000))) {
                return true;
            }
        }
        return false;
    };
    // The window may take the first click after a dialog only as its
    // activation: the Readout view is asked for until its main button shows.
    const auto startShown = [&] { return sameColor(screen().pixel(ui::ReadoutButtonEdge), ui::Accent, 30); };
    QVERIFY(waitUntil(
        [&] { return click(ui::NavigateReadout), waitUntil(startShown, qel::test::scaled(5000)); }));
    QVERIFY(press(
        ui::ReadoutButton, ui::ReadoutButtonEdge, [&] { return m_log.count(orientation) > orientations; },
        shots));
    QVERIFY(press(
        ui::ReadoutContinue, ui::ReadoutContinueEdge, [&] { return m_log.count(confirmed) > confirmations; },
        shots.isEmpty() ? QString() : shots + QStringLiteral("-insert-plate")));
}
