#pragma once

#include <QRectF>

#include <functional>

namespace logistic {

// The plot region of a logistic curve: x from c halved until the slope has
// dropped to a tenth of the slope at c, up to c doubled likewise (at most 20
// steps each), capped on the right by the inverse of yMax.
QRectF plotLimits(double a, double c, double d, double yMax, const std::function<double(double)>& derivative,
                  const std::function<double(double)>& inverse);

} // namespace logistic
