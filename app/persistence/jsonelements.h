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

// What the walk before the parse holds a stored document to.
struct JsonBounds
{
    // A list's cap by the name of the member holding it.
    QHash<QByteArray, qint64> listCaps;
    // The cap of an envelope's "content" list by the envelope's "uri": the plates of a plate
    // list, the wells of a layout. The envelope's members may come in any order.
    QHash<QByteArray, qint64> contentCaps;
    // The envelopes of a "uri" the whole document may hold, wherever they stand: the plates,
    // met one by one, so that copies of a plate are refused at the first one too many.
    QHash<QByteArray, qint64> envelopeCaps;
    // The cap of every other list.
    qint64 otherwise = 0;
    // Objects and lists inside one another, the outermost counting one.
    int maximumDepth = 0;
};

// What of a JSON text lies past its bounds: for the log, the first list that holds more
// elements than its cap allows (named by its member, and by its envelope's uri for a
// "content" list), or nesting deeper than the bound, which no writer of such documents makes.
struct JsonPastBounds
{
    QString what;
    bool tooDeep = false;
};

// The first thing of the JSON text past its bounds; nothing when the text keeps them.
// Taken on the text, so that a document the reader would refuse is refused before the parse,
// at a cost that grows with the text's length alone. Names are compared as a JSON reader
// sees them, escapes undone.
std::optional<JsonPastBounds> jsonPastBounds(const QByteArray& json, const JsonBounds& bounds);

// The names of members that the JSON text holds twice in one object, each once, at most
// `limit` of them; names are compared with their escapes undone, as the parser keeps them.
// The program never writes such text; only damage makes it. Levels past maximumDepth are
// not looked into (the walk before the parse refuses them).
QStringList jsonDuplicateMembers(const QByteArray& json, int limit, int maximumDepth);

// The text of a JSON string's characters between its quotes, escapes undone (UTF-8).
QByteArray jsonUnescaped(const char* begin, const char* end);

} // namespace qel::persistence
