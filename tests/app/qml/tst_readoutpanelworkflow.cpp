// The readout view on a real readout machine: what it shows follows the
// workflow through the view's own bindings, so an input that changes without
// telling is seen here, where the status table's own test cannot see it.
#include "readoutmachinefixture.h"

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "devices/deviceerrorcode.h"
#include "qml/uiresources.h"
#include "runui.h"
#include "startup.h"
#include "workflows/readoutstatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    QStringLiteral("readerPresent"),
    QStringLiteral("autoModeProblem"),
    QStringLiteral("autoModeWaitsForReader"),
    QStringLiteral("autoModeStand"),
    QStringLiteral("autoModeWait"),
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
    void connectionDropsDuringAReadout_data();
    void connectionDropsDuringAReadout();
    void questionOfAPassedStandChangesNothing_data();
    void questionOfAPassedStandChangesNothing();
    void automaticModeStartsOnlyWithAFolder();
    void folderGoneAfterTheSetUp_data();
    void folderGoneAfterTheSetUp();
    void startOverResultsNoFileHoldsAsksFirst_data();
    void startOverResultsNoFileHoldsAsksFirst();
    void disconnectedReaderIsNotBackOnAnotherError();

private:
    // What the view offers, at every change of how the readout stands, that acts on
    // the readout while no reader is there: its main button or Continue.
    void watchOffers();
    QStringList m_offers;
    // Loads the readout view on the fixture's workflow.
    void loadPanel();
    R* status() const { return m_panel->findChild<R*>(); }
    QQuickItem* item(const char* name) const { return m_panel->findChild<QQuickItem*>(QLatin1String(name)); }
    bool shown(const char* name) const { return item(name)->isVisible(); }
    QString infoText() const { return item("infoText")->property("text").toString(); }
    void loseConnection(bool whileReading);
    // Automatic mode writing CSV files to `folder`; and begun, up to the plate put in.
    void useAutomaticMode(const QTemporaryDir& folder);
    // No readout began since the reader was asked `asked`, and the plate kept its one reading.
    void verifyNothingBegun(const QList<Device::DeviceFeature>& asked, const Plate& plate) const;
    void startWithThePlateIn();
    // The question's window, while it shows.
    QMessageBox* shownQuestion() const;

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickItem> m_panel;
    QStringList m_warnings;
};

