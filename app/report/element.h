#pragma once

#include <memory>

namespace qel::report {

class ContentBuilder;

// One piece of report content: text, an image, a line or a table. The report, its page
// bands and table cells keep their own copies of the elements they are given, so a caller
// may change or drop an element after adding it.
class Element
{
public:
    virtual ~Element() = default;

    virtual std::unique_ptr<Element> clone() const = 0;

    // Writes the element at the builder's position.
    virtual void build(ContentBuilder& builder) const = 0;
};

} // namespace qel::report
