// The evaluation item on a workspace: the tables and displays of each assay
// type, the controls, the default classification, the B0 mean, the reactions
// to changes and the link of the view switches to the result tables.

#include "evaluationworkspace.h"
#include "testtime.h"

#include "curves/standardcurve.h"
#include "data/labeldata.h"
#include "evaluation/classification.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/evaluationvisibility.h"
#include "serialization/unserializationhelper.h"
#include "tables/compoundtablemodel.h"
#include "workspacecontroller.h"

#include "../report/pdftools.h"
#include "report/fontcollection.h"
#include "report/report.h"

#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace evaltest;

namespace {
// Stands for both a B0 mean that cannot exist and a well with no number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The model behind each tabular display, in the workspace's item order, so tests can check which
// tables are shown and in what order.
QList<CompoundTableModel*> displayedTables(const QSharedPointer<Workspace>& workspace)
{
    QList<CompoundTableModel*> tables;
    for (const auto& display : workspace->items<TabularDisplay>()) {
        tables << display->model().data();
    }
    return tables;
}

QSharedPointer<EvaluationVisibility> readVisibility(const QJsonObject& content, int version)
{
    // Wraps bare content in the uuid, uri, version and content fields that
    // Serializeable::unserialize reads, with a new uuid on every call.
    const QJsonObject envelope{{"uuid", QUuid::createUuid().toString()},
                               {"uri", "com.zelvat.ostrel.EvaluationVisibility"},
                               {"version", version},
                               {"content", content}};
    UnserializationHelper context;
    QSharedPointer<EvaluationVisibility> visibility;
    // An empty pointer is passed so that unserialize creates the object.
    Serializeable::unserialize(context, envelope, Serializeable::AllContent, visibility);
    return visibility;
}
} // namespace

class TestEvaluation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newEvaluation();
    void templates_data();
    void templates();
    void backToEmptyKeepsSamples();
    void sameTemplateDoesNothing();
    void manualCurveRebuildsWithoutStandards();
    void userLabelControl();
    void b0Mean_data();
    void b0Mean();
    void settledTablesShowTheLatestReadout();
    void extrapolationLimit();
    void changesMarkDirty();
    void workflowTypeResetsTheAssay();
    void cvSwitchesFollowEachOther();
    void defaultClassification();
    void burstRefitsOnce();
    void reportSection();
    void visibilitySwitches();
    void visibilityReading_data();
    void visibilityReading();
    void visibilitySettingsMigrate();

private:
    // Set anew by init before every test slot, so each test starts from a standard workspace with
    // an empty assay.
    QSharedPointer<Workspace> m_workspace;
    QSharedPointer<Evaluation> m_evaluation;
};

void TestEvaluation::initTestCase()
{
    setUpApplication();
}

// Runs before each test slot; a standard workspace must already contain an evaluation item.
void TestEvaluation::init()
{
    m_workspace = standardWorkspace();
    m_evaluation = m_workspace->item<Evaluation>();
    QVERIFY(m_evaluation);
}

// A new evaluation has the empty assay: one Sample table of unknown type, a controls and a samples
// display, no B0 mean, shown and editable only in the setup view, and two default classes over
// three labels.
void TestEvaluation::newEvaluation()
{
    QCOMPARE(m_evaluation->evaluationTemplate(), Workspace::EmptyTemplate);
    QCOMPARE(m_workspace->evaluationTemplate(), Workspace::EmptyTemplate);
    QCOMPARE(tableNames(m_workspace), QStringList{"Sample"});
    const auto samples = m_evaluation->samplesModel();
    QCOMPARE(samples->type(), DataModel::Unknown);
    QCOMPARE(samples->background(), QColor("#7f7f7f"));
    QCOMPARE(samples->rowCount(), 1);
    // The displays of the empty assay: controls, then the quantitative samples.
    QCOMPARE(displayedTables(m_workspace),
             (QList<CompoundTableModel*>{
                 qobject_cast<CompoundTableModel*>(m_evaluation->controlsTableModel().data()),
                 qobject_cast<CompoundTableModel*>(m_evaluation->samplesTableModel().data())}));
    // No B0 wells exist, so the mean is NaN rather than 0.
    QVERIFY(std::isnan(m_evaluation->b0MeasuredQuantity()));
    QVERIFY(!m_evaluation->delegateVisible(AbstractWorkspaceItem::ResultView));
    QVERIFY(m_evaluation->delegateVisible(AbstractWorkspaceItem::SetupView));
    QVERIFY(m_evaluation->delegateEditable(AbstractWorkspaceItem::SetupView));
    QVERIFY(!m_evaluation->delegateEditable(AbstractWorkspaceItem::ResultView));
    // The default classes before any assay type is chosen.
    QCOMPARE(m_evaluation->classification()->rowCount(), 2);
    // Two classes with one bound between them, while all three default labels are listed.
    QCOMPARE(m_evaluation->classification()->boundLabels()->rowCount(), 3);
}

