/*
 * Checks the value types that pass between the application and drivers: the defaults and setters
 * of the measurement and LED-bar configurations and of the orientation result, their registration
 * with Qt's meta-type system under fully qualified names, and how QVariant treats foreign values
 * and enums. It also checks that DeviceInfo sorts by interface, driver, location, name and serial,
 * and what its QDebug form looks like. Finally it checks how numeric error codes map to
 * translation ids. Each data function builds rows that its matching test fetches by column name,
 * and no state is shared between tests.
 */
#include "devices/absorbancemeasurement_config.h"
#include "devices/device.h"
#include "devices/deviceerrorcode.h"
#include "devices/deviceinfo.h"
#include "devices/devices.h"
#include "devices/firmwareupdate_config.h"
#include "devices/ledbareffect_config.h"
#include "devices/luminescencemeasurement_config.h"
#include "devices/orientation_result.h"

#include <QtTest>

using namespace qel::devices;
using namespace std::chrono_literals;

class TestDeviceValues : public QObject
{
    Q_OBJECT

private slots:
    void defaultConfigurations();
    void settersReplaceValues();
    void variantRoundTrip_data();
    void variantRoundTrip();
    void foreignVariantGivesDefaults();
    void enumerationNames_data();
    void enumerationNames();
    void variantsOfListsCompareByValue();

    void deviceInfoOrder_data();
    void deviceInfoOrder();
    void deviceInfoDebugForm_data();
    void deviceInfoDebugForm();
    void errorTrIds_data();
    void errorTrIds();
};

void TestDeviceValues::defaultConfigurations()
{
    const AbsorbanceMeasurement_config absorbance;
    // A default configuration carries one wavelength, -1, rather than an empty list; the simulator
    // tests use -1 to mean "no reference".
    QCOMPARE(absorbance.wavelengths(), QList<int>{-1});
    QVERIFY(!absorbance.isRapidModeEnabled());
    QVERIFY(!absorbance.isAutoModeEnabled());

    const LuminescenceMeasurement_config luminescence;
    QCOMPARE(luminescence.integrationTime(), 0ms);
    // By default all 96 wells are selected.
    QCOMPARE(luminescence.selectedWells(), QVector<bool>(96, true));

    const Orientation_result orientation;
    QCOMPARE(orientation.accelerationX(), 0.0f);
    QCOMPARE(orientation.accelerationY(), 0.0f);
    QCOMPARE(orientation.accelerationZ(), 0.0f);
    QCOMPARE(orientation.topSide(), Orientation_result::Undetermined);

    const LedBarEffect_config led;
    QCOMPARE(led.effect(), LedBarEffect_Effect::Solid);
    // The extra parentheses keep the commas inside the braces from splitting the macro arguments.
    QCOMPARE(led.color(), (LedBarEffect_config::Color{255, 255, 255}));
    // The Modes flags and the state are compared as plain numbers; both are zero by default.
    QCOMPARE(int(led.modes()), 0);
    QCOMPARE(int(led.state()), 0);
}

void TestDeviceValues::settersReplaceValues()
{
    AbsorbanceMeasurement_config absorbance;
    // The setter replaces the default -1 instead of appending to it, and enabling rapid mode
    // leaves auto mode off.
    absorbance.setWavelengths({450, 620});
    absorbance.setRapidModeEnabled(true);
    QCOMPARE(absorbance.wavelengths(), (QList<int>{450, 620}));
    QVERIFY(absorbance.isRapidModeEnabled());
    QVERIFY(!absorbance.isAutoModeEnabled());

    LuminescenceMeasurement_config luminescence;
    QVector<bool> wells(96, false);
    // Only the last well, index 95, is selected.
    wells[95] = true;
    luminescence.setIntegrationTime(1500ms);
    luminescence.setSelectedWells(wells);
    QCOMPARE(luminescence.integrationTime(), 1500ms);
    QCOMPARE(luminescence.selectedWells(), wells);

    // The constructor takes the X, Y and Z accelerations and then the side, as the getters below
    // confirm.
    Orientation_result orientation(0.5f, -1.25f, 9.75f, Orientation_result::Top);
    QCOMPARE(orientation.accelerationY(), -1.25f);
    // Changing the side leaves the accelerations untouched.
    orientation.setTopSide(Orientation_result::Bottom);
    QCOMPARE(orientation.topSide(), Orientation_result::Bottom);
    QCOMPARE(orientation.accelerationZ(), 9.75f);

    LedBarEffect_config led(LedBarEffect_Effect::Breathing, {1, 2, 3},
                            LedBarEffect_config::LowPower | LedBarEffect_config::CrossFade, 200);
    QCOMPARE(led.effect(), LedBarEffect_Effect::Breathing);
    QCOMPARE(led.color(), (LedBarEffect_config::Color{1, 2, 3}));
    // 9 is the integer value of LowPower | CrossFade as passed to the constructor.
    QCOMPARE(int(led.modes()), 9);
    // The fourth constructor argument, 200, becomes the state.
    QCOMPARE(int(led.state()), 200);
    led.setState(7);
    QCOMPARE(int(led.state()), 7);
}

