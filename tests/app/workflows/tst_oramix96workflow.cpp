/*
 * Tests for Oramix96Workflow, an absorbance workflow run on one simulated reader through
 * WorkflowFixture. Each slot builds a fresh Fixture, binds a reader from the simulator and sets
 * wavelengths, then starts a readout and polls with QTRY macros bounded by qel::test::waitBound.
 * The simulator control records every command sent to the reader, and executionsOf filters that
 * record by feature so tests can count calibrations and measurements and read the configuration
 * each one carried. initTestCase has to run first, because it creates the context singleton,
 * registers serializable types and loads the simulator that all readers come from. The slots cover
 * setting interplay, calibration timing, rounding, stored-format versions and the rules for
 * choosing wavelengths.
 */
#include "testtime.h"
#include "workflowfixture.h"

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "devices/absorbancemeasurement_config.h"
#include "devices/deviceerrorcode.h"
#include "ostrelcontext.h"
#include "serialization/unserializationhelper.h"
#include "workflows/oramix96workflow.h"
#include "workspace/gradientsampler.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using qel::devices::AbsorbanceMeasurement_config;
using qel::devices::Device;
using qel::devices::SlotStatus;
using qel::devices::simulator::Execution;
using qel::devices::simulator::Outcome;
using namespace std::chrono;

using Fixture = WorkflowFixture<Oramix96Workflow>;

// Workflow, workspace and reader live in each slot's own Fixture, so most state starts fresh per
// slot; the static helpers take that fixture as an argument.
class TestOramix96Workflow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void newItemDefaults();
    void availableWavelengths();
    void settingsTellOthers();
    void misconfiguration_data();
    void misconfiguration();
    void calibrationChain_data();
    void calibrationChain();
    void oneSlotPerWavelengthAndRounding();
    void recalibrationWhenDue();
    void measurementFailureRetries();
    void storedVersions_data();
    void storedVersions();
    void automatedReaderPrompts();
    void referenceNumberSelectsEdition();
    void rapidModeOnlyInKineticReadouts_data();
    void rapidModeOnlyInKineticReadouts();
    void gradientFollowsTheWavelength();
    void setupChoicesShowWhatIsHeld_data();
    void setupChoicesShowWhatIsHeld();
    void choosingSignalWavelengths_data();
    void choosingSignalWavelengths();

private:
    static QList<Execution> executionsOf(Fixture& f, const QSharedPointer<Device>& reader,
                                         Device::DeviceFeature feature);
    static void runToPlatePrompt(Fixture& f);
};

void TestOramix96Workflow::initTestCase()
{
    // Calling instance() here creates the singleton before any fixture is built, and it then stays
    // alive for the whole run.
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    // A QVERIFY failure in initTestCase skips every slot, which is the right outcome because each
    // reader below is simulated.
    QVERIFY(qel::devices::simulator::loadSimulator());
}

// Walks the control's recorded executions in the order they were sent and keeps those of one
// feature, so the result's size is a count and its last entry is the latest command; if that
// feature never ran, the list is empty.
QList<Execution> TestOramix96Workflow::executionsOf(Fixture& f, const QSharedPointer<Device>& reader,
                                                    Device::DeviceFeature feature)
{
    QList<Execution> result;
    for (const Execution& execution : f.control(reader)->executions()) {
        if (execution.feature == feature) {
            result << execution;
        }
    }
    return result;
}

// Waits for the insert-plate step and then for actionRequired, so the caller can call
// confirmAction or abortReadout at once; each caller ends the readout itself.
void TestOramix96Workflow::runToPlatePrompt(Fixture& f)
{
    f.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentStep(), int(Oramix96Workflow::InsertPlateStep),
                              qel::test::waitBound());
    QTRY_VERIFY_WITH_TIMEOUT(f.workflow->actionRequired(), qel::test::waitBound());
}

