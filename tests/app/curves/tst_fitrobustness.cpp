#include "curves/fiveplcurvefitter.h"
#include "curves/fourplcurvefitter.h"
#include "curves/logisticoptimizer.h"
#include "curves/optimizewithrestarts.h"
#include "curves/polynomial.h"
#include "curves/polynomialcurvefitter.h"
#include "curvetestsupport.h"
#include "logging.h"

#include <QtTest>

#include <nlopt.hpp>

#include <cmath>
#include <memory>

using namespace curvetest;

namespace {

double sumOfSquares(const std::vector<double>& c, const QVector<QPointF>& samples)
{
    double sum = 0.0;
    for (const auto& p : samples) {
        const double r = p.y() - polynomial::imageFunction(p.x(), c);
        sum += r * r;
    }
    return sum;
}

// A badly scaled quadratic bowl: Nelder-Mead stops on its tolerance well
// before the budget, so a restart follows.
struct Bowl
{
    long evaluations = 0;
    long throwAfter = -1; // evaluation after which the objective fails, -1 never
};

double bowl(unsigned, const double* p, double*, void* data)
{
    auto* b = static_cast<Bowl*>(data);
    ++b->evaluations;
    if (b->throwAfter >= 0 && b->evaluations > b->throwAfter)
        throw nlopt::roundoff_limited();
    return 1e6 * (p[0] - 3.0) * (p[0] - 3.0) + (p[1] + 2.0) * (p[1] + 2.0) + (p[0] - 3.0) * (p[1] + 2.0);
}

// The logistic sum of squares written out per sample with std::pow.
struct Plain
{
    logistic::Model model;
    const QVector<QPointF>* samples;
    long evaluations = 0;
};

double plainObjective(unsigned, const double* p, double*, void* data)
{
    auto* d = static_cast<Plain*>(data);
    ++d->evaluations;
    return logistic::sse(d->model, p, *d->samples);
}

// The two runs and their restarts over the plain objective; the winner's vector.
std::vector<double> plainFit(logistic::Model model, const QVector<QPointF>& samples)
{
    const auto start = logistic::startVector(model, samples);
    std::vector<double> best;
    double bestValue = std::numeric_limits<double>::max();
    for (const auto algorithm : {nlopt::LN_NELDERMEAD, nlopt::LN_SBPLX}) {
        Plain data{model, &samples};
        nlopt::opt opt(algorithm, unsigned(start.size()));
        opt.set_min_objective(&plainObjective, &data);
        opt.set_xtol_rel(1e-7);
        std::vector<double> x = start;
        double value = 0.0;
        search::optimizeWithRestarts(opt, x, value, data.evaluations, 1000000, bestValue);
        if (value < bestValue) {
            bestValue = value;
            best = x;
        }
    }
    return best;
}

} // namespace

// Fits that must reach the same answer whatever the units of the data, and
// the data a fitter must refuse or leave out, with the reason.
class TestFitRobustness : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false")); }

    void polynomialAtAnyScale_data();
    void polynomialAtAnyScale();
    void polynomialReadBackWithSmallCoefficients_data();
    void polynomialReadBackWithSmallCoefficients();
    void restartErrorKeepsEarlierResult();
    void logisticAsThePlainObjective_data();
    void logisticAsThePlainObjective();
    void logisticLeavesOutNegativeConcentrations_data();
    void logisticLeavesOutNegativeConcentrations();
    void logisticSaysWhyTooFewPoints_data();
    void logisticSaysWhyTooFewPoints();
};

void TestFitRobustness::polynomialAtAnyScale_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<double>("xScale");
    QTest::addColumn<double>("yScale");
    for (int order = 1; order <= 3; ++order) {
        for (double xScale : {1e-9, 1.0, 1e9}) {
            for (double yScale : {1e-9, 1.0, 1e9})
                QTest::addRow("order %d, x %g, y %g", order, xScale, yScale) << order << xScale << yScale;
        }
    }
}

