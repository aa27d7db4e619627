/*
 * Evaluates polynomials given by ascending coefficients, solves them in closed form for a reading
 * up to degree three, and picks the concentration range in which a quadratic or cubic has one
 * solution. Zero tests are relative: leadingIsZero measures the top term against the largest term
 * at the data's scale, which scaleOf takes from a range or from the standards. The restricted
 * inverses keep a root only when exactly one lies in the range. The extrapolate functions choose
 * that range from which side of the turning points the standards fall on.
 */
#include "curves/polynomial.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>

namespace {

// Whether v is negligible against reference: the comparison is relative, so
// that it does not depend on the units of the data.
bool negligible(double v, double reference)
{
    // With epsilon 1e-12, v = 1e-13 is negligible against a reference of 1. A zero reference makes
    // only an exact zero negligible.
    return std::abs(v) <= polynomial::epsilon * std::abs(reference);
}

// The concentration scale of a range: its largest finite end (0 when none).
double scaleOf(const ranges::min_max_result<double>& range)
{
    double scale = 0.0;
    // Infinite ends, as the extrapolations produce, and NaN are skipped.
    for (double v : {range.min, range.max}) {
        if (std::isfinite(v))
            scale = std::max(scale, std::abs(v));
    }
    return scale;
}

double scaleOf(const std::vector<double>& xs)
{
    double scale = 0.0;
    for (double v : xs) {
        if (std::isfinite(v))
            scale = std::max(scale, std::abs(v));
    }
    return scale;
}

// Whether the leading coefficient counts as zero: its term is negligible
// against the largest term at the concentration scale of the data. A tiny
// coefficient is no degeneracy in itself (a cubic over 78 to 100,000 pg/ml has
// a leading coefficient near 1e-14); without a scale only an exact zero counts.
bool leadingIsZero(const std::vector<double>& c, double scale)
{
    // c must not be empty, because n is the index of the leading coefficient.
    const size_t n = c.size() - 1;
    if (!(scale > 0.0) || !std::isfinite(scale))
        return c[n] == 0.0;
    // The terms are |c[k]|·scale^k. For example, c = {1, 2, 1e-14} at scale 1e5 gives terms 1, 2e5
    // and 1e-4; since 1e-4 > 1e-12·2e5 = 2e-7, the leading coefficient is not zero.
    double largest = 0.0, power = 1.0, leading = 0.0;
    for (size_t k = 0; k <= n; ++k) {
        const double term = std::abs(c[k]) * power;
        largest = std::max(largest, term);
        if (k == n)
            leading = term;
        power *= scale;
    }
    return leading <= polynomial::epsilon * largest;
}

std::vector<double> quadraticRoots(double y, const std::vector<double>& c, double scale)
{
    if (c.size() != 3 || leadingIsZero(c, scale))
        return {};
    // These are the roots of c2·x² + c1·x + (c0 − y). A negative discriminant means the curve
    // never reaches the reading.
    const double D = c[1] * c[1] - 4.0 * c[2] * (c[0] - y);
    if (D < 0)
        return {};
    const double s = std::sqrt(D);
    // When the square root is negligible against |c1| or 2·|c2|·scale, the double root is returned
    // once rather than as two nearly equal roots.
    if (negligible(s, std::max(std::abs(c[1]), 2.0 * std::abs(c[2]) * scale)))
        return {-c[1] / (2.0 * c[2])};
    // For c2 > 0 the first root is the smaller one; for c2 < 0 the order flips.
    return {(-c[1] - s) / (2.0 * c[2]), (-c[1] + s) / (2.0 * c[2])};
}

std::vector<double> cubicRoots(double y, const std::vector<double>& c, double scale)
{
    if (c.size() != 4 || leadingIsZero(c, scale))
        return {};
    // The cubic is normalised to the monic x³ + a·x² + b·x + d, with the reading moved into d.
    const double a = c[2] / c[3];
    const double b = c[1] / c[3];
    const double d = (c[0] - y) / c[3];
    const double Q = (3.0 * b - a * a) / 9.0;
    const double R = (-27.0 * d + (9.0 * b - 2.0 * a * a) * a) / 54.0;
    const double Q3 = std::pow(Q, 3);
    const double D = R * R + Q3;
    // A positive D means one real root, built from two cube roots; std::cbrt keeps negative
    // arguments real.
    if (D > 0) {
        const double s = std::sqrt(D);
        return {std::cbrt(R + s) + std::cbrt(R - s) - a / 3.0};
    }
    // D is a difference of R² and -Q³: it is zero relative to them.
    if (negligible(D, std::max(R * R, std::abs(Q3)))) {
        // With D at zero there is one simple root and one double root, each listed once.
        const double r = std::cbrt(R);
        return {2.0 * r - a / 3.0, -r - a / 3.0};
    }
    // Three distinct real roots: Q is negative here, so both square roots are real.
    const double theta = std::acos(R / std::sqrt(std::pow(-Q, 3)));
    const double m = 2.0 * std::sqrt(-Q);
    return {m * std::cos(theta / 3.0) - a / 3.0, m * std::cos((theta + 6.283185307179586) / 3.0) - a / 3.0,
            m * std::cos((theta + 12.566370614359172) / 3.0) - a / 3.0};
}

double uniqueInRange(const std::vector<double>& roots, const ranges::min_max_result<double>& range)
{
    // Roots on the boundary count as inside. No root inside, or two or more, gives NaN, so an
    // ambiguous reading yields no concentration; infinite ends leave that side open.
    int count = 0;
    double found = qQNaN();
    for (double r : roots) {
        if (range.min <= r && r <= range.max) {
            ++count;
            found = r;
        }
    }
    return count == 1 ? found : qQNaN();
}

} // namespace

