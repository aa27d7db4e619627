/*
 * Fits a polynomial of the order fixed at construction to the standards by least squares, using a
 * Nelder–Mead simplex in scaled units. The parameters hold the coefficients, highest power first,
 * then SSE, R² and, for orders 2 and 3, a concentration range. generateImageFunction rebuilds the
 * curve from those parameters, together with an inverse: for orders 2 and 3 it is restricted to
 * the stored range, for order 1 it is the line's inverse, and other orders get none. limits and
 * readBackProblem work from the same coefficients.
 */
#include "curves/polynomialcurvefitter.h"

#include "curves/optimizewithrestarts.h"
#include "curves/polynomial.h"
#include "logging.h"
#include "translation.h"

#include <nlopt.hpp>

#include <QtNumeric>

#include <algorithm>
#include <cmath>

namespace {

std::function<double(double)> makePolynomialImage(const std::vector<double>& c)
{
    return [c](double x) { return polynomial::imageFunction(x, c); };
}

std::function<double(double)> makePolynomialInverseImage(const std::vector<double>& c,
                                                         const ranges::min_max_result<double>& range)
{
    // The coefficient count picks the inverse; any count other than 2, 3 or 4 gives nullfunc.
    switch (c.size()) {
    case 2:
        return [c](double y) { return polynomial::inverseLinearImageFunction(y, c); };
    case 3:
        return
            [c, range](double y) { return polynomial::inverseRestrictedQuadraticImageFunction(y, c, range); };
    case 4:
        return [c, range](double y) { return polynomial::inverseRestrictedCubicImageFunction(y, c, range); };
    default:
        return CurveFitter::nullfunc;
    }
}

// This returns every root, ignoring the stored range; limits filters them itself.
std::function<std::vector<double>(double)> makeUnrestrictedPolynomialInverse(const std::vector<double>& c)
{
    switch (c.size()) {
    case 2:
        return [c](double y) { return std::vector<double>{polynomial::inverseLinearImageFunction(y, c)}; };
    case 3:
        return [c](double y) { return polynomial::inverseQuadraticImageFunction(y, c); };
    case 4:
        return [c](double y) { return polynomial::inverseCubicImageFunction(y, c); };
    default:
        return [](double) { return std::vector<double>{}; };
    }
}

// The objective walks plain arrays and evaluates the polynomial by Horner's
// rule: no allocation per evaluation.
struct PolynomialObjective
{
    const double* xs;
    const double* ys;
    int n;
    const std::atomic<bool>* aborted;
    long evaluations;
};

// Returns the sum of squared residuals over the scaled data. Horner's loop runs k from dimension −
// 1 down to 0, so p[0] is the constant term. Each call adds to evaluations, which
// optimizeWithRestarts reads for its budget, and an abort ends the run by throwing
// nlopt::forced_stop.
double polynomialObjective(unsigned dimension, const double* p, double*, void* data)
{
    auto* d = static_cast<PolynomialObjective*>(data);
    ++d->evaluations;
    if (d->aborted->load(std::memory_order_relaxed))
        throw nlopt::forced_stop();
    double sum = 0.0;
    for (int i = 0; i < d->n; ++i) {
        double y = 0.0;
        for (unsigned k = dimension; k-- > 0;)
            y = y * d->xs[i] + p[k];
        const double r = d->ys[i] - y;
        sum += r * r;
    }
    return sum;
}

// The power of two nearest above the largest magnitude of the values (1 when
// there is none), so that dividing by it is exact.
double binaryScale(const std::vector<double>& values)
{
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, std::abs(v));
    if (!(largest > 0.0) || !std::isfinite(largest))
        return 1.0;
    // For a largest value of 300, ilogb gives 8 and the scale is 2^9 = 512, so the data lie within
    // ±0.6; exactly 256 also gives 512.
    return std::ldexp(1.0, std::ilogb(largest) + 1);
}

} // namespace

