#include "evaluation/compoundplatevalidator.h"
#include "evaluation/duplicatesvalidator.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/formulaplatevalidator.h"
#include "evaluation/missingassignedwellvalidator.h"
#include "evaluation/plateorientationvalidator.h"
#include "evaluation/standardcurvevalidator.h"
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

Q_DECLARE_METATYPE(PlateValidator::Result)
Q_DECLARE_METATYPE(evaltest::Standard)

namespace {

// A rule with a set result that reports its preparation at once, twice, or
// when told to.
class FixedValidator : public PlateValidator
{
public:
    enum Report
    {
        AtOnce,
        Twice,
        Later,
    };
    explicit FixedValidator(Result result = Result(), Report report = AtOnce)
        : result(result)
        , report(report)
    {
    }
    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.test.FixedValidator"); }
    Result validate(QSharedPointer<const Plate>, QSharedPointer<const DataCollectionModel>) override
    {
        ++validations;
        return result;
    }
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
    int validations = 0;
    int preparations = 0;
    std::function<void()> pending;
};

QSharedPointer<FixedValidator> fixed(Type type, const QString& message = QString(),
                                     FixedValidator::Report report = FixedValidator::AtOnce)
{
    return QSharedPointer<FixedValidator>::create(Result(type, message), report);
}

const QString Replicates = QStringLiteral("Luminescence %CV of replicate wells are within range (%CV ≤ 10%).");
const QString ReplicatesHigh =
    QStringLiteral("Luminescence %CV of replicate wells is abnormally high (%CV > 10%). Please verify that all "
                   "replicates are properly assigned.");
const QString Monotonic = QStringLiteral("Defined standards resulted in a monotonic measurement series.");
const QString NotMonotonic =
    QStringLiteral("Defined standards resulted in a non-monotonic measurement series. Please check the standards.");

} // namespace

class TestPlateValidators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
        Serializeable::registerType<FormulaPlateValidator>(QStringLiteral("com.zelvat.ostrel.FormulaPlateValidator"),
                                                           1);
        Serializeable::registerType<DuplicatesValidator>(QStringLiteral("com.zelvat.ostrel.DuplicatesValidator"), 1);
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
    void replicates_data();
    void replicates();
    void assignedWells_data();
    void assignedWells();
    void formulaRule_data();
    void formulaRule();
    void formulaCollection();
    void monotonicStandards_data();
    void monotonicStandards();
    void curveQuality_data();
    void curveQuality();
    void unrecoveredStandardWarns();
    void curveValidatorWaitsForRefit();
    void orientation_data();
    void orientation();
    void orientationWithoutFit();
};