namespace ranges {

min_max_result<double> minmax(const std::vector<double>& v)
{
    if (v.empty())
        return {qQNaN(), qQNaN()};
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return {*lo, *hi};
}

} // namespace ranges

namespace polynomial {

double imageFunction(double x, const std::vector<double>& c)
{
    double y = 0.0;
    // An empty c gives 0.
    for (size_t k = 0; k < c.size(); ++k)
        y += c[k] * std::pow(x, double(k));
    return y;
}

double inverseLinearImageFunction(double y, const std::vector<double>& c)
{
    // A line has no scale to compare its slope with, and dividing by a small
    // slope loses nothing: only a flat line has no inverse.
    if (c.size() != 2 || c[1] == 0.0)
        return qQNaN();
    return (y - c[0]) / c[1];
}

std::vector<double> inverseQuadraticImageFunction(double y, const std::vector<double>& c)
{
    // Scale 0 makes only an exactly zero leading coefficient degenerate. Both roots are returned,
    // whatever range the caller has in mind.
    return quadraticRoots(y, c, 0.0);
}

double inverseRestrictedQuadraticImageFunction(double y, const std::vector<double>& c,
                                               const ranges::min_max_result<double>& range)
{
    return uniqueInRange(quadraticRoots(y, c, scaleOf(range)), range);
}

std::vector<double> inverseCubicImageFunction(double y, const std::vector<double>& c)
{
    return cubicRoots(y, c, 0.0);
}

double inverseRestrictedCubicImageFunction(double y, const std::vector<double>& c,
                                           const ranges::min_max_result<double>& range)
{
    if (c.size() != 4)
        return qQNaN();
    return uniqueInRange(cubicRoots(y, c, scaleOf(range)), range);
}

ranges::min_max_result<double> extrapolateQuadraticFunctionRange(const ranges::min_max_result<double>& range,
                                                                 const std::vector<double>& xs,
                                                                 const std::vector<double>& c)
{
    if (c.size() != 3)
        return range;
    if (leadingIsZero(c, scaleOf(xs)))
        return range;
    // v is the vertex, where the quadratic turns; on either side of it the inverse is unique.
    const double v = -c[1] / (2.0 * c[2]);
    const auto n = xs.size();
    const auto left = size_t(std::count_if(xs.begin(), xs.end(), [v](double x) { return x < v; }));
    const auto right = size_t(std::count_if(xs.begin(), xs.end(), [v](double x) { return x > v; }));
    // When all standards lie left of the vertex, the unique stretch runs from minus infinity to
    // the vertex: vertex 10 with standards 1, 5 and 8 gives (−inf, 10].
    if (left == n)
        return {-qInf(), v};
    if (right == n)
        return {v, qInf()};
    // With standards on both sides, the side holding more of them opens to infinity and the other
    // end stays at the standards' bound. A standard exactly on the vertex counts on neither side,
    // and a tie keeps the given range.
    if (right < left)
        return {-qInf(), range.max};
    if (left < right)
        return {range.min, qInf()};
    return range;
}

ranges::min_max_result<double> extrapolateCubicFunctionRange(const ranges::min_max_result<double>& range,
                                                             const std::vector<double>& xs,
                                                             const std::vector<double>& c)
{
    if (xs.empty() || c.size() != 4)
        return range;
    const double scale = scaleOf(xs);
    if (leadingIsZero(c, scale))
        return range;
    // A, B and c[1] form the derivative 3c3·x² + 2c2·x + c1, whose roots e1 ≤ e2 are the turning
    // points. With D < 0 the cubic has no turning point and the range stays as given.
    const double A = 3.0 * c[3];
    const double B = 2.0 * c[2];
    const double D = B * B - 4.0 * A * c[1];
    if (D < 0)
        return range;
    const double s = std::sqrt(D);
    double e1, e2;
    if (negligible(s, std::max(std::abs(B), 2.0 * std::abs(A) * scale))) {
        e1 = e2 = -B / (2.0 * A);
    } else {
        e1 = (-B - s) / (2.0 * A);
        e2 = (-B + s) / (2.0 * A);
        if (e2 < e1)
            std::swap(e1, e2);
    }
    const auto n = xs.size();
    size_t c0 = 0, c1 = 0, c2 = 0;
    // A standard exactly on a turning point counts in no group, so the all-in-one-group tests
    // below then fail. When e1 equals e2, the middle group is always empty.
    for (double x : xs) {
        if (x < e1)
            ++c0;
        else if (e1 < x && x < e2)
            ++c1;
        else if (x > e2)
            ++c2;
    }
    // When all standards lie in one monotonic stretch, that stretch is the range, open to infinity
    // for the outer stretches: turning points 2 and 6 with standards 3, 4 and 5 give [2, 6].
    if (c0 == n)
        return {-qInf(), e1};
    if (c1 == n)
        return {e1, e2};
    if (c2 == n)
        return {e2, qInf()};
    // Standards spread over several stretches: a strict majority in an outer stretch opens that
    // side, and anything else keeps the given range.
    if (c0 > c1 && c0 > c2)
        return {-qInf(), range.max};
    if (c2 > c0 && c2 > c1)
        return {range.min, qInf()};
    return range;
}

} // namespace polynomial
