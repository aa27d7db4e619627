/*
 * Checks that an evaluation survives being stored in a workspace document, and that older stored
 * forms of it are migrated when read. Each test builds a standard workspace, changes the
 * evaluation, and serializes the workspace. Where a test needs an older form, it rewrites the
 * evaluation item's JSON (the envelope's version and the content's keys) with withEvaluation. It
 * then reads the document back through readBack and compares the template, curve settings,
 * visibility switches, classification rows, tables and displays. initTestCase must run first,
 * because it prepares the application every test relies on.
 */
#include "tst_evaluationstorage.h"

#include "evaluationbench.h"
#include "evaluationworkspace.h"

#include "curves/standardcurve.h"
#include "evaluation/classification.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/evaluationvisibility.h"
#include "formula/formula.h"
#include "serialization/unserializationhelper.h"
#include "tables/compoundtablemodel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

#include <functional>

using namespace evaltest;

namespace {

// Builds a fresh workspace from a serialized document. The helper is finalized only after the
// whole envelope has been unserialized. The result can be null if unserializing sets no workspace,
// which is why callers check it with QVERIFY.
QSharedPointer<Workspace> readBack(const QJsonValue& envelope)
{
    UnserializationHelper context;
    QSharedPointer<Workspace> workspace;
    Serializeable::unserialize(context, envelope, Serializeable::AllContent, workspace);
    context.finalize();
    return workspace;
}

// The workspace document with the evaluation's envelope changed by `edit`.
QJsonObject withEvaluation(const QSharedPointer<Workspace>& workspace,
                           const std::function<void(QJsonObject& envelope, QJsonObject& content)>& edit)
{
    // QJsonObject and QJsonArray are values, so an edit to an inner copy does not reach the
    // document. Each level (evaluation content, item, items, content) is therefore written back
    // into its parent on the way out.
    QJsonObject document = workspace->serialize(Serializeable::AllContent).toObject();
    QJsonObject content = document.value("content").toObject();
    QJsonArray items = content.value("items").toArray();
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        // Every item with the evaluation's uri is edited, not only the first. Items with other
        // uris are left untouched.
        if (item.value("uri").toString() != QLatin1String("com.zelvat.ostrel.Evaluation")) {
            continue;
        }
        QJsonObject evaluation = item.value("content").toObject();
        // The callback gets the item itself as the envelope, so it can change keys such as
        // "version", and gets the evaluation's content separately.
        edit(item, evaluation);
        item.insert("content", evaluation);
        items.replace(i, item);
    }
    content.insert("items", items);
    document.insert("content", content);
    return document;
}

// Returns one bound text per classification row, in row order, so that whole classifications can
// be compared as lists.
QStringList bounds(const Classification& classification)
{
    QStringList texts;
    for (int row = 0; row < classification.rowCount(); ++row) {
        texts << classification.data(classification.index(row), Classification::BoundTextRole).toString();
    }
    return texts;
}

// Returns one label per classification row, in row order.
QStringList labels(const Classification& classification)
{
    QStringList texts;
    for (int row = 0; row < classification.rowCount(); ++row) {
        texts << classification.data(classification.index(row), Classification::LabelRole).toString();
    }
    return texts;
}

} // namespace

void TestEvaluationStorage::initTestCase()
{
    setUpApplication();
}

// Every value set here differs from the standard workspace's, so a round trip that dropped any of
// them would fail a comparison below.
void TestEvaluationStorage::currentContentRoundTrips()
{
    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    evaluation->standardCurve()->setFittingMode(StandardCurve::QuadraticRegression);
    evaluation->setExtrapolationFactor(2.5);
    evaluation->setLimitExtrapolation(true);
    evaluation->visibility()->setConcentrationCv(true);
    evaluation->visibility()->setIC50(true);
    const auto classification = evaluation->classification();
    // Gives row 1 a bound formula, so that classification bounds take part in the round trip.
    classification->setData(classification->index(1), QStringLiteral("NEG*2"), Classification::BoundTextRole);

    const auto read = readBack(workspace->serialize(Serializeable::AllContent));
    QVERIFY(read);
    const auto back = read->item<Evaluation>();
    QCOMPARE(back->evaluationTemplate(), Workspace::QuantitativeTemplate);
    QCOMPARE(back->standardCurve()->fittingMode(), StandardCurve::QuadraticRegression);
    QVERIFY(back->limitExtrapolation());
    QCOMPARE(back->extrapolationFactor(), 2.5);
    // After reading, the curve's maximum extrapolation factor matches the evaluation's factor of
    // 2.5.
    QCOMPARE(back->standardCurve()->maxExtrapolationFactor(), 2.5);
    QVERIFY(back->visibility()->concentrationCv());
    QVERIFY(back->visibility()->IC50());
    QCOMPARE(bounds(*back->classification()), bounds(*classification));
    // The samples table keeps its uuid and is the same object as the one registered in the read
    // workspace's data models.
    QCOMPARE(back->samplesModel()->uuid(), evaluation->samplesModel()->uuid());
    QVERIFY(read->dataModels()->models().contains(back->samplesModel()));
    // The stored tables and displays are used as they are: no rebuild.
    QCOMPARE(tableNames(read), tableNames(workspace));
    QCOMPARE(back->standardCurve()->standardsModel()->uuid(),
             evaluation->standardCurve()->standardsModel()->uuid());
    QCOMPARE(read->items<TabularDisplay>().size(), 3);
    // The first of the three displays shows the evaluation's standards table, which shows that the
    // stored displays were reattached rather than rebuilt.
    QCOMPARE(static_cast<QAbstractItemModel*>(read->items<TabularDisplay>().first()->model().data()),
             back->standardsTableModel().data());
    // Comparing the full serialized content catches any setting that the individual checks above
    // do not cover.
    QCOMPARE(back->serializeContent(Serializeable::AllContent),
             evaluation->serializeContent(Serializeable::AllContent));
}