void TestPlateValidators::overallResult_data()
{
    QTest::addColumn<QVector<Result>>("results");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("message");

    QTest::newRow("passes say why") << QVector<Result>{{Type::Pass, "A"}, {Type::NotApplicable, "B"}, {Type::Pass, "C"}}
                                    << Type::Pass << "A\nC";
    QTest::newRow("the worst wins, with every complaint")
        << QVector<Result>{{Type::Pass, "A"}, {Type::Warning, "W"}, {Type::Fail, "F"}} << Type::Fail << "W\nF";
    QTest::newRow("nothing applies") << QVector<Result>{{Type::NotApplicable, "X"}} << Type::NotApplicable << "";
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

void TestPlateValidators::sharedChecks()
{
    // Wells: NEG 0.0, 0.01, NaN, 0.009; sample 5; standard 1; one NEG well beyond the measurement.
    const Bench b = makeBench({{"NEG", {0.0, 0.01, kNaN, 0.009}}}, {5.0}, {{1.0, {1.0}}}, Measurement::RLU, 1);
    const auto below = isBelowThreshold(0.01);
    const QList<bool> expected{true, false, false, true, false, false, true};
    for (int well = 0; well < expected.size(); ++well)
        QCOMPARE(below(b.plate, well), expected.at(well));
    // Only the wells of the measured data count.
    QCOMPARE(b.measured()->rowCount(), 6);
    QCOMPARE(countWellsByPredicates(b.plate, {isAssigned(), isBelowThreshold(0.01)}), 2);
    QCOMPARE(countWellsByPredicates(b.plate, {}), 6);
    QCOMPARE(countWellsByPredicates(b.plate, {isStandard()}), 1);
    QVERIFY(isStandard()(b.plate, 4));
    QVERIFY(!isStandard()(b.plate, 5));

    QVERIFY(!calcMeanMeasuredQuantity(b.plate, {}));
    QVERIFY(!calcMeanMeasuredQuantity(b.plate, {6}));
    QCOMPARE(*calcMeanMeasuredQuantity(b.plate, {4, 5, 6}), 3.0);

    const QVector<CurveFitter::Parameter> parameters{{"R²", CurveParameterModel::Derived, CurveFitter::NoAxis, 0.9},
                                                     {"R²", CurveParameterModel::Derived, CurveFitter::NoAxis, 0.5},
                                                     {"text", CurveParameterModel::Base, CurveFitter::NoAxis, "x"}};
    QCOMPARE(getFittingParameter(parameters, "R²"), 0.9);
    QVERIFY(std::isnan(getFittingParameter(parameters, "missing")));
    QVERIFY(std::isnan(getFittingParameter(parameters, "text")));

    // The base is ready at once.
    bool done = false;
    DuplicatesValidator plain;
    plain.prepare(b.plate, b.tables, {}, [&done]() { done = true; }, false);
    QVERIFY(done);
}

void TestPlateValidators::compoundValidates_data()
{
    QTest::addColumn<QList<Type>>("types");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<Type>("overall");

    QTest::newRow("no rows") << QList<Type>{} << QList<bool>{} << Type::NotApplicable;
    QTest::newRow("pass and warning") << QList<Type>{Type::Pass, Type::Warning} << QList<bool>{true, true}
                                      << Type::Warning;
    QTest::newRow("a fail anywhere") << QList<Type>{Type::Fail, Type::Pass, Type::NotApplicable}
                                     << QList<bool>{true, true, true} << Type::Fail;
    QTest::newRow("not applicable never counts")
        << QList<Type>{Type::NotApplicable, Type::Pass} << QList<bool>{true, true} << Type::Pass;
    QTest::newRow("disabled rows do not apply")
        << QList<Type>{Type::Fail, Type::Warning} << QList<bool>{false, false} << Type::NotApplicable;
    QTest::newRow("disabled fail") << QList<Type>{Type::Fail, Type::Pass} << QList<bool>{false, true} << Type::Pass;
}

void TestPlateValidators::compoundValidates()
{
    QFETCH(QList<Type>, types);
    QFETCH(QList<bool>, enabled);
    QFETCH(Type, overall);

    CompoundPlateValidator list;
    QList<QSharedPointer<FixedValidator>> rules;
    for (int i = 0; i < types.size(); ++i) {
        rules << fixed(types.at(i), QString::number(i));
        list.addValidator(rules.last(), QStringLiteral("rule %1").arg(i));
        list.setData(list.index(i), enabled.at(i), CompoundPlateValidator::EnabledRole);
    }
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy overallChanged(&list, &CompoundPlateValidator::overallResultChanged);
    const Result result = list.validate({}, {});
    QCOMPARE(result.type, overall);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(list.overallResult(), overall);
    QCOMPARE(overallChanged.count(), overall == Type::NotApplicable ? 0 : 1);
    QCOMPARE(changed.count(), types.isEmpty() ? 0 : 1);
    for (int i = 0; i < types.size(); ++i) {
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
    QCOMPARE(list.data(list.index(0), CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::NotApplicable));
    QVERIFY(list.data(list.index(0), CompoundPlateValidator::EnabledRole).toBool());
    QCOMPARE(list.data(list.index(0), CompoundPlateValidator::ValidatorRole).value<PlateValidator*>(),
             static_cast<PlateValidator*>(a.data()));
    list.validate({}, {});

    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QVERIFY(list.setData(list.index(0), false, CompoundPlateValidator::EnabledRole));
    // The old result stays until the next validation.
    QCOMPARE(list.data(list.index(0), CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::Warning));
    QCOMPARE(list.overallResult(), Type::Warning);
    QVERIFY(list.setData(list.index(1), "same", CompoundPlateValidator::TitleRole));
    QVERIFY(list.setData(list.index(1), "same", CompoundPlateValidator::TitleRole));
    QCOMPARE(changed.count(), 3);
    for (int role : {int(CompoundPlateValidator::ResultTypeRole), int(CompoundPlateValidator::MessageRole),
                     int(CompoundPlateValidator::ValidatorRole)})
        QVERIFY(!list.setData(list.index(0), 1, role));
    QVERIFY(!list.setData(list.index(2), true, CompoundPlateValidator::EnabledRole));
    QCOMPARE(changed.count(), 3);
    QVERIFY(!list.data(list.index(0), 262).isValid());

    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    list.removeValidator(fixed(Type::Pass));
    QCOMPARE(removed.count(), 0);
    list.removeValidator(a);
    QCOMPARE(list.rowCount(), 1);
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
    later->pending();
    QCOMPARE(done, 1);
    later->pending();
    QCOMPARE(done, 1);

    // Nothing enabled: ready at once.
    done = 0;
    waiting.removeAll();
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
    list.validate({}, {});
    const QJsonValue content = list.serializeContent(Serializeable::AllContent);

    CompoundPlateValidator read;
    UnserializationHelper context;
    QSignalSpy reset(&read, &QAbstractItemModel::modelReset);
    read.unserializeContent(context, content, 1, Serializeable::AllContent);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(read.rowCount(), 2);
    QCOMPARE(read.overallResult(), Type::Pass);
    QCOMPARE(read.data(read.index(0), CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::Pass));
    QCOMPARE(read.serializeContent(Serializeable::AllContent), content);
    auto* readRule =
        dynamic_cast<FormulaPlateValidator*>(read.data(read.index(0), CompoundPlateValidator::ValidatorRole)
                                                 .value<PlateValidator*>());
    QVERIFY(readRule);
    QCOMPARE(readRule->formula()->text(), QString("1<2"));

    // Missing fields: a row not enabled and not yet judged; the overall result as stored.
    const QJsonObject sparse{
        {"entries", QJsonArray{QJsonObject{{"title", "t"}}, QJsonObject{{"enabled", true}, {"resultType", 2}}}},
        {"overallResult", 1}};
    CompoundPlateValidator partial;
    partial.unserializeContent(context, sparse, 1, Serializeable::AllContent);
    QCOMPARE(partial.rowCount(), 2);
    QVERIFY(!partial.data(partial.index(0), CompoundPlateValidator::EnabledRole).toBool());
    QCOMPARE(partial.data(partial.index(0), CompoundPlateValidator::ResultTypeRole).toInt(),
             int(Type::NotApplicable));
    QCOMPARE(partial.data(partial.index(1), CompoundPlateValidator::ResultTypeRole).toInt(), int(Type::Fail));
    QCOMPARE(partial.overallResult(), Type::Warning);
    // Rows without a readable validator have nothing to judge or prepare.
    int done = 0;
    partial.prepare({}, {}, {}, [&done]() { ++done; }, false);
    QCOMPARE(done, 1);
    QCOMPARE(partial.validate({}, {}).type, Type::NotApplicable);
}

void TestPlateValidators::controlsFilter()
{
    const Bench b = makeBench({{"NEG", {1.0}}, {"USR", {1.0}, DataRoles::UserLabelRole},
                               {"BAD", {1.0}, DataRoles::InvalidLabelRole}},
                              {1.0}, {{1.0, {1.0}}});
    ValidationControlsFilterModel filter;
    QVERIFY(filter.roleNames().isEmpty());
    filter.setSourceModel(b.tables.data());
    QCOMPARE(filter.rowCount(), 2);
    QCOMPARE(filter.data(filter.index(0, 0), DataCollectionModel::ItemRole).value<DataModel*>()->shortName(),
             QString("NEG"));
    QCOMPARE(filter.data(filter.index(1, 0), DataCollectionModel::ItemRole).value<DataModel*>()->shortName(),
             QString("USR"));
    QCOMPARE(filter.roleNames(), b.tables->roleNames());
}

void TestPlateValidators::replicates_data()
{
    QTest::addColumn<QList<QList<double>>>("groups");
    QTest::addColumn<Type>("type");

    using Groups = QList<QList<double>>;
    QTest::newRow("9 % passes") << Groups{{1.0, 1.2}} << Type::Pass;
    QTest::newRow("13 % warns") << Groups{{1.0, 1.3}} << Type::Warning;
    QTest::newRow("exactly 10 % passes") << Groups{{9.0, 11.0}} << Type::Pass;
    QTest::newRow("single values are skipped") << Groups{{1.0}, {5.0}} << Type::NotApplicable;
    QTest::newRow("zeros pass without a %CV") << Groups{{0.0, 0.0}} << Type::Pass;
    QTest::newRow("negative mean, wide spread warns") << Groups{{-1.0, -1.3}} << Type::Warning;
    QTest::newRow("negative mean, tight spread passes") << Groups{{-1.0, -1.02}} << Type::Pass;
    QTest::newRow("unmeasured wells are left out") << Groups{{2.0, kNaN}, {1.0, 1.02}} << Type::Pass;
    QTest::newRow("one wide group is enough") << Groups{{1.0, 1.02}, {1.0, 2.0}, {3.0, 3.0}} << Type::Warning;
}

void TestPlateValidators::replicates()
{
    QFETCH(QList<QList<double>>, groups);
    QFETCH(Type, type);

    QList<Control> controls;
    for (int i = 0; i < groups.size(); ++i)
        controls << Control{QStringLiteral("C%1").arg(i), groups.at(i)};
    const Bench b = makeBench(controls, {});
    DuplicatesValidator rule;
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    QCOMPARE(result.message, type == Type::Pass      ? Replicates
                             : type == Type::Warning ? ReplicatesHigh
                                                     : QString());
    QCOMPARE(rule.validate(b.plate, QSharedPointer<DataCollectionModel>::create()).type, Type::NotApplicable);
}

void TestPlateValidators::assignedWells_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<Type>("type");

    QTest::newRow("nothing assigned") << QList<double>{} << Type::NotApplicable;
    QTest::newRow("measured") << QList<double>{0.5, 0.02} << Type::Pass;
    QTest::newRow("exactly the threshold") << QList<double>{0.01} << Type::Pass;
    QTest::newRow("one low well") << QList<double>{0.5, 0.009} << Type::Warning;
}

void TestPlateValidators::assignedWells()
{
    QFETCH(QList<double>, values);
    QFETCH(Type, type);
    const Bench b = makeBench({}, values, {}, Measurement::OD);
    const Result result = MissingAssignedWellValidator().validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    if (type == Type::Pass)
        QCOMPARE(result.message, QString("Measured values of assigned wells indicate correct plate layout."));
    if (type == Type::Warning)
        QVERIFY(result.message.endsWith("\nPlease ensure correct well assignment."));
}

void TestPlateValidators::formulaRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("useConcentration");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("message"); // "*" for any non-empty message

    // NEG: measured 2 and 3 and one unmeasured well, concentrations 10 and 20.
    // EMPTY: only unmeasured wells.
    QTest::newRow("empty rule") << "" << false << Type::NotApplicable << "";
    QTest::newRow("true") << "NEG<5" << false << Type::Pass << "";
    QTest::newRow("false") << "NEG>5" << false << Type::Fail << "";
    QTest::newRow("mean over the measured wells") << "NEG>2.4" << false << Type::Pass << "";
    QTest::newRow("concentrations") << "neg>14" << true << Type::Pass << "";
    QTest::newRow("not boolean") << "1+1" << false << Type::Fail << "Formula did not evaluate to a boolean value.";
    QTest::newRow("unknown control") << "XYZ<1" << false << Type::Fail << "Unknown variable: 'XYZ'";
    QTest::newRow("control without any value") << "EMPTY<1" << false << Type::Fail << "*";
}

