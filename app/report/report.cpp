/*
 * Lays report content out in a text document at a fixed resolution and paints it page by page.
 * Elements pass through one ContentBuilder into the body document. The header and footer are
 * rebuilt as small documents for each page, so their variables read that page's number.
 * ensureLayout derives the body's width and page height from the paper, the margins and the band
 * heights; every change to content, font, size or bands marks that layout stale. paintPage scales
 * to the painter's device, and both print paths feed a page range through it.
 */
#include "report/report.h"

#include "report/contentbuilder.h"
#include "report/layoutunits.h"
#include "report/pageband.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace qel::report {

namespace {
// Page geometry in millimetres.
constexpr qreal MarginLeft = 20.0;
constexpr qreal MarginRight = 20.0;
constexpr qreal MarginTop = 15.0;
constexpr qreal MarginBottom = 15.0;
constexpr qreal BandSpacing = 3.0;        // between a band and the body
constexpr qreal MinimumBodyHeight = 20.0; // however high the bands, the body keeps this
constexpr qreal ClipTolerance = 1.0;      // layout units

void drawDocument(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout draws every line that touches the clip, also one that begins exactly at its
    // bottom edge: the first line of the next page. Clipped away on paper, its text would
    // still be in a PDF page, for search and copy to find.
    context.clip = clip.adjusted(0, ClipTolerance, 0, -ClipTolerance);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        context.palette.setColor(role, Qt::black);
    }
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}
} // namespace

// Holds the body document with its single builder, the two bands, and the layout values that
// ensureLayout derives and the edit methods mark stale.
class ReportPrivate
{
public:
    explicit ReportPrivate(Report* q);

    // Font metrics of a layout come from this image's resolution, not from a screen.
    static QImage makeLayoutDevice();
    void setUpDocument(QTextDocument& document) const;
    std::unique_ptr<QTextDocument> buildBand(const PageBand& band, int pageNumber, int pageCount) const;
    void invalidate() { layoutValid = false; }
    void ensureLayout() const;

    Report* q;
    QPageSize pageSize{QPageSize::A4};
    QString documentName;
    QFont defaultFont;
    PageBand header;
    PageBand footer;
    QImage layoutDevice = makeLayoutDevice();
    std::unique_ptr<QTextDocument> body;
    std::unique_ptr<ContentBuilder> builder;

    // These are mutable so that const calls such as numberOfPages can compute the layout on
    // demand; the widths and heights are in layout units.
    mutable bool layoutValid = false;
    mutable qreal bodyWidth = 0.0;
    mutable qreal bodyHeight = 0.0;
    mutable qreal headerHeight = 0.0;
    mutable qreal footerHeight = 0.0;
};

ReportPrivate::ReportPrivate(Report* q)
    : q(q)
    , body(std::make_unique<QTextDocument>())
{
    setUpDocument(*body);
    // The cursor stands in the new document's only block, which is empty, as ContentBuilder
    // requires.
    builder = std::make_unique<ContentBuilder>(QTextCursor(body.get()));
}

