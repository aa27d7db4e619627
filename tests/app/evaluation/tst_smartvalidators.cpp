/*
 * Exercises four plate checks, the replicate %CV check, the assigned-wells check, the
 * standard-curve check and the plate-orientation check, by building a Bench with makeBench from
 * controls, samples and standards, running the rule and comparing its Result type and exact
 * message against the fixed strings below. Most cases are data driven: each *_data slot adds rows
 * and the slot of the same name fetches them. The curve and orientation rules need prepare before
 * validate, and prepare takes a callback. The tests count its calls to show that it fires once,
 * only after the needed fit is settled, and never again on a later refit.
 */
#include "evaluation/duplicatesvalidator.h"
#include "evaluation/missingassignedwellvalidator.h"
#include "evaluation/plateorientationvalidator.h"
#include "evaluation/standardcurvevalidator.h"
#include "evaluationbench.h"
#include "testtime.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace evaltest;
using Type = PlateValidator::ResultType;
using Result = PlateValidator::Result;

// Registering these types lets them travel in a QVariant, which QTest data columns and
// QList<Standard> columns require.
Q_DECLARE_METATYPE(PlateValidator::Result)
Q_DECLARE_METATYPE(evaltest::Standard)

namespace {

// Messages are compared whole, so any change to a rule's wording breaks the matching rows.
const QString Replicates =
    QStringLiteral("Luminescence %CV of replicate wells are within range (%CV ≤ 10%).");
const QString ReplicatesHigh = QStringLiteral(
    "Luminescence %CV of replicate wells is abnormally high (%CV > 10%). Please verify that all "
    "replicates are properly assigned.");
// %1 takes the unread wells as a comma-separated list, e.g. "A2".
const QString NoReading = QStringLiteral("Wells without a reading: %1. Please read the plate again.");
// %1 takes every out-of-range well, e.g. "A3, A5, A6" for the third replicates row.
const QString OutOfRange = QStringLiteral(
    "Luminescence %CV of replicate wells cannot be computed: wells %1 were read out of range.");
// An infinite value marks a reading beyond the reader's range, in either direction.
constexpr double kInf = std::numeric_limits<double>::infinity();
const QString Monotonic = QStringLiteral("Defined standards resulted in a monotonic measurement series.");
const QString NotMonotonic = QStringLiteral(
    "Defined standards resulted in a non-monotonic measurement series. Please check the standards.");
// The embedded newline splits this into two lines, and the assigned-wells test checks only its
// last line.
const QString LowWells = QStringLiteral(
    "The measured OD values of assigned wells are lower than expected. Wells may have been incorrectly "
    "assigned. \nPlease ensure correct well assignment.");

// The Standards check's result over the curve, whose fit is settled: the check is ready at
// once; none when it is not.
std::optional<Result> standardsResult(const Bench& b, const QSharedPointer<StandardCurve>& curve)
{
    // A fresh rule each call, so no earlier preparation leaks into the result.
    StandardCurveValidator rule;
    bool done = false;
    // When the curve's fit is already settled, prepare calls back before it returns, which sets
    // done.
    rule.prepare(
        b.plate, b.tables, curve, [&done]() { done = true; }, false);
    // Callers QVERIFY the optional, so a curve that would make the rule wait turns into a test
    // failure rather than a stale result.
    return done ? std::optional<Result>(rule.validate(b.plate, b.tables)) : std::nullopt;
}

} // namespace

// QTest runs the private slots in order, and each slot named x_data feeds rows to the slot x.
class TestSmartValidators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Quiets the rules' debug and info output. unrecoveredStandardWarns switches debug on
        // briefly and restores this setting.
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
    }

    void replicates_data();
    void replicates();
    void wellsWithoutReading_data();
    void wellsWithoutReading();
    void assignedWells_data();
    void assignedWells();
    void monotonicStandards_data();
    void monotonicStandards();
    void curveQuality_data();
    void curveQuality();
    void standardsWithoutWells_data();
    void standardsWithoutWells();
    void unrecoveredStandardWarns();
    void curveValidatorWaitsForRefit();
    void orientation_data();
    void orientation();
    void orientationWithoutFit();
    void orientationOfUnreadTurn_data();
    void orientationOfUnreadTurn();
};

