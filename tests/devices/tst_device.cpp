/*
 * Unit tests of the Device base class, run against a minimal TestDevice subclass that records
 * every call reaching its driver hooks, plus the error code in force when executeImpl runs. Each
 * test function builds its own device and drives it through the device's setters and
 * execute/confirm/abort calls. Results are checked with QSignalSpy, with connected lambdas that
 * record the order or state seen by a receiver, and with LogCapture for logged messages. Each
 * data-driven test pairs a _data function that fills named rows with a test function that reads
 * them through QFETCH.
 */
#include "logcapture.h"

#include "devices/absorbancemeasurement_config.h"
#include "devices/device.h"
#include "devices/deviceerrorcode.h"
#include "devices/orientation_result.h"

#include <QtTest>

using namespace qel::devices;

namespace {

// The least a driver must provide; records what reaches the subclass.
class TestDevice : public Device
{
    Q_OBJECT

public:
    // The default info matches the name "Name" and serial "S1" that nameAndSerialFollowSetters
    // sets again, so those first setter calls change nothing.
    explicit TestDevice(const DeviceInfo& info = DeviceInfo(DeviceInfo::Simulator, "test.driver", "here",
                                                            "Name", "S1"))
        : Device(info, nullptr)
    {
    }

    // Goes through setOpen so the base class's open state and openChanged behave as they would for
    // a real driver.
    bool open() override
    {
        setOpen(true);
        return true;
    }
    void close() override { setOpen(false); }
    void update() override {}
    void reset() override {}

    // Each feature that passed execute()'s checks and reached the driver, in call order.
    QList<DeviceFeature> executedImpl;
    // Parallel to executedImpl: the error code at the moment each execution reached the driver.
    // executeChecks uses it to show that stale feature errors are cleared before the driver
    // starts.
    QList<int> errorsSeenByImpl;
    // Action ids passed to abortActionImpl.
    QList<int> aborted;

protected:
    void executeImpl(DeviceFeature feature) override
    {
        executedImpl << feature;
        // Recorded here rather than after execute() returns, so the value is the one the driver
        // would see.
        errorsSeenByImpl << errorCode();
    }
    void abortActionImpl(int actionId) override { aborted << actionId; }
};

// Confirms actions without the base class's "not handled" warning.
class ConfirmingDevice : public TestDevice
{
    Q_OBJECT

public:
    // Action ids that reached confirmActionImpl. confirmAndAbort reads its size from inside the
    // actionConfirmed receiver to learn whether the signal came first.
    QList<int> confirmed;

protected:
    // Overriding this hook removes the "Action confirmed, but not handled" warning that
    // unhandledConfirmationIsLogged expects from the base class.
    void confirmActionImpl(int actionId) override { confirmed << actionId; }
};

// How an execution under way ends in executionEnds().
enum class End
{
    // The driver emits executed with success.
    Result,
    // The driver says nothing of why it failed.
    Unexplained,
    // The driver sets FK_Refused with setFailureKind before emitting a failed executed.
    Refused,
    // The device is closed, and a second execution of the feature refused.
    RefusedWhenClosed,
    // forgetExecutions() is called, and no executed signal is emitted at all.
    Reset,
};

} // namespace

// Lets End serve as a QTest data column type in executionEnds_data.
Q_DECLARE_METATYPE(End)

class TestDeviceModel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these private slots in declaration order, but no test depends on another: each
    // one creates a fresh TestDevice.
    void initialState();
    void untouchedFeatureHasDefaults();
    void featuresChangedOncePerChangedFeature();
    void removeAllFeaturesKeepsDescriptors();
    void descriptorChangedOnlyOnChange();
    void configurationChangedOnEveryWrite();
    void statusSignalsOnlyOnChange();
    void nameAndSerialFollowSetters();

    // Tests are grouped as feature and status bookkeeping, configuration validation, execution
    // checks and endings, then errors, actions and the meta-object interface.
    void validateAbsorbanceConfiguration_data();
    void validateAbsorbanceConfiguration();
    void validationClearsAnyError();
    void configurationIsSignalledBeforeValidation();

    void executeChecks_data();
    void executeChecks();
    void clearFeatureErrors_data();
    void clearFeatureErrors();
    void executionEnds_data();
    void executionEnds();
    void secondRequestWhileUnderWay_data();
    void secondRequestWhileUnderWay();

    void errorSlotSignalsAndLogsOnce();
    void actionsShareOneSequence();
    void confirmAndAbort();
    void unhandledConfirmationIsLogged();
    void metaObjectContract();
};