// Each assay lists the tables the workspace must hold, in order, the number of tabular displays
// and whether the plates use dilution.
void TestEvaluation::templates_data()
{
    QTest::addColumn<Workspace::EvaluationTemplate>("assay");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<int>("displays");
    QTest::addColumn<bool>("dilution");

    QTest::newRow("qualitative") << Workspace::QualitativeTemplate
                                 << QStringList{"POS", "NEG", "CUT", "NSB", "TA", "Blank", "Sample"} << 2
                                 << false;
    QTest::newRow("quantitative") << Workspace::QuantitativeTemplate
                                  << QStringList{"Standard", "Sample", "S0", "NSB", "B0", "TA", "Blank"} << 3
                                  << true;
}

void TestEvaluation::templates()
{
    QFETCH(Workspace::EvaluationTemplate, assay);
    QFETCH(QStringList, tables);
    QFETCH(int, displays);
    QFETCH(bool, dilution);

    QSignalSpy changed(m_evaluation.data(), &Evaluation::evaluationTemplateChanged);
    QSignalSpy workspaceChanged(m_workspace.data(), &Workspace::evaluationTemplateChanged);
    QSignalSpy visibility(m_evaluation.data(), &AbstractWorkspaceItem::visibilityChanged);
    // One switch emits the template change on the item and on the workspace, and one visibility
    // change, as the result view now shows.
    m_evaluation->setTemplate(assay);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(workspaceChanged.count(), 1);
    QCOMPARE(visibility.count(), 1);
    QCOMPARE(tableNames(m_workspace), tables);
    QCOMPARE(m_workspace->items<TabularDisplay>().size(), displays);
    QVERIFY(m_evaluation->delegateVisible(AbstractWorkspaceItem::ResultView));
    // The dilution switch follows once the item list settles.
    QTRY_COMPARE_WITH_TIMEOUT(m_workspace->item<PlateCollection>()->useDilution(), dilution,
                              qel::test::waitBound());

    const auto curve = m_evaluation->standardCurve();
    const auto data = m_workspace->dataModels();
    const auto shown = displayedTables(m_workspace);
    // Quantitative: the curve takes the Known table as its standards and the plate blank label as
    // its blanks, the evaluation shares those blanks, and the displays start with standards and
    // end with samples.
    if (assay == Workspace::QuantitativeTemplate) {
        QCOMPARE(curve->standardsModel(), data->oneModelByType(DataModel::Known));
        QCOMPARE(curve->standardsModel()->background(), QColor("#ff4d56"));
        QCOMPARE(curve->standardsModel()->rowCount(), 1);
        QCOMPARE(curve->blanksModel(), data->oneLabelByRole(DataRoles::PlateBlankLabelRole));
        QCOMPARE(m_evaluation->blanksModel(), curve->blanksModel());
        QCOMPARE(shown.first(), m_evaluation->standardsTableModel().data());
        QCOMPARE(shown.last(), m_evaluation->samplesTableModel().data());
    } else {
        QVERIFY(!curve->standardsModel());
        QVERIFY(!curve->blanksModel());
        QCOMPARE(m_evaluation->blanksModel(), data->oneLabelByRole(DataRoles::PlateBlankLabelRole));
        QCOMPARE(shown.last(), m_evaluation->samplesTableModel().data());
        QCOMPARE(m_evaluation->samplesTableModel()->metaObject()->className(),
                 "QualitativeSamplesTableModel");
    }
    // Every control has its short name, colour and description.
    const auto blank = data->oneLabelByRole(DataRoles::PlateBlankLabelRole);
    QCOMPARE(blank->shortName(), QStringLiteral("BLK"));
    QCOMPARE(blank->background(), QColor("#78c90d"));
    QCOMPARE(blank->description(),
             QStringLiteral("Assign blanks. Their mean value will be subtracted from all other readings."));
}