void TestSmartValidators::replicates_data()
{
    QTest::addColumn<QList<QList<double>>>("groups");
    QTest::addColumn<Type>("type");
    // The wells a failing check names.
    QTest::addColumn<QString>("wells");

    using Groups = QList<QList<double>>;
    // With two values the rows' labels match %CV as half the spread over the mean: 0.1 / 1.1 ≈ 9.1
    // %.
    QTest::newRow("9 % passes") << Groups{{1.0, 1.2}} << Type::Pass << QString();
    // A reading beyond the reader's range has no %CV, which is never within range.
    QTest::newRow("a replicate read out of range") << Groups{{1.0, kInf}} << Type::Fail << "A2";
    // Controls fill wells in order, A1 upward, so the out-of-range values sit in A3, A5 and A6.
    QTest::newRow("out of range beside groups in range")
        << Groups{{1.0, 1.02}, {kInf, 2.0}, {-kInf, kInf}} << Type::Fail << "A3, A5, A6";
    // The group {1.0, 2.0} has a %CV of 0.5 / 1.5 ≈ 33 %, so the Fail message also carries the
    // high-%CV line.
    QTest::newRow("out of range beside a wide group")
        << Groups{{1.0, 2.0}, {3.0, kInf}} << Type::Fail << "A4";
    // 0.15 / 1.15 ≈ 13 %, above the 10 % bound.
    QTest::newRow("13 % warns") << Groups{{1.0, 1.3}} << Type::Warning << QString();
    // 1 / 10 is exactly 10 %, so the bound itself passes.
    QTest::newRow("exactly 10 % passes") << Groups{{9.0, 11.0}} << Type::Pass << QString();
    // A one-well group has no spread to measure, and with no group left the rule is not
    // applicable.
    QTest::newRow("single values are skipped") << Groups{{1.0}, {5.0}} << Type::NotApplicable << QString();
    // A zero mean would leave %CV undefined. The rule still passes the group.
    QTest::newRow("zeros pass without a %CV") << Groups{{0.0, 0.0}} << Type::Pass << QString();
    // The spread is taken against the mean's size: 0.15 / 1.15 ≈ 13 % even though the mean is
    // negative.
    QTest::newRow("negative mean, wide spread warns") << Groups{{-1.0, -1.3}} << Type::Warning << QString();
    // 0.01 / 1.01 ≈ 1 %.
    QTest::newRow("negative mean, tight spread passes") << Groups{{-1.0, -1.02}} << Type::Pass << QString();
    // Only the middle group, at about 33 %, is wide. That alone turns the result into a warning.
    QTest::newRow("one wide group is enough")
        << Groups{{1.0, 1.02}, {1.0, 2.0}, {3.0, 3.0}} << Type::Warning << QString();
}

void TestSmartValidators::replicates()
{
    // Each group becomes one control named C0, C1 and so on. Its values become that control's
    // replicate wells.
    QFETCH(QList<QList<double>>, groups);
    QFETCH(Type, type);
    QFETCH(QString, wells);

    QList<Control> controls;
    for (int i = 0; i < groups.size(); ++i)
        controls << Control{QStringLiteral("C%1").arg(i), groups.at(i)};
    const Bench b = makeBench(controls, {});
    DuplicatesValidator rule;
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    // Only this row expects both the out-of-range line and the high-%CV line.
    const bool wide = QTest::currentDataTag() == QByteArray("out of range beside a wide group");
    // Pass, Warning and Fail each have a fixed message, and NotApplicable expects an empty one.
    QCOMPARE(result.message, type == Type::Pass      ? Replicates
                             : type == Type::Warning ? ReplicatesHigh
                             : type == Type::Fail
                                 ? OutOfRange.arg(wells) + (wide ? '\n' + ReplicatesHigh : QString())
                                 : QString());
    // Handed a newly created DataCollectionModel instead of the bench's tables, the rule finds
    // nothing to check.
    QCOMPARE(rule.validate(b.plate, QSharedPointer<DataCollectionModel>::create()).type, Type::NotApplicable);
}

