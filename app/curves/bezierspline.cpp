/*
 * Builds, evaluates, inverts and stores a piecewise cubic Bézier curve in the plane. The curve is
 * kept as a flat list of control points, four per segment, where neighbouring segments each hold
 * their shared end point. interpolateCubicNatural builds one through given points from the natural
 * cubic spline's B-spline control points. eval and derivative take a Location made of a segment
 * index and a local t in [0, 1]. solve finds each t where one coordinate takes a value by cutting
 * every segment at its turning points and bisecting each monotone piece. foldsBack and
 * hasStationaryPoint test one coordinate for reversal or flat spots, and toJson and parseJson
 * exchange a degree-3 B-spline form whose boundary knots each appear four times.
 */
#include "curves/bezierspline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Dimension 0 selects x; any other value selects y.
double coordinate(const QPointF& p, int dimension)
{
    return dimension == 0 ? p.x() : p.y();
}

// Power-basis coefficients of one coordinate of a cubic Bézier segment.
struct Cubic
{
    double c0, c1, c2, c3;
    // Horner's rule; f(0) is c0 and f(1) is c0+c1+c2+c3, which expands to b3, the last control
    // value.
    double operator()(double t) const { return ((c3 * t + c2) * t + c1) * t + c0; }
};

Cubic powerForm(double b0, double b1, double b2, double b3)
{
    // Expanded Bernstein form. For example, b = 0, 1, 2, 3 (evenly spaced along a line) gives c =
    // 0, 3, 0, 0, that is f(t) = 3t.
    return {b0, 3.0 * (b1 - b0), 3.0 * (b0 - 2.0 * b1 + b2), b3 - b0 + 3.0 * (b1 - b2)};
}

// Real roots in [0, 1] of a*t² + b*t + c, ascending; for a zero polynomial
// returns {0} so that callers see a stationary segment.
std::vector<double> quadraticRootsInUnit(double a, double b, double c)
{
    std::vector<double> roots;
    // Dividing by the largest magnitude makes the 1e-14 thresholds relative, so coefficients that
    // are merely tiny in size are not mistaken for zero.
    const double scale = std::max({std::abs(a), std::abs(b), std::abs(c)});
    if (scale == 0.0)
        return {0.0};
    a /= scale;
    b /= scale;
    c /= scale;
    // A negligible leading term is handled as linear; if b is negligible too, the equation is a
    // nonzero constant and yields no root.
    if (std::abs(a) < 1e-14) {
        if (std::abs(b) > 1e-14)
            roots.push_back(-c / b);
    } else {
        // A negative discriminant leaves no real root and an empty result. At D = 0 the same root
        // is pushed twice, and both callers tolerate that.
        const double D = b * b - 4.0 * a * c;
        if (D >= 0.0) {
            // Citardauq form avoids cancellation.
            const double q = -0.5 * (b + std::copysign(std::sqrt(D), b));
            roots.push_back(q / a);
            // q is zero only when b, D and therefore c are all zero; the double root t = 0 from
            // q/a then stands alone and c/q is never formed.
            if (q != 0.0)
                roots.push_back(c / q);
        }
    }
    std::vector<double> inUnit;
    for (double r : roots) {
        if (r >= 0.0 && r <= 1.0)
            inUnit.push_back(r);
    }
    // Roots outside [0, 1] have already been dropped, so an empty result means no turning point
    // inside the segment.
    std::sort(inUnit.begin(), inUnit.end());
    return inUnit;
}

// Root of a continuous f on [lo, hi] with f(lo), f(hi) of opposite signs:
// bisection down to adjacent doubles, so the result does not depend on the
// magnitude of the values.
template<typename F>
double bisectToPrecision(const F& f, double lo, double hi)
{
    // Only the sign at lo is tracked. An exact zero at lo counts as positive here, which is why
    // solveSegment handles zeros at the ends before calling.
    double flo = f(lo);
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        // The midpoint rounding onto an end means lo and hi are adjacent doubles; 200 halvings
        // only cap the loop.
        if (mid <= lo || mid >= hi)
            break;
        const double fmid = f(mid);
        if (fmid == 0.0)
            return mid;
        if ((fmid < 0.0) == (flo < 0.0)) {
            lo = mid;
            flo = fmid;
        } else {
            hi = mid;
        }
    }
    // Of the two final bracket ends, the one with the smaller residual is returned.
    return std::abs(f(lo)) <= std::abs(f(hi)) ? lo : hi;
}