void TestPlateValidators::formulaRule()
{
    QFETCH(QString, text);
    QFETCH(bool, useConcentration);
    QFETCH(Type, type);
    QFETCH(QString, message);

    const Bench b = makeBench({{"EMPTY", {}}, {"NEG", {2.0, 3.0}}}, {}, {}, Measurement::RLU, 1);
    // The unmeasured well belongs to EMPTY; give NEG one too.
    b.plate->layout()->setColumns(b.plate->layout()->columns());
    b.measured()->setData(b.measured()->index(0), 10.0, DataRoles::ConcentrationRole);
    b.measured()->setData(b.measured()->index(1), 20.0, DataRoles::ConcentrationRole);

    FormulaPlateValidator rule;
    rule.formula()->setText(text);
    rule.setUseConcentration(useConcentration);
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
    formula->setTentative(true);
    formula->setText("1<2");
    formula->setTentative(false); // accepted
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{FormulaPlateValidationCollection::FormulaRole});

    QVERIFY(!list.setData(row, QVariant(), FormulaPlateValidationCollection::FormulaRole));
    QVERIFY(list.setData(row, true, FormulaPlateValidationCollection::UseConcentration));
    QVERIFY(list.data(row, FormulaPlateValidationCollection::UseConcentration).toBool());
    QVERIFY(list.setData(row, "mine", CompoundPlateValidator::TitleRole));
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
    read.unserializeContent(context, content, 1, Serializeable::AllContent);
    QCOMPARE(read.data(read.index(0), CompoundPlateValidator::TitleRole).toString(), QString("mine"));
    QVERIFY(!read.data(read.index(0), FormulaPlateValidationCollection::UseConcentration).toBool());
    auto* readFormula = read.data(read.index(0), FormulaPlateValidationCollection::FormulaRole).value<Formula*>();
    QCOMPARE(readFormula->text(), QString("1<2"));
    QSignalSpy readChanged(&read, &QAbstractItemModel::dataChanged);
    readFormula->setTentative(true);
    readFormula->setTentative(false);
    QCOMPARE(readChanged.count(), 1);
}