// Back in the empty assay the control tables and their wells go, while the Sample table and its
// wells stay, and dilution turns on again.
void TestEvaluation::backToEmptyKeepsSamples()
{
    const auto layout = firstPlate(m_workspace)->layout();
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto positive = m_workspace->dataModels()->oneLabelByRole(DataRoles::PositiveControlLabelRole);
    layout->assign(0, positive, 0);
    layout->assign(1, m_evaluation->samplesModel(), 0);

    m_evaluation->setTemplate(Workspace::EmptyTemplate);
    QCOMPARE(tableNames(m_workspace), QStringList{"Sample"});
    // Well 1 keeps its sample assignment; well 0 has lost the POS control it had.
    QCOMPARE(layout->assignedIndices(m_evaluation->samplesModel(), -1), QList<int>{1});
    QVERIFY(layout->assignedIndices(positive, -1).isEmpty());
    QCOMPARE(m_workspace->items<TabularDisplay>().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(m_workspace->item<PlateCollection>()->useDilution(), qel::test::waitBound());
}

// Setting the template the item already has neither signals nor rebuilds: the data models stay the
// very same objects.
void TestEvaluation::sameTemplateDoesNothing()
{
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto tables = m_workspace->dataModels()->models();
    QSignalSpy changed(m_evaluation.data(), &Evaluation::evaluationTemplateChanged);
    QSignalSpy rebuilt(m_evaluation.data(), &Evaluation::samplesTableModelChanged);
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(m_workspace->dataModels()->models(), tables);
}

// Manual curve parameters need no standards: the Standard table goes and the standards display is
// left with no row count provider.
void TestEvaluation::manualCurveRebuildsWithoutStandards()
{
    m_evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = m_evaluation->standardCurve();
    curve->setParameterSource(StandardCurve::ManualEntry);
    QVERIFY(!curve->standardsModel());
    // Standard is gone and the remaining tables keep their order.
    QCOMPARE(tableNames(m_workspace), (QStringList{"Sample", "S0", "NSB", "B0", "TA", "Blank"}));
    QVERIFY(
        !qobject_cast<CompoundTableModel*>(m_evaluation->standardsTableModel().data())->rowCountProvider());

    // In a qualitative assay the change rebuilds too: the controls are new tables.
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    // Taken before the switch to show that changing the parameter source replaces the positive
    // control table with a new one.
    const auto positive = m_workspace->dataModels()->oneLabelByRole(DataRoles::PositiveControlLabelRole);
    curve->setParameterSource(StandardCurve::FittedFromStandards);
    QVERIFY(m_workspace->dataModels()->oneLabelByRole(DataRoles::PositiveControlLabelRole) != positive);
}

// A user label control is a Label table with no name, description or colour, added to the
// workspace's data models.
void TestEvaluation::userLabelControl()
{
    const auto table = m_evaluation->createControl(DataRoles::UserLabelRole);
    QCOMPARE(table->type(), DataModel::Label);
    QCOMPARE(table->labelRole(), DataRoles::UserLabelRole);
    QVERIFY(table->name().isEmpty());
    QVERIFY(table->description().isEmpty());
    QVERIFY(!table->background().isValid());
    QVERIFY(m_workspace->dataModels()->models().contains(table));
}

void TestEvaluation::b0Mean_data()
{
    // values are the readings of B0 wells 20, 21 and on; mean is the expected result, NaN where
    // there is none.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("mean");
    QTest::newRow("no B0 well") << QList<double>{} << NaN;
    QTest::newRow("1 and 3") << QList<double>{1.0, 3.0} << 2.0;
    // An unmeasured well does not pull the mean towards 0 ...
    QTest::newRow("a well without a number") << QList<double>{NaN, 5.0} << 5.0;
    // ... and with no number left there is no mean at all.
    QTest::newRow("no well with a number") << QList<double>{NaN, NaN} << NaN;
}

// Assigns each value to a B0 well from well 20 on, measures, and checks the mean both after the
// item's own reaction and after an explicit updateB0.
void TestEvaluation::b0Mean()
{
    QFETCH(QList<double>, values);
    QFETCH(double, mean);
    // Only the quantitative assay has a B0 table.
    m_evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto plate = firstPlate(m_workspace);
    const auto b0 = m_workspace->dataModels()->oneLabelByRole(DataRoles::B0LabelRole);
    QHash<int, double> measured;
    for (int i = 0; i < values.size(); ++i) {
        plate->layout()->assign(20 + i, b0, 0);
        measured.insert(20 + i, values.at(i));
    }
    QSignalSpy changed(m_evaluation.data(), &Evaluation::b0MeasuredQuantityChanged);
    measure(plate, measured);
    // The new values reach the mean by the item's own (debounced) reaction.
    QVERIFY(changed.wait(qel::test::waitBound()));
    QCOMPARE(changed.count(), 1);
    changed.clear();
    // updateB0 signals again although the mean has not changed since the reaction above.
    m_evaluation->updateB0();
    QCOMPARE(changed.count(), 1);
    const double b0Mean = m_evaluation->b0MeasuredQuantity();
    if (std::isnan(mean)) {
        QVERIFY2(std::isnan(b0Mean), qPrintable(QString::number(b0Mean)));
    } else {
        // An exact comparison: the mean of 1 and 3 must be exactly 2.
        QCOMPARE(b0Mean, mean);
    }
}

void TestEvaluation::settledTablesShowTheLatestReadout()
{
    // An export follows a readout at once: settling brings the titles up to date
    // without waiting for the tables' own refresh.
    const auto plate = firstPlate(m_workspace);
    const auto samples = m_evaluation->samplesTableModel();
    QVERIFY(samples);
    measure(plate, {{0, 10.0}});
    m_evaluation->settleData();
    QStringList titles;
    for (int column = 0; column < samples->columnCount(); ++column) {
        // Titles come through ColumnTitleRole; one of them must name the measured quantity and its
        // unit.
        titles << samples->headerData(column, Qt::Horizontal, DataRoles::ColumnTitleRole).toString();
    }
    QVERIFY2(titles.contains(QStringLiteral("Mean Luminescence (RLU)")),
             qPrintable(titles.join(QLatin1Char('|'))));
}

// The evaluation keeps a factor and an on/off switch; the curve gets the factor only while the
// switch is on, and infinity while it is off.
void TestEvaluation::extrapolationLimit()
{
    const auto curve = m_evaluation->standardCurve();
    const double before = curve->maxExtrapolationFactor();
    QSignalSpy factor(m_evaluation.data(), &Evaluation::extrapolationFactorChanged);
    QSignalSpy limit(m_evaluation.data(), &Evaluation::limitExtrapolationChanged);
    m_evaluation->setExtrapolationFactor(2);
    QCOMPARE(factor.count(), 1);
    QCOMPARE(m_evaluation->extrapolationFactor(), 2.0);
    // With the limit off the curve keeps the factor it had before.
    QCOMPARE(curve->maxExtrapolationFactor(), before);
    m_evaluation->setLimitExtrapolation(true);
    QCOMPARE(limit.count(), 1);
    // Turning the limit on hands the stored factor 2 to the curve.
    QCOMPARE(curve->maxExtrapolationFactor(), 2.0);
    m_evaluation->setExtrapolationFactor(3);
    // While on, each new factor goes straight to the curve.
    QCOMPARE(curve->maxExtrapolationFactor(), 3.0);
    m_evaluation->setLimitExtrapolation(false);
    // Off means no limit: the curve's factor becomes infinite.
    QVERIFY(std::isinf(curve->maxExtrapolationFactor()));
    m_evaluation->setLimitExtrapolation(false);
    // The second false was no change and emitted nothing.
    QCOMPARE(limit.count(), 2);
    // NaN and factors the file would not keep are not taken: the factor stays, unsignalled.
    for (const double refused : {NaN, 0.0, 2e6}) {
        m_evaluation->setExtrapolationFactor(refused);
    }
    // Only the accepted 2 and 3 were signalled; the three refused values left no trace.
    QCOMPARE(factor.count(), 2);
    QCOMPARE(m_evaluation->extrapolationFactor(), 3.0);
}

// Three kinds of sample edit: highlighting leaves the item clean, a known concentration calls
// dirty for the setup view, and a concentration unit marks dirty without that call.
void TestEvaluation::changesMarkDirty()
{
    const auto samples = m_evaluation->samplesModel();
    QSignalSpy setup(m_evaluation.data(), &AbstractWorkspaceItem::dirtyCalled);
    samples->setData(samples->index(0), true, DataRoles::HighlightedRole);
    QVERIFY(!m_evaluation->isDirty());
    QCOMPARE(setup.count(), 0);
    samples->setData(samples->index(0), 2.5, DataRoles::KnownConcentrationRole);
    QCOMPARE(setup.count(), 1);
    QCOMPARE(setup.first().first().value<AbstractWorkspaceItem::ViewMode>(),
             AbstractWorkspaceItem::SetupView);
    // Reset so that the next edit's effect is seen on its own.
    m_evaluation->setDirty(false);
    setup.clear();
    samples->setData(samples->index(0), QStringLiteral("ng/ml"), DataRoles::ConcentrationUnitRole);
    QVERIFY(m_evaluation->isDirty());
    QCOMPARE(setup.count(), 0);
}

// Switching the workflow to kinetic resets the assay to empty, leaving only the Sample table.
void TestEvaluation::workflowTypeResetsTheAssay()
{
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    m_workspace->setWorkflowType(Workspace::Kinetic);
    QCOMPARE(m_evaluation->evaluationTemplate(), Workspace::EmptyTemplate);
    QCOMPARE(tableNames(m_workspace), QStringList{"Sample"});
}

// The visibility object and the tables' CV switches follow each other: hiding the
// measured-quantity CV in the controls table clears it in the visibility object and hides it in
// the standards table too.
void TestEvaluation::cvSwitchesFollowEachOther()
{
    const auto visibility = m_evaluation->visibility();
    auto* controls = qobject_cast<CompoundTableModel*>(m_evaluation->controlsTableModel().data());
    auto* standards = qobject_cast<CompoundTableModel*>(m_evaluation->standardsTableModel().data());
    QVERIFY(controls->measuredQuantityCvVisible());
    controls->setMeasuredQuantityCvColumnsVisible(false);
    QVERIFY(!visibility->measuredQuantityCv());
    QVERIFY(!standards->measuredQuantityCvVisible());
    // The other way round: setting the switch on the object shows the concentration CV in the
    // tables.
    visibility->setConcentrationCv(true);
    QVERIFY(controls->concentrationCvVisible());

    // A replacement object takes over the link; the old one is cut off.
    const auto replacement = new_shared<EvaluationVisibility>();
    QSignalSpy replaced(m_evaluation.data(), &Evaluation::visibilityOptionsChanged);
    m_evaluation->setVisibility(replacement);
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(m_evaluation->visibility(), replacement);
    // The tables now take the replacement's values, its defaults of measured-quantity CV on and
    // concentration CV off.
    QVERIFY(standards->measuredQuantityCvVisible());
    QVERIFY(!standards->concentrationCvVisible());
    // The old object is cut off: its change no longer reaches the tables.
    visibility->setMeasuredQuantityCv(false);
    QVERIFY(standards->measuredQuantityCvVisible());
    replacement->setMeasuredQuantityCv(false);
    QVERIFY(!standards->measuredQuantityCvVisible());
}

// A fourth label, a third class and a bound text are added first; the default must bring back
// three labels and two classes, Positive over Negative, with the bound text cleared.
void TestEvaluation::defaultClassification()
{
    const auto classification = m_evaluation->classification();
    const auto labels = classification->boundLabels();
    labels->addRow(3);
    classification->addRow(2);
    classification->setData(classification->index(1), QStringLiteral("NEG"), Classification::BoundTextRole);

    m_evaluation->applyDefaultClassification();
    QCOMPARE(labels->rowCount(), 3);
    QCOMPARE(classification->rowCount(), 2);
    const QStringList texts{"Positive", "Intermediate", "Negative"};
    const QList<QColor> colours{QColor("#ff4d56"), QColor("#fcd766"), QColor("#c4d69b")};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(labels->data(labels->index(row), ClassificationLabels::LabelRole).toString(), texts.at(row));
        QCOMPARE(labels->data(labels->index(row), ClassificationLabels::ColorRole).value<QColor>(),
                 colours.at(row));
    }
    QCOMPARE(classification->data(classification->index(0), Classification::LabelRole).toString(),
             QStringLiteral("Positive"));
    QCOMPARE(classification->data(classification->index(1), Classification::LabelRole).toString(),
             QStringLiteral("Negative"));
    QVERIFY(
        classification->data(classification->index(1), Classification::BoundTextRole).toString().isEmpty());
}