// A new item starts with no signal wavelength, a reference of -1, rapid mode off, and a kinetic
// interval of 30 s over a minimum of 5 s; until a reader is bound, no wavelengths are offered.
void TestOramix96Workflow::newItemDefaults()
{
    Fixture f;
    QVERIFY(f.workflow->signalWavelengths().isEmpty());
    QCOMPARE(f.workflow->referenceWavelength(), -1);
    QVERIFY(!f.workflow->rapidMode());
    QCOMPARE(f.workflow->minimumKineticInterval(), 5);
    QCOMPARE(f.workflow->kineticInterval(), 30);
    QVERIFY(f.workflow->availableWavelengths().isEmpty());
}

// The descriptor list {620, 405, 0, 450, 405, -1} becomes {405, 450, 620}: the values come back
// sorted, the duplicate 405 appears once, and 0 and -1 are left out.
void TestOramix96Workflow::availableWavelengths()
{
    Fixture f;
    const auto reader = f.makeReader();
    QSignalSpy changes(f.workflow.data(), &Oramix96Workflow::availableWavelengthsChanged);
    f.workspace->setCurrentDevice(reader);
    QVERIFY(changes.count() >= 1);
    reader->setDescriptor(Device::DF_AbsorbanceMeasurement,
                          QVariant::fromValue(QList<int>{620, 405, 0, 450, 405, -1}));
    QCOMPARE(f.workflow->availableWavelengths(), (QList<int>{405, 450, 620}));
}

// Kinetic interval and rapid mode are coupled. An interval of 4 is raised to the minimum of 5.
// Rapid mode lowers the minimum to 3 and emits exactly one change, so 3 is then accepted. Leaving
// rapid mode lifts the 3 back to 5.
void TestOramix96Workflow::settingsTellOthers()
{
    Fixture f;
    f.workflow->setSignalWavelengths({450});
    QSignalSpy minimum(f.workflow.data(), &SingleDeviceWorkflow::minimumKineticIntervalChanged);
    f.workflow->setKineticInterval(4);
    QCOMPARE(f.workflow->kineticInterval(), 5);
    f.workflow->setRapidMode(true);
    QCOMPARE(f.workflow->minimumKineticInterval(), 3);
    QCOMPARE(minimum.count(), 1);
    f.workflow->setKineticInterval(3);
    QCOMPARE(f.workflow->kineticInterval(), 3);
    // Leaving rapid mode raises the interval to the new minimum.
    f.workflow->setRapidMode(false);
    QCOMPARE(f.workflow->kineticInterval(), 5);

    // Turning on multiple wavelengths is mirrored to the workspace and clears the single {450}
    // chosen before it.
    f.workflow->setMultipleSignalWavelengths(true);
    QVERIFY(f.workspace->multipleWavelengths());
    QVERIFY(f.workflow->signalWavelengths().isEmpty());
}

// Each title is a qtTrId id; the expected description id is that title with "-mitigation"
// appended.
void TestOramix96Workflow::misconfiguration_data()
{
    QTest::addColumn<QList<int>>("signal");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QString>("title");
    QTest::newRow("no signal wavelength") << QList<int>{} << -1 << "no-signal-wavelength-selected";
    QTest::newRow("signal not offered") << QList<int>{455} << -1 << "unavailable-wavelength-selected";
    QTest::newRow("reference not offered") << QList<int>{450} << 700 << "unavailable-wavelength-selected";
}

void TestOramix96Workflow::misconfiguration()
{
    QFETCH(QList<int>, signal);
    QFETCH(int, reference);
    QFETCH(QString, title);
    Fixture f;
    f.workflow->setSignalWavelengths(signal);
    f.workflow->setReferenceWavelength(reference);
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // The fault is found before any reader command is sent, so the error is not recoverable and
    // the readout ends as failed with the error's reason.
    f.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    QCOMPARE(f.workflow->errorTitle(), qtTrId(title.toLatin1().constData()));
    QCOMPARE(f.workflow->errorDescription(),
             qtTrId((title + QStringLiteral("-mitigation")).toLatin1().constData()));
    QVERIFY(!f.workflow->errorRecoverable());
    QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFailed);
    QCOMPARE(f.workflow->readoutEndReason(), f.workflow->errorReason());
    // Settling first lets any queued command reach the recording, so the two empty checks show
    // that nothing was sent at all, not merely that nothing was sent yet.
    Fixture::settle();
    QVERIFY(executionsOf(f, reader, Device::DF_Calibration).isEmpty());
    QVERIFY(executionsOf(f, reader, Device::DF_AbsorbanceMeasurement).isEmpty());
}

