#pragma once

#include "report/printablereportgenerator.h"

// Writes the report as a PDF/A-1b file: A4 pages without margins at 72 dots per inch.
class PdfExporter : public PrintableReportGenerator
{
public:
    explicit PdfExporter(FontCollection fonts);

    // Replaces the file at path. False with "persistence-error-io-write" when the file cannot
    // be opened or written.
    bool write(const QString& path, const ReportSource& source) override;
};
