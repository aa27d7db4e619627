/*
 * Tests the four-member envelope (uuid, uri, version, content) in which Serializeable writes and
 * reads objects, using test types registered in initTestCase. Reading goes through
 * Serializeable::unserialize with an UnserializationHelper context that caches read objects by
 * uuid, collects losses and limits nesting depth. The slots cover the written form and round
 * trips, the exception and single log line for each kind of damaged envelope, which damage is read
 * past and recorded as a loss, aliases and nested failures. A randomized run requires every
 * damaged document to either read fully or throw an unserialization_exception.
 */
#include "testtypes.h"

#include "serialization/serializeable_p.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <limits>

namespace {

const QString NodeUri = QStringLiteral("com.zelvat.ostrel.TestNode");
const QString LeafUri = QStringLiteral("com.zelvat.ostrel.TestLeaf");
// The tests expect this as the uuid of envelopes built without an explicit one:
// aliasEnvelopeReadsAsCurrentUri finds it in the log and nestedFailurePassesThrough on the target.
const QString StoredUuid = QStringLiteral("{6f1c1d7e-8a1b-4c39-9d43-2a3b8e5f0c11}");

// Minimal TestNode content: a name and no children.
QJsonObject nodeContent(const QString& name)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("children"), QJsonArray()}};
}

// Takes the object by value, so the caller's envelope stays whole and several rows can be cut from
// one good envelope.
QJsonObject without(QJsonObject object, const QStringList& keys)
{
    for (const QString& key : keys) {
        object.remove(key);
    }
    return object;
}

using ExceptionCheck = std::function<bool(const std::exception&)>;

// Wraps an exception class as a predicate so a data row can carry the expected type; matching by
// dynamic_cast also accepts subclasses of E.
template<typename E>
ExceptionCheck isA()
{
    return [](const std::exception& e) { return dynamic_cast<const E*>(&e) != nullptr; };
}

} // namespace

// Both types go into QTest data columns, which needs them declared as metatypes.
Q_DECLARE_METATYPE(ExceptionCheck)
Q_DECLARE_METATYPE(QtMsgType)

class TestEnvelope : public QObject
{
    Q_OBJECT

private slots:
    // Registers the test types before any slot creates or reads them.
    void initTestCase() { registerTestTypes(); }

    void writesTheFourMembers();
    void roundTripCreatesSameObject();
    void exceptionTexts_data();
    void exceptionTexts();
    void badEnvelopeLeavesTargetUntouched_data();
    void badEnvelopeLeavesTargetUntouched();
    void badEnvelopeCreatesNothing();
    void versionRead_data();
    void versionRead();
    void uuidRead_data();
    void uuidRead();
    void extraMembersAreIgnored();
    void aliasEnvelopeReadsAsCurrentUri();
    void nestedFailurePassesThrough();
    void deepNestingIsRefused();
    void wrongTypesInEveryField_data();
    void wrongTypesInEveryField();
    void uuidStringOfNull();
    void mutatedDocumentsReadOrThrow();
    void keptContentGoesBackUnderItsVersion_data();
    void keptContentGoesBackUnderItsVersion();
};

// QJsonObject::keys() is sorted, so the first compare shows exactly the four members and nothing
// else. The uuid is written braced and in lower case, and "measured" appears under AllContent but
// not with empty flags, so the content depends on the flags passed.
void TestEnvelope::writesTheFourMembers()
{
    TestNode node;
    node.name = QStringLiteral("root");
    const QJsonObject written = node.serialize(Serializeable::AllContent).toObject();

    QCOMPARE(written.keys(), (QStringList{"content", "uri", "uuid", "version"}));
    QCOMPARE(written.value("uri").toString(), NodeUri);
    QCOMPARE(written.value("version").toInt(), 2);
    const QString uuid = written.value("uuid").toString();
    QVERIFY2(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")
                 .match(uuid)
                 .hasMatch(),
             qPrintable(uuid));
    QCOMPARE(QUuid(uuid), node.uuid());
    QCOMPARE(written.value("content").toObject().value("name").toString(), QStringLiteral("root"));
    QVERIFY(written.value("content").toObject().value("measured").toBool());
    QVERIFY(!node.serialize({}).toObject().value("content").toObject().contains("measured"));
}

