/*
 * Tests AggregateModel and PlateWellData. AggregateModel presents one row per well and reads each
 * role of a well from a row of an assigned source table. PlateWellData wraps such a model with
 * plate dimensions, well coordinates and value limits. The AggregateModel cases cover defaults and
 * how source edits, removed and inserted rows, resets and reassignment reach the wells as
 * dataChanged or modelReset. They also cover bulk updates that merge announcements into one, the
 * clear forms, writes passed on to the source, lookups, cloning and stored data. The PlateWellData
 * cases cover coordinates, limits recomputed later on a timer, assignment of every assignment
 * role, clearing, stored layouts and cloning.
 */
#include "datatestsupport.h"
#include "testtime.h"

#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <limits>

using namespace datatest;

using Roles = QVector<int>;

// Qt Test runs the private slots in declaration order, after initTestCase.
class TestAggregateModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // AggregateModel
    void unassignedRowDefaults();
    void assignedRowReadsAndFollowsItsSource();
    void removedSourceRowDropsItsEntries();
    void insertedSourceRowsAreNotRenumbered();
    void replacedSourceIsDroppedOnItsNextChange();
    void sourceResetResetsTheWells();
    void bulkUpdate_data();
    void bulkUpdate();
    void emptyModelAnnouncesNothing();
    void clearForms();
    void writesGoToTheSource();
    void lookups();
    void cloneListensOnceAssigned();
    void storedRows();

    // PlateWellData
    void wellCoord_data();
    void wellCoord();
    void initialAndEmptyLimits();
    void limitsOverAssignedWells();
    void limitsRecomputeOnlyForTheirRoles();
    void assignGrowsTheSource();
    void clearKeepsMeasuredValues();
    void storedLayoutGetsEveryAssignmentRole();
    void layoutClone();

private:
    QSharedPointer<DataModel> table(int rows, const QString& name = QStringLiteral("Sample"));
};

void TestAggregateModel::initTestCase()
{
    registerDataTypes();
}

// Rows get long names of the form "<name> row <i>" with a zero-based i, so table(4) row 3 reads
// "Sample row 3" and a well's long name shows which source row it reads.
QSharedPointer<DataModel> TestAggregateModel::table(int rows, const QString& name)
{
    QSharedPointer<DataModel> model = new_shared<DataModel>(DataModel::Unknown);
    model->setName(name);
    for (int i = 0; i < rows; ++i) {
        model->appendOneRow();
        model->setData(model->index(i), QStringLiteral("%1 row %2").arg(name).arg(i),
                       DataRoles::LongNameRole);
    }
    return model;
}

void TestAggregateModel::unassignedRowDefaults()
{
    AggregateModel model(4);
    watch(&model, this);
    const QModelIndex well = model.index(2);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.data(well, DataRoles::EmptyRole).toBool(), true);
    QCOMPARE(model.data(well, DataRoles::WellColorRole).value<QColor>(), QColor(Qt::transparent));
    QCOMPARE(model.data(well, DataRoles::ShortNameRole).toString(), QString());
    QCOMPARE(model.data(well, DataRoles::LongNameRole).toString(), QString());
    QCOMPARE(model.data(well, DataRoles::AssignedRole).toBool(), false);
    QVERIFY(!model.data(well, DataRoles::MeasuredQuantityRole).isValid());
    // Row 4 is past the last of four wells, so the index is invalid and no value comes back.
    QVERIFY(!model.data(model.index(4), DataRoles::EmptyRole).isValid());
    // get answers with a 20-entry map even for an unassigned well.
    QCOMPARE(model.get(2).size(), 20);
    // A negative well count gives an empty model.
    QCOMPARE(AggregateModel(-3).rowCount(), 0);
}