void TestDeviceModel::initialState()
{
    TestDevice device;
    QVERIFY(!device.isOpen());
    QVERIFY(!device.isBusy());
    QCOMPARE(device.errorCode(), 0);
    QCOMPARE(device.errorTrId(), QStringLiteral("libqeldevices-NO_DEVICE_ERROR"));
    QVERIFY(device.errorAdditionalInfoTrId().isEmpty());
    QVERIFY(device.availableFeatures().isEmpty());
    QCOMPARE(device.driver(), QStringLiteral("test.driver"));
    QCOMPARE(device.location(), QStringLiteral("here"));
}

void TestDeviceModel::untouchedFeatureHasDefaults()
{
    TestDevice device;
    // The spy is made before any change, so a count of zero proves the two removals emitted
    // nothing.
    QSignalSpy features(&device, &Device::featuresChanged);
    QVERIFY(!device.hasFeature(Device::DF_Orientation));
    QVERIFY(!device.descriptor(Device::DF_Orientation).isValid());
    QVERIFY(!device.configuration(Device::DF_Orientation).isValid());
    // Removing what was never there creates nothing and says nothing.
    device.removeFeature(Device::DF_Orientation);
    device.removeAllFeatures();
    QVERIFY(device.availableFeatures().isEmpty());
    QCOMPARE(features.count(), 0);
}

void TestDeviceModel::featuresChangedOncePerChangedFeature()
{
    TestDevice device;
    QSignalSpy features(&device, &Device::featuresChanged);

    // One featuresChanged per feature added. The list comes back in ascending numeric order, not
    // insertion order: metaObjectContract shows DF_Diagnostics and DF_AmbientTemperature give 1
    // and 12, so DF_Orientation is 9, and the insertion order 1, 12, 9 comes back as 1, 9, 12.
    device.addFeature({Device::DF_Diagnostics, Device::DF_AmbientTemperature, Device::DF_Orientation});
    QCOMPARE(features.count(), 3);
    QCOMPARE(device.availableFeatures(), (QList<int>{1, 9, 12}));

    // Adding features already present emits nothing. Of the four features named in these two
    // calls, only DF_LedBarEffect is new, so the count moves from 3 to 4.
    device.addFeature(Device::DF_Orientation);
    device.addFeature({Device::DF_Diagnostics, Device::DF_LedBarEffect});
    QCOMPARE(features.count(), 4);

    // DF_Calibration was never added, so only the removal of DF_Orientation counts, giving 5.
    device.removeFeature({Device::DF_Orientation, Device::DF_Calibration});
    QCOMPARE(features.count(), 5);
    QVERIFY(!device.hasFeature(Device::DF_Orientation));

    // Diagnostics, AmbientTemperature and LedBarEffect remain, so clearing them all emits three
    // more signals: 5 + 3 = 8.
    device.removeAllFeatures();
    QCOMPARE(features.count(), 8);
    QVERIFY(device.availableFeatures().isEmpty());
}

void TestDeviceModel::removeAllFeaturesKeepsDescriptors()
{
    TestDevice device;
    device.addFeature(Device::DF_AmbientTemperature);
    // A descriptor is set for an available feature and a configuration for one that never was, to
    // show that neither map is tied to the feature list.
    device.setDescriptor(Device::DF_AmbientTemperature, 21.5);
    device.setConfiguration(Device::DF_LuminescenceMeasurement, 3);
    device.removeAllFeatures();
    QVERIFY(!device.hasFeature(Device::DF_AmbientTemperature));
    QCOMPARE(device.descriptor(Device::DF_AmbientTemperature).toDouble(), 21.5);
    QCOMPARE(device.configuration(Device::DF_LuminescenceMeasurement).toInt(), 3);
}