// Writes with MeasurementData alone and checks that those flags reach both the node and its child
// on reading, that uuids survive, that writing again gives identical JSON, and that the context
// caches the read node under its uuid.
void TestEnvelope::roundTripCreatesSameObject()
{
    TestNode original;
    original.name = QStringLiteral("root");
    original.children.append(new_shared<TestNode>());
    original.children.first()->name = QStringLiteral("child");
    const QJsonValue written = original.serialize(Serializeable::MeasurementData);

    UnserializationHelper context;
    QSharedPointer<Serializeable> read;
    Serializeable::unserialize(context, written, Serializeable::MeasurementData, read);

    auto node = qSharedPointerDynamicCast<TestNode>(read);
    QVERIFY(node);
    QCOMPARE(node->uuid(), original.uuid());
    QCOMPARE(node->version(), 2);
    QCOMPARE(node->readVersion, 2);
    QCOMPARE(node->readFlags, Serializeable::ContentFlags(Serializeable::MeasurementData));
    QCOMPARE(node->children.size(), 1);
    QCOMPARE(node->children.first()->uuid(), original.children.first()->uuid());
    QCOMPARE(node->children.first()->readFlags, Serializeable::ContentFlags(Serializeable::MeasurementData));
    QCOMPARE(node->serialize(Serializeable::MeasurementData), written);
    QCOMPARE(context.get<TestNode>(original.uuid()), node);
}

// The what() texts are fixed keys, not messages: an unknown URI and a newer version both map to
// the data-from-the-future key, every other failure to the malformed-document key.
void TestEnvelope::exceptionTexts_data()
{
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray malformed("persistence-error-malformed-document");
    const QByteArray future("persistence-error-data-from-the-future");
    QTest::newRow("missing field") << QByteArray(unserialization_missing_field().what()) << malformed;
    QTest::newRow("unknown uri") << QByteArray(unserialization_unknown_uri().what()) << future;
    QTest::newRow("uri mismatch") << QByteArray(unserialization_uri_mismatch().what()) << malformed;
    QTest::newRow("version mismatch") << QByteArray(unserialization_version_mismatch().what()) << future;
    QTest::newRow("nesting too deep") << QByteArray(unserialization_nesting_too_deep().what()) << malformed;
}

void TestEnvelope::exceptionTexts()
{
    QFETCH(QByteArray, what);
    QFETCH(QByteArray, expected);
    QCOMPARE(what, expected);
}

