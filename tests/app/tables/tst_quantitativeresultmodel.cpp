/*
 * Tests QuantitativeResultModel through a small subclass with a concentration column and a hidden
 * %B0 column. Binding a standard curve resets the table once. The concentration title gains the
 * unit from the curve's standards model and follows its changes. Bursts of curve signals fold into
 * one deferred reset, and %B0 is shown only while the B/B0 step of the curve's plate is enabled
 * and available. The stored content keeps the title, the row count and the curve, read back by
 * uuid.
 */
#include "curves/standardcurve.h"
#include "data/bb0conversion.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/plate.h"
#include "serialization/unserializationhelper.h"
#include "tables/compoundtablefunctorcolumn.h"
#include "tables/quantitativeresultmodel.h"
#include "testtime.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A quantitative table as the result tables build it: a concentration column
// whose title follows the unit, and a %B0 column.
class ConcentrationTable : public QuantitativeResultModel
{
public:
    // The marked column is the one whose title gains the unit. %B0 starts hidden and is put in
    // b0Columns, whose visibility the base class then switches from the plate's B/B0 step.
    ConcentrationTable()
    {
        concentration->setTitle(QStringLiteral("Concentration"));
        markConcentrationColumn(concentration);
        appendColumn(concentration);
        percentB0->setVisible(false);
        appendColumn(percentB0);
        b0Columns.append(percentB0);
    }

    // It is appended first, so it is column 0, the column that concentrationTitle reads through
    // headerData(0).
    const QSharedPointer<CompoundTableFunctorColumn> concentration =
        QSharedPointer<CompoundTableFunctorColumn>::create();
    const QSharedPointer<CompoundTableFunctorColumn> percentB0 =
        QSharedPointer<CompoundTableFunctorColumn>::create();
};

// Makes a two-row Known model with the unit set on row 0 only.
QSharedPointer<DataModel> standardsWithUnit(const QString& unit)
{
    auto standards = new_shared<DataModel>(DataModel::Known);
    standards->insertRows(0, 2);
    standards->setData(standards->index(0), unit, DataRoles::ConcentrationUnitRole);
    return standards;
}

} // namespace

class TestQuantitativeResultModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Turns off debug and info output of the application's logging category so the test log
        // shows only the test's own messages.
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
    }

    void bindingTheSameCurve();
    void concentrationTitle();
    void unitChangesRetitle_data();
    void unitChangesRetitle();
    void refreshCoalesces();
    void b0ColumnsFollowTheStep();
    void storedContent();
    void interfacesNameEachClassOnce();
};

// Binding a curve resets the table and announces the new curve once, at once. Binding the same
// curve again emits nothing. A bare curve has no plate, so the table has none either.
void TestQuantitativeResultModel::bindingTheSameCurve()
{
    ConcentrationTable table;
    const auto curve = new_shared<StandardCurve>();
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&table, &QuantitativeResultModel::standardsCurveChanged);
    table.setStandardCurve(curve);
    QCOMPARE(table.standardCurve(), curve);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(changed.count(), 1);
    table.setStandardCurve(curve);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!table.plate());
}

