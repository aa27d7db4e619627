/*
 * Tests the synchronous curve fitters and the helpers they share. Covered are the parameter
 * bookkeeping and its item model, the 4PL and 5PL fits, and the polynomial fits. The logistic fits
 * are checked against reference fixtures and known curves, along with their start vectors, inverse
 * functions and display limits. The polynomial fits are checked against a closed-form
 * least-squares solution, together with their root-finding inverses and the extrapolated ranges
 * those inverses are restricted to. Data-driven rows come from the curvetest support helpers, and
 * sse here is the common measure of fit quality.
 */
#include "curves/fiveplcurvefitter.h"
#include "curves/fourplcurvefitter.h"
#include "curves/logisticoptimizer.h"
#include "curves/naturalcubicsplinefitter.h"
#include "curves/polynomial.h"
#include "curves/polynomialcurvefitter.h"
#include "curvetestsupport.h"
#include "logging.h"

#include <QJsonObject>
#include <QQmlPropertyMap>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace curvetest;

namespace {

// Sum of squared residuals of f over the samples. A NaN image makes the sum NaN, so any later <=
// check on it fails.
double sse(const CurveFitter::Function& f, const QVector<QPointF>& samples)
{
    double sum = 0.0;
    for (const auto& p : samples)
        sum += (p.y() - f(p.x())) * (p.y() - f(p.x()));
    return sum;
}

} // namespace

class TestCurveFitters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false")); }

    void baseParameters();
    void baseRoutines();
    void parameterModel();

    void logisticAgainstReference_data();
    void logisticAgainstReference();
    void logisticStartAndFunctions();
    void fourPLFromFourStandards();
    void logisticLimits();
    void logisticAbortKeepsFinishedRun();
    void fitDropsNonFinitePoints();

    void polynomialAgainstClosedForm_data();
    void polynomialAgainstClosedForm();
    void polynomialInverses();
    void polynomialRanges_data();
    void polynomialRanges();
    void polynomialLimitsAndParameters();
};

void TestCurveFitters::baseParameters()
{
    FourPLCurveFitter fitter;
    QVERIFY(!fitter.resultValid());
    const auto* map = fitter.fittingProperties();
    // Six of the eight parameters are visible in the map: SSE, which is Internal, and Display
    // Limits are left out.
    QCOMPARE(map->keys().size(), 6);
    QVERIFY(map->contains(QStringLiteral("b (Hill\u2019s slope)")));
    QVERIFY(map->contains(QStringLiteral("R\u00b2")));
    QVERIFY(!map->contains("SSE"));
    QVERIFY(!map->contains("Display Limits"));
    // Each entry is a list of value and axis. The value is invalid before a fit, and c is on the X
    // axis.
    const auto entry = map->value("c (inflection)").toList();
    QCOMPARE(entry.size(), 2);
    QVERIFY(!entry.at(0).isValid());
    QCOMPARE(entry.at(1).toInt(), int(CurveFitter::X_Axis));

    QTest::ignoreMessage(QtWarningMsg, "Curve parameter index out of bounds.");
    // Both indices are outside the eight rows, and each out-of-range write logs its own warning.
    fitter.setParameterValue(8, 1.0);
    QTest::ignoreMessage(QtWarningMsg, "Curve parameter index out of bounds.");
    fitter.setParameterValue(-1, 1.0);

    // An out-of-range read returns a default parameter with an empty name, type Base, NoAxis and
    // an invalid value.
    const auto none = fitter.parameter(99);
    QVERIFY(none.name.isEmpty());
    QCOMPARE(none.type, CurveParameterModel::Base);
    QCOMPARE(none.axis, CurveFitter::NoAxis);
    QVERIFY(!none.value.isValid());

    FivePLCurveFitter five;
    for (int i = 0; i < five.parameterCount(); ++i)
        five.setParameterValue(i, 1.0);
    QSignalSpy spy(&five, &CurveFitter::fittingPropertiesChanged);
    // invalidate clears every value and emits fittingPropertiesChanged nine times.
    five.invalidate();
    QCOMPARE(spy.count(), 9);
    for (const auto& p : five.parameters())
        QVERIFY(!p.value.isValid());

    five.abortFitting();
    QVERIFY(five.aborted());
    // fit clears the abort flag on entry, even for empty input.
    five.fit({});
    QVERIFY(!five.aborted());
}

