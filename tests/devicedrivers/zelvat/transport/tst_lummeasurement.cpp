// Luminescence measurement and LED-bar reports: byte layouts, and whole
// measurements against the emulator with lost pages and broken sequences.

#include "readerrig.h"
#include "testtime.h"

#include "hid/report/deviceerrors.h"
#include "hid/report/request/abstriggermeasurement.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

using namespace qel::test;
using namespace std::chrono_literals;
using qel::emulator::Frame;
using Kelv96 = request::Kelv96TriggerMeasurement;

using Wells = std::array<bool, 96>;
// Registered so QTest data columns can carry a 96-well mask.
Q_DECLARE_METATYPE(Wells)

namespace {
// Upper bound for every QTRY timeout below, read once from the shared test-time helper.
const int Wait = qel::test::waitBound();

// A mask selecting all 96 wells.
std::array<bool, 96> allWells()
{
    std::array<bool, 96> wells;
    wells.fill(true);
    return wells;
}

// An absorbance reader's report as a reader model would derive it.
class AbsTrigger : public request::AbsTriggerMeasurement
{
public:
    // Claims both the trigger and the wavelengths reply id, so the reply is routed to this report.
    explicit AbsTrigger(ProtocolHandler& handler)
        : AbsTriggerMeasurement(handler, {REP_ABS_TRIGGER_MEASUREMENT_OUT, REP_ABS_WAVELENGTHS_IN})
    {
    }
    static constexpr char const* INTERFACE = "AbsTriggerMeasurement";
    // A measurement and a calibration are both answered by the wavelengths report.
    uint16_t measurementReplyId() const override { return REP_ABS_WAVELENGTHS_IN; }
    uint16_t calibrationReplyId() const override { return REP_ABS_WAVELENGTHS_IN; }
    // Any report but the wavelengths reply leaves the default result, so it is not claimed here.
    ProcessingResult processIncomingReply(hid_report_t const& report) override
    {
        ProcessingResult result;
        if (reportIdOf(report) != REP_ABS_WAVELENGTHS_IN)
            return result;
        // Pairs the reply with its pending request through the request-info id, as an acknowledged
        // request, and marks that exchange finished.
        result.replyId =
            awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
        result.state = Finished;
        return result;
    }
};

// Copies bytes [from, to) of a report so a test can check one slice of the 64-byte layout.
QByteArray bytes(hid_report_t const& report, int from, int to)
{
    return QByteArray(reinterpret_cast<char const*>(report.bytes) + from, to - from);
}
} // namespace

// Each test function gets a fresh rig, opened over TCP and initialised before the test body runs,
// and the rig is freed again in cleanup.
class TestLumMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void triggerLayout_data();
    void triggerLayout();
    void dataTimeout_data();
    void dataTimeout();
    void integrationOutsideTheWireIsRefused_data();
    void integrationOutsideTheWireIsRefused();

    void wholePlate();
    void previewsReportProgress();
    void lostPageIsAskedForAgain_data();
    void lostPageIsAskedForAgain();
    void brokenSequencesEndAtTheRetryLimit();
    void pageCountThatLeavesWellsUnfilled_data();
    void pageCountThatLeavesWellsUnfilled();
    void otherIntegrationTimeIsAnError();
    void ledBar();
    void absorbanceCalibrationModes();

private:
    // The luminescence trigger report registered in the rig's engine.
    Kelv96& measurement() { return rig->report<Kelv96>(); }

    std::unique_ptr<ReaderRig> rig;
};

void TestLumMeasurement::init()
{
    rig = std::make_unique<ReaderRig>();
    // Applies to every test here, including those that wait out the emulator's timing.
    rig->emulator->setTimeScale(0.2);
    QVERIFY(rig->tcp().open());
    // Tests rely on the reader's report list, so each starts only once the handshake is done.
    QTRY_VERIFY_WITH_TIMEOUT(rig->engine().initialized(), Wait);
}

