/*
 * Tests how Classification sorts sample wells into classes using bound formulas over control
 * values, and what each sample well then shows. Each test builds a Bench with makeBench from the
 * shared controls and the given samples, and attaches a classification with makeClassification. It
 * then refreshes the classification and checks its status and error strings, its rows' bound
 * values, and each sample's class text and result roles. Bound values are compared in thousandths,
 * so several cases probe rounding, order, non-scalar and infinite bounds. Other cases cover
 * controls without values, input formula errors in several languages, the tentative state, refresh
 * coalescing and limit mode toggling.
 */
#include "tst_classification.h"

#include "appcatalogues.h"
#include "evaluation/classification.h"
#include "evaluation/classificationdata.h"
#include "evaluationbench.h"
#include "testtime.h"

#include <QColor>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace evaltest;

// A fresh classification has no rows and an empty input formula, so it is underdefined and
// classify(1.0) does not succeed.
void TestClassification::newClassification()
{
    Classification c;
    QCOMPARE(c.status(), Classification::Underdefined);
    QCOMPARE(c.limitMode(), Classification::IncludeInLower);
    QCOMPARE(c.rowCount(), 0);
    QVERIFY(c.inputFormula()->isEmpty());
    QVERIFY(!c.isStale());
    QCOMPARE(c.inputVariable(), QString("RLU"));
    QVERIFY(!c.classify(1.0));
}

void TestClassification::wellsClassified_data()
{
    QTest::addColumn<QStringList>("bounds");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<QStringList>("expected"); // class text per sample, "" for none

    const int lower = Classification::IncludeInLower;
    const int upper = Classification::IncludeInUpper;
    const double inf = std::numeric_limits<double>::infinity();

    // The first two rows imply a POS mean of 12 and a NEG mean of 2: 12 equals the upper bound and
    // 2 the lower, so IncludeInLower puts them in the lower class and IncludeInUpper in the upper
    // one.
    QTest::newRow("control means, equal goes lower")
        << QStringList{"POS", "NEG"} << lower << QList<double>{20, 12, 11.9, 2, 1}
        << QStringList{"Positive", "Intermediate", "Intermediate", "Negative", "Negative"};
    QTest::newRow("control means, equal goes upper")
        << QStringList{"POS", "NEG"} << upper << QList<double>{20, 12, 11.9, 2, 1}
        << QStringList{"Positive", "Positive", "Intermediate", "Intermediate", "Negative"};
    // With the means above, 1.5*2+12 gives 15, so 15 is on the bound and falls into Intermediate
    // while 15.1 is Positive.
    QTest::newRow("formula over controls") << QStringList{"1.5*neg+pos"} << lower << QList<double>{15.1, 15}
                                           << QStringList{"Positive", "Intermediate"};
    // Values are rounded to thousandths before comparison: 1.0004 becomes 1.000, equal to the
    // bound, so Intermediate; 1.0005 becomes 1.001, above it, so Positive; 0.9995 rounds up to
    // 1.000.
    QTest::newRow("thousandths") << QStringList{"1"} << lower << QList<double>{1.0004, 1.0005, 0.9995, 0.9994}
                                 << QStringList{"Intermediate", "Positive", "Intermediate", "Intermediate"};
    QTest::newRow("thousandths, upper") << QStringList{"1"} << upper << QList<double>{0.9995, 0.9994}
                                        << QStringList{"Positive", "Intermediate"};
    // 2147484 in thousandths is 2147484000, past the 32-bit limit of 2147483647, yet it must still
    // compare below 2500000 and be Negative.
    QTest::newRow("luminescence beyond 32-bit thousandths")
        << QStringList{"5000000", "2500000"} << lower << QList<double>{6000000, 3000000, 2147484, 10}
        << QStringList{"Positive", "Intermediate", "Negative", "Negative"};
    QTest::newRow("negative values") << QStringList{"0", "-5"} << lower << QList<double>{0.5, -1, -10}
                                     << QStringList{"Positive", "Intermediate", "Negative"};
    // NaN and both infinities get an empty class text and no input or color roles.
    QTest::newRow("values that are no number get no class")
        << QStringList{"POS", "NEG"} << lower << QList<double>{kNaN, inf, -inf, 5}
        << QStringList{"", "", "", "Intermediate"};
}