PolynomialCurveFitter::PolynomialCurveFitter(unsigned int order)
    : CurveFitter(QStringLiteral("PolynomialCurveFitter"))
    , m_order(order)
{
    // Higher orders are still fitted; they get a curve but no inverse.
    if (order > 3 && LogCApp().isWarningEnabled())
        qCWarning(LogCApp) << "PolynomialCurveFitter"
                           << "cannot generate an inverse function for polynomial of order > 3";
    // The parameter indices are: coefficients at 0 to order, highest power first, SSE at order+1,
    // R² at order+2, and for orders 2 and 3 the limits at order+3 and order+4. optimize,
    // coefficients, generateImageFunction and limits all rely on this layout.
    if (order == 1) {
        addParameter({QStringLiteral("m"), CurveParameterModel::Base, NoAxis, {}});
        addParameter({QStringLiteral("c"), CurveParameterModel::Base, Y_Axis, {}});
    } else {
        // Names wrap around after 26 letters.
        static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        for (unsigned i = 0; i <= order; ++i)
            addParameter({QString(letters.at(int(i % 26))), CurveParameterModel::Base, NoAxis, {}});
    }
    addParameter({QStringLiteral("SSE"), CurveParameterModel::Internal, Y_AxisSquare, {}});
    addParameter({QStringLiteral("R\u00b2"), CurveParameterModel::Derived, NoAxis, {}});
    if (order == 2 || order == 3) {
        addParameter({QStringLiteral("Lower Conc. Limit"), CurveParameterModel::Limit, X_Axis, {}});
        addParameter({QStringLiteral("Upper Conc. Limit"), CurveParameterModel::Limit, X_Axis, {}});
    }
}

unsigned int PolynomialCurveFitter::order() const
{
    return m_order;
}

QString PolynomialCurveFitter::formulaSource() const
{
    return QStringLiteral("poly%1").arg(m_order);
}

std::optional<std::vector<double>> PolynomialCurveFitter::coefficients() const
{
    const auto params = parameters();
    std::vector<double> c(m_order + 1);
    for (unsigned k = 0; k <= m_order; ++k) {
        // Parameter order−k holds the coefficient of x^k, so the highest power is read from index
        // 0.
        const auto& v = params.at(int(m_order - k)).value;
        if (!v.isValid())
            return std::nullopt;
        c[k] = v.toDouble();
    }
    return c;
}

bool PolynomialCurveFitter::optimize(QVector<QPointF> samples)
{
    // Fewer than two standards give no fit and leave the parameters unchanged.
    if (samples.size() < 2)
        return false;
    std::vector<double> xs, ys;
    for (const auto& s : samples) {
        xs.push_back(s.x());
        ys.push_back(s.y());
    }
    // The simplex starts at zero with steps of one: it is fitted in units in
    // which the data lie within ±1 (concentrations of 1e-9 or readings of 1e9
    // would otherwise stall it far from the least-squares optimum), and the
    // coefficients are converted back afterwards. The scales are powers of
    // two, so the conversion is exact.
    const double xScale = binaryScale(xs), yScale = binaryScale(ys);
    std::vector<double> scaledX, scaledY;
    for (size_t i = 0; i < xs.size(); ++i) {
        scaledX.push_back(xs[i] / xScale);
        scaledY.push_back(ys[i] / yScale);
    }
    // evaluations starts at 0 and is read by optimizeWithRestarts, which caps all runs together at
    // 1,000,000 evaluations.
    PolynomialObjective data{scaledX.data(), scaledY.data(), int(scaledX.size()), &abortFlag(), 0};
    std::vector<double> p(m_order + 1, 0.0);
    double minimum = 0.0;
    try {
        nlopt::opt opt(nlopt::LN_NELDERMEAD, m_order + 1);
        opt.set_min_objective(&polynomialObjective, &data);
        opt.set_xtol_rel(1e-7);
        // The simplex starts at all-zero coefficients, and restarts continue from each result
        // while they improve it.
        search::optimizeWithRestarts(opt, p, minimum, data.evaluations, 1000000);
    } catch (const std::runtime_error& e) {
        if (LogCApp().isWarningEnabled())
            qCWarning(LogCApp) << name() << "failed:" << e.what();
        return false;
    }
    if (std::isnan(minimum)) {
        qCWarning(LogCApp) << "Could not fit the data.";
        return false;
    }
    // This converts back to the data's units. SSE scales with yScale², and coefficient k with
    // yScale/xScale^k, because x^k was divided by xScale^k: with xScale 512 and yScale 2, a scaled
    // slope of 0.5 becomes 0.5·2/512.
    minimum *= yScale * yScale;
    for (unsigned k = 0; k <= m_order; ++k)
        p[k] = p[k] * yScale / std::pow(xScale, double(k));
    // The coefficients are stored reversed: index j holds the coefficient of x^(order−j).
    for (unsigned j = 0; j <= m_order; ++j)
        setParameterValue(int(j), p[m_order - j]);
    // R² goes to index order+2, computed from the SSE in data units.
    setParameterValue(int(m_order + 2), calculateR2(samples, minimum));
    if (m_order == 2 || m_order == 3) {
        // The range starts as the span of the standards' concentrations and is widened towards the
        // side where the inverse stays unique; infinite ends are stored as they are.
        auto range = ranges::minmax(xs);
        range = m_order == 3 ? polynomial::extrapolateCubicFunctionRange(range, xs, p)
                             : polynomial::extrapolateQuadraticFunctionRange(range, xs, p);
        setParameterValue(int(m_order + 3), range.min);
        setParameterValue(int(m_order + 4), range.max);
    }
    return true;
}

