/*
 * Supplies the platform's printer list and print dialog as the default PrintBackend.
 */
#include "report/printbackend.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qel::report {

namespace {
class SystemPrintBackend : public PrintBackend
{
public:
    bool hasPrinter() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    bool execDialog(QPrinter& printer, int pageCount, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        // Limits the dialog's page range to the report's pages, e.g. 1 to 4 for a four-page
        // report.
        dialog.setMinMax(1, pageCount);
        return dialog.exec() == QDialog::Accepted;
    }
};
} // namespace

std::unique_ptr<PrintBackend> PrintBackend::system()
{
    return std::make_unique<SystemPrintBackend>();
}

} // namespace qel::report
