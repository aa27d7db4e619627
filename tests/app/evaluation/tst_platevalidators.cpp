/*
 * Checks the parts that rule checks are built from: the reducer that merges several results into
 * one, the shared well predicates and helpers, the CompoundPlateValidator list of titled rules,
 * the controls filter model, the formula rule and the formula rule collection. FixedValidator
 * returns a set result and reports its preparation in a chosen way, so the compound tests can
 * count how often each rule is validated or prepared. Most tests build a plate from makeBench, run
 * a rule or list against it, and compare the result type, message and emitted signals. Stored
 * forms are checked by serializing, reading into a new object and comparing.
 */
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/duplicatesvalidator.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/formulaplatevalidator.h"
#include "evaluation/validationcontrolsfiltermodel.h"
#include "evaluationbench.h"
#include "formula/formula.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace evaltest;
using Type = PlateValidator::ResultType;
using Result = PlateValidator::Result;

// These let the types be held in a QVariant, so a QVector of results can serve as a QTest data
// column.
Q_DECLARE_METATYPE(PlateValidator::Result)
Q_DECLARE_METATYPE(evaltest::Standard)

namespace {

// A rule with a set result that reports its preparation at once, twice, or
// when told to.
class FixedValidator : public PlateValidator
{
public:
    // AtOnce calls done inside prepare, Twice calls it twice in a row, and Later only stores it
    // for the test to call.
    enum Report
    {
        AtOnce,
        Twice,
        Later,
    };
    // A default Result with AtOnce; fixed() below is the usual way to build one.
    explicit FixedValidator(Result result = Result(), Report report = AtOnce)
        : result(result)
        , report(report)
    {
    }
    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.test.FixedValidator"); }
    // Ignores the plate and data and counts its calls, so tests can tell whether a disabled row
    // was validated.
    Result validate(QSharedPointer<const Plate>, QSharedPointer<const DataCollectionModel>) override
    {
        ++validations;
        return result;
    }
    // The callback is always kept in pending, even when it is called here, so a test can call it
    // again afterwards. The last flag is ignored.
    void prepare(QSharedPointer<const Plate>, QSharedPointer<const DataCollectionModel>,
                 QSharedPointer<const StandardCurve>, std::function<void()>&& done, bool) override
    {
        ++preparations;
        pending = std::move(done);
        if (report != Later)
            pending();
        if (report == Twice)
            pending();
    }

    Result result;
    Report report;
    // validations and preparations count the calls to validate and prepare.
    int validations = 0;
    int preparations = 0;
    // The last done callback handed to prepare, kept until the next prepare call.
    std::function<void()> pending;
};

// Wraps a fixed result of the given type and message in a shared pointer, as addValidator expects.
QSharedPointer<FixedValidator> fixed(Type type, const QString& message = QString(),
                                     FixedValidator::Report report = FixedValidator::AtOnce)
{
    return QSharedPointer<FixedValidator>::create(Result(type, message), report);
}

} // namespace

class TestPlateValidators : public QObject
{
    Q_OBJECT
private slots:
    // Silences debug and info logging for the category, and registers the three types under a name
    // and version, so stored content naming them can be read back.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
        Serializeable::registerType<FormulaPlateValidator>(
            QStringLiteral("com.zelvat.ostrel.FormulaPlateValidator"), 1);
        Serializeable::registerType<DuplicatesValidator>(
            QStringLiteral("com.zelvat.ostrel.DuplicatesValidator"), 1);
        Serializeable::registerType<Formula>(QStringLiteral("com.zelvat.ostrel.Formula"), 2);
    }

    void overallResult_data();
    void overallResult();
    void sharedChecks();
    void compoundValidates_data();
    void compoundValidates();
    void compoundEditing();
    void compoundPreparesOnce();
    void compoundStoredForm();
    void controlsFilter();
    void formulaRule_data();
    void formulaRule();
    void formulaCollection();
};