// Each row damages one envelope and names the exception, the log level and a pattern for the one
// log line expected. Required fields are checked in the order uuid, uri, version, content, so with
// uri and version both gone the uri is reported. Arrays, strings, null and text QJsonDocument
// cannot parse (whose object() is empty) all report a missing uuid.
void TestEnvelope::badEnvelopeLeavesTargetUntouched_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<ExceptionCheck>("check");
    QTest::addColumn<QtMsgType>("logType");
    QTest::addColumn<QString>("logPattern");

    const QJsonObject good = envelope(NodeUri, 2, nodeContent("stored"));
    const QString missing =
        QStringLiteral("^Error unserializing data\\. Missing required field \"%1\" \n\tin object:\n");
    QTest::newRow("no uuid") << QJsonValue(without(good, {"uuid"})) << isA<unserialization_missing_field>()
                             << QtCriticalMsg << missing.arg("uuid");
    QTest::newRow("no uri and no version")
        << QJsonValue(without(good, {"uri", "version"})) << isA<unserialization_missing_field>()
        << QtCriticalMsg << missing.arg("uri");
    QTest::newRow("no version") << QJsonValue(without(good, {"version"}))
                                << isA<unserialization_missing_field>() << QtCriticalMsg
                                << missing.arg("version");
    QTest::newRow("no content") << QJsonValue(without(good, {"content"}))
                                << isA<unserialization_missing_field>() << QtCriticalMsg
                                << missing.arg("content");
    QTest::newRow("empty object") << QJsonValue(QJsonObject()) << isA<unserialization_missing_field>()
                                  << QtCriticalMsg << missing.arg("uuid");
    QTest::newRow("array") << QJsonValue(QJsonArray{good}) << isA<unserialization_missing_field>()
                           << QtCriticalMsg << missing.arg("uuid");
    QTest::newRow("string") << QJsonValue(QStringLiteral("{}")) << isA<unserialization_missing_field>()
                            << QtCriticalMsg << missing.arg("uuid");
    QTest::newRow("null") << QJsonValue() << isA<unserialization_missing_field>() << QtCriticalMsg
                          << missing.arg("uuid");
    const QByteArray text = QJsonDocument(good).toJson();
    QTest::newRow("truncated document")
        << QJsonValue(QJsonDocument::fromJson(text.left(text.size() / 2)).object())
        << isA<unserialization_missing_field>() << QtCriticalMsg << missing.arg("uuid");
    QTest::newRow("not JSON") << QJsonValue(QJsonDocument::fromJson("PK\x03\x04 zip bytes").object())
                              << isA<unserialization_missing_field>() << QtCriticalMsg << missing.arg("uuid");
    QTest::newRow("unknown uri") << QJsonValue(envelope("com.zelvat.ostrel.NoSuchThing", 1, QJsonObject()))
                                 << isA<unserialization_unknown_uri>() << QtCriticalMsg
                                 << QStringLiteral("^Error unserializing data\\. Unknown URI: "
                                                   "com\\.zelvat\\.ostrel\\.NoSuchThing$");
    // Only the initial differs from NodeUri, so URI lookup is case-sensitive.
    QTest::newRow("uri of other case") << QJsonValue(envelope("com.zelvat.ostrel.testNode", 2, QJsonObject()))
                                       << isA<unserialization_unknown_uri>() << QtCriticalMsg
                                       << QStringLiteral("Unknown URI: com\\.zelvat\\.ostrel\\.testNode$");
    // A registered URI of another class read into a TestNode target is a mismatch, not an unknown
    // URI.
    QTest::newRow("uri of another class")
        << QJsonValue(envelope(LeafUri, 1, QJsonValue(7))) << isA<unserialization_uri_mismatch>()
        << QtCriticalMsg
        << QStringLiteral("^Error unserializing data\\. Serialized URI "
                          "\"com\\.zelvat\\.ostrel\\.TestLeaf\" does not match "
                          "expected URI \"com\\.zelvat\\.ostrel\\.TestNode\"$");
    // A version newer than the registered 2 is logged as a warning, not as critical.
    QTest::newRow("newer version") << QJsonValue(envelope(NodeUri, 3, nodeContent("stored")))
                                   << isA<unserialization_version_mismatch>() << QtWarningMsg
                                   << QStringLiteral("^Registered item has lower version than unserialized "
                                                     "data: 2 < 3$");
    // The message shows 1e30 as the largest int, 2147483647, so it still counts as newer than 2.
    QJsonObject huge = good;
    huge.insert("version", 1e30);
    QTest::newRow("version beyond int") << QJsonValue(huge) << isA<unserialization_version_mismatch>()
                                        << QtWarningMsg << QStringLiteral("lower version.*: 2 < 2147483647$");
}

