/*
 * Checks the DataRoles tables. It covers which measured-quantity role each label role maps to, the
 * exact role-number-to-name hashes for items and for headers, and whether the enums can be read
 * from QML once the type is registered. Each slot runs on its own, and measuredQuantityRole is
 * driven by the rows of its _data companion.
 */
#include "data/dataroles.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// Lets QTest store LabelRole values in a data column and QFETCH them back as that type.
Q_DECLARE_METATYPE(DataRoles::LabelRole)

class TestDataRoles : public QObject
{
    Q_OBJECT

private slots:
    void measuredQuantityRole_data();
    void measuredQuantityRole();
    void roleNames();
    void headerRoleNames();
    void enumsReachQml();
};

void TestDataRoles::measuredQuantityRole_data()
{
    QTest::addColumn<DataRoles::LabelRole>("label");
    QTest::addColumn<int>("role");
    // The expected role is 268 or 270, which the roleNames table below names measuredQuantity and
    // rawMeasuredQuantity. Plate blank, S0 and NSB map to the raw role; the others, invalid
    // included, map to the plain one.
    QTest::newRow("invalid") << DataRoles::InvalidLabelRole << 268;
    QTest::newRow("plate blank") << DataRoles::PlateBlankLabelRole << 270;
    QTest::newRow("S0") << DataRoles::S0LabelRole << 270;
    QTest::newRow("NSB") << DataRoles::NSBControlLabelRole << 270;
    QTest::newRow("B0") << DataRoles::B0LabelRole << 268;
    QTest::newRow("negative control") << DataRoles::NegativeControlLabelRole << 268;
    QTest::newRow("user") << DataRoles::UserLabelRole << 268;
}

void TestDataRoles::measuredQuantityRole()
{
    QFETCH(DataRoles::LabelRole, label);
    QFETCH(int, role);
    QCOMPARE(DataRoles::measuredQuantityRoleForLabelRole(label), role);
    // The predicate must agree with the mapping: it is true exactly for the rows whose expected
    // role is RawMeasuredQuantityRole.
    QCOMPARE(DataRoles::isRawMeasuredQuantityLabelRole(label), role == DataRoles::RawMeasuredQuantityRole);
}

void TestDataRoles::roleNames()
{
    // Role numbers and names are stored in workspace files and read by QML.
    const QHash<int, QByteArray> expected{
        {258, "empty"},
        {259, "shortName"},
        {260, "longName"},
        {261, "concentrationUnit"},
        {262, "knownConcentration"},
        {263, "concentration"},
        {264, "color"},
        {265, "highlighted"},
        {266, "assigned"},
        {267, "assignmentValid"},
        {268, "measuredQuantity"},
        {270, "rawMeasuredQuantity"},
        {271, "percentB0"},
        {272, "dilutionFactor"},
        {273, "classificationInput"},
        {274, "classificationText"},
        {275, "classificationColor"},
        {276, "labelRole"},
        {277, "displayConcentration"},
        {278, "measuredUnit"},
    };
    // The whole hash is compared, so any added, renamed or renumbered role fails here; 269 is
    // deliberately absent.
    QCOMPARE(DataRoles::roleNames(), expected);
    QCOMPARE(int(DataRoles::MeasuredUnitRole), 278);
    // DEPRECATED keeps 269 occupied, so the roles after it hold their stored numbers up to
    // MeasuredUnitRole at 278.
    QCOMPARE(int(DataRoles::DEPRECATED), 269);
}

void TestDataRoles::headerRoleNames()
{
    // 0 and 13 are Qt's DisplayRole and SizeHintRole; only ColumnVisibleRole is a custom header
    // role.
    const QHash<int, QByteArray> expected{{0, "columnTitle"}, {13, "defaultSize"}, {257, "columnVisible"}};
    QCOMPARE(DataRoles::headerRoleNames(), expected);
    // ColumnVisibleRole belongs to headers only and must not appear among the item role names.
    QVERIFY(!DataRoles::roleNames().contains(DataRoles::ColumnVisibleRole));
}

void TestDataRoles::enumsReachQml()
{
    // Makes the enums readable in QML under the DataRoles name, while creating instances of the
    // type is refused.
    qmlRegisterUncreatableType<DataRoles>("Zelvat.Infrastructure", 1, 0, "DataRoles",
                                          QStringLiteral("Only used for enums."));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport Zelvat.Infrastructure 1.0\n"
                      "QtObject { property int role: DataRoles.HighlightedRole;"
                      " property int label: DataRoles.B0LabelRole;"
                      " property int header: DataRoles.ColumnVisibleRole }",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    // create() gives null on a QML error, and the component's error string then becomes the
    // failure message.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("role").toInt(), 265);
    // QML sees the enums as plain ints; B0LabelRole is 3.
    QCOMPARE(object->property("label").toInt(), 3);
    QCOMPARE(object->property("header").toInt(), 257);
}

QTEST_GUILESS_MAIN(TestDataRoles)
#include "tst_dataroles.moc"