void TestClassification::wellsClassified()
{
    QFETCH(QStringList, bounds);
    QFETCH(int, mode);
    QFETCH(QList<double>, samples);
    QFETCH(QStringList, expected);

    const Bench b = makeBench(Controls, samples);
    auto c = makeClassification(b, bounds);
    c->setLimitMode(Classification::LimitMode(mode));
    // Status is checked right after forceRefresh, so this test relies on the refresh completing
    // before the call returns.
    c->forceRefresh();
    QCOMPARE(c->status(), Classification::Ok);
    QVERIFY(c->boundsErrorString().isEmpty());
    for (int i = 0; i < samples.size(); ++i) {
        const int well = b.sampleWells.at(i);
        QCOMPARE(classText(b, i), expected.at(i));
        if (expected.at(i).isEmpty()) {
            QVERIFY(!b.result(well, DataRoles::ClassificationInputRole).isValid());
            QVERIFY(!b.result(well, DataRoles::ClassificationColorRole).isValid());
        } else {
            QCOMPARE(b.result(well, DataRoles::ClassificationInputRole).toDouble(), samples.at(i));
            // The expected color is the entry of LabelColors at the position of the expected text
            // in LabelTexts.
            QCOMPARE(b.result(well, DataRoles::ClassificationColorRole).value<QColor>(),
                     LabelColors.at(LabelTexts.indexOf(expected.at(i))));
        }
    }
    // The bound values shown are the rounded ones, on both sides of each bound.
    for (int k = 1; k <= bounds.size(); ++k) {
        // Row k's upper bound value must equal row k-1's lower bound value, and both must already
        // be whole thousandths.
        const double upperValue = c->data(c->index(k), Classification::UpperBoundValueRole).toDouble();
        QCOMPARE(c->data(c->index(k - 1), Classification::LowerBoundValueRole).toDouble(), upperValue);
        QCOMPARE(std::round(upperValue * 1000) / 1000, upperValue);
    }
    // Row 0 is the top class and has no upper bound, so its value reads as NaN.
    QVERIFY(std::isnan(c->data(c->index(0), Classification::UpperBoundValueRole).toDouble()));
}

void TestClassification::failedBounds_data()
{
    QTest::addColumn<QStringList>("bounds");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // The log column holds the first warning; the message column holds the text that both the
    // classification and each well show.
    QTest::addColumn<QString>("log"); // the first warning (critical for too few rows)
    // errorEnd is the end of the failing formula's text, for example 3 for "1<2"; -1 skips the
    // FormulaError check.
    QTest::addColumn<int>("errorEnd");
    QTest::addColumn<int>("acceptedBounds"); // rows whose upper bound value is set

    QTest::newRow("one row") << QStringList{} << int(Classification::Underdefined)
                             << "Incomplete cut-off definition."
                             << "Incomplete classification definition: 1" << 0 << 0;
    QTest::newRow("equal bounds")
        << QStringList{"2", "2"} << int(Classification::NotStrictlyDecreasing)
        << "Limit bounds are not strictly decreasing."
        << "Error evaluating bounds: not strictly decreasing: bound # 2 : 2000 >= 2000" << 0 << 1;
    QTest::newRow("increasing")
        << QStringList{"1", "2"} << int(Classification::NotStrictlyDecreasing)
        << "Limit bounds are not strictly decreasing."
        << "Error evaluating bounds: not strictly decreasing: bound # 2 : 2000 >= 1000" << 0 << 1;
    // Both bounds round to 2000 thousandths, so the pair counts as equal even though the typed
    // values differ.
    QTest::newRow("closer than a thousandth")
        << QStringList{"2.0004", "1.9996"} << int(Classification::NotStrictlyDecreasing)
        << "Limit bounds are not strictly decreasing."
        << "Error evaluating bounds: not strictly decreasing: bound # 2 : 2000 >= 2000" << 0 << 1;
    QTest::newRow("boolean bound") << QStringList{"1<2"} << int(Classification::BoundsFormulaNonScalar)
                                   << "Limit formula must evaluate to a scalar."
                                   << "Error evaluating bound: Bound 1 is non-scalar." << 3 << 0;
    QTest::newRow("vector bound") << QStringList{"5", "[1;2]"} << int(Classification::BoundsFormulaNonScalar)
                                  << "Limit formula must evaluate to a scalar."
                                  << "Error evaluating bound: Bound 2 is non-scalar." << 5 << 1;
    QTest::newRow("unknown variable")
        << QStringList{"XYZ"} << int(Classification::BoundsEvaluationError) << "Unknown variable: 'XYZ'"
        << "Error evaluating bound 1" << -1 << 0;
    // 10^400 exceeds the double range, so the bound is infinite and rejected; its error ends at 6,
    // the length of its text.
    QTest::newRow("infinite bound") << QStringList{"10^400"} << int(Classification::BoundsEvaluationError)
                                    << "Limit bound is not a finite number."
                                    << "Error evaluating bound: Bound 1 is not a finite number." << 6 << 0;
}

