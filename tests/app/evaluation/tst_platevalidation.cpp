// The plate validation item: what starts a validation, that a burst of
// triggers ends in one, the order of the smart rules, overlapping runs, its
// stored form, the result words and symbols, and its report section.

#include "evaluationworkspace.h"
#include "testtime.h"

#include "../report/pdftools.h"
#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "formula/formula.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "serialization/unserializationhelper.h"

#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace evaltest;

namespace {
// Reads TitleRole from every row in row order, so a test can compare both the rule list's contents
// and its order with one QStringList.
QStringList titles(const CompoundPlateValidator& list)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row) {
        texts << list.data(list.index(row), CompoundPlateValidator::TitleRole).toString();
    }
    return texts;
}

} // namespace

// Each test gets a fresh standard workspace from init(). Whether a revalidation is pending is read
// from the item's child timer: an active timer means a run is queued, and visibilityChanged marks
// the end of a run.
class TestPlateValidation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void resultWords_data();
    void resultWords();
    void smartRulesInOrder();
    void burstValidatesOnce();
    void customListTriggers_data();
    void customListTriggers();
    void layoutTriggers_data();
    void layoutTriggers();
    void assayTypeTriggers();
    void resultViewVisibility();
    void storedForm();
    void concentrationUnit();
    void overlappingValidationsJudgeOnce();
    void reportSection();

private:
    // Looks the timer up by object name on every call, so it returns null if the item has no child
    // with that name; init() checks that it exists.
    QTimer* timer() const { return m_validation->findChild<QTimer*>(QStringLiteral("revalidationTimer")); }
    // Waits for the next finishing step.
    bool validated();

    // Replaced in every init(), so no rule, template or measurement carries over from one test to
    // the next.
    QSharedPointer<Workspace> m_workspace;
    // The PlateValidation item taken from m_workspace, sharing its plate, evaluation and standard
    // curve.
    QSharedPointer<PlateValidation> m_validation;
};

void TestPlateValidation::initTestCase()
{
    // Runs once before all tests, before any workspace is built.
    setUpApplication();
}

void TestPlateValidation::init()
{
    // A new workspace per test starts with smart validation off and no custom rules, which the
    // first check in smartRulesInOrder relies on.
    m_workspace = standardWorkspace();
    m_validation = m_workspace->item<PlateValidation>();
    QVERIFY(m_validation);
    QVERIFY(timer());
    // The validation that follows initialisation.
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), qel::test::waitBound());
}

// The spy is created before waiting, so a signal emitted during the wait is counted. Returns false
// if no visibilityChanged arrives within the wait bound.
bool TestPlateValidation::validated()
{
    QSignalSpy spy(m_validation.data(), &AbstractWorkspaceItem::visibilityChanged);
    return spy.wait(qel::test::waitBound());
}

// One row per result type with its symbol and localized word. Not applicable has a word but no
// symbol. The last row uses an int outside the enum, for which both functions return an empty
// string.
void TestPlateValidation::resultWords_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("word");
    QTest::newRow("pass") << int(PlateValidator::Pass) << QStringLiteral("✓") << QStringLiteral("Pass");
    QTest::newRow("warning") << int(PlateValidator::Warning) << QStringLiteral("!")
                             << QStringLiteral("Warning");
    QTest::newRow("fail") << int(PlateValidator::Fail) << QStringLiteral("-") << QStringLiteral("Fail");
    // A rule that did not apply is written with its word wherever results are written.
    QTest::newRow("not applicable") << int(PlateValidator::NotApplicable) << QString()
                                    << QStringLiteral("Not applicable");
    QTest::newRow("unknown value") << 7 << QString() << QString();
}

void TestPlateValidation::resultWords()
{
    QFETCH(int, type);
    QFETCH(QString, symbol);
    QFETCH(QString, word);
    const auto result = static_cast<PlateValidator::ResultType>(type);
    // An empty word marks the out-of-range row. QTest::ignoreMessage also fails the test if an
    // expected message never appears, so these two lines check that both functions warn for that
    // value. No warnings are expected for the other rows.
    if (word.isEmpty()) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("No symbolic representation available for validation result type"));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("No string representation available for validation result type"));
    }
    QCOMPARE(PlateValidation::resultTypeToSymbol(result), symbol);
    QCOMPARE(PlateValidation::resultTypeToLocalizedString(result), word);
}

