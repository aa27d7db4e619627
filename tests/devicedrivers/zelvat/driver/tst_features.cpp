// The features of the luminescence reader, executed through the Device against
// the emulator over TCP, and their value conversions.

#include "logcapture.h"
#include "networkreader.h"
#include "testtime.h"

#include "hid/feature/datafieldfeature.h"
#include "hid/feature/diagnostics.h"
#include "hid/feature/featurehandler.h"
#include "hid/feature/orientation.h"
#include "hid/feature/platedetecton.h"
#include "hid/feature/referencenumber.h"
#include "hid/report/request/kelv96triggermeasurement.h"

#include "devices/deviceerrorcode.h"
#include "devices/devices.h"
#include "devices/ledbareffect_config.h"
#include "devices/luminescencemeasurement_config.h"
#include "devices/orientation_result.h"

#include <algorithm>

#include <QSignalSpy>
#include <QtTest>

using namespace qel::devices;
using namespace qel::devices::zelvat::hid;
using qel::emulator::Frame;
using qel::test::NetworkReader;
using report::request::DataFields;
using report::request::Kelv96TriggerMeasurement;

// Lets DataFields::Field travel in QVariant and in QTest data columns, which
// descriptorConversions_data needs.
Q_DECLARE_METATYPE(DataFields::Field)

namespace {
const int Wait = qel::test::waitBound();
// Report ids that the tests look for in the emulator's traffic.
constexpr uint16_t LumTrigger = 0x0340;
constexpr uint16_t LedEffects = 0x0351;

// Returns the first feature of the device's handler that is a T, or null; dynamic_cast skips
// features of other types.
template<typename T>
T* findFeature(device::HidDevice& device)
{
    for (auto const& feature : device.featureHandler()->features())
        if (auto* found = dynamic_cast<T*>(feature.data()))
            return found;
    return nullptr;
}

// Every field gets the fixed name "Field", so the diagnostics table's name column is predictable.
// The value may be nullopt, to test a field with no value.
DataFields::Field field(DataFields::Field::DataType type, std::optional<DataFields::Field::Value> value)
{
    DataFields::Field f;
    f.name = "Field";
    f.dataType = type;
    f.value = std::move(value);
    return f;
}

// Waits for the next executed() of the feature and returns (ok, value).
std::optional<std::pair<bool, QVariant>> executeAndWait(Device& device, Device::DeviceFeature feature)
{
    // The spy must exist before execute(), since execute can emit executed before it returns, as
    // unusableMeasurementConfigurations shows.
    QSignalSpy executed(&device, &Device::executed);
    device.execute(feature);
    // Ends as soon as one emission is recorded, or when a wait of Wait passes with none, which
    // yields nullopt.
    while (executed.isEmpty() && executed.wait(Wait)) {
    }
    if (executed.isEmpty())
        return std::nullopt;
    // Only the first emission counts: argument 1 is the success flag and argument 2 the result
    // value.
    return std::make_pair(executed.at(0).at(1).toBool(), executed.at(0).at(2));
}

// Integration time in milliseconds, with all 96 wells selected by default; tests pass negative
// times or short well vectors to build unusable configurations.
LuminescenceMeasurement_config measurement(int milliseconds, QVector<bool> wells = QVector<bool>(96, true))
{
    LuminescenceMeasurement_config config;
    config.setIntegrationTime(std::chrono::milliseconds(milliseconds));
    config.setSelectedWells(wells);
    return config;
}
} // namespace

