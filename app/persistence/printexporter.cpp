/*
 * Prints a report on a printer the user picks in the print dialog, or writes it to the file that
 * dialog names. The workspace overload wraps the workspace in a WorkspaceReportSource and forwards
 * to the source overload. That overload checks the backend for a printer, builds the report, and
 * sets up a QPrinter from it. It then lets the backend run the dialog and sends the report either
 * to the printer or through FileOutput. Failures are reported through setError or setWriteError.
 */
#include "persistence/printexporter.h"

#include "logging.h"
#include "persistence/fileoutput.h"
#include "persistence/persistenceerrors.h"
#include "persistence/workspacereportsource.h"
#include "report/printbackend.h"
#include "report/report.h"

#include <QPrinter>

#include <utility>

using namespace qel::persistence;
using qel::report::PrintBackend;
using qel::report::Report;

// A null backend is replaced by the one PrintBackend::system() returns; write() relies on
// m_backend being set.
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
    // Built before the printer, since setUpPrinter and the page count the dialog gets both come
    // from the report.
    const auto report = generateReport(source);
    QPrinter printer(QPrinter::HighResolution);
    report->setUpPrinter(printer);
    if (!m_backend->execDialog(printer, report->numberOfPages(), nullptr)) {
        // Cancelling is the user's choice, not a failure: nothing to report.
        qCInfo(LogCApp) << "Printing cancelled in the print dialog.";
        return true;
    }
    // A non-empty output file name means the dialog chose a file over a printer.
    if (!printer.outputFileName().isEmpty()) {
        return printToFile(*report, printer);
    }
    if (report->print(printer)) {
        return true;
    }
    qCWarning(LogCApp) << "The report could not be sent to the printer.";
    setError(errorText(ErrorPrintFailed));
    return false;
}

bool PrintExporter::printToFile(const Report& report, const QPrinter& printer)
{
    // Written as every file is, so that a full disk is told as such and no cut file is left.
    FileOutput file(printer.outputFileName());
    if (file.open() && report.printToFile(printer, file) && file.finish()) {
        return true;
    }
    qCWarning(LogCApp).noquote() << "The report could not be printed to the file" << file.path();
    file.cancel();
    // failed() tells a FileOutput failure, such as a full disk, with its own text; a failure
    // inside report.printToFile gets the general print error.
    setWriteError(file.failed() ? file.error() : errorText(ErrorPrintFailed));
    return false;
}

std::optional<QSharedPointer<Workspace>> PrintExporter::read(const QString& path,
                                                             Serializeable::ContentFlags flags)
{
    // The base logs its warning; its result is dropped and its error is replaced by the
    // unsupported scheme text for "print".
    PrintableReportGenerator::read(path, flags);
    setError(errorText(ErrorUnsupportedUrlScheme).arg(QStringLiteral("print")));
    return std::nullopt;
}
