/*
 * Exercises CompoundTableModel and its column classes: column defaults, header signals and title
 * functions, how the table serves each role from its columns, how a row-count provider drives
 * resets, how column groups switch visibility, the stored title and row source, and the static
 * helpers for %CV, per-row values, number text and unit titles. GroupedTable exposes the base
 * class's group lists so each case can build columns that report "position:row:role" and place
 * them in groups. Signal spies record what the model emits, and each case checks counts and
 * arguments after every call.
 */
#include "data/datamodel.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "serialization/unserializationhelper.h"
#include "tables/compoundtablefunctorcolumn.h"
#include "tables/compoundtablemodel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Expected %CV of a single zero reading, where the mean is zero.
constexpr double inf = std::numeric_limits<double>::infinity();

using Column = QSharedPointer<CompoundTableFunctorColumn>;

// A table whose column groups the test fills, as a subclass constructor would.
class GroupedTable : public CompoundTableModel
{
public:
    // Appends a functor column whose cells read "position:row:role", where position is the column
    // count before the append, so a cell shows which column served it. A non-negative role is
    // added to the column's data roles, and a non-null group list also receives the column.
    Column add(QList<QSharedPointer<CompoundTableColumn>>* group = nullptr, int role = -1)
    {
        auto column = Column::create();
        const int position = columnCount();
        // Position is captured by value, so the text keeps the column's original index even after
        // columns are inserted before it.
        column->setFunctor([position](int row, int role) {
            return QStringLiteral("%1:%2:%3").arg(position).arg(row).arg(role);
        });
        if (role >= 0)
            column->addDataRole(role);
        appendColumn(column);
        if (group)
            group->append(column);
        return column;
    }
    // Each accessor hands out the address of one of the base class's column group lists, which
    // add() appends to.
    QList<QSharedPointer<CompoundTableColumn>>* b0() { return &b0Columns; }
    QList<QSharedPointer<CompoundTableColumn>>* quantitative() { return &quantitativeColumns; }
    QList<QSharedPointer<CompoundTableColumn>>* qualitative() { return &qualitativeColumns; }
    QList<QSharedPointer<CompoundTableColumn>>* concentrationCv() { return &concentrationCvColumns; }
    QList<QSharedPointer<CompoundTableColumn>>* measuredCv() { return &measuredQuantityCvColumns; }
};

// Builds a standards-type DataModel with count rows to act as a row-count provider; zero or a
// negative count leaves it empty.
QSharedPointer<DataModel> rows(int count)
{
    auto model = new_shared<DataModel>(DataModel::Known);
    if (count > 0)
        model->insertRows(0, count);
    return model;
}

// The sections of a header change; both -1 for a vertical one.
QPair<int, int> horizontalSections(const QList<QVariant>& arguments)
{
    // The spy stores headerDataChanged arguments as orientation, first, last; a vertical change
    // maps to (-1, -1) so it never matches a horizontal range.
    if (arguments.value(0).value<Qt::Orientation>() != Qt::Horizontal)
        return {-1, -1};
    return {arguments.value(1).toInt(), arguments.value(2).toInt()};
}

} // namespace

class TestCompoundTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void newColumn();
    void columnHeaderSignals();
    void titleFunction();
    void dataRoles();
    void functorColumn();

    void newModel();
    void roleLookup();
    void rowCountProvider();
    void fixedRowCountDropsProvider();
    void extraColumns();
    void concentrationCvSwitch();
    void columnSignalsFollowPosition();
    void modelTester();
    void storedContent_data();
    void storedContent();
    void missingProvider();

    void measuredQuantityVariation_data();
    void measuredQuantityVariation();
    void valuesByRow();
    void preparedValues();
    void measuredQuantityTitles();
};

void TestCompoundTableModel::initTestCase()
{
    // The C locale keeps formatted numbers such as "0.123" independent of the machine's locale.
    QLocale::setDefault(QLocale::c());
    // Registering Qt::Orientation lets QSignalSpy record headerDataChanged arguments, which
    // horizontalSections reads.
    qRegisterMetaType<Qt::Orientation>();
}

