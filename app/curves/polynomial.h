#pragma once

#include <vector>

namespace ranges {

template<typename T>
struct min_max_result
{
    T min;
    T max;
};

// Smallest and largest element (compared with <); both NaN for an empty vector.
min_max_result<double> minmax(const std::vector<double>& v);

} // namespace ranges

// Polynomials over a coefficient vector in ascending powers: c[k] multiplies x^k.
namespace polynomial {

// Relative size below which a coefficient or a discriminant counts as zero.
// The restricted inverses and the range extrapolations compare the leading
// term with the others at the concentration scale of the data (the range or
// the standards); the unrestricted inverses, which have no scale, and the
// straight line treat only an exact zero as zero.
constexpr double epsilon = 1e-12;

double imageFunction(double x, const std::vector<double>& c);
double inverseLinearImageFunction(double y, const std::vector<double>& c);
std::vector<double> inverseQuadraticImageFunction(double y, const std::vector<double>& c);
double inverseRestrictedQuadraticImageFunction(double y, const std::vector<double>& c,
                                               const ranges::min_max_result<double>& range);
std::vector<double> inverseCubicImageFunction(double y, const std::vector<double>& c);
double inverseRestrictedCubicImageFunction(double y, const std::vector<double>& c,
                                           const ranges::min_max_result<double>& range);

// The concentration range in which the inverse is unique, chosen by where the
// standards xs lie relative to the turning points.
ranges::min_max_result<double> extrapolateQuadraticFunctionRange(const ranges::min_max_result<double>& range,
                                                                 const std::vector<double>& xs,
                                                                 const std::vector<double>& c);
ranges::min_max_result<double> extrapolateCubicFunctionRange(const ranges::min_max_result<double>& range,
                                                             const std::vector<double>& xs,
                                                             const std::vector<double>& c);

} // namespace polynomial