// A well the readout did not read (NaN) counts in no %CV and no mean; the checks name it instead of
// passing on it, and say nothing of failed standards.
void TestSmartValidators::wellsWithoutReading_data()
{
    QTest::addColumn<QList<QList<double>>>("groups");
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<Type>("replicates");
    QTest::addColumn<QString>("replicatesMessage");
    QTest::addColumn<Type>("standardsType");
    QTest::addColumn<QString>("standardsMessage");
    QTest::addColumn<QString>("unread");
    // The check of assigned wells' message beyond the unread wells' one, which it always gives.
    QTest::addColumn<QString>("assignedMessage");

    using Groups = QList<QList<double>>;
    // A2 holds NaN. The other group is tight, yet the result is a warning naming A2 instead of a
    // pass.
    QTest::newRow("replicate without a reading, the others in range")
        << Groups{{2.0, kNaN}, {1.0, 1.02}} << QList<Standard>() << Type::Warning << NoReading.arg("A2")
        << Type::NotApplicable << QString() << "A2" << QString();
    // {1.0, 2.0} is about 33 %, so the high-%CV line comes first, then the unread well on a new
    // line.
    QTest::newRow("beside a wide group, both are said")
        << Groups{{1.0, 2.0}, {2.0, kNaN}} << QList<Standard>() << Type::Warning
        << ReplicatesHigh + '\n' + NoReading.arg("A4") << Type::NotApplicable << QString() << "A4"
        << QString();
    // Single wells are skipped for %CV, but an unread one is still named.
    QTest::newRow("a lone well without a reading")
        << Groups{{kNaN}, {1.0}} << QList<Standard>() << Type::Warning << NoReading.arg("A1")
        << Type::NotApplicable << QString() << "A1" << QString();
    // With no controls the standards start at A1, so the unread standard at concentration 2 sits
    // in A2.
    QTest::newRow("a standard without a reading")
        << Groups() << QList<Standard>{{1.0, {0.1}}, {2.0, {kNaN}}, {4.0, {0.9}}} << Type::Warning
        << NoReading.arg("A2") << Type::Warning << NoReading.arg("A2") << "A2" << QString();
    // The 0.3 replicate in A3 still gives this standard a reading, so 0.1, 0.3, 0.9 rises and the
    // curve check passes.
    QTest::newRow("a standard's replicate without one: the standard keeps its reading")
        << Groups() << QList<Standard>{{1.0, {0.1}}, {2.0, {kNaN, 0.3}}, {4.0, {0.9}}} << Type::Warning
        << NoReading.arg("A2") << Type::Pass << Monotonic << "A2" << QString();
    // A fault of what was read is said beside the wells without a reading, not after the next readout.
    QTest::newRow("a low well beside a well without a reading")
        << Groups{{0.005, kNaN}} << QList<Standard>() << Type::Warning << NoReading.arg("A2")
        << Type::NotApplicable << QString() << "A2" << LowWells;
    // The readings that exist step down from 0.5 to 0.3, so the monotonic warning precedes the
    // unread line.
    QTest::newRow("standards out of order beside one without a reading")
        << Groups() << QList<Standard>{{1.0, {0.1}}, {2.0, {kNaN}}, {4.0, {0.5}}, {8.0, {0.3}}}
        << Type::Warning << NoReading.arg("A2") << Type::Warning << NotMonotonic + '\n' + NoReading.arg("A2")
        << "A2" << QString();
}

