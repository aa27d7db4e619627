#pragma once

#include "curves/curvefitter.h"

#include <vector>

// y = mx + c, ax² + bx + c or ax³ + bx² + cx + d; the first parameter belongs
// to the highest power. Orders 2 and 3 restrict the inverse to a concentration
// range so that a measured quantity maps to one concentration only.
class PolynomialCurveFitter : public CurveFitter
{
    Q_OBJECT
public:
    explicit PolynomialCurveFitter(unsigned int order);

    unsigned int order() const;

    QString formulaSource() const override;
    QRectF limits(double yMax) const override;
    bool optimize(QVector<QPointF> samples) override;
    FunctionPair generateImageFunction() const override;
    // A polynomial whose values do not change over the standards' concentrations,
    // relative to their readings, reads nothing back: all its readings concern it.
    ReadBackProblem readBackProblem(const QVector<QPointF>& standards) const override;

    // Coefficients in ascending powers when all are set.
    std::optional<std::vector<double>> coefficients() const;

private:
    const unsigned int m_order;
};