void TestDeviceModel::descriptorChangedOnlyOnChange()
{
    TestDevice device;
    QSignalSpy changed(&device, &Device::descriptorChanged);

    device.setDescriptor(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(QList<int>{405, 450}));
    // An equal list value is not a change, so the count stays at 1. The spy's first argument
    // carries the feature whose descriptor changed.
    device.setDescriptor(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(QList<int>{405, 450}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<Device::DeviceFeature>(), Device::DF_AbsorbanceMeasurement);

    // Hash-based values compare by content, not by identity.
    device.setDescriptor(Device::DF_Orientation,
                         QVariant::fromValue(Orientation_result(0, 0, 9.8f, Orientation_result::Top)));
    device.setDescriptor(Device::DF_Orientation,
                         QVariant::fromValue(Orientation_result(0, 0, 9.8f, Orientation_result::Top)));
    QCOMPARE(changed.count(), 2);

    device.setDescriptor(Device::DF_Orientation,
                         QVariant::fromValue(Orientation_result(0, 0, -9.8f, Orientation_result::Bottom)));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(device.descriptor(Device::DF_Orientation).value<Orientation_result>().topSide(),
             Orientation_result::Bottom);
    // A descriptor does not make a feature available.
    QVERIFY(!device.hasFeature(Device::DF_Orientation));
}

// Unlike descriptors, configurations are not compared with the stored value: two identical writes
// give two signals.
void TestDeviceModel::configurationChangedOnEveryWrite()
{
    TestDevice device;
    QSignalSpy changed(&device, &Device::configurationChanged);
    device.setConfiguration(Device::DF_LedBarEffect, 1);
    device.setConfiguration(Device::DF_LedBarEffect, 1);
    QCOMPARE(changed.count(), 2);
}

void TestDeviceModel::statusSignalsOnlyOnChange()
{
    TestDevice device;
    QStringList order;
    connect(&device, &Device::openChanged, this,
            [&](bool open) { order << QStringLiteral("open %1").arg(open); });
    connect(&device, &Device::busyChanged, this,
            [&](bool busy) { order << QStringLiteral("busy %1").arg(busy); });

    // Sets both flags at once. The receivers record openChanged before busyChanged.
    device.setStatus(Device::SF_Open | Device::SF_Busy);
    // The repeat call, setBusy(true) on an already busy device, and later setOpen(false) on a
    // closed one are all no-ops, so each flag is signalled only on the calls that really flip it.
    device.setStatus(Device::SF_Open | Device::SF_Busy);
    device.setBusy(true);
    device.setStatus(Device::SF_Busy);
    device.setOpen(false);
    device.setStatus({});
    // setStatus(SF_Busy) clears only the open flag, and the empty status then clears busy, which
    // gives the last two entries.
    QCOMPARE(order, (QStringList{"open 1", "busy 1", "open 0", "busy 0"}));
}

void TestDeviceModel::nameAndSerialFollowSetters()
{
    TestDevice device;
    QSignalSpy names(&device, &Device::nameChanged);
    QSignalSpy serials(&device, &Device::serialChanged);
    // Both values equal those already in the default DeviceInfo, so neither signal fires.
    device.setName(QStringLiteral("Name"));
    device.setSerial(QStringLiteral("S1"));
    QCOMPARE(names.count() + serials.count(), 0);

    device.setName(QStringLiteral("Bench reader"));
    device.setSerial(QStringLiteral("K96-0042"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(serials.count(), 1);
    // The setters write through to deviceInfo(); interface, driver and location keep their
    // constructor values.
    QCOMPARE(device.deviceInfo(),
             DeviceInfo(DeviceInfo::Simulator, "test.driver", "here", "Bench reader", "K96-0042"));
    // setProperty returns true only for an existing writable property, so this checks that name is
    // writable through the meta-object, as QML would use it.
    QVERIFY(device.setProperty("name", QStringLiteral("From QML")));
    QCOMPARE(device.name(), QStringLiteral("From QML"));
}

void TestDeviceModel::validateAbsorbanceConfiguration_data()
{
    QTest::addColumn<QVariant>("descriptor");
    QTest::addColumn<QVariant>("selection");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("info");

    // list wraps a plain QList<int>, and config wraps the same values in an
    // AbsorbanceMeasurement_config. The rows check that validation accepts either form.
    const auto list = [](QList<int> values) { return QVariant::fromValue(values); };
    const auto config = [](QList<int> values) {
        AbsorbanceMeasurement_config configuration;
        configuration.setWavelengths(values);
        return QVariant::fromValue(configuration);
    };
    const QVariant four = list({405, 450, 492, 620});
    const QVariant two = list({405, 450});

    // The rows expect the first selected value to be the signal and the second the reference, each
    // of which must be offered unless the reference is -1. Values after the second are ignored.
    // The failure info repeats the selection and the offered list, joined by ", ".
    QTest::newRow("signal and reference offered") << four << list({450, 620}) << true << QString();
    QTest::newRow("reference not offered")
        << two << list({450, 620}) << false
        << "Selected wavelengths: 450, 620\nAvailable wavelengths: 405, 450";
    QTest::newRow("signal not offered")
        << two << list({620}) << false << "Selected wavelengths: 620\nAvailable wavelengths: 405, 450";
    QTest::newRow("no reference (-1)") << two << list({450, -1}) << true << QString();
    QTest::newRow("signal only") << two << list({450}) << true << QString();
    QTest::newRow("third value ignored") << two << list({450, 405, 999}) << true << QString();
    // An empty selection fails against 405 and 450 but passes when 0 is offered. Likewise a
    // default configuration shows -1 as its selection and passes only when -1 is offered.
    QTest::newRow("empty selection") << two << list({}) << false
                                     << "Selected wavelengths: \nAvailable wavelengths: 405, 450";
    QTest::newRow("empty selection, 0 offered") << list({0, 450}) << list({}) << true << QString();
    QTest::newRow("default configuration")
        << two << QVariant::fromValue(AbsorbanceMeasurement_config()) << false
        << "Selected wavelengths: -1\nAvailable wavelengths: 405, 450";
    QTest::newRow("default configuration, -1 offered")
        << list({-1, 450}) << QVariant::fromValue(AbsorbanceMeasurement_config()) << true << QString();
    QTest::newRow("configuration object") << four << config({492, 405}) << true << QString();
    QTest::newRow("configuration object, bad reference")
        << two << config({405, 492}) << false
        << "Selected wavelengths: 405, 492\nAvailable wavelengths: 405, 450";
    // A QVariantList, as QML would pass it, is read like a QList<int>.
    QTest::newRow("list from QML") << two << QVariant(QVariantList{450, 405}) << true << QString();
    // No descriptor means nothing is offered, so the "Available wavelengths: " part stays empty. A
    // value of an unrelated type reads as an empty selection.
    QTest::newRow("no descriptor") << QVariant() << list({450}) << false
                                   << "Selected wavelengths: 450\nAvailable wavelengths: ";
    QTest::newRow("unrelated value") << two << QVariant(QStringLiteral("450")) << false
                                     << "Selected wavelengths: \nAvailable wavelengths: 405, 450";
}

void TestDeviceModel::validateAbsorbanceConfiguration()
{
    QFETCH(QVariant, descriptor);
    QFETCH(QVariant, selection);
    QFETCH(bool, valid);
    QFETCH(QString, info);

    TestDevice device;
    // Left unset for the "no descriptor" row rather than storing an invalid QVariant.
    if (descriptor.isValid()) {
        device.setDescriptor(Device::DF_AbsorbanceMeasurement, descriptor);
    }
    // Made after setDescriptor, so only the validation's own error change is counted: one on
    // failure, none on success because the error was already 0.
    QSignalSpy errors(&device, &Device::errorChanged);
    QCOMPARE(device.validateConfiguration(Device::DF_AbsorbanceMeasurement, selection), valid);
    QCOMPARE(device.errorCode(), valid ? 0 : int(ERROR_DEVICE_INVALID_CONFIGURATION));
    QCOMPARE(device.errorAdditionalInfoTrId(), info);
    QCOMPARE(errors.count(), valid ? 0 : 1);

    // The same selection for another feature is not checked.
    QVERIFY(device.validateConfiguration(Device::DF_Calibration, selection));
    QCOMPARE(device.errorCode(), 0);

    // An invalid configuration is still stored.
    device.setConfiguration(Device::DF_AbsorbanceMeasurement, selection);
    QCOMPARE(device.configuration(Device::DF_AbsorbanceMeasurement), selection);
    QCOMPARE(device.errorCode(), valid ? 0 : int(ERROR_DEVICE_INVALID_CONFIGURATION));
}

void TestDeviceModel::validationClearsAnyError()
{
    TestDevice device;
    device.setDescriptor(Device::DF_AbsorbanceMeasurement,
                         QVariant::fromValue(QList<int>{405, 450, 492, 620}));
    // A disconnection error with extra info, unrelated to configuration, is still cleared by a
    // successful validation.
    device.setError(ERROR_DEVICE_DISCONNECTED, QStringLiteral("cable"));
    QSignalSpy errors(&device, &Device::errorChanged);
    LogCapture log;

    // Exactly one errorChanged for the clearing, and clearing logs nothing, unlike setting an
    // error.
    device.setConfiguration(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(QList<int>{450, 620}));
    QCOMPARE(device.errorCode(), 0);
    QVERIFY(device.errorAdditionalInfoTrId().isEmpty());
    QCOMPARE(errors.count(), 1);
    QVERIFY(log.messages().isEmpty());

    // Nothing to clear: no signal.
    device.setConfiguration(Device::DF_LedBarEffect, 1);
    QCOMPARE(errors.count(), 1);
}

void TestDeviceModel::configurationIsSignalledBeforeValidation()
{
    TestDevice device;
    device.setDescriptor(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(QList<int>{405}));
    device.setError(ERROR_DEVICE_TIMEOUT, QString());
    QList<int> errorAtSignal;
    // The lambda records the error code at the moment configurationChanged is delivered.
    connect(&device, &Device::configurationChanged, this, [&] { errorAtSignal << device.errorCode(); });
    device.setConfiguration(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(QList<int>{620}));
    // Receivers still see the earlier timeout, so validation runs only after the signal is
    // emitted.
    QCOMPARE(errorAtSignal, QList<int>{ERROR_DEVICE_TIMEOUT});
    QCOMPARE(device.errorCode(), int(ERROR_DEVICE_INVALID_CONFIGURATION));
}

void TestDeviceModel::executeChecks_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("errorBefore");
    QTest::addColumn<bool>("reachesDriver");
    QTest::addColumn<int>("errorAfter");
    QTest::addColumn<QString>("warning");

    // The closed check comes first: the "closed and not available" row warns only that the device
    // is not open. Rows named after calibration and configuration errors use 0x8008 and 0x8007,
    // which are cleared even when the request is refused; the last row's other code stays.
    QTest::newRow("open and available") << true << true << 0 << true << 0 << QString();
    QTest::newRow("closed") << false << true << 0 << false << 0 << "Device is not open.";
    QTest::newRow("feature not available")
        << true << false << 0 << false << 0 << "Feature not available: DF_LuminescenceMeasurement";
    QTest::newRow("closed and not available") << false << false << 0 << false << 0 << "Device is not open.";
    QTest::newRow("stale calibration error cleared") << true << true << 0x8008 << true << 0 << QString();
    QTest::newRow("stale configuration error cleared") << true << true << 0x8007 << true << 0 << QString();
    QTest::newRow("configuration error cleared when closed")
        << false << true << 0x8007 << false << 0 << "Device is not open.";
    QTest::newRow("other error stays") << true << true << 0x8009 << true << 0x8009 << QString();
}

void TestDeviceModel::executeChecks()
{
    QFETCH(bool, open);
    QFETCH(bool, available);
    QFETCH(int, errorBefore);
    QFETCH(bool, reachesDriver);
    QFETCH(int, errorAfter);
    QFETCH(QString, warning);

    TestDevice device;
    device.setOpen(open);
    if (available) {
        device.addFeature(Device::DF_LuminescenceMeasurement);
    }
    // setError(0, ...) for rows without a prior error leaves the device error-free.
    device.setError(errorBefore, QString());
    // The spy and the log capture start after setup, so they hold only what execute() itself
    // produced.
    QSignalSpy executed(&device, &Device::executed);
    LogCapture log;

    device.execute(Device::DF_LuminescenceMeasurement);

    QCOMPARE(device.executedImpl.size(), reachesDriver ? 1 : 0);
    if (reachesDriver) {
        // The stale error is gone before the driver starts.
        QCOMPARE(device.errorsSeenByImpl, QList<int>{errorAfter});
        // When the driver takes the request, it alone reports the end, so execute() emits nothing
        // itself.
        QCOMPARE(executed.count(), 0);
    } else {
        // A refused request is answered at once with a single executed(feature, false, result),
        // whose result is an invalid QVariant.
        QCOMPARE(executed.count(), 1);
        QCOMPARE(executed.at(0).at(0).value<Device::DeviceFeature>(), Device::DF_LuminescenceMeasurement);
        QCOMPARE(executed.at(0).at(1).toBool(), false);
        QVERIFY(!executed.at(0).at(2).isValid());
    }
    QCOMPARE(device.errorCode(), errorAfter);

    // Every request is logged at info level before any check, including refused ones.
    QCOMPARE(log.matching(QtInfoMsg, "Feature execution requested:"),
             QStringList{"Feature execution requested: DF_LuminescenceMeasurement"});
    const QStringList warnings = log.matching(QtWarningMsg, QString());
    QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    for (const LogCapture::Message& message : log.messages()) {
        if (message.type == QtWarningMsg) {
            // Each warning must come from the qel.devices.driver logging category.
            QCOMPARE(message.category, QStringLiteral("qel.devices.driver"));
        }
    }
}

void TestDeviceModel::clearFeatureErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("cleared");
    // Only the invalid-configuration and not-calibrated codes are cleared. A timeout and a code of
    // the driver's own survive, along with their extra info.
    QTest::newRow("invalid configuration") << 0x8007 << true;
    QTest::newRow("not calibrated") << 0x8008 << true;
    QTest::newRow("timeout") << 0x8004 << false;
    QTest::newRow("driver's own code") << 0x12 << false;
}

void TestDeviceModel::clearFeatureErrors()
{
    QFETCH(int, code);
    QFETCH(bool, cleared);
    TestDevice device;
    device.setError(code, QStringLiteral("detail"));
    // The spy starts after setError, so it counts only the clearing, which emits one signal when
    // it removes an error and none otherwise.
    QSignalSpy errors(&device, &Device::errorChanged);
    device.clearFeatureErrors();
    QCOMPARE(device.errorCode(), cleared ? 0 : code);
    QCOMPARE(device.errorAdditionalInfoTrId(), cleared ? QString() : QStringLiteral("detail"));
    QCOMPARE(errors.count(), cleared ? 1 : 0);
}

void TestDeviceModel::errorSlotSignalsAndLogsOnce()
{
    TestDevice device;
    QSignalSpy errors(&device, &Device::errorChanged);
    LogCapture log;

    device.setError(ERROR_DEVICE_TIMEOUT, QString());
    // Same code and same info: no signal, and, as the single matching log line shows, no second
    // warning.
    device.setError(ERROR_DEVICE_TIMEOUT, QString());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(device.errorTrId(), QStringLiteral("libqeldevices-ERROR_DEVICE_TIMEOUT"));
    // The warning gives the code in hex, then the translation id and the extra info, each quoted
    // on its own tab-indented line.
    QCOMPARE(log.matching(QtWarningMsg, "Device error:"),
             QStringList{"Device error: 0x8004 \n\t \"libqeldevices-ERROR_DEVICE_TIMEOUT\" \n\t \"\""});

    // Same code, other info: a new error.
    device.setError(ERROR_DEVICE_TIMEOUT, QStringLiteral("reader-busy"));
    QCOMPARE(errors.count(), 2);
    QCOMPARE(device.errorAdditionalInfoTrId(), QStringLiteral("reader-busy"));

    // Codes of a driver's own map to the unknown error's id.
    device.setError(0x9000, QString());
    QCOMPARE(device.errorTrId(), QStringLiteral("libqeldevices-ERROR_DEVICE_UNKNOWN"));
    QCOMPARE(device.errorCode(), 0x9000);

    // Signals so far: timeout, timeout with info, 0x9000, and now the clearing, four in all. Only
    // the first three log "Device error:", so clearing to 0 is not logged as an error.
    device.setError(0, QString());
    QCOMPARE(errors.count(), 4);
    QCOMPARE(log.count(QtWarningMsg, "Device error:"), 3);
}

void TestDeviceModel::actionsShareOneSequence()
{
    TestDevice first;
    TestDevice second;
    QSignalSpy firstSpy(&first, &Device::actionRequired);
    QSignalSpy secondSpy(&second, &Device::actionRequired);

    // The action ids come from one counter shared by all devices. Consecutive calls on different
    // instances get consecutive ids, and NEXT_ACTION_ID holds the id the next call will return.
    const int a = first.emitActionRequired(QStringLiteral("insert-plate"));
    const int b = second.emitActionRequired(QStringLiteral("remove-plate"));
    const int c = first.emitActionRequired(QStringLiteral("close-lid"));
    QCOMPARE(b, a + 1);
    QCOMPARE(c, b + 1);
    QCOMPARE(Device::NEXT_ACTION_ID, c + 1);
    QCOMPARE(firstSpy.count(), 2);
    // actionRequired carries the id and the action text, on the device that raised it only.
    QCOMPARE(firstSpy.at(0), (QVariantList{a, QStringLiteral("insert-plate")}));
    QCOMPARE(secondSpy.at(0), (QVariantList{b, QStringLiteral("remove-plate")}));
}

void TestDeviceModel::confirmAndAbort()
{
    ConfirmingDevice device;
    QStringList order;
    // The receiver records how many confirmations the driver hook has seen at the time the signal
    // arrives.
    connect(&device, &Device::actionConfirmed, this, [&](int id) {
        order << QStringLiteral("signal %1").arg(id)
              << QStringLiteral("impl seen %1").arg(device.confirmed.size());
    });
    device.confirmAction(17);
    // actionConfirmed is emitted before confirmActionImpl runs: the receiver sees 0 confirmations,
    // and the hook gets 17 afterwards.
    QCOMPARE(order, (QStringList{"signal 17", "impl seen 0"}));
    QCOMPARE(device.confirmed, QList<int>{17});

    QSignalSpy confirmed(&device, &Device::actionConfirmed);
    // Aborting reaches abortActionImpl only. It is not reported as a confirmation.
    device.abortAction(18);
    QCOMPARE(device.aborted, QList<int>{18});
    QCOMPARE(confirmed.count(), 0);
}

void TestDeviceModel::unhandledConfirmationIsLogged()
{
    TestDevice device;
    QSignalSpy confirmed(&device, &Device::actionConfirmed);
    LogCapture log;
    // The base class still emits actionConfirmed when the driver does not handle it, and adds a
    // warning.
    device.confirmAction(5);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(log.matching(QtWarningMsg, "Action confirmed"),
             QStringList{"Action confirmed, but not handled: 5"});
}

void TestDeviceModel::metaObjectContract()
{
    TestDevice device;
    device.addFeature({Device::DF_Diagnostics, Device::DF_AmbientTemperature});
    // These properties are read by name through the meta-object, as QML does. The feature list
    // arrives as QList<int>, sorted.
    QCOMPARE(device.property("availableFeatures").value<QList<int>>(), (QList<int>{1, 12}));
    QCOMPARE(device.property("errorTrId").toString(), QStringLiteral("libqeldevices-NO_DEVICE_ERROR"));

    const QMetaObject* meta = device.metaObject();
    // location is CONSTANT and serial has no setter for QML, but name can be written.
    QVERIFY(meta->property(meta->indexOfProperty("location")).isConstant());
    QVERIFY(!meta->property(meta->indexOfProperty("serial")).isWritable());
    QVERIFY(meta->property(meta->indexOfProperty("name")).isWritable());

    // The two-argument form of executed is the same signal with the result defaulted.
    QSignalSpy shortForm(&device, SIGNAL(executed(qel::devices::Device::DeviceFeature, bool)));
    QVERIFY(shortForm.isValid());
    // No setOpen(true) was called, so execute() refuses at once and emits executed synchronously.
    device.execute(Device::DF_Diagnostics); // closed: answered at once
    QCOMPARE(shortForm.count(), 1);

    // Invokable from QML and queued calls by name.
    bool has = false;
    // The argument type must be spelled with its full namespace so the meta-object can match the
    // Q_ARG name to hasFeature's parameter.
    QVERIFY(QMetaObject::invokeMethod(&device, "hasFeature", Q_RETURN_ARG(bool, has),
                                      Q_ARG(qel::devices::Device::DeviceFeature, Device::DF_Diagnostics)));
    QVERIFY(has);
}

void TestDeviceModel::executionEnds_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<bool>("underWay");
    QTest::addColumn<Device::FailureKind>("failure");
    // After each row's end the test checks whether the measurement is still marked as executing,
    // and the failure kind recorded for it. A result and a reset leave FK_Unfinished, as an
    // unexplained failure does.
    QTest::newRow("result") << End::Result << false << Device::FK_Unfinished;
    // A driver that says nothing leaves a failure unfinished, the reader's fault.
    QTest::newRow("failure unexplained") << End::Unexplained << false << Device::FK_Unfinished;
    QTest::newRow("refused by the reader") << End::Refused << false << Device::FK_Refused;
    // The refusal of an execution that never began ends none that did.
    QTest::newRow("second one refused when closed") << End::RefusedWhenClosed << true << Device::FK_Refused;
    QTest::newRow("reset") << End::Reset << false << Device::FK_Unfinished;
}

