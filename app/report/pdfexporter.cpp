/*
 * Builds the report once, then paints each of its pages into a PDF that replaces the given file. A
 * failure to open the file, to start painting or to write sets the same translated I/O error and
 * logs the file's own error text.
 */
#include "report/pdfexporter.h"

#include "logging.h"
#include "report/report.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <utility>

namespace {
constexpr int PdfResolution = 72; // dpi
} // namespace

PdfExporter::PdfExporter(FontCollection fonts)
    : PrintableReportGenerator(std::move(fonts))
{
}

bool PdfExporter::write(const QString& path, const ReportSource& source)
{
    const auto report = generateReport(source);
    // Logs the cause with the file's error string and name, sets the user-facing error, and yields
    // the false result.
    const auto failed = [this](const QString& why, const QFile& file) {
        qCWarning(LogCApp).noquote() << why << file.errorString() << file.fileName();
        //% "The file could not be written to disk."
        setError(qtTrId("persistence-error-io-write"));
        return false;
    };

    QFile file(path);
    // Truncate drops whatever an existing file held before.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        return failed(QStringLiteral("Can't open file for writing:"), file);
    }
    QPdfWriter writer(&file);
    writer.setPageSize(report->pageSize());
    // The report paints its own margins from the paper's corner, so the writer adds none.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion());
    // At 72 dpi, paintPage scales the report's 96 dpi layout by 72/96 = 0.75.
    writer.setResolution(PdfResolution);

    QPainter painter;
    if (!painter.begin(&writer)) {
        return failed(QStringLiteral("Can't paint the report into:"), file);
    }
    const int pages = report->numberOfPages();
    for (int page = 0; page < pages; ++page) {
        // The writer already stands on its first page; each later page needs newPage first.
        if (page > 0) {
            writer.newPage();
        }
        report->paintPage(page, painter);
    }
    painter.end();
    // The writer reports no write errors of its own; a full disk shows on the file.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        return failed(QStringLiteral("Error writing to file:"), file);
    }
    return true;
}
