/*
 * Exercises UnserializationHelper, the context a read goes through: a uuid cache queried with get
 * and a queue of cleanup tasks run by finalize. Reading a serialized tree caches each object and
 * defers cross-references to tasks, so references stay null until finalize runs the tasks in queue
 * order. Lookups are checked for null, unparsable, unknown and wrongly typed uuids, and for what
 * each logs. Other slots cover replacement under one uuid, exceptions in finalize, tasks queued
 * during finalize and what a destroyed context releases.
 */
#include "testtypes.h"

#include <QtTest>

#include <stdexcept>

namespace {
const QString NodeUri = QStringLiteral("com.zelvat.ostrel.TestNode");
const QString LeafUri = QStringLiteral("com.zelvat.ostrel.TestLeaf");

// Built through new_shared so the node is linked and can be cached like an object the reader
// creates.
QSharedPointer<TestNode> node(const QString& name)
{
    auto made = new_shared<TestNode>();
    made->name = name;
    return made;
}
} // namespace

class TestReadingContext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestTypes(); }

    void crossReferencesResolveAfterWholeTree();
    void lookupOfNullOrUnparsableUuidIsSilent_data();
    void lookupOfNullOrUnparsableUuidIsSilent();
    void unknownUuidIsReportedOncePerContext();
    void unknownUuidIsFoundOnceCached();
    void lookupOfOtherTypeIsReportedEachTime();
    void lookupByAliasUri();
    void variantLookup_data();
    void variantLookup();
    void cachingUnderSameUuidReplaces();
    void finalizeRunsTasksInOrder();
    void finalizeStopsAtUnserializationFailure();
    void finalizePassesOtherExceptionsSilently();
    void tasksQueuedByTasksRun();
    void destroyingRunsNoTaskAndFreesObjects();
};

void TestReadingContext::crossReferencesResolveAfterWholeTree()
{
    // root owns a and b; a refers forward to b, b back to its parent, root to a.
    auto root = node("root");
    auto a = node("a");
    auto b = node("b");
    root->children = {a, b};
    a->ref = b;
    b->ref = root;
    root->ref = a;
    // The refs form the cycle root, a, b, root, with one reference pointing forward in document
    // order, so they cannot all be resolved while reading.
    const QJsonValue written = root->serialize(Serializeable::AllContent);

    UnserializationHelper context;
    QSharedPointer<TestNode> read;
    Serializeable::unserialize(context, written, Serializeable::AllContent, read);
    QVERIFY(read);
    QCOMPARE(read->children.size(), 2);
    const auto readA = read->children.at(0);
    const auto readB = read->children.at(1);
    QCOMPARE(read->uuid(), root->uuid());
    QCOMPARE(readA->uuid(), a->uuid());
    QCOMPARE(readB->uuid(), b->uuid());
    // Nothing is resolved while the document is read.
    QVERIFY(!readA->ref && !readB->ref && !read->ref);

    LogRecorder log;
    // One task is queued per ref, three here, as the count in the first info line shows.
    context.finalize();
    QCOMPARE(readA->ref.toStrongRef(), readB);
    QCOMPARE(readB->ref.toStrongRef(), read);
    QCOMPARE(read->ref.toStrongRef(), readA);
    QCOMPARE(log.texts(QtInfoMsg), (QStringList{"Performing 3 post-unserialization cleanup tasks...",
                                                "Finished post-unserialization cleanup tasks."}));
    QVERIFY(log.texts(QtCriticalMsg).isEmpty());

    // Written again, the graph is the same document.
    QCOMPARE(read->serialize(Serializeable::AllContent), written);
}

void TestReadingContext::lookupOfNullOrUnparsableUuidIsSilent_data()
{
    // Each row is a uuid in a QVariant that get must turn into nothing without logging: a null
    // QUuid, its text form, text that does not parse, an empty string and an invalid variant.
    QTest::addColumn<QVariant>("uuid");
    QTest::newRow("null uuid") << QVariant::fromValue(QUuid());
    QTest::newRow("null uuid text") << QVariant(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    QTest::newRow("not a uuid") << QVariant(QStringLiteral("plate-1"));
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("invalid variant") << QVariant();
}

void TestReadingContext::lookupOfNullOrUnparsableUuidIsSilent()
{
    QFETCH(QVariant, uuid);
    UnserializationHelper context;
    // Even with an object cached under the null uuid, a null lookup returns nothing, so the null
    // uuid never reaches a cached entry.
    context.addCachedObject(QUuid(), node("cached under the null uuid"));
    LogRecorder log;
    QVERIFY(!context.get<TestNode>(uuid));
    QVERIFY(!context.get<TestNode>(QUuid()));
    QVERIFY(log.messages.isEmpty());
}

void TestReadingContext::unknownUuidIsReportedOncePerContext()
{
    // A fresh random uuid is not in the cache.
    const QUuid unknown = QUuid::createUuid();
    const QString message = "PersistantObjectCache: request for unknown UUID " + unknown.toString() +
                            " of type com.zelvat.ostrel.TestNode will return a nullptr.";
    LogRecorder log;
    {
        UnserializationHelper context;
        QVERIFY(!context.get<TestNode>(unknown));
        QVERIFY(!context.get<TestNode>(unknown));
        // The text form of the same uuid counts as the same request and adds no message.
        QVERIFY(!context.get<TestNode>(QVariant(unknown.toString())));
    }
    // Three misses gave one message: the report is remembered per context.
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{message});
    {
        UnserializationHelper context;
        // A new context has no memory of it, so the same uuid logs again.
        QVERIFY(!context.get<TestNode>(unknown));
    }
    QCOMPARE(log.texts(QtCriticalMsg), (QStringList{message, message}));
}