void TestPlateValidators::overallResult_data()
{
    // The worst type wins, in the order Pass, Warning, Fail; NotApplicable never counts.
    QTest::addColumn<QVector<Result>>("results");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("message");

    // With only passes, the message joins the pass messages with newlines and leaves out B, which
    // did not apply.
    QTest::newRow("passes say why") << QVector<Result>{{Type::Pass, "A"},
                                                       {Type::NotApplicable, "B"},
                                                       {Type::Pass, "C"}}
                                    << Type::Pass << "A\nC";
    // Once a warning or fail is present, only their messages are joined: "W\nF", without A.
    QTest::newRow("the worst wins, with every complaint")
        << QVector<Result>{{Type::Pass, "A"}, {Type::Warning, "W"}, {Type::Fail, "F"}} << Type::Fail
        << "W\nF";
    QTest::newRow("nothing applies") << QVector<Result>{{Type::NotApplicable, "X"}} << Type::NotApplicable
                                     << "";
    // An empty list gives NotApplicable with an empty message, the same as a list where nothing
    // applies.
    QTest::newRow("empty") << QVector<Result>{} << Type::NotApplicable << "";
}

void TestPlateValidators::overallResult()
{
    QFETCH(QVector<Result>, results);
    QFETCH(Type, type);
    QFETCH(QString, message);
    const Result overall = evaluateOverallResult(results);
    QCOMPARE(overall.type, type);
    QCOMPARE(overall.message, message);
}

// Wells 0 to 3 are the NEG readings, well 4 the standard (1.0), well 5 the sample (5.0), and well
// 6 a NEG well beyond the measurement.
void TestPlateValidators::sharedChecks()
{
    // Wells: NEG 0.0, 0.01, NaN, 0.009; sample 5; standard 1; one NEG well beyond the measurement.
    const Bench b =
        makeBench({{"NEG", {0.0, 0.01, kNaN, 0.009}}}, {5.0}, {{1.0, {1.0}}}, Measurement::RLU, 1);
    // Strictly below: 0.01 itself is not below 0.01, and NaN is not below. Well 6 without a
    // reading counts as below.
    const auto below = isBelowThreshold(0.01);
    const QList<bool> expected{true, false, false, true, false, false, true};
    for (int well = 0; well < expected.size(); ++well)
        QCOMPARE(below(b.plate, well), expected.at(well));
    // Only the wells of the measured data count.
    QCOMPARE(b.measured()->rowCount(), 6);
    // Counting uses only the six measured wells, so well 6 is left out. Wells 0 and 3 are assigned
    // and below 0.01, giving 2; with no predicates all six count.
    QCOMPARE(countWellsByPredicates(b.plate, {isAssigned(), isBelowThreshold(0.01)}), 2);
    QCOMPARE(countWellsByPredicates(b.plate, {}), 6);
    QCOMPARE(countWellsByPredicates(b.plate, {isStandard()}), 1);
    QVERIFY(isStandard()(b.plate, 4));
    QVERIFY(!isStandard()(b.plate, 5));

    // No wells, or only wells without a reading, give no mean. For {4, 5, 6} the mean is (1 + 5) /
    // 2 = 3.0, leaving out well 6.
    QVERIFY(!calcMeanMeasuredQuantity(b.plate, {}));
    QVERIFY(!calcMeanMeasuredQuantity(b.plate, {6}));
    QCOMPARE(*calcMeanMeasuredQuantity(b.plate, {4, 5, 6}), 3.0);

    const QVector<CurveFitter::Parameter> parameters{
        {"R²", CurveParameterModel::Derived, CurveFitter::NoAxis, 0.9},
        {"R²", CurveParameterModel::Derived, CurveFitter::NoAxis, 0.5},
        {"text", CurveParameterModel::Base, CurveFitter::NoAxis, "x"}};
    // With two parameters of the same name the first (0.9) is returned; a missing name or a
    // non-number value gives NaN.
    QCOMPARE(getFittingParameter(parameters, "R²"), 0.9);
    QVERIFY(std::isnan(getFittingParameter(parameters, "missing")));
    QVERIFY(std::isnan(getFittingParameter(parameters, "text")));

    // The base is ready at once.
    bool done = false;
    DuplicatesValidator plain;
    // The base prepare calls done before it returns, so no event loop is needed.
    plain.prepare(
        b.plate, b.tables, {}, [&done]() { done = true; }, false);
    QVERIFY(done);
}