void TestLumMeasurement::cleanup()
{
    rig.reset();
}

void TestLumMeasurement::triggerLayout_data()
{
    QTest::addColumn<Wells>("wells");
    QTest::addColumn<QByteArray>("wellBytes");
    std::array<bool, 96> none{};
    std::array<bool, 96> first = none;
    first[0] = true;
    std::array<bool, 96> last = none;
    last[95] = true;
    std::array<bool, 96> b3 = none;
    // Wells count row by row, twelve per row: B3 is 1 * 12 + 2 = 14.
    b3[14] = true; // row B, column 3
    // Each well is one bit, well i at bit i % 8 of byte i / 8: A1 gives 0x01 in the first byte,
    // H12 (index 95) 0x80 in the twelfth, B3 (index 14) 0x40 in the second.
    QTest::newRow("all wells") << allWells() << QByteArray(12, '\xFF');
    QTest::newRow("only A1") << first << QByteArray::fromHex("010000000000000000000000");
    QTest::newRow("only H12") << last << QByteArray::fromHex("000000000000000000000080");
    QTest::newRow("only B3") << b3 << QByteArray::fromHex("004000000000000000000000");
}

void TestLumMeasurement::triggerLayout()
{
    QFETCH(Wells, wells);
    QFETCH(QByteArray, wellBytes);
    // Distinct bytes in the integration time make their order on the wire visible.
    hid_report_t const report = Kelv96::triggerReport(std::chrono::microseconds(0x01020304), 0x01, wells);
    // Bytes 2 to 5 hold the integration time least significant byte first: 0x01020304 becomes 04
    // 03 02 01.
    QCOMPARE(bytes(report, 0, 6), QByteArray::fromHex("400304030201"));
    // The twelve mask bytes occupy bytes 6 to 17.
    QCOMPARE(bytes(report, 6, 18), wellBytes);
    // The second argument, 0x01, lands in byte 19, the byte whose low bit lostPageIsAskedForAgain
    // checks on repeat triggers.
    QCOMPARE(bytes(report, 18, 20), QByteArray::fromHex("0001"));
    // Nothing else is set: the remaining 44 bytes are zero.
    QCOMPARE(bytes(report, 20, 64), QByteArray(44, '\0'));
}

void TestLumMeasurement::dataTimeout_data()
{
    QTest::addColumn<qint64>("integrationUs");
    QTest::addColumn<qint64>("seconds");
    // All rows fit 30 s plus 480 s per second of integration: 0.1 s gives 30 + 48 = 78, 1 s gives
    // 30 + 480 = 510, 2 s gives 990.
    QTest::newRow("100 ms") << qint64(100000) << qint64(78);
    QTest::newRow("1 s") << qint64(1000000) << qint64(510);
    QTest::newRow("2 s") << qint64(2000000) << qint64(990);
    // The largest 32-bit microsecond count, about 4295 s, follows the same rule: 30 + 480 *
    // 4294.967295 = 2061614.3, truncated to 2061614.
    QTest::newRow("longest on the wire") << qint64(std::numeric_limits<uint32_t>::max()) << qint64(2061614);
}

void TestLumMeasurement::dataTimeout()
{
    QFETCH(qint64, integrationUs);
    QFETCH(qint64, seconds);
    QCOMPARE(qint64(Kelv96::dataTimeoutFor(std::chrono::microseconds(integrationUs)).count()), seconds);
}

void TestLumMeasurement::integrationOutsideTheWireIsRefused_data()
{
    QTest::addColumn<qint64>("integrationUs");
    QTest::newRow("negative") << qint64(-1);
    // 2^32 microseconds, one more than the 32-bit field can carry.
    QTest::newRow("one past 32 bits") << qint64(std::numeric_limits<uint32_t>::max()) + 1;
    // 5000 s, well above what fits in 32 bits of microseconds.
    QTest::newRow("an hour and more") << qint64(5000) * 1000 * 1000;
}

