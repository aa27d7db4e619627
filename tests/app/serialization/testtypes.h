/*
 * Serializeable classes for the serialization tests, each covering one kind of class. TestNode
 * makes object graphs with owned child envelopes and a weak reference resolved in a cleanup task.
 * TestLeaf keeps any JSON it is given, PlainItem is a non-QObject with empty content, and
 * TestKeeper hands its content to a StoredContent unread. registerTestTypes registers all four
 * once per process, envelope builds the uuid, uri, version and content object by hand, and
 * LogRecorder captures messages of one logging category while it lives.
 */
#pragma once

// Small Serializeable classes and a log recorder shared by the framework's tests.

#include "logging.h"
#include "serialization/serializeable.h"
#include "serialization/storedcontent.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>

// A node of an object graph: owns its children (embedded envelopes) and refers
// to one other node by uuid, resolved in a cleanup task once the whole
// document is read.
class TestNode : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    // Counts every TestNode built in the process and is never reset here, so tests compare its
    // value before and after a read.
    static inline int constructed = 0;

    TestNode() { ++constructed; }

    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.TestNode"); }
    int version() const override { return 2; }
    QStringList interfaces() const override
    {
        return {QStringLiteral("com.zelvat.ostrel.TestBase"), QStringLiteral("com.zelvat.ostrel.TestNode")};
    }

    // Each child goes in as its own full envelope, serialized with the same flags. "ref" is
    // written only while its target still exists, and "measured" only when MeasurementData is set.
    QJsonValue serializeContent(ContentFlags flags) const override
    {
        QJsonArray childEnvelopes;
        for (const auto& child : children) {
            childEnvelopes.append(child->serialize(flags));
        }
        QJsonObject content{{QStringLiteral("name"), name}, {QStringLiteral("children"), childEnvelopes}};
        if (const QSharedPointer<Serializeable> target = ref.toStrongRef()) {
            content.insert(QStringLiteral("ref"), s11n::uuidStringOf(target));
        }
        if (flags.testFlag(MeasurementData)) {
            content.insert(QStringLiteral("measured"), true);
        }
        return content;
    }

    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override
    {
        // Records what the framework passed, for the tests to check. A readVersion of -1 means the
        // node was never read.
        readVersion = version;
        readFlags = flags;
        const QJsonObject object = content.toObject();
        name = object.value(QLatin1String("name")).toString();
        // Clearing first makes reading into a used node replace its children rather than add to
        // them.
        children.clear();
        const QJsonArray childEnvelopes = object.value(QLatin1String("children")).toArray();
        for (const QJsonValue& envelope : childEnvelopes) {
            QSharedPointer<TestNode> child;
            // Each child envelope is read through the same context and flags as its parent.
            Serializeable::unserialize(context, envelope, flags, child);
            children.append(child);
        }
        if (object.contains(QLatin1String("ref"))) {
            const QVariant refId = object.value(QLatin1String("ref")).toVariant();
            // The lookup waits for the cleanup task, when every node of the document has been
            // read, so a reference may point forward or to an ancestor. this and context are
            // captured by reference and must outlive that task.
            context.addCleanupTask([this, &context, refId] { ref = context.get<TestNode>(refId); });
        }
    }

    QString name;
    QList<QSharedPointer<TestNode>> children;
    QWeakPointer<TestNode> ref; // not owned: references may form cycles
    int readVersion = -1;
    ContentFlags readFlags;
};

// A second QObject class: keeps its content as it is given.
class TestLeaf : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.TestLeaf"); }
    // The content round-trips unchanged, whatever JSON type it has.
    QJsonValue serializeContent(ContentFlags) const override { return content; }
    void unserializeContent(UnserializationHelper&, const QJsonValue& value, int, ContentFlags) override
    {
        content = value;
    }

    QJsonValue content;
};

// A Serializeable that is not a QObject.
class PlainItem : public Serializeable
{
public:
    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.PlainItem"); }
    QJsonValue serializeContent(ContentFlags) const override { return QJsonValue(); }
    void unserializeContent(UnserializationHelper&, const QJsonValue&, int, ContentFlags) override {}
};

// Keeps its content unread, as classes do whose reading comes later.
class TestKeeper : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    QString uri() const override { return QStringLiteral("com.zelvat.ostrel.TestKeeper"); }
    int version() const override { return m_stored.version(3); }
    QJsonValue serializeContent(ContentFlags) const override { return m_stored.content(); }
    void unserializeContent(UnserializationHelper&, const QJsonValue& content, int version,
                            ContentFlags) override
    {
        // keep() takes the content and version as read. serializeContent and version() answer from
        // m_stored, which starts from the {"fresh": true} object.
        m_stored.keep(content, version);
    }

private:
    StoredContent m_stored{QJsonObject{{QStringLiteral("fresh"), true}}};
};

inline void registerTestTypes()
{
    // The static flag makes repeated calls from several test setups register each type only once.
    // The 2 given for TestNode matches what its version() returns.
    static bool registered = false;
    if (!registered) {
        registered = true;
        Serializeable::registerType<TestNode>(QStringLiteral("com.zelvat.ostrel.TestNode"), 2);
        Serializeable::registerType<TestLeaf>(QStringLiteral("com.zelvat.ostrel.TestLeaf"), 1);
        Serializeable::registerType<PlainItem>(QStringLiteral("com.zelvat.ostrel.PlainItem"), 1);
        Serializeable::registerType<TestKeeper>(QStringLiteral("com.zelvat.ostrel.TestKeeper"), 3);
    }
}

// The default uuid is the same for every call, so envelopes meant to be distinct objects need
// their own uuid.
inline QJsonObject envelope(const QString& uri, int version, const QJsonValue& content,
                            const QString& uuid = QStringLiteral("{6f1c1d7e-8a1b-4c39-9d43-2a3b8e5f0c11}"))
{
    return {{QStringLiteral("uuid"), uuid},
            {QStringLiteral("uri"), uri},
            {QStringLiteral("version"), version},
            {QStringLiteral("content"), content}};
}

// Records the messages of the application's category while it lives.
class LogRecorder
{
public:
    struct Message
    {
        QtMsgType type;
        QString text;
    };

    // The recorder is published before the handler goes in, and it is cleared only after the old
    // handler is back. handle() therefore sees either this live recorder or null.
    LogRecorder()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&LogRecorder::handle);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    Q_DISABLE_COPY(LogRecorder)

    QList<Message> messages;

    QStringList texts(QtMsgType type) const
    {
        QStringList result;
        for (const Message& message : messages) {
            if (message.type == type) {
                result.append(message.text);
            }
        }
        return result;
    }
    int count(QtMsgType type, const QString& pattern) const
    {
        // The pattern is a regular expression, built once per call and matched anywhere in the
        // text rather than anchored.
        const QRegularExpression re(pattern);
        int n = 0;
        for (const Message& message : messages) {
            if (message.type == type && re.match(message.text).hasMatch()) {
                ++n;
            }
        }
        return n;
    }

private:
    static LogRecorder*& current()
    {
        // A single slot shared by all recorders. A second live recorder replaces the first.
        static LogRecorder* recorder = nullptr;
        return recorder;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // Only messages of the "qel.ostrel" category are added to messages. No message is passed
        // on to m_previous, so while a recorder lives all other messages go nowhere.
        if (current() && context.category && qstrcmp(context.category, "qel.ostrel") == 0) {
            current()->messages.append({type, text});
        }
    }

    QtMessageHandler m_previous = nullptr;
};
