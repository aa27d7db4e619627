#pragma once

// Drives the real program with its QML interface in an X server of its own
// (Xvfb), with the reader emulator found by discovery: X mouse and key events
// through xdotool, screenshots through qel-screen-grab into the build's
// screenshot folder, and the program's log, in which any QML warning fails the
// test. A UI test keeps one session for its whole run:
//
//     initTestCase():     session.start();          // X server, emulator, program
//     cleanup():          session.shootIfFailed();
//     cleanupTestCase():  session.stop();           // ends all, checks the log
//
// The checks use QVERIFY/QCOMPARE, so they record a failure of the current
// test function; the bool helpers return false once it has failed.
#include "testtime.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace ui {

// The bound of every wait: generous, the machine may be busy.
inline const int Wait = qel::test::waitBound();

// The program's window title ends with this.
inline const char* const ProgramName = "Kelvor 96 App";

// Where the views put things in the 1400 × 2000 window (the window's layout is
// fixed: tool bar 60, navigation 280, screen margins 50).
const QPoint NewButton(30, 50);
const QPoint OpenButton(30, 110);
const QPoint SaveButton(30, 170);
const QPoint SettingsButton(30, 1950);
const QPoint NavigateSetup(160, 102);
const QPoint NavigateReadout(160, 164);
const QPoint NavigateResults(160, 226);
// The Readout view's buttons, each in a place of its own: the main one (Start,
// Retry, Start New Series), Continue beside it, Abort at the row's end; an
// edge point of each in the accent while it shows.
const QPoint ReadoutButton(570, 190);
const QPoint ReadoutButtonEdge(546, 181);
const QPoint ReadoutContinue(704, 190);
const QPoint ReadoutContinueEdge(676, 181);
const QPoint ReadoutAbort(1173, 190);
const QPoint ReadoutAbortEdge(1173, 176);
const QPoint EmptySpot(1250, 740);
const QRgb SampleGrey = qRgb(0x7f, 0x7f, 0x7f);
// The dark style's accent: selected choices and the readout's main button.
const QRgb Accent = qRgb(0x94, 0xc4, 0xff);
// The release notes of a first start over the top of the window: a point
// of their pane, its colour, and its buttons.
const QPoint ReleaseNotesSpot(700, 7);
const QRgb ReleaseNotesColor = qRgb(0xab, 0xf5, 0x62);
const QPoint ReleaseNotesClose(1362, 34);
const QPoint ReleaseNotesAcknowledge(1219, 34);

// A plate as a view draws it.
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
// The set-up of a new workspace (no evaluation) and the result plate.
const Grid LayoutPlate{{457, 701}, {40.45, 38.14}, qRgb(0x22, 0x22, 0x22), {-13, 0}};
const Grid ResultPlate{{469, 316}, {51.0, 48.14}, qRgb(0x22, 0x22, 0x22), {-18, 0}};

} // namespace ui

class UiSession : public QObject
{
    Q_OBJECT

public:
    // Screenshots go into the build's screenshot folder, into its subfolder
    // `name` when one is given; a start clears the earlier run's shots there.
    explicit UiSession(const QString& name = QString(), QObject* parent = nullptr);
    ~UiSession() override;

    // Skips the test unless it runs in a private network namespace, then
    // starts the X server, the emulator (with discovery) and the program, and
    // waits until the program has connected to the reader.
    void start();
    // Ends the program, the emulator and the X server, writes the program's
    // log beside the screenshots and fails on any QML warning in it, or any warning of an object
    // used from another thread.
    void stop();
    // A screenshot named "at-failure" once the current test function failed.
    void shootIfFailed();

    // The X server's screen, for the next startXServer: 1400 × 2000 unless set.
    void setScreenSize(QSize size) { m_screenSize = size; }
    // The size startProgram gives the window: 1400 × 2000 unless set. An
    // empty size leaves the window as the program opens it, and startProgram
    // then only waits for the window and, if asked, the reader (nothing is
    // clicked at the fixed places of the tall window).
    void setWindowSize(QSize size) { m_windowSize = size; }
    void startXServer();
    void startEmulator(const QStringList& arguments = {QStringLiteral("--discovery")});
    // Kills the emulator, as when a reader is unplugged.
    void killEmulator();
    // Starts the program with its window at 1400 × 2000; waits for its
    // connection to the reader unless told otherwise. The release notes a
    // first start of a version shows over the top of the window are closed
    // (for this run) unless told otherwise.
    void startProgram(const QStringList& arguments = {}, bool waitForReader = true,
                      bool closeReleaseNotes = true);
    // Whether the last start showed the release notes.
    bool releaseNotesShownAtStart() const { return m_releaseNotesAtStart; }
    bool releaseNotesShown();
    // Ends the program as a window manager closing it would (SIGTERM); kills
    // it if it does not end. Its log stays.
    void stopProgram();
    // Asks the program's window to close, as a window manager's close button
    // does; the program decides whether it ends. False when nothing was asked.
    bool closeWindow();
    void endXvfb();
    // Set for the program's next start (e.g. a language, a settings folder).
    void setProgramEnvironment(const QString& name, const QString& value);