void TestReadingContext::unknownUuidIsFoundOnceCached()
{
    UnserializationHelper context;
    auto later = node("later");
    // A miss is not remembered as absent: caching later makes the object found.
    QVERIFY(!context.get<TestNode>(later->uuid()));
    context.addCachedObject(later->uuid(), later);
    QCOMPARE(context.get<TestNode>(later->uuid()), later);
}

void TestReadingContext::lookupOfOtherTypeIsReportedEachTime()
{
    UnserializationHelper context;
    auto leaf = new_shared<TestLeaf>();
    context.addCachedObject(leaf->uuid(), leaf);
    LogRecorder log;
    // Unlike an unknown uuid, a type mismatch is logged on every call.
    QVERIFY(!context.get<TestNode>(leaf->uuid()));
    QVERIFY(!context.get<TestNode>(leaf->uuid()));
    const QString message =
        "PersistantObjectCache: item " + leaf->uuid().toString() +
        " of type com.zelvat.ostrel.TestLeaf does not implement the requested interface "
        "com.zelvat.ostrel.TestNode \n\tAvailable interfaces are com.zelvat.ostrel.TestLeaf";
    QCOMPARE(log.texts(QtCriticalMsg), (QStringList{message, message}));

    // A URI the object implements but a class it is not: null, without a message.
    QVERIFY(!context.get<TestNode>(leaf->uuid(), LeafUri));
    // Still two messages, so that mismatch passed silently.
    QCOMPARE(log.texts(QtCriticalMsg).size(), 2);
}

void TestReadingContext::lookupByAliasUri()
{
    // The alias lives in the static registry, so later slots in this run see it too.
    Serializeable::registerAlias(NodeUri, QStringLiteral("com.zelvat.ostrel.FormerNode"));
    UnserializationHelper context;
    auto cached = node("n");
    context.addCachedObject(cached->uuid(), cached);
    // The URI may be an alias or an interface the object implements, such as TestBase; both reach
    // the cached node.
    QCOMPARE(context.get<TestNode>(cached->uuid(), QStringLiteral("com.zelvat.ostrel.FormerNode")), cached);
    QCOMPARE(context.get<TestNode>(cached->uuid(), QStringLiteral("com.zelvat.ostrel.TestBase")), cached);
    // Asking for the base class with the node's own URI returns the same object typed as
    // Serializeable.
    QCOMPARE(context.get<Serializeable>(cached->uuid(), NodeUri), cached.staticCast<Serializeable>());
}

void TestReadingContext::variantLookup_data()
{
    QTest::addColumn<bool>("braces");
    QTest::newRow("with braces") << true;
    QTest::newRow("without braces") << false;
}

void TestReadingContext::variantLookup()
{
    QFETCH(bool, braces);
    UnserializationHelper context;
    auto cached = node("n");
    context.addCachedObject(cached->uuid(), cached);
    const QString text = cached->uuid().toString(braces ? QUuid::WithBraces : QUuid::WithoutBraces);
    // Passing through QJsonValue leaves a plain string in the variant, as with values read from a
    // document; both brace styles must parse.
    QCOMPARE(context.get<TestNode>(QJsonValue(text).toVariant()), cached);
}

void TestReadingContext::cachingUnderSameUuidReplaces()
{
    UnserializationHelper context;
    const QUuid uuid = QUuid::createUuid();
    // Only a weak pointer leaves the scope, so the cache's reference alone keeps the first node
    // alive.
    QWeakPointer<TestNode> first;
    {
        auto made = node("first");
        first = made;
        context.addCachedObject(uuid, made);
    }
    QVERIFY(first);
    auto second = node("second");
    context.addCachedObject(uuid, second);
    // Caching another object under the same uuid drops the first entry and with it the first
    // node's last reference.
    QVERIFY(!first);
    QCOMPARE(context.get<TestNode>(uuid), second);
}