void TestDeviceModel::executionEnds()
{
    QFETCH(End, end);
    QFETCH(bool, underWay);
    QFETCH(Device::FailureKind, failure);

    TestDevice device;
    device.setOpen(true);
    device.addFeature(Device::DF_LuminescenceMeasurement);
    const LogCapture log;
    // Starts a luminescence measurement that the driver accepted, so the device marks it as
    // executing until an end arrives.
    device.execute(Device::DF_LuminescenceMeasurement);
    QVERIFY(device.isExecuting(Device::DF_LuminescenceMeasurement));
    QVERIFY(!device.isExecuting(Device::DF_AbsorbanceMeasurement));
    // What a receiver of the end sees is what the device says after it.
    bool underWayAtEnd = true;
    // Connected after execute(), so only the end performed by the switch below is recorded.
    connect(&device, &Device::executed, &device,
            [&] { underWayAtEnd = device.isExecuting(Device::DF_LuminescenceMeasurement); });

    switch (end) {
    case End::Result:
        emit device.executed(Device::DF_LuminescenceMeasurement, true);
        break;
    case End::Unexplained:
        emit device.executed(Device::DF_LuminescenceMeasurement, false);
        break;
    case End::Refused:
        device.setFailureKind(Device::DF_LuminescenceMeasurement, Device::FK_Refused);
        emit device.executed(Device::DF_LuminescenceMeasurement, false);
        break;
    case End::RefusedWhenClosed:
        // close() goes through setOpen(false), so the second execute() is refused by the closed
        // check. Its failed executed must not end the first measurement, which the row expects
        // still under way.
        device.close();
        device.execute(Device::DF_LuminescenceMeasurement);
        break;
    case End::Reset:
        // forgetExecutions() clears the executing state without emitting executed.
        device.forgetExecutions();
        break;
    }

    QCOMPARE(device.isExecuting(Device::DF_LuminescenceMeasurement), underWay);
    if (end != End::Reset) {
        QCOMPARE(underWayAtEnd, underWay);
    }
    QCOMPARE(device.lastFailure(Device::DF_LuminescenceMeasurement), failure);
}