void TestCompoundTableModel::newColumn()
{
    // A bare column reports a default size of -1, is visible, has an empty title and no tooltip,
    // lists only DefaultRole and has no cell data.
    CompoundTableColumn column;
    QCOMPARE(column.headerData(DataRoles::DefaultSizeRole), QVariant(-1));
    QCOMPARE(column.headerData(DataRoles::ColumnVisibleRole), QVariant(true));
    QCOMPARE(column.headerData(DataRoles::ColumnTitleRole), QVariant(QString()));
    QVERIFY(!column.headerData(Qt::ToolTipRole).isValid());
    QCOMPARE(column.dataRoles(), QVector<int>{DataRoles::DefaultRole});
    QVERIFY(!column.data(0, Qt::DisplayRole).isValid());
}

void TestCompoundTableModel::columnHeaderSignals()
{
    CompoundTableColumn column;
    QSignalSpy header(&column, &CompoundTableColumn::headerDataChanged);
    // setDefaultWidth announces a header change on every call, even with the same width, so two
    // calls give two signals.
    column.setDefaultWidth(80);
    column.setDefaultWidth(80);
    QCOMPARE(header.count(), 2);
    // setTitle and setVisible signal only on a real change: the repeated title and the
    // already-true visibility add one signal in all, from the first title.
    column.setTitle(QStringLiteral("ID"));
    column.setTitle(QStringLiteral("ID"));
    column.setVisible(true);
    QCOMPARE(header.count(), 3);

    // Hiding reports a width of 0 while the set width is kept, so showing the column again brings
    // back 80.
    column.setVisible(false);
    QCOMPARE(header.count(), 4);
    QCOMPARE(column.defaultWidth(), 0);
    QCOMPARE(column.headerData(DataRoles::DefaultSizeRole), QVariant(0));
    column.setVisible(true);
    QCOMPARE(column.defaultWidth(), 80);
}

void TestCompoundTableModel::titleFunction()
{
    CompoundTableColumn column;
    QString unit = QStringLiteral("OD");
    QSignalSpy header(&column, &CompoundTableColumn::headerDataChanged);
    // Setting a title function evaluates it at once and signals once.
    column.setTitle([&unit] { return QStringLiteral("Mean %1").arg(unit); });
    QCOMPARE(column.title(), QStringLiteral("Mean OD"));
    QCOMPARE(header.count(), 1);
    // update() re-evaluates the function; the same text "Mean OD" raises no signal.
    column.update();
    QCOMPARE(header.count(), 1);

    // A fixed text shows until the next update puts the function's result back.
    column.setTitle(QStringLiteral("Fixed"));
    QCOMPARE(column.title(), QStringLiteral("Fixed"));
    unit = QStringLiteral("RLU");
    column.update();
    QCOMPARE(column.title(), QStringLiteral("Mean RLU"));
    // Count 3: one signal for the fixed text and one for the update that replaces it with "Mean
    // RLU".
    QCOMPARE(header.count(), 3);

    // An empty function leaves the last title in place, and later updates no longer change it.
    column.setTitle(std::function<QString()>());
    unit = QStringLiteral("OD");
    column.update();
    QCOMPARE(column.title(), QStringLiteral("Mean RLU"));
}

void TestCompoundTableModel::dataRoles()
{
    CompoundTableColumn column;
    // Data roles are counted per addition: adding the role twice and removing it once keeps it
    // listed.
    column.addDataRole(DataRoles::MeasuredQuantityRole);
    column.addDataRole(DataRoles::MeasuredQuantityRole);
    column.removeDataRole(DataRoles::MeasuredQuantityRole);
    QVERIFY(column.hasRole(DataRoles::MeasuredQuantityRole));
    // Removing DefaultRole as well empties the list, so the column then claims no role at all.
    column.removeDataRole(DataRoles::DefaultRole);
    column.removeDataRole(DataRoles::MeasuredQuantityRole);
    QVERIFY(column.dataRoles().isEmpty());
    QVERIFY(!column.hasRole(DataRoles::DefaultRole));
}

void TestCompoundTableModel::functorColumn()
{
    CompoundTableFunctorColumn column;
    QVERIFY(!column.data(3, Qt::DisplayRole).isValid());
    column.setFunctor([](int row, int role) { return row * 1000 + role; });
    // The functor receives row and role: row 3 with role 263 yields 3 * 1000 + 263 = 3263.
    QCOMPARE(column.data(3, 263), QVariant(3263));
    // An empty functor returns to the invalid result of a column without one.
    column.setFunctor(CompoundTableFunctorColumn::Functor());
    QVERIFY(!column.data(3, 263).isValid());
}