CurveFitter::FunctionPair PolynomialCurveFitter::generateImageFunction() const
{
    const auto c = coefficients();
    if (!c)
        return {};
    FunctionPair result;
    result.first = makePolynomialImage(*c);
    if (m_order == 2 || m_order == 3) {
        // The stored limits are read as numbers; an unset limit converts to 0.
        const auto params = parameters();
        const ranges::min_max_result<double> range{params.at(int(m_order + 3)).value.toDouble(),
                                                   params.at(int(m_order + 4)).value.toDouble()};
        result.second = makePolynomialInverseImage(*c, range);
    } else if (m_order == 1) {
        // The line's inverse ignores the range.
        result.second = makePolynomialInverseImage(*c, {qInf(), -qInf()});
    }
    return result;
}

CurveFitter::ReadBackProblem PolynomialCurveFitter::readBackProblem(const QVector<QPointF>& standards) const
{
    const auto c = coefficients();
    if (!c)
        return {};
    return flatCurveProblem([c = *c](double x) { return polynomial::imageFunction(x, c); }, standards);
}

QRectF PolynomialCurveFitter::limits(double yMax) const
{
    const auto functions = generateImageFunction();
    if (!functions.second)
        return QRectF(0, 0, 0, 0);
    const auto& image = *functions.first;
    const auto& inverse = *functions.second;
    // A line spans from x 0 to the larger concentration reached at readings 0 and yMax: y = 2x +
    // 10 with yMax 50 gives inverse(50) = 20 and inverse(0) = −5, so the width is 20.
    if (m_order == 1)
        return QRectF(0, yMax, std::max(inverse(yMax), inverse(0)), yMax);
    if (m_order != 2 && m_order != 3)
        return QRectF(0, 0, 0, 0);
    const auto params = parameters();
    const double lo = params.at(int(m_order + 3)).value.toDouble();
    double hi = params.at(int(m_order + 4)).value.toDouble();
    // For orders 2 and 3 the right edge becomes the largest root for yMax or 0 that lies inside
    // the stored limits, if it is positive; otherwise it is the stored upper limit. coefficients()
    // is set here, because an inverse was built from it.
    const auto unrestricted = makeUnrestrictedPolynomialInverse(*coefficients());
    auto candidates = unrestricted(yMax);
    const auto atZero = unrestricted(0);
    candidates.insert(candidates.end(), atZero.begin(), atZero.end());
    double largest = -qInf();
    bool any = false;
    for (double r : candidates) {
        if (lo <= r && r <= hi) {
            any = true;
            largest = std::max(largest, r);
        }
    }
    if (any && largest > 0)
        hi = largest;
    const double l = std::max(0.0, lo);
    // A 20% margin is added on each side, never below x 0: limits 0 to 100 give x from 0 to 120.
    // The y span is the curve at those ends, cut at yMax and 0.
    const double margin = (hi - l) * 0.2;
    const double x0 = std::max(0.0, l - margin);
    const double x1 = hi + margin;
    const double y0 = image(x0), y1 = image(x1);
    const double top = std::min(std::max(y0, y1), yMax);
    const double bottom = std::max(0.0, std::min(y0, y1));
    return QRectF(x0, top, x1 - x0, top - bottom);
}
