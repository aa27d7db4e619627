/*
 * Tests the standard curve over a bench that makeCurveBench builds from a plate, a standards model
 * and sample readings. Each test changes the bench or the curve, refreshes, and checks the fitted
 * points, the bench's per-well results and the curve's own concentration methods. The tests cover
 * which changes make the curve stale, how several refresh calls collapse into one rebuild, and how
 * fitting mode and parameter source act on the fitter. They also cover how the curve is stored and
 * read back, including version 2 content, and the reason the curve gives when it has no curve.
 * Waits on staleChanged allow for a rebuild that finishes after refresh returns.
 */
#include "curves/asynccurvefitter.h"
#include "curves/fourplcurvefitter.h"
#include "curves/standardcurve.h"
#include "curves/standardstablemodel.h"
#include "curvetestsupport.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "serialization/unserializationhelper.h"
#include "testtime.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlPropertyMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace curvetest;
using Bench = CurveBench;

// Registers QList<Standard> as a metatype so that QTest::addColumn and QFETCH can pass lists of
// standards as row data in saysWhyThereIsNoCurve.
Q_DECLARE_METATYPE(QList<curvetest::Standard>)

namespace {

// The curve as read back from its stored form, over the bench's plate and standards.
QSharedPointer<StandardCurve> reloaded(const Bench& b, const StandardCurve& curve)
{
    // The plate and standards are put in the helper's cache under their uuids before reading, so
    // the stored references resolve to the bench's own objects and the copy fits the same data.
    const QJsonObject content = curve.serializeContent(Serializeable::AllContent).toObject();
    UnserializationHelper context;
    context.addCachedObject(b.plate->uuid(), b.plate);
    context.addCachedObject(b.standards->uuid(), b.standards);
    auto copy = new_shared<StandardCurve>();
    // Reads the content as format version 3; readsOlderVersion passes 2 to exercise the older
    // layout.
    copy->unserializeContent(context, content, 3, Serializeable::AllContent);
    return copy;
}

} // namespace

class TestStandardCurve : public QObject
{
    Q_OBJECT
private slots:
    // Turns off debug and info output for the logging category, so the test log keeps only
    // warnings and errors, which the tests expect through ignoreMessage.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
    }

    void fitWritesConcentrations();
    void unconvertibleDilutionGivesNoConcentration();
    void dilutionChangeRewritesWithoutRefit();
    void displayLimit();
    void rowWithoutKnownConcentration();
    void staleOnlyOnRelevantChanges();
    void fittingModeAndParameterSource();
    void refreshCoalesces();
    void storedRoundTrip();
    void readsOlderVersion();
    void standardsTableIdentity();
    void choosingAMethodFitsAtOnce_data();
    void choosingAMethodFitsAtOnce();
    void saysWhyThereIsNoCurve_data();
    void saysWhyThereIsNoCurve();
    void outOfRangeStandardIsLeftOut_data();
    void outOfRangeStandardIsLeftOut();
    void flatCurveSaysWhy_data();
    void flatCurveSaysWhy();
};

void TestStandardCurve::fitWritesConcentrations()
{
    // A new bench's curve has not been fitted yet, so it starts stale.
    Bench b = makeCurveBench(threeStandards, {30.0, 15.0, 100.0});
    QVERIFY(b.curve->isStale());
    QVERIFY(refreshed(b));
    // Each point pairs a known concentration with the mean of its replicates; for example, the
    // second standard's readings 19 and 21 give the point (2, 20).
    QCOMPARE(b.curve->standardPoints(), (QVector<QPointF>{{1, 10}, {2, 20}, {4, 40}}));
    // Result rows 0 to 5 are the three standards' two wells each, so the first sample is row 6.
    // Its reading 30 lies between 20 and 40, which gives 2 + (30 − 20) / 20 × 2 = 3.
    QCOMPARE(b.result(6, DataRoles::ConcentrationRole).toDouble(), 3.0);
    QCOMPARE(b.result(6, DataRoles::DisplayConcentrationRole).toString(), QString("3"));
    QCOMPARE(b.result(7, DataRoles::DisplayConcentrationRole).toString(), QString("1.5"));
    // A reading of 100 lies above the top standard and still gives 10, so the last segment is
    // extended past the standards and not clamped.
    QCOMPARE(b.result(8, DataRoles::ConcentrationRole).toDouble(), 10.0);
    QCOMPARE(b.result(6, DataRoles::ConcentrationUnitRole).toString(), QString("ng/ml"));
    QCOMPARE(b.curve->concentration(30.0), 3.0);
    QCOMPARE(b.curve->concentration(std::vector<double>{10.0, 40.0}), (std::vector<double>{1.0, 4.0}));
    // standardCurveFunction maps the other way, from concentration to reading, so 3 gives back 30.
    QCOMPARE(b.curve->standardCurveFunction()(3.0), 30.0);
}