void TestDeviceModel::secondRequestWhileUnderWay_data()
{
    QTest::addColumn<Device::DeviceFeature>("feature");
    // What happened to the device between the two requests: "", "reset" or "reopened".
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("refused");
    QTest::newRow("luminescence measurement") << Device::DF_LuminescenceMeasurement << QString() << true;
    QTest::newRow("absorbance measurement") << Device::DF_AbsorbanceMeasurement << QString() << true;
    QTest::newRow("calibration") << Device::DF_Calibration << QString() << true;
    QTest::newRow("diagnostics") << Device::DF_Diagnostics << QString() << true;
    QTest::newRow("firmware update") << Device::DF_FirmwareUpdate << QString() << true;
    // A reset ends what was under way: the next request measures anew.
    QTest::newRow("measurement after a reset") << Device::DF_LuminescenceMeasurement << QStringLiteral("reset")
                                               << false;
    // So does a connection that closed: no end of its execution comes any more.
    QTest::newRow("measurement after the device closed and opened again")
        << Device::DF_LuminescenceMeasurement << QStringLiteral("reopened") << false;
    // Readings of the reader's state: the one under way answers both, as the driver decides.
    QTest::newRow("plate detection") << Device::DF_PlateDetection << QString() << false;
    QTest::newRow("orientation") << Device::DF_Orientation << QString() << false;
}

