#pragma once

#include "persistence/jsonwalk.h"

#include <QByteArray>
#include <QHash>
#include <QJsonDocument>
#include <QStringList>

#include <optional>

namespace qel::persistence {

// The elements (values, arrays, objects and members) the stored JSON text holds, counted on
// the text without parsing it; past limit the count stops, and a number above limit is
// returned. Parsing costs memory and time per element, and a small archive can unpack to
// hundreds of millions of them, so a document is measured before it is parsed.
qint64 jsonElementCount(const QByteArray& json, qint64 limit);

// The same count taken on a parsed document. The parser keeps one member of a name per
// object, so a document whose text holds a member twice counts less here than its text does.
qint64 jsonElementCount(const QJsonDocument& document);

// The first thing of the JSON text past its bounds; nothing when the text keeps them: the
// walk of JsonWalk taken on the whole text at once.
std::optional<JsonPastBounds> jsonPastBounds(const QByteArray& json, const JsonBounds& bounds);

// The names of members that the JSON text holds twice in one object, each once, at most
// `limit` of them; names are compared with their escapes undone, as the parser keeps them.
// The program never writes such text; only damage makes it. Levels past maximumDepth are
// not looked into (the walk before the parse refuses them).
QStringList jsonDuplicateMembers(const QByteArray& json, int limit, int maximumDepth);

// The text of a JSON string's characters between its quotes, escapes undone (UTF-8).
QByteArray jsonUnescaped(const char* begin, const char* end);

} // namespace qel::persistence
