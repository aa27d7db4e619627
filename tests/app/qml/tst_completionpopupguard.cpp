// The completion list of a file dialog's name field against the Qt Quick
// window beneath, in an X server of the test's own: a pointer press reaches
// the windows as a user's does, through the server and an open pop-up's grab.
#include "programfolder.h"
#include "qml/completionpopupguard.h"
#include "testtime.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int Wait = qel::test::waitBound();
// A point of the window, on the screen.
const QPoint Spot(200, 150);

// Xvfb on a free display (cmake/xvfb-exec.sh: also where the socket folder is
// shared with other tests and runs), for the life of the test program.
class XServer
{
public:
    bool start()
    {
        const QByteArray exec = QFile::encodeName(qel::test::besideProgram(QStringLiteral(QEL_XVFB_EXEC)));
        int fds[2];
        if (::pipe(fds) != 0) {
            return false;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            // The server ends with the test, however the test ends, and keeps
            // none of its output streams open. SIGTERM, after which
            // cmake/xvfb-exec.sh removes the lock file it wrote for the display.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            ::execl(exec.constData(), exec.constData(), "-displayfd", fd.c_str(), "-screen", "0",
                    "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (m_pid < 0) {
            ::close(fds[0]);
            return false;
        }
        // The server writes its display number once it takes clients.
        std::string display = ":";
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') {
            display += c;
        }
        ::close(fds[0]);
        if (display.size() < 2) {
            return false;
        }
        ::setenv("DISPLAY", display.c_str(), 1);
        return true;
    }
    ~XServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

} // namespace

class TestCompletionPopupGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listOfAClosedDialogTakesNoClick();
    void listOfAShownFieldStays();

private:
    // A press and release of the first button at the screen point, as a hand makes them.
    void click(QPoint at);
    int clicks() const { return m_window->property("clicks").toInt(); }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QDialog> m_dialog;
    QLineEdit* m_field = nullptr;
    QCompleter* m_completer = nullptr;
};

void TestCompletionPopupGuard::initTestCase()
{
    CompletionPopupGuard::install();
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick 2.15\n"
                      "import QtQuick.Window 2.15\n"
                      "Window {\n"
                      "    id: window\n"
                      "    property int clicks: 0\n"
                      "    x: 0; y: 0; width: 400; height: 300; visible: true\n"
                      "    MouseArea { anchors.fill: parent; onClicked: window.clicks++ }\n"
                      "}\n",
                      QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
    QVERIFY2(m_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), Wait));
    // The window takes a click while no pop-up is open.
    click(Spot);
    QTRY_COMPARE_WITH_TIMEOUT(clicks(), 1, Wait);
}

void TestCompletionPopupGuard::init()
{
    // A dialog beside the window with a name field and its completer, as a
    // file dialog has.
    m_dialog = std::make_unique<QDialog>();
    m_dialog->setGeometry(500, 50, 300, 120);
    m_field = new QLineEdit(m_dialog.get());
    auto* layout = new QVBoxLayout(m_dialog.get());
    layout->addWidget(m_field);
    m_completer =
        new QCompleter(new QStringListModel({QStringLiteral("results.csv")}, m_dialog.get()), m_field);
    m_field->setCompleter(m_completer);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get(), Wait));
    m_completer->setCompletionPrefix(QStringLiteral("res"));
}

void TestCompletionPopupGuard::cleanup()
{
    m_dialog.reset();
    m_field = nullptr;
    m_completer = nullptr;
}

void TestCompletionPopupGuard::listOfAClosedDialogTakesNoClick()
{
    m_dialog->accept();
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isVisible(), Wait);
    // What the completer does when its folder has been read again after the
    // dialog closed: it shows the list once more.
    m_completer->complete();

    QAbstractItemView* list = m_completer->popup();
    const bool listOpen = list->isVisible();
    // A list left open is on the screen, as the user's was, before the click.
    QVERIFY(!listOpen || QTest::qWaitForWindowExposed(list, Wait));
    const int before = clicks();
    click(Spot);
    // An open list closes on the press and hands it to no one: once it has
    // gone, the press has been dealt with.
    QTRY_VERIFY_WITH_TIMEOUT(clicks() > before || (listOpen && !list->isVisible()), Wait);
    QCOMPARE(clicks(), before + 1);
    QVERIFY(!list->isVisible());
}

void TestCompletionPopupGuard::listOfAShownFieldStays()
{
    m_completer->complete();
    QAbstractItemView* list = m_completer->popup();
    QVERIFY(list->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(list, Wait));
    QCOMPARE(list->model()->rowCount(), 1);
}

void TestCompletionPopupGuard::click(QPoint at)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY2(xdotool.waitForFinished(Wait), "xdotool (Debian package xdotool) did not finish");
    QCOMPARE(xdotool.exitCode(), 0);
}

int main(int argc, char** argv)
{
    XServer server;
    if (!server.start()) {
        std::fprintf(stderr, "Xvfb (Debian package xvfb) could not be started\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No OpenGL: on a machine with few packages the display's closing at the
    // end unloads Mesa's driver before the leak check, which then cannot name
    // what the driver keeps.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    TestCompletionPopupGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_completionpopupguard.moc"
