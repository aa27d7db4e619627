/*
 * Turns a workspace, or any report source, into a PDF file. The report is generated first, then
 * its pages are painted one by one through a QPainter onto a QPdfWriter that writes into a
 * FileOutput. Every failure path goes through one lambda, which logs the reason, cancels the
 * output and records the file's error as a write error. A caller therefore sees writeFailed() true
 * for each failure.
 */
#include "persistence/pdfexporter.h"

#include "logging.h"
#include "persistence/fileoutput.h"
#include "persistence/persistenceerrors.h"
#include "persistence/workspacereportsource.h"
#include "report/report.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

#include <utility>

using namespace qel::persistence;

namespace {
// With this resolution set on the writer, one painter unit on the page is one point, 1/72 inch.
constexpr int PdfResolution = 72; // dpi
} // namespace

bool PdfExporter::write(const QString& path, QSharedPointer<const Workspace> workspace,
                        Serializeable::ContentFlags flags)
{
    // The flags play no part here; the report source alone decides what is printed.
    Q_UNUSED(flags)
    return write(path, WorkspaceReportSource(std::move(workspace)));
}

bool PdfExporter::write(const QString& path, const ReportSource& source)
{
    const auto report = generateReport(source);
    FileOutput file(path);
    // This is the single exit for every failure. It logs the reason with the path, cancels the
    // output and stores the file's own error as a write error. setWriteError falls back to the
    // generic write text when the file reports none.
    const auto failed = [this, &file](const QString& why) {
        qCWarning(LogCApp).noquote() << why << file.path();
        file.cancel();
        setWriteError(file.error());
        return false;
    };

    if (!file.open()) {
        return failed(QStringLiteral("Can't open file for writing:"));
    }
    QPdfWriter writer(&file);
    writer.setPageSize(report->pageSize());
    // No margins are set, so the report paints onto the whole sheet.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion());
    writer.setResolution(PdfResolution);

    QPainter painter;
    if (!painter.begin(&writer)) {
        return failed(QStringLiteral("Can't paint the report into:"));
    }
    const int pages = report->numberOfPages();
    // newPage() is called only between pages, because the writer already starts on a first page.
    // Calling it before page 0 would leave a blank first page.
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        report->paintPage(page, painter);
    }
    // Ending the painter writes the rest of the PDF into the file, so finish() judges the complete
    // document.
    painter.end();
    // The writer reports no write errors of its own; the file keeps the first one.
    if (!file.finish()) {
        return failed(QStringLiteral("Error writing to file:"));
    }
    return true;
}