// A linear fit on four standards reading 100, 150, 200 and 250 at concentrations 0 to 3 must
// become valid before the burst is measured.
void TestEvaluation::burstRefitsOnce()
{
    m_evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const auto curve = m_evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::LinearRegression);
    const auto plate = firstPlate(m_workspace);
    const auto standards = curve->standardsModel();
    QHash<int, double> values;
    for (int row = 0; row < 4; ++row) {
        plate->layout()->assign(row, standards, row);
        values.insert(row, 100.0 + 50.0 * row);
    }
    measure(plate, values);
    for (int row = 0; row < 4; ++row) {
        standards->setData(standards->index(row), double(row), DataRoles::KnownConcentrationRole);
    }
    // Waits for a fit that is not stale and valid; the message reports what was missing if the
    // wait times out.
    QTRY_VERIFY2_WITH_TIMEOUT(!curve->isStale() && curve->fitter() && curve->fitter()->isValid(),
                              qPrintable(QStringLiteral("stale %1 fitter %2 points %3")
                                             .arg(curve->isStale())
                                             .arg(bool(curve->fitter()))
                                             .arg(curve->standardPoints().size())),
                              qel::test::waitBound());

    // Ten edits in one turn of the event loop: one refit, one new curve function.
    QSignalSpy function(m_evaluation.data(), &Evaluation::standardCurveDataChanged);
    QSignalSpy fresh(curve.data(), &StandardCurve::staleChanged);
    for (int i = 0; i < 10; ++i) {
        // Edit i goes to row i % 4 with concentration (i % 4) * (1 + i / 4) in integer division: i
        // = 5 sets row 1 to 2, i = 9 sets row 1 to 3, so every row ends with a new value.
        standards->setData(standards->index(i % 4), double(i % 4) * (1.0 + i / 4),
                           DataRoles::KnownConcentrationRole);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!curve->isStale() && curve->fitter()->isValid(), qel::test::waitBound());
    QCOMPARE(fresh.count(), 2); // stale once, fresh once
    QCOMPARE(function.count(), 1);
    // After the refit the evaluation's concentration map gives the same value as the curve's own
    // function.
    QCOMPARE(m_evaluation->standardCurveMapConcentration(2.0), curve->standardCurveFunction()(2.0));
}

