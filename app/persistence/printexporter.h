#pragma once

#include "persistence/printablereportgenerator.h"
#include "report/printbackend.h"

#include <memory>

class QPrinter;

namespace qel::report {
class Report;
}

// Sends the report to a printer the user chooses in the print dialog.
class PrintExporter : public PrintableReportGenerator
{
public:
    // Without a backend the system's printers and print dialog are used.
    explicit PrintExporter(PersistenceHandler& handler, FontCollection fonts = FontCollection::reportFonts(),
                           std::unique_ptr<qel::report::PrintBackend> backend = nullptr);
    ~PrintExporter() override;

    // The path is not used. False, with an error text, when there is no printer (the dialog
    // is then not shown) and when printing fails after the user confirmed; true, without
    // an error, when the user cancels the dialog.
    bool write(const QString& path, QSharedPointer<const Workspace> workspace,
               Serializeable::ContentFlags flags) override;
    bool write(const QString& path, const ReportSource& source) override;
    // A printer holds nothing to read: nothing, with the reason.
    std::optional<QSharedPointer<Workspace>> read(const QString& path,
                                                  Serializeable::ContentFlags flags) override;

private:
    // A print the user sent to a file (the dialog's print to PDF), written as every file is.
    bool printToFile(const qel::report::Report& report, const QPrinter& printer);

    std::unique_ptr<qel::report::PrintBackend> m_backend;
};
