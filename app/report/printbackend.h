#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace qel::report {

// The platform's printers and print dialog, behind an interface so that tests (and a
// program without a user interface) can stand in for them.
class PrintBackend
{
public:
    virtual ~PrintBackend() = default;

    // Whether the system lists at least one printer.
    virtual bool hasPrinter() const = 0;
    // Shows the print dialog for printer, offering pages 1 to pageCount; true when the user
    // confirmed. Modal; parent may be null.
    virtual bool execDialog(QPrinter& printer, int pageCount, QWidget* parent) = 0;

    // The system's printers and the platform's print dialog.
    static std::unique_ptr<PrintBackend> system();
};

} // namespace qel::report
