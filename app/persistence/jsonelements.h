#pragma once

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

// The first list of the JSON text that holds more elements than its cap allows, named by the
// member holding it (empty for a list inside a list), or nothing. A list's cap is caps' entry
// for its member name, else `otherwise`. Taken on the text, so that a list the reader would
// refuse for its length is refused before the document is parsed.
std::optional<QString> jsonListPastCap(const QByteArray& json, const QHash<QByteArray, qint64>& caps,
                                       qint64 otherwise);

// The names of members that the JSON text holds twice in one object, each once, at most
// `limit` of them. The program never writes such text; only damage makes it.
QStringList jsonDuplicateMembers(const QByteArray& json, int limit);

} // namespace qel::persistence
