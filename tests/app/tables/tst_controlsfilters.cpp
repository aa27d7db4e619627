/*
 * Checks ControlsFilterModel and CustomControlsFilterModel, two proxies over a DataCollectionModel
 * that keep label tables by their label role: the cases place roles 1 to 255 among the controls
 * and 256 and above among the custom ones. Further cases cover live tracking of the collection,
 * the forms of the ItemRole value the control filter accepts, and behaviour with no source set.
 */
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "serialization/factories.h"
#include "tables/controlsfiltermodel.h"
#include "tables/customcontrolsfiltermodel.h"

#include <QAbstractItemModelTester>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Makes a named DataModel of the given type, with its label role set from a plain integer.
QSharedPointer<DataModel> table(DataModel::ModelType type, int labelRole, const QString& name)
{
    auto model = new_shared<DataModel>(type);
    model->setName(name);
    model->setLabelRole(DataRoles::LabelRole(labelRole));
    return model;
}

// Lists the NameRole of each row in column 0, in row order.
QStringList names(const QAbstractItemModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result << model.data(model.index(row, 0), DataCollectionModel::NameRole).toString();
    }
    return result;
}

} // namespace

class TestControlsFilters : public QObject
{
    Q_OBJECT

private slots:
    void filters_data();
    void filters();
    void followTheCollection();
    void itemValues_data();
    void itemValues();
    void withoutSource();
};

void TestControlsFilters::filters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("labelRole");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("custom");

    // Each row gives the tested table's type and label role, and whether each filter should keep
    // it; roles 0 and -1 fall in neither.
    QTest::newRow("plate blank") << int(DataModel::Label) << 0 << false << false;
    QTest::newRow("S0") << int(DataModel::Label) << 1 << true << false;
    QTest::newRow("B0") << int(DataModel::Label) << 3 << true << false;
    QTest::newRow("negative control") << int(DataModel::Label) << 7 << true << false;
    QTest::newRow("last predefined role") << int(DataModel::Label) << 255 << true << false;
    QTest::newRow("user label") << int(DataModel::Label) << 256 << false << true;
    QTest::newRow("second user label") << int(DataModel::Label) << 257 << false << true;
    QTest::newRow("invalid label role") << int(DataModel::Label) << -1 << false << false;
    // Tables other than labels are dropped whatever their label role.
    QTest::newRow("samples") << int(DataModel::Unknown) << 3 << false << false;
    QTest::newRow("standards") << int(DataModel::Known) << 3 << false << false;
    QTest::newRow("measured") << int(DataModel::Measured) << 300 << false << false;
}

void TestControlsFilters::filters()
{
    QFETCH(int, type);
    QFETCH(int, labelRole);
    QFETCH(bool, control);
    QFETCH(bool, custom);
    const auto tables = new_shared<DataCollectionModel>();
    // A samples table sits before the tested one and must pass neither filter.
    tables->append(table(DataModel::Unknown, 0, "Samples"));
    tables->append(table(DataModel::ModelType(type), labelRole, "Tested"));
    ControlsFilterModel controls;
    CustomControlsFilterModel customs;
    controls.setSourceModel(tables.data());
    customs.setSourceModel(tables.data());
    QCOMPARE(names(controls), control ? QStringList{"Tested"} : QStringList());
    QCOMPARE(names(customs), custom ? QStringList{"Tested"} : QStringList());
}

void TestControlsFilters::followTheCollection()
{
    const auto tables = new_shared<DataCollectionModel>();
    ControlsFilterModel controls;
    CustomControlsFilterModel customs;
    // The testers are attached before the source is set, so the source switch is checked as well.
    QAbstractItemModelTester controlsTester(&controls,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester customsTester(&customs, QAbstractItemModelTester::FailureReportingMode::QtTest);
    controls.setSourceModel(tables.data());
    customs.setSourceModel(tables.data());

    const auto blank = table(DataModel::Label, DataRoles::PlateBlankLabelRole, "Blank");
    const auto s0 = table(DataModel::Label, DataRoles::S0LabelRole, "S0");
    const auto b0 = table(DataModel::Label, DataRoles::B0LabelRole, "B0");
    const auto mine = table(DataModel::Label, DataRoles::UserLabelRole, "Mine");
    const auto yours = table(DataModel::Label, DataRoles::UserLabelRole + 1, "Yours");
    // Controls, user labels and a samples table are interleaved; each filter keeps its rows in
    // collection order.
    for (const auto& model : {blank, s0, mine, table(DataModel::Unknown, 0, "Samples"), b0, yours}) {
        tables->append(model);
    }
    QCOMPARE(names(controls), (QStringList{"S0", "B0"}));
    QCOMPARE(names(customs), (QStringList{"Mine", "Yours"}));

    // The views address the rows by the collection's role names and values.
    QCOMPARE(controls.roleNames(), tables->roleNames());
    // ItemRole yields the DataModel itself as a QObject pointer.
    QCOMPARE(controls.data(controls.index(1, 0), DataCollectionModel::ItemRole).value<QObject*>(),
             static_cast<QObject*>(b0.data()));
    // Custom row 0 is "Mine", collection row 2, and carries that row's UUID.
    QCOMPARE(customs.data(customs.index(0, 0), DataCollectionModel::UuidRole),
             tables->data(tables->index(2), 0));

    // Removing a table and clearing the collection are followed at once by both filters.
    tables->remove(s0);
    QCOMPARE(names(controls), QStringList{"B0"});
    tables->clear();
    QCOMPARE(controls.rowCount(), 0);
    QCOMPARE(customs.rowCount(), 0);
}

void TestControlsFilters::itemValues_data()
{
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<bool>("accepted");
    static const auto s0 = table(DataModel::Label, DataRoles::S0LabelRole, "S0");
    // The filter accepts the item as a raw DataModel pointer, as a QObject pointer or as a shared
    // pointer.
    QTest::newRow("DataModel pointer") << QVariant::fromValue(s0.data()) << true;
    QTest::newRow("QObject pointer") << QVariant::fromValue(static_cast<QObject*>(s0.data())) << true;
    QTest::newRow("shared pointer") << QVariant::fromValue(s0) << true;
    QTest::newRow("empty") << QVariant() << false;
    // Parented to the application so it is deleted with it; an object that is no DataModel is
    // refused.
    QTest::newRow("other object") << QVariant::fromValue(new QObject(qApp)) << false;
    QTest::newRow("text") << QVariant(QStringLiteral("S0")) << false;
}

void TestControlsFilters::itemValues()
{
    QFETCH(QVariant, item);
    QFETCH(bool, accepted);
    QStandardItemModel source(1, 1);
    // A one-cell QStandardItemModel carries only the ItemRole value, so the filter decides on that
    // alone.
    source.setData(source.index(0, 0), item, DataCollectionModel::ItemRole);
    ControlsFilterModel controls;
    controls.setSourceModel(&source);
    QCOMPARE(controls.rowCount(), accepted ? 1 : 0);
}

void TestControlsFilters::withoutSource()
{
    ControlsFilterModel controls;
    CustomControlsFilterModel customs;
    // Without a source both filters have no rows and no role names, and data for an invalid index
    // is empty.
    QCOMPARE(controls.rowCount(), 0);
    QVERIFY(controls.roleNames().isEmpty());
    QVERIFY(customs.roleNames().isEmpty());
    QCOMPARE(controls.data(QModelIndex(), 0), QVariant());
}

QTEST_MAIN(TestControlsFilters)
#include "tst_controlsfilters.moc"