// Prints the evaluation section to PDF at several stages and checks its text: no fit for the empty
// or qualitative assay, a reason in place of the curve while there is no method or there are no
// standard wells, and the fit's properties once fitted.
void TestEvaluation::reportSection()
{
    QTemporaryDir folder;
    // Prints into a new report each time and returns the PDF's text, or a marker if writing
    // failed, which then shows in the failing assertion's message.
    const auto printed = [&](const QString& name) {
        qel::report::Report report;
        m_evaluation->print(report, FontCollection::reportFonts());
        const QString path = folder.filePath(name);
        // A bold "fi" reads back as its ligature.
        return pdftools::writePdf(report, path)
                   ? pdftools::pageTexts(path).join('\n').replace(QChar(0xFB01), QStringLiteral("fi"))
                   : QStringLiteral("<no PDF>");
    };
    // An empty assay has no plot and no fit.
    QVERIFY(!printed(QStringLiteral("empty.pdf")).contains(QStringLiteral("Fitting Properties")));

    // Without a curve the section says why, where the curve would be, as the tables do.
    m_evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const QString noMethod = printed(QStringLiteral("no-method.pdf"));
    QVERIFY2(noMethod.contains(QStringLiteral("No fitting method chosen")), qPrintable(noMethod));
    const auto curve = m_evaluation->standardCurve();
    curve->setFittingMode(StandardCurve::FourPLRegression);
    const QString noWells = printed(QStringLiteral("no-wells.pdf"));
    QVERIFY2(noWells.contains(QStringLiteral("No standard wells assigned")), qPrintable(noWells));
    const auto standards = curve->standardsModel();
    const auto plate = firstPlate(m_workspace);
    const QList<double> concentrations{0.1, 0.5, 1, 5, 10, 50};
    QHash<int, double> values;
    for (int row = 0; row < concentrations.size(); ++row) {
        const double c = concentrations.at(row);
        plate->layout()->assign(row, standards, row);
        // Readings follow 100 + 2000·c/(2 + c), rising from about 195 at c = 0.1 towards 2100; c =
        // 10 gives 100 + 20000/12 ≈ 1766.7.
        values.insert(row, 100 + 2000 * c / (2 + c));
        standards->setData(standards->index(row), c, DataRoles::KnownConcentrationRole);
    }
    // The unit is set on row 0 only; the IC50 line below prints it.
    standards->setData(standards->index(0), QStringLiteral("ng/ml"), DataRoles::ConcentrationUnitRole);
    measure(plate, values);
    QTRY_VERIFY_WITH_TIMEOUT(!curve->isStale() && curve->fitter()->isValid(), qel::test::waitBound());

    // Headless there is no plot to grab: the section holds the fit's properties alone.
    m_evaluation->visibility()->setIC50(false);
    const QString hidden = printed(QStringLiteral("hidden.pdf"));
    QVERIFY2(hidden.contains(QStringLiteral("Fitting Properties")), qPrintable(hidden));
    QVERIFY(!hidden.contains(QStringLiteral("Plot View")));
    QVERIFY(!hidden.contains(QStringLiteral("IC50")));
    // The measured quantity's unit RLU appears in the fit's properties.
    QVERIFY(hidden.contains(QStringLiteral(" RLU")));
    QVERIFY2(!hidden.contains(QStringLiteral("No standard wells")), qPrintable(hidden));
    m_evaluation->visibility()->setIC50(true);
    const QString shown = printed(QStringLiteral("shown.pdf"));
    // IC50 is printed with a number followed by the ng/ml unit.
    QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("IC50 [0-9.]+ ng/ml"))), qPrintable(shown));

    // A qualitative assay has no curve: none of the earlier fit is printed.
    m_evaluation->setTemplate(Workspace::QualitativeTemplate);
    const QString qualitative = printed(QStringLiteral("qualitative.pdf"));
    QVERIFY2(!qualitative.contains(QStringLiteral("Fitting Properties")), qPrintable(qualitative));
}