void require(bool condition, const char* message)
{
    if (!condition)
        throw std::runtime_error(message);
}

} // namespace

BezierSpline BezierSpline::interpolateCubicNatural(const std::vector<QPointF>& points)
{
    // These checks throw std::runtime_error before anything is built, so a caller never receives a
    // partial spline.
    require(points.size() >= 2, "natural cubic interpolation needs at least two points");
    for (const auto& p : points)
        require(std::isfinite(p.x()) && std::isfinite(p.y()),
                "natural cubic interpolation of a non-finite point");
    const size_t n = points.size();
    // B-spline control points d of the uniform cubic spline through the points:
    // d[0] = p[0], d[n-1] = p[n-1], d[i-1] + 4 d[i] + d[i+1] = 6 p[i] inside
    // (the natural end conditions). Thomas algorithm on the inner equations.
    std::vector<QPointF> d(points);
    // With two points there are no inner equations and d equals the points, so the one segment's
    // inner controls lie at a third and two thirds of the chord, giving a straight line.
    if (n > 2) {
        const size_t m = n - 2;
        std::vector<double> cPrime(m);
        std::vector<QPointF> rhs(m);
        for (size_t i = 0; i < m; ++i)
            rhs[i] = 6.0 * points[i + 1];
        // The known end values d[0] and d[n-1] move to the right-hand side of the first and last
        // inner equations.
        rhs[0] -= points[0];
        rhs[m - 1] -= points[n - 1];
        // The matrix is tridiagonal with 4 on the diagonal and 1 beside it. Every denominator
        // stays above 3, so the elimination never divides by zero.
        cPrime[0] = 1.0 / 4.0;
        rhs[0] /= 4.0;
        for (size_t i = 1; i < m; ++i) {
            const double denominator = 4.0 - cPrime[i - 1];
            cPrime[i] = 1.0 / denominator;
            rhs[i] = (rhs[i] - rhs[i - 1]) / denominator;
        }
        // With three points, m is 1 and d[1] = (6 p1 − p0 − p2) / 4; for (0,0), (1,1), (2,0) that
        // is (1, 1.5), and the back-substitution loop does not run.
        d[m] = rhs[m - 1];
        for (size_t i = m - 1; i-- > 0;)
            d[i + 1] = rhs[i] - cPrime[i] * d[i + 2];
    }
    BezierSpline spline;
    for (size_t k = 0; k + 1 < n; ++k) {
        spline.m_controlPoints.push_back(points[k]);
        // Each B-spline edge d[k] to d[k+1] is cut into thirds to give segment k's inner control
        // points. The segment ends are the given points themselves, so the curve passes through
        // every one of them.
        spline.m_controlPoints.push_back((2.0 * d[k] + d[k + 1]) / 3.0);
        spline.m_controlPoints.push_back((d[k] + 2.0 * d[k + 1]) / 3.0);
        spline.m_controlPoints.push_back(points[k + 1]);
    }
    return spline;
}

int BezierSpline::numControlPoints() const
{
    return int(m_controlPoints.size());
}

QPointF BezierSpline::controlPointAt(int index) const
{
    return m_controlPoints.at(size_t(index));
}

int BezierSpline::segmentCount() const
{
    return numControlPoints() / 4;
}

std::vector<double> BezierSpline::knots() const
{
    const int segments = segmentCount();
    std::vector<double> result;
    for (int k = 0; k <= segments; ++k) {
        // With no segments, k equals segments at once and u is 1.0 instead of 0/0. With two
        // segments the result is 0,0,0,0, 0.5 ×4, 1 ×4, which is twelve knots for eight control
        // points.
        const double u = k == segments ? 1.0 : double(k) / segments;
        result.insert(result.end(), 4, u);
    }
    return result;
}