void TestStandardCurve::unconvertibleDilutionGivesNoConcentration()
{
    // Both samples read 30. Only the first is given a dilution factor that cannot be read as a
    // number.
    Bench b = makeCurveBench(threeStandards, {30.0, 30.0});
    b.samples->setData(b.samples->index(0), QStringLiteral("n/a"), DataRoles::DilutionFactorRole);
    QVERIFY(refreshed(b));
    // NaN is shown as "---". The second sample, at row 7, still comes out as 3, so one bad factor
    // affects only its own row.
    QVERIFY(std::isnan(b.result(6, DataRoles::ConcentrationRole).toDouble()));
    QCOMPARE(b.result(6, DataRoles::DisplayConcentrationRole).toString(), QString("---"));
    QCOMPARE(b.result(7, DataRoles::ConcentrationRole).toDouble(), 3.0);
}

void TestStandardCurve::dilutionChangeRewritesWithoutRefit()
{
    Bench b = makeCurveBench(threeStandards, {30.0});
    QVERIFY(refreshed(b));
    QSignalSpy stale(b.curve.data(), &StandardCurve::staleChanged);
    QSignalSpy source(b.curve.data(), &StandardCurve::sourceDataChanged);
    // A dilution change emits sourceDataChanged but not staleChanged, so results are rewritten
    // from the existing fit. Reading 30 gives 3 and × 10 gives 30.
    b.samples->setData(b.samples->index(0), 10.0, DataRoles::DilutionFactorRole);
    QCOMPARE(stale.count(), 0);
    QCOMPARE(source.count(), 1);
    QCOMPARE(b.result(6, DataRoles::ConcentrationRole).toDouble(), 30.0);
}

void TestStandardCurve::displayLimit()
{
    // With two standards the curve maps each reading to the same concentration, and the samples
    // start at row 4, after four standard wells.
    Bench b = makeCurveBench({{10.0, 10.0, 10.0}, {50.0, 50.0, 50.0}}, {120.0, 60.0});
    b.curve->setMaxExtrapolationFactor(2.0);
    QVERIFY(refreshed(b));
    // The display limit is the extrapolation factor times the top concentration: 2 × 50 = 100.
    QCOMPARE(b.curve->maxDisplayConcentration(), 100.0);
    QCOMPARE(b.result(4, DataRoles::ConcentrationRole).toDouble(), 120.0);
    // The stored concentration stays 120, and only the displayed text is capped as ">100".
    QCOMPARE(b.result(4, DataRoles::DisplayConcentrationRole).toString(), QString(">100"));
    QCOMPARE(b.result(5, DataRoles::DisplayConcentrationRole).toString(), QString("60"));
}

void TestStandardCurve::rowWithoutKnownConcentration()
{
    // The second standard has no known concentration and a far-off reading of 500. It keeps its
    // place in the points with a NaN x but is left out of the fit.
    Bench b = makeCurveBench(
        {{1.0, 10.0, 10.0}, {QVariant(), 500.0, 500.0}, {2.0, 20.0, 20.0}, {4.0, 40.0, 40.0}}, {30.0});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out of the fit"));
    QVERIFY(refreshed(b));
    const auto points = b.curve->standardPoints();
    QCOMPARE(points.size(), 4);
    QVERIFY(std::isnan(points.at(1).x()));
    // The display limit comes out infinite here.
    QCOMPARE(b.curve->maxDisplayConcentration(), 4.0 * inf);
    // Four standards fill rows 0 to 7, so the sample is row 8. Reading 30 still gives 3 because
    // the 500 reading takes no part in the fit.
    QCOMPARE(b.result(8, DataRoles::ConcentrationRole).toDouble(), 3.0);
}

