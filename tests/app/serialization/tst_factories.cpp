/*
 * Checks the factory helpers new_shared and shared_from, and the form of
 * Serializeable::unserialize that reads into a QSharedPointer of a concrete class. Each slot
 * builds objects through new_shared or from a serialized envelope. It then asserts the object's
 * link to its shared pointer, its QML ownership mark and what LogRecorder captured.
 * registerTestTypes runs first, in initTestCase, so the test URIs resolve to factories. SelfSeeker
 * probes the moments before a shared pointer exists and after the last one is released.
 */
#include "testtypes.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtTest>

namespace {

const QString NodeUri = QStringLiteral("com.zelvat.ostrel.TestNode");
const QString LeafUri = QStringLiteral("com.zelvat.ostrel.TestLeaf");
// The exact critical text shared_from logs for an unlinked object; two slots compare logs against
// it word for word.
const QString NotShared = QStringLiteral("shared_from was called on a pointer to a non-shared object!");

// Asks for its own shared pointer while it is being built and torn down.
class SelfSeeker : public TestLeaf
{
public:
    // Runs before new_shared has a pointer to link, so the result stays null and one NotShared
    // message is logged.
    SelfSeeker() { duringConstruction = shared_from(this); }
    // Runs after the last shared pointer is gone: shared_from finds no link, so false is written
    // and a second NotShared is logged. The pointer must be set before the object dies.
    ~SelfSeeker() override { *duringDestruction = !shared_from(this).isNull(); }

    QSharedPointer<SelfSeeker> duringConstruction;
    bool* duringDestruction = nullptr;
};

} // namespace

class TestFactories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestTypes(); }

    void newSharedLinksAndMarksQObjects();
    void newSharedForwardsArguments();
    void newSharedObjectSurvivesTheJsEngine();
    void sharedFromNullIsSilent();
    void sharedFromUnsharedObjectIsReported();
    void sharedFromDuringConstructionAndDestruction();
    void typedReadIntoNullTarget();
    void typedReadOfOtherClassLeavesNull();
    void typedReadKeepsIdentity();
    void typedReadFailureLeavesTarget();
};

void TestFactories::newSharedLinksAndMarksQObjects()
{
    // A TestNode is made but asked for as Serializeable; sharedFromThis must hand back this very
    // pointer.
    const QSharedPointer<Serializeable> node = new_shared<TestNode, Serializeable>();
    QVERIFY(node);
    QCOMPARE(node->sharedFromThis(), node);
    // CppOwnership stops a QML or JS engine from deleting an object whose lifetime the shared
    // pointers own.
    QCOMPARE(QQmlEngine::objectOwnership(static_cast<TestNode*>(node.data())), QQmlEngine::CppOwnership);
    // shared_from on the derived pointer yields the same object typed as TestNode, so the expected
    // side is cast to match.
    QCOMPARE(shared_from(static_cast<TestNode*>(node.data())), node.staticCast<TestNode>());

    // Not a QObject: linked, and no ownership mark needed.
    const QSharedPointer<PlainItem> plain = new_shared<PlainItem>();
    QCOMPARE(shared_from(plain.data()), plain);
    // Looking up through a base pointer still finds the link, now typed as Serializeable.
    QCOMPARE(shared_from(static_cast<Serializeable*>(plain.data())), plain.staticCast<Serializeable>());

    // A QObject that is no Serializeable is marked too.
    const QSharedPointer<QObject> plainObject = new_shared<QObject>();
    QCOMPARE(QQmlEngine::objectOwnership(plainObject.data()), QQmlEngine::CppOwnership);
}

void TestFactories::newSharedForwardsArguments()
{
    // The explicit nullptr is forwarded to QObject's parent argument.
    const QSharedPointer<QObject> child = new_shared<QObject>(nullptr);
    QVERIFY(!child->parent());
    // Forwards (3, 'x') to QString's count-and-character constructor, giving "xxx".
    const QSharedPointer<QString> text = new_shared<QString>(3, QLatin1Char('x'));
    QCOMPARE(*text, QStringLiteral("xxx"));
}

void TestFactories::newSharedObjectSurvivesTheJsEngine()
{
    QWeakPointer<TestNode> watch;
    {
        QSharedPointer<TestNode> node = new_shared<TestNode>();
        watch = node;
        QJSEngine engine;
        {
            // The inner scope drops the C++ handle on the wrapper before the property is removed,
            // so nothing but the engine could still reach it.
            QJSValue wrapped = engine.newQObject(node.data());
            engine.globalObject().setProperty("node", wrapped);
        }
        engine.globalObject().deleteProperty("node");
        // If the object were JS-owned, collecting the now unreferenced wrapper could delete it;
        // the weak pointer shows it still lives.
        engine.collectGarbage();
        QVERIFY(watch);
        QCOMPARE(QQmlEngine::objectOwnership(node.data()), QQmlEngine::CppOwnership);
    }
    // Freed by its last shared pointer, not by the engine.
    QVERIFY(!watch);
}