// Turning smart validation on emits the change once, marks the item dirty once and queues a run.
// After that run the smart list holds three rules in a fixed order.
void TestPlateValidation::smartRulesInOrder()
{
    QVERIFY(!m_validation->smartValidationEnabled());
    QSignalSpy switched(m_validation.data(), &PlateValidation::smartValidationEnabledChanged);
    QSignalSpy setup(m_validation.data(), &AbstractWorkspaceItem::dirtyCalled);
    m_validation->setSmartValidationEnabled(true);
    QCOMPARE(switched.count(), 1);
    QCOMPARE(setup.count(), 1);
    QVERIFY(timer()->isActive());
    QVERIFY(validated());
    QCOMPARE(titles(*m_validation->smartValidation()),
             (QStringList{"Plate Orientation", "Replicates", "Standards"}));
    // Setting the value it already has emits nothing and queues no run.
    m_validation->setSmartValidationEnabled(true);
    QCOMPARE(switched.count(), 1);
    QVERIFY(!timer()->isActive());
}

// All ten calls land while the timer is pending. One more call after the first finish must bring
// the count to exactly two.
void TestPlateValidation::burstValidatesOnce()
{
    QSignalSpy finished(m_validation.data(), &AbstractWorkspaceItem::visibilityChanged);
    for (int i = 0; i < 10; ++i) {
        m_validation->updateValidation();
    }
    QVERIFY(finished.wait(qel::test::waitBound()));
    // One more trigger after the burst: the second judgement is the next one.
    m_validation->updateValidation();
    QVERIFY(finished.wait(qel::test::waitBound()));
    QCOMPARE(finished.count(), 2);
}

// On the custom rule list, roles that only change what is shown (title, message) queue no run.
// Enabling, the formula, the input source and a dataChanged with no roles (all roles) do queue
// one.
void TestPlateValidation::customListTriggers_data()
{
    QTest::addColumn<QVector<int>>("roles");
    QTest::addColumn<bool>("triggers");
    QTest::newRow("title") << QVector<int>{CompoundPlateValidator::TitleRole} << false;
    QTest::newRow("message") << QVector<int>{CompoundPlateValidator::MessageRole} << false;
    QTest::newRow("enabled") << QVector<int>{CompoundPlateValidator::EnabledRole} << true;
    QTest::newRow("formula") << QVector<int>{FormulaPlateValidationCollection::FormulaRole} << true;
    // Measured quantity or concentration: the same formula judges other numbers.
    QTest::newRow("input source") << QVector<int>{FormulaPlateValidationCollection::UseConcentration} << true;
    QTest::newRow("no roles") << QVector<int>{} << true;
}

// appendRow queues a run of its own, so the test waits until the timer is idle before it starts
// counting. Then it emits dataChanged for row 0 directly with the row's roles.
void TestPlateValidation::customListTriggers()
{
    QFETCH(QVector<int>, roles);
    QFETCH(bool, triggers);
    const auto rules = m_validation->customValidation();
    rules->appendRow();
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), qel::test::waitBound());
    QSignalSpy setup(m_validation.data(), &AbstractWorkspaceItem::dirtyCalled);
    emit rules->dataChanged(rules->index(0), rules->index(0), roles);
    // The timer state and the dirty count must agree: a trigger both marks the item dirty and
    // queues a run.
    QCOMPARE(timer()->isActive(), triggers);
    QCOMPARE(setup.count(), triggers ? 1 : 0);
}

// Unlike the custom list, an empty role list on the plate layout model queues no run, and neither
// does highlighting. Assignment, readings and known concentrations do.
void TestPlateValidation::layoutTriggers_data()
{
    QTest::addColumn<QVector<int>>("roles");
    QTest::addColumn<bool>("triggers");
    QTest::newRow("highlight") << QVector<int>{DataRoles::HighlightedRole} << false;
    QTest::newRow("no roles") << QVector<int>{} << false;
    QTest::newRow("assigned") << QVector<int>{DataRoles::AssignedRole} << true;
    QTest::newRow("measured") << QVector<int>{DataRoles::WellColorRole, DataRoles::MeasuredQuantityRole}
                              << true;
    QTest::newRow("known concentration") << QVector<int>{DataRoles::KnownConcentrationRole} << true;
}

