/*
 * Prints a report through a PrintBackend. It checks for a printer, builds the report, and lets the
 * report run the print dialog, then turns each outcome into true or a translated error.
 */
#include "report/printexporter.h"

#include "logging.h"
#include "report/printbackend.h"
#include "report/report.h"

#include <utility>

using qel::report::PrintBackend;
using qel::report::Report;

PrintExporter::PrintExporter(FontCollection fonts, std::unique_ptr<PrintBackend> backend)
    : PrintableReportGenerator(std::move(fonts))
    , m_backend(backend ? std::move(backend) : PrintBackend::system())
{
}

PrintExporter::~PrintExporter() = default;

bool PrintExporter::write(const QString& path, const ReportSource& source)
{
    // Printing has no target file, so path is ignored.
    Q_UNUSED(path)
    if (!m_backend->hasPrinter()) {
        qCWarning(LogCApp) << "No printer available, the report is not printed.";
        //% "No printer found. Please connect a printer."
        setError(qtTrId("persistence-error-no-printer"));
        return false;
    }
    const auto report = generateReport(source);
    switch (report->printWithDialog(*m_backend)) {
    case Report::PrintResult::Printed:
        return true;
    case Report::PrintResult::Cancelled:
        qCInfo(LogCApp) << "Printing cancelled in the print dialog.";
        //% "Printing was cancelled."
        setError(qtTrId("persistence-error-print-cancelled"));
        return false;
    case Report::PrintResult::Failed:
        break;
    }
    // A Failed result leaves the switch and ends up here.
    qCWarning(LogCApp) << "The report could not be sent to the printer.";
    //% "The report could not be printed."
    setError(qtTrId("persistence-error-print-failed"));
    return false;
}