void TestLumMeasurement::integrationOutsideTheWireIsRefused()
{
    QFETCH(qint64, integrationUs);
    Outcome outcome;
    measurement().measure(std::chrono::microseconds(integrationUs), 0, allWells(), outcome.callback());
    // The refusal comes before anything is sent: the callback has already run once measure
    // returns.
    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.code, Report::InvalidRequest);
    // Nothing went out: a status round trip passes and the reader saw no trigger.
    Outcome status;
    rig->report<request::Status>().request(status.callback());
    QTRY_COMPARE_WITH_TIMEOUT(status.calls, 1, Wait);
    QVERIFY(rig->luminescence->triggers.isEmpty());
}

void TestLumMeasurement::wholePlate()
{
    // Every well gets its own value, 3.25 apart, so a value landing in the wrong well fails the
    // comparison.
    QVector<float> plate(96);
    for (int i = 0; i < 96; ++i)
        plate[i] = 0.5f + 3.25f * static_cast<float>(i);
    rig->emulator->setPlateMap(plate);
    // The bottom-readout flag must reach both the results and the finished callbacks.
    rig->luminescence->bottomReadout = true;
    QVector<bool> finished;
    QVector<int> progress;
    int lines = 0;
    int owner = 0;
    measurement().addMeasurementFinishedCallback([&finished](bool bottom) { finished.append(bottom); });
    measurement().addProgressCallback([&progress](int percent) { progress.append(percent); });
    measurement().addMeasurementLineReceivedCallback(&owner, [&lines](std::string const&) { ++lines; });
    std::array<bool, 96> wells = allWells();
    // Well 5 (A6) is left out of the mask; its result must come back as zero.
    wells[5] = false;
    Outcome outcome;
    measurement().measure(20ms, 0, wells, outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::Ok);
    auto const results = std::any_cast<Kelv96::Kelv96Results>(outcome.value);
    QVERIFY(results.isBottomReadout);
    // One set of values, since no previews were asked for.
    QCOMPARE(results.values.size(), std::size_t(1));
    for (int i = 0; i < 96; ++i)
        QCOMPARE(results.values[0][static_cast<std::size_t>(i)], i == 5 ? 0.0f : plate[i]);
    QCOMPARE(finished, QVector<bool>{true});
    // Without previews progress is reported once, at 100.
    QCOMPARE(progress, QVector<int>{100});
    // Eight lines, as many as there are twelve-well pages in 96 wells.
    QCOMPARE(lines, 8);
    QCOMPARE(rig->luminescence->triggers.size(), 1);
    // 20 ms reaches the reader as 20000 microseconds in the 32-bit field from byte 2.
    QCOMPARE(rig->luminescence->triggers[0].u32(2), 20000u);
}

void TestLumMeasurement::previewsReportProgress()
{
    // Two preview sequences come before the final one.
    rig->luminescence->previewSequences = 2;
    QVector<int> progress;
    int previews = 0;
    measurement().addProgressCallback([&progress](int percent) { progress.append(percent); });
    measurement().addPreviewReceivedCallback([&previews](Kelv96::Kelv96Results const& preview) {
        // Each preview carries one set of values, like the final result.
        QCOMPARE(preview.values.size(), std::size_t(1));
        ++previews;
    });
    Outcome outcome;
    measurement().measure(5ms, 0, allWells(), outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::Ok);
    QCOMPARE(previews, 2);
    // Three sequences in all: progress steps in thirds, 33 and 66 after the previews and 100 at
    // the end.
    QCOMPARE(progress, (QVector<int>{33, 66, 100}));
}

void TestLumMeasurement::lostPageIsAskedForAgain_data()
{
    QTest::addColumn<int>("lostPage");
    // A gap shows at the last page; a lost last page only through the 5 s wait.
    QTest::newRow("page in the middle") << 3;
    QTest::newRow("last page") << 7;
}