// With one wavelength, the reference 620 goes into the calibration; with two wavelengths, each one
// is calibrated alone with -1 as the reference.
void TestOramix96Workflow::calibrationChain_data()
{
    QTest::addColumn<QList<int>>("signal");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QList<QList<int>>>("configurations");
    QTest::newRow("one wavelength with reference")
        << QList<int>{450} << QStringList{"DF_Calibration@450nm/620nm"} << QList<QList<int>>{{450, 620}};
    QTest::newRow("two wavelengths drop the reference")
        << QList<int>{405, 450} << QStringList{"DF_Calibration@405nm/-1nm", "DF_Calibration@450nm/-1nm"}
        << QList<QList<int>>{{405, -1}, {450, -1}};
}

void TestOramix96Workflow::calibrationChain()
{
    QFETCH(QList<int>, signal);
    QFETCH(QStringList, states);
    QFETCH(QList<QList<int>>, configurations);
    Fixture f;
    f.workflow->setMultipleSignalWavelengths(signal.size() > 1);
    f.workflow->setSignalWavelengths(signal);
    f.workflow->setReferenceWavelength(620);
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    runToPlatePrompt(f);

    QStringList names;
    // Collects the machine's state names that start with "DF_Calibration@", removes duplicates and
    // sorts them, then compares only the first states.size() names, so extra states sorted after
    // them do not fail the check.
    for (auto* state : f.workflow->findChild<QStateMachine*>()->findChildren<QState*>()) {
        if (state->objectName().startsWith(QStringLiteral("DF_Calibration@"))) {
            names << state->objectName();
        }
    }
    names.removeDuplicates();
    names.sort();
    QCOMPARE(names.mid(0, states.size()), states);

    // There is one calibration per expected configuration, and the reader's current absorbance
    // configuration is the last one sent.
    const auto calibrations = executionsOf(f, reader, Device::DF_Calibration);
    QCOMPARE(calibrations.size(), configurations.size());
    const auto config =
        reader->configuration(Device::DF_AbsorbanceMeasurement).value<AbsorbanceMeasurement_config>();
    QCOMPARE(config.wavelengths(), configurations.last());
    QCOMPARE(f.workflow->currentInfoText(), qtTrId("o96auto-step-info-insert-plate"));
    f.workflow->abortReadout();
}