void TestCurveFitters::baseRoutines()
{
    // Samples with y of 1, 2 and 3 have mean 2 and a total sum of squares of 2. An SSE of 0.5
    // therefore gives 1 − 0.5 / 2 = 0.75.
    QCOMPARE(CurveFitter::calculateR2(points({{0, 1}, {1, 2}, {2, 3}}), 0.5), 0.75);
    QVERIFY(std::isnan(CurveFitter::calculateR2({}, 0.0)));
    int calls = 0;
    double argument = 0;
    // IC50 calls the inverse once, at the midpoint of the two asymptotes: (0.1 + 2.1) / 2 = 1.1.
    CurveFitter::calculateIC50(0.1, 2.1, [&](double y) {
        ++calls;
        argument = y;
        return y;
    });
    QCOMPARE(calls, 1);
    QCOMPARE(argument, 1.1);
    for (double x : {0.0, kNaN, inf, -inf})
        QVERIFY(std::isnan(CurveFitter::nullfunc(x)));
}

void TestCurveFitters::parameterModel()
{
    FourPLCurveFitter fitter;
    auto* model = fitter.parameterModel();
    // The model is a flat list of eight rows, and no row has children.
    QCOMPARE(model->rowCount(), 8);
    QCOMPARE(model->rowCount(model->index(0, 0)), 0);
    QCOMPARE(model->baseCount(), 4);
    QCOMPARE(model->derivedCount(), 2);
    // Row 4 is SSE, of type Internal.
    QCOMPARE(model->data(model->index(4, 0), CurveParameterModel::TypeRole).toInt(),
             int(CurveParameterModel::Internal));
    QCOMPARE(model->data(model->index(4, 0), CurveParameterModel::NameRole).toString(), QString("SSE"));
    QVERIFY(!model->data(model->index(0, 0), CurveParameterModel::ValueRole).isValid());

    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // Only ValueRole is writable. The write emits a single dataChanged for row 0, naming just that
    // role.
    QVERIFY(!model->setData(model->index(0, 0), 3.0, CurveParameterModel::NameRole));
    QVERIFY(!fitter.parameter(0).value.isValid());
    QVERIFY(model->setData(model->index(0, 0), 3.0, CurveParameterModel::ValueRole));
    QCOMPARE(fitter.parameter(0).value.toDouble(), 3.0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{CurveParameterModel::ValueRole});
    // Beyond the rows: refused without the fitter's warning (a warning would fail the test).
    QVERIFY(!model->setData(model->index(8, 0), 1.0, CurveParameterModel::ValueRole));
    // 257 is Qt::UserRole + 1, the first custom role.
    QCOMPARE(model->roleNames().value(257), QByteArray("type"));
}

void TestCurveFitters::logisticAgainstReference_data()
{
    addReferenceRows();
}