void TestPlateValidators::compoundValidates_data()
{
    QTest::addColumn<QList<Type>>("types");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<Type>("overall");

    // Disabled rows count as NotApplicable, so a disabled fail leaves a later pass as the overall
    // result.
    QTest::newRow("no rows") << QList<Type>{} << QList<bool>{} << Type::NotApplicable;
    QTest::newRow("pass and warning")
        << QList<Type>{Type::Pass, Type::Warning} << QList<bool>{true, true} << Type::Warning;
    QTest::newRow("a fail anywhere") << QList<Type>{Type::Fail, Type::Pass, Type::NotApplicable}
                                     << QList<bool>{true, true, true} << Type::Fail;
    QTest::newRow("not applicable never counts")
        << QList<Type>{Type::NotApplicable, Type::Pass} << QList<bool>{true, true} << Type::Pass;
    QTest::newRow("disabled rows do not apply")
        << QList<Type>{Type::Fail, Type::Warning} << QList<bool>{false, false} << Type::NotApplicable;
    QTest::newRow("disabled fail") << QList<Type>{Type::Fail, Type::Pass} << QList<bool>{false, true}
                                   << Type::Pass;
}

void TestPlateValidators::compoundValidates()
{
    QFETCH(QList<Type>, types);
    QFETCH(QList<bool>, enabled);
    QFETCH(Type, overall);

    // Each rule gets the row index as its message; enabled is set per row after adding.
    CompoundPlateValidator list;
    QList<QSharedPointer<FixedValidator>> rules;
    for (int i = 0; i < types.size(); ++i) {
        rules << fixed(types.at(i), QString::number(i));
        list.addValidator(rules.last(), QStringLiteral("rule %1").arg(i));
        list.setData(list.index(i), enabled.at(i), CompoundPlateValidator::EnabledRole);
    }
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy overallChanged(&list, &CompoundPlateValidator::overallResultChanged);
    // The compound result never carries a message; each row holds its own message instead.
    const Result result = list.validate({}, {});
    QCOMPARE(result.type, overall);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(list.overallResult(), overall);
    // overallResultChanged fires only when the overall result differs from the starting
    // NotApplicable. dataChanged fires once for all rows together, and not at all when there are
    // no rows.
    QCOMPARE(overallChanged.count(), overall == Type::NotApplicable ? 0 : 1);
    QCOMPARE(changed.count(), types.isEmpty() ? 0 : 1);
    for (int i = 0; i < types.size(); ++i) {
        // A disabled row's rule is never called: its result is NotApplicable and its message
        // empty.
        const Type type = enabled.at(i) ? types.at(i) : Type::NotApplicable;
        QCOMPARE(list.data(list.index(i), CompoundPlateValidator::ResultTypeRole).toInt(), int(type));
        QCOMPARE(list.data(list.index(i), CompoundPlateValidator::MessageRole).toString(),
                 enabled.at(i) ? QString::number(i) : QString());
        QCOMPARE(rules.at(i)->validations, enabled.at(i) ? 1 : 0);
    }
    // The same outcome again: rows are announced, the overall result is not.
    list.validate({}, {});
    QCOMPARE(overallChanged.count(), overall == Type::NotApplicable ? 0 : 1);
    QCOMPARE(changed.count(), types.isEmpty() ? 0 : 2);
}