void TestSmartValidators::wellsWithoutReading()
{
    QFETCH(QList<QList<double>>, groups);
    QFETCH(QList<Standard>, standards);
    QFETCH(Type, replicates);
    QFETCH(QString, replicatesMessage);
    QFETCH(Type, standardsType);
    QFETCH(QString, standardsMessage);

    QList<Control> controls;
    for (int i = 0; i < groups.size(); ++i)
        controls << Control{QStringLiteral("C%1").arg(i), groups.at(i)};
    // unread is the well list the assigned-wells check must name in every row.
    QFETCH(QString, unread);
    // Standards go after the controls, so their wells follow the control wells.
    const Bench b = makeBench(controls, {}, standards);
    DuplicatesValidator duplicates;
    const Result replicated = duplicates.validate(b.plate, b.tables);
    QCOMPARE(replicated.type, replicates);
    QCOMPARE(replicated.message, replicatesMessage);
    // The check of assigned wells names them too, rather than taking them for a layout fault.
    MissingAssignedWellValidator assigned;
    const Result named = assigned.validate(b.plate, b.tables);
    // Every row has an unread well, so the assigned-wells check always warns.
    QCOMPARE(named.type, Type::Warning);
    QFETCH(QString, assignedMessage);
    // The unread line always comes last, after any other fault of the assigned wells.
    QCOMPARE(named.message, assignedMessage.isEmpty() ? NoReading.arg(unread)
                                                      : assignedMessage + '\n' + NoReading.arg(unread));
    StandardCurveValidator rule;
    // The callback is ignored. validate follows prepare directly on a point-to-point curve.
    rule.prepare(
        b.plate, b.tables, makeCurve(b, StandardCurve::PointToPoint), []() {}, false);
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, standardsType);
    QCOMPARE(result.message, standardsMessage);
}

void TestSmartValidators::assignedWells_data()
{
    // The values are sample wells read as OD.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<Type>("type");

    // With no assigned wells the check has nothing to judge.
    QTest::newRow("nothing assigned") << QList<double>{} << Type::NotApplicable;
    QTest::newRow("measured") << QList<double>{0.5, 0.02} << Type::Pass;
    // 0.01 passes while 0.009 warns, so a reading equal to the threshold is not low.
    QTest::newRow("exactly the threshold") << QList<double>{0.01} << Type::Pass;
    QTest::newRow("one low well") << QList<double>{0.5, 0.009} << Type::Warning;
}

void TestSmartValidators::assignedWells()
{
    QFETCH(QList<double>, values);
    QFETCH(Type, type);
    // makeBench takes controls, samples, standards and measurement in that order.
    const Bench b = makeBench({}, values, {}, Measurement::OD);
    const Result result = MissingAssignedWellValidator().validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    if (type == Type::Pass)
        QCOMPARE(result.message, QString("Measured values of assigned wells indicate correct plate layout."));
    if (type == Type::Warning)
        QVERIFY(result.message.endsWith("\nPlease ensure correct well assignment."));
}

void TestSmartValidators::monotonicStandards_data()
{
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<Type>("type");

    // Both rising and falling series pass, so direction does not matter.
    QTest::newRow("rising") << QList<Standard>{{1.0, {0.1}}, {2.0, {0.3}}, {4.0, {0.9}}} << Type::Pass;
    QTest::newRow("falling") << QList<Standard>{{1.0, {0.9}}, {2.0, {0.3}}, {4.0, {0.1}}} << Type::Pass;
    // Two equal readings, 0.3 and 0.3, break strict monotony.
    QTest::newRow("flat step") << QList<Standard>{{1.0, {0.1}}, {2.0, {0.3}}, {4.0, {0.3}}} << Type::Warning;
    // Sorted by concentration with replicates averaged ({0.2, 0.4} to 0.3), the series is 0.1,
    // 0.3, 0.9.
    QTest::newRow("rows in any order")
        << QList<Standard>{{4.0, {0.9, 0.9}}, {1.0, {0.1}}, {2.0, {0.2, 0.4}}} << Type::Pass;
    // Taking 0.95 for concentration 2 would give 0.1, 0.95, 0.9 and a warning. Taking 0.3 gives a
    // rising series.
    QTest::newRow("same concentration: the later row counts")
        << QList<Standard>{{1.0, {0.1}}, {2.0, {0.95}}, {2.0, {0.3}}, {4.0, {0.9}}} << Type::Pass;
    // A single standard has no step to compare.
    QTest::newRow("one standard") << QList<Standard>{{1.0, {0.1, 0.2}}} << Type::NotApplicable;
}