namespace {
QStringList* warnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The fake reader's own errors are logged by the device library as warnings.
    if (warnings && type == QtWarningMsg && qstrcmp(context.category, "qel.devices") != 0) {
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
    QTemporaryDir folder;
    useAutomaticMode(folder);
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

void TestReadoutPanelWorkflow::watchOffers()
{
    m_offers.clear();
    connect(status(), &R::changed, this, [this] {
        if (status()->mainButton() != R::NoMainButton && status()->mainEnabled()) {
            m_offers << QStringLiteral("%1 in %2")
                            .arg(
                                QLatin1String(
                                    QMetaEnum::fromType<R::MainButton>().valueToKey(status()->mainButton())),
                                QLatin1String(QMetaEnum::fromType<R::Stand>().valueToKey(status()->stand())));
        }
        if (status()->continueShown()) {
            m_offers << QStringLiteral("Continue");
        }
    });
}

// As a network reader's connection ends: the reader says it was disconnected, the
// request under way fails with the connection's words, the reader closes; the
// workspace lets it go only on its next look, a while later.
void TestReadoutPanelWorkflow::loseConnection(bool whileReading)
{
    const QString words = QStringLiteral("The remote host closed the connection");
    m_device->setError(qel::devices::ERROR_DEVICE_DISCONNECTED, words);
    if (whileReading) {
        m_device->finish(Device::DF_LuminescenceMeasurement, false, words);
    }
    m_device->close();
    settle();
}

void TestReadoutPanelWorkflow::connectionDropsDuringAReadout_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("whileReading");
    QTest::addColumn<bool>("plateLeftIn");
    QTest::addColumn<int>("away");

    QTest::newRow("series, between readouts") << true << false << false << false << int(R::ReaderAwaySeries);
    QTest::newRow("series, while reading") << true << false << true << false << int(R::ReaderAwaySeries);
    QTest::newRow("automatic series, while reading")
        << true << true << true << false << int(R::ReaderAwaySeries);
    QTest::newRow("single readout, while reading")
        << false << false << true << false << int(R::ReaderAwaySingle);
    // No series under way: automatic mode waits for its reader, then for a plate.
    QTest::newRow("automatic series, waiting for a plate")
        << true << true << false << false << int(R::AutoModeWaitsForReader);
    QTest::newRow("automatic single readouts, waiting for a plate")
        << false << true << false << false << int(R::AutoModeWaitsForReader);
    // Then for the removal of the plate it read, which it does not read again.
    QTest::newRow("automatic single readouts, the plate read still in")
        << false << true << false << true << int(R::AutoModeWaitsForReaderThenRemoval);
    QTest::newRow("automatic series, the plate read still in")
        << true << true << false << true << int(R::AutoModeWaitsForReaderThenRemoval);
    // Then it reads the plate again: the reading cut off was not kept.
    QTest::newRow("automatic single readouts, while reading")
        << false << true << true << false << int(R::AutoModeWaitsForReaderThenReread);
}

// From the moment the connection goes the view offers nothing that needs the
// reader, and tells what it waits for, as it does once the reader is let go.
void TestReadoutPanelWorkflow::connectionDropsDuringAReadout()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, automatic);
    QFETCH(bool, whileReading);
    QFETCH(bool, plateLeftIn);
    QFETCH(int, away);

    QTemporaryDir folder;
    m_workflow->setResetKineticOnReconnect(false);
    if (kinetic) {
        m_workspace->setWorkflowType(Workspace::Kinetic);
        m_workflow->setKineticInterval(30);
        m_workflow->setKineticDuration(3);
    }
    m_workflow->setAutoMode(automatic);
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder.path()));
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
    m_workspace->setCurrentDevice(m_device);
    loadPanel();
    NotifyWatch watch(m_workflow.data(), PanelInputs);

    if (automatic) {
        m_workflow->beginReadout();
        settle();
        finishAndSettle(Device::DF_Orientation);
        if (whileReading || plateLeftIn) {
            m_device->setDescriptor(Device::DF_PlateDetection,
                                    QVariant::fromValue(qel::devices::SlotStatus::Occupied));
            settle();
        }
        if (plateLeftIn) {
            // A series whose readout overran its duration ends with it.
            if (kinetic) {
                m_now += std::chrono::minutes(4);
            }
            finishAndSettle(Device::DF_LuminescenceMeasurement);
            QCOMPARE(m_workflow->autoModePlates(), 1);
            QCOMPARE(status()->stand(), R::AwaitingPlate);
        }
    } else {
        runToMeasure();
        if (!whileReading) {
            finishAndSettle(Device::DF_LuminescenceMeasurement);
        }
    }
    VERIFY_TOLD(watch);
    watchOffers();

    loseConnection(whileReading);
    VERIFY_TOLD(watch);
    QCOMPARE(m_offers, QStringList());
    QCOMPARE(int(status()->stand()), away);
    const bool goesOnByItself = automatic && away != R::ReaderAwaySeries;
    if (goesOnByItself) {
        // It says what it goes on with, and can be stopped meanwhile.
        QCOMPARE(infoText(), qtTrId(status()->textId().toLatin1().constData()));
        QVERIFY(shown("abortReadout"));
    }

    m_workspace->setCurrentDevice(QSharedPointer<Device>());
    settle();
    VERIFY_TOLD(watch);
    QCOMPARE(m_offers, QStringList());
    QCOMPARE(int(status()->stand()), away);
    if (goesOnByItself) {
        // Also once its machine went with the reader.
        QVERIFY(shown("abortReadout"));
        const int read = m_device->executions.count(Device::DF_LuminescenceMeasurement);
        // As its words say: it goes on by itself, without a Retry.
        m_device->setError(0, QString());
        m_workspace->setCurrentDevice(m_device);
        m_device->open();
        settle();
        if (m_device->executions.last() == Device::DF_Orientation) {
            finishAndSettle(Device::DF_Orientation);
        }
        VERIFY_TOLD(watch);
        QCOMPARE(m_workflow->errorTitle(), QString());
        const int readAgain = m_device->executions.count(Device::DF_LuminescenceMeasurement) - read;
        if (away == R::AutoModeWaitsForReaderThenReread) {
            QCOMPARE(status()->stand(), R::Underway);
            QCOMPARE(readAgain, 1);
        } else {
            // The words are what it waits for, as they were before the loss.
            QCOMPARE(status()->stand(), R::AwaitingPlate);
            QCOMPARE(m_workflow->currentInfoText(),
                     plateLeftIn ? QStringLiteral("test-await-empty") : QStringLiteral("test-await-plate"));
            QCOMPARE(infoText(), m_workflow->currentInfoText());
            QCOMPARE(readAgain, 0);
        }
    }
    m_workflow->abortReadout();
    settle();
    VERIFY_TOLD(watch);
}