// Reads into an existing target: after the throw the same object must remain with its uuid, its
// name and a readVersion of -1, so no field was written before the check failed.
void TestEnvelope::badEnvelopeLeavesTargetUntouched()
{
    QFETCH(QJsonValue, json);
    QFETCH(ExceptionCheck, check);
    QFETCH(QtMsgType, logType);
    QFETCH(QString, logPattern);

    auto node = new_shared<TestNode>();
    node->name = QStringLiteral("before");
    const QUuid uuidBefore = node->uuid();
    QSharedPointer<Serializeable> target = node;

    UnserializationHelper context;
    LogRecorder log;
    bool thrown = false;
    try {
        Serializeable::unserialize(context, json, Serializeable::AllContent, target);
    } catch (const unserialization_exception& e) {
        thrown = true;
        QVERIFY2(check(e), e.what());
    }
    QVERIFY(thrown);
    QCOMPARE(log.count(logType, logPattern), 1);
    QCOMPARE(target, QSharedPointer<Serializeable>(node));
    QCOMPARE(node->uuid(), uuidBefore);
    QCOMPARE(node->name, QStringLiteral("before"));
    QCOMPARE(node->readVersion, -1);
}

// With a null target the failing checks must come before construction: TestNode::constructed stays
// the same for an unknown URI, a newer version and missing content.
void TestEnvelope::badEnvelopeCreatesNothing()
{
    const QJsonValue cases[] = {
        envelope("com.zelvat.ostrel.NoSuchThing", 1, QJsonObject()),
        envelope(NodeUri, 3, QJsonObject()),
        without(envelope(NodeUri, 2, QJsonObject()), {"content"}),
    };
    for (const QJsonValue& json : cases) {
        const int constructedBefore = TestNode::constructed;
        UnserializationHelper context;
        QSharedPointer<Serializeable> target;
        QVERIFY_EXCEPTION_THROWN(Serializeable::unserialize(context, json, Serializeable::AllContent, target),
                                 unserialization_exception);
        QVERIFY(target.isNull());
        QCOMPARE(TestNode::constructed, constructedBefore);
    }
}

void TestEnvelope::versionRead_data()
{
    // passed is the value the node must receive in readVersion; an integral double such as 1.0
    // counts as the whole number 1.
    QTest::addColumn<QJsonValue>("version");
    QTest::addColumn<int>("passed");
    QTest::newRow("current") << QJsonValue(2) << 2;
    QTest::newRow("older") << QJsonValue(1) << 1;
    QTest::newRow("integral double") << QJsonValue(1.0) << 1;
    // No positive whole number: damage, its content left out (-1) rather than read as an
    // old version.
    QTest::newRow("zero") << QJsonValue(0) << -1;
    QTest::newRow("negative") << QJsonValue(-4) << -1;
    QTest::newRow("fraction") << QJsonValue(1.5) << -1;
    QTest::newRow("string") << QJsonValue(QStringLiteral("2")) << -1;
    QTest::newRow("bool") << QJsonValue(true) << -1;
    QTest::newRow("null") << QJsonValue() << -1;
    QTest::newRow("object") << QJsonValue(QJsonObject{{"v", 2}}) << -1;
    QTest::newRow("far below int") << QJsonValue(-1e30) << -1;
}

