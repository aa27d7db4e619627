// The readout view on a real readout machine: what it shows follows the
// workflow through the view's own bindings, so an input that changes without
// telling is seen here, where the status table's own test cannot see it.
#include "readoutmachinefixture.h"

#include "qml/uiresources.h"
#include "runui.h"
#include "startup.h"
#include "workflows/readoutstatus.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using qel::devices::Device;
using R = ReadoutStatus;

namespace {
// What the readout view reads of its workflow.
const QStringList PanelInputs{
    QStringLiteral("currentState"),
    QStringLiteral("readoutEnd"),
    QStringLiteral("readoutActive"),
    QStringLiteral("device"),
    QStringLiteral("seriesWaitsForReader"),
    QStringLiteral("seriesReadouts"),
    QStringLiteral("plannedSeriesReadouts"),
    QStringLiteral("currentInfoText"),
    QStringLiteral("actionRequired"),
    QStringLiteral("errorRecoverable"),
    QStringLiteral("stoppedSeriesReadouts"),
    QStringLiteral("autoModePlates"),
    QStringLiteral("currentStep"),
    QStringLiteral("errorTitle"),
    QStringLiteral("errorDescription"),
    QStringLiteral("promptAwaitsPlate"),
    QStringLiteral("failedWhileReading"),
    // What the readout page shows beneath it.
    QStringLiteral("slotStatus"),
    QStringLiteral("log"),
};

// The properties of an object that a view reads: a value found changed at a
// check without its change signal in between is a binding that never updates.
class NotifyWatch
{
public:
    NotifyWatch(QObject* object, const QStringList& names)
        : m_object(object)
    {
        const QMetaObject* meta = object->metaObject();
        for (const QString& name : names) {
            const QMetaProperty property = meta->property(meta->indexOfProperty(name.toLatin1().constData()));
            QVERIFY2(property.hasNotifySignal(), qPrintable(name));
            m_watched.push_back({property, std::make_unique<QSignalSpy>(object, property.notifySignal()),
                                 property.read(object)});
        }
    }

    // The properties that changed silently since the last check.
    QStringList silentChanges()
    {
        QStringList silent;
        for (auto& watched : m_watched) {
            const QVariant now = watched.property.read(m_object);
            if (now != watched.value && watched.spy->isEmpty()) {
                silent << QString::fromLatin1(watched.property.name());
            }
            watched.value = now;
            watched.spy->clear();
        }
        return silent;
    }

private:
    struct Watched
    {
        QMetaProperty property;
        std::unique_ptr<QSignalSpy> spy;
        QVariant value;
    };
    QObject* m_object;
    std::vector<Watched> m_watched;
};
} // namespace

#define VERIFY_TOLD(watch)                                                                                   \
    do {                                                                                                     \
        const QStringList silent = (watch).silentChanges();                                                  \
        QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("changed silently: ") + silent.join(u',')));    \
    } while (false)

class TestReadoutPanelWorkflow : public ReadoutMachineFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readerLostDuringAReadout_data();
    void readerLostDuringAReadout();
    void automaticModeCountsItsPlates();

private:
    // Loads the readout view on the fixture's workflow.
    void loadPanel();
    R* status() const { return m_panel->findChild<R*>(); }
    QQuickItem* item(const char* name) const { return m_panel->findChild<QQuickItem*>(QLatin1String(name)); }
    bool shown(const char* name) const { return item(name)->isVisible(); }
    QString infoText() const { return item("infoText")->property("text").toString(); }

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickItem> m_panel;
    QStringList m_warnings;
};

namespace {
QStringList* warnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (warnings && type == QtWarningMsg) {
        *warnings << message;
    }
    previousHandler(type, context, message);
}
} // namespace

void TestReadoutPanelWorkflow::initTestCase()
{
    registerTypes();
    registerApplicationTypes();
    UiResources::init();
    registerQmlTypes();
    UiResources::registerTypes();
    warnings = &m_warnings;
    previousHandler = qInstallMessageHandler(collectWarnings);
}

void TestReadoutPanelWorkflow::init()
{
    setUpMachine();
    m_warnings.clear();
}

void TestReadoutPanelWorkflow::cleanup()
{
    m_panel.reset();
    m_engine.reset();
    tearDownMachine();
    QCOMPARE(m_warnings, QStringList());
}