void TestReadoutPanelWorkflow::questionOfAPassedStandChangesNothing_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("answered by keyboard") << true;
    QTest::newRow("answered by mouse") << false;
}

// Asked whether a new series may replace unsaved results, the user answers after
// the readout stands otherwise (its reader's connection went): the question is withdrawn
// as its moment passes, an answer begins nothing, and the next Start asks again.
void TestReadoutPanelWorkflow::questionOfAPassedStandChangesNothing()
{
    QFETCH(bool, byKeyboard);
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(30);
    m_workflow->setKineticDuration(1);
    m_workspace->setCurrentDevice(m_device);
    loadPanel();

    runToMeasure();
    // The only readout overran the series' duration: the series ends with it.
    m_now += std::chrono::seconds(61);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    const auto plate = m_workflow->plate();
    plate->startMeasurements();
    plate->measurements()->append(new_shared<Measurement>(QList<double>{1.0}, QDateTime::currentDateTime(),
                                                          Measurement::Luminescence, Measurement::RLU));
    m_workspace->markDirty();
    QCOMPARE(status()->stand(), R::Finished);
    QVERIFY(shown("startReadout"));
    QVERIFY(QMetaObject::invokeMethod(m_panel.get(), "beginReadout"));
    QObject* question = m_panel->findChild<QObject*>(QStringLiteral("replaceResultsQuestion"));
    QVERIFY(question);
    QVERIFY(question->property("visible").toBool());
    // The offscreen platform's note on the question's window, not the view's.
    m_warnings.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));

    QVERIFY(shownQuestion());

    loseConnection(false);
    QCOMPARE(status()->stand(), R::NoReader);
    const int opens = m_device->opens;
    const auto asked = m_device->executions;
    QVERIFY(!question->property("visible").toBool());
    QVERIFY(!shownQuestion());
    // An answer that still reaches it, as the window's did, by the keys or the pointer.
    if (QMessageBox* box = shownQuestion()) {
        if (byKeyboard) {
            box->activateWindow();
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            const auto buttons = box->buttons();
            for (QAbstractButton* button : buttons) {
                if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                    button->click();
                }
            }
        }
    }
    QVERIFY(QMetaObject::invokeMethod(question, "accept"));
    settle();
    QCOMPARE(status()->stand(), R::NoReader);
    QVERIFY(!m_workflow->isReadoutActive());
    QCOMPARE(m_device->opens, opens);
    QCOMPARE(m_device->executions, asked);
    QCOMPARE(plate->measurements()->rowCount(), 1);

    // Nothing of it is left for the reader's return: Start asks again, and begins nothing yet.
    m_device->setError(0, QString());
    m_device->open();
    settle();
    QVERIFY(m_workflow->readerPresent());
    QVERIFY(QMetaObject::invokeMethod(m_panel.get(), "beginReadout"));
    QVERIFY(question->property("visible").toBool());
    QVERIFY(shownQuestion());
    verifyNothingBegun(asked, *plate);
    QVERIFY(QMetaObject::invokeMethod(question, "reject"));
    settle();
    QVERIFY(!m_workflow->isReadoutActive());
    m_warnings.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
}

