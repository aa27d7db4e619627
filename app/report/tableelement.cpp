/*
 * Turns a sparse grid of cells into a QTextTable. Cells live in a map keyed by (row, column), so
 * the table's size is the largest key plus one in each direction, and cells never asked for stay
 * empty. build() converts the border, padding, width and header settings into one table format and
 * asks the builder to insert the table. It then gives each stored cell its vertical alignment and
 * builds its content through a fresh builder placed at that cell's first cursor position.
 */
#include "report/tableelement.h"

#include "report/contentbuilder.h"
#include "report/layoutunits.h"

#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace qel::report {

TableElement::TableElement()
    : m_borderBrush(Qt::black)
{
}

TableCell& TableElement::cell(int row, int column)
{
    // Negative indexes clamp to 0, so cell(-1, 2) and cell(0, 2) are the same cell.
    return m_cells[{std::max(row, 0), std::max(column, 0)}];
}

int TableElement::rowCount() const
{
    // The map orders keys by row first, so the last key holds the largest row: keys (0,5) and
    // (2,1) give 3 rows.
    return m_cells.empty() ? 0 : m_cells.rbegin()->first.first + 1;
}

int TableElement::columnCount() const
{
    // The widest row can be any row, so every key is scanned: the keys above give 6 columns.
    int columns = 0;
    for (const auto& cell : m_cells) {
        columns = std::max(columns, cell.first.second + 1);
    }
    return columns;
}

void TableElement::setWidth(qreal width, WidthUnit unit)
{
    m_width = width;
    m_widthUnit = unit;
}

std::unique_ptr<Element> TableElement::clone() const
{
    return std::make_unique<TableElement>(*this);
}

void TableElement::build(ContentBuilder& builder) const
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows == 0 || columns == 0) {
        return;
    }

    QTextTableFormat format;
    // Only the horizontal part of the paragraph's alignment places the table.
    format.setAlignment(builder.alignment() & Qt::AlignHorizontal_Mask);
    format.setCellSpacing(0);
    format.setCellPadding(millimetresToLayout(m_padding));
    format.setBorderCollapse(true);
    if (m_border > 0.0) {
        format.setBorder(pointsToLayout(m_border));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(m_borderBrush);
    } else {
        format.setBorder(0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    }
    // Clamped to the row count: 5 header rows on a 3-row table repeat all 3.
    format.setHeaderRowCount(std::clamp(m_headerRowCount, 0, rows));
    if (m_width > 0.0) {
        format.setWidth(m_widthUnit == WidthUnit::Percent
                            ? QTextLength(QTextLength::PercentageLength, m_width)
                            : QTextLength(QTextLength::FixedLength, millimetresToLayout(m_width)));
    }

    QTextTable* table = builder.insertTable(rows, columns, format);
    // Without a table there is nowhere to put the cells, so none are built.
    if (!table) {
        return;
    }
    for (const auto& [position, content] : m_cells) {
        QTextTableCell cell = table->cellAt(position.first, position.second);
        const Qt::Alignment vertical = content.verticalAlignment();
        // When both bits are set, bottom wins over middle.
        if (vertical & (Qt::AlignVCenter | Qt::AlignBottom)) {
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setVerticalAlignment((vertical & Qt::AlignBottom) ? QTextCharFormat::AlignBottom
                                                                         : QTextCharFormat::AlignMiddle);
            cell.setFormat(cellFormat);
        }
        ContentBuilder cellBuilder(cell.firstCursorPosition());
        content.build(cellBuilder);
    }
}

} // namespace qel::report