void TestAggregateModel::assignedRowReadsAndFollowsItsSource()
{
    AggregateModel model(8);
    watch(&model, this);
    QSharedPointer<DataModel> samples = table(4);
    // assign ties well 5 to source row 3 for the listed roles only.
    model.assign(5, samples, 3, {DataRoles::LongNameRole});
    QCOMPARE(model.data(model.index(5), DataRoles::LongNameRole).toString(), QStringLiteral("Sample row 3"));
    QCOMPARE(model.data(model.index(5), DataRoles::EmptyRole).toBool(), false);

    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    samples->setData(samples->index(3), QStringLiteral("Renamed"), DataRoles::LongNameRole);
    // One change of source row 3 gives one dataChanged covering only well 5. It names the changed
    // role together with AssignmentValidRole.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 5);
    QCOMPARE(spy.first().at(1).toModelIndex().row(), 5);
    QCOMPARE(spy.first().at(2).value<Roles>(),
             (Roles{DataRoles::LongNameRole, DataRoles::AssignmentValidRole}));
    QCOMPARE(model.data(model.index(5), DataRoles::LongNameRole).toString(), QStringLiteral("Renamed"));

    // Changes of other rows or unassigned roles do not reach the well.
    samples->setData(samples->index(1), QStringLiteral("Other"), DataRoles::LongNameRole);
    samples->setData(samples->index(3), 2.0, DataRoles::DilutionFactorRole);
    QCOMPARE(spy.count(), 1);
}

void TestAggregateModel::removedSourceRowDropsItsEntries()
{
    AggregateModel model(8);
    watch(&model, this);
    QSharedPointer<DataModel> samples = table(3);
    model.assign(7, samples, 2, {DataRoles::LongNameRole, DataRoles::ShortNameRole});
    model.assign(1, samples, 0, {DataRoles::LongNameRole});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // removeLastRow removes source row 2, so only well 7 loses its entries and is announced. Well
    // 1, which reads row 0, keeps samples.
    samples->removeLastRow();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 7);
    QCOMPARE(spy.first().at(1).toModelIndex().row(), 7);
    QVERIFY(model.assignedModel(7, DataRoles::LongNameRole).isNull());
    QCOMPARE(model.data(model.index(7), DataRoles::EmptyRole).toBool(), true);
    QCOMPARE(model.assignedModel(1, DataRoles::LongNameRole), samples);
}

void TestAggregateModel::insertedSourceRowsAreNotRenumbered()
{
    AggregateModel model(4);
    watch(&model, this);
    QSharedPointer<DataModel> samples = table(3);
    model.assign(1, samples, 0, {DataRoles::LongNameRole});
    model.assign(2, samples, 2, {DataRoles::LongNameRole});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // Inserting at the front shifts every old source row down by one. The test expects a single
    // dataChanged, for well 2, naming LongNameRole only.
    samples->insertRows(0, 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 2);
    QCOMPARE(spy.first().at(1).toModelIndex().row(), 2);
    QCOMPARE(spy.first().at(2).value<Roles>(), Roles{DataRoles::LongNameRole});
    // Well 1 still reads source row 0, which is now the inserted row.
    QCOMPARE(model.assignedRow(1, DataRoles::LongNameRole), 0);
    // The inserted row has no stored long name, so it shows the table default of name and
    // one-based number: "Sample 1".
    QCOMPARE(model.data(model.index(1), DataRoles::LongNameRole).toString(), QStringLiteral("Sample 1"));
}

void TestAggregateModel::replacedSourceIsDroppedOnItsNextChange()
{
    AggregateModel model(2);
    watch(&model, this);
    QSharedPointer<DataModel> first = table(1, QStringLiteral("First"));
    QSharedPointer<DataModel> second = table(1, QStringLiteral("Second"));
    model.assign(0, first, 0, {DataRoles::LongNameRole});
    // Reassigning well 0 to second leaves first without any well.
    model.assign(0, second, 0, {DataRoles::LongNameRole});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    first->setData(first->index(0), QStringLiteral("x"), DataRoles::LongNameRole);
    first->setData(first->index(0), QStringLiteral("y"), DataRoles::LongNameRole);
    // Neither change of first reaches the model, since no well reads from it any more.
    QCOMPARE(spy.count(), 0);
    // Assigning it again listens to it again.
    model.assign(1, first, 0, {DataRoles::LongNameRole});
    spy.clear();
    first->setData(first->index(0), QStringLiteral("z"), DataRoles::LongNameRole);
    QCOMPARE(spy.count(), 1);
    // Only well 1 is announced, because well 0 still reads second.
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 1);
}

