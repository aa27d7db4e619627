/*
 * A band stores its content as entries in call order and keeps its own clones of the elements. It
 * replays those entries into a builder once for each page, so its variables take that page's
 * values.
 */
#include "report/pageband.h"

#include "report/contentbuilder.h"
#include "report/element.h"
#include <QString>

namespace qel::report {

void PageBand::addElement(const Element& element, Qt::Alignment alignment)
{
    // The variable field has no meaning for element entries; PageNumber only fills it.
    m_entries.push_back(
        {Kind::Block, std::shared_ptr<const Element>(element.clone()), alignment, PageNumber, 0.0});
}

void PageBand::addInlineElement(const Element& element)
{
    m_entries.push_back({Kind::Inline, std::shared_ptr<const Element>(element.clone()), {}, PageNumber, 0.0});
}

void PageBand::addVariable(Variable variable)
{
    m_entries.push_back({Kind::Variable, nullptr, {}, variable, 0.0});
}

void PageBand::addVerticalSpacing(qreal millimetres)
{
    m_entries.push_back({Kind::Spacing, nullptr, {}, PageNumber, millimetres});
}

void PageBand::build(ContentBuilder& builder, int pageNumber, int pageCount) const
{
    for (const Entry& entry : m_entries) {
        switch (entry.kind) {
        case Kind::Block:
            builder.addElement(*entry.element, entry.alignment);
            break;
        case Kind::Inline:
            builder.addInlineElement(*entry.element);
            break;
        case Kind::Variable:
            // On page 3 of 7, a PageNumber entry writes "3" and a PageCount entry writes "7".
            builder.addInlineText(QString::number(entry.variable == PageNumber ? pageNumber : pageCount));
            break;
        case Kind::Spacing:
            builder.addVerticalSpacing(entry.spacing);
            break;
        }
    }
    // Closes the band so that a trailing empty block adds no height to it.
    builder.finish();
}

} // namespace qel::report
