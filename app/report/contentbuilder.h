#pragma once

#include <QColor>
#include <QTextCursor>

class QImage;
class QTextTable;
class QTextTableFormat;

namespace qel::report {

class Element;

// Writes report elements into a text document: the body, a page band or a table cell.
// Each element added as a block starts a paragraph of its own; inline elements continue the
// current one. Empty paragraphs that only separate tables take no height.
class ContentBuilder
{
public:
    // The cursor must stand in an empty block; the first element takes that block.
    explicit ContentBuilder(const QTextCursor& cursor);

    void addElement(const Element& element, Qt::Alignment alignment, const QColor& background = QColor());
    void addInlineElement(const Element& element);
    // Continues the current paragraph in the format of the text before.
    void addInlineText(const QString& text);
    void addVerticalSpacing(qreal millimetres);
    void addPageBreak();
    // Closes the content: a trailing empty block takes no height. Further elements may follow.
    void finish();

    // For elements: insert at the current position.
    void insertText(const QString& text, const QTextCharFormat& format);
    void insertImage(const QImage& image, qreal widthMillimetres);
    // Inserts a table in place of the current (empty) paragraph; afterwards the builder stands
    // behind the table.
    QTextTable* insertTable(int rows, int columns, const QTextTableFormat& format);
    // A line across the full width, centred in a block of the given height.
    void insertHorizontalLine(qreal heightMillimetres, qreal thicknessPoints, const QColor& colour);
    Qt::Alignment alignment() const { return m_alignment; }

private:
    void openParagraph(Qt::Alignment alignment, const QColor& background);
    void startEmptyBlock();
    void collapseCurrentBlock();

    QTextCursor m_cursor;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_blockReusable = true;  // the current block is empty and no element claimed it
    bool m_paragraphOpen = false; // inline elements may continue the current block
    bool m_pageBreakPending = false;
};

} // namespace qel::report