void TestClassification::failedBounds()
{
    QFETCH(QStringList, bounds);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, log);
    QFETCH(int, errorEnd);
    QFETCH(int, acceptedBounds);

    const Bench b = makeBench(Controls, {20, 5, 0.5});
    auto c = makeClassification(b, bounds);
    // Created after makeClassification, so the capture holds only what the refresh logs.
    LogCapture capture;
    c->forceRefresh();
    QVERIFY2(capture.contains(bounds.isEmpty() ? QtCriticalMsg : QtWarningMsg, log), qPrintable(log));
    QCOMPARE(int(c->status()), status);
    QVERIFY(!c->isStale());
    QCOMPARE(c->boundsErrorString(), message);
    // classify with an environment returns either a class or a FormulaError, and the error must
    // span the failing formula's text.
    if (errorEnd >= 0) {
        QVERIFY(std::holds_alternative<QSharedPointer<FormulaError>>(
            c->classify(Formula::Environment{{"RLU", 1.0}})));
        const auto error =
            std::get<QSharedPointer<FormulaError>>(c->classify(Formula::Environment{{"RLU", 1.0}}));
        QCOMPARE(error->end(), errorEnd);
    }
    // Rows after the last accepted bound have no upper bound value set.
    for (int row = 1; row < c->rowCount(); ++row) {
        const bool set = !std::isnan(c->data(c->index(row), Classification::UpperBoundValueRole).toDouble());
        QCOMPARE(set, row <= acceptedBounds);
    }
    // No well gets a class, not even the last one; each shows why.
    QVERIFY(!c->classify(0.5));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(classText(b, i), message);
        QVERIFY(!b.result(b.sampleWells.at(i), DataRoles::ClassificationColorRole).isValid());
    }
}

void TestClassification::controlWithoutValue()
{
    // The one extra unmeasured well belongs to the first control and sits right after the samples.
    const Bench b = makeBench(Controls, {20, 5, 0.5}, {}, Measurement::RLU, 1);
    QVERIFY(!b.well(b.sampleWells.last() + 1, DataRoles::MeasuredQuantityRole).isValid());
    auto c = makeClassification(b, {"POS", "NEG"});
    // QTest::ignoreMessage also fails the test if this warning is never emitted.
    QTest::ignoreMessage(QtWarningMsg,
                         "Classification bounds not evaluated: a control well has no measured value.");
    c->forceRefresh();
    QVERIFY(!c->isStale());
    QVERIFY(c->status() != Classification::Ok);
    QCOMPARE(c->boundsErrorString(), QString("A control well has no measured value."));
    QVERIFY(!c->classify(0.5));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(classText(b, i), c->boundsErrorString());
        QVERIFY(!b.result(b.sampleWells.at(i), DataRoles::ClassificationColorRole).isValid());
    }
}

