#pragma once

#include "curves/curvefitter.h"

// Joins the standards by straight segments in the order of x and extends the
// first and the last segment beyond them. The points live in "Points" only.
class PointToPointFitter : public CurveFitter
{
    Q_OBJECT
public:
    PointToPointFitter();

    bool resultValid() const override;
    QRectF limits(double yMax) const override;
    bool optimize(QVector<QPointF> samples) override;
    FunctionPair generateImageFunction() const override;

    QVector<QPointF> samples() const;
};

// Sort order of standard points: ascending x.
bool compX(const QPointF& a, const QPointF& b);