// A new visibility object writes these defaults; setters emit only on a change, and reading
// content equal to the state emits nothing.
void TestEvaluation::visibilitySwitches()
{
    EvaluationVisibility fresh;
    const QJsonObject expected{{"ic50", false},
                               {"measured_quantity_cv", true},
                               {"concentration_cv", false},
                               {"standards_in_plot", true},
                               {"samples_in_plot", false},
                               {"logarithmic_x_axis", false},
                               {"extrapolation_limit", false},
                               {"predefined_curve", false}};
    // IC50 starts off in a new object, although reading content without the key turns it on.
    QCOMPARE(fresh.serializeContent(Serializeable::AllContent).toObject(), expected);
    QSignalSpy ic50(&fresh, &EvaluationVisibility::IC50Changed);
    fresh.setIC50(false);
    QCOMPARE(ic50.count(), 0);
    fresh.setIC50(true);
    QCOMPARE(ic50.count(), 1);
    // Reading a content that matches the state emits nothing.
    QSignalSpy any(&fresh, &EvaluationVisibility::samplesInPlotChanged);
    UnserializationHelper context;
    fresh.unserializeContent(context, fresh.serializeContent(Serializeable::AllContent), 3,
                             Serializeable::AllContent);
    QCOMPARE(ic50.count(), 1);
    QCOMPARE(any.count(), 0);
}