// Bounds that need no missing control value are judged before a readout: a
// fault typed into them is marked at once, the others wait for the values.
void TestClassification::boundsJudgedBeforeControlValues_data()
{
    QTest::addColumn<QStringList>("bounds");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorRow");

    const QString pending("A control well has no measured value.");
    const QString order("Limit bounds are not strictly decreasing.");
    // NEG has a well without a value; POS is measured (mean 12).
    QTest::newRow("constants in order")
        << QStringList{"20", "10"} << int(Classification::Stale) << pending << -1;
    QTest::newRow("constants out of order")
        << QStringList{"10", "20"} << int(Classification::NotStrictlyDecreasing) << order << 2;
    // The waiting NEG*2 bound is skipped when checking order, so 20 after 10 is still caught, at
    // row 3.
    QTest::newRow("out of order across a waiting bound")
        << QStringList{"10", "NEG*2", "20"} << int(Classification::NotStrictlyDecreasing) << order << 3;
    // POS, with mean 12, is already known, so 20 below it fails at row 2 without waiting for NEG.
    QTest::newRow("measured control below a constant")
        << QStringList{"POS", "20"} << int(Classification::NotStrictlyDecreasing) << order << 2;
    QTest::newRow("waiting bound between constants in order")
        << QStringList{"20", "NEG*2", "10"} << int(Classification::Stale) << pending << -1;
    QTest::newRow("boolean constant")
        << QStringList{"1<2", "NEG"} << int(Classification::BoundsFormulaNonScalar)
        << "Limit formula must evaluate to a scalar." << 1;
}

void TestClassification::boundsJudgedBeforeControlValues()
{
    QFETCH(QStringList, bounds);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(int, errorRow);

    const Bench b = makeBench(Controls, {20, 5, 0.5}, {}, Measurement::RLU, 1);
    auto c = makeClassification(b, bounds);
    LogCapture capture;
    c->forceRefresh();
    QCOMPARE(int(c->status()), status);
    QCOMPARE(c->boundsErrorString(), message);
    QCOMPARE(c->boundsErrorRow(), errorRow);
    // No class while a control has no value, whatever the bounds say.
    QVERIFY(!c->classify(0.5));
    // Even constant bounds keep a NaN value while a control is pending.
    for (int row = 0; row < c->rowCount(); ++row)
        QVERIFY(std::isnan(c->data(c->index(row), Classification::UpperBoundValueRole).toDouble()));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(classText(b, i), message);
}

// An input formula that fails for the wells says why, in the user's language,
// in the wells and once for the classification, as a failing bound does.
void TestClassification::inputFormulaErrors_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");

    QTest::newRow("none") << "en"
                          << "RLU/NEG" << QString();
    QTest::newRow("divide by zero") << "en"
                                    << "RLU/(NEG-NEG)"
                                    << "Divide by zero.";
    QTest::newRow("divide by zero, Korean")
        << "ko"
        << "RLU/(NEG-NEG)" << QString::fromUtf8("0으로 나눌 수 없습니다.");
    QTest::newRow("unknown variable, German") << "de"
                                              << "RLU*XYZ" << QString::fromUtf8("Unbekannte Variable: 'XYZ'");
    QTest::newRow("vector lengths, French")
        << "fr"
        << "[RLU;1]+[1;2;3]" << QString::fromUtf8("Les longueurs des vecteurs ne correspondent pas.");
    // 1/(RLU-5) fails only for the sample of value 5, which is sample 1, the one whose class text
    // is checked.
    QTest::newRow("only the well at zero") << "en"
                                           << "1/(RLU-5)"
                                           << "Divide by zero.";
}