// A measurement belongs to the request that began it: a second request while
// it runs fails at once and says why, and the first one's end is still its own.
void TestDeviceModel::secondRequestWhileUnderWay()
{
    // The first execute() reaches the driver and leaves the feature under way. Only the row's
    // "between" step can end it before the second request.
    QFETCH(Device::DeviceFeature, feature);
    QFETCH(QString, between);
    QFETCH(bool, refused);

    TestDevice device;
    device.setOpen(true);
    device.addFeature(feature);
    device.execute(feature);
    if (between == QLatin1String("reset")) {
        device.forgetExecutions();
    } else if (between == QLatin1String("reopened")) {
        device.setOpen(false);
        device.setOpen(true);
    }
    // Spy, receiver and log are attached after the first request and the step between, so they
    // observe only the second request and what follows.
    QSignalSpy executed(&device, &Device::executed);
    // Starts as false so that a refused row proves the feature was still marked executing when the
    // refusal was delivered.
    bool underWayAtEnd = false;
    connect(&device, &Device::executed, &device, [&] { underWayAtEnd = device.isExecuting(feature); });
    LogCapture log;

    device.execute(feature);

    if (!refused) {
        // Accepted again: the driver sees both requests and nothing is emitted or set as an error.
        QCOMPARE(device.executedImpl.size(), 2);
        QCOMPARE(executed.count(), 0);
        QCOMPARE(device.errorCode(), 0);
        return;
    }
    QCOMPARE(device.executedImpl.size(), 1);
    QCOMPARE(executed.count(), 1);
    QCOMPARE(executed.at(0).at(0).value<Device::DeviceFeature>(), feature);
    QCOMPARE(executed.at(0).at(1).toBool(), false);
    // The refusal is told, and it is no end of the execution under way.
    QVERIFY(underWayAtEnd);
    QVERIFY(device.isExecuting(feature));
    // The refusal records FK_Refused for the feature, sets the not-ready error with the
    // execution-under-way info id, and logs exactly one warning naming the feature's enum key.
    QCOMPARE(device.lastFailure(feature), Device::FK_Refused);
    QCOMPARE(device.errorCode(), int(ERROR_DEVICE_NOT_READY));
    QCOMPARE(device.errorAdditionalInfoTrId(), QString::fromLatin1(EXECUTION_UNDER_WAY_TRID));
    QCOMPARE(log.count(QtWarningMsg,
                       QStringLiteral("Feature execution requested, but execution of this feature is already "
                                      "underway: %1")
                           .arg(QString::fromLatin1(
                               QMetaEnum::fromType<Device::DeviceFeature>().valueToKey(feature)))),
             1);

    // The first request's end is emitted once, with its own result.
    emit device.executed(feature, true, QVariant(42));
    QCOMPARE(executed.count(), 2);
    QCOMPARE(executed.at(1).at(2), QVariant(42));
    QVERIFY(!device.isExecuting(feature));
    // Then the reader is free for a measurement of its own.
    device.execute(feature);
    QCOMPARE(device.executedImpl.size(), 2);
    QCOMPARE(executed.count(), 2);
}

QTEST_GUILESS_MAIN(TestDeviceModel)
#include "tst_device.moc"
