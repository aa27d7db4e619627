#pragma once

#include "report/fontcollection.h"

#include <QString>

#include <memory>

class ReportSource;

namespace qel::report {
class Report;
}

// Builds the printed report of a workspace: A4, the application's name and the date in the
// header, "page / pages" in the footer, and every section of the source in order. The
// exporters derived from it put the report somewhere.
class PrintableReportGenerator
{
public:
    explicit PrintableReportGenerator(FontCollection fonts);
    virtual ~PrintableReportGenerator();

    // The caller owns the report.
    std::unique_ptr<qel::report::Report> generateReport(const ReportSource& source) const;

    // Writes the source's report; false on failure, with error() saying why.
    virtual bool write(const QString& path, const ReportSource& source) = 0;

    // The last failure's text, already translated; empty when nothing failed.
    QString error() const { return m_error; }
    const FontCollection& fonts() const { return m_fonts; }

protected:
    void setError(const QString& text) { m_error = text; }

private:
    FontCollection m_fonts;
    QString m_error;
};
