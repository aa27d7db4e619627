#include "workspace/storedstatewatch.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaMethod>

namespace {

// The envelopes of value without their uuids: an object made anew in the place of an equal one
// (the smart rules of an evaluation) is no change of what the user set. References to objects
// are content and stay.
QJsonValue withoutIdentities(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it) {
            *it = withoutIdentities(*it);
        }
        return array;
    }
    if (!value.isObject()) {
        return value;
    }
    QJsonObject object = value.toObject();
    if (object.contains(QLatin1String("uri")) && object.contains(QLatin1String("content"))) {
        object.remove(QLatin1String("uuid"));
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isArray() || it.value().isObject()) {
            it.value() = withoutIdentities(it.value());
        }
    }
    return object;
}

// Signals that say nothing of what is stored: an object's end, and the marks the document's
// owner sets itself.
bool saysNothingStored(const QMetaMethod& signal)
{
    const QByteArray name = signal.name();
    return name == "destroyed" || name == "objectNameChanged" || name == "dirtyChanged" ||
           name == "dirtyCalled";
}

Serializeable::ContentFlags comparedContent()
{
    Serializeable::ContentFlags flags(Serializeable::AllContent);
    flags.setFlag(Serializeable::MeasurementData, false);
    flags.setFlag(Serializeable::ViewState, false);
    flags.setFlag(Serializeable::ComputedContent, false);
    return flags;
}

} // namespace

StoredStateWatch::StoredStateWatch(const Serializeable& document, std::function<bool()> wanted, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_wanted(std::move(wanted))
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &StoredStateWatch::tell);
}

StoredStateWatch::~StoredStateWatch() = default;

QJsonValue StoredStateWatch::settingsOf(const Serializeable& document)
{
    const Serializeable::Observation quiet;
    return withoutIdentities(document.serialize(comparedContent()));
}

void StoredStateWatch::rebase()
{
    m_based = true;
    m_stored = written();
    m_differs = false;
    m_pending = false;
    m_turn.stop();
    const bool wasTold = m_told;
    m_told = false;
    if (wasTold) {
        emit differsChanged();
    }
}

bool StoredStateWatch::differs() const
{
    if (m_pending) {
        compare();
    }
    return m_differs;
}

QList<QObject*> StoredStateWatch::watched() const
{
    QList<QObject*> objects;
    for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it) {
        if (it.value()) {
            objects.append(it.value());
        }
    }
    return objects;
}

void StoredStateWatch::changeSeen()
{
    if (!m_based) {
        return;
    }
    m_pending = true;
    if (!m_turn.isActive()) {
        m_turn.start();
    }
}

void StoredStateWatch::compare() const
{
    m_pending = false;
    m_differs = written() != m_stored;
}

QJsonValue StoredStateWatch::written() const
{
    Serializeable::Observation observation;
    const QJsonValue content = withoutIdentities(m_document.serialize(comparedContent()));

    // Objects written for the first time (a rule added, a row of standards) are watched from
    // now on; one that went and whose address came back is a new object.
    static const int slot = StoredStateWatch::staticMetaObject.indexOfSlot("changeSeen()");
    const QMetaMethod changeSeen = StoredStateWatch::staticMetaObject.method(slot);
    auto* self = const_cast<StoredStateWatch*>(this);
    for (const Serializeable* each : observation.seen()) {
        auto* object = dynamic_cast<QObject*>(const_cast<Serializeable*>(each));
        if (!object) {
            continue;
        }
        QPointer<QObject>& known = m_watched[object];
        if (known) {
            continue;
        }
        known = object;
        const QMetaObject* type = object->metaObject();
        for (int i = 0; i < type->methodCount(); ++i) {
            const QMetaMethod method = type->method(i);
            if (method.methodType() == QMetaMethod::Signal && !saysNothingStored(method)) {
                connect(object, method, self, changeSeen);
            }
        }
    }
    return content;
}

void StoredStateWatch::tell()
{
    if (!m_wanted || !m_wanted()) {
        return;
    }
    if (differs() != m_told) {
        m_told = m_differs;
        emit differsChanged();
    }
}