// Each row gives content, its version and the eight switches expected after reading, in the order
// named beside the column.
void TestEvaluation::visibilityReading_data()
{
    QTest::addColumn<QJsonObject>("content");
    QTest::addColumn<int>("version");
    QTest::addColumn<QList<bool>>(
        "switches"); // ic50, mq cv, conc cv, standards, samples, log, limit, predefined

    // Missing keys read as these values, with IC50 on although a new object starts with it off.
    QTest::newRow("empty") << QJsonObject() << 3
                           << QList<bool>{true, true, false, true, false, false, false, false};
    // Version 1 takes the measured-quantity CV from absorbance_cv and ignores
    // measured_quantity_cv; version 2 does the reverse.
    QTest::newRow("version 1 reads absorbance_cv")
        << QJsonObject{{"absorbance_cv", false}, {"measured_quantity_cv", true}} << 1
        << QList<bool>{true, false, false, true, false, false, false, false};
    QTest::newRow("version 2 reads measured_quantity_cv")
        << QJsonObject{{"absorbance_cv", true}, {"measured_quantity_cv", false}} << 2
        << QList<bool>{true, false, false, true, false, false, false, false};
    // A value that is not a boolean falls back to the default, while a real boolean true is taken.
    QTest::newRow("not a boolean counts as missing")
        << QJsonObject{{"ic50", 0}, {"samples_in_plot", "yes"}, {"predefined_curve", true}} << 3
        << QList<bool>{true, true, false, true, false, false, false, true};
}