void TestPlateValidators::compoundEditing()
{
    CompoundPlateValidator list;
    const auto a = fixed(Type::Warning);
    list.addValidator(a, "a");
    list.addValidator(fixed(Type::Pass), "b");
    // A new row starts enabled and not yet judged, and ValidatorRole returns the same object that
    // was added.
    QCOMPARE(list.data(list.index(0), CompoundPlateValidator::ResultTypeRole).toInt(),
             int(Type::NotApplicable));
    QVERIFY(list.data(list.index(0), CompoundPlateValidator::EnabledRole).toBool());
    QCOMPARE(list.data(list.index(0), CompoundPlateValidator::ValidatorRole).value<PlateValidator*>(),
             static_cast<PlateValidator*>(a.data()));
    list.validate({}, {});

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // Disabling a row keeps its last result and the overall result until the next validate.
    QVERIFY(list.setData(list.index(0), false, CompoundPlateValidator::EnabledRole));
    // The old result stays until the next validation.
    QCOMPARE(list.data(list.index(0), CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::Warning));
    QCOMPARE(list.overallResult(), Type::Warning);
    // Setting the title to the value it already has still returns true and emits again. One enable
    // change and two title changes make 3.
    QVERIFY(list.setData(list.index(1), "same", CompoundPlateValidator::TitleRole));
    QVERIFY(list.setData(list.index(1), "same", CompoundPlateValidator::TitleRole));
    QCOMPARE(changed.count(), 3);
    // Result type, message and validator are read-only, and a row past the end is refused; none of
    // these emits.
    for (int role : {int(CompoundPlateValidator::ResultTypeRole), int(CompoundPlateValidator::MessageRole),
                     int(CompoundPlateValidator::ValidatorRole)})
        QVERIFY(!list.setData(list.index(0), 1, role));
    QVERIFY(!list.setData(list.index(2), true, CompoundPlateValidator::EnabledRole));
    QCOMPARE(changed.count(), 3);
    QVERIFY(!list.data(list.index(0), 262).isValid());

    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    // Removing a validator that is not in the list removes nothing.
    list.removeValidator(fixed(Type::Pass));
    QCOMPARE(removed.count(), 0);
    list.removeValidator(a);
    QCOMPARE(list.rowCount(), 1);
    // The second removeAll on an empty list emits nothing, so the two removals are a and the first
    // removeAll.
    list.removeAll();
    list.removeAll();
    QCOMPARE(list.rowCount(), 0);
    QCOMPARE(removed.count(), 2);
}

void TestPlateValidators::compoundPreparesOnce()
{
    int done = 0;
    const auto count = [&done]() { ++done; };

    CompoundPlateValidator list;
    list.addValidator(fixed(Type::Pass), "a");
    list.addValidator(fixed(Type::Pass), "b");
    // Two rules that report at once still call done only once, after both are ready.
    list.prepare({}, {}, {}, count, false);
    QCOMPARE(done, 1);

    // A disabled row is neither prepared nor waited for; a rule that reports
    // twice is heard once; `done` waits for the last one.
    done = 0;
    CompoundPlateValidator waiting;
    const auto twice = fixed(Type::Pass, {}, FixedValidator::Twice);
    const auto disabled = fixed(Type::Pass);
    const auto later = fixed(Type::Pass, {}, FixedValidator::Later);
    waiting.addValidator(twice, "twice");
    waiting.addValidator(disabled, "disabled");
    waiting.addValidator(later, "later");
    waiting.setData(waiting.index(1), false, CompoundPlateValidator::EnabledRole);
    waiting.prepare({}, {}, {}, count, true);
    QCOMPARE(disabled->preparations, 0);
    QCOMPARE(done, 0);
    // done waits for the last enabled rule. Twice's second report is not counted, and calling
    // pending again after completion does not call done again.
    later->pending();
    QCOMPARE(done, 1);
    later->pending();
    QCOMPARE(done, 1);

    // Nothing enabled: ready at once.
    done = 0;
    waiting.removeAll();
    // With no rows there is nothing to wait for, so done is called at once.
    waiting.prepare({}, {}, {}, count, false);
    QCOMPARE(done, 1);
}