void TestAggregateModel::sourceResetResetsTheWells()
{
    AggregateModel model(2);
    watch(&model, this);
    QSharedPointer<DataModel> samples = table(2);
    model.assign(1, samples, 1, {DataRoles::LongNameRole});
    // Reading a stored table into the assigned one resets it (the stored rows are appended).
    const QJsonValue stored = table(3, QStringLiteral("Stored"))->serialize(Serializeable::AllContent);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    UnserializationHelper context;
    QJsonObject envelope = stored.toObject();
    // The uuid of samples is put into the envelope so that the read fills that existing object
    // rather than making a new table.
    envelope.insert(QStringLiteral("uuid"), samples->uuid().toString());
    Serializeable::unserialize<DataModel>(context, envelope, Serializeable::AllContent, samples);
    // Reading resets the wells once, well 1 keeps its assignment, and the 2 old rows plus 3 stored
    // rows give 5.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.assignedModel(1, DataRoles::LongNameRole), samples);
    QCOMPARE(samples->rowCount(), 5);
}

void TestAggregateModel::bulkUpdate_data()
{
    QTest::addColumn<bool>("withAllRolesChange");
    QTest::addColumn<Roles>("announced");
    // Roles from several assignments are merged into one list: ShortNameRole from well 3 and
    // LongNameRole from wells 10 and 50.
    QTest::newRow("role changes only") << false << Roles{DataRoles::ShortNameRole, DataRoles::LongNameRole};
    // An all-roles change in the bulk makes the whole bulk an all-roles change.
    QTest::newRow("with an all-roles change") << true << Roles{};
}

void TestAggregateModel::bulkUpdate()
{
    QFETCH(bool, withAllRolesChange);
    QFETCH(Roles, announced);
    AggregateModel model(96);
    watch(&model, this);
    QSharedPointer<DataModel> samples = table(3);
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // Between beginBulkUpdate and finishBulkUpdate nothing is announced. Finishing sends one
    // dataChanged from the lowest touched well to the highest, 3 to 50 here, which spans untouched
    // wells in between.
    model.beginBulkUpdate();
    model.assign(10, samples, 0, {DataRoles::LongNameRole});
    model.assign(3, samples, 1, {DataRoles::ShortNameRole});
    model.assign(50, samples, 2, {DataRoles::LongNameRole});
    if (withAllRolesChange) {
        // clear(well, table) counts as a change of every role of well 20, so the merged role list
        // becomes empty.
        model.clear(20, samples);
    }
    QCOMPARE(spy.count(), 0);
    model.finishBulkUpdate();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 3);
    QCOMPARE(spy.first().at(1).toModelIndex().row(), 50);
    QCOMPARE(spy.first().at(2).value<Roles>(), announced);

    // A bulk update with no changes in it announces nothing.
    spy.clear();
    model.beginBulkUpdate();
    model.finishBulkUpdate();
    QCOMPARE(spy.count(), 0);
}

void TestAggregateModel::emptyModelAnnouncesNothing()
{
    // With no wells there is no row to name. Neither a bulk update nor any clear form emits
    // dataChanged, and the assign to well 0 is ignored.
    AggregateModel model(0);
    watch(&model, this);
    QSharedPointer<DataModel> samples = table(1);
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    model.beginBulkUpdate();
    model.clear();
    model.assign(0, samples, 0, {DataRoles::LongNameRole});
    model.finishBulkUpdate();
    model.clear(QVector<int>{DataRoles::LongNameRole});
    model.clear(QList<int>{0, 4}, {});
    QCOMPARE(spy.count(), 0);
    QVERIFY(model.assignedModel(0, DataRoles::LongNameRole).isNull());
}

