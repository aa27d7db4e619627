/*
 * Finds the plot region of a logistic curve from its slope. search() walks x away from c by
 * halving or doubling until the slope is at most a tenth of the slope at c. The y range runs from
 * the floored lower asymptote, never below 0, to the ceiled upper one, capped at yMax.
 */
#include "curves/logisticlimits.h"

#include <algorithm>
#include <cmath>

namespace logistic {
namespace {

double search(double c, double factor, double threshold, const std::function<double(double)>& derivative)
{
    double x = c;
    for (int k = 0;; ++k) {
        const double slope = std::abs(derivative(x));
        // A NaN slope also stops the walk; k > 19 allows at most 20 steps.
        if (!(slope > threshold) || k > 19)
            return x;
        x *= factor;
    }
}

} // namespace

QRectF plotLimits(double a, double c, double d, double yMax, const std::function<double(double)>& derivative,
                  const std::function<double(double)>& inverse)
{
    const double threshold = std::abs(derivative(c) / 10.0);
    const double xLow = search(c, 0.5, threshold, derivative);
    const double xHigh = search(c, 2.0, threshold, derivative);
    const double m = inverse(yMax);
    const double right = std::isnan(m) ? xHigh : std::min(xHigh, m);
    const double top = std::min(std::ceil(d), yMax);
    return QRectF(xLow, top, right - xLow, top - std::max(std::floor(a), 0.0));
}

} // namespace logistic
