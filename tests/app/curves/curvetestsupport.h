/*
 * Builds inputs for the curve tests: point lists, a polynomial least-squares reference, the choice
 * of logistic fitter, and data-driven rows over the fixture files along with the loading of those
 * files. makeCurveBench wires a one-row plate, its data tables, one measurement and a
 * StandardCurve together. refreshed() then drives the curve until it is no longer stale or a time
 * bound passes.
 */
#pragma once

// Shared by the curve tests: point lists, the reference fixtures and a plate
// with a standard curve.

#include "curves/fiveplcurvefitter.h"
#include "curves/fourplcurvefitter.h"
#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "testsourcedir.h"
#include "testtime.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QVector>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace curvetest {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Pairs become points in list order; for example, points({{1, 2}, {3, 4}}) gives (1,2), (3,4).
inline QVector<QPointF> points(std::initializer_list<std::pair<double, double>> list)
{
    QVector<QPointF> result;
    for (const auto& p : list)
        result.append(QPointF(p.first, p.second));
    return result;
}

// Closed-form least squares through the normal equations (Gaussian elimination).
inline std::vector<double> leastSquares(const QVector<QPointF>& samples, int order)
{
    // Fits y = c[0] + c[1]x + ... + c[order]x^order. Row r of the augmented matrix sums x^(r+c) in
    // each column and x^r*y on the right. Example, order 1 through (0,1) and (1,3): the matrix is
    // [[2,1|4],[1,1|3]], elimination gives [0,0.5|1], so c = {1, 2}, which is y = 1 + 2x.
    const int n = order + 1;
    std::vector<std::vector<double>> m(static_cast<size_t>(n),
                                       std::vector<double>(static_cast<size_t>(n + 1), 0.0));
    for (const auto& p : samples) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c)
                m[size_t(r)][size_t(c)] += std::pow(p.x(), r + c);
            m[size_t(r)][size_t(n)] += std::pow(p.x(), r) * p.y();
        }
    }
    for (int k = 0; k < n; ++k) {
        for (int r = k + 1; r < n; ++r) {
            const double f = m[size_t(r)][size_t(k)] / m[size_t(k)][size_t(k)];
            for (int c = k; c <= n; ++c)
                m[size_t(r)][size_t(c)] -= f * m[size_t(k)][size_t(c)];
        }
    }
    std::vector<double> c(static_cast<size_t>(n));
    for (int k = n - 1; k >= 0; --k) {
        double s = m[size_t(k)][size_t(n)];
        for (int j = k + 1; j < n; ++j)
            s -= m[size_t(k)][size_t(j)] * c[size_t(j)];
        c[size_t(k)] = s / m[size_t(k)][size_t(k)];
    }
    return c;
}

// "4pl" or "5pl".
inline std::unique_ptr<CurveFitter> makeLogistic(const QString& model)
{
    // Any string other than "4pl" gives the five-parameter fitter.
    if (model == "4pl")
        return std::make_unique<FourPLCurveFitter>();
    return std::make_unique<FivePLCurveFitter>();
}

// Data rows "dataSet" and "model" for every reference data set and logistic model.
inline void addReferenceRows()
{
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("model");
    // Three data sets times two models give six rows, named for example "elisa_duplicates 4pl".
    for (const char* set : {"elisa_duplicates", "decreasing_zero_standard", "dilution_series"}) {
        for (const char* model : {"4pl", "5pl"})
            QTest::addRow("%s %s", set, model) << QString(set) << QString(model);
    }
}