// With two signal wavelengths and no reference, each wavelength is measured once into its own
// slot, and the values are stored rounded to three decimals.
void TestOramix96Workflow::oneSlotPerWavelengthAndRounding()
{
    Fixture f;
    f.assignWells({0, 1});
    f.workflow->setMultipleSignalWavelengths(true);
    f.workflow->setSignalWavelengths({405, 450});
    const auto reader = f.makeReader(QStringLiteral("SIM-0451"));
    f.workspace->setCurrentDevice(reader);
    QList<float> first;
    for (int i = 0; i < 96; ++i) {
        first << 0.5f;
    }
    // Wells 0 and 1 check the rounding: 0.12345 becomes 0.123 and 0.0625 becomes 0.063, while
    // every other well stays 0.5.
    first[0] = 0.12345f;
    first[1] = 0.0625f;
    // Only the first absorbance measurement, at 405 nm, takes this queued result; the second one
    // falls back to the simulator's default values.
    f.control(reader)->enqueueOutcome(Device::DF_AbsorbanceMeasurement,
                                      Outcome::success(QVariant::fromValue(first)));
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done, qel::test::waitBound());

    const auto plate = f.workflow->plate();
    // Slots are named by the wavelength number, one slot for each signal wavelength.
    QCOMPARE(plate->slotNames(), (QStringList{"405", "450"}));
    const auto at405 = plate->measurementsForSlot(QStringLiteral("405"));
    const auto at450 = plate->measurementsForSlot(QStringLiteral("450"));
    QCOMPARE(at405->rowCount(), 1);
    QCOMPARE(at450->rowCount(), 1);
    const QList<double> values = at405->measurements().first()->values();
    QCOMPARE(values.at(0), 0.123);
    QCOMPARE(values.at(1), 0.063);
    QCOMPARE(values.at(2), 0.5);
    QCOMPARE(at405->measurements().first()->method(), Measurement::Absorbance);
    // Simulator default for 450 nm: 0.05 + 0.01 * i + 0.005, rounded.
    QCOMPARE(at450->measurements().first()->values().at(3), 0.085);

    // Exactly two measurement commands were sent, and the second carried {450, -1}, because no
    // reference was set.
    const auto measurements = executionsOf(f, reader, Device::DF_AbsorbanceMeasurement);
    QCOMPARE(measurements.size(), 2);
    QCOMPARE(measurements.at(1).configuration.value<AbsorbanceMeasurement_config>().wavelengths(),
             (QList<int>{450, -1}));
    // Several wavelengths are joined with ", " in the header, and a reference of -1 leaves no
    // reference-wavelength entry at all.
    QCOMPARE(f.meta("signal-wavelength"), QStringLiteral("405, 450"));
    QCOMPARE(f.meta("device-serial"), QStringLiteral("SIM-0451"));
    QVERIFY(f.header->meta()->value(QStringLiteral("reference-wavelength")).isNull());
}

void TestOramix96Workflow::recalibrationWhenDue()
{
    Fixture f;
    f.assignWells({0});
    f.workflow->setSignalWavelengths({450});
    f.workflow->setReferenceWavelength(620);
    // The injected clock reads `now` by reference, so moving `now` below moves the workflow's
    // time; `now` must outlive the workflow's use of it, which holds because it lives until the
    // test returns.
    auto now = steady_clock::time_point(hours(3));
    f.workflow->setMonotonicClock([&now] { return now; });
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    runToPlatePrompt(f);
    QCOMPARE(executionsOf(f, reader, Device::DF_Calibration).size(), 1);
    auto* timer = f.workflow->findChild<QTimer*>(QStringLiteral("recalibrationTimer"));
    QVERIFY(timer->isActive());
    // 901000 ms is 15 minutes plus 1 s, counted from the calibration that just ran.
    QCOMPARE(timer->interval(), 901000);
    f.workflow->abortReadout();

    // 10 minutes after the calibration the next readout does not calibrate again
    // (a new readout calibrates at its start, so compare prepare's decision).
    QTemporaryDir exports;
    // Auto mode is set up with a CSV export into a temporary directory, which is deleted when the
    // test returns.
    f.workflow->setAutoMode(true);
    f.workflow->setAutoExportDirectory(QUrl::fromLocalFile(exports.path()));
    f.workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
    f.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentStep(), int(Oramix96Workflow::InsertPlateStep),
                              qel::test::waitBound());
    const auto calibrated = now;
    now = calibrated + minutes(10);
    // Emitting the signal by hand runs prepare again without waiting for any timer.
    emit f.workflow->autoModeNeedsRepreparation();
    // 10 minutes in, 5 minutes plus 1 s (301000 ms) remain to the 15-minute mark; the count of 2
    // is the calibration at this readout's start, with none added by prepare.
    QTRY_COMPARE_WITH_TIMEOUT(timer->interval(), 301000, qel::test::waitBound());
    QCOMPARE(executionsOf(f, reader, Device::DF_Calibration).size(), 2);

    // 20 minutes after it, with an empty slot, prepare recalibrates; the next mark is 30 minutes.
    now = calibrated + minutes(20);
    emit f.workflow->autoModeNeedsRepreparation();
    QTRY_COMPARE_WITH_TIMEOUT(executionsOf(f, reader, Device::DF_Calibration).size(), 3,
                              qel::test::waitBound());
    // After recalibrating at 20 minutes, 601000 ms (10 minutes plus 1 s) remain to the 30-minute
    // mark.
    QTRY_COMPARE_WITH_TIMEOUT(timer->interval(), 601000, qel::test::waitBound());

    // A plate in the slot is measured without recalibrating.
    reader->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    QTRY_COMPARE_WITH_TIMEOUT(executionsOf(f, reader, Device::DF_AbsorbanceMeasurement).size(), 1,
                              qel::test::waitBound());
    f.workflow->abortReadout();
}

