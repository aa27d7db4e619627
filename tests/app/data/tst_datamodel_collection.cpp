// The label data and the collection of a plate's tables.

#include "tst_datamodel.h"

#include "datatestsupport.h"

#include <QSignalSpy>

using namespace datatest;

// Setters announce only real changes: the first setLabel("High") emits once and the repeat does
// not. Setting the colour to its default #e5e5e5 emits nothing.
void TestDataModel::labelSettersCompare()
{
    QSharedPointer<LabelData> label = new_shared<LabelData>();
    QCOMPARE(label->label(), QString());
    QCOMPARE(label->color(), QColor(QStringLiteral("#e5e5e5")));
    QSignalSpy labelSpy(label.data(), &LabelData::labelChanged);
    QSignalSpy colorSpy(label.data(), &LabelData::colorChanged);
    QSignalSpy countSpy(label.data(), &LabelData::usageCountChanged);
    label->setLabel(QStringLiteral("High"));
    label->setLabel(QStringLiteral("High"));
    label->setColor(QColor(QStringLiteral("#e5e5e5")));
    QCOMPARE(labelSpy.count(), 1);
    QCOMPARE(colorSpy.count(), 0);
    // The count may go below zero: one decrement from zero reads -1, and usageCountChanged carries
    // the new value as its first argument.
    label->decrementUsageCount();
    QCOMPARE(label->usageCount(), -1);
    QCOMPARE(countSpy.takeFirst().first().toInt(), -1);

    // The count has no bounds; at the end of its range it wraps rather than overflowing.
    UnserializationHelper context;
    // The count is injected by taking a full envelope from serialize and replacing its content
    // object, so unserialize sets the count to the largest int before the single increment.
    QJsonObject envelope = label->serialize(Serializeable::AllContent).toObject();
    envelope.insert(QStringLiteral("content"), QJsonObject{{QStringLiteral("usagecount"), 2147483647}});
    Serializeable::unserialize<LabelData>(context, envelope, Serializeable::AllContent, label);
    label->incrementUsageCount();
    // 2147483647 + 1 gives -2147483648, written as -2147483647 - 1 because the literal 2147483648
    // does not fit in an int.
    QCOMPARE(label->usageCount(), -2147483647 - 1);
}

// Reading stored content emits every change signal once, even for values that read back equal to
// the ones held before: the colour stays #e5e5e5 and the count stays 3.
void TestDataModel::labelReadEmitsEverySignal()
{
    QSharedPointer<LabelData> label =
        new_shared<LabelData>(QStringLiteral("Positive"), QColor(0xe5, 0xe5, 0xe5));
    // Three increments from zero set the count to 3 before the spies attach, so only the read is
    // counted.
    label->incrementUsageCount();
    label->incrementUsageCount();
    label->incrementUsageCount();
    QSignalSpy labelSpy(label.data(), &LabelData::labelChanged);
    QSignalSpy colorSpy(label.data(), &LabelData::colorChanged);
    QSignalSpy countSpy(label.data(), &LabelData::usageCountChanged);
    UnserializationHelper context;
    Serializeable::unserialize<LabelData>(context, fixture(QStringLiteral("labeldata-v1.json")),
                                          Serializeable::AllContent, label);
    QCOMPARE(labelSpy.count(), 1);
    QCOMPARE(colorSpy.count(), 1);
    QCOMPARE(countSpy.count(), 1);
    QCOMPARE(label->usageCount(), 3);
    // The colour is written as a #rrggbb string with lower-case hex digits.
    QCOMPARE(label->serializeContent(Serializeable::AllContent)[QStringLiteral("color")].toString(),
             QStringLiteral("#e5e5e5"));
}