void TestCompoundTableModel::newModel()
{
    CompoundTableModel table;
    // An empty table has no rows or columns, no concentration CV column, both CV switches on, and
    // an invalid cell for any index.
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.columnCount(), 0);
    QVERIFY(!table.hasConcentrationCvColumn());
    QVERIFY(table.measuredQuantityCvVisible());
    QVERIFY(table.concentrationCvVisible());
    QVERIFY(!table.data(table.index(0, 0), Qt::DisplayRole).isValid());
    // The count property mirrors rowCount through the meta-object system.
    QCOMPARE(table.property("count"), QVariant(0));

    QSignalSpy mq(&table, &CompoundTableModel::measuredQuantityCvVisibleChanged);
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    // Setting the measured-quantity CV switch to its current value emits nothing and does not
    // reset.
    table.setMeasuredQuantityCvColumnsVisible(true);
    QCOMPARE(mq.count(), 0);
    QCOMPARE(reset.count(), 0);
}

void TestCompoundTableModel::roleLookup()
{
    GroupedTable table;
    // Both columns list ConcentrationRole.
    table.add(nullptr, DataRoles::ConcentrationRole);
    table.add(nullptr, DataRoles::ConcentrationRole);
    table.setRowCount(2);
    // Any role but DisplayRole comes from the first column that lists it.
    QCOMPARE(table.data(table.index(1, 0), DataRoles::ConcentrationRole), QVariant("0:1:263"));
    QCOMPARE(table.data(table.index(1, 1), DataRoles::ConcentrationRole), QVariant("0:1:263"));
    // DisplayRole is served by the indexed column itself, so the text starts with 1 and the role
    // field is 0.
    QCOMPARE(table.data(table.index(1, 1), Qt::DisplayRole), QVariant("1:1:0"));
    // Every functor column lists DefaultRole from construction, so column 0 answers it for column
    // 1 as well.
    QCOMPARE(table.data(table.index(1, 1), DataRoles::DefaultRole), QVariant("0:1:257"));
    // No column lists LongNameRole, so the cell is invalid.
    QVERIFY(!table.data(table.index(1, 1), DataRoles::LongNameRole).isValid());
    // Section 2 lies past the last column and the vertical header carries no data; both are
    // invalid.
    QVERIFY(!table.headerData(2, Qt::Horizontal).isValid());
    QVERIFY(!table.headerData(0, Qt::Vertical).isValid());
}

void TestCompoundTableModel::rowCountProvider()
{
    GroupedTable table;
    table.add();
    const auto five = rows(5);
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    QSignalSpy count(&table, &CompoundTableModel::countChanged);

    // Taking a provider copies its row count of 5 and resets once.
    table.setRowCountProvider(five);
    QCOMPARE(table.rowCount(), 5);
    QCOMPARE(reset.count(), 1);
    // The same provider again, or another one with the same count, neither resets nor emits
    // countChanged.
    table.setRowCountProvider(five);
    table.setRowCountProvider(rows(5));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(count.count(), 1);

    const auto three = rows(3);
    // A provider with another count resets and passes the new count 3 as the signal's argument.
    table.setRowCountProvider(three);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(count.last().first(), QVariant(3));

    // Rows of the provider reset the table; a reset that keeps the count does not.
    three->appendOneRow();
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(reset.count(), 3);
    QCOMPARE(count.last().first(), QVariant(4));
    three->removeLastRow();
    QCOMPARE(table.property("count"), QVariant(3));
    QCOMPARE(reset.count(), 4);
    // A reset raised on the provider itself, with its row count unchanged, leaves the table's
    // reset count at 4.
    QVERIFY(QMetaObject::invokeMethod(three.data(), "modelReset"));
    QCOMPARE(reset.count(), 4);

    // A provider given up no longer drives the table.
    five->appendOneRow();
    QCOMPARE(table.rowCount(), 3);
}

