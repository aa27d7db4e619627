/*
 * Checks Serializeable's static type registry: descriptors from registerType, create by URI or
 * alias, registerAlias and implements. registerTestTypes runs once in initTestCase, and every
 * later slot shares the same DESCRIPTORS and ALIASES, so an alias added in one slot stays for the
 * rest. create logs an info line for each instance and a critical line for an unknown URI.
 */
#include "testtypes.h"

#include <QtTest>

namespace {
const QString NodeUri = QStringLiteral("com.zelvat.ostrel.TestNode");
const QString LeafUri = QStringLiteral("com.zelvat.ostrel.TestLeaf");
} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createMakesFreshObjects();
    void createUnknownUri_data();
    void createUnknownUri();
    void createThroughAlias();
    void duplicateRegistrationKeepsFirst();
    void aliasesMapOneStepAndLastWins();
    void implementsMapsAliases();
};

void TestRegistry::initTestCase()
{
    LogRecorder log;
    registerTestTypes();
    // Only the first info line is checked, so TestNode must be the first type registerTestTypes
    // registers.
    QCOMPARE(log.texts(QtInfoMsg).first(),
             QStringLiteral("Registered serializable type com.zelvat.ostrel.TestNode version 2"));

    // value() on a missing key returns a default Descriptor, so matching the uri also proves the
    // entry exists.
    const Serializeable::Descriptor node = Serializeable::DESCRIPTORS.value(NodeUri);
    QCOMPARE(node.uri, NodeUri);
    QCOMPARE(node.version, 2);
    QVERIFY(node.factory);
    QCOMPARE(Serializeable::DESCRIPTORS.value(LeafUri).version, 1);
}

void TestRegistry::createMakesFreshObjects()
{
    LogRecorder log;
    const QSharedPointer<Serializeable> first = Serializeable::create(NodeUri);
    const QSharedPointer<Serializeable> second = Serializeable::create(NodeUri);
    QVERIFY(qSharedPointerDynamicCast<TestNode>(first));
    QVERIFY(qSharedPointerDynamicCast<TestNode>(second));
    QVERIFY(!first->uuid().isNull());
    // Every created object gets its own non-null uuid.
    QVERIFY(first->uuid() != second->uuid());
    QCOMPARE(first->version(), Serializeable::DESCRIPTORS.value(NodeUri).version);
    // One info line per create call; the anchored pattern rejects any extra text.
    QCOMPARE(log.count(QtInfoMsg, "^Creating new instance of com\\.zelvat\\.ostrel\\.TestNode$"), 2);

    // The factory links the object to its shared pointer.
    QCOMPARE(first->sharedFromThis(), first);
    // A PlainItem made by create comes out linked as well.
    QVERIFY(Serializeable::create(QStringLiteral("com.zelvat.ostrel.PlainItem"))->sharedFromThis());
}

void TestRegistry::createUnknownUri_data()
{
    QTest::addColumn<QString>("uri");
    QTest::newRow("unregistered") << "com.zelvat.ostrel.NoSuchThing";
    // URIs match with exact case.
    QTest::newRow("lower-case initial") << "com.zelvat.ostrel.testNode";
    QTest::newRow("empty") << "";
    // A URI that objects implement is not a type that can be created.
    QTest::newRow("interface only") << "com.zelvat.ostrel.TestBase";
}

void TestRegistry::createUnknownUri()
{
    QFETCH(QString, uri);
    LogRecorder log;
    QVERIFY(Serializeable::create(uri).isNull());
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{"Error creating object. Unknown URI: " + uri});
}

void TestRegistry::createThroughAlias()
{
    // Maps the old URI to LeafUri.
    Serializeable::registerAlias(LeafUri, QStringLiteral("com.zelvat.ostrel.OldLeaf"));
    LogRecorder log;
    const QSharedPointer<Serializeable> leaf =
        Serializeable::create(QStringLiteral("com.zelvat.ostrel.OldLeaf"));
    QVERIFY(qSharedPointerDynamicCast<TestLeaf>(leaf));
    // The log names the registered URI, not the alias.
    QCOMPARE(log.texts(QtInfoMsg), QStringList{"Creating new instance of " + LeafUri});
}

void TestRegistry::duplicateRegistrationKeepsFirst()
{
    LogRecorder log;
    // A second registration under a taken URI is refused with one critical line and no info line;
    // the version and factory stay TestNode's.
    Serializeable::registerType<TestLeaf>(NodeUri, 7);
    QCOMPARE(log.texts(QtCriticalMsg),
             QStringList{"Serializable type com.zelvat.ostrel.TestNode already registered. Aborting."});
    QVERIFY(log.texts(QtInfoMsg).isEmpty());
    QCOMPARE(Serializeable::DESCRIPTORS.value(NodeUri).version, 2);
    QVERIFY(qSharedPointerDynamicCast<TestNode>(Serializeable::create(NodeUri)));
}

void TestRegistry::aliasesMapOneStepAndLastWins()
{
    const QString alias = QStringLiteral("com.zelvat.ostrel.RenamedTwice");
    Serializeable::registerAlias(NodeUri, alias);
    QVERIFY(qSharedPointerDynamicCast<TestNode>(Serializeable::create(alias)));
    // Registering the same alias again replaces its target.
    Serializeable::registerAlias(LeafUri, alias);
    QCOMPARE(Serializeable::ALIASES.value(alias), LeafUri);
    QVERIFY(qSharedPointerDynamicCast<TestLeaf>(Serializeable::create(alias)));

    // An alias of an alias leads to the intermediate URI only, which is not registered.
    const QString older = QStringLiteral("com.zelvat.ostrel.RenamedEarlier");
    const QString intermediate = QStringLiteral("com.zelvat.ostrel.RenamedLater");
    Serializeable::registerAlias(NodeUri, intermediate);
    Serializeable::registerAlias(intermediate, older);
    LogRecorder log;
    // older maps to intermediate, which create then looks up as a type and does not resolve
    // further.
    QVERIFY(Serializeable::create(older).isNull());
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{"Error creating object. Unknown URI: " + intermediate});
    // intermediate itself is an alias of NodeUri, so it creates.
    QVERIFY(Serializeable::create(intermediate));
}

void TestRegistry::implementsMapsAliases()
{
    const QSharedPointer<Serializeable> node = Serializeable::create(NodeUri);
    QVERIFY(node->implements(NodeUri));
    QVERIFY(node->implements(QStringLiteral("com.zelvat.ostrel.TestBase")));
    // implements compares with exact case.
    QVERIFY(!node->implements(QStringLiteral("com.zelvat.ostrel.testnode")));
    QVERIFY(!node->implements(LeafUri));
    Serializeable::registerAlias(NodeUri, QStringLiteral("com.zelvat.ostrel.NodeOfOld"));
    // implements consults aliases too, so an alias added after the object was created counts at
    // once.
    QVERIFY(node->implements(QStringLiteral("com.zelvat.ostrel.NodeOfOld")));

    // The base's interfaces are the object's own URI.
    const QSharedPointer<Serializeable> leaf = Serializeable::create(LeafUri);
    QCOMPARE(leaf->interfaces(), QStringList{LeafUri});
    QCOMPARE(leaf->version(), 1);
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
