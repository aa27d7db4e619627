/*
 * Builds a text diagnostics report. trigger refuses while a conflicting execution runs, then reads
 * the data field ids, then all values, and writes them as a table sorted by id. It appends
 * whatever doDeviceSpecificDiagnostics yields and emits the report as the descriptor and the
 * result. Each step continues from the previous reply callback, and progress is published as the
 * transient value [current, maxProgress()]. The feature is available while DataFields is
 * registered and supported.
 */
#include "hid/feature/diagnostics.h"

#include "hid/hidstrings.h"
#include "hid/report/request/datafields.h"
#include "logcategories.h"

#include <fmt/format.h>

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::DataFields;

namespace {

// An unread field gives an empty cell. A float 21.5 gives "21.500000", a string is quoted, and
// bytes {0x01, 0xAB} give "01 AB " with a trailing space.
std::string valueText(std::optional<DataFields::Field::Value> const& value)
{
    if (!value)
        return {};
    if (value->valueless_by_exception())
        return "<unknown>";
    return std::visit(
        [](auto const& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, unsigned int>) {
                return std::to_string(held);
            } else if constexpr (std::is_same_v<T, float>) {
                return fmt::format("{:.6f}", held);
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + held + "\"";
            } else {
                std::string text;
                for (unsigned char const byte : held)
                    text += fmt::format("{:02X} ", byte);
                return text;
            }
        },
        *value);
}

// The report holds text of the reader; each of its lines is escaped so that it
// cannot pose as a log line of its own.
QString loggableReport(QByteArray const& report)
{
    // Only the text before the first NUL is kept, the whole array when there is none. Lines are
    // joined with a newline and tab, so "a\nb" is logged as "a", then an indented "b".
    QByteArray const text = report.left(report.indexOf('\0') < 0 ? report.size() : report.indexOf('\0'));
    QStringList lines;
    for (QByteArray const& line : text.split('\n'))
        lines << QString::fromStdString(escapeControlCharacters(line.toStdString()));
    return lines.join(QStringLiteral("\n\t"));
}

} // namespace

Diagnostics::Diagnostics(Device& device, FeatureHandler& handler)
    : Feature(device, handler)
{
    reportHandler().callWhenAvailable<DataFields>([this](DataFields& report) {
        setFeatureAvailable(isAvailable());
        // The constructor takes the current state once, since the report may already be supported
        // before the callback is added.
        report.addSupportedChangedCallback(guarded([this](bool) { setFeatureAvailable(isAvailable()); }));
    });
}

bool Diagnostics::isAvailable() const
{
    auto report = reportHandler().reportPointer<DataFields>();
    return report && report->supported();
}

void Diagnostics::doDeviceSpecificDiagnostics(Done&& done)
{
    // The base hook yields no data, so the report holds only the table and a warning is logged.
    done(report::Report::Ok, QByteArray());
}

QByteArray Diagnostics::dataFieldTable(DataFields& dataFields)
{
    // Sorted by id: the cache itself has no order a reader of the report could follow.
    std::vector<uint16_t> ids;
    for (auto const& entry : dataFields.dataFields())
        ids.push_back(entry.first);
    // Rows run from lowest to highest id, so two runs against the same reader list the fields in
    // the same order.
    std::sort(ids.begin(), ids.end());
    std::string table = "index,name,value\n";
    for (uint16_t const id : ids) {
        // Every id was taken from this same map just above, so at() finds it.
        auto const& field = dataFields.dataFields().at(id);
        table += enumToString(static_cast<device_data_field_id>(id)) + "," + field.name + "," +
                 valueText(field.value) + "\n";
    }
    return QByteArray::fromStdString(table);
}

void Diagnostics::setProgress(int progress)
{
    m_progress = progress;
    // The transient value is the pair [progress, maximum], for example [1, maxProgress()] after
    // the first step.
    setTransientValue(QVariant::fromValue(QList<int>{m_progress, maxProgress()}));
}

void Diagnostics::trigger(OptionalResultCallback&& callback)
{
    if (conflictingExecution()) {
        qCWarning(LogCHidDevice) << "Device diagnostics refused: a measurement is running.";
        finishFeatureExecution(QByteArray(), report::Report::InvalidRequest, callback);
        return;
    }
    qCInfo(LogCHidDevice) << "Starting device diagnostics...";
    // Report, progress and descriptor are reset before any reading, so a previous run's report is
    // not shown during this one.
    m_report.clear();
    setProgress(0);
    setDescriptorValue(QVariant());
    auto report = reportHandler().reportPointer<DataFields>();
    if (!report) {
        emitReport(report::Report::InvalidRequest, callback);
        return;
    }
    report->readDataFieldIds(replyHandler([this, callback](ReturnCode code, std::any const&) {
        if (code != report::Report::Ok)
            emitReport(code, callback);
        else
            dumpDataFields(callback);
    }));
}

void Diagnostics::dumpDataFields(OptionalResultCallback const& callback)
{
    qCInfo(LogCHidDevice) << "Dumping data fields...";
    // Progress advances once before the values are read and once when their reply arrives.
    incrementProgress();
    auto& dataFields = reportHandler().report<DataFields>();
    dataFields.readDataFieldValues(replyHandler([this, callback](ReturnCode code, std::any const&) {
        incrementProgress();
        if (code != report::Report::Ok) {
            emitReport(code, callback);
            return;
        }
        m_report.append(dataFieldTable(reportHandler().report<DataFields>()));
        qCInfo(LogCHidDevice) << "Starting device type specific diagnostics...";
        // The device-specific hook may answer after this feature is gone; an expired token makes
        // the late result return without touching members.
        std::weak_ptr<bool> const alive = aliveToken();
        doDeviceSpecificDiagnostics([this, alive, callback](ReturnCode specificCode, QByteArray data) {
            if (alive.expired())
                return;
            if (!data.isEmpty())
                m_report.append("\n\n").append(data);
            else
                qCWarning(LogCHidDevice) << "Device type specific diagnostics yielded no data";
            // The device-specific code decides the final result, even though the table was already
            // collected.
            emitReport(specificCode, callback);
        });
    }));
}

void Diagnostics::emitReport(ReturnCode code, OptionalResultCallback const& callback)
{
    // Every end, a failure included, sets progress to its maximum and publishes what the report
    // holds so far.
    setProgress(maxProgress());
    qCInfo(LogCHidDevice) << "Diagnostics done! Emitting report.";
    qCInfo(LogCHidDevice).noquote() << loggableReport(m_report);
    setDescriptorValue(m_report);
    // The report says only how far it came: the reader's error says why it
    // stopped there, for whoever reads the failure (the diagnostics file).
    if (code != report::Report::Ok)
        emitErrorOccured(code, QString());
    finishFeatureExecution(m_report, code, callback);
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