void TestStandardCurve::staleOnlyOnRelevantChanges()
{
    Bench b = makeCurveBench(threeStandards, {30.0});
    QVERIFY(refreshed(b));
    // Changing a standard's short name through setData leaves the fitted curve fresh.
    b.standards->setData(b.standards->index(0), QStringLiteral("S1"), DataRoles::ShortNameRole);
    QVERIFY(!b.curve->isStale());
    // A dataChanged that also lists the long name role does mark the curve stale.
    emit b.standards->dataChanged(b.standards->index(0), b.standards->index(0),
                                  {DataRoles::ShortNameRole, DataRoles::LongNameRole});
    QVERIFY(b.curve->isStale());
    QVERIFY(refreshed(b));
    // Raising the third standard's concentration from 4 to 8 makes the curve stale. The top
    // segment then runs from (2, 20) to (8, 40), so 30 gives 2 + 0.5 × 6 = 5.
    b.standards->setData(b.standards->index(2), 8.0, DataRoles::KnownConcentrationRole);
    QVERIFY(b.curve->isStale());
    QVERIFY(refreshed(b));
    QCOMPARE(b.result(6, DataRoles::ConcentrationRole).toDouble(), 2.0 + (30.0 - 20.0) / 20.0 * 6.0);
}

void TestStandardCurve::fittingModeAndParameterSource()
{
    Bench b = makeCurveBench(threeStandards, {30.0}, StandardCurve::LinearRegression);
    QVERIFY(refreshed(b));
    QSignalSpy mode(b.curve.data(), &StandardCurve::fittingModeChanged);
    QSignalSpy stale(b.curve.data(), &StandardCurve::staleChanged);
    // Setting the mode the curve already has emits nothing and leaves it fresh.
    b.curve->setFittingMode(StandardCurve::LinearRegression);
    QCOMPARE(mode.count(), 0);
    QCOMPARE(stale.count(), 0);
    // A real mode change emits fittingModeChanged and staleChanged once each.
    b.curve->setFittingMode(StandardCurve::FourPLRegression);
    QCOMPARE(mode.count(), 1);
    QCOMPARE(stale.count(), 1);
    QCOMPARE(b.curve->fitter()->formulaSource(), QString("4pl"));

    // Hand-entered: no fit, values kept over markStale, cleared by switching back.
    b.curve->setParameterSource(StandardCurve::ManualEntry);
    // Values for parameters 0 to 3 are typed in by hand. With these values the sample reading 30
    // gives 3 without any fit from the standards.
    const QHash<int, QVariant> values{{0, 0.0}, {1, 1.0}, {2, 3.0}, {3, 60.0}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        b.curve->fitter()->setParameterValue(it.key(), it.value());
    QVERIFY(refreshed(b));
    QCOMPARE(b.result(6, DataRoles::ConcentrationRole).toDouble(), 3.0);
    b.curve->markStale();
    // markStale does not wipe manual values; parameter 3 still holds 60.
    QCOMPARE(b.curve->fitter()->parameter(3).value.toDouble(), 60.0);
    b.curve->setParameterSource(StandardCurve::FittedFromStandards);
    // Switching back to fitting from the standards clears the hand-entered values, so parameter 3
    // becomes an invalid QVariant.
    QVERIFY(!b.curve->fitter()->parameter(3).value.isValid());
}

void TestStandardCurve::refreshCoalesces()
{
    Bench b = makeCurveBench(threeStandards, {30.0});
    QSignalSpy rebuilds(b.curve.data(), &StandardCurve::standardPointsChanged);
    QSignalSpy stale(b.curve.data(), &StandardCurve::staleChanged);
    // Three refresh calls before control returns to the event loop still produce one rebuild, as
    // the count of standardPointsChanged shows.
    b.curve->refresh();
    b.curve->refresh();
    b.curve->refresh();
    QVERIFY(stale.wait(qel::test::waitBound()));
    QCOMPARE(rebuilds.count(), 1);
    QVERIFY(!b.curve->isStale());
    // A fresh curve ignores refresh; the next change is rebuilt once again.
    b.curve->refresh();
    QVERIFY(!b.curve->isStale());
    // Only after markStale does refresh rebuild again, bringing the rebuild count to 2.
    b.curve->markStale();
    b.curve->refresh();
    QVERIFY(stale.wait(qel::test::waitBound()));
    QCOMPARE(rebuilds.count(), 2);
}

void TestStandardCurve::storedRoundTrip()
{
    Bench b = makeCurveBench(threeStandards, {30.0}, StandardCurve::FourPLRegression);
    b.curve->setParameterSource(StandardCurve::ManualEntry);
    b.curve->fitter()->setParameterValue(0, 0.5);
    b.curve->fitter()->setParameterValue(1, 1.0);
    b.curve->fitter()->setParameterValue(2, 2.0);
    b.curve->fitter()->setParameterValue(3, 50.0);
    // Parameter 6 is set to infinity. JSON has no infinity, so it is stored as the string "inf"
    // with valid true.
    b.curve->fitter()->setParameterValue(6, inf);
    const QJsonObject content = b.curve->serializeContent(Serializeable::AllContent).toObject();
    QCOMPARE(content.value("plate").toString(), b.plate->uuid().toString(QUuid::WithBraces));
    // The bench has no blanks model, so the null uuid is written in braces.
    QCOMPARE(content.value("blanks_model").toString(), QUuid().toString(QUuid::WithBraces));
    QCOMPARE(content.value("fitting_strategy").toInt(), 2);
    QCOMPARE(content.value("parameter_source").toInt(), 1);
    const QJsonArray values = content.value("parameter_values").toArray();
    // The stored array has eight parameter slots, although only five were set. An unset slot such
    // as index 4 is stored as valid false with a null value.
    QCOMPARE(values.size(), 8);
    QCOMPARE(values.at(6).toObject().value("value").toString(), QString("inf"));
    QCOMPARE(values.at(6).toObject().value("valid").toBool(), true);
    QCOMPARE(values.at(4).toObject().value("valid").toBool(), false);
    QVERIFY(values.at(4).toObject().value("value").isNull());

    UnserializationHelper context;
    context.addCachedObject(b.plate->uuid(), b.plate);
    context.addCachedObject(b.standards->uuid(), b.standards);
    auto copy = new_shared<StandardCurve>();
    copy->unserializeContent(context, content, 3, Serializeable::AllContent);
    QCOMPARE(copy->plate(), b.plate);
    QCOMPARE(copy->standardsModel(), b.standards);
    QCOMPARE(copy->fittingMode(), StandardCurve::FourPLRegression);
    QCOMPARE(copy->parameterSource(), StandardCurve::ManualEntry);
    QCOMPARE(copy->fitter()->parameter(6).value.toDouble(), inf);
    QCOMPARE(copy->fitter()->parameter(3).value.toDouble(), 50.0);
    QSignalSpy fresh(copy.data(), &StandardCurve::staleChanged);
    // The copy either is fresh already or becomes fresh within the wait bound.
    QVERIFY(!copy->isStale() || fresh.wait(qel::test::waitBound()));
    // With the stored manual parameters the copy reads this value back as concentration 2, which
    // shows that the parameters came through the round trip.
    QVERIFY(qAbs(copy->concentration(0.5 + 49.5 / 2) - 2.0) < 1e-9);

    // Missing links are logged and left null; no fitting strategy means point-to-point.
    QJsonObject broken{{"plate", QUuid::createUuid().toString()}};
    auto other = new_shared<StandardCurve>();
    // Two critical messages are expected: one from the object cache lookup of the unknown plate
    // uuid, and one from the curve naming the missing plate.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("PersistantObjectCache"));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("^StandardCurve could not be restored: Missing Plate"));
    other->unserializeContent(context, broken, 3, Serializeable::AllContent);
    QVERIFY(!other->plate());
    // The broken content has no fitting_strategy key, so the mode falls back to point-to-point.
    QCOMPARE(other->fittingMode(), StandardCurve::PointToPoint);
}

void TestStandardCurve::readsOlderVersion()
{
    Bench b = makeCurveBench(threeStandards, {30.0}, StandardCurve::FourPLRegression);
    QJsonArray values;
    // Version 2 content stores only four parameter values, with no unit information.
    for (double v : {0.5, 1.0, 2.0, 50.0})
        values.append(QJsonObject{{"valid", true}, {"value", v}});
    const QJsonObject content{{"plate", b.plate->uuid().toString()},
                              {"standards_model", b.standards->uuid().toString()},
                              {"fitting_strategy", 2},
                              {"parameter_source", 0},
                              {"parameter_values", values}};
    UnserializationHelper context;
    context.addCachedObject(b.plate->uuid(), b.plate);
    context.addCachedObject(b.standards->uuid(), b.standards);
    auto copy = new_shared<StandardCurve>();
    copy->unserializeContent(context, content, 2, Serializeable::AllContent);
    // Content read as version 2 flags its parameters as having no unit.
    QVERIFY(copy->parametersWithoutUnit());
    const auto* map = copy->fitter()->fittingProperties();
    // Each fitting property is a list of value and axis. The inflection parameter carries value 2
    // and axis NoAxis.
    QCOMPARE(map->value("c (inflection)").toList().value(1).toInt(), int(CurveFitter::NoAxis));
    QCOMPARE(map->value("c (inflection)").toList().value(0).toDouble(), 2.0);
    QSignalSpy fresh(copy.data(), &StandardCurve::staleChanged);
    // finalize is called before the wait, after which the copy is expected to become fresh.
    context.finalize();
    QVERIFY(!copy->isStale() || fresh.wait(qel::test::waitBound()));
    // The stored values are used as they are, not refitted.
    QCOMPARE(copy->fitter()->parameter(3).value.toDouble(), 50.0);
    // Editing any parameter value clears the no-unit flag.
    copy->fitter()->setParameterValue(0, 0.4);
    QVERIFY(!copy->parametersWithoutUnit());
}

void TestStandardCurve::standardsTableIdentity()
{
    const auto table = new_shared<StandardsTableModel>();
    // The table reports its registered uri and version 1.
    QCOMPARE(table->uri(), QString("com.zelvat.ostrel.StandardsTableModel"));
    QCOMPARE(table->version(), 1);
    const QStringList interfaces = table->interfaces();
    // Its own uri appears exactly once in interfaces and comes last. Inherited interfaces such as
    // the result model and the compound table also answer to implements.
    QCOMPARE(interfaces.count("com.zelvat.ostrel.StandardsTableModel"), 1);
    QCOMPARE(interfaces.last(), QString("com.zelvat.ostrel.StandardsTableModel"));
    QVERIFY(interfaces.contains("com.zelvat.ostrel.QuantitativeResultModel"));
    QVERIFY(table->implements("com.zelvat.ostrel.CompoundTableModel"));
}

void TestStandardCurve::choosingAMethodFitsAtOnce_data()
{
    // Each row says whether the curve is swapped for its read-back copy and which mode the bench
    // starts in.
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("first");

    // Saved without a method: read back, it waits for one.
    QTest::newRow("loaded, waiting for a method") << true << int(StandardCurve::NoFitting);
    QTest::newRow("new, waiting for a method") << false << int(StandardCurve::NoFitting);
    // The first method's fit is under way when the user picks another: it is given up.
    QTest::newRow("while a fit runs") << false << int(StandardCurve::LinearRegression);
}

// Choosing a method is the user's word to fit: the curve fits, without anyone asking it to
// refresh, whether it was fresh, waited for a method or was fitting with another.
void TestStandardCurve::choosingAMethodFitsAtOnce()
{
    QFETCH(bool, loaded);
    QFETCH(int, first);
    // The bench is built with the row's starting mode.
    Bench b = makeCurveBench(threeStandards, {30.0}, StandardCurve::FittingMode(first));
    QSharedPointer<StandardCurve> curve = b.curve;
    // With no method, forceRefresh rebuilds the points but leaves nothing fitted.
    if (first == StandardCurve::NoFitting) {
        curve->forceRefresh();
    } else {
        // The fit is started with the rebuild and held long enough to be under way.
        AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(300));
        QSignalSpy rebuilt(curve.data(), &StandardCurve::standardPointsChanged);
        curve->refresh();
        QVERIFY(rebuilt.wait(qel::test::waitBound()));
    }
    // The guard resets the delay to 0 on every exit, including an early return from a failed
    // QVERIFY, so that later tests are not slowed.
    const auto undelay = qScopeGuard([] { AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(0)); });
    if (loaded) {
        // In loaded rows the bench's curve is replaced by its read-back copy.
        curve = reloaded(b, *curve);
    }
    // In every row the curve is still stale just before a method is chosen.
    QVERIFY(curve->isStale());

    // Only setFittingMode is called, with no refresh. QTRY then polls until the fit has landed.
    curve->setFittingMode(StandardCurve::PointToPoint);
    QTRY_VERIFY_WITH_TIMEOUT(!curve->isStale(), qel::test::waitBound());
    QVERIFY(curve->fitter()->isValid());
    QCOMPARE(curve->noCurveReason(), QString());
    // A point-to-point fit over the three standards maps reading 30 to 3.
    QCOMPARE(curve->concentration(30.0), 3.0);
}