void TestPlateValidation::layoutTriggers()
{
    QFETCH(QVector<int>, roles);
    QFETCH(bool, triggers);
    // init() leaves the timer idle, so an active timer afterwards comes only from this dataChanged
    // on cell (0, 0).
    const auto model = firstPlate(m_workspace)->layout()->model();
    emit model->dataChanged(model->index(0, 0), model->index(0, 0), roles);
    QCOMPARE(timer()->isActive(), triggers);
}

// Another assay type gives the rules other variables: the plate is judged anew.
void TestPlateValidation::assayTypeTriggers()
{
    // The test switches to quantitative first and waits for that run, so an active timer after
    // switching back comes from the second switch alone.
    const auto evaluation = m_workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), qel::test::waitBound());
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    QVERIFY(timer()->isActive());
}

void TestPlateValidation::resultViewVisibility()
{
    // Before any rule has been judged, the item shows only in the setup view.
    QVERIFY(m_validation->delegateVisible(AbstractWorkspaceItem::SetupView));
    QVERIFY(!m_validation->delegateVisible(AbstractWorkspaceItem::ResultView));
    QVERIFY(!m_validation->delegateVisible(AbstractWorkspaceItem::MeasurementView));
    // "1<2" is always true, so the custom list's overall result becomes Pass once the queued run
    // finishes.
    addRule(*m_validation, QStringLiteral("Always"), QStringLiteral("1<2"));
    QVERIFY(validated());
    QCOMPARE(m_validation->customValidation()->overallResult(), PlateValidator::Pass);
    QVERIFY(m_validation->delegateVisible(AbstractWorkspaceItem::ResultView));
    QVERIFY(!m_validation->delegateVisible(AbstractWorkspaceItem::Synopsis));
}

void TestPlateValidation::storedForm()
{
    // Written with smart validation on and one custom rule, so both the switch and the rule list
    // are in the stored form.
    m_validation->setSmartValidationEnabled(true);
    addRule(*m_validation, QStringLiteral("Mine"), QStringLiteral("2>1"));
    const QJsonObject content = m_validation->serializeContent(Serializeable::AllContent).toObject();
    QCOMPARE(content.value("useSmartValidation").toBool(), true);

    // A separately built item reads the content with version 2. The switch is restored without
    // emitting its change signal, and the custom list keeps its title and uuid.
    PlateValidation read;
    QSignalSpy switched(&read, &PlateValidation::smartValidationEnabledChanged);
    UnserializationHelper context;
    read.unserializeContent(context, content, 2, Serializeable::AllContent);
    QVERIFY(read.smartValidationEnabled());
    QCOMPARE(switched.count(), 0);
    QCOMPARE(titles(*read.customValidation()), QStringList{"Mine"});
    QCOMPARE(read.customValidation()->uuid(), m_validation->customValidation()->uuid());

    // A document without the switch leaves smart validation off.
    QJsonObject without = content;
    without.remove("useSmartValidation");
    // A document read with version 1 and no switch key leaves smart validation off.
    PlateValidation old;
    UnserializationHelper oldContext;
    old.unserializeContent(oldContext, without, 1, Serializeable::AllContent);
    QVERIFY(!old.smartValidationEnabled());
}

void TestPlateValidation::concentrationUnit()
{
    const auto evaluation = m_workspace->item<Evaluation>();
    // Empty for the qualitative template, and still empty after switching to quantitative until a
    // standard has a unit.
    QCOMPARE(m_validation->concentrationUnit(), QString());
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto standards = evaluation->standardCurve()->standardsModel();
    QCOMPARE(m_validation->concentrationUnit(), QString());
    QSignalSpy changed(m_validation.data(), &PlateValidation::concentrationUnitChanged);
    // The unit set on the first standards row becomes the validation's unit, with at least one
    // change signal.
    standards->setData(standards->index(0), QStringLiteral("ng/ml"), DataRoles::ConcentrationUnitRole);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(m_validation->concentrationUnit(), QStringLiteral("ng/ml"));
    // After removeLastRow the unit reads empty again.
    standards->removeLastRow();
    QCOMPARE(m_validation->concentrationUnit(), QString());
}

