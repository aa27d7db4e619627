/*
 * Tests small shell helpers in isolation: how GradientSampler picks, clamps and signals colours,
 * how jsonutil::findValue walks dotted paths, how ConnectionBundle drops connections, and how
 * Screen handles its controller and language changes. Each test builds its own objects, so no
 * state is shared between tests. The data-driven tests give expected values that show the rounding
 * and edge behaviour a change must keep.
 */
#include "workspace/connectionbundle.h"
#include "workspace/gradientsampler.h"
#include "workspace/jsonutil.h"
#include "workspace/screen.h"
#include "workspace/screencontroller.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Counts setup calls after the base setup has run, so a test can see how often a Screen hands
// itself over.
class RecordingController : public ScreenController
{
public:
    void setup(Screen* screen) override
    {
        ScreenController::setup(screen);
        ++setups;
    }
    int setups = 0;
};

class TestShellHelpers : public QObject
{
    Q_OBJECT

private slots:
    void colorAt_data();
    void colorAt();
    void firstColorIsDefined();
    void setPositionClampsAfterComparing();
    void setGradientRecomputesTheColor();
    void findValue_data();
    void findValue();
    void connectionBundleDropsItsConnections();
    void screenSetsUpItsController();
    void screenTellsAboutLanguageChanges();
};

void TestShellHelpers::colorAt_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<QColor>("expected");

    // With a black-to-white gradient each channel is position times 255: 0.5 gives 127.5 and 0.25
    // gives 63.75, so the expected 127 and 63 show truncation, not rounding.
    QTest::newRow("middle truncates") << 0.5 << QColor(127, 127, 127, 255);
    QTest::newRow("zero is the first stop") << 0.0 << QColor(Qt::black);
    // Positions outside the stops' range take the nearest end stop's colour.
    QTest::newRow("below zero") << -1.0 << QColor(Qt::black);
    QTest::newRow("on the last stop") << 1.0 << QColor(Qt::white);
    QTest::newRow("beyond the last stop") << 2.0 << QColor(Qt::white);
    QTest::newRow("quarter") << 0.25 << QColor(63, 63, 63, 255);
}

void TestShellHelpers::colorAt()
{
    QFETCH(double, position);
    QFETCH(QColor, expected);

    GradientSampler sampler;
    QLinearGradient gradient;
    gradient.setStops({{0.0, Qt::black}, {1.0, Qt::white}});
    sampler.setGradient(gradient);
    QCOMPARE(sampler.colorAt(position), expected);
}

void TestShellHelpers::firstColorIsDefined()
{
    // The first colour comes from the gradient's start, not from an unset position.
    GradientSampler sampler;
    // A fresh sampler sits at 0.0 and already reports the default gradient's first stop colour.
    QCOMPARE(sampler.position(), 0.0);
    QCOMPARE(sampler.color(), sampler.gradient().stops().first().second);
}

void TestShellHelpers::setPositionClampsAfterComparing()
{
    GradientSampler sampler;
    QSignalSpy positions(&sampler, &GradientSampler::positionChanged);
    QSignalSpy colors(&sampler, &GradientSampler::colorChanged);

    // The clamped value, not the requested one, is stored and sent with positionChanged.
    sampler.setPosition(1.5);
    QCOMPARE(sampler.position(), 1.0);
    QCOMPARE(positions.takeFirst().first().toDouble(), 1.0);
    // Compared before clamping, so the same request emits again.
    sampler.setPosition(1.5);
    QCOMPARE(positions.count(), 1);
    // colorChanged fires on both calls although the clamped colour is the same.
    QCOMPARE(colors.count(), 2);
    // Equal to the stored 1.0, so no signal.
    sampler.setPosition(1.0);
    QCOMPARE(positions.count(), 1);
}