void TestSmartValidators::monotonicStandards()
{
    QFETCH(QList<Standard>, standards);
    QFETCH(Type, type);
    const Bench b = makeBench({}, {}, standards, Measurement::OD);
    // Point-to-point has no quality test: the result is the monotonic check's.
    const auto curve = makeCurve(b, StandardCurve::PointToPoint);
    StandardCurveValidator rule;
    rule.prepare(
        b.plate, b.tables, curve, []() {}, false);
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    QCOMPARE(result.message, type == Type::Pass      ? Monotonic
                             : type == Type::Warning ? NotMonotonic
                                                     : QString());
}

void TestSmartValidators::curveQuality_data()
{
    // The mode is stored as an int and cast back with StandardCurve::FittingMode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("message"); // the quality check's message

    // Every reading is exactly 10 × concentration, so a line fits perfectly.
    const QList<Standard> line{
        {1.0, {10.0, 10.0}}, {2.0, {20.0, 20.0}}, {4.0, {40.0, 40.0}}, {8.0, {80.0, 80.0}}};
    // 30 and 31 at concentrations 2 and 4 pull the points well off any line.
    const QList<Standard> bent{{1.0, {10.0}}, {2.0, {30.0}}, {4.0, {31.0}}, {8.0, {80.0}}};
    // Exact four-parameter logistic values: bottom 1, top 101, IC50 4, slope 1.5.
    QList<Standard> logistic;
    // At c = 4 the term (c/4)^1.5 is 1, giving 101 − 50 = 51, halfway between bottom and top.
    for (double c : {0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0})
        logistic << Standard{c, {101.0 - 100.0 / (1.0 + std::pow(c / 4.0, 1.5))}};

    QTest::newRow("linear, good fit")
        << int(StandardCurve::LinearRegression) << line << Type::Pass << "Curve fitting good (R² > 0.99).";
    QTest::newRow("linear, poor fit")
        << int(StandardCurve::LinearRegression) << bent << Type::Warning
        << "Curve fitting resulted in an R² value that is ≤ 0.99. Please check the standards.";
    // A linear-perfect series still warns when no method is chosen.
    QTest::newRow("no fitting method")
        << int(StandardCurve::NoFitting) << line << Type::Warning
        << "Calculation of standard curve failed. Please select a fitting method.";
    // A null QVariant leaves the second standard without a concentration.
    QTest::newRow("known concentration missing")
        << int(StandardCurve::LinearRegression)
        << QList<Standard>{{1.0, {10.0}}, {QVariant(), {20.0}}, {4.0, {40.0}}} << Type::Warning
        << "Known values for standard concentrations are missing. Please check setup.";
    QTest::newRow("4PL recovers every standard")
        << int(StandardCurve::FourPLRegression) << logistic << Type::Pass
        << "Curve fitting is good (80% ≤ recovery ≤ 120%).";
    // On straight-line data the spline neither folds back nor turns.
    QTest::newRow("spline") << int(StandardCurve::NaturalSplineInterpolation) << line << Type::Pass
                            << "Fitted spline is non-self-intersecting and monotonic.";
    // Standards over decades fold the spline back on itself: readings between the first three
    // standards read back nothing, and the rule fails saying where.
    QTest::newRow("spline over decades")
        << int(StandardCurve::NaturalSplineInterpolation)
        << QList<Standard>{{1.0, {1.0}}, {10.0, {10.0}}, {100.0, {100.0}}, {1000.0, {1000.0}}} << Type::Fail
        << "The curve turns back in concentration between the standards at 1 and 10. The curve turns back in "
           "concentration between the standards at 10 and 100.";
}

