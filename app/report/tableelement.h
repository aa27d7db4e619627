#pragma once

#include "report/element.h"
#include "report/tablecell.h"

#include <QBrush>

#include <map>
#include <utility>

namespace qel::report {

// A table of cells that grows to the largest row and column asked for. Header rows are
// repeated at the top of every page the table runs onto.
class TableElement : public Element
{
public:
    enum class WidthUnit
    {
        Millimetres,
        Percent
    };

    TableElement();

    // The cell at row and column, created empty on first use.
    TableCell& cell(int row, int column);
    int rowCount() const;
    int columnCount() const;

    void setHeaderRowCount(int count) { m_headerRowCount = count; }
    int headerRowCount() const { return m_headerRowCount; }
    // Header columns are recorded for the callers' sake; they are laid out like other columns.
    void setHeaderColumnCount(int count) { m_headerColumnCount = count; }
    int headerColumnCount() const { return m_headerColumnCount; }
    // Without a width the table is as wide as its content needs.
    void setWidth(qreal width, WidthUnit unit = WidthUnit::Percent);
    // Width of the lines around and between the cells, in points; 0 draws none.
    void setBorder(qreal width) { m_border = width; }
    qreal border() const { return m_border; }
    void setBorderBrush(const QBrush& brush) { m_borderBrush = brush; }
    // Space between a cell's lines and its content, in millimetres.
    void setPadding(qreal millimetres) { m_padding = millimetres; }

    std::unique_ptr<Element> clone() const override;
    void build(ContentBuilder& builder) const override;

private:
    std::map<std::pair<int, int>, TableCell> m_cells;
    int m_headerRowCount = 0;
    int m_headerColumnCount = 0;
    qreal m_width = 0.0;
    WidthUnit m_widthUnit = WidthUnit::Percent;
    qreal m_border = 1.0;
    QBrush m_borderBrush;
    qreal m_padding = 0.5;
};

} // namespace qel::report
