#pragma once

#include "curves/curvefitter.h"

#include <vector>

class FivePLCurveFitter : public CurveFitter
{
    Q_OBJECT
public:
    FivePLCurveFitter();

    QString formulaSource() const override;
    QRectF limits(double yMax) const override;
    bool optimize(QVector<QPointF> samples) override;
    FunctionPair generateImageFunction() const override;
    QString leftOutReason(double concentration) const override;
    int minimumStandards() const override;

private:
    // The Base values (a, b, c, d, g) when all are set.
    std::optional<std::vector<double>> baseValues() const;
};
