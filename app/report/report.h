#pragma once

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QString>

#include <memory>

class QPainter;
class QIODevice;
class QPrinter;
class QWidget;

namespace qel::report {

class Element;
class PageBand;
class ReportPrivate;

// A paginated report: a header and a footer on every page and a body of elements between
// them. Elements are laid out once, at a fixed resolution, and painted page by page onto
// any paged device (a PDF writer, a printer) at that device's resolution; the painter's
// origin must be the paper's top left corner. GUI thread only.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    void setPageSize(const QPageSize& size);
    QPageSize pageSize() const;
    // The paper in millimetres.
    QSizeF paperSize() const;

    void setDocumentName(const QString& name);
    QString documentName() const;

    // The font of every text without a font of its own.
    void setDefaultFont(const QFont& font);
    QFont defaultFont() const;

    PageBand& header();
    PageBand& footer();

    // Appends the element in a paragraph of its own.
    void addElement(const Element& element, Qt::Alignment alignment = Qt::AlignLeft,
                    const QColor& background = QColor());
    // Appends the element to the current paragraph.
    void addInlineElement(const Element& element);
    void addVerticalSpacing(qreal millimetres);
    // What follows starts on a new page.
    void addPageBreak();

    // At least 1: an empty report is one page with its header and footer.
    int numberOfPages() const;
    // Paints page index (counted from 0); indexes out of range paint nothing.
    void paintPage(int index, QPainter& painter) const;
    // Prints the pages the printer's range asks for (all by default). The printer should print
    // the full page (QPrinter::setFullPage). False when painting on the printer failed.
    bool print(QPrinter& printer) const;
    // Prints what print() would as a PDF written to output, for a printer whose output is a
    // file: the printer writes its file itself, unchecked, and takes a full disk for printed.
    // The output keeps its own failures. False when painting failed.
    bool printToFile(const QPrinter& printer, QIODevice& output) const;
    // Sets the printer to the report's paper and name, for the print dialog.
    void setUpPrinter(QPrinter& printer) const;

private:
    std::unique_ptr<ReportPrivate> d;
};

} // namespace qel::report