// The slots fall into two groups. Pure conversions run against a device whose socket never
// connects. Feature runs each build a NetworkReader of their own, so no emulator state carries
// from one slot to the next.
class TestFeatures : public QObject
{
    Q_OBJECT

private slots:
    void slotStatusMapping_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<SlotStatus>("expected");
        QTest::newRow("empty") << 0 << SlotStatus::Empty;
        QTest::newRow("occupied") << 1 << SlotStatus::Occupied;
        QTest::newRow("unknown") << 2 << SlotStatus::Unknown;
        // Values other than 0, 1 and 2 map to Occupied, not to Unknown.
        QTest::newRow("any other value") << 7 << SlotStatus::Occupied;
    }
    void slotStatusMapping()
    {
        QFETCH(int, wire);
        QFETCH(SlotStatus, expected);
        QCOMPARE(feature::PlateDetecton::toSlotStatus(wire), expected);
    }

    void orientationFromRawCounts_data()
    {
        QTest::addColumn<int>("z");
        QTest::addColumn<int>("side");
        // Raw z of ±4 gives Undetermined and ±5 decides the side, so the undetermined band is |z|
        // ≤ 4 counts.
        QTest::newRow("top") << 16384 << int(Orientation_result::Top);
        QTest::newRow("bottom") << -16384 << int(Orientation_result::Bottom);
        QTest::newRow("+4 undetermined") << 4 << int(Orientation_result::Undetermined);
        QTest::newRow("-4 undetermined") << -4 << int(Orientation_result::Undetermined);
        QTest::newRow("+5 top") << 5 << int(Orientation_result::Top);
        QTest::newRow("-5 bottom") << -5 << int(Orientation_result::Bottom);
    }
    void orientationFromRawCounts()
    {
        QFETCH(int, z);
        QFETCH(int, side);
        // Only z is varied here; x and y stay zero.
        Orientation_result const result = feature::Orientation::fromRaw(0, 0, z);
        QCOMPARE(int(result.topSide()), side);
        // Raw counts scale so that 32767 is 2 g: 16384 gives 16384 / 32767 × 2 × 9.80665 ≈ 9.807
        // m/s².
        QCOMPARE(result.accelerationZ(), static_cast<float>(z) / 32767.0f * 2.0f * 9.80665f);
    }

    // A value whose type does not match the field's declared type gives an empty QVariant and one
    // "Datafield: " warning. A missing value gives an empty QVariant with no warning.
    void descriptorConversions_data()
    {
        using F = DataFields::Field;
        QTest::addColumn<DataFields::Field>("input");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<bool>("warns");
        QTest::newRow("string") << field(F::String, std::string("REF-1")) << QVariant("REF-1") << false;
        // The "REF:" prefix, the spaces after it and the trailing newline are all stripped.
        QTest::newRow("REF: prefix") << field(F::String, std::string("REF:  K96-22\n")) << QVariant("K96-22")
                                     << false;
        // Bytes become lowercase hex without separators, unlike the diagnostics table's uppercase,
        // space-separated form.
        QTest::newRow("bytes as hex") << field(F::Bytes, std::vector<unsigned char>{0x0A, 0xFF})
                                      << QVariant(QByteArray("0aff")) << false;
        QTest::newRow("string field holding a number") << field(F::String, 5u) << QVariant() << true;
        QTest::newRow("bytes field holding text") << field(F::Bytes, std::string("x")) << QVariant() << true;
        QTest::newRow("integer") << field(F::Integer, 42u) << QVariant::fromValue(42u) << false;
        QTest::newRow("no value") << field(F::String, std::nullopt) << QVariant() << false;
    }
    void descriptorConversions()
    {
        QFETCH(DataFields::Field, input);
        QFETCH(QVariant, expected);
        QFETCH(bool, warns);
        // A device around an unconnected socket is enough: its features exist from construction,
        // and the conversion needs no reader.
        device::Kelvor96Device device(new QTcpSocket(), DeviceInfo());
        auto* reference = findFeature<feature::ReferenceNumber>(device);
        QVERIFY(reference);
        QCOMPARE(reference->type(), Device::DF_ReferenceNumber);
        // The capture starts just before the conversion, so only the conversion's warnings are
        // counted.
        LogCapture log;
        QCOMPARE(reference->toDescriptorValue(input), expected);
        QCOMPARE(log.count(QtWarningMsg, "Datafield: "), warns ? 1 : 0);
    }

    void diagnosticsTableFormatsEveryValueType()
    {
        device::Kelvor96Device device(new QTcpSocket(), DeviceInfo());
        auto& dataFields = device.requestHandler()->report<DataFields>();
        // Cleared first, so that only the six fields set here appear in the table.
        dataFields.dataFields().clear();
        using F = DataFields::Field;
        dataFields.dataFields()[1] = field(F::String, std::string("Kelvor96"));
        dataFields.dataFields()[0x1003] = field(F::Bool, true);
        dataFields.dataFields()[0x1002] = field(F::Float, 24.5f);
        dataFields.dataFields()[0x1004] = field(F::Bytes, std::vector<unsigned char>{0x0A, 0xFF});
        dataFields.dataFields()[0] = field(F::Integer, 3u);
        dataFields.dataFields()[5] = field(F::Integer, std::nullopt);
        // Rows come out sorted by index, whatever order they were set in. Known indices gain a DD_
        // name, strings are quoted, floats take six decimals, and bytes are uppercase hex with a
        // space after each byte. A field with no value leaves its value column empty.
        QCOMPARE(feature::Diagnostics::dataFieldTable(dataFields),
                 QByteArray("index,name,value\n"
                            "DD_DEVICE_ID [0x0000],Field,3\n"
                            "DD_DEVICE_NAME [0x0001],Field,\"Kelvor96\"\n"
                            "DD_FIRMWARE_MAINTENANCE_MODE [0x0005],Field,\n"
                            "0x1002,Field,24.500000\n"
                            "0x1003,Field,true\n"
                            "0x1004,Field,0A FF \n"));
    }

    void executesTheReadersFeatures()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        // The feature ids on offer once the reader is initialised; compared as a list, so their
        // order matters too.
        QTRY_COMPARE_WITH_TIMEOUT(device.availableFeatures(), (QList<int>{1, 3, 5, 6, 8, 9, 11, 12}), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(device.name(), QStringLiteral("Zelvat Kelvor96"), Wait);
        QCOMPARE(device.serial(), QStringLiteral("K96-000123"));

        // Each state is set on the emulator before the feature runs, so the result must come from
        // the reader rather than from a default.
        reader.emulator->setPlateSlot(qel::emulator::ReaderModel::Slot::Occupied);
        auto result = executeAndWait(device, Device::DF_PlateDetection);
        QVERIFY(result && result->first);
        QCOMPARE(result->second.value<SlotStatus>(), SlotStatus::Occupied);
        // The result is also kept as the feature's descriptor.
        QCOMPARE(device.descriptor(Device::DF_PlateDetection).value<SlotStatus>(), SlotStatus::Occupied);

        reader.emulator->setTemperature(31.25f);
        result = executeAndWait(device, Device::DF_AmbientTemperature);
        QVERIFY(result && result->first);
        QCOMPARE(result->second.toFloat(), 31.25f);

        result = executeAndWait(device, Device::DF_FirmwareInfo);
        QVERIFY(result && result->first);
        // Compare with 10203 in firmwareVersionFromTheDataField, where the version comes from data
        // field 4 instead.
        QCOMPARE(result->second, QVariant::fromValue(100u));

        result = executeAndWait(device, Device::DF_ReferenceNumber);
        QVERIFY(result && result->first);
        QCOMPARE(result->second.toString(), QStringLiteral("REF-96-0001"));

        result = executeAndWait(device, Device::DF_Orientation);
        QVERIFY(result && result->first);
        QCOMPARE(result->second.value<Orientation_result>().topSide(), Orientation_result::Top);
    }

    // Readers without the Versions report give their firmware version in data field 4.
    void firmwareVersionFromTheDataField()
    {
        NetworkReader reader;
        // The handler is removed before open(), so the reader lacks it from the very first
        // request.
        reader.emulator->removeHandler(0x0080);
        QVERIFY(reader.open());
        Device& device = *reader.device;
        // The descriptor is filled during initialisation, before any execute(), so the test waits
        // for it instead of requesting it.
        QTRY_COMPARE_WITH_TIMEOUT(device.descriptor(Device::DF_FirmwareInfo), QVariant::fromValue(10203u),
                                  Wait);
        QVERIFY(device.hasFeature(Device::DF_FirmwareInfo));
        auto const result = executeAndWait(device, Device::DF_FirmwareInfo);
        QVERIFY(result && result->first);
        QCOMPARE(result->second, QVariant::fromValue(10203u));
        // The host sent no request of id 0x0080 at all.
        QVERIFY(reader.emulator->fromHost(0x0080).isEmpty());
    }

    void luminescenceMeasurement()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        // Set on the emulator's luminescence control before the run.
        reader.luminescence->bottomReadout = true;
        QVector<bool> firstWellOnly(96, false);
        firstWellOnly[0] = true;
        device.setConfiguration(Device::DF_LuminescenceMeasurement,
                                QVariant::fromValue(measurement(100, firstWellOnly)));

        auto const result = executeAndWait(device, Device::DF_LuminescenceMeasurement);
        QVERIFY(result && result->first);
        QCOMPARE(result->second.value<QList<float>>().size(), 96);
        QCOMPARE(device.descriptor(Device::DF_LuminescenceMeasurement).toBool(), true);

        // Exactly one trigger reached the emulator. Its 32-bit value at byte 2 holds the
        // integration time in microseconds (100 ms = 100000), and its first 62 bytes equal the
        // driver's own triggerReport for the same time and wells.
        auto const triggers = reader.emulator->fromHost(LumTrigger);
        QCOMPARE(triggers.size(), 1);
        std::array<bool, 96> wells{};
        wells[0] = true;
        auto const expected =
            Kelv96TriggerMeasurement::triggerReport(std::chrono::microseconds(100000), 0, wells);
        QCOMPARE(triggers.front().u32(2), 100000u);
        QVERIFY(std::equal(expected.bytes, expected.bytes + 62, triggers.front().b.begin()));
    }

    void refusedMeasurementSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("with a reason") << QByteArray("lamp cold");
        QTest::newRow("without a reason") << QByteArray();
    }

    // A measurement the reader refuses fails with the reason the reader gave,
    // and with none when it gave none.
    void refusedMeasurementSaysWhy()
    {
        QFETCH(QByteArray, reason);
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        device.setConfiguration(Device::DF_LuminescenceMeasurement,
                                QVariant::fromValue(measurement(100, QVector<bool>(96, true))));
        // The handler is replaced after open(), so initialisation ran with normal answers and only
        // the trigger is refused.
        reader.emulator->registerHandler(LumTrigger, [reason](Frame const&) {
            return qel::emulator::ReaderEmulator::Answer{qel::emulator::ackcode::Failed, reason, {}};
        });
        auto const result = executeAndWait(device, Device::DF_LuminescenceMeasurement);
        QVERIFY(result && !result->first);
        // An empty reason gives an empty string, not a stock message.
        QCOMPARE(result->second.toString(), QString::fromLatin1(reason));
    }

    void unusableMeasurementConfigurations_data()
    {
        QTest::addColumn<QVariant>("configuration");
        // Each of these is refused before anything is sent: a zero or negative time, a well vector
        // shorter than 96, or a QVariant of another type.
        QTest::newRow("default (0 ms)") << QVariant::fromValue(LuminescenceMeasurement_config());
        QTest::newRow("negative time") << QVariant::fromValue(measurement(-5));
        QTest::newRow("too few wells") << QVariant::fromValue(measurement(100, QVector<bool>(95, true)));
        QTest::newRow("another type") << QVariant(42);
    }
    void unusableMeasurementConfigurations()
    {
        QFETCH(QVariant, configuration);
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        device.setConfiguration(Device::DF_LuminescenceMeasurement, configuration);
        QSignalSpy executed(&device, &Device::executed);
        device.execute(Device::DF_LuminescenceMeasurement);
        // The refusal is emitted inside execute(), with failure and error code 0x8007.
        QCOMPARE(executed.count(), 1);
        QCOMPARE(executed.at(0).at(1).toBool(), false);
        QCOMPARE(device.errorCode(), 0x8007);
        QVERIFY(reader.emulator->fromHost(LumTrigger).isEmpty());
    }

    void aRunningFeatureIsNotStartedTwice()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        LogCapture log;
        QSignalSpy executed(&device, &Device::executed);
        // A reading of the reader's state under way answers a second request too.
        device.execute(Device::DF_PlateDetection);
        device.execute(Device::DF_PlateDetection);
        // The warning is logged once, for the second call only.
        QCOMPARE(log.count(QtWarningMsg,
                           "Feature execution requested, but execution of this feature is already underway: "
                           "DF_PlateDetection"),
                 1);
        // Neither call has finished yet: the reading is asynchronous.
        QCOMPARE(executed.count(), 0);
        QVERIFY(executed.wait(Wait));
        // A single executed arrives for the two calls.
        QCOMPARE(executed.count(), 1);
        QVERIFY(executed.at(0).at(1).toBool());
    }

    // A second request of a measurement, with other wells, while one runs: it
    // fails at once and says why; the running one ends with its own wells'
    // values, and the reader measured once.
    void aMeasurementBelongsToTheRequestThatBeganIt()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        QVector<bool> firstWellOnly(96, false);
        firstWellOnly[0] = true;
        device.setConfiguration(Device::DF_LuminescenceMeasurement,
                                QVariant::fromValue(measurement(200, firstWellOnly)));
        QSignalSpy executed(&device, &Device::executed);
        device.execute(Device::DF_LuminescenceMeasurement);

        // The second request fails inside execute(), with 0x8003 and the under-way text id, while
        // the first keeps running.
        device.setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(measurement(300)));
        device.execute(Device::DF_LuminescenceMeasurement);
        QCOMPARE(executed.count(), 1);
        QCOMPARE(executed.at(0).at(1).toBool(), false);
        QCOMPARE(device.errorCode(), 0x8003);
        QCOMPARE(device.errorAdditionalInfoTrId(), QString::fromLatin1(EXECUTION_UNDER_WAY_TRID));
        QVERIFY(device.isExecuting(Device::DF_LuminescenceMeasurement));

        QVERIFY(executed.wait(Wait));
        QCOMPARE(executed.count(), 2);
        QVERIFY(executed.at(1).at(1).toBool());
        QList<float> const values = executed.at(1).at(2).value<QList<float>>();
        QCOMPARE(values.size(), 96);
        // The values follow the first request's wells: well 0 comes from the plate map and the
        // unselected well 95 is 0. The one trigger carries 200 ms as 200000 µs, not the 300 ms of
        // the second configuration.
        QCOMPARE(values.at(0), reader.emulator->model().plateMap.at(0));
        QCOMPARE(values.at(95), 0.0f);
        auto const triggers = reader.emulator->fromHost(LumTrigger);
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.front().u32(2), 200000u);
    }

    // A reset ends the request that began the execution: what its request
    // still brings is not the end of the next execution of the feature.
    void aResetExecutionEndsNoNewOne()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        auto& device = *reader.device;
        LogCapture log;
        QSignalSpy executed(&device, &Device::executed);
        device.execute(Device::DF_PlateDetection);
        // Forgotten without its request being ended: its answer still comes.
        device.featureHandler()->resetExecution();
        device.forgetExecutions();
        device.execute(Device::DF_PlateDetection);
        // The first request's answer arrives after the reset and is logged as ended but not
        // reported. The second request finishes normally, so exactly one executed arrives, with
        // success.
        QTRY_COMPARE_WITH_TIMEOUT(
            log.count(QtInfoMsg, "Feature execution finished:\n\tFeature:DF_PlateDetection"), 1, Wait);
        QCOMPARE(log.count(QtInfoMsg, "Feature execution ended after a reset, not reported:"), 1);
        QCOMPARE(executed.count(), 1);
        QVERIFY(executed.at(0).at(1).toBool());
    }

    void aReaderBackFromALossMeasuresAnew_data()
    {
        QTest::addColumn<int>("apiVersion");
        QTest::newRow("replies matched by request") << 3;
        QTest::newRow("replies matched by report id") << 2;
    }

    // A reader that was measuring when its connection went goes on measuring.
    // Back on a new connection, it is asked to stop before it measures again:
    // the next measurement brings the values of its own wells, not the pages
    // of the one begun before the loss.
    void aReaderBackFromALossMeasuresAnew()
    {
        QFETCH(int, apiVersion);
        NetworkReader reader;
        // Set before the first open(), so both connections meet the same API version.
        reader.emulator->setApiVersion(apiVersion);
        QVERIFY(reader.open());
        QVector<bool> firstWellOnly(96, false);
        firstWellOnly[0] = true;
        // A 2 s integration keeps the first measurement running while the client is dropped.
        int const integrationMs = 2000;
        reader.device->setConfiguration(Device::DF_LuminescenceMeasurement,
                                        QVariant::fromValue(measurement(integrationMs, firstWellOnly)));
        QSignalSpy lost(reader.device.get(), &Device::executed);
        reader.device->execute(Device::DF_LuminescenceMeasurement);
        QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->fromHost(LumTrigger).size(), 1, Wait);
        reader.emulator->disconnectClient();
        // Losing the connection fails the running measurement.
        QVERIFY(lost.wait(Wait));
        QCOMPARE(lost.at(0).at(1).toBool(), false);
        QVERIFY(reader.emulator->model().measuring);

        // Traffic is cleared so that the search below sees only the second connection's frames.
        reader.emulator->clearTraffic();
        // open() builds a new socket and device against the same emulator, replacing the old
        // device.
        QVERIFY(reader.open());
        Device& device = *reader.device;
        device.setConfiguration(Device::DF_LuminescenceMeasurement,
                                QVariant::fromValue(measurement(integrationMs)));
        auto const result = executeAndWait(device, Device::DF_LuminescenceMeasurement);
        QVERIFY(result);
        QVERIFY(result->first);
        QList<float> const values = result->second.value<QList<float>>();
        QCOMPARE(values.size(), 96);
        // All 96 wells equal the plate map, so none of them is a leftover of the one-well
        // measurement.
        QCOMPARE(values, reader.emulator->model().plateMap.toList());

        // The reader was told to stop before the new measurement was asked for.
        QVector<Frame> const sent = reader.emulator->fromHost();
        // The stop request is the first frame of id 0x0060 whose 16-bit value at byte 2 is
        // LumTrigger.
        auto const abort = std::find_if(sent.begin(), sent.end(), [](Frame const& frame) {
            return frame.id() == 0x0060 && frame.u16(2) == LumTrigger;
        });
        auto const trigger = std::find_if(sent.begin(), sent.end(),
                                          [](Frame const& frame) { return frame.id() == LumTrigger; });
        QVERIFY(abort != sent.end());
        QVERIFY(trigger != sent.end());
        // Compared as iterators: the stop request must come before the first trigger.
        QVERIFY(abort < trigger);
    }

    // Diagnostics measure through the same report and page cache as the
    // measurement feature: whichever runs refuses the other.
    void diagnosticsAndMeasurementExcludeEachOther()
    {
        NetworkReader reader;
        // Seeds the file at 0x1065, whose text ends the diagnostics report.
        reader.emulator->model().files[0x1065] = {"shutter.bin", true, false, QByteArray("open 12\n")};
        QVERIFY(reader.open());
        Device& device = *reader.device;
        reader.emulator->setTimeScale(0.05);
        device.setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(measurement(200)));
        QSignalSpy executed(&device, &Device::executed);

        device.execute(Device::DF_LuminescenceMeasurement);
        // Whichever runs first wins: the second request is refused inside execute(), so the first
        // emission is the refusal and the second is the finished run.
        device.execute(Device::DF_Diagnostics);
        QCOMPARE(executed.count(), 1);
        QCOMPARE(executed.at(0).at(0).value<Device::DeviceFeature>(), Device::DF_Diagnostics);
        QCOMPARE(executed.at(0).at(1).toBool(), false);
        QVERIFY(executed.wait(Wait));
        QCOMPARE(executed.at(1).at(0).value<Device::DeviceFeature>(), Device::DF_LuminescenceMeasurement);
        QVERIFY(executed.at(1).at(1).toBool());

        executed.clear();
        device.execute(Device::DF_Diagnostics);
        device.execute(Device::DF_LuminescenceMeasurement);
        QCOMPARE(executed.count(), 1);
        QCOMPARE(executed.at(0).at(0).value<Device::DeviceFeature>(), Device::DF_LuminescenceMeasurement);
        QCOMPARE(executed.at(0).at(1).toBool(), false);
        QTRY_COMPARE_WITH_TIMEOUT(executed.count(), 2, Wait);
        QVERIFY(executed.at(1).at(1).toBool());
        // Two triggers in all, one per accepted run; a refused run sends none.
        QCOMPARE(reader.emulator->fromHost(LumTrigger).size(), 2);
    }

    void diagnosticsReport()
    {
        NetworkReader reader;
        reader.emulator->model().files[0x1065] = {"shutter.bin", true, false,
                                                  QByteArray("open 12\nclosed 3\n")};
        QVERIFY(reader.open());
        reader.emulator->setTimeScale(0.05);
        Device& device = *reader.device;
        QSignalSpy transient(&device, &Device::transientValue);
        LogCapture log;
        auto const result = executeAndWait(device, Device::DF_Diagnostics);
        // The result is the reader's text: its line breaks stay escapes in
        // the line that reports the execution.
        QStringList const finished = log.matching(QtInfoMsg, "Feature execution finished:");
        QCOMPARE(finished.size(), 1);
        // Every line break in the finished line is followed by a tab, the log's own layout; the
        // report's own breaks show as \x0A.
        QCOMPARE(finished.first().count(QLatin1Char('\n')), finished.first().count(QStringLiteral("\n\t")));
        QVERIFY(finished.first().contains(QStringLiteral("\\x0A")));
        QVERIFY(result && result->first);
        QByteArray const report = result->second.toByteArray();
        QVERIFY(report.startsWith("index,name,value\n"));
        QVERIFY(report.contains("\nDD_DEVICE_NAME [0x0001],Device Name,\"Kelvor96\"\n"));
        QVERIFY(report.contains("\n0x1003,Calibrated,true\n"));
        QVERIFY(report.contains("\n0x1002,Lamp Hours,12.500000\n"));
        // The empty measurement lists 96 values, from 100 to 195 in this emulator. Its 1 s
        // integration matches the trigger's 1000000 µs checked below.
        QVERIFY(
            report.contains("\n\nEmpty measurement (1s integration / all wells)\n100.000000,101.000000,"));
        QVERIFY(report.endsWith(",195.000000\n\n\nShutter Test Data\nopen 12\nclosed 3\n"));
        QCOMPARE(device.descriptor(Device::DF_Diagnostics).toByteArray(), report);
        QList<QList<int>> progress;
        // Argument 1 of transientValue carries the progress as (step, total): six emissions, from
        // 0 of 5 to 5 of 5.
        for (auto const& value : transient)
            progress << value.at(1).value<QList<int>>();
        QCOMPARE(progress, (QList<QList<int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
        auto const triggers = reader.emulator->fromHost(LumTrigger);
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.front().u32(2), 1000000u);
    }

    void failedDiagnosticsKeepTheTableAndSayWhy_data()
    {
        QTest::addColumn<bool>("measurementFails");
        QTest::addColumn<int>("code");
        QTest::newRow("measurement refused") << true << int(report::Report::Failed);
        QTest::newRow("shutter file missing") << false << int(report::Report::NoData);
    }

    // A failed run keeps what it collected, and the reader's error is the code of
    // the step that failed: a diagnostics file then names it.
    void failedDiagnosticsKeepTheTableAndSayWhy()
    {
        QFETCH(bool, measurementFails);
        QFETCH(int, code);
        NetworkReader reader;
        // Erasing the shutter file makes the last step fail in both rows; in the first row the
        // measurement step fails before it.
        reader.emulator->model().files.erase(0x1065);
        QVERIFY(reader.open());
        Device& device = *reader.device;
        reader.emulator->setTimeScale(0.05);
        if (measurementFails) {
            reader.emulator->registerHandler(LumTrigger, [](Frame const&) {
                return qel::emulator::ReaderEmulator::Answer{qel::emulator::ackcode::Failed, "lamp", {}};
            });
        }
        auto const result = executeAndWait(device, Device::DF_Diagnostics);
        QVERIFY(result && !result->first);
        QByteArray const report = result->second.toByteArray();
        QVERIFY(report.startsWith("index,name,value\n"));
        // The empty measurement is in the report only when its step succeeded.
        QCOMPARE(report.contains("Empty measurement"), !measurementFails);
        QVERIFY(!report.contains("Shutter Test Data"));
        QCOMPARE(device.descriptor(Device::DF_Diagnostics).toByteArray(), report);
        // The error code is the report code of the step that failed: Failed for the refused
        // trigger, NoData for the missing file.
        QCOMPARE(device.errorCode(), code);
    }

    void ledBarFollowsTheConfiguration()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        LedBarEffect_config config;
        config.setEffect(LedBarEffect_Effect::Breathing);
        config.setColor({255, 192, 0});
        config.setModes(LedBarEffect_config::LowPower | LedBarEffect_config::CrossFade);
        config.setState(7);
        device.setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(measurement(10)));

        device.setConfiguration(Device::DF_LedBarEffect, QVariant::fromValue(config));
        QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->fromHost(LedEffects).size(), 1, Wait);
        Frame const sent = reader.emulator->fromHost(LedEffects).front();
        // Bytes 2 to 7 of the frame; the colour 255, 192, 0 shows as ffc000.
        QCOMPARE(QByteArray(reinterpret_cast<char const*>(sent.b.data() + 2), 6),
                 QByteArray::fromHex("05ffc0000709"));
        QCOMPARE(sent.u32(8), 0u);
        // Repeated every second with the same content.
        QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->fromHost(LedEffects).size(), 2, qel::test::waitBound());
        // The request slot in the frame's word depends on what else is in flight.
        auto const content = [](Frame frame) {
            // Masking out the request-slot bits leaves only the content, so the repeat must
            // otherwise match byte for byte.
            frame.setWord(frame.word() & uint16_t(~qel::emulator::RequestIdMask));
            return frame.b;
        };
        QCOMPARE(content(reader.emulator->fromHost(LedEffects).at(1)), content(sent));

        // Executing does nothing and never finishes: a second request is refused.
        LogCapture log;
        QSignalSpy executed(&device, &Device::executed);
        device.execute(Device::DF_LedBarEffect);
        device.execute(Device::DF_LedBarEffect);
        QCOMPARE(log.count(QtWarningMsg,
                           "Feature execution requested, but execution of this feature is already "
                           "underway: DF_LedBarEffect"),
                 1);
        QCOMPARE(executed.count(), 0);
        // After reset() the feature is no longer running, so a new execute() logs no warning and
        // the count stays at one.
        device.reset();
        device.execute(Device::DF_LedBarEffect);
        QCOMPARE(log.count(QtWarningMsg, "Feature execution requested"), 1);
    }

    void supersededLedEffectIsNotSentAfterANewerOne()
    {
        // Two effects in a row (the idle display of an empty slot, then of a plate):
        // the reader must end on the newer one, and no older effect may follow it.
        NetworkReader reader;
        QVERIFY(reader.open());
        Device& device = *reader.device;
        LedBarEffect_config older;
        older.setEffect(LedBarEffect_Effect::Solid);
        older.setColor({255, 255, 255});
        LedBarEffect_config newer;
        newer.setEffect(LedBarEffect_Effect::Breathing);
        newer.setColor({255, 192, 0});
        // Cleared after open(), so that only frames sent for the two configurations are counted.
        reader.emulator->clearTraffic();

        device.setConfiguration(Device::DF_LedBarEffect, QVariant::fromValue(older));
        // Set back to back, with no event loop run between them.
        device.setConfiguration(Device::DF_LedBarEffect, QVariant::fromValue(newer));
        auto const effectOf = [](Frame const& frame) {
            // Bytes 2 to 5 as hex; the newer effect's colour 255, 192, 0 shows as ffc000.
            return QByteArray(reinterpret_cast<char const*>(frame.b.data() + 2), 4).toHex();
        };
        QByteArray const expected("05ffc000");
        // The repeat a second later carries the newer effect too.
        QTRY_VERIFY_WITH_TIMEOUT(reader.emulator->fromHost(LedEffects).size() >= 2, qel::test::waitBound());
        QVector<QByteArray> sent;
        for (Frame const& frame : reader.emulator->fromHost(LedEffects))
            sent << effectOf(frame);
        auto const firstNewer = std::find(sent.cbegin(), sent.cend(), expected);
        QVERIFY(firstNewer != sent.cend());
        // From the first frame with the newer effect on, every frame must carry it; on failure the
        // message lists every frame sent.
        QVERIFY2(
            std::all_of(firstNewer, sent.cend(), [&expected](QByteArray const& e) { return e == expected; }),
            qPrintable(sent.toList().join(' ')));
    }
};

QTEST_GUILESS_MAIN(TestFeatures)
#include "tst_features.moc"