void TestAggregateModel::clearForms()
{
    AggregateModel model(6);
    watch(&model, this);
    QSharedPointer<DataModel> a = table(3, QStringLiteral("A"));
    QSharedPointer<DataModel> b = table(3, QStringLiteral("B"));
    model.assign(1, a, 0, {DataRoles::ShortNameRole, DataRoles::LongNameRole});
    model.assign(2, b, 0, {DataRoles::ShortNameRole});
    model.assign(4, a, 1, {DataRoles::ShortNameRole});
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);

    model.clear(5, a); // no entry there, still announced
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.takeFirst().at(0).toModelIndex().row(), 5);

    // clear(well, roles) drops only the named roles, so well 1 keeps a for ShortNameRole.
    model.clear(1, Roles{DataRoles::LongNameRole});
    QCOMPARE(model.assignedModel(1, DataRoles::ShortNameRole), a);
    QVERIFY(model.assignedModel(1, DataRoles::LongNameRole).isNull());
    QCOMPARE(spy.takeFirst().at(2).value<Roles>(), Roles{DataRoles::LongNameRole});

    // clear(table) removes the table from every well and announces once, from well 1 to well 4,
    // with an empty role list meaning all roles. The wells of b are left untouched.
    model.clear(a);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(spy.first().at(1).toModelIndex().row(), 4);
    QVERIFY(spy.takeFirst().at(2).value<Roles>().isEmpty());
    QCOMPARE(model.assignedModel(2, DataRoles::ShortNameRole), b);
    // The table is no source any more.
    a->setData(a->index(0), QStringLiteral("ignored"), DataRoles::LongNameRole);
    QCOMPARE(spy.count(), 0);

    // clear() spans all six wells, 0 to 5, whether or not a well was assigned.
    model.clear();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(spy.first().at(1).toModelIndex().row(), 5);
    QCOMPARE(model.data(model.index(2), DataRoles::EmptyRole).toBool(), true);
}

void TestAggregateModel::writesGoToTheSource()
{
    AggregateModel model(3);
    QSharedPointer<DataModel> samples = table(2);
    model.assign(0, samples, 1, {DataRoles::DilutionFactorRole});
    // A write reaches the source only for a role assigned to that well. Well 1 has no entry at
    // all, and well 0 has none for LongNameRole.
    QVERIFY(!model.setData(model.index(1), 3.0, DataRoles::DilutionFactorRole));
    QVERIFY(!model.setData(model.index(0), 3.0, DataRoles::LongNameRole));
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // The accepted write lands in source row 1, and its change comes back to the model as one
    // dataChanged.
    QVERIFY(model.setData(model.index(0), 3.0, DataRoles::DilutionFactorRole));
    QCOMPARE(samples->data(samples->index(1), DataRoles::DilutionFactorRole).toDouble(), 3.0);
    QCOMPARE(spy.count(), 1);
}

void TestAggregateModel::lookups()
{
    AggregateModel model(6);
    QSharedPointer<DataModel> samples = table(3);
    model.assign(4, samples, 2, {DataRoles::ShortNameRole, DataRoles::WellColorRole});
    model.assign(1, samples, 0, {DataRoles::ShortNameRole});
    model.assign(3, samples, 2, {DataRoles::LongNameRole});
    // Row -1 matches any source row, and wells come back in ascending order, {1, 3, 4}. Row 2
    // matches only wells 3 and 4.
    QCOMPARE(model.assignedIndices(samples, -1), (QList<int>{1, 3, 4}));
    QCOMPARE(model.assignedIndices(samples, 2), (QList<int>{3, 4}));
    QVERIFY(model.assignedIndices(nullptr, -1).isEmpty());
    QList<int> roles = model.assignedRoles(samples);
    // The list is sorted so that the comparison does not depend on the order assignedRoles
    // returns.
    std::sort(roles.begin(), roles.end());
    QCOMPARE(roles,
             (QList<int>{DataRoles::ShortNameRole, DataRoles::LongNameRole, DataRoles::WellColorRole}));
    QCOMPARE(model.assignedRow(4, DataRoles::WellColorRole), 2);
    // assignedRow gives -1 both for a role without an entry and for a well outside the model.
    QCOMPARE(model.assignedRow(4, DataRoles::LongNameRole), -1);
    QCOMPARE(model.assignedRow(9, DataRoles::ShortNameRole), -1);
    QVERIFY(model.assignedModel(-1, DataRoles::ShortNameRole).isNull());

    // Null tables and rows outside the model change nothing.
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    model.assign(2, nullptr, 0, {DataRoles::ShortNameRole});
    model.assign(6, samples, 0, {DataRoles::ShortNameRole});
    QCOMPARE(spy.count(), 0);
}