// A data set of fixtures/ with its reference fits.
inline QJsonObject fixture(const QString& name)
{
    QFile file(QStringLiteral(QEL_TEST_SOURCE_DIR "/fixtures/%1.json").arg(name));
    // A missing or unreadable file gives an empty object, and so does text that is not a JSON
    // object.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QVector<QPointF> fixturePoints(const QJsonObject& data)
{
    // Points pair the "x" and "y" arrays by index; without an "x" array the result is empty.
    const auto xs = data.value("x").toArray();
    const auto ys = data.value("y").toArray();
    QVector<QPointF> result;
    for (int i = 0; i < xs.size(); ++i)
        result.append(QPointF(xs.at(i).toDouble(), ys.at(i).toDouble()));
    return result;
}

// A standard: (known concentration, value of well 1, value of well 2).
using Standard = std::tuple<QVariant, double, double>;

// Concentrations 1, 2 and 4 have well means 10, 20 and 40, so each mean value is ten times its
// concentration.
inline const QList<Standard> threeStandards{{1.0, 9.0, 11.0}, {2.0, 19.0, 21.0}, {4.0, 39.0, 41.0}};

// A plate of one row: two wells per standard, then one well per sample, with
// absorbance values, no data reduction steps and a curve over the standards.
struct CurveBench
{
    QSharedPointer<Plate> plate;
    QSharedPointer<DataCollectionModel> tables;
    QSharedPointer<DataModel> standards; // named "Standards"
    QSharedPointer<DataModel> samples;   // only when there are samples
    QSharedPointer<StandardCurve> curve;

    // This is the plate's current model, which makeCurveBench points at the measurement it
    // appends.
    QSharedPointer<DataModel> measured() const { return plate->currentMeasurementModel(); }
    // Gives the data of the given role for one well, indexed as makeCurveBench laid the wells out.
    QVariant result(int well, int role) const { return measured()->data(measured()->index(well), role); }
};

// Wells follow the value order: each standard's two wells, then one well per sample. With
// threeStandards and samples {15}, the values are 9, 11, 19, 21, 39, 41, 15 on a 1×7 layout; wells
// 0–5 hold standard rows 0–2 in pairs, and well 6 holds sample row 0.
inline CurveBench makeCurveBench(const QList<Standard>& standards, const QList<double>& samples,
                                 StandardCurve::FittingMode mode = StandardCurve::PointToPoint)
{
    CurveBench b;
    b.plate = new_shared<Plate>();
    b.tables = new_shared<DataCollectionModel>();
    b.standards = new_shared<DataModel>(DataModel::Known);
    b.standards->setName(QStringLiteral("Standards"));
    b.tables->append(b.standards);
    // With no samples there is no Unknown table, and samples stays null.
    if (!samples.isEmpty()) {
        b.samples = new_shared<DataModel>(DataModel::Unknown);
        b.tables->append(b.samples);
    }
    QList<double> values;
    for (const auto& s : standards)
        values << std::get<1>(s) << std::get<2>(s);
    values << samples;
    b.plate->setLayout(new_shared<PlateWellData>(1, int(values.size())));
    const auto layout = b.plate->layout();
    int well = 0;
    for (int row = 0; row < standards.size(); ++row) {
        layout->assign(well++, b.standards, row);
        layout->assign(well++, b.standards, row);
        b.standards->setData(b.standards->index(row), std::get<0>(standards.at(row)),
                             DataRoles::KnownConcentrationRole);
    }
    // The unit is set on the first standard's row only.
    if (!standards.isEmpty())
        b.standards->setData(b.standards->index(0), QStringLiteral("ng/ml"),
                             DataRoles::ConcentrationUnitRole);
    for (int row = 0; row < samples.size(); ++row)
        layout->assign(well++, b.samples, row);
    const auto reduction = b.plate->dataReduction();
    // Every reduction step is switched off before the reduction gets its source and plate.
    for (auto* step : reduction->steps())
        step->setEnabled(false);
    reduction->setSource(b.tables);
    reduction->setPlate(b.plate);
    b.plate->startMeasurements();
    b.plate->measurements()->append(new_shared<Measurement>(values, QDateTime::currentDateTime(),
                                                            Measurement::Absorbance, Measurement::Auto));
    b.plate->setCurrentMeasurementIndex(0);

    b.curve = new_shared<StandardCurve>();
    b.curve->setPlate(b.plate);
    b.curve->setStandardsModel(b.standards);
    b.curve->setFittingMode(mode);
    return b;
}

// Refreshes the curve and waits until it is fresh.
inline bool refreshed(const CurveBench& b)
{
    // If the curve is no longer stale right after forceRefresh, the result is true at once.
    // Otherwise it waits up to waitBound() for a new staleChanged emission and returns whether one
    // came.
    QSignalSpy fresh(b.curve.data(), &StandardCurve::staleChanged);
    b.curve->forceRefresh();
    return !b.curve->isStale() || fresh.wait(qel::test::waitBound());
}

} // namespace curvetest
