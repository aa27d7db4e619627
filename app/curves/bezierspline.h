#pragma once

#include <QByteArray>
#include <QPointF>

#include <vector>

// A planar cubic spline kept as a sequence of Bézier segments, each with four
// control points (segment k uses control points 4k .. 4k+3), over the
// parameter u in [0, 1] split evenly between the segments. Its JSON form
// {"degree": 3, "dimension": 2, "control_points": [x0, y0, ...], "knots": [...]}
// is the stored "Spline Data"; the knot vector repeats every segment boundary
// four times (clamped Bézier layout).
class BezierSpline
{
public:
    // A root of one coordinate: the segment and the local parameter t in [0, 1].
    struct Location
    {
        int segment = 0;
        double t = 0.0;
    };

    // Natural cubic interpolation of the points with uniform parametrisation
    // (second derivative zero at both ends). Throws std::runtime_error for
    // fewer than two points or non-finite coordinates.
    static BezierSpline interpolateCubicNatural(const std::vector<QPointF>& points);

    // Reads the JSON form; throws std::runtime_error for anything that is not
    // a well-formed cubic planar Bézier sequence with finite numbers.
    static BezierSpline parseJson(const QByteArray& json);
    QByteArray toJson() const;

    int numControlPoints() const;
    QPointF controlPointAt(int index) const;
    int segmentCount() const;
    std::vector<double> knots() const;

    QPointF eval(const Location& at) const;
    QPointF derivative(const Location& at) const; // d/dt within the segment

    // Every place, in ascending u, where coordinate `dimension` (0 x, 1 y)
    // takes `value`, to double precision. Roots at shared segment ends are
    // reported once per segment.
    std::vector<Location> solve(int dimension, double value) const;
    // The same within one segment, in ascending t.
    std::vector<Location> solveSegment(int segment, int dimension, double value) const;
    // Whether coordinate `dimension` turns back inside the segment: it runs
    // against the direction from the segment's first to its last point
    // somewhere, so one value of it belongs to more than one place.
    bool foldsBack(int segment, int dimension) const;
    // Whether the derivative of coordinate `dimension` vanishes anywhere on
    // the spline, segment ends included.
    bool hasStationaryPoint(int dimension) const;

private:
    std::vector<QPointF> m_controlPoints;
};