void TestCompoundTableModel::fixedRowCountDropsProvider()
{
    CompoundTableModel table;
    const auto seven = rows(7);
    table.setRowCountProvider(seven);
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    QSignalSpy count(&table, &CompoundTableModel::countChanged);
    // A fixed count detaches the provider in two resets: countChanged reports 0 first, then 4.
    table.setRowCount(4);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(count.count(), 2);
    QCOMPARE(count.at(0).first(), QVariant(0));
    QCOMPARE(count.at(1).first(), QVariant(4));
    QVERIFY(!table.rowCountProvider());
    // The former provider's new row no longer reaches the table.
    seven->appendOneRow();
    QCOMPARE(table.rowCount(), 4);
    // A negative count is clamped to zero rows.
    table.setRowCount(-3);
    QCOMPARE(table.rowCount(), 0);
}

void TestCompoundTableModel::extraColumns()
{
    GroupedTable table;
    // One column in each of the qualitative, quantitative, concentration CV and B0 groups, at
    // positions 0 to 3.
    const auto qualitative = table.add(table.qualitative());
    const auto quantitative = table.add(table.quantitative());
    const auto cv = table.add(table.concentrationCv());
    const auto b0 = table.add(table.b0());
    // A column in the concentration CV group makes the table report one.
    QVERIFY(table.hasConcentrationCvColumn());

    // Turned off before the spies exist, so only the evaluation switch below is recorded.
    table.setConcentrationCvColumnsVisible(false);
    QSignalSpy has(&table, &CompoundTableModel::hasConcentrationCvColumnChanged);
    QSignalSpy headers(&table, &QAbstractItemModel::headerDataChanged);
    // Quantitative evaluation shows the quantitative group and hides the qualitative one; the CV
    // column stays hidden because its own switch is off.
    table.setExtraColumnsVisible(CompoundTableModel::QuantitativeEvaluation);
    QVERIFY(!qualitative->isVisible());
    QVERIFY(quantitative->isVisible());
    QVERIFY(!cv->isVisible());
    // hasConcentrationCvColumnChanged fires once with false as its argument, while
    // hasConcentrationCvColumn() still answers true under quantitative evaluation.
    QCOMPARE(has.count(), 1);
    QCOMPARE(has.first().first(), QVariant(false));
    QVERIFY(table.hasConcentrationCvColumn());
    // The last header change spans every section, 0 to 3.
    QCOMPARE(horizontalSections(headers.last()), qMakePair(0, 3));

    table.setExtraColumnsVisible(CompoundTableModel::QualitativeEvaluation);
    QVERIFY(qualitative->isVisible());
    QVERIFY(!quantitative->isVisible());
    // Under qualitative evaluation the table reports no concentration CV column.
    QVERIFY(!table.hasConcentrationCvColumn());

    // The B0 switch announces every section, also when nothing changes.
    headers.clear();
    table.setB0ColumnsVisible(true);
    QVERIFY(b0->isVisible());
    // Exactly one header signal, covering sections 0 to 3.
    QCOMPARE(headers.count(), 1);
    QCOMPARE(horizontalSections(headers.last()), qMakePair(0, 3));
}

void TestCompoundTableModel::concentrationCvSwitch()
{
    GroupedTable table;
    const auto quantitative = table.add(table.quantitative());
    const auto cv = table.add(table.concentrationCv());
    const auto measuredCv = table.add(table.measuredCv());
    // NoEvaluation hides the CV column, yet the table still reports having one.
    table.setExtraColumnsVisible(CompoundTableModel::NoEvaluation);
    QVERIFY(table.hasConcentrationCvColumn());
    QVERIFY(!cv->isVisible());

    QSignalSpy changed(&table, &CompoundTableModel::concentrationCvVisibleChanged);
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    // Each call of the concentration CV switch, in either direction, emits the change signal and
    // resets the model.
    table.setConcentrationCvColumnsVisible(false);
    table.setConcentrationCvColumnsVisible(true);
    // With the switch on the CV column shows, even though the quantitative column stays hidden
    // under NoEvaluation.
    QVERIFY(cv->isVisible());
    QVERIFY(!quantitative->isVisible());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(reset.count(), 2);

    // The measured CV switch is reachable as the Qt property measuredQuantityCvVisible; turning it
    // off hides that group and resets once more.
    QVERIFY(table.setProperty("measuredQuantityCvVisible", false));
    QVERIFY(!measuredCv->isVisible());
    QCOMPARE(reset.count(), 3);
}