void TestPlateValidators::monotonicStandards_data()
{
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<Type>("type");

    QTest::newRow("rising") << QList<Standard>{{1.0, {0.1}}, {2.0, {0.3}}, {4.0, {0.9}}} << Type::Pass;
    QTest::newRow("falling") << QList<Standard>{{1.0, {0.9}}, {2.0, {0.3}}, {4.0, {0.1}}} << Type::Pass;
    QTest::newRow("flat step") << QList<Standard>{{1.0, {0.1}}, {2.0, {0.3}}, {4.0, {0.3}}} << Type::Warning;
    QTest::newRow("rows in any order") << QList<Standard>{{4.0, {0.9, 0.9}}, {1.0, {0.1}}, {2.0, {0.2, 0.4}}}
                                       << Type::Pass;
    QTest::newRow("same concentration: the later row counts")
        << QList<Standard>{{1.0, {0.1}}, {2.0, {0.95}}, {2.0, {0.3}}, {4.0, {0.9}}} << Type::Pass;
    QTest::newRow("one standard") << QList<Standard>{{1.0, {0.1, 0.2}}} << Type::NotApplicable;
}

void TestPlateValidators::monotonicStandards()
{
    QFETCH(QList<Standard>, standards);
    QFETCH(Type, type);
    const Bench b = makeBench({}, {}, standards, Measurement::OD);
    // Point-to-point has no quality test: the result is the monotonic check's.
    const auto curve = makeCurve(b, StandardCurve::PointToPoint);
    StandardCurveValidator rule;
    rule.prepare(b.plate, b.tables, curve, []() {}, false);
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    QCOMPARE(result.message, type == Type::Pass      ? Monotonic
                             : type == Type::Warning ? NotMonotonic
                                                     : QString());
}