void TestOramix96Workflow::measurementFailureRetries()
{
    Fixture f;
    f.assignWells({0});
    f.workflow->setSignalWavelengths({492});
    // The reader is opened by hand only after its offered features are set: every feature from
    // DF_AmbientTemperature to DF_Diagnostics except DF_PartsAligned.
    const auto reader = f.makeReader(QStringLiteral("SIM-0001"), false);
    QList<Device::DeviceFeature> features;
    for (int feature = Device::DF_AmbientTemperature; feature <= Device::DF_Diagnostics; ++feature) {
        if (feature != Device::DF_PartsAligned) {
            features << static_cast<Device::DeviceFeature>(feature);
        }
    }
    f.control(reader)->setOfferedFeatures(features);
    reader->open();
    f.workspace->setCurrentDevice(reader);
    // One vendor-specific failure is queued for the first absorbance measurement only.
    f.control(reader)->enqueueOutcome(Device::DF_AbsorbanceMeasurement,
                                      Outcome::failure(qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC));
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    QCOMPARE(f.workflow->errorTitle(), qtTrId("device-readout-failed"));
    // A reader not built for automation restarts from the calibration.
    QVERIFY(f.workflow->resetOnRetry());
    // Confirming the error retries the readout, and the second calibration shows that the retry
    // began again from calibration.
    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(executionsOf(f, reader, Device::DF_Calibration).size(), 2,
                              qel::test::waitBound());
    f.workflow->abortReadout();
}

// Columns give the stored version and its JSON, then the expected signal list, export flags and
// interval, and a slot to preset on the plate (empty means no preset).
void TestOramix96Workflow::storedVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QJsonObject>("content");
    QTest::addColumn<QList<int>>("signal");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("slot");

    const QJsonObject kinetic{{"kineticInterval", 40},
                              {"kineticDuration", 3},
                              {"autoMode", true},
                              {"autoExportFlags", 3},
                              {"autoExportDirectory", "file:///data/out"}};
    QJsonObject v1 = kinetic;
    v1.insert("signalWavelength", 450);
    v1.insert("referenceWavelength", 620);
    // Versions 1 and 2 store one integer wavelength; from version 3 on, the wavelengths are an
    // array with a multiselection flag.
    QTest::newRow("version 1") << 1 << v1 << QList<int>{450} << 3 << 40 << "450";
    QTest::newRow("version 2") << 2 << v1 << QList<int>{450} << 3 << 40 << "450";
    QJsonObject v3 = kinetic;
    v3.insert("signalWavelength", QJsonArray{405, 450});
    v3.insert("signalWavelengthMultiselection", true);
    // In version 3 the stored flags of 3 are read back as 1, while version 4 keeps the 3
    // unchanged.
    QTest::newRow("version 3 clears the German CSV") << 3 << v3 << QList<int>{405, 450} << 1 << 40 << "";
    QTest::newRow("version 4") << 4 << v3 << QList<int>{405, 450} << 3 << 40 << "";
    QJsonObject v5 = v3;
    v5.insert("kineticInterval", 50);
    v5.insert("autoExportFlags", 8);
    QTest::newRow("version 5") << 5 << v5 << QList<int>{405, 450} << 8 << 50 << "";
}