void TestStandardCurve::saysWhyThereIsNoCurve_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<QString>("reason");

    // The unknown list has readings but no known concentrations. The unread list has
    // concentrations but only NaN readings.
    const QList<Standard> unknown{{QVariant(), 9.0, 11.0}, {QVariant(), 19.0, 21.0}};
    const QList<Standard> unread{{1.0, kNaN, kNaN}, {2.0, kNaN, kNaN}};
    QTest::newRow("no method") << int(StandardCurve::NoFitting) << threeStandards
                               << QStringLiteral("No fitting method chosen");
    QTest::newRow("no standard wells") << int(StandardCurve::FourPLRegression) << QList<Standard>()
                                       << QStringLiteral("No standard wells assigned");
    QTest::newRow("no known concentrations") << int(StandardCurve::FourPLRegression) << unknown
                                             << QStringLiteral("No known concentrations of the standards");
    QTest::newRow("no reading of the standards")
        << int(StandardCurve::LinearRegression) << unread << QStringLiteral("The standards have no reading");
    // threeStandards gives three usable standards, while the four-parameter mode needs four.
    QTest::newRow("fewer than the model needs")
        << int(StandardCurve::FourPLRegression) << threeStandards
        << QStringLiteral("Too few standards: 3 of the 4 the fitting method needs have a known concentration "
                          "and a reading");
    // A standard without its concentration is no standard the fit can use.
    QTest::newRow("one usable of two")
        << int(StandardCurve::LinearRegression) << QList<Standard>{{1.0, 9.0, 11.0}, {QVariant(), 19.0, 21.0}}
        << QStringLiteral("Too few standards: 1 of the 2 the fitting method needs have a known concentration "
                          "and a reading");
    // Enough usable standards gives an empty reason.
    QTest::newRow("enough") << int(StandardCurve::LinearRegression) << threeStandards << QString();
    // Enough standards, but readings beyond what the logistic model can be fitted to: the fit
    // runs and finds nothing.
    QTest::newRow("a fit that fails")
        << int(StandardCurve::FourPLRegression)
        << QList<Standard>{{1.0, 1e200, 1e200}, {2.0, 2e200, 2e200}, {4.0, 4e200, 4e200}, {8.0, 8e200, 8e200}}
        << QStringLiteral("The chosen fitting method found no curve through the standards. Check their "
                          "readings or choose another method.");
}