void TestPlateValidators::curveQuality_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("message"); // the quality check's message

    const QList<Standard> line{{1.0, {10.0, 10.0}}, {2.0, {20.0, 20.0}}, {4.0, {40.0, 40.0}}, {8.0, {80.0, 80.0}}};
    const QList<Standard> bent{{1.0, {10.0}}, {2.0, {30.0}}, {4.0, {31.0}}, {8.0, {80.0}}};
    // Exact four-parameter logistic values: bottom 1, top 101, IC50 4, slope 1.5.
    QList<Standard> logistic;
    for (double c : {0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0})
        logistic << Standard{c, {101.0 - 100.0 / (1.0 + std::pow(c / 4.0, 1.5))}};

    QTest::newRow("linear, good fit") << int(StandardCurve::LinearRegression) << line << Type::Pass
                                      << "Curve fitting good (R² > 0.99).";
    QTest::newRow("linear, poor fit")
        << int(StandardCurve::LinearRegression) << bent << Type::Warning
        << "Curve fitting resulted in an R² value that is ≤ 0.99. Please check the standards.";
    QTest::newRow("no fitting method")
        << int(StandardCurve::NoFitting) << line << Type::Warning
        << "Calculation of standard curve failed. Please select a fitting method.";
    QTest::newRow("known concentration missing")
        << int(StandardCurve::LinearRegression)
        << QList<Standard>{{1.0, {10.0}}, {QVariant(), {20.0}}, {4.0, {40.0}}} << Type::Warning
        << "Known values for standard concentrations are missing. Please check setup.";
    QTest::newRow("4PL recovers every standard")
        << int(StandardCurve::FourPLRegression) << logistic << Type::Pass
        << "Curve fitting is good (80% ≤ recovery ≤ 120%).";
    QTest::newRow("spline") << int(StandardCurve::NaturalSplineInterpolation) << line << Type::Pass
                            << "Fitted spline is non-self-intersecting and monotonic.";
}

