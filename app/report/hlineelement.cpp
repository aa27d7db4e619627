#include "report/hlineelement.h"

#include "report/contentbuilder.h"

#include <QColor>

namespace qel::report {

namespace {
// The line is drawn in the middle of a block this high.
constexpr qreal LineBlockHeight = 1.5; // mm
constexpr qreal LineThickness = 0.5;   // pt
} // namespace

std::unique_ptr<Element> HLineElement::clone() const
{
    return std::make_unique<HLineElement>(*this);
}

void HLineElement::build(ContentBuilder& builder) const
{
    builder.insertHorizontalLine(LineBlockHeight, LineThickness, Qt::black);
}

} // namespace qel::report