void TestReadingContext::finalizeRunsTasksInOrder()
{
    {
        UnserializationHelper empty;
        LogRecorder log;
        // An empty queue still logs the start and finish lines, with a count of 0.
        empty.finalize();
        QCOMPARE(log.texts(QtInfoMsg), (QStringList{"Performing 0 post-unserialization cleanup tasks...",
                                                    "Finished post-unserialization cleanup tasks."}));
    }
    UnserializationHelper context;
    QStringList ran;
    context.addCleanupTask([&ran] { ran << "first"; });
    context.addCleanupTask([&ran] { ran << "second"; });
    context.addCleanupTask([&ran] { ran << "third"; });
    context.finalize();
    QCOMPARE(ran, (QStringList{"first", "second", "third"}));
    // Nothing marks a context finalized: a second call runs every task again.
    context.finalize();
    QCOMPARE(ran.size(), 6);
}

void TestReadingContext::finalizeStopsAtUnserializationFailure()
{
    UnserializationHelper context;
    QStringList ran;
    context.addCleanupTask([&ran] { ran << "first"; });
    // finalize logs one critical line and rethrows, so the third task never runs.
    context.addCleanupTask([] { throw unserialization_version_mismatch(); });
    context.addCleanupTask([&ran] { ran << "third"; });
    LogRecorder log;
    QVERIFY_EXCEPTION_THROWN(context.finalize(), unserialization_version_mismatch);
    QCOMPARE(ran, QStringList{"first"});
    QCOMPARE(log.texts(QtCriticalMsg), QStringList{"Failed to run post-unserialization cleanup tasks."});
    QCOMPARE(log.count(QtInfoMsg, "^Finished"), 0);
}

void TestReadingContext::finalizePassesOtherExceptionsSilently()
{
    UnserializationHelper context;
    // Exceptions of other types pass through finalize without a log line.
    context.addCleanupTask([] { throw std::runtime_error("not ours"); });
    LogRecorder log;
    QVERIFY_EXCEPTION_THROWN(context.finalize(), std::runtime_error);
    QVERIFY(log.texts(QtCriticalMsg).isEmpty());
}

void TestReadingContext::tasksQueuedByTasksRun()
{
    UnserializationHelper context;
    QStringList ran;
    // Enough follow-up tasks to make the task list grow while it is being run.
    context.addCleanupTask([&] {
        for (int i = 0; i < 64; ++i) {
            // i is captured by value; ran and the context by reference, the latter so the outer
            // task can queue more.
            context.addCleanupTask([&ran, i] { ran << QString::number(i); });
        }
        ran << "queuer";
    });
    context.addCleanupTask([&ran] { ran << "second"; });
    context.finalize();
    // The queuer, "second" and 64 follow-ups make 66 runs.
    QCOMPARE(ran.size(), 66);
    // New tasks join the end of the queue: the queuer, then the task queued before finalize, then
    // follow-ups 0 to 63 in order.
    QCOMPARE(ran.mid(0, 3), (QStringList{"queuer", "second", "0"}));
    QCOMPARE(ran.last(), QStringLiteral("63"));
}

void TestReadingContext::destroyingRunsNoTaskAndFreesObjects()
{
    bool ran = false;
    QWeakPointer<TestNode> cached;
    QWeakPointer<TestLeaf> taken;
    QSharedPointer<TestNode> kept;
    {
        UnserializationHelper context;
        auto made = node("cached only");
        cached = made;
        context.addCachedObject(made->uuid(), made);
        // The cache now holds the only reference.
        made.reset();

        // A typed read of another class leaves the pointer null; the object
        // lives in the cache until the context goes.
        Serializeable::unserialize(context, envelope(LeafUri, 1, QJsonValue(3)), Serializeable::AllContent,
                                   kept);
        QVERIFY(kept.isNull());
        // The leaf is reachable only through the context's cache.
        taken = context.get<TestLeaf>(QUuid("{6f1c1d7e-8a1b-4c39-9d43-2a3b8e5f0c11}")).toWeakRef();
        QVERIFY(taken);

        // Queued but never run, because finalize is never called.
        context.addCleanupTask([&ran] { ran = true; });
        QVERIFY(cached);
    }
    // Destroying the context runs no pending task and releases every cached object, the leaf left
    // by the typed read included.
    QVERIFY(!ran);
    QVERIFY(!cached);
    QVERIFY(!taken);
}

QTEST_GUILESS_MAIN(TestReadingContext)
#include "tst_readingcontext.moc"