void TestQuantitativeResultModel::concentrationTitle()
{
    ConcentrationTable table;
    QCOMPARE(table.concentration->title(), QStringLiteral("Concentration"));
    const auto curve = new_shared<StandardCurve>();
    curve->setStandardsModel(standardsWithUnit(QStringLiteral("ng/ml")));
    table.setStandardCurve(curve);
    // The header shows the title with the unit in parentheses, as "Concentration" plus " (ng/ml)".
    QCOMPARE(table.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Concentration (ng/ml)"));

    // Another standards model of the bound curve, then an empty one.
    curve->setStandardsModel(standardsWithUnit(QStringLiteral("IU/ml")));
    QCOMPARE(table.concentration->title(), QStringLiteral("Concentration (IU/ml)"));
    // A standards model without rows has no unit, so the title goes back to its bare form.
    curve->setStandardsModel(new_shared<DataModel>(DataModel::Known));
    QCOMPARE(table.concentration->title(), QStringLiteral("Concentration"));

    // Unbound, the bare title.
    curve->setStandardsModel(standardsWithUnit(QStringLiteral("ng/ml")));
    // Unbinding gives the bare title even though the old curve's standards still carry a unit.
    table.setStandardCurve(nullptr);
    QCOMPARE(table.concentration->title(), QStringLiteral("Concentration"));
}

// A dataChanged that names the unit role, or names no role at all, retitles the column. One that
// names only another role keeps the old unit.
void TestQuantitativeResultModel::unitChangesRetitle_data()
{
    QTest::addColumn<QVector<int>>("roles");
    QTest::addColumn<QString>("title");
    QTest::newRow("unit role") << QVector<int>{DataRoles::ConcentrationUnitRole} << "Concentration (pg/ml)";
    QTest::newRow("no role named") << QVector<int>{} << "Concentration (pg/ml)";
    QTest::newRow("other role only") << QVector<int>{DataRoles::MeasuredQuantityRole}
                                     << "Concentration (ng/ml)";
}

void TestQuantitativeResultModel::unitChangesRetitle()
{
    QFETCH(QVector<int>, roles);
    QFETCH(QString, title);
    ConcentrationTable table;
    const auto curve = new_shared<StandardCurve>();
    const auto standards = standardsWithUnit(QStringLiteral("ng/ml"));
    curve->setStandardsModel(standards);
    table.setStandardCurve(curve);

    // The change reaches the table only through the signal under test.
    standards->blockSignals(true);
    standards->setData(standards->index(0), QStringLiteral("pg/ml"), DataRoles::ConcentrationUnitRole);
    standards->blockSignals(false);
    QCOMPARE(table.concentration->title(), QStringLiteral("Concentration (ng/ml)"));
    emit standards->dataChanged(standards->index(0), standards->index(0), roles);
    QCOMPARE(table.concentration->title(), title);
}

// Five sourceDataChanged emitted with no event loop in between give one reset, and a later
// standardCurveFunctionChanged gives a second one.
void TestQuantitativeResultModel::refreshCoalesces()
{
    ConcentrationTable table;
    const auto curve = new_shared<StandardCurve>();
    table.setStandardCurve(curve);
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    for (int i = 0; i < 5; ++i)
        emit curve->sourceDataChanged();
    QVERIFY(reset.wait(qel::test::waitBound()));
    QCOMPARE(reset.count(), 1);
    emit curve->standardCurveFunctionChanged();
    QVERIFY(reset.wait(qel::test::waitBound()));
    QCOMPARE(reset.count(), 2);
}

void TestQuantitativeResultModel::b0ColumnsFollowTheStep()
{
    ConcentrationTable table;
    const auto curve = new_shared<StandardCurve>();
    table.setStandardCurve(curve);
    auto plate = new_shared<Plate>();
    auto* step = qobject_cast<BB0Conversion*>(plate->dataReduction()->step(Plate::BB0ConversionStep));
    QVERIFY(step);
    step->setEnabled(true);
    step->setAvailable(true);

    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    // The table's plate follows the curve's plate, and %B0 shows at once. The deferred reset is
    // waited for so it does not carry past this point.
    curve->setPlate(plate);
    QCOMPARE(table.plate(), plate);
    QVERIFY(table.percentB0->isVisible());
    QVERIFY(reset.wait(qel::test::waitBound()));
    // The column is visible only while the step is both enabled and available, and each switch
    // takes effect at once.
    step->setEnabled(false);
    QVERIFY(!table.percentB0->isVisible());
    step->setEnabled(true);
    step->setAvailable(false);
    QVERIFY(!table.percentB0->isVisible());

    // The step of a plate no longer the curve's switches nothing.
    curve->setPlate(new_shared<Plate>());
    step->setAvailable(true);
    QVERIFY(!table.percentB0->isVisible());
}

// The content holds the title (empty by default), the rows and the curve's uuid, and the null uuid
// when no curve is bound. Reading restores both the curve and the rows. A curve missing from the
// cache logs two critical messages and leaves the curve unbound, yet the row count is still
// applied.
void TestQuantitativeResultModel::storedContent()
{
    ConcentrationTable table;
    const auto curve = new_shared<StandardCurve>();
    table.setStandardCurve(curve);
    table.setRowCount(3);
    const QJsonObject content = table.serializeContent({}).toObject();
    QCOMPARE(content,
             (QJsonObject{{"title", ""}, {"rows", 3}, {"standard_curve", curve->uuid().toString()}}));
    QCOMPARE(ConcentrationTable().serializeContent({}).toObject().value("standard_curve").toString(),
             QUuid().toString());

    UnserializationHelper context;
    context.addCachedObject(curve->uuid(), curve);
    ConcentrationTable read;
    read.unserializeContent(context, content, 1, {});
    QCOMPARE(read.standardCurve(), curve);
    QCOMPARE(read.rowCount(), 3);

    const QString missing = QUuid::createUuid().toString();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("PersistantObjectCache"));
    QTest::ignoreMessage(
        QtCriticalMsg,
        QRegularExpression("^QuantitativeResultModel could not be restored: Missing StandardCurve " +
                           QRegularExpression::escape(missing) + "$"));
    read.unserializeContent(context, QJsonObject{{"rows", 2}, {"standard_curve", missing}}, 1, {});
    QVERIFY(!read.standardCurve());
    QCOMPARE(read.rowCount(), 2);
}

// Each class in the chain is listed once, base first, ending at QuantitativeResultModel; the test
// subclass adds no name of its own.
void TestQuantitativeResultModel::interfacesNameEachClassOnce()
{
    const QString prefix = QStringLiteral("com.zelvat.ostrel.");
    ConcentrationTable table;
    QCOMPARE(table.interfaces(),
             (QStringList{prefix + "SerializeableTableModel", prefix + "CompoundTableModel",
                          prefix + "QuantitativeResultModel"}));
}

QTEST_MAIN(TestQuantitativeResultModel)
#include "tst_quantitativeresultmodel.moc"
