/*
 * Keeps a cell's elements as shared copies with their alignments and replays them in insertion
 * order into a ContentBuilder, closing it with finish().
 */
#include "report/tablecell.h"

#include "report/contentbuilder.h"
#include "report/element.h"

namespace qel::report {

void TableCell::addElement(const Element& element, Qt::Alignment alignment)
{
    m_entries.push_back({std::shared_ptr<const Element>(element.clone()), alignment});
}

Qt::Alignment TableCell::verticalAlignment() const
{
    // A first alignment with no vertical bits masks to 0, which TableElement handles like top.
    return m_entries.empty() ? Qt::AlignTop : (m_entries.front().alignment & Qt::AlignVertical_Mask);
}

void TableCell::build(ContentBuilder& builder) const
{
    for (const Entry& entry : m_entries) {
        builder.addElement(*entry.element, entry.alignment);
    }
    builder.finish();
}

} // namespace qel::report