void TestCompoundTableModel::columnSignalsFollowPosition()
{
    GroupedTable table;
    table.add();
    table.add();
    const auto watched = table.add();
    table.setRowCount(8);
    QSignalSpy data(&table, &QAbstractItemModel::dataChanged);
    QSignalSpy header(&table, &QAbstractItemModel::headerDataChanged);
    // A column's dataChanged becomes one model dataChanged over all rows at its current position,
    // rows 0 to 7 of column 2, with an empty role list.
    emit watched->dataChanged();
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.first().at(0).toModelIndex(), table.index(0, 2));
    QCOMPARE(data.first().at(1).toModelIndex(), table.index(7, 2));
    QVERIFY(data.first().at(2).value<QVector<int>>().isEmpty());

    // Inserting at 0 moves the watched column to position 3.
    table.insertColumn(0, Column::create());
    watched->setTitle(QStringLiteral("Moved"));
    // The header signal uses the column's position at the time it emits, not where it was added.
    QCOMPARE(horizontalSections(header.last()), qMakePair(3, 3));
    QCOMPARE(table.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Moved"));

    // Position 3 now holds the watched column; position 17 does not exist, so the count stays 3.
    table.removeColumn(3);
    table.removeColumn(17);
    QCOMPARE(table.columnCount(), 3);
    header.clear();
    // A removed column's header changes no longer reach the table.
    watched->setTitle(QStringLiteral("Gone"));
    QCOMPARE(header.count(), 0);
}

void TestCompoundTableModel::modelTester()
{
    GroupedTable table;
    // The tester checks every change below against the item-model rules and fails the case through
    // QtTest.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.add(table.b0(), DataRoles::PercentB0Role);
    const auto provider = rows(2);
    table.setRowCountProvider(provider);
    // Added after the provider is set, so the appended provider row has to cover both columns.
    const auto second = table.add(table.measuredCv());
    provider->appendOneRow();
    emit second->dataChanged();
    table.setB0ColumnsVisible(false);
    table.setExtraColumnsVisible(CompoundTableModel::QuantitativeEvaluation);
    table.setMeasuredQuantityCvColumnsVisible(false);
    table.update();
    table.removeColumn(0);
    table.setRowCount(0);
    // Emitted while the table has zero rows.
    emit second->dataChanged();
    // Removing the last column leaves the table empty, and the B0 switch afterwards must still
    // satisfy the tester.
    table.removeColumn(0);
    table.setB0ColumnsVisible(true);
    QCOMPARE(table.columnCount(), 0);
}

void TestCompoundTableModel::storedContent_data()
{
    // Runs storedContent once with a fixed row count and once with a provider.
    QTest::addColumn<bool>("withProvider");
    QTest::newRow("fixed rows") << false;
    QTest::newRow("provider") << true;
}

void TestCompoundTableModel::storedContent()
{
    QFETCH(bool, withProvider);
    const auto provider = rows(5);
    CompoundTableModel table;
    table.setTitle(QStringLiteral("Standards"));
    if (withProvider)
        table.setRowCountProvider(provider);
    else
        table.setRowCount(12);
    // The stored object holds the title and exactly one of "rows" and "rowCountProvider".
    const QJsonObject content = table.serializeContent({}).toObject();
    QCOMPARE(content.value("title").toString(), QStringLiteral("Standards"));
    QCOMPARE(content.contains("rows"), !withProvider);
    QCOMPARE(content.contains("rowCountProvider"), withProvider);
    if (withProvider)
        QCOMPARE(content.value("rowCountProvider").toString(), provider->uuid().toString(QUuid::WithBraces));
    else
        QCOMPARE(content.value("rows").toInt(), 12);

    // A content with both keys follows the provider.
    QJsonObject both = content;
    both.insert("rows", 2);
    both.insert("rowCountProvider", provider->uuid().toString());
    // The helper's cache resolves the stored UUID back to the provider object.
    UnserializationHelper context;
    context.addCachedObject(provider->uuid(), provider);
    for (const QJsonObject& stored : {content, both}) {
        CompoundTableModel read;
        read.unserializeContent(context, stored, 1, {});
        QCOMPARE(read.title(), QStringLiteral("Standards"));
        const bool follows = stored.contains("rowCountProvider");
        // Reading either object restores the title; a stored provider wins over "rows", giving 5
        // rows instead of 2, while the fixed content gives back 12.
        QCOMPARE(read.rowCountProvider(), follows ? provider : QSharedPointer<DataModel>());
        QCOMPARE(read.rowCount(), follows ? 5 : 12);
    }
}