void TestPlateValidators::curveQuality()
{
    QFETCH(int, mode);
    QFETCH(QList<Standard>, standards);
    QFETCH(Type, type);
    QFETCH(QString, message);

    const Bench b = makeBench({}, {}, standards, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::FittingMode(mode));
    LogCapture capture; // a row without concentration is reported by the curve
    QVERIFY(mode == StandardCurve::NoFitting || refreshed(curve));
    StandardCurveValidator rule;
    bool done = false;
    rule.prepare(b.plate, b.tables, curve, [&done]() { done = true; }, false);
    QVERIFY(done);
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    QVERIFY2(result.message.split('\n').contains(message), qPrintable(result.message));
}

void TestPlateValidators::unrecoveredStandardWarns()
{
    // A plateau that scatters around the top: some standard lies above the
    // fitted top, so its concentration cannot be read back.
    QList<Standard> standards;
    for (double c : {0.5, 1.0, 2.0, 4.0, 8.0, 16.0})
        standards << Standard{c, {101.0 - 100.0 / (1.0 + std::pow(c / 4.0, 1.5))}};
    standards << Standard{200.0, {103.0}} << Standard{400.0, {97.0}} << Standard{800.0, {103.0}};
    const Bench b = makeBench({}, {}, standards, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::FourPLRegression);
    QVERIFY(refreshed(curve));
    QVERIFY(std::isnan(curve->concentration(103.0)));
    StandardCurveValidator rule;
    rule.prepare(b.plate, b.tables, curve, []() {}, false);
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=true"));
    LogCapture capture;
    const Result result = rule.validate(b.plate, b.tables);
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false"));
    QCOMPARE(result.type, Type::Warning);
    QVERIFY(result.message.contains("Curve fitting resulted in a recovery below 80% or above 120%."));
    QCOMPARE(capture.count(QtDebugMsg), 1);
    QVERIFY2(capture.messages.first().second.endsWith("with a recovery of nan"),
             qPrintable(capture.messages.first().second));
}

void TestPlateValidators::curveValidatorWaitsForRefit()
{
    const Bench b = makeBench({}, {}, {{1.0, {10.0}}, {2.0, {20.0}}, {4.0, {40.0}}}, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::LinearRegression);
    QVERIFY(curve->isStale());
    StandardCurveValidator rule;
    int done = 0;
    rule.prepare(b.plate, b.tables, curve, [&done]() { ++done; }, false);
    QCOMPARE(done, 0);
    QVERIFY(refreshed(curve));
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, 20000);
    QCOMPARE(rule.validate(b.plate, b.tables).type, Type::Pass);

    // A later refit belongs to a later validation.
    curve->setFittingMode(StandardCurve::QuadraticRegression);
    QVERIFY(refreshed(curve));
    QCOMPARE(done, 1);
}

