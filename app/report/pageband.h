#pragma once

#include <Qt>

#include <memory>
#include <vector>

namespace qel::report {

class ContentBuilder;
class Element;

// The header or footer that a report repeats on every page. Besides elements it may hold
// variables that read the number of the page being painted and the report's page count.
class PageBand
{
public:
    enum Variable
    {
        PageNumber,
        PageCount
    };

    void addElement(const Element& element, Qt::Alignment alignment = Qt::AlignLeft);
    void addInlineElement(const Element& element);
    // Written in the format of the text before it.
    void addVariable(Variable variable);
    void addVerticalSpacing(qreal millimetres);
    bool isEmpty() const { return m_entries.empty(); }

    // Writes the band for page pageNumber (counted from 1) of pageCount.
    void build(ContentBuilder& builder, int pageNumber, int pageCount) const;

private:
    enum class Kind
    {
        Block,
        Inline,
        Variable,
        Spacing
    };
    struct Entry
    {
        Kind kind;
        std::shared_ptr<const Element> element; // Block and Inline
        Qt::Alignment alignment;
        Variable variable;
        qreal spacing;
    };
    std::vector<Entry> m_entries;
};

} // namespace qel::report
