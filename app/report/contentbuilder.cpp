#include "report/contentbuilder.h"

#include "report/element.h"
#include "report/layoutunits.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLength>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

// The resolution the text layout takes for the screen (exported by Qt GUI).
Q_GUI_EXPORT int qt_defaultDpiY();

namespace qel::report {

namespace {
bool isEmptyBlock(const QTextCursor& cursor)
{
    // A block's length counts its separator.
    return cursor.block().length() <= 1;
}
} // namespace

ContentBuilder::ContentBuilder(const QTextCursor& cursor)
    : m_cursor(cursor)
{
}

void ContentBuilder::addElement(const Element& element, Qt::Alignment alignment, const QColor& background)
{
    // One edit block per element: the document is laid out again once, not after every
    // cell of a table.
    QTextCursor editBlock(m_cursor);
    editBlock.beginEditBlock();
    openParagraph(alignment, background);
    element.build(*this);
    editBlock.endEditBlock();
}

void ContentBuilder::addInlineElement(const Element& element)
{
    QTextCursor editBlock(m_cursor);
    editBlock.beginEditBlock();
    if (!m_paragraphOpen) {
        openParagraph(Qt::AlignLeft, QColor());
    }
    element.build(*this);
    editBlock.endEditBlock();
}

void ContentBuilder::addInlineText(const QString& text)
{
    if (!m_paragraphOpen) {
        openParagraph(Qt::AlignLeft, QColor());
    }
    m_cursor.insertText(text);
}

void ContentBuilder::addVerticalSpacing(qreal millimetres)
{
    if (!(millimetres > 0.0)) {
        return;
    }
    startEmptyBlock();
    QTextBlockFormat format;
    format.setLineHeight(millimetresToLayout(millimetres), QTextBlockFormat::FixedHeight);
    if (m_pageBreakPending) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
    m_cursor.setBlockFormat(format);
    m_paragraphOpen = false;
}

void ContentBuilder::addPageBreak()
{
    // The break goes before whatever comes next; a break at the very end adds no empty page.
    m_pageBreakPending = true;
    m_paragraphOpen = false;
}

void ContentBuilder::finish()
{
    if (m_blockReusable && isEmptyBlock(m_cursor)) {
        collapseCurrentBlock();
    }
}

void ContentBuilder::insertText(const QString& text, const QTextCharFormat& format)
{
    if (isEmptyBlock(m_cursor)) {
        // An empty paragraph is as high as its block font says.
        m_cursor.setBlockCharFormat(format);
    }
    m_cursor.insertText(text, format);
    // Page numbers and other text that follows without a format of its own take this one.
    m_cursor.setCharFormat(format);
}

void ContentBuilder::insertImage(const QImage& image, qreal widthMillimetres)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return;
    }
    // Copies of one image share their cache key, and so one resource of the document.
    QTextDocument* document = m_cursor.document();
    const QString name = QStringLiteral("report-image:%1").arg(image.cacheKey());
    document->addResource(QTextDocument::ImageResource, QUrl(name), image);

    qreal width = widthMillimetres > 0.0 ? millimetresToLayout(widthMillimetres) : qreal(image.width());
    // The text layout scales an image by its paint device's resolution over the
    // screen's; undone here, so that the image keeps its size in millimetres on
    // any screen.
    const QAbstractTextDocumentLayout* layout = document->documentLayout();
    const QPaintDevice* device = layout ? layout->paintDevice() : nullptr;
    const int screenDpi = qt_defaultDpiY();
    if (device && device->logicalDpiY() > 0 && screenDpi > 0) {
        width *= qreal(screenDpi) / device->logicalDpiY();
    }
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(width * image.height() / image.width());
    m_cursor.insertImage(format);
}

QTextTable* ContentBuilder::insertTable(int rows, int columns, const QTextTableFormat& format)
{
    if (rows <= 0 || columns <= 0) {
        return nullptr;
    }
    if (isEmptyBlock(m_cursor)) {
        // The table goes behind this block; it stays as an empty line unless it collapses.
        collapseCurrentBlock();
    }
    QTextTable* table = m_cursor.insertTable(rows, columns, format);
    m_cursor = table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_cursor.setBlockFormat(QTextBlockFormat());
    m_cursor.setCharFormat(QTextCharFormat());
    m_blockReusable = true;
    m_paragraphOpen = false;
    return table;
}

void ContentBuilder::insertHorizontalLine(qreal heightMillimetres, qreal thicknessPoints,
                                          const QColor& colour)
{
    // A one-cell table filled with the line's colour: unlike the text layout's own ruler it
    // is drawn wherever the block stands, after tables too.
    const qreal thickness = pointsToLayout(thicknessPoints);
    const qreal margin = std::max(0.0, (millimetresToLayout(heightMillimetres) - thickness) / 2);
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setTopMargin(margin);
    format.setBottomMargin(margin);
    QTextTable* table = insertTable(1, 1, format);
    QTextTableCell cell = table->cellAt(0, 0);
    QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
    cellFormat.setBackground(colour);
    cell.setFormat(cellFormat);
    QTextCursor line = cell.firstCursorPosition();
    QTextBlockFormat lineFormat;
    lineFormat.setLineHeight(thickness, QTextBlockFormat::FixedHeight);
    line.setBlockFormat(lineFormat);
}

void ContentBuilder::openParagraph(Qt::Alignment alignment, const QColor& background)
{
    startEmptyBlock();
    QTextBlockFormat format;
    format.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    if (background.isValid()) {
        format.setBackground(background);
    }
    if (m_pageBreakPending) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
    m_cursor.setBlockFormat(format);
    m_cursor.setBlockCharFormat(QTextCharFormat());
    m_cursor.setCharFormat(QTextCharFormat());
    m_alignment = alignment;
    m_paragraphOpen = true;
}

void ContentBuilder::startEmptyBlock()
{
    if (!m_blockReusable || !isEmptyBlock(m_cursor)) {
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }
    m_blockReusable = false;
}

void ContentBuilder::collapseCurrentBlock()
{
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setLineHeight(0, QTextBlockFormat::FixedHeight);
    format.clearBackground();
    m_cursor.setBlockFormat(format);
}

} // namespace qel::report