void TestEnvelope::versionRead()
{
    QFETCH(QJsonValue, version);
    QFETCH(int, passed);

    // Starts from version 0 and overwrites it with the row's value, so every row shares one
    // envelope. A bad version still yields one node under the stored uuid, cached and named in
    // losses as "TestNode <uuid>", its content unread.
    QJsonObject json = envelope(NodeUri, 0, nodeContent("n"));
    json.insert("version", version);
    UnserializationHelper context;
    QSharedPointer<TestNode> node;
    LogRecorder log;
    const int constructedBefore = TestNode::constructed;
    Serializeable::unserialize(context, json, Serializeable::AllContent, node);
    if (passed < 0) {
        // A node as made, under the stored uuid, its content unread and named as lost.
        QVERIFY(node);
        QCOMPARE(TestNode::constructed, constructedBefore + 1);
        QCOMPARE(node->readVersion, -1);
        QCOMPARE(node->name, QString());
        const QString uuid = json.value("uuid").toString();
        QCOMPARE(node->uuid(), QUuid(uuid));
        QCOMPARE(context.losses(), QStringList{QStringLiteral("TestNode ") + uuid});
        QCOMPARE(context.get<TestNode>(QUuid(uuid)), node);
        return;
    }
    QVERIFY(node);
    QCOMPARE(context.losses(), QStringList());
    QCOMPARE(node->readVersion, passed);
    QCOMPARE(node->version(), 2);

    // Only an older version writes the two info lines; e.g. passed 1 gives "2 > 1" plus the
    // incompatible-file note, while version 2 gives neither.
    const int olderNotes = passed < 2 ? 1 : 0;
    QCOMPARE(log.count(QtInfoMsg,
                       QStringLiteral("^Registered item has higher version than unserialized data: 2 > %1$")
                           .arg(passed)),
             olderNotes);
    QCOMPARE(log.count(QtInfoMsg, QStringLiteral("^\t Saving will result in an incompatible file\\.$")),
             olderNotes);
}

void TestEnvelope::uuidRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QUuid>("expected");
    // QUuid parsing accepts braces or none and either case; anything else becomes a null QUuid and
    // counts as damage.
    const QUuid uuid("{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}");
    QTest::newRow("braced") << "{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}" << uuid;
    QTest::newRow("no braces") << "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d" << uuid;
    QTest::newRow("upper case") << "{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}" << uuid;
    QTest::newRow("not a uuid") << "sample-7" << QUuid();
    QTest::newRow("empty") << "" << QUuid();
}

void TestEnvelope::uuidRead()
{
    QFETCH(QString, stored);
    QFETCH(QUuid, expected);

    UnserializationHelper context;
    QSharedPointer<TestNode> node;
    Serializeable::unserialize(context, envelope(NodeUri, 2, nodeContent("n"), stored),
                               Serializeable::AllContent, node);
    QVERIFY(node);
    if (expected.isNull()) {
        // A damaged id is named and the object gets a new one, which a save writes: kept, the
        // damaged id would be written again and what links to the object named at every opening.
        QVERIFY(!node->uuid().isNull());
        QCOMPARE(context.losses(),
                 QStringList{QStringLiteral("TestNode %1/uuid").arg(node->uuid().toString())});
        QCOMPARE(node->serialize({}).toObject().value("uuid").toString(), node->uuid().toString());
        return;
    }
    // A valid id is kept, written back braced and in lower case, used as the cache key and
    // recorded as no loss.
    QCOMPARE(node->uuid(), expected);
    QCOMPARE(node->serialize({}).toObject().value("uuid").toString(), expected.toString());
    QCOMPARE(context.get<TestNode>(expected), node);
    QCOMPARE(context.losses(), QStringList());
}

// Unknown top-level members are read past and not written back: the output still has only the four
// members.
void TestEnvelope::extraMembersAreIgnored()
{
    QJsonObject json = envelope(NodeUri, 2, nodeContent("n"));
    json.insert("comment", "written by hand");
    json.insert("uuid2", "{00000000-0000-0000-0000-000000000001}");
    UnserializationHelper context;
    QSharedPointer<TestNode> node;
    Serializeable::unserialize(context, json, Serializeable::AllContent, node);
    QVERIFY(node);
    QCOMPARE(node->name, QStringLiteral("n"));
    QCOMPARE(node->serialize({}).toObject().keys(), (QStringList{"content", "uri", "uuid", "version"}));
}