void TestDeviceValues::variantRoundTrip_data()
{
    // Each row stores one value and the name its type must be registered under.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("typeName");

    AbsorbanceMeasurement_config absorbance;
    absorbance.setWavelengths({405, 492});
    absorbance.setAutoModeEnabled(true);
    LuminescenceMeasurement_config luminescence;
    luminescence.setIntegrationTime(250ms);
    luminescence.setSelectedWells(QVector<bool>(96, false));
    LedBarEffect_config led(LedBarEffect_Effect::Cylon, {0, 128, 255}, LedBarEffect_config::Force, 3);

    // Both a changed and a default-constructed value are given per type, so equality after copying
    // is checked for each.
    QTest::newRow("absorbance") << QVariant::fromValue(absorbance)
                                << "qel::devices::AbsorbanceMeasurement_config";
    QTest::newRow("absorbance default") << QVariant::fromValue(AbsorbanceMeasurement_config())
                                        << "qel::devices::AbsorbanceMeasurement_config";
    QTest::newRow("luminescence") << QVariant::fromValue(luminescence)
                                  << "qel::devices::LuminescenceMeasurement_config";
    QTest::newRow("luminescence default") << QVariant::fromValue(LuminescenceMeasurement_config())
                                          << "qel::devices::LuminescenceMeasurement_config";
    QTest::newRow("orientation") << QVariant::fromValue(
                                        Orientation_result(1.0f, 2.0f, 3.0f, Orientation_result::Top))
                                 << "qel::devices::Orientation_result";
    QTest::newRow("orientation default")
        << QVariant::fromValue(Orientation_result()) << "qel::devices::Orientation_result";
    QTest::newRow("led bar") << QVariant::fromValue(led) << "qel::devices::LedBarEffect_config";
    QTest::newRow("led bar default") << QVariant::fromValue(LedBarEffect_config())
                                     << "qel::devices::LedBarEffect_config";
    // Nested types are registered under names that include their enclosing class.
    QTest::newRow("colour") << QVariant::fromValue(LedBarEffect_config::Color{9, 8, 7})
                            << "qel::devices::LedBarEffect_config::Color";
    QTest::newRow("modes") << QVariant::fromValue(LedBarEffect_config::Modes(LedBarEffect_config::AutoFlip))
                           << "qel::devices::LedBarEffect_config::Modes";
    QTest::newRow("side") << QVariant::fromValue(Orientation_result::Bottom)
                          << "qel::devices::Orientation_result::Side";
    QTest::newRow("effect") << QVariant::fromValue(LedBarEffect_Effect::Rainbow)
                            << "qel::devices::LedBarEffect_Effect";
    QTest::newRow("slot status") << QVariant::fromValue(SlotStatus::Occupied) << "qel::devices::SlotStatus";
    QTest::newRow("firmware update") << QVariant::fromValue(FirmwareUpdate_config(
                                            QUrl::fromLocalFile("/tmp/package.zip"), true, false))
                                     << "qel::devices::FirmwareUpdate_config";
    // Standard and container types used in configurations and results must be registered as well.
    QTest::newRow("milliseconds") << QVariant::fromValue(42ms) << "std::chrono::milliseconds";
    QTest::newRow("wells") << QVariant::fromValue(QVector<bool>{true, false}) << "QVector<bool>";
    QTest::newRow("wavelengths") << QVariant::fromValue(QList<int>{450, 620}) << "QList<int>";
}