void TestSmartValidators::curveQuality()
{
    QFETCH(int, mode);
    QFETCH(QList<Standard>, standards);
    QFETCH(Type, type);
    QFETCH(QString, message);

    const Bench b = makeBench({}, {}, standards, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::FittingMode(mode));
    LogCapture capture; // a row without concentration is reported by the curve
    // NoFitting has nothing to fit. Every other mode must finish refreshing before the rule is
    // asked.
    QVERIFY(mode == StandardCurve::NoFitting || refreshed(curve));
    // A settled curve lets the rule answer at once, so an empty optional means the rule would
    // still wait.
    const auto result = standardsResult(b, curve);
    QVERIFY(result);
    QCOMPARE(result->type, type);
    // The result may join several checks with newlines, and the row's message must be one of those
    // lines.
    QVERIFY2(result->message.split('\n').contains(message), qPrintable(result->message));
}

void TestSmartValidators::standardsWithoutWells_data()
{
    QTest::addColumn<bool>("standardsTable");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("message");

    // An assay with standards and a method has no curve without their wells: said, no Pass.
    QTest::newRow("4PL, no standard wells")
        << true << int(StandardCurve::FourPLRegression) << Type::Warning << "No standard wells assigned";
    QTest::newRow("linear, no standard wells")
        << true << int(StandardCurve::LinearRegression) << Type::Warning << "No standard wells assigned";
    // Nor without a method to fit them, whether or not their wells are placed.
    QTest::newRow("no method, no standard wells")
        << true << int(StandardCurve::NoFitting) << Type::Warning
        << "Calculation of standard curve failed. Please select a fitting method.";
    // An assay without standards (a qualitative one) has no curve to expect.
    QTest::newRow("no standards table")
        << false << int(StandardCurve::FourPLRegression) << Type::NotApplicable << QString();
}

void TestSmartValidators::standardsWithoutWells()
{
    QFETCH(bool, standardsTable);
    QFETCH(int, mode);
    QFETCH(Type, type);
    QFETCH(QString, message);

    // One tight control pair and a single sample, with no standards placed on the plate.
    Bench b = makeBench({{QStringLiteral("C0"), {1.0, 1.02}}}, {2.0}, {}, Measurement::OD);
    if (standardsTable) {
        // A Known table with three empty rows is added, so the assay expects standards that have
        // no wells.
        b.standards = new_shared<DataModel>(DataModel::Known);
        b.standards->insertRows(0, 3);
        b.tables->append(b.standards);
    }
    const auto curve = makeCurve(b, StandardCurve::FittingMode(mode));
    QVERIFY(mode == StandardCurve::NoFitting || refreshed(curve));
    const auto result = standardsResult(b, curve);
    QVERIFY(result);
    QCOMPARE(result->type, type);
    QCOMPARE(result->message, message);
}

void TestSmartValidators::unrecoveredStandardWarns()
{
    // A plateau that scatters around the top: some standard lies above the
    // fitted top, so its concentration cannot be read back.
    QList<Standard> standards;
    // The same logistic as curveQuality's, up to concentration 16.
    for (double c : {0.5, 1.0, 2.0, 4.0, 8.0, 16.0})
        standards << Standard{c, {101.0 - 100.0 / (1.0 + std::pow(c / 4.0, 1.5))}};
    // 103 lies above the fitted top, so its concentration reads back as NaN, as the check after
    // the fit asserts.
    standards << Standard{200.0, {103.0}} << Standard{400.0, {97.0}} << Standard{800.0, {103.0}};
    const Bench b = makeBench({}, {}, standards, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::FourPLRegression);
    QVERIFY(refreshed(curve));
    QVERIFY(std::isnan(curve->concentration(103.0)));
    StandardCurveValidator rule;
    rule.prepare(
        b.plate, b.tables, curve, []() {}, false);
    // Debug is enabled only around validate, so the capture holds just the rule's own debug line.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=true"));
    LogCapture capture;
    const Result result = rule.validate(b.plate, b.tables);
    // Restores the setting from initTestCase for the later slots.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false"));
    QCOMPARE(result.type, Type::Warning);
    QVERIFY(result.message.contains("Curve fitting resulted in a recovery below 80% or above 120%."));
    // Exactly one standard is reported, with a recovery of NaN.
    QCOMPARE(capture.count(QtDebugMsg), 1);
    QVERIFY2(capture.messages.first().second.endsWith("with a recovery of nan"),
             qPrintable(capture.messages.first().second));
}