void TestAggregateModel::cloneListensOnceAssigned()
{
    AggregateModel model(3);
    QSharedPointer<DataModel> samples = table(2);
    model.assign(0, samples, 1, {DataRoles::LongNameRole});
    // The clone copies the assignments and reads through them, but it is not connected to their
    // tables.
    const QSharedPointer<AggregateModel> copy = model.clone();
    watch(copy.data(), this);
    QCOMPARE(copy->rowCount(), 3);
    QCOMPARE(copy->data(copy->index(0), DataRoles::LongNameRole).toString(), QStringLiteral("Sample row 1"));
    QSignalSpy spy(copy.data(), &QAbstractItemModel::dataChanged);
    samples->setData(samples->index(1), QStringLiteral("changed"), DataRoles::LongNameRole);
    QCOMPARE(spy.count(), 0);
    // Once the clone has its own assignment of samples, it listens to that table. A change of row
    // 1 then announces well 0 too.
    copy->assign(2, samples, 0, {DataRoles::LongNameRole});
    spy.clear();
    samples->setData(samples->index(1), QStringLiteral("again"), DataRoles::LongNameRole);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toModelIndex().row(), 0);
}

void TestAggregateModel::storedRows()
{
    // The fixture holds the tables and the layout in one document. Reading both with one context
    // lets the aggregate's uuids resolve to the tables already read.
    const QJsonValue document = fixture(QStringLiteral("layout-v1.json"));
    UnserializationHelper context;
    QSharedPointer<DataCollectionModel> tables;
    Serializeable::unserialize<DataCollectionModel>(context, document[QStringLiteral("tables")],
                                                    Serializeable::AllContent, tables);
    const QJsonValue aggregate =
        document[QStringLiteral("layout")][QStringLiteral("content")][QStringLiteral("data")];

    // The five wells given here are replaced by the three stored ones.
    QSharedPointer<AggregateModel> model = new_shared<AggregateModel>(5);
    watch(model.data(), this);
    Serializeable::unserialize<AggregateModel>(context, aggregate, Serializeable::AllContent, model);
    QCOMPARE(model->rowCount(), 3);
    const QSharedPointer<DataModel> samples = tables->models().first();
    QCOMPARE(model->assignedModel(0, DataRoles::ShortNameRole), samples);
    QCOMPARE(model->assignedRow(0, DataRoles::ShortNameRole), 1);
    QCOMPARE(model->assignedModel(0, DataRoles::LongNameRole), samples); // uuid without braces
    QCOMPARE(model->data(model->index(0), DataRoles::LongNameRole).toString(), QStringLiteral("Patient B"));
    QCOMPARE(model->data(model->index(1), DataRoles::EmptyRole).toBool(), true);
    QCOMPARE(model->data(model->index(2), DataRoles::EmptyRole).toBool(), true); // unknown uuid dropped

    // Written back, well 0 has two entries and its table uuid is in braced form. Well 2, whose
    // entry was dropped on reading, is written empty.
    const QJsonValue written = model->serializeContent(Serializeable::AllContent);
    QCOMPARE(written.toArray().at(0).toArray().size(), 2);
    QCOMPARE(written.toArray().at(0).toArray().at(0)[QStringLiteral("model")].toString(),
             QStringLiteral("{2c000000-0000-4000-8000-0000000000a1}"));
    QVERIFY(written.toArray().at(2).toArray().isEmpty());
}

void TestAggregateModel::wellCoord_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("coord");
    QTest::newRow("first") << 12 << 0 << "A1";
    // With 12 columns, index 13 is row 1 (letter B) and column 1, which is shown one-based as 2.
    QTest::newRow("second row") << 12 << 13 << "B2";
    QTest::newRow("last of 96") << 12 << 95 << "H12";
    // Without columns no coordinate can be formed, so the result is empty.
    QTest::newRow("no columns") << 0 << 3 << "";
}

void TestAggregateModel::wellCoord()
{
    QFETCH(int, columns);
    QFETCH(int, index);
    QFETCH(QString, coord);
    PlateWellData layout(8, columns);
    QCOMPARE(layout.wellCoord(index), coord);
    // rowName and columnName do not depend on the column count.
    QCOMPARE(layout.rowName(0), QStringLiteral("A"));
    QCOMPARE(layout.columnName(11), QStringLiteral("12"));
}