// Lookups return the first match in append order, or a null pointer when nothing matches. The
// Known table given B0LabelRole is left out of both role lookups, so those lookups consider only
// Label tables.
void TestDataModel::collectionLookups()
{
    DataCollectionModel collection;
    watch(&collection, this);
    QSharedPointer<DataModel> known = new_shared<DataModel>(DataModel::Known);
    known->setLabelRole(DataRoles::B0LabelRole);
    QSharedPointer<DataModel> first = DataModel::createLabel("B0", "B0 first", DataRoles::B0LabelRole);
    QSharedPointer<DataModel> second = DataModel::createLabel("B0", "B0 second", DataRoles::B0LabelRole);
    collection.append(known);
    collection.append(first);
    collection.append(second);
    QCOMPARE(collection.oneLabelByRole(DataRoles::B0LabelRole), first);
    QCOMPARE(collection.labelsByRole(DataRoles::B0LabelRole),
             (QList<QSharedPointer<DataModel>>{first, second}));
    QCOMPARE(collection.oneModelByType(DataModel::Known), known);
    // createLabel makes tables of type Label, so both labels count here and the Known table does
    // not.
    QCOMPARE(collection.modelsByType(DataModel::Label).size(), 2);
    QVERIFY(collection.oneModelByType(DataModel::Unknown).isNull());
    QVERIFY(collection.oneLabelByRole(DataRoles::S0LabelRole).isNull());

    // Rows follow append order, so the Known table is row 0 and the first label is row 1.
    QCOMPARE(collection.data(collection.index(1), DataCollectionModel::NameRole).toString(),
             QStringLiteral("B0 first"));
    QCOMPARE(collection.data(collection.index(1), DataCollectionModel::UuidRole).toUuid(), first->uuid());
    QCOMPARE(qvariant_cast<QObject*>(collection.data(collection.index(1), DataCollectionModel::ItemRole)),
             static_cast<QObject*>(first.data()));
    // ForegroundRole gives an invalid QVariant for each of the three rows, Known and Label tables
    // alike.
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!collection.data(collection.index(row), DataCollectionModel::ForegroundRole).isValid());
    }
    // roleNames exposes ItemRole under the name "item" for views that address roles by name.
    QCOMPARE(collection.roleNames().value(DataCollectionModel::ItemRole), QByteArray("item"));
}

// A change to any listed table is passed on as one dataChanged covering the whole list, rows 0 to
// 1. Its empty role vector means any role may have changed.
void TestDataModel::collectionFollowsItsTables()
{
    DataCollectionModel collection;
    watch(&collection, this);
    QSharedPointer<DataModel> a = samples(1);
    QSharedPointer<DataModel> b = samples(1);
    collection.append(a);
    collection.append(b);
    QSignalSpy spy(&collection, &QAbstractItemModel::dataChanged);
    b->setName(QStringLiteral("Other"));    // name and generated short name
    b->setShortName(QStringLiteral("OTH")); // explicit short name
    b->setBackground(Qt::green);
    // 4 = 2 from setName (name and generated short name) + 1 from setShortName + 1 from
    // setBackground.
    QCOMPARE(spy.count(), 4);
    for (const QList<QVariant>& arguments : qAsConst(spy)) {
        QCOMPARE(arguments.at(0).toModelIndex().row(), 0);
        QCOMPARE(arguments.at(1).toModelIndex().row(), 1);
        QVERIFY(arguments.at(2).value<QVector<int>>().isEmpty());
    }
}

// Removing an unlisted table, or a row out of range (5 and -1 for three rows), returns null and
// emits no rowsRemoved.
void TestDataModel::collectionRemove()
{
    DataCollectionModel collection;
    watch(&collection, this);
    QSharedPointer<DataModel> listed = samples(1);
    collection.append(listed);
    collection.append(samples(1));
    collection.append(samples(1));
    QSignalSpy removed(&collection, &QAbstractItemModel::rowsRemoved);
    QVERIFY(collection.remove(samples(1)).isNull());
    QVERIFY(collection.remove(5).isNull());
    QVERIFY(collection.remove(-1).isNull());
    QCOMPARE(removed.count(), 0);
    // A successful remove hands back the removed table and emits rowsRemoved once.
    QCOMPARE(collection.remove(listed), listed);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(collection.rowCount(), 2);
    // Appending a null pointer is ignored, so the count stays 2.
    collection.append(nullptr);
    QCOMPARE(collection.rowCount(), 2);
    collection.clear();
    QCOMPARE(collection.rowCount(), 0);
}

// The collection has one row per table, whatever the tables' own row counts, so samples(2) plus
// one label gives 2 rows.
void TestDataModel::collectionRoundTrip()
{
    DataCollectionModel collection;
    collection.append(samples(2));
    collection.append(DataModel::createLabel("BLK", "Blank", DataRoles::PlateBlankLabelRole));
    const QJsonValue envelope = collection.serialize(Serializeable::AllContent);

    UnserializationHelper context;
    QSharedPointer<DataCollectionModel> copy;
    // unserialize fills the empty pointer copy with a new collection and records each table it
    // reads in context.
    Serializeable::unserialize<DataCollectionModel>(context, envelope, Serializeable::AllContent, copy);
    QVERIFY(copy);
    QCOMPARE(copy->rowCount(), 2);
    QCOMPARE(copy->models().at(0)->uuid(), collection.models().at(0)->uuid());
    QCOMPARE(copy->models().at(1)->shortName(), QStringLiteral("BLK"));
    QCOMPARE(copy->models().at(1)->labelRole(), DataRoles::PlateBlankLabelRole);
    // Each table is found by later readers under its stored uuid.
    QCOMPARE(context.get<DataModel>(collection.models().at(1)->uuid()), copy->models().at(1));
}