// A curve that cannot be had says what is missing, the same once its fit has run and once it
// is read back from its stored form.
void TestStandardCurve::saysWhyThereIsNoCurve()
{
    QFETCH(int, mode);
    QFETCH(QList<Standard>, standards);
    QFETCH(QString, reason);
    // What is missing is known before a fit; that the fit fails only once it has run.
    const bool fitFails = QTest::currentDataTag() == QByteArray("a fit that fails");
    Bench b = makeCurveBench(standards, {30.0}, StandardCurve::FittingMode(mode));
    // Before any fit the reason is already set, except in the failing-fit row, where it is still
    // empty.
    QCOMPARE(b.curve->noCurveReason(), fitFails ? QString() : reason);
    // Without a method the rebuild has nothing to fit, and the curve waits for one.
    if (mode == StandardCurve::NoFitting)
        b.curve->forceRefresh();
    else
        QVERIFY(refreshed(b));
    QCOMPARE(b.curve->noCurveReason(), reason);
    // The fitter is valid exactly when there is no reason.
    QCOMPARE(b.curve->fitter()->isValid(), reason.isEmpty());
    QCOMPARE(b.curve->hasFittingMethod(), mode != StandardCurve::NoFitting);
    // The read-back copy reports the same reason without a fresh fit.
    QCOMPARE(reloaded(b, *b.curve)->noCurveReason(), reason);
}

