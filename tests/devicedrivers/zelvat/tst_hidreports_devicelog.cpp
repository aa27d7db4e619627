// The reader's log messages: how their chunks are put together, the guards against
// malformed chunks, and how the throttle writes and counts them.

#include "tst_hidreports.h"

#include "logcapture.h"
#include "testtime.h"

#include "hid/report/request/bulkdatalog.h"
#include "hid/report/request/devicelogthrottle.h"
#include "logcategories.h"

#include <QtTest>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace qel::test;

namespace {
// A whole device log message in one chunk.
hid_report_t logMessage(std::string const& text)
{
    hid_report_t r = bulk(0, static_cast<uint32_t>(text.size()), 0, 0);
    std::memcpy(r.bytes + 10, text.data(), text.size());
    return r;
}

// Every summary line ("... ") takes the given time to write, as on a slow disk or a busy machine.
class SlowSummaries
{
public:
    explicit SlowSummaries(std::chrono::milliseconds pause)
    {
        s_pause = pause;
        s_previous = qInstallMessageHandler(&SlowSummaries::handler);
    }
    ~SlowSummaries() { qInstallMessageHandler(s_previous); }
    SlowSummaries(SlowSummaries const&) = delete;
    SlowSummaries& operator=(SlowSummaries const&) = delete;

private:
    static void handler(QtMsgType type, QMessageLogContext const& context, QString const& text)
    {
        if (text.startsWith(QLatin1String("... ")))
            std::this_thread::sleep_for(s_pause);
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::chrono::milliseconds s_pause{};
};

QStringList deviceLogLines(LogCapture const& log)
{
    QStringList lines;
    for (auto const& message : log.messages()) {
        if (message.category == QLatin1String("qel.devices.zelvat.hiddevice.devicelog"))
            lines << message.text;
    }
    return lines;
}
} // namespace

void TestHidReports::deviceLogMessage()
{
    std::vector<std::string> messages;
    int owner = 0;
    h->engine->bulkDataLog().addLogReceivedCallback(
        &owner, [&messages](std::string const& m) { messages.push_back(m); });
    h->receive(fixture("device_log_chunk"));
    std::string const text(70, 'L');
    hid_report_t first = bulk(0, 70, 'L', 0), second = bulk(52, 70, 'L', 0);
    h->receive(first);
    h->receive(second);
    h->pump();
    QCOMPARE(messages, (std::vector<std::string>{"lamp warmed", text}));
}

void TestHidReports::deviceLogGuards()
{
    std::vector<std::string> messages;
    int owner = 0;
    h->engine->bulkDataLog().addLogReceivedCallback(
        &owner, [&messages](std::string const& m) { messages.push_back(m); });
    h->receive(bulk(200, 70, 'a', 0)); // total below the offset
    h->receive(bulk(52, 104, 'b', 0)); // continues a message that never started
    hid_report_t forged = bulk(0, 20, 0, 0);
    std::memcpy(forged.bytes + 10, "ok\nFAKE LINE", 12);
    h->receive(forged);
    // The log line cannot be split by the reader's text.
    QTest::ignoreMessage(QtInfoMsg, "ok\\x0AFAKE LINE");
    h->pump();
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(messages[0], std::string("ok\nFAKE LINE"));
    QVERIFY(h->sent.empty());
}

// The reader's log is how its faults are diagnosed: a few different messages
// close together all reach the log, and a repeat is counted, not dropped.
void TestHidReports::deviceLogKeepsDistinctMessages()
{
    LogCapture log;
    for (std::string const text : {"lamp warming", "lamp warm", "lamp warming", "door open", "lamp warming"})
        h->receive(logMessage(text));
    h->pump();
    h.reset();
    QStringList const lines = deviceLogLines(log);
    for (char const* text : {"lamp warming", "lamp warm", "door open"})
        QVERIFY2(lines.contains(QLatin1String(text)), text);
    // However the messages fell into windows, each repeat is a line or counted.
    int repeats = lines.count(QStringLiteral("lamp warming")) - 1;
    for (QString const& line : lines) {
        if (line.startsWith(QLatin1String("... Device log message repeated ")))
            repeats += line.split(QLatin1Char(' ')).at(5).toInt();
    }
    QCOMPARE(repeats, 2);
}

void TestHidReports::deviceLogThrottle_data()
{
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("lines");
    QStringList const eight{"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7"};
    QTest::newRow("distinct texts up to the bound") << eight << eight;
    QTest::newRow("repeats summarised with their text")
        << QStringList{"warm", "warm", "cold", "warm"}
        << QStringList{"warm", "cold", "... Device log message repeated 2 times: warm"};
    QTest::newRow("distinct texts past the bound counted")
        << (eight + QStringList{"m8", "m9", "m0", "m10"})
        << (eight + QStringList{"... Device log message repeated 1 times: m0",
                                "... 3 other device log messages left out"});
    QTest::newRow("summary label escaped and short")
        << QStringList{"a\nforged" + QString(100, 'x'), "a\nforged" + QString(100, 'x')}
        << QStringList{"a\\x0Aforged" + QString(100, 'x'),
                       "... Device log message repeated 1 times: a\\x0Aforged" + QString(56, 'x') +
                           "... (44 more bytes)"};
}

// Within one window (an hour here, a second in the driver): what is written
// at once and what the summary says when the window ends.
void TestHidReports::deviceLogThrottle()
{
    QFETCH(QStringList, messages);
    QFETCH(QStringList, lines);
    LogCapture log;
    {
        request::DeviceLogThrottle throttle(LogCHidDeviceLog(), std::chrono::hours(1));
        for (QString const& message : messages)
            throttle.log(message.toStdString());
    }
    QCOMPARE(deviceLogLines(log), lines);
}

// The counts of a window are written when it ends, without waiting for the
// reader's next message.
void TestHidReports::deviceLogCountsAtTheEndOfTheirWindow()
{
    LogCapture log;
    request::DeviceLogThrottle throttle(LogCHidDeviceLog(), std::chrono::seconds(1), 2);
    for (char const* text : {"warm", "warm", "cold", "door", "warm"})
        throttle.log(text);
    QStringList const expected{"warm", "cold", "... Device log message repeated 2 times: warm",
                               "... 1 other device log messages left out"};
    QTRY_COMPARE_WITH_TIMEOUT(deviceLogLines(log), expected, qel::test::waitBound());
    // The next window starts afresh.
    throttle.log("warm");
    QCOMPARE(deviceLogLines(log), expected + QStringList{"warm"});
}

// Writing a window's summaries can take a while: the next window begins once they are out, so
// that it too lasts a whole window of the log's clock and a chatty reader gets no more lines.
// The clock is the system's, so the window passes in real time here.
void TestHidReports::deviceLogWindowBeginsAfterItsSummaries()
{
    std::chrono::milliseconds const window(1000);
    LogCapture log;
    SlowSummaries const slow(window);
    request::DeviceLogThrottle throttle(LogCHidDeviceLog(), window);
    throttle.log("warm");
    throttle.log("warm");
    // The reader's next messages come after the window, before its timer has run.
    std::this_thread::sleep_for(window);
    throttle.log("cold");
    throttle.log("cold");
    QCOMPARE(deviceLogLines(log),
             (QStringList{"warm", "... Device log message repeated 1 times: warm", "cold"}));
}