// Registered by name, copied through the meta-type system, equal afterwards:
// what a configuration needs to cross between the application and a driver.
void TestDeviceValues::variantRoundTrip()
{
    QFETCH(QVariant, value);
    QFETCH(QString, typeName);

    QCOMPARE(QString::fromLatin1(value.typeName()), typeName);
    // QMetaType::type looks the type up by name. Matching the variant's userType shows the name is
    // registered and is the id the variant carries.
    const int typeId = QMetaType::type(typeName.toLatin1());
    QCOMPARE(typeId, value.userType());

    // Builds a new variant by copying the stored value through the meta-type id alone, the way a
    // value is handed across without its static type.
    const QVariant copy(typeId, value.constData());
    QCOMPARE(copy, value);
    // The copy must also report itself convertible to its own type.
    QVERIFY(copy.canConvert(typeId));
}

void TestDeviceValues::foreignVariantGivesDefaults()
{
    const QVariant number(5);
    // value<T>() on a variant holding an int yields a default-constructed T, hence each comparison
    // with the default.
    QCOMPARE(number.value<AbsorbanceMeasurement_config>(), AbsorbanceMeasurement_config());
    QCOMPARE(number.value<LuminescenceMeasurement_config>(), LuminescenceMeasurement_config());
    QCOMPARE(number.value<Orientation_result>(), Orientation_result());
    QCOMPARE(number.value<LedBarEffect_config>(), LedBarEffect_config());
    // An invalid variant also gives the default, with its -1 wavelength.
    QCOMPARE(QVariant().value<AbsorbanceMeasurement_config>().wavelengths(), QList<int>{-1});

    // A configuration is no wavelength list and vice versa.
    QVERIFY(!QVariant::fromValue(AbsorbanceMeasurement_config()).canConvert<QList<int>>());
    QVERIFY(!QVariant::fromValue(QList<int>{450}).canConvert<AbsorbanceMeasurement_config>());
}

void TestDeviceValues::enumerationNames_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("name");

    // Each row checks that QVariant::toString gives the enumerator's name rather than its number.
    QTest::newRow("feature") << QVariant::fromValue(Device::DF_LuminescenceMeasurement)
                             << "DF_LuminescenceMeasurement";
    QTest::newRow("last feature") << QVariant::fromValue(Device::DF_Diagnostics) << "DF_Diagnostics";
    QTest::newRow("slot status") << QVariant::fromValue(SlotStatus::Occupied) << "Occupied";
    QTest::newRow("one-byte effect") << QVariant::fromValue(LedBarEffect_Effect::Breathing) << "Breathing";
}

void TestDeviceValues::enumerationNames()
{
    QFETCH(QVariant, value);
    QFETCH(QString, name);
    QCOMPARE(value.toString(), name);
}

void TestDeviceValues::variantsOfListsCompareByValue()
{
    // Variants of lists compare element by element: equal contents are equal, and one differing
    // element makes them unequal.
    QCOMPARE(QVariant::fromValue(QList<int>{405, 450}), QVariant::fromValue(QList<int>{405, 450}));
    QVERIFY(QVariant::fromValue(QList<int>{405, 450}) != QVariant::fromValue(QList<int>{405, 492}));
    QCOMPARE(QVariant::fromValue(QList<float>{1.5f}), QVariant::fromValue(QList<float>{1.5f}));
    // Two orientations that differ only in side are unequal, so the side takes part in equality.
    QVERIFY(QVariant::fromValue(Orientation_result(0, 0, 9.8f, Orientation_result::Top)) !=
            QVariant::fromValue(Orientation_result(0, 0, 9.8f, Orientation_result::Bottom)));
}

void TestDeviceValues::deviceInfoOrder_data()
{
    // QTest::addColumn needs DeviceInfo to be a registered meta-type.
    QTest::addColumn<DeviceInfo>("first");
    QTest::addColumn<DeviceInfo>("second");

    const QString driver = QStringLiteral("com.zelvat.kelvor96");
    // Each row puts the earlier-sorting value first. The interface is compared before everything
    // else, so UsbHid sorts before Network even though every other field of the second row's value
    // sorts earlier.
    QTest::newRow("interface before names") << DeviceInfo(DeviceInfo::UsbHid, driver, "z", "Zulu", "9")
                                            << DeviceInfo(DeviceInfo::Network, driver, "a", "Alpha", "1");
    QTest::newRow("driver before location") << DeviceInfo(DeviceInfo::UsbHid, "a.driver", "z", "", "")
                                            << DeviceInfo(DeviceInfo::UsbHid, "b.driver", "a", "", "");
    QTest::newRow("location before name") << DeviceInfo(DeviceInfo::UsbHid, driver, "a", "z", "")
                                          << DeviceInfo(DeviceInfo::UsbHid, driver, "b", "a", "");
    QTest::newRow("name before serial") << DeviceInfo(DeviceInfo::UsbHid, driver, "l", "a", "z")
                                        << DeviceInfo(DeviceInfo::UsbHid, driver, "l", "b", "a");
    // Serials are compared case-sensitively: 'A' (0x41) sorts before 'a' (0x61), so "ABC" comes
    // before "aBC".
    QTest::newRow("serial case, upper first") << DeviceInfo(DeviceInfo::UsbHid, driver, "l", "n", "ABC")
                                              << DeviceInfo(DeviceInfo::UsbHid, driver, "l", "n", "aBC");
}