void TestEvaluationStorage::unknownAssayTypeReadsAsEmpty()
{
    const auto workspace = standardWorkspace();
    const auto read = readBack(
        withEvaluation(workspace, [](QJsonObject&, QJsonObject& content) { content.insert("template", 7); }));
    QCOMPARE(read->item<Evaluation>()->evaluationTemplate(), Workspace::EmptyTemplate);
    QCOMPARE(tableNames(read), QStringList{"Sample"});
}

void TestEvaluationStorage::version3TakesSwitchesFromTheCurve()
{
    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    evaluation->standardCurve()->setFittingMode(StandardCurve::FourPLRegression);
    evaluation->standardCurve()->setParameterSource(StandardCurve::ManualEntry);
    // With the visibility block removed from a version-3 document, the switches checked below come
    // from the curve, which is set to 4PL with manual parameter entry.
    const auto read = readBack(withEvaluation(workspace, [](QJsonObject& envelope, QJsonObject& content) {
        envelope.insert("version", 3);
        content.remove("visibility");
    }));
    const auto back = read->item<Evaluation>();
    QVERIFY(back->visibility()->predefinedCurve());
    QVERIFY(back->visibility()->IC50());
    // Two classification rows remain after the version-3 read.
    QCOMPARE(back->classification()->rowCount(), 2);
}

void TestEvaluationStorage::cutOffMigrates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("range");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("bounds");

    const QLocale c(QLocale::C);
    const QStringList three{"Positive", "Intermediate", "Negative"};
    const QStringList two{"Positive", "Negative"};
    // The row with offset 0.1 and range 10 gives three classes. The upper bound is CUT+0.1 plus 10
    // % of itself, the lower bound is the same value minus 10 %, and the first row has no bound.
    QTest::newRow("cut-off control with a range")
        << 3 << 0.1 << 10.0 << c << three
        << QStringList{"", "CUT+0.1+((CUT+0.1)*10/100)", "CUT+0.1-((CUT+0.1)*10/100)"};
    // With a range of 0 there are only two classes, and the single bound is the control plus the
    // offset.
    QTest::newRow("no range") << 3 << 0.1 << 0.0 << c << two << QStringList{"", "CUT+0.1"};
    QTest::newRow("comma decimal point")
        << 3 << 0.1 << 0.0 << QLocale(QLocale::German) << two << QStringList{"", "CUT+0,1"};
    QTest::newRow("comma decimal point with a range")
        << 3 << 0.1 << 10.0 << QLocale(QLocale::German) << three
        << QStringList{"", "CUT+0,1+((CUT+0,1)*10/100)", "CUT+0,1-((CUT+0,1)*10/100)"};
    // A negative offset is appended as it stands, giving "POS+-0.5".
    QTest::newRow("negative offset") << 1 << -0.5 << 0.0 << c << two << QStringList{"", "POS+-0.5"};
    // Type 0 yields the offset alone as a number, 2.5.
    QTest::newRow("no control") << 0 << 2.5 << 0.0 << c << two << QStringList{"", "2.5"};
    QTest::newRow("control alone") << 2 << 0.0 << 0.0 << c << two << QStringList{"", "NEG"};
}