void TestCompoundTableModel::missingProvider()
{
    // A fresh UUID that the helper's cache does not hold.
    const QString missing = QUuid::createUuid().toString();
    UnserializationHelper context;
    CompoundTableModel table;
    // Both critical messages are expected, the second naming the missing UUID exactly; any other
    // critical message fails the case.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("PersistantObjectCache"));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("^CompoundTableModel could not be restored: Missing DataModel " +
                                            QRegularExpression::escape(missing) + "$"));
    table.unserializeContent(context, QJsonObject{{"title", "T"}, {"rowCountProvider", missing}, {"rows", 4}},
                             1, {});
    // The unresolved provider leaves no provider and zero rows, the "rows" value 4 is not used
    // instead, and the title is still read.
    QVERIFY(!table.rowCountProvider());
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.title(), QStringLiteral("T"));
}

void TestCompoundTableModel::measuredQuantityVariation_data()
{
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<double>("expected");
    // Population standard deviation over the mean, in percent: {1, 3} has mean 2 and deviation 1,
    // so 50.
    QTest::newRow("population deviation") << std::vector<double>{1, 3} << 50.0;
    // One value has no spread, giving 0.
    QTest::newRow("single value") << std::vector<double>{5} << 0.0;
    // A zero mean gives infinity rather than NaN.
    QTest::newRow("zero mean") << std::vector<double>{0} << inf;
    // The mean's sign is dropped: {-1, -3} gives 1 / 2, so 50 as for {1, 3}.
    QTest::newRow("negative mean") << std::vector<double>{-1, -3} << 50.0;
    // No values give NaN.
    QTest::newRow("no value") << std::vector<double>{} << std::numeric_limits<double>::quiet_NaN();
}

void TestCompoundTableModel::measuredQuantityVariation()
{
    QFETCH(std::vector<double>, values);
    QFETCH(double, expected);
    const double result = CompoundTableModel::calculateMeasuredQuantityVariation(values);
    // NaN never compares equal, so that case is checked with isnan.
    if (std::isnan(expected))
        QVERIFY(std::isnan(result));
    else
        QCOMPARE(result, expected);
}

void TestCompoundTableModel::valuesByRow()
{
    // Row 0 on wells 0 and 2, row 1 on well 1 (no number), row 2 on no well.
    auto plate = new_shared<Plate>();
    // One row of four wells.
    plate->setLayout(new_shared<PlateWellData>(1, 4));
    const auto layout = plate->layout();
    const auto standards = rows(3);
    // Wells 0 and 2 go to standards row 0 and well 1 to row 1; well 3 and row 2 stay unassigned.
    layout->assign(0, standards, 0);
    layout->assign(2, standards, 0);
    layout->assign(1, standards, 1);
    auto measured = new_shared<DataModel>(DataModel::Measured);
    measured->insertRows(0, 4);
    measured->setData(measured->index(0), 1.0, DataRoles::MeasuredQuantityRole);
    measured->setData(measured->index(2), 3.0, DataRoles::MeasuredQuantityRole);
    // Well 1 holds text, which is not a number and is left out.
    measured->setData(measured->index(1), QStringLiteral("n/a"), DataRoles::MeasuredQuantityRole);
    // The measured model feeds the layout under MeasuredQuantityRole.
    layout->assign(measured, {DataRoles::MeasuredQuantityRole});

    const auto values =
        CompoundTableModel::measuredQuantitiesByRow(layout, standards, 0, DataRoles::MeasuredQuantityRole);
    QVERIFY(values);
    // Row 0 collects 1.0 and 3.0 in well order, and its mean is (1 + 3) / 2 = 2.
    QCOMPARE(values->values(), (std::vector<double>{1.0, 3.0}));
    QCOMPARE(
        CompoundTableModel::meanMeasuredQuantityByRow(layout, standards, 0, DataRoles::MeasuredQuantityRole),
        std::optional<double>(2.0));
    // Row 1 has only a non-numeric value and row 2 has no well, so both give no list and no mean.
    for (int row : {1, 2}) {
        QVERIFY(!CompoundTableModel::measuredQuantitiesByRow(layout, standards, row,
                                                             DataRoles::MeasuredQuantityRole));
        QVERIFY(!CompoundTableModel::meanMeasuredQuantityByRow(layout, standards, row,
                                                               DataRoles::MeasuredQuantityRole));
    }
    // Without a layout there is nothing to collect.
    QVERIFY(
        !CompoundTableModel::measuredQuantitiesByRow(nullptr, standards, 0, DataRoles::MeasuredQuantityRole));
}