void TestClassification::inputFormulaErrors()
{
    QFETCH(QString, language);
    QFETCH(QString, input);
    QFETCH(QString, message);

    QTranslator catalogue;
    QVERIFY(AppCatalogues::load(catalogue, QLocale(language)));
    // The catalogue is installed before the classification is built and refreshed, and removed
    // afterwards; the error text must keep the language it was made in.
    QCoreApplication::installTranslator(&catalogue);
    const Bench b = makeBench(Controls, {20, 5, 0.5});
    auto c = makeClassification(b, {"POS", "NEG"}, input);
    QSignalSpy changed(c.data(), &Classification::inputErrorChanged);
    c->forceRefresh();
    QCoreApplication::removeTranslator(&catalogue);

    QCOMPARE(int(c->status()), int(Classification::Ok));
    QCOMPARE(c->boundsErrorString(), QString());
    QCOMPARE(c->inputErrorString(), message);
    // inputErrorChanged fires once when an error appears and never when there is none.
    QCOMPARE(changed.count(), message.isEmpty() ? 0 : 1);
    QVERIFY(message.isEmpty() || classText(b, 1) == message);

    // A formula that works again takes the reason away.
    c->inputFormula()->setText(QStringLiteral("RLU"));
    // markStale makes the next forceRefresh evaluate again; with input RLU, sample 5 lies between
    // NEG 2 and POS 12 and so is Intermediate.
    c->markStale();
    c->forceRefresh();
    QCOMPARE(c->inputErrorString(), QString());
    QCOMPARE(classText(b, 1), QString("Intermediate"));
}

void TestClassification::migratedInputNamesTheUnit()
{
    for (const auto unit : {Measurement::OD, Measurement::RLU}) {
        const Bench b = makeBench(Controls, {1.5, 0.5}, {}, unit);
        // Sample 1.5 doubled is 3, above bound 2, so Positive with input 3; sample 0.5 doubled is
        // 1, so Intermediate. The lowercase rlu is accepted as well.
        auto c = makeClassification(b, {"2"}, unit == Measurement::OD ? "OD*2" : "rlu*2");
        c->forceRefresh();
        QCOMPARE(c->status(), Classification::Ok);
        QCOMPARE(classText(b, 0), QString("Positive"));
        QCOMPARE(b.result(b.sampleWells.at(0), DataRoles::ClassificationInputRole).toDouble(), 3.0);
        QCOMPARE(classText(b, 1), QString("Intermediate"));
    }
    // A variable of the caller with the unit's name is left alone.
    const Bench b = makeBench(Controls, {1.5}, {}, Measurement::OD);
    auto c = makeClassification(b, {"2"}, "OD");
    c->forceRefresh();
    // Input OD reads the caller's od value, 7, not the RLU value of 1.5.
    const auto value = c->evaluateInputValue({{"RLU", 1.5}, {"od", 7.0}});
    QCOMPARE(std::get<double>(value), 7.0);
}

void TestClassification::inputValue()
{
    const Bench b = makeBench(Controls, {1.0});
    auto c = makeClassification(b, {"POS", "NEG"}, "RLU-NEG");
    c->forceRefresh();
    // With NEG at 2, RLU-NEG for RLU 5 gives 3.
    QCOMPARE(std::get<double>(c->evaluateInputValue({{"RLU", 5.0}})), 3.0);

    c->inputFormula()->setText("RLU>NEG");
    c->inputFormula()->forceParse(); // the new tree marks the classification stale
    QVERIFY(c->isStale());
    c->forceRefresh();
    // Registered before the call because evaluateInputValue itself logs this warning.
    QTest::ignoreMessage(QtWarningMsg, "Error evaluating input formula: result is non-scalar.");
    const auto error = std::get<QSharedPointer<FormulaError>>(c->evaluateInputValue({{"RLU", 5.0}}));
    QCOMPARE(error->message(), QString("Limit formula must evaluate to a scalar."));
    QCOMPARE(error->start(), 0);
    // The comparison result is non-scalar, and the error spans the whole text "RLU>NEG", from 0 to
    // 7.
    QCOMPARE(error->end(), 7);
}

