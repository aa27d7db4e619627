#pragma once

// Stored workspace documents addressed by selectors, for the tests that damage one stored link
// or value: "Type#1[member=json]" names an envelope, "@Type/member" a stored value.

#include "damagedfilesupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUuid>

#include <functional>
#include <optional>

namespace persistencetest {

// The type URI of every stored object begins with it.
inline const QString TypeUriPrefix = QStringLiteral("com.zelvat.ostrel.");

// Every envelope below value, in document order.
inline void collectEnvelopes(const QJsonValue& value, QList<QJsonObject>& found)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (object.contains(QStringLiteral("uri")) && object.contains(QStringLiteral("uuid"))) {
            found << object;
        }
        for (const QJsonValue& child : object) {
            collectEnvelopes(child, found);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            collectEnvelopes(element, found);
        }
    }
}

// The envelope a selector names: "Type" the first of its type, "Type#2" the third,
// "Type[member=json]" the first whose content holds that member with that value.
inline QJsonObject selected(const QJsonValue& document, const QString& selector)
{
    static const QRegularExpression form(QStringLiteral("^(\\w+)(?:#(\\d+))?(?:\\[(\\w+)=(.*)\\])?$"));
    const auto match = form.match(selector);
    if (!match.hasMatch()) {
        return {};
    }
    QList<QJsonObject> all;
    collectEnvelopes(document, all);
    int skip = match.captured(2).toInt();
    for (const QJsonObject& envelope : all) {
        if (envelope.value(QStringLiteral("uri")).toString() != TypeUriPrefix + match.captured(1)) {
            continue;
        }
        if (!match.captured(3).isEmpty()) {
            const QJsonValue wanted =
                QJsonDocument::fromJson('[' + match.captured(4).toUtf8() + ']').array().first();
            if (envelope.value(QStringLiteral("content")).toObject().value(match.captured(3)) != wanted) {
                continue;
            }
        }
        if (skip-- == 0) {
            return envelope;
        }
    }
    return {};
}

// A stored value: "@null" the null uuid's text, "@selector" the uuid of that envelope,
// "@selector/member" a member of its content, anything else JSON.
inline QJsonValue valueOf(const QJsonValue& document, const QString& spec)
{
    if (spec == QLatin1String("@null")) {
        return QUuid().toString();
    }
    if (spec.startsWith(QLatin1Char('@'))) {
        const QString selector = spec.mid(1).section(QLatin1Char('/'), 0, 0);
        const QString member = spec.section(QLatin1Char('/'), 1);
        const QJsonObject envelope = selected(document, selector);
        return member.isEmpty() ? envelope.value(QStringLiteral("uuid"))
                                : envelope.value(QStringLiteral("content")).toObject().value(member);
    }
    return QJsonDocument::fromJson('[' + spec.toUtf8() + ']').array().first();
}

// The envelope of the given uuid below value changed; true when found.
inline bool changeEnvelopeOf(QJsonValue& value, const QJsonValue& uuid,
                             const std::function<QJsonObject(QJsonObject)>& changed)
{
    return changeFirstObjectIn(value, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
        if (!object.contains(QStringLiteral("uri")) || object.value(QStringLiteral("uuid")) != uuid) {
            return std::nullopt;
        }
        return QJsonValue(changed(object));
    });
}

inline QJsonObject withContent(QJsonObject envelope, const std::function<QJsonValue(QJsonValue)>& change)
{
    envelope.insert(QStringLiteral("content"), change(envelope.value(QStringLiteral("content"))));
    return envelope;
}

} // namespace persistencetest