    // The folder the test may write into, and where the screenshots go.
    QString workDir() const { return m_dir.path(); }
    QString shotDir() const { return m_shots; }
    QProcess& program() { return m_app; }
    QProcess& emulator() { return m_emulator; }
    const QByteArray& log() const { return m_log; }
    bool logContains(const QByteArray& text) const { return m_log.contains(text); }
    QProcessEnvironment xEnvironment() const;

    // Input.
    void xdotool(const QStringList& arguments);
    bool click(QPoint at);
    // Clicks at the point until the click is taken (`taken` holds), each time
    // waiting a while for it first: a busy window may take a click seconds
    // later, and clicks sent faster than it takes them only load it further.
    // False when the bound of the wait has passed.
    bool clickUntil(QPoint at, const std::function<bool()>& taken);
    // Press, two moves, release, as a hand drags.
    void drag(QPoint from, QPoint to);
    void type(const QString& text);
    // Types the text and presses Return.
    void typeLine(const QString& text);
    // Types a line into the dialog of that title and waits until the dialog and
    // its completion list have gone: the window beneath takes no clicks before,
    // even when it already shows the dialog's outcome. The dialog is given the
    // keyboard first, and the line typed again while it stays open. A list that
    // stays after its dialog closed fails: the program must hide it itself.
    bool typeIntoDialog(const QString& dialogTitle, const QString& text);
    // Presses the key (e.g. "Return", "Escape") in the dialog of that title,
    // given the keyboard first, until the dialog has gone: a dialog shows
    // before it has the keyboard, and a key pressed then reaches the window
    // beneath.
    bool keyIntoDialog(const QString& dialogTitle, const QString& key);
    // Gives up what the question of that title asks about: its default button (the one
    // Return presses) keeps it, so the keyboard goes to the other button first, then
    // presses it; until the question has gone, as keyIntoDialog.
    bool giveUpInQuestion(const QString& dialogTitle);
    // One or more keys by their X names ("Return", "Tab", "ctrl+v").
    void key(const QStringList& keys);
    void key(const QString& name) { key(QStringList{name}); }

    // What the X server shows: saved under the screenshots as NN-name.png
    // when named, else a throw-away probe.
    QImage screen(const QString& name = QString());
    // Saves a screenshot taken before under the screenshots as NN-name.png:
    // the one a check was made on. Returns it.
    QImage keep(const QImage& image, const QString& name);
    // Waits until two screenshots in a row are the same (the window has its
    // size, the views have faded in and followed the last input) and returns
    // the last one, saved when named.
    QImage settled(const QString& name = QString());
    QString windowTitle();
    // Where the program's main window lies on the screen; empty when it shows none.
    QRect windowGeometry();
    // Whether a window with exactly this title (a dialog) is shown.
    bool windowShown(const QString& title);
    // How many windows of the program are shown: the main one, dialogs, and
    // the pop-up lists of widget dialogs.
    int programWindows();
    bool titleShows(const char* title);
    // Whether the well is not the plate's empty colour.
    static bool wellFilled(const QImage& image, const ui::Grid& plate, int row, int column);
    // Waits until the well shows filled and the view has faded in completely.
    bool wellShows(const ui::Grid& plate, int row, int column);

    // A new workspace with the evaluation template clicked (the chosen entry
    // takes the accent).
    void newAssay(QPoint evaluationTemplate);
    // A new quantitative assay with the standards chosen and the first three
    // laid out in A1..C1.
    void newAssayWithStandards();
    // Three samples laid out in A1..A3 and read with the ultra-sensitive
    // preset, 20 s each time: time enough to abort or lose the reader while
    // the plate is read.
    void readSlowSamples();
    // The Readout view, start, the insert-plate prompt, continue. Screenshots
    // of both prompts when `shots` names them.
    void readPlate(const QString& shots = QString());

    static bool waitUntil(const std::function<bool()>& condition, int timeout = ui::Wait);
    static bool sameColor(QRgb a, QRgb b, int tolerance = 12);
    // Runs a helper program; its standard output, or an empty text on failure.
    static QString run(const QString& program, const QStringList& arguments);

private:
    void checkNoQmlProblems();
    // Whether xdotool ran and found what it was asked for (a search that
    // matches nothing ends with status 1).
    bool xdotoolSucceeds(const QStringList& arguments);
    // Gives the keyboard to the dialog of that title; false when it has gone.
    bool focusDialog(const QString& dialogTitle);
    QString shotPath(const QString& name);

    QTemporaryDir m_dir;
    QString m_display;
    QString m_shots;
    QProcess m_xvfb;
    QProcess m_emulator;
    QProcess m_app;
    QProcessEnvironment m_programEnvironment;
    QByteArray m_log;
    int m_shotCount = 0;
    bool m_releaseNotesAtStart = false;
    QSize m_screenSize{1400, 2000};
    QSize m_windowSize{1400, 2000};
};