void TestCurveFitters::logisticAgainstReference()
{
    QFETCH(QString, dataSet);
    QFETCH(QString, model);
    const auto data = fixture(dataSet);
    QVERIFY2(!data.isEmpty(), "fixture missing");
    const auto samples = fixturePoints(data);
    const auto reference = data.value("models").toObject().value(model).toObject();

    auto fitter = makeLogistic(model);
    QVERIFY(fitter->fit(samples));
    QVERIFY(fitter->resultValid());
    const auto functions = fitter->result();
    QVERIFY(functions.first && functions.second);

    const double ours = sse(*functions.first, samples);
    const double theirs = reference.value("sse").toDouble();
    // Our SSE may beat the reference's but may exceed it by at most one part in a million.
    QVERIFY2(ours <= theirs * (1.0 + 1e-6),
             qPrintable(QStringLiteral("SSE %1, reference %2").arg(ours).arg(theirs)));

    // R² and IC50 follow from the fit.
    const int r2Index = model == "4pl" ? 5 : 6;
    QCOMPARE(fitter->parameter(r2Index).name, QStringLiteral("R\u00b2"));
    QVERIFY(qAbs(fitter->parameter(r2Index).value.toDouble() - CurveFitter::calculateR2(samples, ours)) <
            1e-9);
    QVERIFY(!fitter->parameter(r2Index - 1).value.isValid()); // SSE is never written
    const double a = fitter->parameter(0).value.toDouble(), d = fitter->parameter(3).value.toDouble();
    // IC50 is the inverse evaluated halfway between the asymptotes a and d.
    QCOMPARE(fitter->parameter(r2Index + 1).value.toDouble(), (*functions.second)((a + d) * 0.5));

    for (const auto& v : reference.value("read_back").toArray()) {
        const double y = v.toObject().value("y").toDouble();
        const double expected = v.toObject().value("x").toDouble();
        const double actual = (*functions.second)(y);
        // Read-back concentrations must agree with the reference to within 0.2 percent.
        QVERIFY2(qAbs(actual - expected) <= 2e-3 * qAbs(expected),
                 qPrintable(QStringLiteral("y %1: %2, reference %3").arg(y).arg(actual).arg(expected)));
        // The image of the concentration read back is the measured value.
        QVERIFY(qAbs((*functions.first)(actual)-y) <= 1e-9 * qAbs(y));
    }
}

void TestCurveFitters::fourPLFromFourStandards()
{
    // Four standards on a known curve are enough for its four parameters, and the fit
    // gives them back.
    const double a = 0.1, b = 1.5, c = 10.0, d = 2.0;
    // At x = c, the curve is at (a + d) / 2.
    const auto curve = [=](double x) { return (a - d) / (1.0 + std::pow(x / c, b)) + d; };
    QVector<QPointF> standards;
    for (double x : {1.0, 5.0, 20.0, 100.0})
        standards.append(QPointF(x, curve(x)));
    FourPLCurveFitter four;
    QVERIFY(four.fit(standards));
    QVERIFY(four.resultValid());
    const QList<double> expected{a, b, c, d};
    for (int i = 0; i < expected.size(); ++i) {
        const double actual = four.parameter(i).value.toDouble();
        // Each recovered parameter must be within a relative 1e-4 of its true value.
        QVERIFY2(qAbs(actual - expected.at(i)) <= 1e-4 * qAbs(expected.at(i)),
                 qPrintable(QStringLiteral("%1: %2, expected %3")
                                .arg(four.parameter(i).name)
                                .arg(actual)
                                .arg(expected.at(i))));
    }
}

void TestCurveFitters::logisticStartAndFunctions()
{
    FourPLCurveFitter four;
    // Three points on a straight line cannot be fitted by a 4PL, and a failed fit writes no
    // parameter values.
    QVERIFY(!four.fit(points({{1, 1}, {2, 2}, {3, 3}})));
    for (const auto& p : four.parameters())
        QVERIFY(!p.value.isValid());

    const auto falling = points({{1, 9}, {2, 7}, {4, 3}, {8, 1}});
    // The start slope is -1.2 for this falling set and 1.2 for the set with two samples at x = 5.
    // A 5PL start vector has five entries.
    QCOMPARE(logistic::startVector(logistic::Model::FourPL, falling)[1], -1.2);
    const auto tie = points({{5, 1}, {5, 3}, {6, 2}, {7, 2}});
    QCOMPARE(logistic::startVector(logistic::Model::FivePL, tie)[1], 1.2);
    QCOMPARE(logistic::startVector(logistic::Model::FivePL, tie).size(), size_t(5));
    const double bad[] = {2.0, 1.0, 1.0, 1.0};
    // The parameters in bad give an infinite SSE rather than a finite one.
    QCOMPARE(logistic::sse(logistic::Model::FourPL, bad, falling), inf);

    // 4PL with a = 0, b = 1.5, c = 10, d = 100: IC50 is c, edges of the inverse.
    const QHash<int, QVariant> values{{0, 0.0}, {1, 1.5}, {2, 10.0}, {3, 100.0}};
    four.setParameterValue(values);
    auto f = four.result();
    QVERIFY(f.first && f.second);
    // The image at 0 is a = 0, and a negative x gives NaN.
    QCOMPARE((*f.first)(0.0), 0.0);
    QVERIFY(std::isnan((*f.first)(-1.0)));
    // The inverse at the midpoint 50 is c = 10. At a it is 0, at d it is infinite, and beyond d it
    // is NaN.
    QVERIFY(qAbs((*f.second)(50.0) - 10.0) < 1e-12);
    QCOMPARE((*f.second)(0.0), 0.0);
    QCOMPARE((*f.second)(100.0), inf);
    QVERIFY(std::isnan((*f.second)(120.0)));

    // 5PL IC50 = c * (2^(1/g) - 1)^(1/b).
    FivePLCurveFitter five;
    five.setParameterValue(QHash<int, QVariant>{{0, 0.0}, {1, 1.5}, {2, 10.0}, {3, 100.0}, {4, 2.0}});
    const auto g = five.result();
    // With g = 2, IC50 is 10 · (√2 − 1)^(1/1.5).
    QVERIFY(qAbs((*g.second)(50.0) - 10.0 * std::pow(std::pow(2.0, 0.5) - 1.0, 1.0 / 1.5)) < 1e-12);
}

