/*
 * Measures a plot screenshot: per-channel colour matching, finding coloured blobs by flood fill,
 * checking for a colour near a point, and fitting a least-squares line from data values to pixels.
 * The functions keep no shared state; blob centres measured along one axis can be paired with the
 * data values they stand for and given to fitAxis.
 */
#include "plotpixels.h"

#include <QVector>

#include <cmath>

namespace plotpixels {

bool sameColor(QRgb a, QRgb b, int tolerance)
{
    // Alpha is ignored. With tolerance 10, (100,50,0) and (108,45,0) count as the same colour.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QList<QPointF> blobs(const QImage& image, const QRect& area, QRgb color, int tolerance, int minPixels)
{
    // The area is clipped to the image, and seen[] is indexed relative to the clipped rectangle.
    const QRect bounded = area.intersected(image.rect());
    QVector<bool> seen(bounded.width() * bounded.height(), false);
    const auto slot = [&](int x, int y) {
        return (y - bounded.top()) * bounded.width() + (x - bounded.left());
    };
    QList<QPointF> centres;
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            if (seen[slot(x, y)] || !sameColor(image.pixel(x, y), color, tolerance)) {
                continue;
            }
            // Flood fill of the 4-connected blob.
            QVector<QPoint> stack{{x, y}};
            // A pixel is marked when it is pushed, not when it is popped, so it enters the stack
            // at most once.
            seen[slot(x, y)] = true;
            double sumX = 0;
            double sumY = 0;
            int count = 0;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                sumX += p.x();
                sumY += p.y();
                ++count;
                for (const QPoint& next :
                     {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (bounded.contains(next) && !seen[slot(next.x(), next.y())] &&
                        sameColor(image.pixel(next), color, tolerance)) {
                        seen[slot(next.x(), next.y())] = true;
                        stack << next;
                    }
                }
            }
            // The centre is the mean of the blob's pixel coordinates. A 2×2 blob at
            // (10,20)–(11,21) gives (10.5, 20.5).
            if (count >= minPixels) {
                centres << QPointF(sumX / count, sumY / count);
            }
        }
    }
    // Only x is compared, so blobs that share an x value keep no defined order.
    std::sort(centres.begin(), centres.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    return centres;
}

bool colorNear(const QImage& image, QPointF at, QRgb color, int tolerance, int radius)
{
    const QPoint centre = at.toPoint();
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            // Checks a disc of the given radius around the rounded point. With radius 0, only that
            // pixel is checked.
            if (dx * dx + dy * dy <= radius * radius && image.rect().contains(p) &&
                sameColor(image.pixel(p), color, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

std::optional<AxisMap> fitAxis(const QList<double>& values, const QList<double>& pixels)
{
    const int n = values.size();
    if (n < 2 || pixels.size() != n) {
        return std::nullopt;
    }
    double mv = 0;
    double mp = 0;
    for (int i = 0; i < n; ++i) {
        mv += values[i] / n;
        mp += pixels[i] / n;
    }
    double svv = 0;
    double svp = 0;
    for (int i = 0; i < n; ++i) {
        svv += (values[i] - mv) * (values[i] - mv);
        svp += (values[i] - mv) * (pixels[i] - mp);
    }
    // If all values are equal, svv is zero and no slope exists.
    if (svv <= 0) {
        return std::nullopt;
    }
    AxisMap map;
    // For example, values 0 and 10 at pixels 100 and 300 give mv 5, mp 200, svv 50, svp 1000, so
    // scale is 20 and offset is 100.
    map.scale = svp / svv;
    map.offset = mp - map.scale * mv;
    for (int i = 0; i < n; ++i) {
        // The largest pixel distance between any fitted point and its measured pixel.
        map.worstResidual = std::max(map.worstResidual, std::abs(map(values[i]) - pixels[i]));
    }
    return map;
}

} // namespace plotpixels