void TestOramix96Workflow::storedVersions()
{
    QFETCH(int, version);
    QFETCH(QJsonObject, content);
    QFETCH(QList<int>, signal);
    QFETCH(int, flags);
    QFETCH(int, interval);
    QFETCH(QString, slot);
    Fixture f;
    // Only the version 1 and 2 rows preset slots, here 405 and 450, so the loaded single
    // wavelength can select its own slot.
    if (!slot.isEmpty()) {
        f.workflow->plate()->startMeasurementsForSlots({QStringLiteral("405"), slot});
    }
    UnserializationHelper context;
    f.workflow->unserializeContent(context, content, version, Serializeable::AllContent);
    // finalize is called after unserializeContent to complete the load before any value is read
    // back.
    context.finalize();
    QCOMPARE(f.workflow->signalWavelengths(), signal);
    QCOMPARE(int(f.workflow->autoExportFlags()), flags);
    QCOMPARE(f.workflow->kineticInterval(), interval);
    QVERIFY(f.workflow->visibility());
    if (!slot.isEmpty()) {
        QCOMPARE(f.workflow->plate()->currentMeasurementSlotName(), slot);
        QCOMPARE(f.workflow->referenceWavelength(), 620);
    }

    // Written back in the current form, it reads the same.
    const QJsonObject written = f.workflow->serializeContent(Serializeable::AllContent).toObject();
    // A second fixture loads what the first wrote, as version 5, and must end with the same
    // wavelengths, mode and flags.
    Fixture g;
    UnserializationHelper again;
    g.workflow->unserializeContent(again, written, 5, Serializeable::AllContent);
    QCOMPARE(g.workflow->signalWavelengths(), signal);
    QCOMPARE(g.workflow->multipleSignalWavelengths(), f.workflow->multipleSignalWavelengths());
    QCOMPARE(g.workflow->autoExportFlags(), f.workflow->autoExportFlags());
}

void TestOramix96Workflow::automatedReaderPrompts()
{
    Fixture f;
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // With this reader, automation is on and a failed measurement does not restart from
    // calibration; the plate prompt id changes once auto mode is on.
    QVERIFY(f.workflow->oramix96Automate());
    QVERIFY(!f.workflow->resetOnRetry());
    QCOMPARE(f.workflow->awaitEmptyPrompt(), QStringLiteral("o96auto-step-info-insert-plate-remove-plate"));
    QCOMPARE(f.workflow->awaitPlatePrompt(), QStringLiteral("o96auto-step-info-insert-plate"));
    f.workflow->setAutoMode(true);
    QCOMPARE(f.workflow->awaitPlatePrompt(), QStringLiteral("o96auto-step-info-insert-plate-auto-measure"));
}

void TestOramix96Workflow::referenceNumberSelectsEdition()
{
    Fixture f;
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // Changing the reader's reference number switches the process-wide edition, and the second
    // number returns it to None, so later slots do not inherit the change.
    reader->setDescriptor(Device::DF_ReferenceNumber, QStringLiteral("40960021"));
    QCOMPARE(OstrelContext::instance()->customApplication(), OstrelContext::ArdwinPellam);
    reader->setDescriptor(Device::DF_ReferenceNumber, QStringLiteral("12345678"));
    QCOMPARE(OstrelContext::instance()->customApplication(), OstrelContext::None);
}

void TestOramix96Workflow::gradientFollowsTheWavelength()
{
    Fixture f;
    QSignalSpy changes(f.workflow.data(), &SingleDeviceWorkflow::gradientChanged);
    // Setting the wavelength emits gradientChanged exactly once; the gradient has two stops, the
    // first with alpha 15.
    f.workflow->setSignalWavelengths({405});
    QCOMPARE(changes.count(), 1);
    const QGradientStops stops = f.workflow->gradient()->gradient().stops();
    QCOMPARE(stops.size(), 2);
    QCOMPARE(stops.last().second, QColor(QStringLiteral("#FADE00")));
    QCOMPARE(stops.first().second.alpha(), 15);

    // A named measurement slot takes precedence over the set-up.
    f.workflow->plate()->startMeasurementsForSlots({QStringLiteral("630"), QStringLiteral("405")});
    // Making slot 630 current recolours the gradient's last stop; QTRY polls because the change
    // may arrive later.
    f.workflow->plate()->setCurrentMeasurementSlot(QStringLiteral("630"));
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->gradient()->gradient().stops().last().second,
                              QColor(QStringLiteral("#558ED5")), qel::test::waitBound());
}

