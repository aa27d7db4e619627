/*
 * Checks the two fitters whose curves pass through every standard: a straight-line point-to-point
 * fitter and a natural cubic spline, plus the Bezier spline the latter builds. Each test fits
 * standards, then reads the forward function (concentration to reading) and the inverse (reading
 * to concentration) from the pair returned by result(), and checks the fitter's parameters and
 * limits. For the spline, parameter 0 and parameter 1 are boolean checks on the fitted curve, and
 * parameter 2 holds the spline as JSON text. Setting parameter 2 rebuilds a fitter without
 * fitting. Warnings that result() logs are declared with ignoreMessage before result() is called.
 */
#include "curves/bezierspline.h"
#include "curves/naturalcubicsplinefitter.h"
#include "curves/pointtopointfitter.h"
#include "curvetestsupport.h"
#include "logging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>

using namespace curvetest;

// The fitters that pass through every standard: point-to-point and the natural spline.
class TestInterpolatingFitters : public QObject
{
    Q_OBJECT
private slots:
    // Turns off debug output of the qel.ostrel category, so only warnings reach the test log.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false")); }

    void pointToPoint();
    void pointToPointRejectsBadPoints_data();
    void pointToPointRejectsBadPoints();
    void splineInterpolates();
    void splineDilutionSeries();
    void splineLargeReadings();
    void splineReadBackStaysBetweenStandards();
    void splineStoredDataReadsBackAsStored();
    void splineMonotonyCoversLastSegment();
    void splineJsonRoundTrip();
    void splineRejectsMalformedData_data();
    void splineRejectsMalformedData();
};

void TestInterpolatingFitters::pointToPoint()
{
    PointToPointFitter fitter;
    // An empty list still fits and reports "yes", but gives no forward function and a zero-sized
    // limit box.
    QVERIFY(fitter.fit({}));
    QCOMPARE(fitter.parameter(0).value.toString(), QString("yes"));
    QVERIFY(fitter.resultValid());
    QVERIFY(!fitter.result().first);
    QCOMPARE(fitter.limits(4), QRectF(0, 0, 0, 0));

    // The standards arrive unsorted and samples() returns them sorted by x. Outside them the end
    // segments extend: the line through (1, 10) and (2, 20) gives 0 at x 0, and the line through
    // (2, 20) and (4, 40) gives 50 at x 5. Reading 25 lies between 20 and 40, so it reads back as
    // 2 + (25 - 20) / 20 * 2 = 2.5.
    QVERIFY(fitter.fit(points({{4, 40}, {1, 10}, {2, 20}})));
    QCOMPARE(fitter.samples(), points({{1, 10}, {2, 20}, {4, 40}}));
    QCOMPARE(fitter.parameter(0).value.toString(), QString("yes"));
    auto f = fitter.result();
    QCOMPARE((*f.first)(3), 30.0);
    QCOMPARE((*f.first)(0), 0.0);
    QCOMPARE((*f.first)(5), 50.0);
    QCOMPARE((*f.second)(25), 2.5);
    // Expected box: x 1 with width 3 over the standards 1 to 4, and y 40 with height 30 over the
    // readings 10 to 40.
    QCOMPARE(fitter.limits(1), QRectF(1, 40, 3, 30));

    // Two equal readings give a flat curve whose inverse is not unique, so the check reports "no".
    QVERIFY(fitter.fit(points({{1, 5}, {2, 5}})));
    QCOMPARE(fitter.parameter(0).value.toString(), QString("no"));
    // Two equal means inside a rising curve: the read-back between them is not unique.
    QVERIFY(fitter.fit(points({{1, 10}, {2, 20}, {3, 20}, {4, 30}})));
    QCOMPARE(fitter.parameter(0).value.toString(), QString("no"));

    // Falling curve: the inverse searches the reversed list.
    QVERIFY(fitter.fit(points({{1, 9}, {2, 5}, {4, 1}})));
    f = fitter.result();
    // Reading 3 lies between 5 at x 2 and 1 at x 4: 2 + (5 - 3) / 4 * 2 = 3. Reading 7 lies
    // between 9 and 5: 1 + (9 - 7) / 4 = 1.5.
    QCOMPARE((*f.second)(3), 3.0);
    QCOMPARE((*f.second)(7), 1.5);
}