void TestStandardCurve::outOfRangeStandardIsLeftOut_data()
{
    QTest::addColumn<int>("mode");

    // Each row is named by the integer value of its fitting mode.
    for (const auto mode :
         {StandardCurve::LinearRegression, StandardCurve::QuadraticRegression, StandardCurve::CubicRegression,
          StandardCurve::NaturalSplineInterpolation, StandardCurve::PointToPoint})
        QTest::addRow("%d", int(mode)) << int(mode);
}

// A standard one of whose replicates the reader read beyond its range (+inf) has no mean: every
// model leaves it out and fits the others, instead of judging the curve on it.
void TestStandardCurve::outOfRangeStandardIsLeftOut()
{
    QFETCH(int, mode);
    // The fit names the standard it leaves out.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("left out of the fit"));
    // The fifth standard has one replicate at infinity, so it has no mean and drops out. The four
    // others lie on reading = 10 × concentration. Their ten wells come first, so the sample is row
    // 10 and reading 30 gives close to 3.
    Bench b = makeCurveBench(
        {{1.0, 9.0, 11.0}, {2.0, 19.0, 21.0}, {4.0, 39.0, 41.0}, {8.0, 79.0, 81.0}, {16.0, 159.0, inf}},
        {30.0}, StandardCurve::FittingMode(mode));
    QVERIFY(refreshed(b));
    QVERIFY(b.curve->fitter()->isValid());
    QCOMPARE(b.curve->fitter()->curveProblem(), QString());
    QCOMPARE(b.curve->noCurveReason(), QString());
    const double concentration = b.result(10, DataRoles::ConcentrationRole).toDouble();
    // On failure the message shows the concentration the check got.
    QVERIFY2(std::abs(concentration - 3.0) < 1e-3, qPrintable(QString::number(concentration)));
}

