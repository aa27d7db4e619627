#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <functional>
#include <optional>

// What a screenshot of a plot shows: round markers of one colour, the pixels
// of a curve, and the straight map from data to pixels that the markers give.
namespace plotpixels {

bool sameColor(QRgb a, QRgb b, int tolerance);

// The centres of the blobs of a colour inside the rectangle with at least
// minPixels pixels (smaller specks are anti-aliasing of other shapes), left to right.
QList<QPointF> blobs(const QImage& image, const QRect& area, QRgb color, int tolerance, int minPixels);

// Whether a pixel of the colour lies within `radius` of the point.
bool colorNear(const QImage& image, QPointF at, QRgb color, int tolerance, int radius);

// pixel = scale * value + offset along one axis, fitted by least squares.
struct AxisMap
{
    double scale = 0;
    double offset = 0;
    double worstResidual = 0; // pixels
    double operator()(double value) const { return scale * value + offset; }
};
std::optional<AxisMap> fitAxis(const QList<double>& values, const QList<double>& pixels);

} // namespace plotpixels
