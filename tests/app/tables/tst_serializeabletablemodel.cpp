/*
 * Tests a table model base that serializes its title. ThreeRowTable is a minimal concrete model
 * with three rows and one empty column. It is registered once in initTestCase, before any test
 * creates it or reads it back. The tests check that titleChanged fires only on a real change, that
 * unserializing content sets or clears the title, the default and data role names, the interface
 * list and its creation rules, and that qobject_cast reaches the Serializeable interface.
 */
#include "serialization/unserializationhelper.h"
#include "tables/serializeabletablemodel.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A derived table as the result tables build on the base: its own URI, the
// base's content with a key added.
class ThreeRowTable : public SerializeableTableModel
{
    Q_OBJECT

public:
    // The fixed count of 3 is what serializeContent writes as "rows", so contentIsTheTitle can
    // expect {"rows": 3} whatever content was read.
    int rowCount(const QModelIndex& = QModelIndex()) const override { return 3; }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }

    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.ThreeRowTable"); }
    // The base's list comes first and this URI is appended, which is the order
    // derivedTableImplementsBase compares against.
    QStringList interfaces() const override { return SerializeableTableModel::interfaces() << uri(); }
    QJsonValue serializeContent(ContentFlags flags) const override
    {
        // toObject yields an empty object if the base content is not an object, so "rows" is
        // always added to an object.
        QJsonObject content = SerializeableTableModel::serializeContent(flags).toObject();
        content.insert(QStringLiteral("rows"), rowCount());
        return content;
    }
};

} // namespace

class TestSerializeableTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titleSignalsOnlyOnChange();
    void contentIsTheTitle_data();
    void contentIsTheTitle();
    void roleNamesAreDefaultsAndDataRoles();
    void derivedTableImplementsBase();
    void metaCastToSerializeable();
};

void TestSerializeableTableModel::initTestCase()
{
    // Version 1 here is the value derivedTableImplementsBase later expects from version().
    Serializeable::registerType<ThreeRowTable>(QStringLiteral("com.zelvat.ostrel.ThreeRowTable"), 1);
}

void TestSerializeableTableModel::titleSignalsOnlyOnChange()
{
    ThreeRowTable table;
    QVERIFY(table.title().isEmpty());
    // The spy counts emissions, so setting the same title twice must leave exactly one.
    QSignalSpy spy(&table, &SerializeableTableModel::titleChanged);
    table.setTitle(QStringLiteral("Samples"));
    table.setTitle(QStringLiteral("Samples"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("Samples"));
    // setProperty returns true only for an existing, writable property, so the setter is reachable
    // through the meta-object and emits like a direct call.
    QVERIFY(table.setProperty("title", QStringLiteral("Standards")));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(table.title(), QStringLiteral("Standards"));
}

// Every row starts from the title "Before". Only "same title" emits nothing. A missing title, a
// non-string title or non-object content all clear the title to "", which counts as one change.
void TestSerializeableTableModel::contentIsTheTitle_data()
{
    QTest::addColumn<QJsonValue>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("emitted");
    QTest::newRow("title") << QJsonValue(QJsonObject{{"title", "Read"}}) << "Read" << 1;
    QTest::newRow("same title") << QJsonValue(QJsonObject{{"title", "Before"}}) << "Before" << 0;
    QTest::newRow("no title") << QJsonValue(QJsonObject{{"rows", 2}}) << "" << 1;
    QTest::newRow("title not a string") << QJsonValue(QJsonObject{{"title", 12}}) << "" << 1;
    QTest::newRow("content not an object") << QJsonValue(QStringLiteral("Read")) << "" << 1;
}

void TestSerializeableTableModel::contentIsTheTitle()
{
    QFETCH(QJsonValue, content);
    QFETCH(QString, title);
    QFETCH(int, emitted);

    auto table = new_shared<ThreeRowTable>();
    // The title is set before the spy exists, so this change is not counted.
    table->setTitle(QStringLiteral("Before"));
    QSignalSpy spy(table.data(), &SerializeableTableModel::titleChanged);
    // The stored object's "content" member is replaced by the row's value, so only the content
    // part differs from what the table wrote.
    QJsonObject stored = table->serialize(Serializeable::AllContent).toObject();
    stored.insert("content", content);
    UnserializationHelper context;
    QSharedPointer<ThreeRowTable> target = table;
    // The title is read back from table, so the content has to land in this same object and not in
    // a new one.
    Serializeable::unserialize(context, stored, Serializeable::AllContent, target);
    QCOMPARE(table->title(), title);
    QCOMPARE(spy.count(), emitted);
    // The rows count comes from rowCount, not from the stored content. For the "no title" row, the
    // stored "rows": 2 is dropped and the result is {"title": "", "rows": 3}.
    QCOMPARE(table->serializeContent({}), QJsonValue(QJsonObject{{"title", title}, {"rows", 3}}));
}

void TestSerializeableTableModel::roleNamesAreDefaultsAndDataRoles()
{
    ThreeRowTable table;
    const QHash<int, QByteArray> names = table.roleNames();
    QCOMPARE(names.value(Qt::DisplayRole), QByteArray("display"));
    QCOMPARE(names.value(Qt::DecorationRole), QByteArray("decoration"));
    QCOMPARE(names.value(Qt::EditRole), QByteArray("edit"));
    QCOMPARE(names.value(Qt::ToolTipRole), QByteArray("toolTip"));
    QCOMPARE(names.value(Qt::StatusTipRole), QByteArray("statusTip"));
    QCOMPARE(names.value(Qt::WhatsThisRole), QByteArray("whatsThis"));
    QCOMPARE(names.value(265), QByteArray("highlighted"));
    QCOMPARE(names.value(277), QByteArray("displayConcentration"));
    // Six standard Qt role names plus twenty data roles, and no others.
    QCOMPARE(names.size(), 6 + 20);
    // Ids between the data roles can be missing, so the data role ids do not form one unbroken
    // run.
    QVERIFY(!names.contains(257));
    QVERIFY(!names.contains(269));
}

void TestSerializeableTableModel::derivedTableImplementsBase()
{
    ThreeRowTable table;
    QCOMPARE(table.interfaces(),
             (QStringList{"com.zelvat.ostrel.SerializeableTableModel", "com.zelvat.ostrel.ThreeRowTable"}));
    QVERIFY(table.implements(QStringLiteral("com.zelvat.ostrel.SerializeableTableModel")));
    QVERIFY(table.implements(QStringLiteral("com.zelvat.ostrel.ThreeRowTable")));
    QCOMPARE(table.version(), 1);

    // The base URI names an interface only.
    QVERIFY(Serializeable::create(QStringLiteral("com.zelvat.ostrel.SerializeableTableModel")).isNull());
}

void TestSerializeableTableModel::metaCastToSerializeable()
{
    ThreeRowTable table;
    QObject* object = &table;
    QCOMPARE(qobject_cast<Serializeable*>(object), static_cast<Serializeable*>(&table));
    // Casting by the interface id string returns the same address as a static_cast, so the
    // interface is declared in the meta-object and not only in C++.
    QCOMPARE(static_cast<Serializeable*>(object->qt_metacast("com.zelvat.ostrel.interfaces.Serializeable")),
             static_cast<Serializeable*>(&table));
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSerializeableTableModel)
#include "tst_serializeabletablemodel.moc"