void TestDeviceValues::deviceInfoOrder()
{
    QFETCH(DeviceInfo, first);
    QFETCH(DeviceInfo, second);
    // Checks that < is asymmetric and irreflexive, and that ordered values are unequal.
    QVERIFY(first < second);
    QVERIFY(!(second < first));
    QVERIFY(first != second);
    QVERIFY(!(first < first));
    // Rebuilding the value from its five getters must give an equal object, so equality covers
    // exactly these fields.
    QCOMPARE(first,
             DeviceInfo(first.interface(), first.driver(), first.location(), first.name(), first.serial()));
}

void TestDeviceValues::deviceInfoDebugForm_data()
{
    QTest::addColumn<DeviceInfo>("info");
    QTest::addColumn<QString>("text");

    // The form is the quoted name, "@", the quoted location and the interface label in brackets.
    // Driver and serial are not printed.
    QTest::newRow("network") << DeviceInfo(DeviceInfo::Network, "d", "10.0.0.2:5000", "Reader", "S1")
                             << R"("Reader" @ "10.0.0.2:5000" [ Network ])";
    QTest::newRow("usb") << DeviceInfo(DeviceInfo::UsbHid, "d", "L", "N", "S") << R"("N" @ "L" [ USB HID ])";
    QTest::newRow("unknown") << DeviceInfo(DeviceInfo::UnknownInterface, "d", "L", "N", "S")
                             << R"("N" @ "L" [ Unknown Interface ])";
    // An interface value with no label prints nothing between the brackets.
    QTest::newRow("out of range") << DeviceInfo(static_cast<DeviceInfo::Interface>(7), "d", "L", "N", "S")
                                  << R"("N" @ "L" [  ])";
}

void TestDeviceValues::deviceInfoDebugForm()
{
    QFETCH(DeviceInfo, info);
    QFETCH(QString, text);
    QString written;
    QDebug(&written) << info;
    // trimmed removes the whitespace that QDebug's spacing adds around the output.
    QCOMPARE(written.trimmed(), text);
}

void TestDeviceValues::errorTrIds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("trId");

    // Codes 0 and 0x8000 through 0x800B have their own ids; every other code maps to the
    // unknown-error id.
    QTest::newRow("no error") << 0 << "libqeldevices-NO_DEVICE_ERROR";
    QTest::newRow("timeout") << 0x8004 << "libqeldevices-ERROR_DEVICE_TIMEOUT";
    QTest::newRow("invalid configuration") << 0x8007 << "libqeldevices-ERROR_DEVICE_INVALID_CONFIGURATION";
    QTest::newRow("boot failure") << 0x800A << "libqeldevices-ERROR_DEVICE_BOOT_FAIL";
    QTest::newRow("api too new") << 0x800B << "libqeldevices-ERROR_DEVICE_API_TOO_NEW";
    // Both bounds are checked: 5 lies below 0x8000, 0x800C is one past 0x800B, and -1 is negative.
    QTest::newRow("driver code below the range") << 5 << "libqeldevices-ERROR_DEVICE_UNKNOWN";
    QTest::newRow("just above the range") << 0x800C << "libqeldevices-ERROR_DEVICE_UNKNOWN";
    QTest::newRow("negative") << -1 << "libqeldevices-ERROR_DEVICE_UNKNOWN";
}

void TestDeviceValues::errorTrIds()
{
    QFETCH(int, code);
    QFETCH(QString, trId);
    QCOMPARE(mapErrorToTrId(code), trId);
}

QTEST_GUILESS_MAIN(TestDeviceValues)
#include "tst_devicevalues.moc"