void TestCurveFitters::logisticLimits()
{
    FourPLCurveFitter four;
    // Before any parameters are set, limits are an empty rectangle.
    QCOMPARE(four.limits(4), QRectF(0, 0, 0, 0));
    four.setParameterValue(QHash<int, QVariant>{{0, 0.1}, {1, 1.5}, {2, 10.0}, {3, 3.2}});
    // The slope falls under a tenth of D(c) after 11 halvings and 2 doublings.
    const QRectF r = four.limits(4);
    // 10 / 2¹¹ is the left edge after 11 halvings of c.
    QCOMPARE(r.x(), 10.0 / (1 << 11));
    QCOMPARE(r.x() + r.width(), 40.0); // the inverse of 4 (above d) is NaN
    QCOMPARE(r.y(), 4.0);              // ceil(3.2), capped by yMax
    QCOMPARE(r.y() - r.height(), 0.0); // floor(0.1)
    // yMax = 2 caps the top. The right edge is where the curve reaches 2: c · ((d − a) / (d − y) −
    // 1)^(1/b) = 10 · (3.1 / 1.2 − 1)^(1/1.5).
    const QRectF capped = four.limits(2.0);
    QCOMPARE(capped.y(), 2.0);
    QVERIFY(qAbs(capped.x() + capped.width() - 10.0 * std::pow(3.1 / 1.2 - 1.0, 1 / 1.5)) < 1e-9);

    // A flat curve stops both searches at c.
    four.setParameterValue(QHash<int, QVariant>{{0, 1.0}, {1, 1.5}, {2, 10.0}, {3, 1.0}});
    const QRectF flat = four.limits(4);
    QCOMPARE(flat.x(), 10.0);
    QCOMPARE(flat.width(), 0.0);
}

void TestCurveFitters::logisticAbortKeepsFinishedRun()
{
    // Abort raised before the fit: the flag is lowered by fit(), so the fit runs.
    FourPLCurveFitter fitter;
    fitter.abortFitting();
    const auto data = fixturePoints(fixture("elisa_duplicates"));
    QVERIFY(fitter.fit(data));

    // Abort during the optimisation: both runs stop, nothing is written.
    std::atomic<bool> aborted{true};
    // Each of the two runs logs a forced-stop warning, and then no algorithm succeeded.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed: nlopt forced stop"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed: nlopt forced stop"));
    QTest::ignoreMessage(QtWarningMsg, "No algorithm could fit the data.");
    // The flag is already set when minimise begins. Each run stops after one evaluation, and best
    // of -1 means no run is chosen.
    const auto result = logistic::minimise(logistic::Model::FourPL, data, aborted);
    QCOMPARE(result.best, -1);
    QCOMPARE(result.runs.size(), size_t(2));
    QCOMPARE(result.runs[0].evaluations, 1);
}