void TestReadoutPanelWorkflow::useAutomaticMode(const QTemporaryDir& folder)
{
    m_workflow->setAutoMode(true);
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder.path()));
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
}

void TestReadoutPanelWorkflow::verifyNothingBegun(const QList<Device::DeviceFeature>& asked,
                                                  const Plate& plate) const
{
    QVERIFY(!m_workflow->isReadoutActive());
    QCOMPARE(m_device->executions, asked);
    QCOMPARE(plate.measurements()->rowCount(), 1);
}

void TestReadoutPanelWorkflow::startWithThePlateIn()
{
    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    m_device->setDescriptor(Device::DF_PlateDetection,
                            QVariant::fromValue(qel::devices::SlotStatus::Occupied));
    settle();
}

QMessageBox* TestReadoutPanelWorkflow::shownQuestion() const
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void TestReadoutPanelWorkflow::folderGoneAfterTheSetUp_data()
{
    QTest::addColumn<bool>("afterFailedExport");
    QTest::newRow("ready to start") << false;
    QTest::newRow("after an export failed") << true;
}

// The export folder goes after the set-up (a share, a stick): Start, pressed, does not
// stay offered doing nothing; it greys, and the view says why. No plate is read.
void TestReadoutPanelWorkflow::folderGoneAfterTheSetUp()
{
    QFETCH(bool, afterFailedExport);
    QTemporaryDir share;
    useAutomaticMode(share);
    m_workspace->setCurrentDevice(m_device);
    m_device->open();
    loadPanel();
    NotifyWatch watch(m_workflow.data(), PanelInputs);
    if (afterFailedExport) {
        m_workspace->setExportWriter(
            [](const QUrl&, const QString&) { return QStringLiteral("The folder went."); });
        startWithThePlateIn();
        finishAndSettle(Device::DF_LuminescenceMeasurement);
        QCOMPARE(status()->stand(), R::AutoModeExportFailed);
        QCOMPARE(m_warnings, QStringList{QStringLiteral("Automatic export failed: The folder went.")});
        m_warnings.clear();
    } else {
        QCOMPARE(status()->stand(), R::Ready);
    }
    VERIFY_TOLD(watch);
    QVERIFY(item("startReadout")->isEnabled());
    const auto asked = m_device->executions;

    QVERIFY(share.remove());
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(qel::devices::SlotStatus::Empty));
    m_device->setDescriptor(Device::DF_PlateDetection,
                            QVariant::fromValue(qel::devices::SlotStatus::Occupied));
    settle();
    QVERIFY(QMetaObject::invokeMethod(m_panel.get(), "beginReadout"));
    settle();
    VERIFY_TOLD(watch);
    QCOMPARE(status()->stand(), R::AutoModeUnready);
    QVERIFY(shown("startReadout"));
    QVERIFY(!item("startReadout")->isEnabled());
    QCOMPARE(infoText(), qtTrId("readout-auto-mode-needs-folder"));
    QVERIFY(!m_workflow->isReadoutActive());
    QCOMPARE(m_device->executions, asked);
    if (afterFailedExport) {
        // What failed still shows beneath.
        QVERIFY(m_workflow->errorDescription().contains(QStringLiteral("The folder went.")));
    }
}