void TestAggregateModel::initialAndEmptyLimits()
{
    PlateWellData layout(2, 2);
    QCOMPARE(layout.minimumMeasuredQuantity(), 0.0);
    QCOMPARE(layout.maximumMeasuredQuantity(), 4.0);
    QCOMPARE(layout.minimumConcentration(), 0.1);
    QCOMPARE(layout.maximumConcentration(), 1.0);
    QSignalSpy limits(&layout, &PlateWellData::limitsChanged);
    layout.assign(0, table(1), 0);
    // The limits are recomputed after assign returns, so the test waits for limitsChanged before
    // reading them.
    QVERIFY(limits.wait(qel::test::waitBound()));
    QCOMPARE(layout.minimumMeasuredQuantity(), 0.0);
    QCOMPARE(layout.maximumMeasuredQuantity(), 1.0);
    QCOMPARE(layout.minimumConcentration(), 0.0);
    QCOMPARE(layout.maximumConcentration(), 0.1);
}

void TestAggregateModel::limitsOverAssignedWells()
{
    PlateWellData layout(1, 5);
    QSharedPointer<DataModel> samples = table(3);
    QSharedPointer<DataModel> measured = new_shared<DataModel>(DataModel::Measured);
    measured->insertRows(0, 5);
    // One value per well, wells 0 to 4.
    const QList<double> values{-0.5, -0.2, std::numeric_limits<double>::quiet_NaN(), 1000.0, 7.0};
    for (int i = 0; i < values.size(); ++i) {
        measured->setData(measured->index(i), values.at(i), DataRoles::MeasuredQuantityRole);
    }
    layout.assign(0, samples, 0);
    layout.assign(1, samples, 1);
    layout.assign(2, samples, 2);
    // Well 3 holds a value but nothing is assigned to it; well 4 is assigned to a measured table only.
    layout.assign(measured, {DataRoles::MeasuredQuantityRole});
    QSignalSpy limits(&layout, &PlateWellData::limitsChanged);
    QVERIFY(limits.wait(qel::test::waitBound()));
    // Only the wells with a sample assignment count, wells 0 to 2, and the NaN in well 2 is left
    // out, so the minimum is -0.5. The largest counted value is -0.2, yet the expected maximum is
    // std::numeric_limits<double>::min(), the smallest positive double.
    QCOMPARE(layout.minimumMeasuredQuantity(), -0.5);
    QCOMPARE(layout.maximumMeasuredQuantity(), std::numeric_limits<double>::min());
}

void TestAggregateModel::limitsRecomputeOnlyForTheirRoles()
{
    PlateWellData layout(1, 3);
    // The recompute is driven by a QTimer child of the layout, which the test finds so it can see
    // whether a recompute is pending.
    QTimer* timer = layout.findChild<QTimer*>();
    QVERIFY(timer);
    QSharedPointer<DataModel> measured = new_shared<DataModel>(DataModel::Measured);
    measured->insertRows(0, 3);
    layout.assign(measured, {DataRoles::MeasuredQuantityRole, DataRoles::WellColorRole});
    QSignalSpy limits(&layout, &PlateWellData::limitsChanged);
    QVERIFY(limits.wait(qel::test::waitBound()));

    // A background change touches WellColorRole only, which starts no recompute.
    measured->setBackground(Qt::green);
    QVERIFY(!timer->isActive());

    // Ten writes of MeasuredQuantityRole start the timer and are folded into one recompute.
    // limitsChanged therefore fires twice in all: once for the assignment and once here.
    for (int i = 0; i < 10; ++i) {
        measured->setData(measured->index(i % 3), double(i), DataRoles::MeasuredQuantityRole);
    }
    QVERIFY(timer->isActive());
    QVERIFY(limits.wait(qel::test::waitBound()));
    QCOMPARE(limits.count(), 2);
    QVERIFY(!timer->isActive());
}

void TestAggregateModel::assignGrowsTheSource()
{
    PlateWellData layout(2, 6);
    QSharedPointer<DataModel> samples = table(2);
    // Assigning row 3 of a two-row table appends rows until row 3 exists. The single-well form
    // assigns every role in assignmentRoles.
    layout.assign(5, samples, 3);
    QCOMPARE(samples->rowCount(), 4);
    for (int role : PlateWellData::assignmentRoles) {
        QCOMPARE(layout.assignedModel(5, role), samples);
        QCOMPARE(layout.assignedRow(5, role), 3);
    }
    // On a plate with six columns, well 5 is row A, column 6.
    QCOMPARE(layout.assignedWellCoords(samples, 3), QStringList{QStringLiteral("A6")});
    QCOMPARE(layout.model()->data(layout.model()->index(5), DataRoles::AssignedRole).toBool(), true);
}