void TestEnvelope::aliasEnvelopeReadsAsCurrentUri()
{
    // registerAlias maps the old URI to NodeUri; the object reports and is logged under the
    // current URI, while implements() also accepts the old one.
    Serializeable::registerAlias(NodeUri, QStringLiteral("com.zelvat.ostrel.OldTestNode"));
    UnserializationHelper context;
    QSharedPointer<Serializeable> read;
    LogRecorder log;
    Serializeable::unserialize(context, envelope("com.zelvat.ostrel.OldTestNode", 2, nodeContent("old")),
                               Serializeable::AllContent, read);
    QVERIFY(qSharedPointerDynamicCast<TestNode>(read));
    QCOMPARE(read->uri(), NodeUri);
    QVERIFY(read->implements(QStringLiteral("com.zelvat.ostrel.OldTestNode")));
    QCOMPARE(log.count(QtInfoMsg, "^Creating new instance of com\\.zelvat\\.ostrel\\.TestNode$"), 1);
    QCOMPARE(log.count(QtInfoMsg,
                       QStringLiteral("^Unserializing instance \\{6f1c1d7e-8a1b-4c39-9d43-2a3b8e5f0c11\\} "
                                      "of com\\.zelvat\\.ostrel\\.TestNode$")),
             1);

    // An existing object of the current URI accepts the old one too.
    QSharedPointer<Serializeable> target = new_shared<TestNode, Serializeable>();
    Serializeable::unserialize(context, envelope("com.zelvat.ostrel.OldTestNode", 2, nodeContent("again")),
                               Serializeable::AllContent, target);
    QCOMPARE(target.staticCast<TestNode>()->name, QStringLiteral("again"));
}

void TestEnvelope::nestedFailurePassesThrough()
{
    // The second child has an unknown URI; its exception must reach the caller rather than be
    // recorded as a loss. The first child, read before it, stays cached.
    QJsonObject content = nodeContent("parent");
    content.insert("children", QJsonArray{envelope(NodeUri, 2, nodeContent("good"),
                                                   "{11111111-1111-4111-8111-111111111111}"),
                                          envelope("com.zelvat.ostrel.NoSuchThing", 1, QJsonObject(),
                                                   "{22222222-2222-4222-8222-222222222222}")});
    auto target = new_shared<TestNode>();
    QSharedPointer<Serializeable> asBase = target;
    UnserializationHelper context;
    QVERIFY_EXCEPTION_THROWN(
        Serializeable::unserialize(context, envelope(NodeUri, 2, content), Serializeable::AllContent, asBase),
        unserialization_unknown_uri);
    // The target keeps what was read, the stored uuid included, but is not cached.
    QCOMPARE(target->uuid(), QUuid(StoredUuid));
    QCOMPARE(target->name, QStringLiteral("parent"));
    QVERIFY(context.get<TestNode>(QUuid("{11111111-1111-4111-8111-111111111111}")));
    // The recorder starts after the throw, so only the failed lookup's critical line is counted.
    LogRecorder log;
    QVERIFY(!context.get<TestNode>(QUuid(StoredUuid)));
    QCOMPARE(log.count(QtCriticalMsg, "request for unknown UUID"), 1);
}

void TestEnvelope::deepNestingIsRefused()
{
    // nested(depth) builds depth envelopes, each inside the previous one's children and each with
    // a new uuid so no id repeats; e.g. nested(3) is a leaf wrapped twice.
    const auto nested = [](int depth) {
        QJsonObject json = envelope(NodeUri, 2, nodeContent("leaf"), QUuid::createUuid().toString());
        for (int i = 1; i < depth; ++i) {
            QJsonObject content = nodeContent("level");
            content.insert("children", QJsonArray{json});
            json = envelope(NodeUri, 2, content, QUuid::createUuid().toString());
        }
        return json;
    };

    {
        UnserializationHelper context;
        QSharedPointer<TestNode> root;
        // Exactly MaximumNestingDepth levels read; one more throws, leaves the root null and logs
        // one critical line.
        Serializeable::unserialize(context, nested(UnserializationHelper::MaximumNestingDepth),
                                   Serializeable::AllContent, root);
        QVERIFY(root);
    }
    {
        UnserializationHelper context;
        QSharedPointer<TestNode> root;
        LogRecorder log;
        QVERIFY_EXCEPTION_THROWN(
            Serializeable::unserialize(context, nested(UnserializationHelper::MaximumNestingDepth + 1),
                                       Serializeable::AllContent, root),
            unserialization_nesting_too_deep);
        QVERIFY(root.isNull());
        QCOMPARE(log.count(QtCriticalMsg, "nested deeper than"), 1);
    }
    {
        // The depth is counted per document: a context reads many shallow documents.
        UnserializationHelper context;
        for (int i = 0; i < 3; ++i) {
            QSharedPointer<TestNode> root;
            Serializeable::unserialize(context, nested(UnserializationHelper::MaximumNestingDepth),
                                       Serializeable::AllContent, root);
            QVERIFY(root);
        }
    }
}

