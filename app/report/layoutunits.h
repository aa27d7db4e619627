#pragma once

#include <QtGlobal>

namespace qel::report {

// Report content is laid out at one fixed resolution, whatever it is painted on later, so
// that a PDF and a print-out of the same report break their pages at the same places. It is
// Qt's reference resolution, at which the text document's own lengths (borders, padding,
// image sizes) need no scaling.
constexpr qreal LayoutDpi = 96.0;

constexpr qreal millimetresToLayout(qreal millimetres)
{
    return millimetres / 25.4 * LayoutDpi;
}

constexpr qreal pointsToLayout(qreal points)
{
    return points / 72.0 * LayoutDpi;
}

} // namespace qel::report