void TestSmartValidators::curveValidatorWaitsForRefit()
{
    const Bench b = makeBench({}, {}, {{1.0, {10.0}}, {2.0, {20.0}}, {4.0, {40.0}}}, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::LinearRegression);
    // A freshly made curve is stale until it is refreshed.
    QVERIFY(curve->isStale());
    StandardCurveValidator rule;
    int done = 0;
    rule.prepare(
        b.plate, b.tables, curve, [&done]() { ++done; }, false);
    // The curve is stale, so prepare must not call back yet.
    QCOMPARE(done, 0);
    QVERIFY(refreshed(curve));
    // The callback fires once the fit completes, within the test's wait bound.
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, qel::test::waitBound());
    QCOMPARE(rule.validate(b.plate, b.tables).type, Type::Pass);

    // A later refit belongs to a later validation.
    curve->setFittingMode(StandardCurve::QuadraticRegression);
    QVERIFY(refreshed(curve));
    QCOMPARE(done, 1);
}

void TestSmartValidators::orientation_data()
{
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<Type>("type");

    // The turned copy's standard wells read the samples from the far end.
    QTest::newRow("plate fits better")
        << QList<Standard>{{1.0, {10.0, 10.0}}, {2.0, {20.0, 20.0}}, {4.0, {40.0, 40.0}}}
        << QList<double>{30.0, 30.0, 1.0, 1.0, 50.0, 50.0} << Type::Pass;
    // The plate reads 10, 35, 20, a poor line. Turned, the standards read 10, 20, 40 from the
    // reversed samples, an exact line.
    QTest::newRow("turned copy fits better")
        << QList<Standard>{{1.0, {10.0, 10.0}}, {2.0, {35.0, 35.0}}, {4.0, {20.0, 20.0}}}
        << QList<double>{40.0, 40.0, 20.0, 20.0, 10.0, 10.0} << Type::Warning;
    // Both orientations fit exactly. A tie passes, so the turned copy must fit strictly better to
    // warn.
    QTest::newRow("equally good") << QList<Standard>{{1.0, {10.0, 10.0}},
                                                     {2.0, {20.0, 20.0}},
                                                     {4.0, {40.0, 40.0}}}
                                  << QList<double>{40.0, 40.0, 20.0, 20.0, 10.0, 10.0} << Type::Pass;
}

void TestSmartValidators::orientation()
{
    QFETCH(QList<Standard>, standards);
    QFETCH(QList<double>, samples);
    QFETCH(Type, type);

    const Bench b = makeBench({}, samples, standards, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::LinearRegression);
    QVERIFY(refreshed(curve));
    PlateOrientationValidator rule;
    int done = 0;
    // The plate's curve is already refreshed, but prepare still waits for the turned copy's fit.
    rule.prepare(
        b.plate, b.tables, curve, [&done]() { ++done; }, false);
    QCOMPARE(done, 0); // the turned copy is still to be fitted
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, qel::test::waitBound());
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    QCOMPARE(result.message,
             type == Type::Pass
                 ? QString("Mapping of standards resulted in an acceptable curve fitting.")
                 : QString("The standards corresponding to the 180-degree reverse orientation show a better "
                           "curve fit. Please verify the microplate is in the correct orientation."));
    // A later refit of the plate's curve calls nothing.
    curve->markStale();
    // Refitting the plate's curve after marking it stale must leave the count at one.
    QVERIFY(refreshed(curve));
    QCOMPARE(done, 1);
}