void TestCurveFitters::fitDropsNonFinitePoints()
{
    auto samples = fixturePoints(fixture("elisa_duplicates"));
    FourPLCurveFitter clean;
    QVERIFY(clean.fit(samples));
    auto withGaps = samples;
    // One point with a NaN x and one with a NaN y. Each is dropped with its own warning, and the
    // fit must match the clean one.
    withGaps.insert(3, QPointF(kNaN, 0.5));
    withGaps.append(QPointF(20.0, kNaN));
    FourPLCurveFitter fitter;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out of the fit"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out of the fit"));
    QVERIFY(fitter.fit(withGaps));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fitter.parameter(i).value.toDouble(), clean.parameter(i).value.toDouble());

    // The spline sorts its points; a NaN never reaches the sort.
    NaturalCubicSplineFitter spline;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out of the fit"));
    // The point with a NaN x is dropped before sorting, and the remaining three still give a valid
    // spline.
    QVERIFY(spline.fit(points({{1, 1}, {kNaN, 5}, {2, 2}, {3, 4}})));
    QVERIFY(spline.resultValid());
}

void TestCurveFitters::polynomialAgainstClosedForm_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QVector<QPointF>>("samples");
    const auto elisa = fixturePoints(fixture("elisa_duplicates"));
    // For orders two and three, x is divided by 100.
    QVector<QPointF> scaled;
    for (const auto& p : elisa)
        scaled.append(QPointF(p.x() / 100.0, p.y()));
    QTest::newRow("linear, three points") << 1 << points({{1, 3}, {2, 5.2}, {3, 6.9}});
    QTest::newRow("linear, ELISA") << 1 << elisa;
    QTest::newRow("quadratic, ELISA") << 2 << scaled;
    QTest::newRow("cubic, ELISA") << 3 << scaled;
    QTest::newRow("quadratic, falling") << 2 << points({{0, 10}, {1, 6.1}, {2, 3.9}, {3, 2.2}, {4, 1.1}});
}

void TestCurveFitters::polynomialAgainstClosedForm()
{
    QFETCH(int, order);
    QFETCH(QVector<QPointF>, samples);
    PolynomialCurveFitter fitter{static_cast<unsigned>(order)};
    QVERIFY(fitter.fit(samples));
    // leastSquares gives the exact coefficients. Our SSE may exceed the exact SSE only by a
    // relative 1e-6 plus 1e-12, which allows for an exact zero.
    const auto c = leastSquares(samples, order);
    double exact = 0.0;
    for (const auto& p : samples) {
        const double r = p.y() - polynomial::imageFunction(p.x(), c);
        exact += r * r;
    }
    const auto f = fitter.result();
    QVERIFY(f.first);
    const double ours = sse(*f.first, samples);
    QVERIFY2(ours <= exact * (1.0 + 1e-6) + 1e-12,
             qPrintable(QStringLiteral("SSE %1, exact %2").arg(ours).arg(exact)));
    const auto coefficients = *fitter.coefficients();
    // Coefficients are compared against the largest exact coefficient by magnitude. The tolerance
    // is 1e-3 of it, so small coefficients are not held to a relative bound.
    const double scale =
        *std::max_element(c.begin(), c.end(), [](double a, double b) { return qAbs(a) < qAbs(b); });
    for (size_t k = 0; k < c.size(); ++k)
        QVERIFY2(qAbs(coefficients[k] - c[k]) <= 1e-3 * qAbs(scale),
                 qPrintable(QStringLiteral("c[%1] %2, exact %3").arg(k).arg(coefficients[k]).arg(c[k])));
    // An order-n fit has n + 1 coefficients, then SSE, which is never written, then R².
    QVERIFY(qAbs(fitter.parameter(order + 2).value.toDouble() - CurveFitter::calculateR2(samples, ours)) <
            1e-6);
    QVERIFY(!fitter.parameter(order + 1).value.isValid()); // SSE
}

