#pragma once

#include "report/element.h"

#include <QImage>

namespace qel::report {

// An image scaled to a width in millimetres, keeping its aspect ratio. Without a width it
// is as wide as its pixel count at the layout resolution.
class ImageElement : public Element
{
public:
    explicit ImageElement(const QImage& image = QImage());

    QImage image() const { return m_image; }
    void setWidth(qreal millimetres) { m_width = millimetres; }
    qreal width() const { return m_width; }

    std::unique_ptr<Element> clone() const override;
    void build(ContentBuilder& builder) const override;

private:
    QImage m_image;
    qreal m_width = 0.0;
};

} // namespace qel::report