void TestReadoutPanelWorkflow::startOverResultsNoFileHoldsAsksFirst_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("exportFails");
    QTest::addColumn<bool>("savedSince");
    QTest::addColumn<bool>("autoModeAtStart");
    // The question's text; none where Start asks nothing.
    QTest::addColumn<QString>("question");

    const QString autoMode = QStringLiteral("message-dialog-text-confirm-auto-mode-replaces-results");
    const QString series = QStringLiteral("message-dialog-text-confirm-series-replaces-results");
    const QString readout = QStringLiteral("message-dialog-text-confirm-readout-replaces-results");
    // The user was told to save them before the next readout: whatever Start begins
    // asks first, automatic mode's or a manual readout.
    QTest::newRow("export failed, automatic mode still on") << false << true << false << true << autoMode;
    QTest::newRow("export failed, automatic mode switched off") << false << true << false << false << readout;
    QTest::newRow("series, export failed, automatic mode still on")
        << true << true << false << true << autoMode;
    QTest::newRow("series, export failed, automatic mode switched off")
        << true << true << false << false << series;
    // Their file holds them once the workspace was saved, whatever changed since.
    QTest::newRow("export failed, saved since") << false << true << true << true << QString();
    QTest::newRow("export failed, saved since, automatic mode switched off")
        << false << true << true << false << QString();
    QTest::newRow("series, export failed, saved since, automatic mode switched off")
        << true << true << true << false << QString();
    // Those it exported are kept in its files.
    QTest::newRow("exported, then stopped") << false << false << false << true << QString();
    QTest::newRow("exported, then stopped, automatic mode switched off")
        << false << false << false << false << QString();
}

// The plate's results that automatic mode could not export stay in the workspace
// alone: Start asks before a readout replaces them, whether automatic mode is still on
// or the user switched it off to read by hand, as a new series does; keeping them (also
// by Return as the question shows, its default) begins nothing.
void TestReadoutPanelWorkflow::startOverResultsNoFileHoldsAsksFirst()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, exportFails);
    QFETCH(bool, savedSince);
    QFETCH(bool, autoModeAtStart);
    QFETCH(QString, question);
    QTemporaryDir folder;
    useAutomaticMode(folder);
    if (kinetic) {
        m_workspace->setWorkflowType(Workspace::Kinetic);
        m_workflow->setKineticInterval(30);
        m_workflow->setKineticDuration(1);
    }
    m_workflow->deliversResults = true;
    m_workspace->setCurrentDevice(m_device);
    loadPanel();
    if (exportFails) {
        m_workspace->setExportWriter(
            [](const QUrl&, const QString&) { return QStringLiteral("The disk is full."); });
    }
    startWithThePlateIn();
    // The reading stored as the reader workflow stores it, once the earlier results are cleared.
    const auto plate = m_workflow->plate();
    m_workflow->storeReading = [plate] {
        plate->startMeasurements();
        plate->measurements()->append(new_shared<Measurement>(
            QList<double>{1.0}, QDateTime::currentDateTime(), Measurement::Luminescence, Measurement::RLU));
    };
    // A series whose only readout overran its duration ends with it, and is exported.
    m_now += std::chrono::seconds(61);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(plate->measurements()->rowCount(), 1);
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(qel::devices::SlotStatus::Empty));
    settle();
    if (exportFails) {
        QCOMPARE(status()->stand(), R::AutoModeExportFailed);
        QCOMPARE(m_warnings, QStringList{QStringLiteral("Automatic export failed: The disk is full.")});
        m_warnings.clear();
        m_workspace->setExportWriter([](const QUrl&, const QString&) { return QString(); });
    } else {
        m_workflow->abortReadout();
        settle();
        QCOMPARE(status()->stand(), R::AutoModeStopped);
    }
    QVERIFY(m_workspace->isDirty());
    if (savedSince) {
        // As the workspace controller marks the workspace once its file is written.
        m_workspace->setDirty(false);
    }
    if (!autoModeAtStart) {
        m_workflow->setAutoMode(false);
    }
    QVERIFY(item("startReadout")->isEnabled());
    const auto asked = m_device->executions;

    m_device->setDescriptor(Device::DF_PlateDetection,
                            QVariant::fromValue(qel::devices::SlotStatus::Occupied));
    settle();
    QVERIFY(QMetaObject::invokeMethod(m_panel.get(), "beginReadout"));
    settle();
    QObject* asking = m_panel->findChild<QObject*>(QStringLiteral("replaceResultsQuestion"));
    QVERIFY(asking);
    m_warnings.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    QCOMPARE(asking->property("visible").toBool(), !question.isEmpty());
    if (question.isEmpty()) {
        QVERIFY(m_workflow->isReadoutActive());
        m_workflow->abortReadout();
        settle();
        return;
    }
    QCOMPARE(asking->property("text").toString(), qtTrId(question.toLatin1().constData()));
    QCOMPARE(asking->property("acceptText").toString(),
             qtTrId(kinetic && !autoModeAtStart ? "message-dialog-button-start-series" : "readout-start"));
    verifyNothingBegun(asked, *plate);

    // Kept by the key a user still busy with the window before it presses: nothing begins,
    // the results stay.
    QMessageBox* box = shownQuestion();
    QVERIFY(box);
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus && box->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Return);
    settle();
    QVERIFY(!asking->property("visible").toBool());
    verifyNothingBegun(asked, *plate);

    // Kept: nothing begins, the results stay.
    QVERIFY(QMetaObject::invokeMethod(m_panel.get(), "beginReadout"));
    QVERIFY(asking->property("visible").toBool());
    QVERIFY(QMetaObject::invokeMethod(asking, "reject"));
    settle();
    verifyNothingBegun(asked, *plate);

    // Given up: the readout begins; automatic mode reads the plate in the slot.
    QVERIFY(QMetaObject::invokeMethod(m_panel.get(), "beginReadout"));
    QVERIFY(asking->property("visible").toBool());
    QVERIFY(QMetaObject::invokeMethod(asking, "accept"));
    settle();
    QVERIFY(m_workflow->isReadoutActive());
    finishAndSettle(Device::DF_Orientation);
    if (autoModeAtStart) {
        QCOMPARE(m_device->executions.count(Device::DF_LuminescenceMeasurement), 2);
    }
    m_workflow->abortReadout();
    settle();
    m_warnings.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
}