void TestCompoundTableModel::preparedValues()
{
    // Format 'f' with precision 3, and "---" as the text for a missing number.
    const NumberDisplaySpec spec{'f', 3, true, QStringLiteral("---"), NumberDisplaySpec::ShowOutOfRange};
    // A non-display role gets the raw double back, unrounded.
    QCOMPARE(CompoundTableModel::prepareDoubleValue(0.12345, DataRoles::MeasuredQuantityRole, spec),
             QVariant(0.12345));
    // DisplayRole and DisplayConcentrationRole get text rounded to 3 decimals.
    QCOMPARE(CompoundTableModel::prepareDoubleValue(0.12345, Qt::DisplayRole, spec), QVariant("0.123"));
    QCOMPARE(CompoundTableModel::prepareDoubleValue(0.12345, DataRoles::DisplayConcentrationRole, spec),
             QVariant("0.123"));
    // NaN shows the spec's placeholder text.
    QCOMPARE(CompoundTableModel::prepareDoubleValue(std::nan(""), Qt::DisplayRole, spec), QVariant("---"));
}

void TestCompoundTableModel::measuredQuantityTitles()
{
    CompoundTableModel table;
    auto plate = new_shared<Plate>();
    QSignalSpy name(&table, &CompoundTableModel::currentMeasuredQuantityNameChanged);
    // A plate without measurements and a null plate both give an empty title.
    QVERIFY(table.measuredQuantityColumnTitle(plate, CompoundTableModel::UnitName).isEmpty());
    QVERIFY(table.measuredQuantityColumnTitle(nullptr, CompoundTableModel::UnitNameAndSymbol).isEmpty());
    // Without a plate the number spec falls back to 'f' with 3 decimals.
    const NumberDisplaySpec fallback = table.measuredQuantityNumberSpec(nullptr);
    QCOMPARE(fallback.format, 'f');
    QCOMPARE(fallback.precision, 3);
    QCOMPARE(name.count(), 0);

    plate->startMeasurements();
    // One luminescence reading in RLU, made current at index 0.
    plate->measurements()->append(new_shared<Measurement>(QList<double>{1.0}, QDateTime::currentDateTime(),
                                                          Measurement::Luminescence, Measurement::RLU));
    plate->setCurrentMeasurementIndex(0);
    const QString unitName = plate->currentMeasurement()->unitName();
    QCOMPARE(table.measuredQuantityColumnTitle(plate, CompoundTableModel::UnitSymbol), QStringLiteral("RLU"));
    QCOMPARE(table.measuredQuantityColumnTitle(plate, CompoundTableModel::UnitNameAndSymbol),
             unitName + QStringLiteral(" (RLU)"));
    QCOMPARE(table.measuredQuantityColumnTitle(plate, CompoundTableModel::NoUnit), QString());
    // The symbol, name-and-symbol and no-unit titles leave the current-name signal quiet.
    QCOMPARE(name.count(), 0);
    QCOMPARE(table.measuredQuantityColumnTitle(plate, CompoundTableModel::UnitName), unitName);
    // Only the UnitName form updates the stored current name: the first call emits once, and the
    // repeat with the same name does not.
    table.measuredQuantityColumnTitle(plate, CompoundTableModel::UnitName);
    QCOMPARE(name.count(), 1);
    QCOMPARE(table.currentMeasuredQuantityName(), unitName);
    // This measurement's quantity is shown with precision 0.
    QCOMPARE(table.measuredQuantityNumberSpec(plate).precision, 0);
}

// Runs under a QCoreApplication, since the cases need no GUI.
QTEST_GUILESS_MAIN(TestCompoundTableModel)
#include "tst_compoundtablemodel.moc"
