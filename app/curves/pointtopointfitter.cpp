/*
 * Stores the standards as a flat x, y list in "Points", sorted by x, with a "Monotonic" flag, and
 * turns that list back into a piecewise-linear curve and its inverse. optimize sorts and flattens
 * the points, and samples rebuilds them. generateImageFunction checks the list and then builds two
 * lambdas, each holding its own point list, that interpolate through a lower bound. The inverse
 * uses the same points, reversed when the last reading is below the first, so that its lower bound
 * runs over ascending readings.
 */
#include "curves/pointtopointfitter.h"

#include <algorithm>
#include <cmath>

namespace {

// Linear interpolation on the segment chosen by a lower bound of `key` over
// the points' `from` coordinate; the end segments extend beyond the points.
template<typename From, typename To>
double interpolate(const QVector<QPointF>& points, double key, From from, To to)
{
    // This finds the first point whose coordinate is not below key: for x values 1, 2, 4 and key 3
    // it is the point at 4, so the segment runs from 2 to 4.
    const auto it = std::lower_bound(points.cbegin(), points.cend(), key,
                                     [&](const QPointF& p, double k) { return from(p) < k; });
    QPointF lo, hi;
    // A key at or below the first coordinate uses the first segment, and a key past the last uses
    // the last one, so the line extends beyond both ends. At least two points are needed.
    if (it == points.cbegin()) {
        lo = points.at(0);
        hi = points.at(1);
    } else if (it == points.cend()) {
        lo = points.at(points.size() - 2);
        hi = points.at(points.size() - 1);
    } else {
        lo = *(it - 1);
        hi = *it;
    }
    // t is 0 at lo and 1 at hi, and falls outside [0, 1] when extrapolating: points (2, 10) and
    // (4, 20) with key 5 give t = 1.5 and a result of 25.
    const double t = (key - from(lo)) / (from(hi) - from(lo));
    return (1.0 - t) * to(lo) + t * to(hi);
}

std::function<double(double)> makePointToPointImage(QVector<QPointF> points)
{
    return [points = std::move(points)](double x) {
        return interpolate(
            points, x, [](const QPointF& p) { return p.x(); }, [](const QPointF& p) { return p.y(); });
    };
}

std::function<double(double)> makePointToPointInverseImage(QVector<QPointF> points)
{
    return [points = std::move(points)](double y) {
        return interpolate(
            points, y, [](const QPointF& p) { return p.y(); }, [](const QPointF& p) { return p.x(); });
    };
}

} // namespace

bool compX(const QPointF& a, const QPointF& b)
{
    return a.x() < b.x();
}

PointToPointFitter::PointToPointFitter()
    : CurveFitter(QStringLiteral("PointToPointFitter"))
{
    addParameter({QStringLiteral("Monotonic"), CurveParameterModel::Internal, NoAxis, {}});
    addParameter({QStringLiteral("Points"), CurveParameterModel::Internal, NoAxis, {}});
}

bool PointToPointFitter::resultValid() const
{
    // The curve counts as fitted once "Points" holds any value. Its content is checked only in
    // generateImageFunction.
    return parameter(1).value.isValid();
}

bool PointToPointFitter::optimize(QVector<QPointF> samples)
{
    std::sort(samples.begin(), samples.end(), compX);
    bool monotonic = true;
    // Monotonic means strictly rising or strictly falling in x order, with the direction taken
    // from the first and last point. Equal neighbouring readings make it "no", and fewer than two
    // points count as monotonic.
    if (samples.size() >= 2) {
        const bool rising = samples.first().y() < samples.last().y();
        for (int i = 1; i < samples.size() && monotonic; ++i) {
            monotonic = rising ? samples.at(i).y() > samples.at(i - 1).y()
                               : samples.at(i).y() < samples.at(i - 1).y();
        }
    }
    QVariantList points;
    for (const auto& s : samples) {
        points.append(s.x());
        points.append(s.y());
    }
    setParameterValue(0, monotonic ? QStringLiteral("yes") : QStringLiteral("no"));
    setParameterValue(1, points);
    // Storing cannot fail, so this fit always succeeds, even with no samples.
    return true;
}

QVector<QPointF> PointToPointFitter::samples() const
{
    const auto list = parameter(1).value.toList();
    QVector<QPointF> result;
    // A trailing x without a partner gets y 0.
    for (int i = 0; i < list.size(); i += 2)
        result.append(QPointF(list.at(i).toReal(), i + 1 < list.size() ? list.at(i + 1).toReal() : 0.0));
    return result;
}

QRectF PointToPointFitter::limits(double) const
{
    const auto points = samples();
    if (points.isEmpty())
        return QRectF(0, 0, 0, 0);
    double minX = points.first().x(), maxX = minX, minY = points.first().y(), maxY = minY;
    for (const auto& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The top edge is the largest reading, and the height reaches down to the smallest; both x and
    // y are clamped at zero, so negative values never widen the view.
    return QRectF(std::max(minX, 0.0), std::max(maxY, 0.0), std::max(maxX, 0.0) - std::max(minX, 0.0),
                  std::max(maxY, 0.0) - std::max(minY, 0.0));
}

CurveFitter::FunctionPair PointToPointFitter::generateImageFunction() const
{
    // "Points" may come from a file or be typed in: a list of odd length, an
    // element that is not a number or points out of order give no curve (a
    // lower bound over an unsorted list is undefined).
    const auto list = parameter(1).value.toList();
    if (list.size() % 2 != 0)
        return {};
    for (const auto& element : list) {
        bool ok = false;
        const double v = element.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return {};
    }
    auto points = samples();
    if (points.size() < 2)
        return {};
    if (!std::is_sorted(points.cbegin(), points.cend(), compX))
        return {};
    auto inverse = points;
    // Reversing makes the readings ascend for the inverse's lower bound: readings 30, 20, 10
    // become 10, 20, 30, with their concentrations carried along.
    if (inverse.first().y() > inverse.last().y())
        std::reverse(inverse.begin(), inverse.end());
    return {makePointToPointImage(points), makePointToPointInverseImage(inverse)};
}
