#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Looks up a dotted path ("a.0.b") in a JSON value: object members by name,
// array elements by decimal index. An unresolvable path gives a null value and
// one warning; a missing member or index gives an undefined value.
namespace jsonutil {
QJsonValue findValue(const QJsonValue& value, const QString& path);
QJsonValue findValue(const QJsonObject& object, const QString& path);
QJsonValue findValue(const QJsonArray& array, const QString& path);
} // namespace jsonutil
