/*
 * Fits the four-parameter logistic f(x) = (a - d) / ((x/c)^b + 1) + d to standards and hands out
 * the curve, its inverse and its plot region. optimize() drops negative concentrations, runs the
 * shared logistic minimiser and stores a, b, c, d, R² and IC50 in parameter slots 0–3, 5 and 6.
 * limits() and generateImageFunction() read the four base slots back through baseValues() and give
 * empty results until all four are set.
 */
#include "curves/fourplcurvefitter.h"

#include "curves/logisticlimits.h"
#include "curves/logisticoptimizer.h"

#include <cmath>

namespace {

std::function<double(double)> makeFourPLImage(const std::vector<double>& p)
{
    return [a = p[0], b = p[1], c = p[2], d = p[3]](double x) {
        return (a - d) / (std::pow(x / c, b) + 1.0) + d;
    };
}

std::function<double(double)> makeFourPLInverseImage(const std::vector<double>& p)
{
    return [a = p[0], b = p[1], c = p[2], d = p[3]](double y) {
        // Solves the formula for x: (x/c)^b = (a - d)/(y - d) - 1; with a = 0, d = 100, c = 10, b
        // = 1 and y = 50 that is 1, so x = 10.
        return c * std::pow((a - d) / (y - d) - 1.0, 1.0 / b);
    };
}

std::function<double(double)> makeFourPLDerivative(const std::vector<double>& p)
{
    return [a = p[0], b = p[1], c = p[2], d = p[3]](double x) {
        const double u = std::pow(x / c, b);
        // With u = (x/c)^b and du/dx = b u / x, the derivative of (a - d)/(u + 1) is -b (a - d) u
        // / ((1 + u)² x).
        return u * (-b * (a - d)) / ((1.0 + u) * (1.0 + u) * x);
    };
}

} // namespace

FourPLCurveFitter::FourPLCurveFitter()
    : CurveFitter(QStringLiteral("FourPLCurveFitter"))
{
    addParameter({QStringLiteral("a (minimum)"), CurveParameterModel::Base, Y_Axis, {}});
    addParameter({QStringLiteral("b (Hill\u2019s slope)"), CurveParameterModel::Base, NoAxis, {}});
    addParameter({QStringLiteral("c (inflection)"), CurveParameterModel::Base, X_Axis, {}});
    addParameter({QStringLiteral("d (maximum)"), CurveParameterModel::Base, Y_Axis, {}});
    addParameter({QStringLiteral("SSE"), CurveParameterModel::Internal, Y_AxisSquare, {}});
    addParameter({QStringLiteral("R\u00b2"), CurveParameterModel::Derived, NoAxis, {}});
    addParameter({QStringLiteral("IC50"), CurveParameterModel::Derived, X_Axis, {}});
    addParameter({QStringLiteral("Display Limits"), CurveParameterModel::Internal, NoAxis, {}});
}

QString FourPLCurveFitter::formulaSource() const
{
    return QStringLiteral("4pl");
}

std::optional<std::vector<double>> FourPLCurveFitter::baseValues() const
{
    const auto params = parameters();
    std::vector<double> p;
    // Slots 0–3 hold a, b, c, d in the constructor's order; one unset value means there is no
    // curve yet.
    for (int i = 0; i < 4; ++i) {
        if (!params.at(i).value.isValid())
            return std::nullopt;
        p.push_back(params.at(i).value.toDouble());
    }
    return p;
}

QRectF FourPLCurveFitter::limits(double yMax) const
{
    const auto p = baseValues();
    if (!p)
        return QRectF(0, 0, 0, 0);
    return logistic::plotLimits((*p)[0], (*p)[2], (*p)[3], yMax, makeFourPLDerivative(*p),
                                makeFourPLInverseImage(*p));
}

bool FourPLCurveFitter::optimize(QVector<QPointF> samples)
{
    if (!logistic::prepareSamples(name(), samples))
        return false;
    const auto result = logistic::minimise(logistic::Model::FourPL, samples, abortFlag());
    // best stays -1 when neither optimiser run ended with a result.
    if (result.best < 0)
        return false;
    const auto& p = result.runs[size_t(result.best)].params;
    const double r2 = calculateR2(samples, result.runs[size_t(result.best)].value);
    const double ic50 = calculateIC50(p[0], p[3], makeFourPLInverseImage(p));
    // Slot 4 (SSE) and slot 7 (Display Limits) are not written here.
    setParameterValue(QHash<int, QVariant>{{0, p[0]}, {1, p[1]}, {2, p[2]}, {3, p[3]}, {5, r2}, {6, ic50}});
    return true;
}

QString FourPLCurveFitter::leftOutReason(double concentration) const
{
    return logistic::leftOutReason(concentration);
}

int FourPLCurveFitter::minimumStandards() const
{
    return logistic::MinimumStandards;
}

CurveFitter::FunctionPair FourPLCurveFitter::generateImageFunction() const
{
    const auto p = baseValues();
    if (!p)
        return {};
    return {makeFourPLImage(*p), makeFourPLInverseImage(*p)};
}