void TestOramix96Workflow::rapidModeOnlyInKineticReadouts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("sent");
    // Rapid mode is set in both rows but reaches the reader's configuration only in a kinetic
    // readout; either way, calibration runs exactly once.
    QTest::newRow("endpoint") << int(Workspace::Endpoint) << false;
    QTest::newRow("kinetic") << int(Workspace::Kinetic) << true;
}

void TestOramix96Workflow::rapidModeOnlyInKineticReadouts()
{
    QFETCH(int, type);
    QFETCH(bool, sent);
    Fixture f;
    f.workflow->setSignalWavelengths({450});
    f.workflow->setRapidMode(true);
    f.workflow->setWorkflowType(static_cast<Workspace::WorkflowType>(type));
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    runToPlatePrompt(f);
    const auto calibration = executionsOf(f, reader, Device::DF_Calibration);
    QCOMPARE(calibration.size(), 1);
    const auto config =
        reader->configuration(Device::DF_AbsorbanceMeasurement).value<AbsorbanceMeasurement_config>();
    QCOMPARE(config.isRapidModeEnabled(), sent);
    f.workflow->abortReadout();
}

// QTEST_MAIN defines main, which runs the private slots in the order they are declared, including
// the two defined below.
QTEST_MAIN(TestOramix96Workflow)
#include "tst_oramix96workflow.moc"

void TestOramix96Workflow::setupChoicesShowWhatIsHeld_data()
{
    QTest::addColumn<bool>("reader");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<QList<int>>("signal");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QList<int>>("unavailable");

    // The expected choices are the offered wavelengths together with the held signal and reference
    // wavelengths, sorted. Unavailable ones are held wavelengths the bound reader does not offer.
    // A reference of 0 or -1 adds nothing, as in "reader lacks a signal", where {690, 405, 540}
    // with only 405 offered gives choices {405, 540, 690} and refuses 540 and 690.
    QTest::newRow("opened file, no reader")
        << false << QList<int>{} << QList<int>{450} << 620 << QList<int>{450, 620} << QList<int>{};
    QTest::newRow("no reference") << false << QList<int>{} << QList<int>{450} << -1 << QList<int>{450}
                                  << QList<int>{};
    QTest::newRow("reader offers all") << true << QList<int>{405, 450, 620} << QList<int>{450} << 620
                                       << QList<int>{405, 450, 620} << QList<int>{};
    QTest::newRow("reader lacks the reference") << true << QList<int>{405, 450} << QList<int>{450} << 620
                                                << QList<int>{405, 450, 620} << QList<int>{620};
    QTest::newRow("reader lacks a signal") << true << QList<int>{405} << QList<int>{690, 405, 540} << 0
                                           << QList<int>{405, 540, 690} << QList<int>{540, 690};
    // The reference 450 equals the signal, so it appears once in the choices and once among the
    // unavailable ones.
    QTest::newRow("reader offers nothing")
        << true << QList<int>{} << QList<int>{450} << 450 << QList<int>{450} << QList<int>{450};
}

