#pragma once

#include "persistence/printablereportgenerator.h"

// Writes the report as a PDF/A-1b file: A4 pages without margins at 72 dots per inch. The
// file is replaced only once the whole report was written.
class PdfExporter : public PrintableReportGenerator
{
public:
    using PrintableReportGenerator::PrintableReportGenerator;

    // False with "persistence-error-io-write" when the file cannot be opened or written.
    bool write(const QString& path, QSharedPointer<const Workspace> workspace,
               Serializeable::ContentFlags flags) override;
    bool write(const QString& path, const ReportSource& source) override;
};
