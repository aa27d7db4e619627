/*
 * Writes the stored image through the builder at the stored width; a clone copies both the image
 * and that width.
 */
#include "report/imageelement.h"

#include "report/contentbuilder.h"

namespace qel::report {

ImageElement::ImageElement(const QImage& image)
    : m_image(image)
{
}

std::unique_ptr<Element> ImageElement::clone() const
{
    return std::make_unique<ImageElement>(*this);
}

void ImageElement::build(ContentBuilder& builder) const
{
    builder.insertImage(m_image, m_width);
}

} // namespace qel::report