QPointF BezierSpline::eval(const Location& at) const
{
    // vector::at throws for a segment past the end, including a negative one, which converts to a
    // huge size_t. t itself is not clamped.
    const auto* p = &m_controlPoints.at(size_t(at.segment) * 4);
    const double t = at.t, s = 1.0 - t;
    return s * s * s * p[0] + 3.0 * s * s * t * p[1] + 3.0 * s * t * t * p[2] + t * t * t * p[3];
}

QPointF BezierSpline::derivative(const Location& at) const
{
    const auto* p = &m_controlPoints.at(size_t(at.segment) * 4);
    const double t = at.t, s = 1.0 - t;
    // The derivative is taken with respect to the segment's local t, not the global knot
    // parameter; at t = 0 it is 3(p1 − p0).
    return 3.0 * (s * s * (p[1] - p[0]) + 2.0 * s * t * (p[2] - p[1]) + t * t * (p[3] - p[2]));
}

std::vector<BezierSpline::Location> BezierSpline::solve(int dimension, double value) const
{
    std::vector<Location> result;
    // A value reached exactly at a shared end point can be reported twice, once as t = 1 of one
    // segment and once as t = 0 of the next.
    for (int k = 0; k < segmentCount(); ++k) {
        const auto roots = solveSegment(k, dimension, value);
        result.insert(result.end(), roots.begin(), roots.end());
    }
    return result;
}

std::vector<BezierSpline::Location> BezierSpline::solveSegment(int segment, int dimension, double value) const
{
    std::vector<Location> result;
    // A NaN value equals nothing, so no location is searched for.
    if (std::isnan(value))
        return result;
    const auto* p = &m_controlPoints.at(size_t(segment) * 4);
    const Cubic f = powerForm(coordinate(p[0], dimension) - value, coordinate(p[1], dimension) - value,
                              coordinate(p[2], dimension) - value, coordinate(p[3], dimension) - value);
    // Split [0, 1] at the turning points into monotone pieces and find the
    // sign change in each.
    std::vector<double> cuts{0.0};
    // These are the roots of f′ = 3c3 t² + 2c2 t + c1. For a constant coordinate the {0} result
    // fails the comparison with the first cut, so the whole segment stays one piece.
    for (double r : quadraticRootsInUnit(3.0 * f.c3, 2.0 * f.c2, f.c1)) {
        if (r > cuts.back())
            cuts.push_back(r);
    }
    if (cuts.back() < 1.0)
        cuts.push_back(1.0);
    // Starting below 0 accepts the first root. Afterwards, a zero found as one piece's hi and the
    // next piece's lo is reported only once.
    double last = -1.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = cuts[i], hi = cuts[i + 1];
        const double flo = f(lo), fhi = f(hi);
        double t;
        if (flo == 0.0)
            t = lo;
        else if (fhi == 0.0)
            t = hi;
        else if ((flo < 0.0) != (fhi < 0.0))
            t = bisectToPrecision(f, lo, hi);
        else
            continue;
        if (t > last) {
            result.push_back({segment, t});
            last = t;
        }
    }
    return result;
}

bool BezierSpline::foldsBack(int segment, int dimension) const
{
    const auto* p = &m_controlPoints.at(size_t(segment) * 4);
    const double b0 = coordinate(p[0], dimension), b1 = coordinate(p[1], dimension);
    const double b2 = coordinate(p[2], dimension), b3 = coordinate(p[3], dimension);
    // The coordinate's overall direction across the segment: increasing unless b3 < b0.
    const double direction = b3 >= b0 ? 1.0 : -1.0;
    // The derivative is the quadratic Bézier over these differences; its
    // smallest value along the direction is at an end or at its vertex.
    const double d0 = direction * (b1 - b0), d1 = direction * (b2 - b1), d2 = direction * (b3 - b2);
    double lowest = std::min(d0, d2);
    const double curvature = d0 - 2.0 * d1 + d2;
    // Only a convex derivative (positive curvature) can have its minimum inside; otherwise the
    // minimum is d0 or d2.
    if (curvature > 0.0) {
        const double t = (d0 - d1) / curvature;
        if (t > 0.0 && t < 1.0) {
            const double s = 1.0 - t;
            lowest = std::min(lowest, s * s * d0 + 2.0 * s * t * d1 + t * t * d2);
        }
    }
    // Rounding in a straight segment must not count as a fold.
    const double span = std::max({std::abs(d0), std::abs(d1), std::abs(d2)});
    // The tolerance scales with the control differences, so a straight but large segment does not
    // fold through rounding.
    return lowest < -1e-12 * span;
}

