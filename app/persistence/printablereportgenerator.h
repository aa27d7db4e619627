#pragma once

#include "persistence/persistor.h"
#include "report/fontcollection.h"

#include <memory>

class ReportSource;

namespace qel::report {
class Report;
}

// Builds the printed report of a workspace: A4, the application's name and the date in the
// header, "page / pages" in the footer, and every section of the source in order. The
// exporters derived from it put the report somewhere; none of them reads.
class PrintableReportGenerator : public Persistor
{
public:
    explicit PrintableReportGenerator(PersistenceHandler& handler,
                                      FontCollection fonts = FontCollection::reportFonts());
    ~PrintableReportGenerator() override;

    // The caller owns the report.
    std::unique_ptr<qel::report::Report> generateReport(const ReportSource& source) const;
    // The report of the workspace's result items; the flags are not consulted.
    std::unique_ptr<qel::report::Report> generateReport(QSharedPointer<const Workspace> workspace,
                                                        Serializeable::ContentFlags flags) const;

    // Refuses: a report is no workspace. Nothing, with a warning and no error text.
    std::optional<QSharedPointer<Workspace>> read(const QString& path,
                                                  Serializeable::ContentFlags flags) override;

    // Writes the source's report; false on failure, with error() saying why.
    virtual bool write(const QString& path, const ReportSource& source) = 0;
    using Persistor::write;

    const FontCollection& fonts() const { return m_fonts; }

private:
    FontCollection m_fonts;
};
