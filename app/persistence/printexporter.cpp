#include "persistence/printexporter.h"

#include "logging.h"
#include "persistence/persistenceerrors.h"
#include "persistence/workspacereportsource.h"
#include "report/printbackend.h"
#include "report/report.h"

#include <utility>

using namespace qel::persistence;
using qel::report::PrintBackend;
using qel::report::Report;

PrintExporter::PrintExporter(PersistenceHandler& handler, FontCollection fonts,
                             std::unique_ptr<PrintBackend> backend)
    : PrintableReportGenerator(handler, std::move(fonts))
    , m_backend(backend ? std::move(backend) : PrintBackend::system())
{
}

PrintExporter::~PrintExporter() = default;

bool PrintExporter::write(const QString& path, QSharedPointer<const Workspace> workspace,
                          Serializeable::ContentFlags flags)
{
    Q_UNUSED(flags)
    return write(path, WorkspaceReportSource(std::move(workspace)));
}

bool PrintExporter::write(const QString& path, const ReportSource& source)
{
    Q_UNUSED(path)
    if (!m_backend->hasPrinter()) {
        qCWarning(LogCApp) << "No printer available, the report is not printed.";
        setError(errorText(ErrorNoPrinter));
        return false;
    }
    const auto report = generateReport(source);
    switch (report->printWithDialog(*m_backend)) {
    case Report::PrintResult::Printed:
        return true;
    case Report::PrintResult::Cancelled:
        // Cancelling is the user's choice, not a failure: nothing to report.
        qCInfo(LogCApp) << "Printing cancelled in the print dialog.";
        return true;
    case Report::PrintResult::Failed:
        break;
    }
    qCWarning(LogCApp) << "The report could not be sent to the printer.";
    setError(errorText(ErrorPrintFailed));
    return false;
}

std::optional<QSharedPointer<Workspace>> PrintExporter::read(const QString& path,
                                                             Serializeable::ContentFlags flags)
{
    PrintableReportGenerator::read(path, flags);
    setError(errorText(ErrorUnsupportedUrlScheme).arg(QStringLiteral("print")));
    return std::nullopt;
}