void TestFitRobustness::polynomialAtAnyScale()
{
    QFETCH(int, order);
    QFETCH(double, xScale);
    QFETCH(double, yScale);
    // The ELISA standards in units of about 1, then the same data in other units.
    QVector<QPointF> base;
    for (const auto& p : fixturePoints(fixture("elisa_duplicates")))
        base.append(QPointF(p.x() / 100.0, p.y()));
    QVector<QPointF> samples;
    for (const auto& p : base)
        samples.append(QPointF(p.x() * xScale, p.y() * yScale));
    // Least squares in the base units, carried over exactly: the optimum of
    // the scaled data has yScale² times the base's sum of squares.
    const double exact = sumOfSquares(leastSquares(base, order), base) * yScale * yScale;

    PolynomialCurveFitter fitter{unsigned(order)};
    QVERIFY(fitter.fit(samples));
    const auto f = fitter.result();
    QVERIFY(f.first && f.second);
    double ours = 0.0;
    for (const auto& p : samples)
        ours += (p.y() - (*f.first)(p.x())) * (p.y() - (*f.first)(p.x()));
    QVERIFY2(qAbs(ours - exact) <= 1e-6 * exact,
             qPrintable(QStringLiteral("SSE %1, least squares %2").arg(ours).arg(exact)));
    QVERIFY(qAbs(fitter.parameter(order + 2).value.toDouble() - CurveFitter::calculateR2(samples, ours)) <
            1e-6);
    // A standard's fitted reading reads back to about its concentration.
    const double x = samples.at(8).x();
    QVERIFY2(qAbs((*f.second)((*f.first)(x)) - x) <= 1e-9 * x,
             qPrintable(QStringLiteral("read back %1 for %2").arg((*f.second)((*f.first)(x))).arg(x)));
}

void TestFitRobustness::polynomialReadBackWithSmallCoefficients_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QVector<QPointF>>("samples");
    // A cubic over 78 to 100,000 pg/ml: its x³ coefficient is about 1.5e-15.
    QVector<QPointF> cubic;
    const double noise[] = {0.02, -0.03, 0.025, -0.02, 0.03, -0.025, 0.02, -0.03, 0.04, -0.05, 0.03};
    int i = 0;
    for (double x :
         {78.0, 156.0, 312.0, 625.0, 1250.0, 2500.0, 5000.0, 10000.0, 20000.0, 50000.0, 100000.0}) {
        const double y = 0.1 + 3e-5 * x - 1.5e-10 * x * x + 0.5e-15 * x * x * x;
        cubic.append(QPointF(x, y + noise[i++]));
    }
    QTest::newRow("cubic, pg/ml") << 3 << cubic;
    // A parabola over concentrations up to ten million: x² coefficient about 5e-15.
    QVector<QPointF> quadratic;
    i = 0;
    for (double x : {1e5, 5e5, 1e6, 2e6, 4e6, 6e6, 8e6, 1e7}) {
        const double y = 0.2 + 2e-7 * x - 5e-15 * x * x;
        quadratic.append(QPointF(x, y + noise[i++]));
    }
    QTest::newRow("quadratic, large concentrations") << 2 << quadratic;
}

void TestFitRobustness::polynomialReadBackWithSmallCoefficients()
{
    QFETCH(int, order);
    QFETCH(QVector<QPointF>, samples);
    PolynomialCurveFitter fitter{unsigned(order)};
    QVERIFY(fitter.fit(samples));
    QVERIFY(qAbs(fitter.parameter(0).value.toDouble()) < 1e-12); // small in absolute terms
    QVERIFY(fitter.parameter(order + 2).value.toDouble() > 0.95);
    // Every standard lies in the range in which the inverse is unique.
    QVERIFY2(fitter.parameter(order + 3).value.toDouble() <= samples.first().x() &&
                 fitter.parameter(order + 4).value.toDouble() >= samples.last().x(),
             qPrintable(QStringLiteral("limits %1 to %2")
                            .arg(fitter.parameter(order + 3).value.toDouble())
                            .arg(fitter.parameter(order + 4).value.toDouble())));
    const auto f = fitter.result();
    QVERIFY(f.first && f.second);
    // The standards inside the range (those at its ends may round out of it).
    for (const auto& p : samples.mid(1, samples.size() - 2)) {
        const double back = (*f.second)((*f.first)(p.x()));

        QVERIFY2(qAbs(back - p.x()) <= 1e-6 * p.x(),
                 qPrintable(QStringLiteral("%1 reads back as %2").arg(p.x()).arg(back)));
    }
}

void TestFitRobustness::restartErrorKeepsEarlierResult()
{
    // Nelder-Mead over the bowl from the origin, searching with restarts
    // unless toBeat is NaN (then one plain run).
    struct Search
    {
        Bowl bowl;
        std::vector<double> x{0.0, 0.0};
        double value = 0.0;
        int restarts = -1;
        void run(double toBeat)
        {
            nlopt::opt opt(nlopt::LN_NELDERMEAD, 2);
            opt.set_min_objective(&::bowl, &bowl);
            opt.set_maxeval(1000000);
            opt.set_xtol_rel(1e-7);
            if (std::isnan(toBeat))
                opt.optimize(x, value);
            else
                restarts = search::optimizeWithRestarts(opt, x, value, bowl.evaluations, 1000000, toBeat);
        }
    };
    // The same run without failure: its first stop and its value.
    Search plain;
    plain.run(kNaN);
    QVERIFY(plain.bowl.evaluations < 1000000);

    // A numerical failure a few evaluations into the first restart.
    Search failing;
    failing.bowl.throwAfter = plain.bowl.evaluations + 5;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed in a restart: nlopt roundoff-limited"));
    failing.run(inf);
    QCOMPARE(failing.restarts, 0);
    QCOMPARE(failing.x, plain.x);
    QCOMPARE(failing.value, plain.value);

    // Without the failure the restarts go on and do not make it worse.
    Search again;
    again.run(inf);
    QVERIFY(again.restarts > 0);
    QVERIFY(again.value <= plain.value);

    // A run that stopped worse than an earlier run's result does not restart.
    Search beaten;
    beaten.run(plain.value / 2);
    QCOMPARE(beaten.restarts, 0);
    QCOMPARE(beaten.bowl.evaluations, plain.bowl.evaluations);
    QCOMPARE(beaten.x, plain.x);
}

