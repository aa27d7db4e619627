/*
 * Resolves dotted paths recursively. The object and array overloads split off one segment, look it
 * up and recurse on the rest through the value overload, which dispatches on type and returns once
 * the path is empty.
 */
#include "jsonutil.h"

#include <QDebug>

namespace jsonutil {
namespace {
// The segment before the first "." and the rest after it.
std::pair<QString, QString> splitPath(const QString& path)
{
    // For example, "a.0.b" splits into "a" and "0.b".
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        return {path, QString()};
    }
    // A leading "." names the empty key and leaves nothing to resolve after it.
    return {path.left(dot), dot == 0 ? QString() : path.mid(dot + 1)};
}
} // namespace

QJsonValue findValue(const QJsonValue& value, const QString& path)
{
    if (path.isEmpty()) {
        return value;
    }
    if (value.isObject()) {
        return findValue(value.toObject(), path);
    }
    if (value.isArray()) {
        return findValue(value.toArray(), path);
    }
    qWarning().noquote() << "jsonutil::findValue: Element is not subscriptable. Unresolved sub-path:" << path;
    // A scalar reached with path still left ends the lookup.
    return QJsonValue(QJsonValue::Null);
}

QJsonValue findValue(const QJsonObject& object, const QString& path)
{
    const auto [key, rest] = splitPath(path);
    return findValue(object.value(key), rest);
}

QJsonValue findValue(const QJsonArray& array, const QString& path)
{
    const auto [segment, rest] = splitPath(path);
    bool ok = false;
    // The index is read in base 10.
    const int index = segment.toInt(&ok, 10);
    if (!ok) {
        qWarning().noquote() << "jsonutil::findValue: Not an array index:" << segment;
        return QJsonValue(QJsonValue::Null);
    }
    // A negative or out-of-range index gives undefined. That result is returned as is if nothing
    // follows, and it becomes a warning and null if more path remains.
    const QJsonValue element =
        index >= 0 && index < array.size() ? array.at(index) : QJsonValue(QJsonValue::Undefined);
    return findValue(element, rest);
}
} // namespace jsonutil
