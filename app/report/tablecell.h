#pragma once

#include <Qt>

#include <memory>
#include <vector>

namespace qel::report {

class ContentBuilder;
class Element;

// The content of one table cell: elements, each in a paragraph of its own.
class TableCell
{
public:
    void addElement(const Element& element, Qt::Alignment alignment = Qt::AlignLeft);
    bool isEmpty() const { return m_entries.empty(); }
    // The vertical part of the first element's alignment places the content in the cell.
    Qt::Alignment verticalAlignment() const;

    void build(ContentBuilder& builder) const;

private:
    struct Entry
    {
        // Elements are copied when added and never changed afterwards, so copies of a cell
        // may share them.
        std::shared_ptr<const Element> element;
        Qt::Alignment alignment;
    };
    std::vector<Entry> m_entries;
};

} // namespace qel::report