void TestShellHelpers::setGradientRecomputesTheColor()
{
    GradientSampler sampler;
    sampler.setPosition(0.5);
    QSignalSpy gradients(&sampler, &GradientSampler::gradientChanged);
    QSignalSpy colors(&sampler, &GradientSampler::colorChanged);
    QLinearGradient gradient;
    gradient.setStops({{0.0, QColor(0, 0, 0, 0)}, {1.0, QColor(200, 100, 50, 255)}});
    sampler.setGradient(gradient);
    // An identical gradient emits neither gradientChanged nor a second colorChanged.
    sampler.setGradient(gradient);
    QCOMPARE(gradients.count(), 1);
    QCOMPARE(colors.count(), 1);
    // Halfway between (0,0,0,0) and (200,100,50,255) is 100, 50, 25 and alpha 127.5, truncated to
    // 127.
    QCOMPARE(sampler.color(), QColor(100, 50, 25, 127));
}

void TestShellHelpers::findValue_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("expected");
    QTest::addColumn<QString>("warning");

    // Segments are split on dots; a numeric segment indexes an array.
    QTest::newRow("through an array") << "a.0.b" << QJsonValue(5) << QString();
    // Malformed paths warn and give Null, while a missing member or an index past the end gives
    // Undefined without a warning.
    QTest::newRow("not an index") << "a.x.b" << QJsonValue(QJsonValue::Null)
                                  << "jsonutil::findValue: Not an array index: x";
    QTest::newRow("not subscriptable")
        << "a.0.b.c" << QJsonValue(QJsonValue::Null)
        << "jsonutil::findValue: Element is not subscriptable. Unresolved sub-path: c";
    QTest::newRow("index out of range") << "a.3" << QJsonValue(QJsonValue::Undefined) << QString();
    QTest::newRow("missing member") << "z" << QJsonValue(QJsonValue::Undefined) << QString();
    QTest::newRow("whole array") << "a" << QJsonValue(QJsonArray{QJsonObject{{"b", 5}}}) << QString();
}

void TestShellHelpers::findValue()
{
    QFETCH(QString, path);
    QFETCH(QJsonValue, expected);
    QFETCH(QString, warning);

    const QJsonObject object = QJsonDocument::fromJson(R"({"a": [{"b": 5}]})").object();
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    QCOMPARE(jsonutil::findValue(object, path), expected);
    // The object overload and the value overload must agree on every row.
    QCOMPARE(jsonutil::findValue(QJsonValue(object), path), expected);
}

void TestShellHelpers::connectionBundleDropsItsConnections()
{
    QTimer sender;
    int calls = 0;
    {
        ConnectionBundle bundle;
        // Clearing a bundle that holds nothing is allowed.
        bundle.clear();
        bundle.connect(&sender, &QTimer::objectNameChanged, &sender, [&calls] { ++calls; });
        bundle.connect(&sender, &QTimer::objectNameChanged, &sender, [&calls] { ++calls; });
        sender.setObjectName(QStringLiteral("one"));
        QCOMPARE(calls, 2);
        bundle.clear();
        sender.setObjectName(QStringLiteral("two"));
        QCOMPARE(calls, 2);
        // Left connected so that only the bundle's destruction can stop the last setObjectName
        // from counting.
        bundle.connect(&sender, &QTimer::objectNameChanged, &sender, [&calls] { ++calls; });
    }
    // Destruction disconnects as well.
    sender.setObjectName(QStringLiteral("three"));
    QCOMPARE(calls, 2);
}

void TestShellHelpers::screenSetsUpItsController()
{
    RecordingController controller;
    QPointer<Screen> screen = new Screen;
    QSignalSpy spy(screen.data(), &Screen::controllerChanged);
    screen->setController(&controller);
    // Setting the same controller again neither runs setup nor emits controllerChanged.
    screen->setController(&controller);
    QCOMPARE(controller.setups, 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(controller.screen(), screen.data());
    QCOMPARE(controller.engine(), nullptr);
    // Deleting the screen clears the controller's screen pointer.
    delete screen;
    QCOMPARE(controller.screen(), nullptr);
}

void TestShellHelpers::screenTellsAboutLanguageChanges()
{
    Screen screen;
    QSignalSpy spy(&screen, &Screen::i18nChanged);
    // What installing a translator delivers to the application object.
    QEvent languageChange(QEvent::LanguageChange);
    // Sent straight to the application object, with no translator installed, the event still makes
    // the screen emit i18nChanged once; its i18n text stays empty.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(screen.i18n(), QString());
}

QTEST_MAIN(TestShellHelpers)
#include "tst_shellhelpers.moc"
