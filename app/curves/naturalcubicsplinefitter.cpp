#include "curves/naturalcubicsplinefitter.h"

#include "curves/bezierspline.h"
#include "curves/pointtopointfitter.h"
#include "logging.h"

#include <QSharedPointer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Line
{
    double slope;
    double offset;
};

Line lineThrough(const QPointF& p, const QPointF& q)
{
    const double s = (p.y() - q.y()) / (p.x() - q.x());
    return {s, p.y() - p.x() * s};
}

std::function<double(double)> makeLinearExtrapolator(const QPointF& p, const QPointF& q)
{
    const Line l = lineThrough(p, q);
    return [l](double x) { return l.slope * x + l.offset; };
}

std::function<double(double)> makeInverseLinearExtrapolator(const QPointF& p, const QPointF& q)
{
    const Line l = lineThrough(p, q);
    return [l](double y) { return (y - l.offset) / l.slope; };
}

std::function<double(double)> makeImageFunction(const QSharedPointer<const BezierSpline>& spline)
{
    const int n = spline->numControlPoints();
    const QPointF c0 = spline->controlPointAt(0), c1 = spline->controlPointAt(1);
    const QPointF cn = spline->controlPointAt(n - 1), cm = spline->controlPointAt(n - 2);
    return [spline, c0, cn, left = makeLinearExtrapolator(c0, c1),
            right = makeLinearExtrapolator(cn, cm)](double x) {
        if (x <= c0.x())
            return left(x);
        if (x >= cn.x())
            return right(x);
        const auto roots = spline->solve(0, x);
        return roots.empty() ? kNaN : spline->eval(roots.front()).y();
    };
}

std::function<double(double)> makeInverseImageFunction(const QSharedPointer<const BezierSpline>& spline)
{
    const int n = spline->numControlPoints();
    const QPointF c0 = spline->controlPointAt(0), c1 = spline->controlPointAt(1);
    const QPointF cn = spline->controlPointAt(n - 1), cm = spline->controlPointAt(n - 2);
    const bool ascending = c0.y() < cn.y();
    return [spline, c0, cn, ascending, left = makeInverseLinearExtrapolator(c0, c1),
            right = makeInverseLinearExtrapolator(cn, cm)](double y) {
        const auto roots = spline->solve(1, y);
        if (!roots.empty())
            return spline->eval(roots.front()).x();
        if ((ascending && y < c0.y()) || (!ascending && y > c0.y())) {
            const double x = left(y);
            return x < c0.x() ? x : kNaN;
        }
        if ((ascending && y > cn.y()) || (!ascending && y < cn.y())) {
            const double x = right(y);
            return x > cn.x() ? x : kNaN;
        }
        return kNaN;
    };
}

} // namespace

NaturalCubicSplineFitter::NaturalCubicSplineFitter()
    : CurveFitter(QStringLiteral("NaturalCubicSplineFitter"))
{
    for (const char* name : {"Monotonic", "Self-Intersection free", "Spline Data", "Limits X", "Limits Y",
                             "Limits Width", "Limits Height"})
        addParameter({QString::fromLatin1(name), CurveParameterModel::Internal, NoAxis, {}});
}

bool NaturalCubicSplineFitter::resultValid() const
{
    // Data that does not read back counts as no result, so that a curve
    // fitted from standards fits again instead of keeping a broken spline.
    const auto data = parameter(2).value;
    if (!data.isValid())
        return false;
    try {
        BezierSpline::parseJson(data.toString().toUtf8());
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

QRectF NaturalCubicSplineFitter::limits(double yMax) const
{
    const auto params = parameters();
    const double x = params.at(3).value.toDouble();
    const double y = params.at(4).value.toDouble();
    const double w = params.at(5).value.toDouble();
    const double h = params.at(6).value.toDouble();
    const double top = std::isnan(yMax) ? y : std::min(yMax, y);
    return QRectF(x, top, w, h + (y - top));
}

bool NaturalCubicSplineFitter::optimize(QVector<QPointF> samples)
{
    if (samples.size() < 2)
        return false;
    std::sort(samples.begin(), samples.end(), compX);
    try {
        const auto spline =
            BezierSpline::interpolateCubicNatural(std::vector<QPointF>(samples.cbegin(), samples.cend()));
        // Box of the control points, starting from the last standard.
        double left = samples.last().x(), bottom = samples.last().y(), width = 0.0, height = 0.0;
        for (int i = 0; i < spline.numControlPoints(); i += 4) {
            for (int j = i; j < i + 3; ++j) {
                const QPointF p = spline.controlPointAt(j);
                if (p.x() < left) {
                    width += left - p.x();
                    left = p.x();
                } else if (p.x() > left + width) {
                    width = p.x() - left;
                }
                if (p.y() < bottom) {
                    height += bottom - p.y();
                    bottom = p.y();
                } else if (p.y() > bottom + height) {
                    height = p.y() - bottom;
                }
            }
        }
        // The whole spline, last segment included, is searched for turning points.
        const bool monotonic = !spline.hasStationaryPoint(1);
        const bool selfIntersectionFree = !spline.hasStationaryPoint(0);
        setParameterValue(QHash<int, QVariant>{{0, monotonic},
                                               {1, selfIntersectionFree},
                                               {2, QString::fromUtf8(spline.toJson())},
                                               {3, left},
                                               {4, bottom + height},
                                               {5, width},
                                               {6, height}});
    } catch (const std::runtime_error& e) {
        if (LogCApp().isWarningEnabled())
            qCWarning(LogCApp).noquote() << "Runtime error while calculating spline:" << e.what();
        return false;
    }
    return true;
}

CurveFitter::FunctionPair NaturalCubicSplineFitter::generateImageFunction() const
{
    const auto data = parameter(2).value;
    if (!data.isValid())
        return {};
    try {
        const QSharedPointer<const BezierSpline> spline(
            new BezierSpline(BezierSpline::parseJson(data.toString().toUtf8())));
        return {makeImageFunction(spline), makeInverseImageFunction(spline)};
    } catch (const std::runtime_error& e) {
        if (LogCApp().isWarningEnabled())
            qCWarning(LogCApp).noquote() << "Spline data could not be read:" << e.what();
        return {};
    }
}
