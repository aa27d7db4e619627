/*
 * Fits the five-parameter logistic y = d + (a - d) / (1 + (x/c)^b)^g through the logistic helpers,
 * then stores a, b, c, d, g, R² and IC50 by parameter index. The order of the constructor's
 * addParameter calls fixes those indices: 0 to 4 are the base values that baseValues() reads, 6
 * and 7 are R² and IC50. The image, inverse and derivative closures capture the five values by
 * copy, so they keep working after the parameters change.
 */
#include "curves/fiveplcurvefitter.h"

#include "curves/logisticlimits.h"
#include "curves/logisticoptimizer.h"

#include <cmath>

namespace {

std::function<double(double)> makeFivePLImage(const std::vector<double>& p)
{
    return [a = p[0], b = p[1], c = p[2], d = p[3], g = p[4]](double x) {
        const double u = std::pow(x / c, b);
        // At x = c, u is 1 and y = d + (a - d)/2^g; with a 0, d 100 and g 1 that is 50.
        return (a - d) / std::pow(u + 1.0, g) + d;
    };
}

std::function<double(double)> makeFivePLInverseImage(const std::vector<double>& p)
{
    return [a = p[0], b = p[1], c = p[2], d = p[3], g = p[4]](double y) {
        // Solves the image for x: ((a - d)/(y - d))^(1/g) - 1 = (x/c)^b. Example: a 0, d 100, b 1,
        // c 10, g 1, y 50 give 2 - 1 = 1, so x = 10. A y outside the range between a and d makes
        // one of the bases negative, and std::pow then gives NaN for a non-integer exponent.
        return c * std::pow(std::pow((a - d) / (y - d), 1.0 / g) - 1.0, 1.0 / b);
    };
}

std::function<double(double)> makeFivePLDerivative(const std::vector<double>& p)
{
    return [a = p[0], b = p[1], c = p[2], d = p[3], g = p[4]](double x) {
        const double u = std::pow(x / c, b);
        // Uses the chain rule: du/dx = b·u/x, times -g(a - d)(1 + u)^(-g - 1).
        return std::pow(1.0 + u, -1.0 - g) * (-b * g * (a - d) * u) / x;
    };
}

} // namespace

FivePLCurveFitter::FivePLCurveFitter()
    : CurveFitter(QStringLiteral("FivePLCurveFitter"))
{
    addParameter({QStringLiteral("a (minimum)"), CurveParameterModel::Base, Y_Axis, {}});
    addParameter({QStringLiteral("b (Hill\u2019s slope)"), CurveParameterModel::Base, NoAxis, {}});
    addParameter({QStringLiteral("c (inflection)"), CurveParameterModel::Base, X_Axis, {}});
    addParameter({QStringLiteral("d (maximum)"), CurveParameterModel::Base, Y_Axis, {}});
    addParameter({QStringLiteral("g (asymmetry)"), CurveParameterModel::Base, NoAxis, {}});
    addParameter({QStringLiteral("SSE"), CurveParameterModel::Internal, Y_AxisSquare, {}});
    addParameter({QStringLiteral("R\u00b2"), CurveParameterModel::Derived, NoAxis, {}});
    addParameter({QStringLiteral("IC50"), CurveParameterModel::Derived, X_Axis, {}});
    addParameter({QStringLiteral("Display Limits"), CurveParameterModel::Internal, NoAxis, {}});
}

QString FivePLCurveFitter::formulaSource() const
{
    return QStringLiteral("5pl");
}

std::optional<std::vector<double>> FivePLCurveFitter::baseValues() const
{
    const auto params = parameters();
    std::vector<double> p;
    for (int i = 0; i < 5; ++i) {
        // Any unset base value, as right after fit() clears them, means no curve.
        if (!params.at(i).value.isValid())
            return std::nullopt;
        p.push_back(params.at(i).value.toDouble());
    }
    return p;
}

QRectF FivePLCurveFitter::limits(double yMax) const
{
    const auto p = baseValues();
    if (!p)
        return QRectF(0, 0, 0, 0);
    return logistic::plotLimits((*p)[0], (*p)[2], (*p)[3], yMax, makeFivePLDerivative(*p),
                                makeFivePLInverseImage(*p));
}

bool FivePLCurveFitter::optimize(QVector<QPointF> samples)
{
    if (!logistic::prepareSamples(name(), samples))
        return false;
    const auto result = logistic::minimise(logistic::Model::FivePL, samples, abortFlag());
    // A negative best index ends the fit without writing any value.
    if (result.best < 0)
        return false;
    const auto& p = result.runs[size_t(result.best)].params;
    const double r2 = calculateR2(samples, result.runs[size_t(result.best)].value);
    // IC50 is read at the midpoint of a and d, which lands on c only when g is 1.
    const double ic50 = calculateIC50(p[0], p[3], makeFivePLInverseImage(p));
    setParameterValue(
        QHash<int, QVariant>{{0, p[0]}, {1, p[1]}, {2, p[2]}, {3, p[3]}, {4, p[4]}, {6, r2}, {7, ic50}});
    return true;
}

QString FivePLCurveFitter::leftOutReason(double concentration) const
{
    return logistic::leftOutReason(concentration);
}

int FivePLCurveFitter::minimumStandards() const
{
    return logistic::MinimumStandards;
}

CurveFitter::FunctionPair FivePLCurveFitter::generateImageFunction() const
{
    const auto p = baseValues();
    if (!p)
        return {};
    return {makeFivePLImage(*p), makeFivePLInverseImage(*p)};
}