void TestInterpolatingFitters::pointToPointRejectsBadPoints_data()
{
    // Parameter 1 takes a flat list of alternating x and y values. Each row breaks one rule: an
    // odd count, a text entry, a NaN, or x values 3 then 1 out of order.
    QTest::addColumn<QVariant>("points");
    QTest::newRow("odd length") << QVariant(QVariantList{1.0, 2.0, 3.0, 4.0, 5.0});
    QTest::newRow("not a number") << QVariant(QVariantList{1.0, 2.0, "x", 4.0});
    QTest::newRow("NaN") << QVariant(QVariantList{1.0, 2.0, kNaN, 4.0});
    QTest::newRow("unsorted") << QVariant(QVariantList{3.0, 2.0, 1.0, 4.0});
}

void TestInterpolatingFitters::pointToPointRejectsBadPoints()
{
    QFETCH(QVariant, points);
    PointToPointFitter fitter;
    // Setting the points directly, without fit(), must leave the fitter without either function.
    fitter.setParameterValue(1, points);
    const auto f = fitter.result();
    QVERIFY(!f.first && !f.second);
}

void TestInterpolatingFitters::splineInterpolates()
{
    NaturalCubicSplineFitter fitter;
    // One standard is too few for a spline: the fit fails and there are no functions.
    QVERIFY(!fitter.fit(points({{1, 1}})));
    QVERIFY(!fitter.resultValid());
    QVERIFY(!fitter.result().first);

    // Evenly spaced standards on a rising line: the spline is the line.
    QVERIFY(fitter.fit(points({{3, 7}, {1, 3}, {2, 5}, {4, 9}})));
    QCOMPARE(fitter.parameter(0).value.toBool(), true);
    QCOMPARE(fitter.parameter(1).value.toBool(), true);
    auto f = fitter.result();
    QVERIFY(f.first && f.second);
    for (double x : {0.5, 1.0, 1.7, 2.5, 3.9, 4.0, 6.0})
        QVERIFY2(qAbs((*f.first)(x) - (2 * x + 1)) < 1e-9, qPrintable(QString::number(x)));
    for (double y : {2.0, 3.0, 4.4, 8.9, 12.0})
        QVERIFY(qAbs((*f.second)(y) - (y - 1) / 2) < 1e-9);
    // Curvy data still passes through every standard.
    const auto data = points({{1, 2}, {2, 8}, {4, 12}, {8, 14}});
    QVERIFY(fitter.fit(data));
    f = fitter.result();
    for (const auto& p : data) {
        QVERIFY(qAbs((*f.first)(p.x()) - p.y()) < 1e-9);
        QVERIFY(qAbs((*f.second)(p.y()) - p.x()) < 1e-9);
    }
    // Limits: the stored box, lowered to yMax.
    const QRectF box = fitter.limits(inf);
    QVERIFY(box.x() <= 1.0 && box.y() >= 14.0);
    const QRectF lowered = fitter.limits(10);
    QCOMPARE(lowered.y(), 10.0);
    QCOMPARE(lowered.height(), box.height() + (box.y() - 10.0));
}

void TestInterpolatingFitters::splineDilutionSeries()
{
    // Uniform parametrisation over decades folds x back inside the first
    // segments: the fit must still succeed and say so in its check.
    NaturalCubicSplineFitter fitter;
    // Readings 100 to 100000 over concentrations 1 to 1000 fold the curve. The fit must still
    // succeed and be valid, with parameter 1 false.
    QVERIFY(fitter.fit(points({{1, 100}, {10, 1000}, {100, 10000}, {1000, 100000}})));
    QVERIFY(fitter.resultValid());
    QCOMPARE(fitter.parameter(1).value.toBool(), false);

    const auto data = fixturePoints(fixture("dilution_series"));
    QVERIFY(fitter.fit(data));
    const auto f = fitter.result();
    QVERIFY(f.first && f.second);
    // Both end standards must be met within a relative 1e-9, and every standard must give a finite
    // reading.
    QVERIFY(qAbs((*f.first)(data.first().x()) - data.first().y()) <= 1e-9 * data.first().y());
    QVERIFY(qAbs((*f.first)(data.last().x()) - data.last().y()) <= 1e-9 * data.last().y());
    for (const auto& p : data)
        QVERIFY(std::isfinite((*f.first)(p.x())));
}

void TestInterpolatingFitters::splineLargeReadings()
{
    // Luminescence readings in the millions read back to their standards.
    const auto data = points({{1, 2.5e5}, {2, 1.1e6}, {3, 2.9e6}, {4, 4.2e6}, {5, 4.9e6}});
    NaturalCubicSplineFitter fitter;
    QVERIFY(fitter.fit(data));
    const auto f = fitter.result();
    for (const auto& p : data)
        QVERIFY2(qAbs((*f.second)(p.y()) - p.x()) < 1e-9, qPrintable(QString::number(p.y())));
    // 3.5e6 lies between the readings 2.9e6 and 4.2e6, so it reads back between the standards 3
    // and 4.
    const double mid = (*f.second)(3.5e6);
    QVERIFY(mid > 3 && mid < 4);
}

