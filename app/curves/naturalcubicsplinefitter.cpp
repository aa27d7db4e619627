/*
 * Fits a natural cubic spline through the standards, kept as Bézier control points in JSON, and
 * reads concentrations back from readings through it. optimize() sorts the standards, builds the
 * spline and stores monotonicity, freedom from self-intersection, the JSON and a box around the
 * control points in slots 0–6. resultValid(), readBackProblem() and generateImageFunction() each
 * parse slot 2 again. Beyond the first and last control points the curve continues as straight
 * lines through the two end control points of that side.
 */
#include "curves/naturalcubicsplinefitter.h"

#include "curves/bezierspline.h"
#include "curves/pointtopointfitter.h"
#include "logging.h"
#include "translation.h"

#include <QLocale>
#include <QSharedPointer>
#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

struct Line
{
    double slope;
    double offset;
};

Line lineThrough(const QPointF& p, const QPointF& q)
{
    // Line through both points: for p = (0, 1) and q = (2, 5) the slope is 2 and the offset 1.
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

std::function<double(double)> makeSplineImage(const QSharedPointer<const BezierSpline>& spline)
{
    // Segment k uses control points 4k to 4k + 3, so c1 and cm are the handles next to the two
    // ends and the straight extensions follow the spline's end directions.
    const int n = spline->numControlPoints();
    const QPointF c0 = spline->controlPointAt(0), c1 = spline->controlPointAt(1);
    const QPointF cn = spline->controlPointAt(n - 1), cm = spline->controlPointAt(n - 2);
    return [spline, c0, cn, left = makeLinearExtrapolator(c0, c1),
            right = makeLinearExtrapolator(cn, cm)](double x) {
        if (x <= c0.x())
            return left(x);
        if (x >= cn.x())
            return right(x);
        // Finds the spline parameters whose x equals x and takes the y of the first one; with no
        // such parameter the reading is NaN.
        const auto roots = spline->solve(0, x);
        return roots.empty() ? qQNaN() : spline->eval(roots.front()).y();
    };
}

// A reading is read back only on the segment between two neighbouring
// standards whose readings bracket it, so the concentration always lies
// between those two standards. Where that segment turns back in
// concentration the curve is no function of the concentration there: such
// readings give no concentration (the fit reports the curve as not free of
// self-intersection, and the functions log which standards are affected).
std::function<double(double)> makeSplineInverseImage(const QSharedPointer<const BezierSpline>& spline)
{
    const int n = spline->numControlPoints();
    const QPointF c0 = spline->controlPointAt(0), c1 = spline->controlPointAt(1);
    const QPointF cn = spline->controlPointAt(n - 1), cm = spline->controlPointAt(n - 2);
    // The direction compares the first and last standards' readings and decides which side a
    // reading beyond them is extrapolated on.
    const bool ascending = c0.y() < cn.y();
    std::vector<bool> folded;
    // Folds are found once, when the functions are built, not on each reading.
    for (int k = 0; k < spline->segmentCount(); ++k)
        folded.push_back(spline->foldsBack(k, 0));
    return [spline, folded, c0, cn, ascending, left = makeInverseLinearExtrapolator(c0, c1),
            right = makeInverseLinearExtrapolator(cn, cm)](double y) {
        if (std::isnan(y))
            return qQNaN();
        // Segments are tried in the order of the sorted standards, so where the reading ranges of
        // several segments overlap, the lowest concentration wins.
        for (int k = 0; k < spline->segmentCount(); ++k) {
            const QPointF from = spline->controlPointAt(4 * k), to = spline->controlPointAt(4 * k + 3);
            if (y < std::min(from.y(), to.y()) || y > std::max(from.y(), to.y()))
                continue;
            // A reading equal to a standard's own reading gives that standard's concentration,
            // even on a folded segment.
            if (y == from.y())
                return from.x();
            if (y == to.y())
                return to.x();
            if (folded[size_t(k)])
                return qQNaN();
            const auto roots = spline->solveSegment(k, 1, y);
            if (roots.empty())
                return qQNaN();
            const double x = spline->eval(roots.front()).x();
            // The clamp keeps rounding in the root from placing x outside the two standards.
            return std::clamp(x, std::min(from.x(), to.x()), std::max(from.x(), to.x()));
        }
        // A reading beyond the first standard is extrapolated, but only an x left of c0 counts:
        // with c0 = (1, 10) and c1 = (2, 20), y = 5 gives x = 0.5.
        if ((ascending && y < c0.y()) || (!ascending && y > c0.y())) {
            const double x = left(y);
            return x < c0.x() ? x : qQNaN();
        }
        // The same rule holds on the right: the extrapolated x must lie beyond the last control
        // point.
        if ((ascending && y > cn.y()) || (!ascending && y < cn.y())) {
            const double x = right(y);
            return x > cn.x() ? x : qQNaN();
        }
        return qQNaN();
    };
}

// Says once per set of functions which standards enclose a fold, so that an
// empty concentration has its reason in the log.
void reportFolds(const BezierSpline& spline)
{
    // With warnings off nothing is logged, so the segments are not scanned.
    if (!LogCApp().isWarningEnabled())
        return;
    for (int k = 0; k < spline.segmentCount(); ++k) {
        if (!spline.foldsBack(k, 0))
            continue;
        qCWarning(LogCApp).nospace() << "Natural spline turns back in concentration between the standards at "
                                     << spline.controlPointAt(4 * k).x() << " and "
                                     << spline.controlPointAt(4 * k + 3).x()
                                     << "; readings between theirs are not read back.";
    }
}

} // namespace

