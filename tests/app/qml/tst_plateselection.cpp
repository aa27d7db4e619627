// The drag selection of the plate views: the direction a drag takes, the order
// in which its wells are handed on, and the replicate blocks of the preview.
#include "qml/plateselection.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// "B2" → index on a plate of 12 columns.
int well(const char* name)
{
    return (name[0] - 'A') * 12 + QByteArray(name + 1).toInt() - 1;
}
} // namespace

class TestPlateSelection : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void directionHoldsUntilTheRectangleShrinksToOneBlock();
    void blocksFollowTheFillOrder();
    void finishWithoutSelectionGivesNothing();
};

void TestPlateSelection::drag_data()
{
    QTest::addColumn<QPoint>("dupes");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QList<int>>("wells");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    QTest::newRow("B2 to D2 fills down")
        << QPoint(1, 1) << QStringList{"B2", "D2"} << QList<int>{13, 25, 37} << 0 << 3 << 1;
    QTest::newRow("D2 to B2 fills up")
        << QPoint(1, 1) << QStringList{"D2", "B2"} << QList<int>{37, 25, 13} << 2 << 3 << 1;
    QTest::newRow("A3 to A1 fills left")
        << QPoint(1, 1) << QStringList{"A3", "A1"} << QList<int>{2, 1, 0} << 3 << 1 << 3;
    QTest::newRow("A1 to A3 fills right")
        << QPoint(1, 1) << QStringList{"A1", "A3"} << QList<int>{0, 1, 2} << 1 << 1 << 3;
    QTest::newRow("one block of 2 x 1 has no direction")
        << QPoint(2, 1) << QStringList{"A1", "A2"} << QList<int>{0, 1} << -1 << 1 << 2;
    QTest::newRow("single well") << QPoint(1, 1) << QStringList{"C5"} << QList<int>{well("C5")} << -1 << 1
                                 << 1;
    // Right, grown upwards: rows from the bottom, each from the left.
    QTest::newRow("B1 to A2 fills right from the bottom row")
        << QPoint(1, 2) << QStringList{"B1", "A2"} << QList<int>{12, 13, 0, 1} << 1 << 2 << 2;
    // Left, grown upwards: rows from the bottom, each from the right.
    QTest::newRow("B2 to A1 fills left from the bottom row")
        << QPoint(1, 2) << QStringList{"B2", "A1"} << QList<int>{13, 12, 1, 0} << 3 << 2 << 2;
    // Down, grown leftwards: columns from the right, each from the top.
    QTest::newRow("A2 to B1 fills down from the right column")
        << QPoint(2, 1) << QStringList{"A2", "B1"} << QList<int>{1, 13, 0, 12} << 0 << 2 << 2;
    // Up, grown leftwards: columns from the right, each from the bottom.
    QTest::newRow("B2 to A1 fills up from the right column")
        << QPoint(2, 1) << QStringList{"B2", "A1"} << QList<int>{13, 1, 12, 0} << 2 << 2 << 2;
}

void TestPlateSelection::drag()
{
    QFETCH(QPoint, dupes);
    QFETCH(QStringList, path);
    QFETCH(QList<int>, wells);
    QFETCH(int, direction);
    QFETCH(int, rows);
    QFETCH(int, columns);

    PlateSelection selection;
    selection.setColumns(12);
    selection.setDupesX(dupes.x());
    selection.setDupesY(dupes.y());
    selection.begin(well(qPrintable(path.first())));
    for (const QString& step : path) {
        selection.update(well(qPrintable(step)));
    }
    QCOMPARE(selection.direction(), direction);
    QCOMPARE(selection.selectedRows(), rows);
    QCOMPARE(selection.selectedColumns(), columns);
    QCOMPARE(selection.finish(), wells);
    QVERIFY(!selection.isActive());
}

void TestPlateSelection::directionHoldsUntilTheRectangleShrinksToOneBlock()
{
    PlateSelection selection;
    selection.begin(well("B2"));
    selection.update(well("D2"));
    QCOMPARE(selection.direction(), int(PlateSelection::Down));
    // Growing sideways keeps the vertical direction...
    selection.update(well("D4"));
    QCOMPARE(selection.direction(), int(PlateSelection::Down));
    QCOMPARE(selection.finish(), (QList<int>{13, 25, 37, 14, 26, 38, 15, 27, 39}));

    // ...until the rectangle is one row high again.
    selection.begin(well("B2"));
    selection.update(well("D2"));
    selection.update(well("B4"));
    QCOMPARE(selection.direction(), int(PlateSelection::Right));
    selection.update(well("B2"));
    QCOMPARE(selection.direction(), int(PlateSelection::None));
}

void TestPlateSelection::blocksFollowTheFillOrder()
{
    // Blocks of 2 x 1 over A1..A6 dragged from A6 to the left: the block at
    // A5/A6 comes first.
    PlateSelection selection;
    selection.setDupesX(2);
    QSignalSpy changed(&selection, &PlateSelection::changed);
    selection.begin(well("A6"));
    selection.update(well("A1"));
    QVERIFY(changed.count() >= 2);
    const QVariantList blocks = selection.blocks();
    QCOMPARE(blocks.size(), 3);
    QList<int> columnsInOrder;
    for (const QVariant& block : blocks) {
        const QVariantMap map = block.toMap();
        QCOMPARE(map.value(QStringLiteral("order")).toInt(), columnsInOrder.size());
        QCOMPARE(map.value(QStringLiteral("width")).toInt(), 2);
        columnsInOrder << map.value(QStringLiteral("x")).toInt();
    }
    QCOMPARE(columnsInOrder, (QList<int>{4, 2, 0}));
}

void TestPlateSelection::finishWithoutSelectionGivesNothing()
{
    PlateSelection selection;
    selection.update(3);
    QVERIFY(selection.finish().isEmpty());
    QVERIFY(selection.blocks().isEmpty());
}

QTEST_GUILESS_MAIN(TestPlateSelection)
#include "tst_plateselection.moc"