void TestEvaluation::visibilityReading()
{
    QFETCH(QJsonObject, content);
    QFETCH(int, version);
    QFETCH(QList<bool>, switches);
    const auto read = readVisibility(content, version);
    QVERIFY(read);
    const QList<bool> actual{read->IC50(),
                             read->measuredQuantityCv(),
                             read->concentrationCv(),
                             read->standardsInPlot(),
                             read->samplesInPlot(),
                             read->logarithmicXAxis(),
                             read->extrapolationLimit(),
                             read->predefinedCurve()};
    QCOMPARE(actual, switches);
}

// Visibility stored under the old settings key must move to the _v2 key when a controller starts,
// and must reach the new workspace's evaluation.
void TestEvaluation::visibilitySettingsMigrate()
{
    QSettings settings;
    // Cleared first so that no key from earlier runs decides the result, and again at the end.
    settings.clear();
    EvaluationVisibility stored;
    stored.setSamplesInPlot(true);
    settings.setValue(QStringLiteral("evaluationVisible"),
                      QVariant::fromValue(stored.serialize(Serializeable::AllContent)));
    WorkspaceController controller;
    QVERIFY(!settings.contains(QStringLiteral("evaluationVisible")));
    QVERIFY(settings.contains(QStringLiteral("evaluationVisible_v2")));
    QVERIFY(controller.workspace()->item<Evaluation>()->visibility()->samplesInPlot());
    settings.clear();
}

QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