void TestPlateValidators::compoundStoredForm()
{
    CompoundPlateValidator list;
    const auto rule = QSharedPointer<FormulaPlateValidator>::create();
    rule->formula()->setText("1<2");
    list.addValidator(rule, "rule");
    list.addValidator(QSharedPointer<DuplicatesValidator>::create(), "replicates");
    // Validated before storing, so the row results and the overall Pass are part of the stored
    // form.
    list.validate({}, {});
    const QJsonValue content = list.serializeContent(Serializeable::AllContent);

    CompoundPlateValidator read;
    UnserializationHelper context;
    QSignalSpy reset(&read, &QAbstractItemModel::modelReset);
    // Reading replaces the rows with one model reset rather than per-row inserts. Serializing
    // again gives the same JSON.
    read.unserializeContent(context, content, 1, Serializeable::AllContent);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(read.rowCount(), 2);
    QCOMPARE(read.overallResult(), Type::Pass);
    QCOMPARE(read.data(read.index(0), CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::Pass));
    QCOMPARE(read.serializeContent(Serializeable::AllContent), content);
    // The validator is rebuilt from its registered type with its formula text.
    auto* readRule = dynamic_cast<FormulaPlateValidator*>(
        read.data(read.index(0), CompoundPlateValidator::ValidatorRole).value<PlateValidator*>());
    QVERIFY(readRule);
    QCOMPARE(readRule->formula()->text(), QString("1<2"));

    // Missing fields: a row not enabled and not yet judged; the overall result as stored.
    const QJsonObject sparse{{"entries", QJsonArray{QJsonObject{{"title", "t"}},
                                                    QJsonObject{{"enabled", true}, {"resultType", 2}}}},
                             {"overallResult", 1}};
    CompoundPlateValidator partial;
    partial.unserializeContent(context, sparse, 1, Serializeable::AllContent);
    QCOMPARE(partial.rowCount(), 2);
    // A missing "enabled" reads as disabled, and a missing result type as NotApplicable.
    QVERIFY(!partial.data(partial.index(0), CompoundPlateValidator::EnabledRole).toBool());
    QCOMPARE(partial.data(partial.index(0), CompoundPlateValidator::ResultTypeRole).toInt(),
             int(Type::NotApplicable));
    QCOMPARE(partial.data(partial.index(1), CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::Fail));
    // The second entry's stored result comes back as Fail, and the overall result is taken as
    // stored (Warning) rather than recomputed from the rows.
    QCOMPARE(partial.overallResult(), Type::Warning);
    // Rows without a readable validator have nothing to judge or prepare.
    int done = 0;
    // Rows without a readable validator are skipped: done comes at once and validate finds nothing
    // that applies.
    partial.prepare(
        {}, {}, {}, [&done]() { ++done; }, false);
    QCOMPARE(done, 1);
    QCOMPARE(partial.validate({}, {}).type, Type::NotApplicable);
}

void TestPlateValidators::controlsFilter()
{
    const Bench b = makeBench({{"NEG", {1.0}},
                               {"USR", {1.0}, DataRoles::UserLabelRole},
                               {"BAD", {1.0}, DataRoles::InvalidLabelRole}},
                              {1.0}, {{1.0, {1.0}}});
    // Without a source the filter has no role names; once it has one, it mirrors the source's.
    ValidationControlsFilterModel filter;
    QVERIFY(filter.roleNames().isEmpty());
    filter.setSourceModel(b.tables.data());
    // Two rows pass, NEG then USR in source order; the table with InvalidLabelRole does not.
    QCOMPARE(filter.rowCount(), 2);
    QCOMPARE(filter.data(filter.index(0, 0), DataCollectionModel::ItemRole).value<DataModel*>()->shortName(),
             QString("NEG"));
    QCOMPARE(filter.data(filter.index(1, 0), DataCollectionModel::ItemRole).value<DataModel*>()->shortName(),
             QString("USR"));
    QCOMPARE(filter.roleNames(), b.tables->roleNames());
}