void TestCurveFitters::polynomialInverses()
{
    using namespace polynomial;
    // Coefficients run from the constant upward, so 1 + 2x = 9 gives x = 4. A zero slope gives
    // NaN.
    QCOMPARE(inverseLinearImageFunction(9, {1, 2}), 4.0);
    QVERIFY(std::isnan(inverseLinearImageFunction(9, {1, 0})));
    // x² - 2x + 1 = y: double root at y = 0, none below.
    QCOMPARE(inverseQuadraticImageFunction(0, {1, -2, 1}), std::vector<double>{1.0});
    QVERIFY(inverseQuadraticImageFunction(-1, {1, -2, 1}).empty());
    QVERIFY(std::isnan(inverseRestrictedQuadraticImageFunction(-1, {1, -2, 1}, {-inf, inf})));
    QCOMPARE(inverseQuadraticImageFunction(4, {0, 0, 1}), (std::vector<double>{-2.0, 2.0}));
    // The restricted inverse accepts only a single root inside the range. For x² = 4, the range
    // [0, 10] keeps 2, while [-10, 10] holds both roots and gives NaN.
    QCOMPARE(inverseRestrictedQuadraticImageFunction(4, {0, 0, 1}, {0, 10}), 2.0);
    QVERIFY(std::isnan(inverseRestrictedQuadraticImageFunction(4, {0, 0, 1}, {-10, 10})));

    // (x-1)(x-2)(x-3) = x³ - 6x² + 11x - 6: three roots.
    auto roots = inverseCubicImageFunction(0, {-6, 11, -6, 1});
    std::sort(roots.begin(), roots.end());
    QCOMPARE(roots.size(), size_t(3));
    for (int i = 0; i < 3; ++i)
        QVERIFY(qAbs(roots[size_t(i)] - (i + 1)) < 1e-9);
    // Restricting to [1.5, 2.5] picks the middle root, 2.
    QVERIFY(qAbs(inverseRestrictedCubicImageFunction(0, {-6, 11, -6, 1}, {1.5, 2.5}) - 2.0) < 1e-9);
    // x³ = 8: one real root.
    const auto single = inverseCubicImageFunction(8, {0, 0, 0, 1});
    QCOMPARE(single.size(), size_t(1));
    QVERIFY(qAbs(single[0] - 2.0) < 1e-12);
    // (x-1)²(x+2) = x³ - 3x + 2: double root.
    const auto twice = inverseCubicImageFunction(0, {2, -3, 0, 1});
    QCOMPARE(twice.size(), size_t(2));
    QVERIFY(qAbs(twice[0] + 2.0) < 1e-9 && qAbs(twice[1] - 1.0) < 1e-9);
    // A zero leading coefficient yields no roots. A restricted cubic given three coefficients
    // yields NaN.
    QVERIFY(inverseCubicImageFunction(0, {2, -3, 0, 0}).empty());
    QVERIFY(std::isnan(inverseRestrictedCubicImageFunction(0, {2, -3, 0}, {-inf, inf})));

    // minmax of no values has a NaN minimum.
    QVERIFY(std::isnan(ranges::minmax({}).min));
    QCOMPARE(ranges::minmax({3, 1, 2}).max, 3.0);
}