void TestAggregateModel::clearKeepsMeasuredValues()
{
    PlateWellData layout(1, 2);
    QSharedPointer<DataModel> samples = table(2);
    QSharedPointer<DataModel> measured = new_shared<DataModel>(DataModel::Measured);
    measured->insertRows(0, 2);
    measured->setData(measured->index(1), 0.5, DataRoles::MeasuredQuantityRole);
    layout.assign(measured, {DataRoles::MeasuredQuantityRole});
    layout.assign(1, samples, 1);
    // clear() removes the sample assignments but keeps the measured table's MeasuredQuantityRole
    // entries.
    layout.clear();
    const QSharedPointer<AggregateModel> wells = layout.model();
    QCOMPARE(wells->data(wells->index(1), DataRoles::MeasuredQuantityRole).toDouble(), 0.5);
    QCOMPARE(wells->data(wells->index(1), DataRoles::LongNameRole).toString(), QString());
    QCOMPARE(wells->data(wells->index(1), DataRoles::AssignedRole).toBool(), false);
    // The measured table still reaches the wells.
    measured->setData(measured->index(1), 0.75, DataRoles::MeasuredQuantityRole);
    QCOMPARE(wells->data(wells->index(1), DataRoles::MeasuredQuantityRole).toDouble(), 0.75);
}

void TestAggregateModel::storedLayoutGetsEveryAssignmentRole()
{
    const QJsonValue document = fixture(QStringLiteral("layout-v1.json"));
    UnserializationHelper context;
    QSharedPointer<DataCollectionModel> tables;
    // The tables are read first into the same context, so the layout's uuids resolve to them.
    Serializeable::unserialize<DataCollectionModel>(context, document[QStringLiteral("tables")],
                                                    Serializeable::AllContent, tables);
    QSharedPointer<PlateWellData> layout;
    Serializeable::unserialize<PlateWellData>(context, document[QStringLiteral("layout")],
                                              Serializeable::AllContent, layout);
    QVERIFY(layout);
    QCOMPARE(layout->rows(), 1);
    QCOMPARE(layout->columns(), 3);
    const QSharedPointer<DataModel> samples = tables->models().first();
    // After reading, every role in assignmentRoles points at row 1 of the first table.
    for (int role : PlateWellData::assignmentRoles) {
        QCOMPARE(layout->assignedModel(0, role), samples);
        QCOMPARE(layout->assignedRow(0, role), 1);
    }
    // DilutionFactorRole is read through the well from that table row.
    QCOMPARE(layout->model()->data(layout->model()->index(0), DataRoles::DilutionFactorRole).toDouble(), 4.0);

    // What was read is written again.
    const QSharedPointer<PlateWellData> copy =
        read<PlateWellData>(layout->serialize(Serializeable::AllContent));
    // The copy is read in a fresh context that holds no tables, so only its dimensions and well
    // count are checked.
    QVERIFY(copy);
    QCOMPARE(copy->columns(), 3);
    QCOMPARE(copy->model()->rowCount(), 3);
}

void TestAggregateModel::layoutClone()
{
    PlateWellData layout(2, 3);
    QSharedPointer<DataModel> samples = table(2);
    layout.assign(4, samples, 1);
    // The clone keeps the dimensions and assignments but has its own uuid and its own aggregate
    // model. With three columns, well 4 is B2.
    const QSharedPointer<PlateWellData> copy = layout.clone();
    QCOMPARE(copy->rows(), 2);
    QCOMPARE(copy->columns(), 3);
    QCOMPARE(copy->assignedIndices(samples, -1), QList<int>{4});
    QCOMPARE(copy->wellCoord(4), QStringLiteral("B2"));
    QVERIFY(copy->uuid() != layout.uuid());
    QVERIFY(copy->model() != layout.model());
}

// No GUI application is made; the core event loop is enough for QSignalSpy::wait to see the
// delayed limitsChanged.
QTEST_GUILESS_MAIN(TestAggregateModel)
#include "tst_aggregatemodel.moc"