// Row r of the standards gets wells 2r and 2r+1 with readings 100 + 100·r (100, 200, 300, 400) and
// known concentration r (0 to 3), fitted by linear regression. Smart validation is then turned on
// and its first run is awaited.
void TestPlateValidation::overlappingValidationsJudgeOnce()
{
    // A quantitative plate whose curve fits on the worker: the smart rules
    // finish their preparation later, from the event loop.
    const auto evaluation = m_workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto standards = curve->standardsModel();
    const auto plate = firstPlate(m_workspace);
    QHash<int, double> values;
    for (int row = 0; row < 4; ++row) {
        for (int well : {2 * row, 2 * row + 1}) {
            plate->layout()->assign(well, standards, row);
            values.insert(well, 100.0 + 100.0 * row);
        }
        standards->setData(standards->index(row), double(row), DataRoles::KnownConcentrationRole);
    }
    measure(plate, values);
    m_validation->setSmartValidationEnabled(true);
    QVERIFY(validated());

    QSignalSpy finished(m_validation.data(), &AbstractWorkspaceItem::visibilityChanged);
    // The refit takes long enough for a second run to start while the first waits,
    // also on a busy machine.
    AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(qel::test::scaled(2000)));
    // The guard sets the fit delay back to zero even when a check returns early, so later tests do
    // not inherit a slow fitter.
    const auto restoreDelay =
        qScopeGuard([] { AsyncCurveFitter::setFitDelay(std::chrono::milliseconds(0)); });
    // Changing row 3's concentration from 3 to 4 makes the curve stale, so the next run's smart
    // rules must wait for a delayed refit.
    standards->setData(standards->index(3), 4.0, DataRoles::KnownConcentrationRole);
    QVERIFY(curve->isStale());
    // The first run waits for the refit; the second replaces its rules meanwhile.
    m_validation->updateValidation();
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), qel::test::waitBound());
    m_validation->updateValidation();
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), qel::test::waitBound());
    // Exactly one finish is seen for the two overlapping runs.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, qel::test::waitBound());
    // A third trigger must produce exactly one more finish, bringing the count to two.
    m_validation->updateValidation();
    QVERIFY(finished.wait(qel::test::waitBound()));
    QCOMPARE(finished.count(), 2);
    // Rows 1 and 2 are the replicates and standards rules, in the order checked in
    // smartRulesInOrder.
    const auto smart = m_validation->smartValidation();
    // The judging run's own rules were prepared: each has its verdict.
    QCOMPARE(smart->data(smart->index(1), CompoundPlateValidator::ResultTypeRole).toInt(),
             int(PlateValidator::Pass));
    QVERIFY(smart->data(smart->index(2), CompoundPlateValidator::ResultTypeRole).toInt() !=
            int(PlateValidator::NotApplicable));
}

// Three rules: one true, one false, and one false but switched off. The test waits for the overall
// Fail and an idle timer, so the report is printed from judged results.
void TestPlateValidation::reportSection()
{
    addRule(*m_validation, QStringLiteral("Holds"), QStringLiteral("2>1"));
    addRule(*m_validation, QStringLiteral("Breaks"), QStringLiteral("2<1"));
    addRule(*m_validation, QStringLiteral("Off"), QStringLiteral("2<1"));
    const auto rules = m_validation->customValidation();
    rules->setData(rules->index(2), false, CompoundPlateValidator::EnabledRole);
    QTRY_COMPARE_WITH_TIMEOUT(rules->overallResult(), PlateValidator::Fail, qel::test::waitBound());
    QTRY_VERIFY_WITH_TIMEOUT(!timer()->isActive(), qel::test::waitBound());

    qel::report::Report report;
    m_validation->print(report, FontCollection::reportFonts());
    // The temporary folder and the PDF in it are removed when the test function returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("validation.pdf"));
    QVERIFY(pdftools::writePdf(report, path));
    const QString text = pdftools::pageTexts(path).join('\n');
    QVERIFY2(text.contains(QStringLiteral("Assay Validation")), qPrintable(text));
    // Smart validation never ran: no smart table. The switched-off rule is left out.
    QVERIFY(!text.contains(QStringLiteral("Smart Validation")));
    // The heading carries the overall symbol and word from resultWords. Each row reads symbol,
    // word, title and formula.
    QVERIFY2(text.contains(QStringLiteral("Custom Validation (- Fail)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("✓ Pass Holds 2>1")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("- Fail Breaks 2<1")));
    QVERIFY(!text.contains(QStringLiteral("Off")));
}

QTEST_MAIN(TestPlateValidation)
#include "tst_platevalidation.moc"