bool BezierSpline::hasStationaryPoint(int dimension) const
{
    for (int k = 0; k < segmentCount(); ++k) {
        const auto* p = &m_controlPoints.at(size_t(k) * 4);
        const Cubic f = powerForm(coordinate(p[0], dimension), coordinate(p[1], dimension),
                                  coordinate(p[2], dimension), coordinate(p[3], dimension));
        // Roots at t = 0 or 1 count as well, as does a segment whose coordinate is constant,
        // because the zero polynomial yields {0}.
        if (!quadraticRootsInUnit(3.0 * f.c3, 2.0 * f.c2, f.c1).empty())
            return true;
    }
    return false;
}

QByteArray BezierSpline::toJson() const
{
    // The control points are written flat, as x then y for each point in order.
    QJsonArray controlPoints;
    for (const auto& p : m_controlPoints) {
        controlPoints.append(p.x());
        controlPoints.append(p.y());
    }
    QJsonArray knotArray;
    for (double u : knots())
        knotArray.append(u);
    const QJsonObject object{{QStringLiteral("degree"), 3},
                             {QStringLiteral("dimension"), 2},
                             {QStringLiteral("control_points"), controlPoints},
                             {QStringLiteral("knots"), knotArray}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

BezierSpline BezierSpline::parseJson(const QByteArray& json)
{
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(json, &error);
    require(error.error == QJsonParseError::NoError && document.isObject(),
            "spline data is not a JSON object");
    const auto object = document.object();
    require(object.value(QStringLiteral("degree")).toInt(-1) == 3, "spline data: degree is not 3");
    require(object.value(QStringLiteral("dimension")).toInt(-1) == 2, "spline data: dimension is not 2");
    const auto controlPoints = object.value(QStringLiteral("control_points"));
    const auto knotValues = object.value(QStringLiteral("knots"));
    require(controlPoints.isArray() && knotValues.isArray(), "spline data: control points or knots missing");
    const auto cp = controlPoints.toArray();
    const auto kn = knotValues.toArray();
    // Four control points of two numbers each make eight numbers per segment.
    require(cp.size() >= 8 && cp.size() % 8 == 0,
            "spline data: control point count is not a whole number of segments");
    const int count = cp.size() / 2;
    require(kn.size() == count + 4, "spline data: knot count does not match the control points");
    for (const auto& v : cp)
        require(v.isDouble() && std::isfinite(v.toDouble()),
                "spline data: control point is not a finite number");
    // Only sortedness and groups of four equal values are checked. The knot values themselves are
    // discarded, since only control points are kept and toJson writes uniform knots again.
    for (int i = 0; i < kn.size(); ++i) {
        require(kn.at(i).isDouble() && std::isfinite(kn.at(i).toDouble()),
                "spline data: knot is not a finite number");
        if (i > 0)
            require(kn.at(i).toDouble() >= kn.at(i - 1).toDouble(), "spline data: knots are not sorted");
        // Bézier layout: every boundary knot four times.
        if (i % 4 != 0)
            require(kn.at(i).toDouble() == kn.at(i - 1).toDouble(),
                    "spline data: knots are not in Bezier layout");
    }
    BezierSpline spline;
    for (int i = 0; i < count; ++i)
        spline.m_controlPoints.emplace_back(cp.at(2 * i).toDouble(), cp.at(2 * i + 1).toDouble());
    return spline;
}