void TestLumMeasurement::lostPageIsAskedForAgain()
{
    QFETCH(int, lostPage);
    // The emulator drops this page from the final sequence.
    rig->luminescence->lostFinalPage = lostPage;
    Outcome outcome;
    measurement().measure(5ms, 0, allWells(), outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::Ok);
    auto const results = std::any_cast<Kelv96::Kelv96Results>(outcome.value);
    QCOMPARE(results.values.size(), std::size_t(1));
    // The first well of the lost page, index lostPage * 12, still holds its plate value, so the
    // repeated measurement filled it.
    QCOMPARE(results.values[0][static_cast<std::size_t>(lostPage * 12)],
             rig->emulator->model().plateMap[lostPage * 12]);
    // The second trigger is the same request asking for the last measurement.
    QVector<Frame> const triggers = rig->luminescence->triggers;
    QCOMPARE(triggers.size(), 2);
    // Only the second trigger sets the low bit of byte 19.
    QCOMPARE(triggers[0].b[19] & 1, 0);
    QCOMPARE(triggers[1].b[19] & 1, 1);
    // Apart from that bit the repeat matches the first trigger: same report word and same
    // integration time.
    QCOMPARE(triggers[1].word(), triggers[0].word());
    QCOMPARE(triggers[1].u32(2), triggers[0].u32(2));
}

void TestLumMeasurement::brokenSequencesEndAtTheRetryLimit()
{
    // As in the page-count rows, -1 applies the fault to every sequence, so no repeat can succeed.
    rig->luminescence->swappedSequences = -1;
    Outcome outcome;
    measurement().measure(5ms, 0, allWells(), outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::Failed);
    // One original trigger plus one per retry before the measurement is given up.
    QCOMPARE(rig->luminescence->triggers.size(), 1 + ProtocolHandler::MaximumRetries);
    // The connection survives it.
    Outcome status;
    rig->report<request::Status>().request(status.callback());
    QTRY_COMPARE_WITH_TIMEOUT(status.calls, 1, Wait);
    QCOMPARE(status.code, Report::Ok);
}

void TestLumMeasurement::pageCountThatLeavesWellsUnfilled_data()
{
    // announced is the page count each page claims, times how many sequences claim it (-1 for
    // every one), code the expected outcome.
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("code");
    // The reader sends its eight pages, each announcing the count: the set
    // would end before the last row, or after the first.
    QTest::newRow("7 pages, every time") << 7 << -1 << int(Report::Failed);
    QTest::newRow("1 page, every time") << 1 << -1 << int(Report::Failed);
    QTest::newRow("0 pages, every time") << 0 << -1 << int(Report::Failed);
    // A wrong count in one sequence only is cured by the repeat, so the measurement succeeds.
    QTest::newRow("7 pages, once") << 7 << 1 << int(Report::Ok);
}