void TestSmartValidators::orientationWithoutFit()
{
    const Bench b = makeBench({}, {1.0, 2.0, 3.0}, {{1.0, {10.0}}, {2.0, {20.0}}}, Measurement::OD);
    // turnPlate builds the turned copy directly, without any fitting.
    const auto turned = PlateOrientationValidator::turnPlate(b.plate, b.tables);
    // These values are the turned copy's readings for a plate of samples 1, 2, 3 and standards 10,
    // 20.
    QCOMPARE(turned->currentMeasurement()->values(), (QList<double>{3.0, 2.0, 1.0, 20.0, 10.0}));
    QCOMPARE(turned->layout()->assignedIndices(b.standards, 1), (QList<int>{1}));

    // A bench with no measurement. Its turned copy keeps the layout, two columns, but has no
    // current measurement.
    const Bench empty = makeBench({}, {1.0}, {{1.0, {10.0}}}, Measurement::None);
    const auto turnedEmpty = PlateOrientationValidator::turnPlate(empty.plate, empty.tables);
    QCOMPARE(turnedEmpty->layout()->columns(), 2);
    QVERIFY(!turnedEmpty->currentMeasurement());

    // In both rounds there is nothing to fit, so prepare calls back at once and the rule is not
    // applicable.
    for (const auto mode : {StandardCurve::NoFitting, StandardCurve::LinearRegression}) {
        // No fitting mode, or (second round) no standards on the plate.
        const Bench plate = mode == StandardCurve::NoFitting ? b : makeBench({}, {1.0}, {}, Measurement::OD);
        const auto curve = new_shared<StandardCurve>();
        curve->setFittingMode(mode);
        PlateOrientationValidator rule;
        bool done = false;
        rule.prepare(
            plate.plate, plate.tables, curve, [&done]() { done = true; }, false);
        QVERIFY(done);
        QCOMPARE(rule.validate(plate.plate, plate.tables).type, Type::NotApplicable);
    }
}

void TestSmartValidators::orientationOfUnreadTurn_data()
{
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<int>("mode");

    // Wells 0 to 5 hold the standards; turned, they read the samples from the far end,
    // where the reader took no value (NaN) in some or all wells: a readout of only the wells
    // in use, on a good plate.
    const int linear = StandardCurve::LinearRegression;
    QTest::newRow("far end unread") << QList<double>{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN} << linear;
    // What was read would fit two standards exactly, better than the plate's three.
    QTest::newRow("far end partly unread") << QList<double>{kNaN, kNaN, 20.0, 20.0, 10.0, 10.0} << linear;
    // A spline has no goodness to compare in any case.
    QTest::newRow("spline, far end unread") << QList<double>{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}
                                            << int(StandardCurve::NaturalSplineInterpolation);
}

void TestSmartValidators::orientationOfUnreadTurn()
{
    QFETCH(QList<double>, samples);
    QFETCH(int, mode);

    // The replicates differ, e.g. 10 and 12, so the plate's own fit is not exact.
    const Bench b = makeBench({}, samples, {{1.0, {10.0, 12.0}}, {2.0, {20.0, 18.0}}, {4.0, {40.0, 41.0}}},
                              Measurement::RLU);
    const auto curve = makeCurve(b, StandardCurve::FittingMode(mode));
    QVERIFY(refreshed(curve));
    // Marking the curve stale makes prepare wait for the plate's refit, not only the turned copy's
    // fit.
    curve->markStale();
    LogCapture log;
    PlateOrientationValidator rule;
    int done = 0;
    rule.prepare(
        b.plate, b.tables, curve, [&done]() { ++done; }, false);
    QCOMPARE(done, 0); // the plate's curve is still to be fitted
    // The refit releases the wait, and the callback then fires once.
    QVERIFY(refreshed(curve));
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, qel::test::waitBound());
    // Nothing was compared: the check says so and why, without a verdict, so that a good plate
    // read as the reader reads it keeps its Pass.
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, Type::NotApplicable);
    QCOMPARE(result.message,
             QString("Could not be checked: the wells of a turned plate's standards were not read."));
    // Nothing is fitted to the values that are missing, and nothing says it left them out.
    QCOMPARE(log.count(QtWarningMsg), 0);
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestSmartValidators)
#include "tst_smartvalidators.moc"