void TestEnvelope::wrongTypesInEveryField_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("reads");

    // Puts each wrong JSON type into uuid, uri and content in turn. A uuid or content of the wrong
    // type is read past, while a uri that is no string counts as an unknown URI; version is left
    // to versionRead.
    const QList<QPair<QString, QJsonValue>> wrongValues{
        {"number", QJsonValue(42)},
        {"bool", QJsonValue(true)},
        {"null", QJsonValue()},
        {"array", QJsonValue(QJsonArray{1, "two"})},
        {"object", QJsonValue(QJsonObject{{"a", 1}})},
    };
    for (const auto& wrong : wrongValues) {
        QTest::addRow("uuid %s", qPrintable(wrong.first)) << "uuid" << wrong.second << true;
        QTest::addRow("uri %s", qPrintable(wrong.first)) << "uri" << wrong.second << false;
        QTest::addRow("content %s", qPrintable(wrong.first)) << "content" << wrong.second << true;
    }
}

void TestEnvelope::wrongTypesInEveryField()
{
    QFETCH(QString, member);
    QFETCH(QJsonValue, value);
    QFETCH(bool, reads);

    QJsonObject json = envelope(NodeUri, 2, nodeContent("n"));
    json.insert(member, value);
    UnserializationHelper context;
    QSharedPointer<TestNode> node;
    if (reads) {
        Serializeable::unserialize(context, json, Serializeable::AllContent, node);
        QVERIFY(node);
        // A node read past damaged values must still write an object back.
        QVERIFY(node->serialize({}).isObject());
    } else {
        QVERIFY_EXCEPTION_THROWN(Serializeable::unserialize(context, json, Serializeable::AllContent, node),
                                 unserialization_unknown_uri);
        QVERIFY(node.isNull());
    }
}