void TestClassification::pendingWhileTentative()
{
    const Bench b = makeBench(Controls, {1.0});
    auto c = makeClassification(b, {"POS", "NEG"});
    c->forceRefresh();
    QSignalSpy tentative(c.data(), &Classification::tentativeChanged);
    // Making one bound tentative makes the whole classification tentative and emits
    // tentativeChanged once.
    c->row(1)->bound()->setTentative(true);
    QCOMPARE(tentative.count(), 1);
    QVERIFY(c->isTentative());
    // While tentative, evaluating the input yields a FormulaError carrying the "Processing..."
    // text rather than a value.
    const auto pending = std::get<QSharedPointer<FormulaError>>(c->evaluateInputValue({{"RLU", 1.0}}));
    QCOMPARE(pending->message(), QString("Processing..."));
    QVERIFY(std::holds_alternative<QSharedPointer<FormulaError>>(
        c->classify(Formula::Environment{{"RLU", 1.0}})));
    QVERIFY(!c->classify(1.0));

    QSignalSpy stale(c.data(), &Classification::staleChanged);
    // While tentative, markStale sets status Stale but leaves isStale false and emits no
    // staleChanged.
    c->markStale();
    QCOMPARE(c->status(), Classification::Stale);
    QVERIFY(!c->isStale());
    QCOMPARE(stale.count(), 0);
}

void TestClassification::refreshCoalesces()
{
    const Bench b = makeBench(Controls, {5.0});
    auto c = makeClassification(b, {"POS", "NEG"});
    QVERIFY(c->isStale());
    QSignalSpy bounds(c.data(), &Classification::boundsChanged);
    // The three calls are merged into one asynchronous refresh, so boundsChanged is emitted
    // exactly once.
    c->refresh();
    c->refresh();
    c->refresh();
    QVERIFY(bounds.wait(qel::test::waitBound()));
    QCOMPARE(bounds.count(), 1);
    QCOMPARE(c->status(), Classification::Ok);
    QCOMPARE(classText(b, 0), QString("Intermediate"));

    c->refresh(); // not stale: nothing to do
    // Once fresh, refresh does nothing, and no boundsChanged arrives within 50 ms.
    QVERIFY(!bounds.wait(50));
    QCOMPARE(bounds.count(), 1);

    // A new measured value of a control makes the bounds stale again.
    b.controls.first()->setData(b.controls.first()->index(0), "N", DataRoles::ShortNameRole);
    // A dataChanged on well 0 that names MeasuredQuantityRole must mark the bounds stale at once.
    emit b.plate->layout()->model()->dataChanged(b.plate->layout()->model()->index(0, 0),
                                                 b.plate->layout()->model()->index(0, 0),
                                                 {DataRoles::MeasuredQuantityRole});
    QVERIFY(c->isStale());
}

void TestClassification::limitModeToggles()
{
    const Bench b = makeBench(Controls, {12.0});
    auto c = makeClassification(b, {"POS", "NEG"});
    c->forceRefresh();
    QSignalSpy mode(c.data(), &Classification::limitModeChanged);
    c->toggleLimitMode();
    QCOMPARE(c->limitMode(), Classification::IncludeInUpper);
    QVERIFY(c->isStale());
    c->forceRefresh();
    // Sample 12 equals the POS bound, so IncludeInUpper makes it Positive.
    QCOMPARE(classText(b, 0), QString("Positive"));
    c->toggleLimitMode();
    QCOMPARE(c->limitMode(), Classification::IncludeInLower);
    QVERIFY(c->isStale());
    QCOMPARE(mode.count(), 2);
    // Setting the mode already in effect emits no limitModeChanged.
    c->setLimitMode(Classification::IncludeInLower);
    QCOMPARE(mode.count(), 2);
}

QTEST_MAIN(TestClassification)
