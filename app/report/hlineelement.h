#pragma once

#include "report/element.h"

namespace qel::report {

// A horizontal line across the full width, in a block of its own.
class HLineElement : public Element
{
public:
    std::unique_ptr<Element> clone() const override;
    void build(ContentBuilder& builder) const override;
};

} // namespace qel::report