NaturalCubicSplineFitter::NaturalCubicSplineFitter()
    : CurveFitter(QStringLiteral("NaturalCubicSplineFitter"))
{
    // The listed order fixes the slot numbers used below: 0 Monotonic, 1 Self-Intersection free, 2
    // Spline Data, 3–6 the box.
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
        // Only whether the data parses matters here; the parsed spline is discarded.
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
    // A NaN yMax leaves the stored top edge; otherwise the lower of the two becomes the top.
    const double top = std::isnan(yMax) ? y : std::min(yMax, y);
    return QRectF(x, top, w, h + (y - top));
}

bool NaturalCubicSplineFitter::optimize(QVector<QPointF> samples)
{
    // A spline needs at least two standards.
    if (samples.size() < 2)
        return false;
    // Sorting by concentration makes the segments run from the lowest standard to the highest.
    std::sort(samples.begin(), samples.end(), compX);
    try {
        const auto spline =
            BezierSpline::interpolateCubicNatural(std::vector<QPointF>(samples.cbegin(), samples.cend()));
        // Box of the control points, starting from the last standard.
        double left = samples.last().x(), bottom = samples.last().y(), width = 0.0, height = 0.0;
        for (int i = 0; i < spline.numControlPoints(); i += 4) {
            // Only the first three of each four control points are visited; a segment's end point
            // is the next segment's start.
            for (int j = i; j < i + 3; ++j) {
                const QPointF p = spline.controlPointAt(j);
                // The box grows to take in the point: with left 5, width 0 and a point at x = 2,
                // left becomes 2 and width 3.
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
        // Slot 4 holds the box's top edge, bottom + height, which limits() takes as the
        // rectangle's top.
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
        // setParameterValue() is the last step of the try block, so a spline that fails to build
        // leaves the previously stored values as they were.
        return false;
    }
    return true;
}

CurveFitter::ReadBackProblem
NaturalCubicSplineFitter::readBackProblem(const QVector<QPointF>& standards) const
{
    const auto data = parameter(2).value;
    if (!data.isValid())
        return {};
    // A folded segment's reading range and the translated text that names its two standards.
    struct Fold
    {
        double low;
        double high;
        QString reason;
    };
    std::vector<Fold> folds;
    QStringList reasons;
    try {
        const BezierSpline spline = BezierSpline::parseJson(data.toString().toUtf8());
        const QLocale locale;
        for (int k = 0; k < spline.segmentCount(); ++k) {
            if (!spline.foldsBack(k, 0))
                continue;
            const QPointF from = spline.controlPointAt(4 * k), to = spline.controlPointAt(4 * k + 3);
            //% "The curve turns back in concentration between the standards at %1 and %2."
            const QString reason =
                translatedText("curve-problem-turns-back",
                               "The curve turns back in concentration between the standards at %1 and %2.")
                    .arg(locale.toString(from.x(), 'g', 6), locale.toString(to.x(), 'g', 6));
            // The range is ordered by value, so ascending and descending segments are handled
            // alike.
            folds.push_back({std::min(from.y(), to.y()), std::max(from.y(), to.y()), reason});
            reasons << reason;
        }
    } catch (const std::runtime_error&) {
        // Spline data that cannot be parsed reports no read-back problem.
        return {};
    }
    // Without a fold it may still be flat, as any curve through standards that read alike.
    if (reasons.isEmpty())
        return CurveFitter::readBackProblem(standards);
    // A reading between the two standards' own readings; those themselves read back.
    return {reasons.join(QLatin1Char(' ')), [folds](double y) {
                for (const Fold& fold : folds) {
                    // The bounds are exclusive, so the two standards' own readings are not
                    // reported.
                    if (y > fold.low && y < fold.high)
                        return fold.reason;
                }
                return QString();
            }};
}

CurveFitter::FunctionPair NaturalCubicSplineFitter::generateImageFunction() const
{
    const auto data = parameter(2).value;
    if (!data.isValid())
        return {};
    try {
        const QSharedPointer<const BezierSpline> spline(
            new BezierSpline(BezierSpline::parseJson(data.toString().toUtf8())));
        // The folds are logged on each call, so every new set of functions explains its NaN
        // readings.
        reportFolds(*spline);
        return {makeSplineImage(spline), makeSplineInverseImage(spline)};
    } catch (const std::runtime_error& e) {
        if (LogCApp().isWarningEnabled())
            qCWarning(LogCApp).noquote() << "Spline data could not be read:" << e.what();
        // Data that cannot be parsed gives an empty pair, as unset data does.
        return {};
    }
}