// The set-up offers every wavelength the workflow holds beside the reader's, and names those
// a bound reader cannot read; it follows the reader and the settings as they change.
void TestOramix96Workflow::setupChoicesShowWhatIsHeld()
{
    QFETCH(bool, reader);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, signal);
    QFETCH(int, reference);
    QFETCH(QList<int>, choices);
    QFETCH(QList<int>, unavailable);

    Fixture f;
    QSignalSpy told(f.workflow.data(), &Oramix96Workflow::wavelengthChoicesChanged);
    f.workflow->setMultipleSignalWavelengths(signal.size() > 1);
    f.workflow->setSignalWavelengths(signal);
    f.workflow->setReferenceWavelength(reference);
    if (reader) {
        const auto device = f.makeReader();
        f.workspace->setCurrentDevice(device);
        device->setDescriptor(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(offered));
    }
    QCOMPARE(f.workflow->wavelengthChoices(), choices);
    QCOMPARE(f.workflow->unavailableWavelengths(), unavailable);
    // At least one wavelengthChoicesChanged was emitted while the settings and the reader were
    // applied.
    QVERIFY(!told.isEmpty());

    // The reader gone: nothing is refused, what is held is still offered.
    f.workspace->setCurrentDevice({});
    QVERIFY(f.workflow->unavailableWavelengths().isEmpty());
    for (int wavelength : signal) {
        QVERIFY(f.workflow->wavelengthChoices().contains(wavelength));
    }
    const int before = told.count();
    // Setting the same list again emits no further change.
    f.workflow->setSignalWavelengths(signal);
    QCOMPARE(told.count(), before);
    // One chosen in place of another: without a reader the other can still be chosen back.
    f.workflow->setMultipleSignalWavelengths(false);
    // In single mode, 999 replaces the held list, and the replaced wavelengths still stay on
    // offer.
    f.workflow->chooseSignalWavelength(999, true);
    QCOMPARE(f.workflow->signalWavelengths(), QList<int>{999});
    for (int wavelength : signal) {
        QVERIFY(f.workflow->wavelengthChoices().contains(wavelength));
    }
}

void TestOramix96Workflow::choosingSignalWavelengths_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<int>("wavelength");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QList<int>>("expected");

    // In single mode, ticking replaces the held wavelength, and unticking one that is not held
    // changes nothing. With several allowed, a new one is appended at the end, a repeat is not
    // added twice, and a removal keeps the order of the rest. A wavelength of 0 is ignored.
    QTest::newRow("one, another chosen") << false << QList<int>{450} << 405 << true << QList<int>{405};
    QTest::newRow("one, first chosen") << false << QList<int>{} << 405 << true << QList<int>{405};
    QTest::newRow("one, unticked") << false << QList<int>{450} << 450 << false << QList<int>{};
    QTest::newRow("one, other unticked") << false << QList<int>{450} << 405 << false << QList<int>{450};
    QTest::newRow("several, added last") << true << QList<int>{450} << 405 << true << QList<int>{450, 405};
    QTest::newRow("several, chosen again")
        << true << QList<int>{450, 405} << 450 << true << QList<int>{450, 405};
    QTest::newRow("several, removed")
        << true << QList<int>{450, 405, 620} << 405 << false << QList<int>{450, 620};
    QTest::newRow("no wavelength") << true << QList<int>{450} << 0 << true << QList<int>{450};
}

// Ticking a wavelength keeps one signal wavelength unless the workflow reads several, so that
// the results and their header never hold more wavelengths than the mode says.
void TestOramix96Workflow::choosingSignalWavelengths()
{
    QFETCH(bool, multiple);
    QFETCH(QList<int>, held);
    QFETCH(int, wavelength);
    QFETCH(bool, chosen);
    QFETCH(QList<int>, expected);

    Fixture f;
    f.workflow->setMultipleSignalWavelengths(multiple);
    f.workflow->setSignalWavelengths(held);
    f.workflow->chooseSignalWavelength(wavelength, chosen);
    QCOMPARE(f.workflow->signalWavelengths(), expected);
    // Choosing a wavelength never changes the mode, and the workspace keeps the same mode as the
    // workflow.
    QCOMPARE(f.workflow->multipleSignalWavelengths(), multiple);
    QCOMPARE(f.workspace->multipleWavelengths(), multiple);
}
