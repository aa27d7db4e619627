#pragma once

#include "curves/curvefitter.h"

// A natural cubic spline through the standards (Bézier form, see BezierSpline),
// kept as JSON in "Spline Data", with straight lines beyond the first and the
// last standard along the end segments' tangents.
class NaturalCubicSplineFitter : public CurveFitter
{
    Q_OBJECT
public:
    NaturalCubicSplineFitter();

    bool resultValid() const override;
    QRectF limits(double yMax) const override;
    bool optimize(QVector<QPointF> samples) override;
    // Malformed "Spline Data" (from a file or typed in) gives no functions and a warning.
    FunctionPair generateImageFunction() const override;
    // Readings between those of two standards whose segment turns back in
    // concentration are not read back; the problem names the standards.
    ReadBackProblem readBackProblem(const QVector<QPointF>& standards) const override;
};