void TestStandardCurve::flatCurveSaysWhy_data()
{
    QTest::addColumn<int>("mode");

    for (const auto mode : {StandardCurve::LinearRegression, StandardCurve::CubicRegression,
                            StandardCurve::FourPLRegression, StandardCurve::FivePLRegression,
                            StandardCurve::NaturalSplineInterpolation, StandardCurve::PointToPoint})
        QTest::addRow("%d", int(mode)) << int(mode);
}

// Standards that all read alike give every model a curve that reads nothing back: every model
// says so, rather than reading each sample as out of range without a word.
void TestStandardCurve::flatCurveSaysWhy()
{
    QFETCH(int, mode);
    // All five standards read 500. The samples read 500, the flat value, and 700, above it.
    Bench b = makeCurveBench({{10.0, 500.0, 500.0},
                              {20.0, 500.0, 500.0},
                              {30.0, 500.0, 500.0},
                              {40.0, 500.0, 500.0},
                              {50.0, 500.0, 500.0}},
                             {500.0, 700.0}, StandardCurve::FittingMode(mode));
    QVERIFY(refreshed(b));
    const QString flat = QStringLiteral("The curve does not change over the standards' concentrations; no "
                                        "concentration can be read from it.");
    // The fitter itself reports the flat curve, not only the read-back of a sample.
    QCOMPARE(b.curve->fitter()->curveProblem(), flat);
    // Reading back 700 gives the same message.
    QCOMPARE(b.curve->fitter()->readBackProblem(700.0), flat);
    // Reading 500 has no single concentration on the flat curve, so it gives NaN.
    QVERIFY(std::isnan(b.curve->concentration(500.0)));
}

QTEST_MAIN(TestStandardCurve)
#include "tst_standardcurve.moc"