void TestPlateValidators::formulaRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("useConcentration");
    // NEG's second well was read, but its concentration lies beyond the curve (NaN).
    QTest::addColumn<bool>("beyondCurve");
    // NEG's second well was not read (NaN), as a well assigned after the readout.
    QTest::addColumn<bool>("unread");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("message"); // "*" for any non-empty message

    // NEG: measured 2 and 3 and one unmeasured well, concentrations 10 and 20.
    // EMPTY: only unmeasured wells.
    QTest::newRow("empty rule") << "" << false << false << false << Type::NotApplicable << "";
    QTest::newRow("true") << "NEG<5" << false << false << false << Type::Pass << "";
    QTest::newRow("false") << "NEG>5" << false << false << false << Type::Fail << "";
    // Measured quantities 2 and 3 average to 2.5, so NEG>2.4 and NEG<5 pass. Concentrations 10 and
    // 20 average to 15, so neg>14 passes.
    QTest::newRow("mean over the measured wells") << "NEG>2.4" << false << false << false << Type::Pass << "";
    QTest::newRow("concentrations") << "neg>14" << true << false << false << Type::Pass << "";
    QTest::newRow("not boolean") << "1+1" << false << false << false << Type::Fail
                                 << "Formula did not evaluate to a boolean value.";
    QTest::newRow("unknown control") << "XYZ<1" << false << false << false << Type::Fail
                                     << "Unknown variable: 'XYZ'";
    QTest::newRow("control without any value") << "EMPTY<1" << false << false << false << Type::Fail << "*";
    // The first replicate alone would pass; the group has no concentration, and the rule says why.
    QTest::newRow("a replicate's concentration beyond the curve")
        << "NEG<400" << true << true << false << Type::Fail
        << "Variable 'NEG' has no value.\nNEG has no value: the value of wells A2 cannot be computed from "
           "their readings.";
    QTest::newRow("its reading is still a value") << "NEG<5" << false << true << false << Type::Pass << "";
    // Left out of the mean, and said.
    QTest::newRow("a replicate without a reading")
        << "NEG<2.5" << false << false << true << Type::Pass
        << "Wells without a reading: A2. Please read the plate again.";
    // The unread NEG well is not mentioned when the formula names only EMPTY.
    QTest::newRow("a rule not naming it says nothing of it")
        << "EMPTY<1" << false << false << true << Type::Fail << "Variable 'EMPTY' has no value.";
}

void TestPlateValidators::formulaRule()
{
    QFETCH(QString, text);
    QFETCH(bool, useConcentration);
    QFETCH(bool, beyondCurve);
    QFETCH(bool, unread);
    QFETCH(Type, type);
    QFETCH(QString, message);

    const Bench b =
        makeBench({{"EMPTY", {}}, {"NEG", {2.0, unread ? kNaN : 3.0}}}, {}, {}, Measurement::RLU, 1);
    // The unmeasured well belongs to EMPTY; give NEG one too.
    b.plate->layout()->setColumns(b.plate->layout()->columns());
    // Measured rows 0 and 1 belong to NEG, since EMPTY has no readings; the concentrations are set
    // on them directly.
    b.measured()->setData(b.measured()->index(0), 10.0, DataRoles::ConcentrationRole);
    b.measured()->setData(b.measured()->index(1), beyondCurve ? kNaN : 20.0, DataRoles::ConcentrationRole);

    FormulaPlateValidator rule;
    rule.formula()->setText(text);
    rule.setUseConcentration(useConcentration);
    // A failing rule with a message must also log at least one warning, checked below.
    LogCapture capture;
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    if (message == "*") {
        QVERIFY(!result.message.isEmpty());
        QVERIFY(!result.message.startsWith("Unknown variable"));
    } else {
        QCOMPARE(result.message, message);
    }
    if (type == Type::Fail && !message.isEmpty())
        QVERIFY(capture.count(QtWarningMsg) >= 1);
}