void TestFactories::sharedFromNullIsSilent()
{
    LogRecorder log;
    // Null in gives null out with nothing logged, unlike a non-null pointer that was never shared.
    QVERIFY(shared_from(static_cast<TestNode*>(nullptr)).isNull());
    QVERIFY(log.messages.isEmpty());
}

void TestFactories::sharedFromUnsharedObjectIsReported()
{
    // Stack objects never pass through new_shared, so each lookup logs NotShared once, for the
    // QObject and the plain class alike.
    TestNode onStack;
    PlainItem plainOnStack;
    LogRecorder log;
    QVERIFY(shared_from(&onStack).isNull());
    QVERIFY(shared_from(&plainOnStack).isNull());
    QCOMPARE(log.texts(QtCriticalMsg), (QStringList{NotShared, NotShared}));
}

void TestFactories::sharedFromDuringConstructionAndDestruction()
{
    LogRecorder log;
    // Starts true so that only the destructor's write can turn it false.
    bool sharedWhileDying = true;
    {
        QSharedPointer<SelfSeeker> seeker = new_shared<SelfSeeker>();
        seeker->duringDestruction = &sharedWhileDying;
        // The constructor's lookup ran before the link existed.
        QVERIFY(seeker->duringConstruction.isNull());
        QCOMPARE(shared_from(seeker.data()), seeker);
    }
    QVERIFY(!sharedWhileDying);
    // One message from the constructor, one from the destructor.
    QCOMPARE(log.texts(QtCriticalMsg), (QStringList{NotShared, NotShared}));
}

void TestFactories::typedReadIntoNullTarget()
{
    TestNode original;
    original.name = QStringLiteral("typed");
    UnserializationHelper context;
    QSharedPointer<TestNode> target;
    // With a null target the read creates a TestNode, fills it from the serialized original and
    // links and marks it as new_shared would.
    Serializeable::unserialize(context, original.serialize(Serializeable::AllContent),
                               Serializeable::AllContent, target);
    QVERIFY(target);
    QCOMPARE(target->uuid(), original.uuid());
    QCOMPARE(target->name, QStringLiteral("typed"));
    QCOMPARE(target->sharedFromThis(), target.staticCast<Serializeable>());
    QCOMPARE(QQmlEngine::objectOwnership(target.data()), QQmlEngine::CppOwnership);
}

void TestFactories::typedReadOfOtherClassLeavesNull()
{
    UnserializationHelper context;
    QSharedPointer<TestNode> target;
    LogRecorder log;
    // The envelope names TestLeaf, which is no TestNode: the target stays null and nothing is
    // logged, yet the created leaf stays cached in the context under the envelope's uuid.
    Serializeable::unserialize(context, envelope(LeafUri, 1, QJsonValue(5)), Serializeable::AllContent,
                               target);
    QVERIFY(target.isNull());
    QVERIFY(log.texts(QtCriticalMsg).isEmpty());
    QVERIFY(log.texts(QtWarningMsg).isEmpty());
    const auto cached = context.get<TestLeaf>(QUuid("{6f1c1d7e-8a1b-4c39-9d43-2a3b8e5f0c11}"));
    QVERIFY(cached);
    QCOMPARE(cached->content, QJsonValue(5));
}

void TestFactories::typedReadKeepsIdentity()
{
    QSharedPointer<TestNode> target = new_shared<TestNode>();
    TestNode* const before = target.data();
    UnserializationHelper context;
    QJsonObject content{{"name", "filled"}, {"children", QJsonArray()}};
    // A non-null target is filled in place: the address is kept, while the uuid and name come from
    // the envelope.
    Serializeable::unserialize(context, envelope(NodeUri, 2, content), Serializeable::AllContent, target);
    QCOMPARE(target.data(), before);
    QCOMPARE(target->uuid(), QUuid("{6f1c1d7e-8a1b-4c39-9d43-2a3b8e5f0c11}"));
    QCOMPARE(target->name, QStringLiteral("filled"));
}

void TestFactories::typedReadFailureLeavesTarget()
{
    QSharedPointer<TestNode> given = new_shared<TestNode>();
    TestNode* const before = given.data();
    const QUuid uuidBefore = given->uuid();
    QSharedPointer<TestNode> empty;
    UnserializationHelper context;
    // Version 5 is newer than the registered TestNode version 2, so both reads throw
    // unserialization_version_mismatch.
    const QJsonObject newer = envelope(NodeUri, 5, QJsonObject());
    QVERIFY_EXCEPTION_THROWN(Serializeable::unserialize(context, newer, Serializeable::AllContent, given),
                             unserialization_version_mismatch);
    QVERIFY_EXCEPTION_THROWN(Serializeable::unserialize(context, newer, Serializeable::AllContent, empty),
                             unserialization_version_mismatch);
    // A failed read changes neither a given object, by address and uuid, nor an empty target.
    QCOMPARE(given.data(), before);
    QCOMPARE(given->uuid(), uuidBefore);
    QVERIFY(empty.isNull());
}

QTEST_GUILESS_MAIN(TestFactories)
#include "tst_factories.moc"