void TestEnvelope::uuidStringOfNull()
{
    // A null pointer, raw or shared, gives the nil uuid string; the last compare fixes the order
    // in which required fields are checked.
    QCOMPARE(s11n::uuidStringOf(static_cast<Serializeable*>(nullptr)),
             QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    QCOMPARE(s11n::uuidStringOf(QSharedPointer<Serializeable>()),
             QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    auto node = new_shared<TestNode, Serializeable>();
    QCOMPARE(s11n::uuidStringOf(node), node->uuid().toString());
    QCOMPARE(SerializeablePrivate::requiredFields, (QStringList{"uuid", "uri", "version", "content"}));
}

// Replaces one value somewhere in the document by a value of another type.
static QJsonValue mutated(const QJsonValue& value, QRandomGenerator& random, bool& done)
{
    // Replacements span every JSON type plus a string that fails uuid parsing.
    static const QJsonValue replacements[] = {QJsonValue(),
                                              QJsonValue(true),
                                              QJsonValue(-1),
                                              QJsonValue(1e300),
                                              QJsonValue("text"),
                                              QJsonValue(QJsonArray{}),
                                              QJsonValue(QJsonObject{}),
                                              QJsonValue("{not-a-uuid}")};
    // Each value has a 1 in 6 chance of being replaced; done makes sure at most one change is made
    // per call. Objects visit their members first and then, if still undone, drop a random key
    // with a 1 in 4 chance, while arrays only recurse. If no draw hits, the document comes back
    // unchanged.
    if (!done && random.bounded(6) == 0) {
        done = true;
        return replacements[random.bounded(int(std::size(replacements)))];
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            it.value() = mutated(it.value(), random, done);
        }
        if (!done && !object.isEmpty() && random.bounded(4) == 0) {
            done = true;
            object.remove(object.keys().at(random.bounded(object.size())));
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            *it = mutated(*it, random, done);
        }
        return array;
    }
    return value;
}

void TestEnvelope::mutatedDocumentsReadOrThrow()
{
    // Builds a root with three children, each holding a grandchild and a ref back to the root,
    // while the root refs its last child, so references cross the tree.
    auto root = new_shared<TestNode>();
    root->name = QStringLiteral("root");
    for (int i = 0; i < 3; ++i) {
        auto child = new_shared<TestNode>();
        child->name = QString::number(i);
        child->ref = root;
        child->children.append(new_shared<TestNode>());
        root->children.append(child);
    }
    root->ref = root->children.last();
    const QJsonValue document = root->serialize(Serializeable::AllContent);

    // The fixed seed makes the 400 mutated documents the same on every run. Each must either read,
    // finalize and write again, or throw an unserialization_exception; any other exception fails
    // the test.
    QRandomGenerator random(20261212);
    int failures = 0;
    for (int round = 0; round < 400; ++round) {
        bool done = false;
        const QJsonValue bad = mutated(document, random, done);
        UnserializationHelper context;
        QSharedPointer<TestNode> read;
        try {
            Serializeable::unserialize(context, bad, Serializeable::AllContent, read);
            context.finalize();
            QVERIFY(read);
            read->serialize(Serializeable::AllContent);
        } catch (const unserialization_exception&) {
            ++failures;
        }
    }
    // Both outcomes occur: the mutations reach envelopes and plain content alike.
    QVERIFY(failures > 0);
    QVERIFY(failures < 400);
}

void TestEnvelope::keptContentGoesBackUnderItsVersion_data()
{
    // Versions both below and equal to TestKeeper's 3, and content of several JSON shapes,
    // including an embedded envelope, null and a number.
    QTest::addColumn<int>("version");
    QTest::addColumn<QJsonValue>("content");
    QTest::newRow("current object") << 3 << QJsonValue(QJsonObject{{"a", QJsonArray{1, 2}}, {"b", "text"}});
    QTest::newRow("older form") << 1 << QJsonValue(QJsonObject{{"legacy", true}});
    QTest::newRow("array") << 3 << QJsonValue(QJsonArray{envelope(NodeUri, 2, nodeContent("embedded"))});
    QTest::newRow("null") << 2 << QJsonValue();
    QTest::newRow("number") << 3 << QJsonValue(4.5);
}

void TestEnvelope::keptContentGoesBackUnderItsVersion()
{
    QFETCH(int, version);
    QFETCH(QJsonValue, content);

    // A fresh TestKeeper writes {"fresh": true} under version 3, while one read from storage must
    // write back the stored version and content unchanged, whatever their form.
    auto fresh = new_shared<TestKeeper>();
    QCOMPARE(fresh->version(), 3);
    QCOMPARE(fresh->serializeContent({}), QJsonValue(QJsonObject{{"fresh", true}}));

    // Content of an older form must not be labelled with the newer version.
    const QJsonObject stored = envelope(QStringLiteral("com.zelvat.ostrel.TestKeeper"), version, content);
    UnserializationHelper context;
    QSharedPointer<Serializeable> read;
    Serializeable::unserialize(context, stored, Serializeable::AllContent, read);
    QVERIFY(read);
    QCOMPARE(read->serialize(Serializeable::AllContent).toObject(), stored);
}

QTEST_GUILESS_MAIN(TestEnvelope)
#include "tst_envelope.moc"