QImage ReportPrivate::makeLayoutDevice()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = qRound(LayoutDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

void ReportPrivate::setUpDocument(QTextDocument& document) const
{
    document.documentLayout()->setPaintDevice(const_cast<QImage*>(&layoutDevice));
    // Unhinted metrics: the layout must hold when it is painted at another resolution.
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    // A report is written once; an undo history would only hold memory.
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(defaultFont);
}

std::unique_ptr<QTextDocument> ReportPrivate::buildBand(const PageBand& band, int pageNumber,
                                                        int pageCount) const
{
    auto document = std::make_unique<QTextDocument>();
    setUpDocument(*document);
    document->setTextWidth(bodyWidth);
    ContentBuilder bandBuilder{QTextCursor(document.get())};
    band.build(bandBuilder, pageNumber, pageCount);
    return document;
}

void ReportPrivate::ensureLayout() const
{
    if (layoutValid) {
        return;
    }
    const QSizeF paper = pageSize.size(QPageSize::Millimeter);
    // On A4, 210 mm less 40 mm of side margins leaves 170 mm, about 642.5 layout units.
    bodyWidth = millimetresToLayout(paper.width() - MarginLeft - MarginRight);
    // Set again here because the default font may have changed after the body was set up.
    body->setDefaultFont(defaultFont);
    // Closes the body so a trailing empty block takes no height; later additions continue the same
    // body.
    builder->finish();

    // Page numbers do not change a band's height unless they wrap its lines, so one trial
    // layout of each band serves every page.
    const auto bandHeight = [this](const PageBand& band) {
        return band.isEmpty() ? 0.0 : buildBand(band, 1, 1)->documentLayout()->documentSize().height();
    };
    headerHeight = bandHeight(header);
    footerHeight = bandHeight(footer);
    // On A4 with no bands, 297 mm less 30 mm is 267 mm, about 1009.1 units. Each non-empty band
    // also subtracts its own height plus 3 mm, about 11.3 units.
    qreal height =
        millimetresToLayout(paper.height() - MarginTop - MarginBottom) - headerHeight - footerHeight;
    if (!header.isEmpty()) {
        height -= millimetresToLayout(BandSpacing);
    }
    if (!footer.isEmpty()) {
        height -= millimetresToLayout(BandSpacing);
    }
    // However tall the bands, the body keeps at least 20 mm, about 75.6 units.
    bodyHeight = std::max(height, millimetresToLayout(MinimumBodyHeight));
    // The document paginates at this height, so body page i is the slice that starts at i times
    // bodyHeight.
    body->setPageSize(QSizeF(bodyWidth, bodyHeight));
    layoutValid = true;
}

Report::Report()
    : d(std::make_unique<ReportPrivate>(this))
{
}

Report::~Report() = default;

void Report::setPageSize(const QPageSize& size)
{
    if (size.isValid()) {
        d->pageSize = size;
        d->invalidate();
    }
}

QPageSize Report::pageSize() const
{
    return d->pageSize;
}

QSizeF Report::paperSize() const
{
    return d->pageSize.size(QPageSize::Millimeter);
}

void Report::setDocumentName(const QString& name)
{
    d->documentName = name;
}

QString Report::documentName() const
{
    return d->documentName;
}

void Report::setDefaultFont(const QFont& font)
{
    d->defaultFont = font;
    d->invalidate();
}

QFont Report::defaultFont() const
{
    return d->defaultFont;
}

PageBand& Report::header()
{
    // Marked stale up front because the caller may change the band through the returned reference.
    d->invalidate();
    return d->header;
}

PageBand& Report::footer()
{
    d->invalidate();
    return d->footer;
}

void Report::addElement(const Element& element, Qt::Alignment alignment, const QColor& background)
{
    d->builder->addElement(element, alignment, background);
    // Each content change only marks the layout stale; nothing is laid out until a page count or a
    // page is asked for.
    d->invalidate();
}

void Report::addInlineElement(const Element& element)
{
    d->builder->addInlineElement(element);
    d->invalidate();
}

void Report::addVerticalSpacing(qreal millimetres)
{
    d->builder->addVerticalSpacing(millimetres);
    d->invalidate();
}

void Report::addPageBreak()
{
    d->builder->addPageBreak();
    d->invalidate();
}

int Report::numberOfPages() const
{
    d->ensureLayout();
    // An empty body still counts as one page, so the header and footer are painted at least once.
    return std::max(1, d->body->pageCount());
}

void Report::paintPage(int index, QPainter& painter) const
{
    const int pageCount = numberOfPages();
    // Out-of-range pages and an inactive painter paint nothing.
    if (index < 0 || index >= pageCount || !painter.isActive() || !painter.device()) {
        return;
    }
    const QSizeF paper = paperSize();
    QPaintDevice* device = painter.device();

    painter.save();
    // Drawing happens in layout units: at 72 dpi both factors are 72/96 = 0.75, and at 300 dpi
    // they are 3.125.
    painter.scale(device->logicalDpiX() / LayoutDpi, device->logicalDpiY() / LayoutDpi);
    const qreal left = millimetresToLayout(MarginLeft);
    if (!d->header.isEmpty()) {
        // Rebuilt for each page so that its variables show index + 1 and the page count.
        const auto header = d->buildBand(d->header, index + 1, pageCount);
        painter.save();
        painter.translate(left, millimetresToLayout(MarginTop));
        drawDocument(painter, *header, QRectF(0, 0, d->bodyWidth, d->headerHeight));
        painter.restore();
    }
    {
        qreal top = millimetresToLayout(MarginTop) + d->headerHeight;
        if (!d->header.isEmpty()) {
            top += millimetresToLayout(BandSpacing);
        }
        // With bodyHeight 900, page index 2 shows the body from y 1800 to 2700; the translation
        // puts y 1800 at top.
        const QRectF page(0, index * d->bodyHeight, d->bodyWidth, d->bodyHeight);
        painter.save();
        painter.translate(left, top - page.top());
        drawDocument(painter, *d->body, page);
        painter.restore();
    }
    if (!d->footer.isEmpty()) {
        const auto footer = d->buildBand(d->footer, index + 1, pageCount);
        painter.save();
        // The footer's bottom edge sits at the bottom margin, 282 mm down on A4.
        painter.translate(left, millimetresToLayout(paper.height() - MarginBottom) - d->footerHeight);
        drawDocument(painter, *footer, QRectF(0, 0, d->bodyWidth, d->footerHeight));
        painter.restore();
    }
    painter.restore();
}

namespace {
// The pages (counted from 1) the printer's range asks for.
std::pair<int, int> printedPages(const QPrinter& printer, int pageCount)
{
    // Only a page range with a positive start narrows the pages: 2 to 20 of 5 pages gives 2 to 5,
    // and an end of 0 means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        return {std::max(1, printer.fromPage()),
                std::min(pageCount, printer.toPage() > 0 ? printer.toPage() : pageCount)};
    }
    return {1, pageCount};
}

bool paintPages(const Report& report, QPagedPaintDevice& device, std::pair<int, int> pages)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    for (int page = pages.first; page <= pages.second; ++page) {
        // Each page after the first needs a new page; if that fails, painting stops and the result
        // is false.
        if (page != pages.first && !device.newPage()) {
            painter.end();
            return false;
        }
        report.paintPage(page - 1, painter);
    }
    return painter.end();
}
} // namespace

bool Report::print(QPrinter& printer) const
{
    return paintPages(*this, printer, printedPages(printer, numberOfPages()));
}

bool Report::printToFile(const QPrinter& printer, QIODevice& output) const
{
    // Renders the printer's chosen pages into a PDF on output instead of sending them to the
    // printer.
    QPdfWriter writer(&output);
    // The report paints from the paper's corner, as on the printer.
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    return paintPages(*this, writer, printedPages(printer, numberOfPages()));
}

void Report::setUpPrinter(QPrinter& printer) const
{
    // The report paints its margins itself, so the printer's origin must be the paper's corner.
    printer.setFullPage(true);
    printer.setPageSize(pageSize());
    printer.setDocName(documentName());
}

} // namespace qel::report