void TestFitRobustness::logisticAsThePlainObjective_data()
{
    addReferenceRows();
}

void TestFitRobustness::logisticAsThePlainObjective()
{
    // The fitter's objective works per concentration on logarithms and
    // cached powers; its fit reads back as one over the formula as written.
    QFETCH(QString, dataSet);
    QFETCH(QString, model);
    const auto data = fixture(dataSet);
    const auto samples = fixturePoints(data);
    const auto fitter = makeLogistic(model);
    QVERIFY(fitter->fit(samples));
    const auto ours = *fitter->result().second;
    const auto p = plainFit(model == "4pl" ? logistic::Model::FourPL : logistic::Model::FivePL, samples);
    QHash<int, QVariant> values;
    for (int i = 0; i < int(p.size()); ++i)
        values.insert(i, p[size_t(i)]);
    const auto reference = makeLogistic(model);
    reference->setParameterValue(values);
    const auto theirs = *reference->result().second;
    const auto readBacks =
        data.value("models").toObject().value(model).toObject().value("read_back").toArray();
    for (const auto& v : readBacks) {
        const double y = v.toObject().value("y").toDouble();
        QVERIFY2(
            qAbs(ours(y) - theirs(y)) <= 1e-6 * qAbs(theirs(y)),
            qPrintable(QStringLiteral("y %1: %2, plain objective %3").arg(y).arg(ours(y)).arg(theirs(y))));
    }
}

void TestFitRobustness::logisticLeavesOutNegativeConcentrations_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("4PL") << "4pl";
    QTest::newRow("5PL") << "5pl";
}

void TestFitRobustness::logisticLeavesOutNegativeConcentrations()
{
    QFETCH(QString, model);
    const auto samples = fixturePoints(fixture("decreasing_zero_standard"));
    auto clean = makeLogistic(model);
    QVERIFY(clean->fit(samples));

    auto withNegative = samples;
    withNegative.insert(2, QPointF(-0.5, 1.9));
    auto fitter = makeLogistic(model);
    QTest::ignoreMessage(QtWarningMsg,
                         "Standard point (-0.5, 1.9) left out of the fit: the concentration is negative.");
    QVERIFY(fitter->fit(withNegative));
    QVERIFY(fitter->resultValid());
    for (int i = 0; i < fitter->parameterCount(); ++i)
        QCOMPARE(fitter->parameter(i).value, clean->parameter(i).value);
}

void TestFitRobustness::logisticSaysWhyTooFewPoints_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVector<QPointF>>("samples");
    QTest::addColumn<int>("left");
    const auto two = points({{1, 0.2}, {10, 1.5}});
    const auto three = points({{1, 0.2}, {10, 1.5}, {100, 2.4}});
    const auto fourWithNegative = points({{-1, 0.1}, {1, 0.2}, {10, 1.5}, {100, 2.4}});
    for (const char* model : {"4pl", "5pl"}) {
        QTest::addRow("%s, two points", model) << QString(model) << two << 2;
        QTest::addRow("%s, three points", model) << QString(model) << three << 3;
        QTest::addRow("%s, four points, one negative", model) << QString(model) << fourWithNegative << 3;
    }
}

void TestFitRobustness::logisticSaysWhyTooFewPoints()
{
    QFETCH(QString, model);
    QFETCH(QVector<QPointF>, samples);
    QFETCH(int, left);
    const auto fitter = makeLogistic(model);
    if (samples.first().x() < 0)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("left out of the fit: the concentration is negative"));
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("%1 cannot fit: it needs at least 4 standard "
                                                   "points and has %2.")
                                        .arg(fitter->name())
                                        .arg(left)));
    QVERIFY(!fitter->fit(samples));
    for (const auto& p : fitter->parameters())
        QVERIFY(!p.value.isValid());
}

QTEST_MAIN(TestFitRobustness)
#include "tst_fitrobustness.moc"