void TestInterpolatingFitters::splineReadBackStaysBetweenStandards()
{
    // Standards a decade apart: with an even spline parameter the first two
    // segments turn back in concentration, the last one does not.
    const auto data = points({{1, 0.12}, {10, 0.45}, {100, 1.6}, {1000, 2.6}});
    NaturalCubicSplineFitter fitter;
    QVERIFY(fitter.fit(data));
    QCOMPARE(fitter.parameter(1).value.toBool(), false); // "Self-Intersection free"
    // result() logs one warning for each segment that turns back, here the first two of the three.
    QTest::ignoreMessage(QtWarningMsg,
                         "Natural spline turns back in concentration between the standards at 1 "
                         "and 10; readings between theirs are not read back.");
    QTest::ignoreMessage(QtWarningMsg,
                         "Natural spline turns back in concentration between the standards at 10 "
                         "and 100; readings between theirs are not read back.");
    const auto f = fitter.result();
    QVERIFY(f.second);
    const auto& inverse = *f.second;
    // At the standards themselves the inverse gives the exact concentration, even on folded
    // segments.
    for (const auto& p : data)
        QCOMPARE(inverse(p.y()), p.x());
    // Checks 19 readings inside each segment. On the two folded segments each reads back as NaN.
    // On the last segment each lands strictly between 100 and 1000, and the forward function
    // returns it to its reading.
    for (int k = 0; k + 1 < data.size(); ++k) {
        for (int step = 1; step < 20; ++step) {
            const double y = data[k].y() + (data[k + 1].y() - data[k].y()) * step / 20.0;
            const double x = inverse(y);
            if (k < 2) {
                QVERIFY2(std::isnan(x), qPrintable(QStringLiteral("%1 read back as %2").arg(y).arg(x)));
            } else {
                QVERIFY2(x > data[k].x() && x < data[k + 1].x(),
                         qPrintable(QStringLiteral("%1 read back as %2").arg(y).arg(x)));
                QVERIFY(qAbs((*f.first)(x)-y) < 1e-9);
            }
        }
    }
    // Beyond the standards the end lines still extend the curve.
    QVERIFY(inverse(0.05) < 1.0);
    QVERIFY(inverse(2.7) > 1000.0);

    // Over the dilution series every reading reads back between the
    // standards whose readings bracket it, or not at all.
    const auto series = fixturePoints(fixture("dilution_series"));
    QVERIFY(fitter.fit(series));
    // The dilution series is expected to log the turn-back warning four times.
    for (int folds = 0; folds < 4; ++folds)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Natural spline turns back"));
    const auto g = *fitter.result().second;
    for (int k = 0; k + 1 < series.size(); ++k) {
        // Steps 0 to 10 include both end readings of each segment. Every read-back is NaN or
        // inside the bracketing concentrations.
        for (int step = 0; step <= 10; ++step) {
            const double y = series[k].y() + (series[k + 1].y() - series[k].y()) * step / 10.0;
            const double x = g(y);
            QVERIFY2(std::isnan(x) || (x >= series[k].x() && x <= series[k + 1].x()),
                     qPrintable(QStringLiteral("%1 read back as %2").arg(y).arg(x)));
        }
    }
}

void TestInterpolatingFitters::splineStoredDataReadsBackAsStored()
{
    const auto data = points({{1, 2}, {2, 8}, {4, 12}, {8, 14}});
    NaturalCubicSplineFitter fitted;
    QVERIFY(fitted.fit(data));
    NaturalCubicSplineFitter stored;
    // Copying only parameter 2 as text gives a fitter whose inverse matches the fitted one at
    // every tested reading, including readings outside the standards. Reading 10 lies between 8
    // and 12, so it must read back above 2 and below 4.
    stored.setParameterValue(2, fitted.parameter(2).value.toString());
    QVERIFY(stored.resultValid());
    const auto f = *fitted.result().second;
    const auto g = *stored.result().second;
    for (double y : {1.0, 2.0, 5.0, 8.0, 10.5, 12.0, 13.9, 14.0, 16.0})
        QCOMPARE(g(y), f(y));
    QVERIFY(qAbs(g(10.0) - 2.0) < 2.0 && g(10.0) > 2.0);
}