// A reader that said it was disconnected and raises another error before it closes is
// still away: nothing that needs it is offered meanwhile.
void TestReadoutPanelWorkflow::disconnectedReaderIsNotBackOnAnotherError()
{
    m_workspace->setCurrentDevice(m_device);
    loadPanel();
    NotifyWatch watch(m_workflow.data(), PanelInputs);
    runToMeasure();
    VERIFY_TOLD(watch);
    watchOffers();

    m_device->setError(qel::devices::ERROR_DEVICE_DISCONNECTED, QStringLiteral("gone"));
    settle();
    QVERIFY(!m_workflow->readerPresent());
    // A recoverable code, whose failure offers Retry where the reader is there.
    m_device->setError(0x8001, QStringLiteral("busy"));
    settle();
    VERIFY_TOLD(watch);
    QVERIFY(!m_workflow->readerPresent());
    QCOMPARE(m_offers, QStringList());
    m_device->close();
    settle();
    VERIFY_TOLD(watch);
    QVERIFY(!m_workflow->readerPresent());
    QCOMPARE(m_offers, QStringList());

    // Taken back (its error cleared while it is open), it is there again.
    m_device->open();
    settle();
    QVERIFY(m_workflow->readerPresent());
    m_workflow->abortReadout();
    settle();
    VERIFY_TOLD(watch);
}

// Automatic mode without a folder it can write to reads no plate: Start stays
// greyed, and the view says what is missing.
void TestReadoutPanelWorkflow::automaticModeStartsOnlyWithAFolder()
{
    QTemporaryDir folder;
    m_workflow->setAutoMode(true);
    m_workflow->setAutoExportDirectory(QUrl());
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
    m_workspace->setCurrentDevice(m_device);
    loadPanel();
    NotifyWatch watch(m_workflow.data(), PanelInputs);

    QCOMPARE(status()->stand(), R::AutoModeUnready);
    QVERIFY(shown("startReadout"));
    QVERIFY(!item("startReadout")->isEnabled());
    QCOMPARE(infoText(), qtTrId("readout-auto-mode-needs-folder"));
    m_workflow->beginReadout();
    settle();
    QVERIFY(!m_workflow->isReadoutActive());
    QVERIFY(m_device->executions.isEmpty());

    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder.path()));
    VERIFY_TOLD(watch);
    QCOMPARE(status()->stand(), R::Ready);
    QVERIFY(item("startReadout")->isEnabled());
}

QTEST_MAIN(TestReadoutPanelWorkflow)
#include "tst_readoutpanelworkflow.moc"