void TestReadoutPanelWorkflow::loadPanel()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QString::fromLatin1(UiResources::importPath()));
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/app/ReadoutPanel.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    m_panel.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("workflow"), QVariant::fromValue(m_workflow.data())}})));
    QVERIFY(m_panel);
    QVERIFY(status());
}

// A series that waits for its reader says so and offers only Abort, from the
// loss on until the reader is back and the series goes on; a single readout
// whose reader goes has ended, and offers nothing that reads as a series.

void TestReadoutPanelWorkflow::readerLostDuringAReadout_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("betweenReadouts");
    QTest::addColumn<int>("away");
    QTest::addColumn<QString>("awayText");
    QTest::addColumn<bool>("abortWhileAway");

    const QString waits = QStringLiteral("readout-series-waits-for-reader");
    QTest::newRow("series, lost between readouts")
        << true << true << int(R::ReaderAwaySeries) << waits << true;
    QTest::newRow("series, lost while reading") << true << false << int(R::ReaderAwaySeries) << waits << true;
    // Nothing is left to go on with: the error's own lines say that no reader is there.
    QTest::newRow("single readout, lost while reading")
        << false << false << int(R::NoReader) << QString() << false;
}

void TestReadoutPanelWorkflow::readerLostDuringAReadout()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, betweenReadouts);
    QFETCH(int, away);
    QFETCH(QString, awayText);
    QFETCH(bool, abortWhileAway);

    m_workflow->setResetKineticOnReconnect(false);
    if (kinetic) {
        m_workspace->setWorkflowType(Workspace::Kinetic);
        m_workflow->setKineticInterval(30);
        m_workflow->setKineticDuration(3);
    }
    m_workspace->setCurrentDevice(m_device);
    loadPanel();
    NotifyWatch watch(m_workflow.data(), PanelInputs);

    runToMeasure();
    VERIFY_TOLD(watch);
    if (betweenReadouts) {
        finishAndSettle(Device::DF_LuminescenceMeasurement);
        QVERIFY(m_workflow->isKineticTriggerActive());
    }
    QCOMPARE(status()->stand(), R::Underway);

    m_workspace->setCurrentDevice(QSharedPointer<Device>());
    settle();
    VERIFY_TOLD(watch);
    QCOMPARE(int(status()->stand()), away);
    QCOMPARE(infoText(), awayText.isEmpty() ? QString() : qtTrId(awayText.toLatin1().constData()));
    QVERIFY(!shown("newSeries"));
    QVERIFY(!shown("startReadout"));
    QCOMPARE(shown("abortReadout"), abortWhileAway);

    // Back again: a series goes on by itself, a single readout waits for Start.
    m_workspace->setCurrentDevice(m_device);
    settle();
    VERIFY_TOLD(watch);
    QVERIFY(!shown("newSeries"));
    if (kinetic) {
        QCOMPARE(status()->stand(), R::Underway);
        QVERIFY(shown("abortReadout"));
        QVERIFY(m_workflow->isReadoutActive());
    } else {
        QVERIFY(shown("startReadout"));
        QVERIFY(item("startReadout")->isEnabled());
        QVERIFY(!m_workflow->isReadoutActive());
    }
    m_workflow->abortReadout();
    settle();
    VERIFY_TOLD(watch);
}

// Automatic mode tells each plate it read as it reads it, and the view names
// the count once it is stopped.

void TestReadoutPanelWorkflow::automaticModeCountsItsPlates()
{
    m_workflow->setAutoMode(true);
    m_workspace->setCurrentDevice(m_device);
    loadPanel();
    NotifyWatch watch(m_workflow.data(), PanelInputs);

    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    VERIFY_TOLD(watch);
    m_device->setDescriptor(Device::DF_PlateDetection,
                            QVariant::fromValue(qel::devices::SlotStatus::Occupied));
    settle();
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->autoModePlates(), 1);
    VERIFY_TOLD(watch);

    m_workflow->stop();
    settle();
    VERIFY_TOLD(watch);
    QCOMPARE(status()->stand(), R::AutoModeStopped);
    QCOMPARE(status()->textArgument(), 1);
    QVERIFY(shown("startReadout"));
}

QTEST_MAIN(TestReadoutPanelWorkflow)
#include "tst_readoutpanelworkflow.moc"