void TestCurveFitters::polynomialRanges_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<std::vector<double>>("c");
    QTest::addColumn<std::vector<double>>("xs");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    // y = -(x - 5)² + 25 = -x² + 10x: vertex at 5.
    const std::vector<double> hill{0, 10, -1};
    QTest::newRow("quadratic, all left of the vertex")
        << 2 << hill << std::vector<double>{1, 2, 3} << -inf << 5.0;
    QTest::newRow("quadratic, all right") << 2 << hill << std::vector<double>{6, 7, 9} << 5.0 << inf;
    QTest::newRow("quadratic, more left") << 2 << hill << std::vector<double>{1, 2, 6} << -inf << 6.0;
    QTest::newRow("quadratic, more right") << 2 << hill << std::vector<double>{1, 6, 7} << 1.0 << inf;
    QTest::newRow("quadratic, balanced") << 2 << hill << std::vector<double>{1, 9} << 1.0 << 9.0;
    QTest::newRow("quadratic, standard at the vertex")
        << 2 << hill << std::vector<double>{1, 5} << -inf << 5.0;
    // x³ - 6x² + 9x: turning points 1 and 3.
    const std::vector<double> wave{0, 9, -6, 1};
    QTest::newRow("cubic, all left") << 3 << wave << std::vector<double>{-1, 0, 0.5} << -inf << 1.0;
    QTest::newRow("cubic, all between") << 3 << wave << std::vector<double>{1.5, 2, 2.5} << 1.0 << 3.0;
    QTest::newRow("cubic, all right") << 3 << wave << std::vector<double>{4, 5} << 3.0 << inf;
    QTest::newRow("cubic, mostly left") << 3 << wave << std::vector<double>{0, 0.5, 2} << -inf << 2.0;
    QTest::newRow("cubic, mostly right") << 3 << wave << std::vector<double>{2, 4, 5} << 2.0 << inf;
    // x³ + x has no turning point, so the range is just the standards' span, 1 to 4.
    QTest::newRow("cubic, no turning point")
        << 3 << std::vector<double>{0, 1, 0, 1} << std::vector<double>{1, 4} << 1.0 << 4.0;
}

void TestCurveFitters::polynomialRanges()
{
    QFETCH(int, order);
    QFETCH(std::vector<double>, c);
    QFETCH(std::vector<double>, xs);
    QFETCH(double, lo);
    QFETCH(double, hi);
    const auto start = ranges::minmax(xs);
    // The range starts from the standards' own minimum and maximum, and is then widened according
    // to the turning points.
    const auto range = order == 2 ? polynomial::extrapolateQuadraticFunctionRange(start, xs, c)
                                  : polynomial::extrapolateCubicFunctionRange(start, xs, c);
    QCOMPARE(range.min, lo);
    QCOMPARE(range.max, hi);
}

void TestCurveFitters::polynomialLimitsAndParameters()
{
    PolynomialCurveFitter linear(1);
    // A linear fit has two coefficients plus SSE and R², which makes four parameters.
    QCOMPARE(linear.parameterCount(), 4);
    QCOMPARE(linear.formulaSource(), QString("poly1"));
    QCOMPARE(linear.limits(4), QRectF(0, 0, 0, 0));
    linear.setParameterValue(0, 2.0);
    linear.setParameterValue(1, 1.0);
    QCOMPARE(linear.limits(4), QRectF(0, 4, 1.5, 4));

    PolynomialCurveFitter cubic(3);
    QStringList names;
    for (const auto& p : cubic.parameters())
        names << p.name;
    // The cubic's parameters add lower and upper concentration limits after R².
    QCOMPARE(names,
             QStringList({"a", "b", "c", "d", "SSE", "R\u00b2", "Lower Conc. Limit", "Upper Conc. Limit"}));
    QCOMPARE(cubic.parameterModel()->baseCount(), 4);

    // Hand-entered quadratic without limits: range [0, 0].
    PolynomialCurveFitter quadratic(2);
    quadratic.setParameterValue(QHash<int, QVariant>{{0, 1.0}, {1, 0.0}, {2, 0.0}});
    const auto f = quadratic.result();
    QVERIFY(f.second);
    QVERIFY(std::isnan((*f.second)(4.0)));
    QCOMPARE((*f.second)(0.0), 0.0);

    // Order 4 warns that it has no inverse. Its result has an image function but no inverse, and
    // its limits are empty.
    QTest::ignoreMessage(
        QtWarningMsg,
        "PolynomialCurveFitter cannot generate an inverse function for polynomial of order > 3");
    PolynomialCurveFitter quartic(4);
    QCOMPARE(quartic.parameterCount(), 7);
    for (int i = 0; i < 5; ++i)
        quartic.setParameterValue(i, 1.0);
    QVERIFY(quartic.result().first && !quartic.result().second);
    QCOMPARE(quartic.limits(4), QRectF(0, 0, 0, 0));

    PolynomialCurveFitter one(1);
    // One point is not enough for a straight-line fit.
    QVERIFY(!one.fit(points({{1, 1}})));
}

QTEST_MAIN(TestCurveFitters)
#include "tst_curvefitters.moc"
