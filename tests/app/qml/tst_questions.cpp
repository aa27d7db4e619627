// The program's questions before work is given up, as its views declare them, in their
// own windows: a key pressed as one appears (a user still busy with the window before it)
// keeps what the question would give up. Only a click on the button that says so gives
// it up.
#include "ostrelcontext.h"
#include "qml/uiresources.h"
#include "runui.h"
#include "serialization/serializeable.h"
#include "startup.h"
#include "testtime.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysKeepWhatTheQuestionWouldGiveUp_data();
    void keysKeepWhatTheQuestionWouldGiveUp();

private:
    // The question's window, while it shows.
    static QMessageBox* shownBox();
};

void TestQuestions::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    registerApplicationTypes();
    UiResources::init();
    registerQmlTypes();
    UiResources::registerTypes();
}

QMessageBox* TestQuestions::shownBox()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void TestQuestions::keysKeepWhatTheQuestionWouldGiveUp_data()
{
    QTest::addColumn<QByteArray>("view");
    // The question's object name in the view; none where the view is the question.
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("key");

    const QList<QPair<const char*, int>> keys{
        {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Escape", Qt::Key_Escape}};
    for (const auto& key : keys) {
        // Closing the window, opening or making another workspace.
        QTest::addRow("unsaved work, %s", key.first)
            << QByteArray("App.DataLossDialog {}") << QString() << key.second;
        QTest::addRow("readout running, %s", key.first)
            << QByteArray("App.DataLossDialog { unsavedWork: false; readoutRunning: true }") << QString()
            << key.second;
        QTest::addRow("readout type that drops the assay, %s", key.first)
            << QByteArray("App.ReadoutTypeBar { workflow: QtObject { property int workflowType: 0 } }")
            << QStringLiteral("readoutTypeConfirmation") << key.second;
        QTest::addRow("readout over results no file holds, %s", key.first)
            << QByteArray("App.ReadoutPanel {}") << QStringLiteral("replaceResultsQuestion") << key.second;
    }
}

void TestQuestions::keysKeepWhatTheQuestionWouldGiveUp()
{
    QFETCH(QByteArray, view);
    QFETCH(QString, question);
    QFETCH(int, key);

    QQmlEngine engine;
    engine.addImportPath(QString::fromLatin1(UiResources::importPath()));
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport \"qrc:/app\" as App\n" + view, QUrl());
    std::unique_ptr<QObject> made(component.create());
    QVERIFY2(made, qPrintable(component.errorString()));
    QObject* asking = question.isEmpty() ? made.get() : made->findChild<QObject*>(question);
    QVERIFY(asking);
    QSignalSpy accepted(asking, SIGNAL(accepted()));
    QSignalSpy rejected(asking, SIGNAL(rejected()));

    // The key goes where the window system sends it: to the widget with the focus.
    QVERIFY(QMetaObject::invokeMethod(asking, "open"));
    QMessageBox* box = shownBox();
    QVERIFY(box);
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box, qel::test::waitBound()));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && box->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key(key));
    QTRY_VERIFY_WITH_TIMEOUT(accepted.count() + rejected.count() > 0, qel::test::waitBound());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!asking->property("visible").toBool());

    // The button that gives it up does so.
    QVERIFY(QMetaObject::invokeMethod(asking, "open"));
    box = shownBox();
    QVERIFY(box);
    QPushButton* giveUp = nullptr;
    const auto buttons = box->buttons();
    for (QAbstractButton* button : buttons) {
        if (box->buttonRole(button) == QMessageBox::AcceptRole) {
            giveUp = qobject_cast<QPushButton*>(button);
        }
    }
    QVERIFY(giveUp);
    QCOMPARE(giveUp->text(), asking->property("acceptText").toString());
    QVERIFY(!giveUp->isDefault());
    QTest::mouseClick(giveUp, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(accepted.count() + rejected.count() > 1, qel::test::waitBound());
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(rejected.count(), 1);
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