void TestEvaluationStorage::cutOffMigrates()
{
    QFETCH(int, type);
    QFETCH(double, offset);
    QFETCH(double, range);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, bounds);

    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    // All three control labels are renamed before saving, so the POS, NEG and CUT names checked
    // after reading can only come from the migration.
    for (auto role : {DataRoles::PositiveControlLabelRole, DataRoles::NegativeControlLabelRole,
                      DataRoles::CutOffControlLabelRole}) {
        workspace->dataModels()->oneLabelByRole(role)->setName(QStringLiteral("Old name"));
    }
    const QJsonObject document = withEvaluation(workspace, [&](QJsonObject& envelope, QJsonObject& content) {
        // Version 2 documents store the cut-off as three plain fields instead of a classification,
        // so both of the newer blocks are removed.
        envelope.insert("version", 2);
        content.remove("classification");
        content.remove("visibility");
        content.insert("cutoff_type", type);
        content.insert("cutoff_offset", offset);
        content.insert("cutoff_range", range);
    });
    // The current default locale is captured first and restored straight after reading. The
    // migration sees the row's locale, and later tests do not inherit it.
    const QLocale before;
    QLocale::setDefault(locale);
    const auto read = readBack(document);
    QLocale::setDefault(before);

    const auto classification = read->item<Evaluation>()->classification();
    // The global scope is named because the local labels and bounds variables hide the helper
    // functions.
    QCOMPARE(::labels(*classification), labels);
    QCOMPARE(::bounds(*classification), bounds);
    QCOMPARE(classification->inputFormula()->text(), QStringLiteral("OD"));
    // Only the three-class rows have a middle class, and its colour is checked.
    if (labels.size() == 3) {
        QCOMPARE(classification->data(classification->index(1), Classification::ColorRole).value<QColor>(),
                 QColor("#fcd766"));
    }
    const auto tables = read->dataModels();
    QCOMPARE(tables->oneLabelByRole(DataRoles::PositiveControlLabelRole)->name(), QStringLiteral("POS"));
    QCOMPARE(tables->oneLabelByRole(DataRoles::NegativeControlLabelRole)->name(), QStringLiteral("NEG"));
    QCOMPARE(tables->oneLabelByRole(DataRoles::CutOffControlLabelRole)->name(), QStringLiteral("CUT"));
    // The classes were evaluated once the document was read.
    QVERIFY(!classification->isStale());
}

// In a version-2 quantitative document, the cut-off fields yield two unbounded classes and leave
// the existing input formula unchanged.
void TestEvaluationStorage::version2QuantitativeKeepsItsInput()
{
    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    const QString input = evaluation->classification()->inputFormula()->text();
    const auto read = readBack(withEvaluation(workspace, [](QJsonObject& envelope, QJsonObject& content) {
        envelope.insert("version", 2);
        content.remove("classification");
        content.insert("cutoff_type", 3);
        content.insert("cutoff_range", 10);
    }));
    const auto classification = read->item<Evaluation>()->classification();
    QCOMPARE(::labels(*classification), (QStringList{"Positive", "Negative"}));
    QCOMPARE(::bounds(*classification), (QStringList{"", ""}));
    QCOMPARE(classification->inputFormula()->text(), input);
}

void TestEvaluationStorage::version1RestructuresTheAssay()
{
    // A version-1 qualitative assay: its positive control is a table named by
    // a key, its displays are gone, NSB and TA did not exist.
    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    // A plain user label stands in the role that version 1 gave the positive control.
    const auto positive = DataModel::createLabel(QStringLiteral("P"), QStringLiteral("Positive control"),
                                                 DataRoles::UserLabelRole);
    evaluation->addTable(positive);
    const auto blank = evaluation->createControl(DataRoles::PlateBlankLabelRole);
    // The blank's black background is changed by the migration, as the check on its colour after
    // reading shows.
    blank->setBackground(Qt::black);
    const auto layout = firstPlate(workspace)->layout();
    // Row 0 of the label goes into well 5, so the check at the end can confirm that the layout
    // survives the migration.
    layout->assign(5, positive, 0);
    for (const auto& display : workspace->items<TabularDisplay>()) {
        workspace->removeItem(display);
    }
    const auto read = readBack(withEvaluation(workspace, [&](QJsonObject& envelope, QJsonObject& content) {
        envelope.insert("version", 1);
        content.insert("template", int(Workspace::QualitativeTemplate));
        content.remove("classification");
        content.remove("visibility");
        // Both keys point at the same table. The migration still ends with exactly one positive
        // control that keeps the table's uuid.
        content.insert("qualitative_labels",
                       QJsonObject{{"1", positive->uuid().toString()}, {"7", positive->uuid().toString()}});
    }));
    const auto tables = read->dataModels();
    const auto migrated = tables->oneLabelByRole(DataRoles::PositiveControlLabelRole);
    QVERIFY(migrated);
    QCOMPARE(migrated->uuid(), positive->uuid());
    QCOMPARE(migrated->name(), QStringLiteral("POS"));
    // The NSB and TA controls did not exist in version 1, so they must be created on read.
    QVERIFY(tables->oneLabelByRole(DataRoles::NSBControlLabelRole));
    QVERIFY(tables->oneLabelByRole(DataRoles::TAControlLabelRole));
    QCOMPARE(tables->oneLabelByRole(DataRoles::PlateBlankLabelRole)->background(), QColor("#78c90d"));
    const auto back = read->item<Evaluation>();
    // The two removed displays are recreated, and the last one shows the samples table.
    QCOMPARE(read->items<TabularDisplay>().size(), 2);
    QCOMPARE(static_cast<QAbstractItemModel*>(read->items<TabularDisplay>().last()->model().data()),
             back->samplesTableModel().data());
    QCOMPARE(firstPlate(read)->layout()->assignedIndices(migrated, -1), QList<int>{5});
}

// Generates the test program's main function, which creates the application object and runs each
// private slot of TestEvaluationStorage in turn.
QTEST_MAIN(TestEvaluationStorage)