void TestPlateValidators::orientation_data()
{
    QTest::addColumn<QList<Standard>>("standards");
    QTest::addColumn<QList<double>>("samples");
    QTest::addColumn<Type>("type");

    // The turned copy's standard wells read the samples from the far end.
    QTest::newRow("plate fits better")
        << QList<Standard>{{1.0, {10.0, 10.0}}, {2.0, {20.0, 20.0}}, {4.0, {40.0, 40.0}}}
        << QList<double>{30.0, 30.0, 1.0, 1.0, 50.0, 50.0} << Type::Pass;
    QTest::newRow("turned copy fits better")
        << QList<Standard>{{1.0, {10.0, 10.0}}, {2.0, {35.0, 35.0}}, {4.0, {20.0, 20.0}}}
        << QList<double>{40.0, 40.0, 20.0, 20.0, 10.0, 10.0} << Type::Warning;
    QTest::newRow("equally good")
        << QList<Standard>{{1.0, {10.0, 10.0}}, {2.0, {20.0, 20.0}}, {4.0, {40.0, 40.0}}}
        << QList<double>{40.0, 40.0, 20.0, 20.0, 10.0, 10.0} << Type::Pass;
}

void TestPlateValidators::orientation()
{
    QFETCH(QList<Standard>, standards);
    QFETCH(QList<double>, samples);
    QFETCH(Type, type);

    const Bench b = makeBench({}, samples, standards, Measurement::OD);
    const auto curve = makeCurve(b, StandardCurve::LinearRegression);
    QVERIFY(refreshed(curve));
    PlateOrientationValidator rule;
    int done = 0;
    rule.prepare(b.plate, b.tables, curve, [&done]() { ++done; }, false);
    QCOMPARE(done, 0); // the turned copy is still to be fitted
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, 20000);
    const Result result = rule.validate(b.plate, b.tables);
    QCOMPARE(result.type, type);
    QCOMPARE(result.message,
             type == Type::Pass
                 ? QString("Mapping of standards resulted in an acceptable curve fitting.")
                 : QString("The standards corresponding to the 180-degree reverse orientation show a better "
                           "curve fit. Please verify the microplate is in the correct orientation."));
    // A later refit of the plate's curve calls nothing.
    curve->markStale();
    QVERIFY(refreshed(curve));
    QCOMPARE(done, 1);
}

void TestPlateValidators::orientationWithoutFit()
{
    const Bench b = makeBench({}, {1.0, 2.0, 3.0}, {{1.0, {10.0}}, {2.0, {20.0}}}, Measurement::OD);
    const auto turned = PlateOrientationValidator::turnPlate(b.plate, b.tables);
    QCOMPARE(turned->currentMeasurement()->values(), (QList<double>{3.0, 2.0, 1.0, 20.0, 10.0}));
    QCOMPARE(turned->layout()->assignedIndices(b.standards, 1), (QList<int>{1}));

    const Bench empty = makeBench({}, {1.0}, {{1.0, {10.0}}}, Measurement::None);
    const auto turnedEmpty = PlateOrientationValidator::turnPlate(empty.plate, empty.tables);
    QCOMPARE(turnedEmpty->layout()->columns(), 2);
    QVERIFY(!turnedEmpty->currentMeasurement());

    for (const auto mode : {StandardCurve::NoFitting, StandardCurve::LinearRegression}) {
        // No fitting mode, or (second round) no standards on the plate.
        const Bench plate = mode == StandardCurve::NoFitting ? b : makeBench({}, {1.0}, {}, Measurement::OD);
        const auto curve = new_shared<StandardCurve>();
        curve->setFittingMode(mode);
        PlateOrientationValidator rule;
        bool done = false;
        rule.prepare(plate.plate, plate.tables, curve, [&done]() { done = true; }, false);
        QVERIFY(done);
        QCOMPARE(rule.validate(plate.plate, plate.tables).type, Type::NotApplicable);
    }
}

QTEST_MAIN(TestPlateValidators)
#include "tst_platevalidators.moc"