void TestLumMeasurement::pageCountThatLeavesWellsUnfilled()
{
    QFETCH(int, announced);
    QFETCH(int, times);
    QFETCH(int, code);
    rig->luminescence->announcedPageCount = announced;
    rig->luminescence->announcedPageCountTimes = times;
    // The short sequence logs a critical message; declared here so it is expected rather than
    // printed.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("final sequence ended after .* announced pages"));
    Outcome outcome;
    measurement().measure(5ms, 0, allWells(), outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(int(outcome.code), code);
    // The reader was asked for its last measurement again, as for other broken sequences.
    QVector<Frame> const triggers = rig->luminescence->triggers;
    // At least one repeat is sent, and no more than the retry limit allows.
    QVERIFY(triggers.size() >= 2);
    QVERIFY(triggers.size() <= 1 + ProtocolHandler::MaximumRetries);
    QCOMPARE(triggers.last().b[19] & 1, 1);
    if (code != Report::Ok)
        return;
    // Every well holds what the reader sent.
    auto const results = std::any_cast<Kelv96::Kelv96Results>(outcome.value);
    QCOMPARE(results.values.size(), std::size_t(1));
    QVector<float> const& plate = rig->emulator->model().plateMap;
    // Wells beyond the plate map's size are expected to hold 1000 + 10.5 * i, so well 2 would hold
    // 1021.
    for (int i = 0; i < 96; ++i)
        QCOMPARE(results.values[0][static_cast<std::size_t>(i)],
                 i < plate.size() ? plate[i] : 1000.0f + 10.5f * static_cast<float>(i));
}

void TestLumMeasurement::otherIntegrationTimeIsAnError()
{
    // The reader reports 7000 microseconds while 5 ms, 5000 microseconds, was asked for.
    rig->luminescence->reportedIntegrationUs = 7000;
    QSignalSpy errors(rig->handler.get(), &DeviceHandler::errorChanged);
    Outcome outcome;
    measurement().measure(5ms, 0, allWells(), outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    // The mismatch fails the measurement as an invalid request, yet the connection stays open.
    QCOMPARE(outcome.code, Report::InvalidRequest);
    // The next status poll may already have reported the reader error-free again,
    // so the raised error is read from the signal, not from the handler's state.
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.first().at(0).toInt(), int(report::device_error::VendorSpecific));
    QCOMPARE(errors.first().at(1).toString(),
             QStringLiteral("com.zelvat-Kelv96-mismatched-luminescence-measurement-report"));
    QVERIFY(rig->handler->isOpen());
}

void TestLumMeasurement::ledBar()
{
    // Twenty RGB colours: red is the index, green 100 plus it, blue 200 plus it.
    std::array<colour_t, 20> colours{};
    for (int i = 0; i < 20; ++i)
        colours[static_cast<std::size_t>(i)] = {uint8_t(i), uint8_t(100 + i), uint8_t(200 + i)};
    Outcome coloursSet;
    rig->report<request::LedBarColours>().trigger(colours, coloursSet.callback());
    Outcome effectSet;
    rig->report<request::LedBarEffects>().trigger(LED_EFFECT_BREATHING, colour_t{1, 2, 3}, 9,
                                                  static_cast<led_flags>(FLAG_LED_MANUAL | FLAG_LED_FORCE),
                                                  1500ms, effectSet.callback());
    // Both requests are outstanding at once; the sum reaches 2 only when each callback has run.
    QTRY_COMPARE_WITH_TIMEOUT(coloursSet.calls + effectSet.calls, 2, Wait);
    QCOMPARE(coloursSet.code, Report::Ok);
    QCOMPARE(effectSet.code, Report::Ok);
    for (int i = 0; i < 20; ++i) {
        // The emulator stores the colours flat, three bytes each, so colour i's red sits at 3 * i
        // and its blue at 3 * i + 2.
        QCOMPARE(int(rig->luminescence->ledColours[static_cast<std::size_t>(3 * i)]), i);
        QCOMPARE(int(rig->luminescence->ledColours[static_cast<std::size_t>(3 * i + 2)]), 200 + i);
    }
    QCOMPARE(rig->luminescence->ledEffects.size(), 1);
    Frame const effect = rig->luminescence->ledEffects[0];
    // Only the first 12 bytes are compared; the colour shows as 01 02 03, and 1500 ms as dc 05,
    // 0x05DC least significant byte first.
    QCOMPARE(QByteArray(reinterpret_cast<char const*>(effect.b.data()), 12),
             QByteArray::fromHex("5103050102030912dc050000"));
}

void TestLumMeasurement::absorbanceCalibrationModes()
{
    // A separate rig whose emulator also handles absorbance triggers; the fixture's rig stays
    // untouched.
    ReaderRig absorbance;
    // Every trigger is acknowledged and answered with one wavelengths frame, which AbsTrigger
    // takes as the reply.
    absorbance.emulator->registerHandler(REP_ABS_TRIGGER_MEASUREMENT_OUT, [](Frame const&) {
        return qel::emulator::ReaderEmulator::Answer{0, {}, {Frame::withId(REP_ABS_WAVELENGTHS_IN)}};
    });
    // Listed because a reader that answers with it knows it.
    absorbance.emulator->registerHandler(REP_ABS_WAVELENGTHS_IN, [](Frame const&) {
        return qel::emulator::ReaderEmulator::Answer{ACK_CODE_NOT_SUPPORTED, {}, {}};
    });
    // The second calibration at 700 nm is refused.
    qel::emulator::FaultRule refuse = qel::emulator::FaultRule::forReport(
        qel::emulator::FaultRule::Kind::Nack, REP_ABS_TRIGGER_MEASUREMENT_OUT);
    // The fourth trigger sent is refused, which is the fourth step below.
    refuse.nth = 4;
    absorbance.emulator->addFault(refuse);
    QVERIFY(absorbance.tcp().open());
    QTRY_VERIFY_WITH_TIMEOUT(absorbance.engine().initialized(), Wait);
    // Registered only after initialisation; supported() being true shows the reader's report list
    // named the trigger.
    auto& trigger = *absorbance.engine().requestHandler().registerReport<AbsTrigger>(absorbance.engine());
    QVERIFY(trigger.supported());

    struct Step
    {
        bool measure;
        short signal;
        short reference;
        int mode;
        Report::ReturnCode code;
    };
    // Mode expected for each call: plain calibration at 500, again plain when 500 is repeated,
    // subsequent when 600 and 650 are added, subsequent for the refused 700, then plain when 700
    // is tried again, and the measure mode last.
    Step const steps[] = {
        {false, 500, 0, FLAG_ABS_IS_REFERENCE_CALIBRATE, Report::Ok},
        {false, 500, 0, FLAG_ABS_IS_REFERENCE_CALIBRATE, Report::Ok},
        {false, 600, 650, FLAG_ABS_IS_REFERENCE_SUBSEQUENT_CALIBRATE, Report::Ok},
        {false, 700, 0, FLAG_ABS_IS_REFERENCE_SUBSEQUENT_CALIBRATE, Report::Failed},
        {false, 700, 0, FLAG_ABS_IS_REFERENCE_CALIBRATE, Report::Ok},
        {true, 405, 620, FLAG_ABS_IS_REFERENCE_MEASURE, Report::Ok},
    };
    // Every step, refused or not, adds exactly one trigger frame, so the count must match the
    // steps done.
    int sent = 0;
    for (Step const& step : steps) {
        Outcome outcome;
        if (step.measure)
            trigger.measure(step.signal, step.reference, FLAG_ABS_TRIGGER_MEASUREMENT_FAST,
                            outcome.callback());
        else
            trigger.calibrate(step.signal, step.reference, 0, outcome.callback());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
        QCOMPARE(outcome.code, step.code);
        QVector<Frame> const frames = absorbance.emulator->fromHost(REP_ABS_TRIGGER_MEASUREMENT_OUT);
        QCOMPARE(frames.size(), ++sent);
        // The mode sits in byte 6, the signal and reference as signed 16-bit values from bytes 2
        // and 4.
        QCOMPARE(int(frames.last().b[6]), step.mode);
        QCOMPARE(int16_t(frames.last().u16(2)), step.signal);
        QCOMPARE(int16_t(frames.last().u16(4)), step.reference);
        // After the third step the calibrated list holds 500 from the first calibration and 600
        // and 650 from the subsequent one.
        if (sent == 3)
            QCOMPARE(trigger.calibratedWavelengths(), (std::vector<int>{500, 600, 650}));
    }
}

QTEST_MAIN(TestLumMeasurement)
#include "tst_lummeasurement.moc"