void TestPlateValidators::formulaCollection()
{
    // A new row is untitled, enabled, not yet judged and uses measured quantities. It holds an
    // empty Formula object that is edited in place.
    FormulaPlateValidationCollection list;
    QCOMPARE(list.roleNames().value(FormulaPlateValidationCollection::FormulaRole), QByteArray("formula"));
    list.appendRow();
    QCOMPARE(list.rowCount(), 1);
    const QModelIndex row = list.index(0);
    QCOMPARE(list.data(row, CompoundPlateValidator::TitleRole).toString(), QString());
    QVERIFY(list.data(row, CompoundPlateValidator::EnabledRole).toBool());
    QCOMPARE(list.data(row, CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::NotApplicable));
    QVERIFY(!list.data(row, FormulaPlateValidationCollection::UseConcentration).toBool());
    auto* formula = list.data(row, FormulaPlateValidationCollection::FormulaRole).value<Formula*>();
    QVERIFY(formula);
    QVERIFY(formula->isEmpty());

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    // Edits made while tentative are not announced. Accepting them emits one dataChanged carrying
    // only FormulaRole as the third signal argument.
    formula->setTentative(true);
    formula->setText("1<2");
    formula->setTentative(false); // accepted
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(),
             QVector<int>{FormulaPlateValidationCollection::FormulaRole});

    // The formula cannot be replaced through setData; only its text is edited.
    QVERIFY(!list.setData(row, QVariant(), FormulaPlateValidationCollection::FormulaRole));
    QVERIFY(list.setData(row, true, FormulaPlateValidationCollection::UseConcentration));
    QVERIFY(list.data(row, FormulaPlateValidationCollection::UseConcentration).toBool());
    QVERIFY(list.setData(row, "mine", CompoundPlateValidator::TitleRole));
    // The one row's "1<2" is true, so the list passes.
    QCOMPARE(list.validate({}, {}).type, Type::Pass);

    // Read back, the rules are connected again; a rule stored without the switch uses measured quantities.
    QJsonObject content = list.serializeContent(Serializeable::AllContent).toObject();
    QJsonArray entries = content.value("entries").toArray();
    QJsonObject entry = entries.at(0).toObject();
    QJsonObject validator = entry.value("validator").toObject();
    QJsonObject ruleContent = validator.value("content").toObject();
    QVERIFY(ruleContent.value("use_concentration").toBool());
    ruleContent.remove("use_concentration");
    validator.insert("content", ruleContent);
    entry.insert("validator", validator);
    entries.replace(0, entry);
    content.insert("entries", entries);

    FormulaPlateValidationCollection read;
    UnserializationHelper context;
    // Title and formula text are restored; a rule stored without "use_concentration" reads
    // measured quantities.
    read.unserializeContent(context, content, 1, Serializeable::AllContent);
    QCOMPARE(read.data(read.index(0), CompoundPlateValidator::TitleRole).toString(), QString("mine"));
    QVERIFY(!read.data(read.index(0), FormulaPlateValidationCollection::UseConcentration).toBool());
    auto* readFormula =
        read.data(read.index(0), FormulaPlateValidationCollection::FormulaRole).value<Formula*>();
    QCOMPARE(readFormula->text(), QString("1<2"));
    // The read formula is connected again: accepting a tentative edit announces the row once.
    QSignalSpy readChanged(&read, &QAbstractItemModel::dataChanged);
    readFormula->setTentative(true);
    readFormula->setTentative(false);
    QCOMPARE(readChanged.count(), 1);
}

QTEST_MAIN(TestPlateValidators)
#include "tst_platevalidators.moc"