void TestInterpolatingFitters::splineMonotonyCoversLastSegment()
{
    // The turn lies in the second half of the last segment.
    NaturalCubicSplineFitter fitter;
    // The readings rise to 21 and fall to 19.5 inside the last segment, so parameter 0 must come
    // out false.
    QVERIFY(fitter.fit(points({{1, 0}, {2, 10}, {3, 20}, {4, 21}, {5, 19.5}})));
    QCOMPARE(fitter.parameter(0).value.toBool(), false);
}

void TestInterpolatingFitters::splineJsonRoundTrip()
{
    // Three standards give two cubic segments with four control points each. The clamped knot
    // vector repeats 0.5 four times at the inner standard, and the JSON stores the 8 points as 16
    // flat numbers.
    const auto spline = BezierSpline::interpolateCubicNatural({QPointF(1, 2), QPointF(2, 3), QPointF(4, 1)});
    QCOMPARE(spline.numControlPoints(), 8);
    QCOMPARE(spline.knots(), (std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
    const auto json = QJsonDocument::fromJson(spline.toJson()).object();
    QCOMPARE(json.value("degree").toInt(), 3);
    QCOMPARE(json.value("dimension").toInt(), 2);
    QCOMPARE(json.value("control_points").toArray().size(), 16);
    QCOMPARE(json.value("knots").toArray().size(), 12);
    const auto back = BezierSpline::parseJson(spline.toJson());
    for (int i = 0; i < 8; ++i)
        QCOMPARE(back.controlPointAt(i), spline.controlPointAt(i));
    // Natural ends: no curvature at the first and the last standard.
    const QPointF p0 = spline.controlPointAt(0), p1 = spline.controlPointAt(1), p2 = spline.controlPointAt(2);
    // A zero second difference of the first three control points means zero curvature at the first
    // standard.
    QVERIFY(qAbs((p0 - 2 * p1 + p2).x()) < 1e-12 && qAbs((p0 - 2 * p1 + p2).y()) < 1e-12);
    // C2 at the inner standard.
    const QPointF q1 = spline.controlPointAt(5), q2 = spline.controlPointAt(6);
    // The second difference at the end of segment one (points 1, 2, 3) must equal the one at the
    // start of segment two (points 4, 5, 6).
    const QPointF leftSecond = p1 - 2 * p2 + spline.controlPointAt(3);
    const QPointF rightSecond = spline.controlPointAt(4) - 2 * q1 + q2;
    QVERIFY(qAbs(leftSecond.x() - rightSecond.x()) < 1e-12 && qAbs(leftSecond.y() - rightSecond.y()) < 1e-12);
}

void TestInterpolatingFitters::splineRejectsMalformedData_data()
{
    QTest::addColumn<QString>("json");
    // The base data is 4 control points and 8 knots, one valid cubic segment. Each row spoils
    // exactly one thing: it is not JSON, has the wrong degree, dimension, point count or knot
    // count, holds a text value, has decreasing knots, or lacks the knots.
    const QString cp = "[0,0,1,1,2,2,3,3]";
    const QString kn = "[0,0,0,0,1,1,1,1]";
    QTest::newRow("not JSON") << "{";
    QTest::newRow("degree")
        << QString(R"({"degree":2,"dimension":2,"control_points":%1,"knots":%2})").arg(cp, kn);
    QTest::newRow("dimension")
        << QString(R"({"degree":3,"dimension":3,"control_points":%1,"knots":%2})").arg(cp, kn);
    QTest::newRow("control point count")
        << QString(R"({"degree":3,"dimension":2,"control_points":[0,0,1,1,2,2],"knots":%1})").arg(kn);
    QTest::newRow("knot count")
        << QString(R"({"degree":3,"dimension":2,"control_points":%1,"knots":[0,0,1,1]})").arg(cp);
    QTest::newRow("text value")
        << QString(R"({"degree":3,"dimension":2,"control_points":[0,0,1,"a",2,2,3,3],"knots":%1})").arg(kn);
    QTest::newRow("unsorted knots")
        << QString(R"({"degree":3,"dimension":2,"control_points":%1,"knots":[1,1,1,1,0,0,0,0]})").arg(cp);
    QTest::newRow("missing knots") << QString(R"({"degree":3,"dimension":2,"control_points":%1})").arg(cp);
}

void TestInterpolatingFitters::splineRejectsMalformedData()
{
    QFETCH(QString, json);
    NaturalCubicSplineFitter fitter;
    fitter.setParameterValue(2, json);
    QVERIFY(!fitter.resultValid());
    // Only result() logs the read error, so the warning is declared after resultValid() and before
    // result().
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Spline data could not be read:"));
    const auto f = fitter.result();
    QVERIFY(!f.first && !f.second);
}

QTEST_MAIN(TestInterpolatingFitters)
#include "tst_interpolatingfitters.moc"
