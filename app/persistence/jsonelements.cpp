#include "persistence/jsonelements.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <cstring>
#include <vector>

namespace qel::persistence {

namespace {

// Where the string starting after an opening quote at p ends: its closing quote, or end.
const char* endOfString(const char* p, const char* end)
{
    while (p < end) {
        const void* found = std::memchr(p, '"', size_t(end - p));
        if (!found) {
            return end;
        }
        const char* quote = static_cast<const char*>(found);
        // A quote is escaped by an odd number of backslashes before it.
        const char* back = quote;
        while (back > p && back[-1] == '\\') {
            --back;
        }
        if ((quote - back) % 2 == 0) {
            return quote;
        }
        p = quote + 1;
    }
    return end;
}

// A container counts itself and one for each separator between its elements, as the text
// count does; members are counted with their values.
qint64 containerCount(const QJsonValue& value)
{
    qint64 count = 0;
    qint64 elements = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        elements = object.size();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            count += containerCount(it.value());
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        elements = array.size();
        for (const QJsonValue& element : array) {
            count += containerCount(element);
        }
    } else {
        return 0;
    }
    return count + 1 + (elements > 0 ? elements - 1 : 0);
}

} // namespace

qint64 jsonElementCount(const QJsonDocument& document)
{
    if (document.isNull()) {
        return 0;
    }
    return 1 + (document.isObject() ? containerCount(document.object()) : containerCount(document.array()));
}

QByteArray jsonUnescaped(const char* begin, const char* end)
{
    if (!std::memchr(begin, '\\', size_t(end - begin))) {
        return QByteArray(begin, int(end - begin));
    }
    QString text;
    const auto hex = [end](const char* at) -> int {
        if (end - at < 4) {
            return -1;
        }
        bool ok = false;
        const int value = QByteArray(at, 4).toInt(&ok, 16);
        return ok ? value : -1;
    };
    const char* p = begin;
    while (p < end) {
        const char* escape = static_cast<const char*>(std::memchr(p, '\\', size_t(end - p)));
        if (!escape) {
            text += QString::fromUtf8(p, int(end - p));
            break;
        }
        text += QString::fromUtf8(p, int(escape - p));
        p = escape + 1;
        if (p >= end) {
            break;
        }
        const char kind = *p++;
        switch (kind) {
        case 'b':
            text += QLatin1Char('\b');
            break;
        case 'f':
            text += QLatin1Char('\f');
            break;
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'u': {
            const int unit = hex(p);
            if (unit < 0) {
                text += QLatin1String("\\u");
                break;
            }
            text += QChar(ushort(unit));
            p += 4;
            break;
        }
        default:
            text += QLatin1Char(kind);
            break; // '"', '\\', '/' and anything else as itself
        }
    }
    return text.toUtf8();
}

namespace {

// A string of the text, between its quotes, looked at where it lies: the walk meets millions
// of names and copies none of them.
struct Span
{
    const char* begin = nullptr;
    const char* end = nullptr;

    bool isSet() const { return begin != nullptr; }
    // Whether a JSON reader sees the word here.
    bool is(const QByteArray& word) const
    {
        if (!isSet()) {
            return false;
        }
        if (!std::memchr(begin, '\\', size_t(end - begin))) {
            return end - begin == word.size() &&
                   std::memcmp(begin, word.constData(), size_t(word.size())) == 0;
        }
        return jsonUnescaped(begin, end) == word;
    }
    QString shown() const
    {
        return isSet() ? QString::fromUtf8(jsonUnescaped(begin, end).left(64)) : QString();
    }
};

qint64 capOf(const QHash<QByteArray, qint64>& caps, const Span& name, qint64 otherwise)
{
    for (auto it = caps.cbegin(); it != caps.cend(); ++it) {
        if (name.is(it.key())) {
            return it.value();
        }
    }
    return otherwise;
}

} // namespace

std::optional<JsonPastBounds> jsonPastBounds(const QByteArray& json, const JsonBounds& bounds)
{
    static const QByteArray Uri = QByteArrayLiteral("uri");
    static const QByteArray Content = QByteArrayLiteral("content");
    struct Level
    {
        bool object = false;
        bool expectName = false;
        bool empty = true;
        // A list that is its envelope's "content"; an object's value after the name "uri".
        bool content = false;
        bool uriNext = false;
        qint64 elements = 0;
        qint64 cap = 0;
        Span name;
        // An object's "uri" and the length of its "content" list, once met.
        Span uri;
        qint64 contentElements = -1;
    };
    std::vector<Level> levels;
    Span lastName;
    std::vector<std::pair<QByteArray, qint64>> envelopesLeft;
    for (auto it = bounds.envelopeCaps.cbegin(); it != bounds.envelopeCaps.cend(); ++it) {
        envelopesLeft.emplace_back(it.key(), it.value());
    }
    const char* p = json.constData();
    const char* const end = p + json.size();
    const auto listName = [](const Level& list) {
        QString name = list.name.shown();
        if (list.content && list.uri.isSet()) {
            name += QStringLiteral(" (%1)").arg(list.uri.shown());
        }
        return JsonPastBounds{name, false};
    };
    // An envelope whose content list is longer than its uri allows.
    const auto contentPastCap = [&bounds](const Level& object) -> std::optional<JsonPastBounds> {
        if (!object.uri.isSet() || object.contentElements < 0 ||
            object.contentElements <= capOf(bounds.contentCaps, object.uri, bounds.otherwise)) {
            return std::nullopt;
        }
        return JsonPastBounds{QStringLiteral("content (%1)").arg(object.uri.shown()), false};
    };
    const auto startElement = [&levels]() -> const Level* {
        if (levels.empty() || levels.back().object) {
            return nullptr;
        }
        Level& list = levels.back();
        if (list.empty) {
            list.empty = false;
            list.elements = 1;
        }
        return list.elements > list.cap ? &list : nullptr;
    };
    while (p < end) {
        const char c = *p++;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ':') {
            continue;
        }
        if (c == ']' || c == '}') {
            if (levels.empty()) {
                continue;
            }
            const Level closed = levels.back();
            levels.pop_back();
            if (closed.content && !levels.empty()) {
                levels.back().contentElements = closed.empty ? 0 : closed.elements;
                if (const auto past = contentPastCap(levels.back())) {
                    return past;
                }
            }
            continue;
        }
        if (c == ',') {
            if (!levels.empty()) {
                Level& level = levels.back();
                if (level.object) {
                    level.expectName = true;
                    level.uriNext = false;
                } else if (++level.elements > level.cap) {
                    return listName(level);
                }
            }
            continue;
        }
        const bool isName = c == '"' && !levels.empty() && levels.back().expectName;
        if (!isName) {
            if (const Level* past = startElement()) {
                return listName(*past);
            }
        }
        if (c == '"') {
            const char* close = endOfString(p, end);
            if (isName) {
                Level& object = levels.back();
                object.expectName = false;
                lastName = Span{p, close};
                object.uriNext = lastName.is(Uri);
            } else if (!levels.empty() && levels.back().object && levels.back().uriNext) {
                Level& object = levels.back();
                object.uri = Span{p, close};
                object.uriNext = false;
                if (const auto past = contentPastCap(object)) {
                    return past;
                }
                for (auto& [uri, left] : envelopesLeft) {
                    if (object.uri.is(uri) && --left < 0) {
                        return JsonPastBounds{QStringLiteral("more than %1 envelopes of %2")
                                                  .arg(bounds.envelopeCaps.value(uri))
                                                  .arg(QString::fromUtf8(uri)),
                                              false};
                    }
                }
            }
            p = close < end ? close + 1 : end;
        } else if (c == '{' || c == '[') {
            if (levels.size() >= size_t(bounds.maximumDepth)) {
                return JsonPastBounds{QStringLiteral("nesting deeper than %1").arg(bounds.maximumDepth),
                                      true};
            }
            if (!levels.empty() && levels.back().object) {
                levels.back().uriNext = false;
            }
            if (c == '{') {
                levels.push_back(Level{true, true, true, false, false, 0, 0, {}, {}, -1});
                continue;
            }
            // A list in an object is named by its member; one in a list has no name. An
            // envelope's content list is held to its uri's cap once the uri is known.
            const Level* holder = !levels.empty() && levels.back().object ? &levels.back() : nullptr;
            const Span name = holder ? lastName : Span();
            const bool content = holder && name.is(Content);
            qint64 cap = holder ? capOf(bounds.listCaps, name, bounds.otherwise) : bounds.otherwise;
            const Span uri = content ? holder->uri : Span();
            if (uri.isSet()) {
                cap = capOf(bounds.contentCaps, uri, bounds.otherwise);
            }
            levels.push_back(Level{false, false, true, content, false, 0, cap, name, uri, -1});
        }
    }
    return std::nullopt;
}

QStringList jsonDuplicateMembers(const QByteArray& json, int limit, int maximumDepth)
{
    struct Level
    {
        bool object = false;
        bool expectName = false;
        QSet<QByteArray> names;
    };
    QStringList duplicates;
    std::vector<Level> levels;
    // Levels past the bound are counted, not looked into.
    qint64 deeper = 0;
    const char* p = json.constData();
    const char* const end = p + json.size();
    while (p < end && duplicates.size() < limit) {
        const char c = *p++;
        if (c == '{' || c == '[') {
            if (deeper > 0 || levels.size() >= size_t(maximumDepth)) {
                ++deeper;
            } else {
                levels.push_back(Level{c == '{', c == '{', {}});
            }
        } else if (c == '}' || c == ']') {
            if (deeper > 0) {
                --deeper;
            } else if (!levels.empty()) {
                levels.pop_back();
            }
        } else if (c == ',') {
            if (deeper == 0 && !levels.empty() && levels.back().object) {
                levels.back().expectName = true;
            }
        } else if (c == '"') {
            const char* close = endOfString(p, end);
            if (deeper == 0 && !levels.empty() && levels.back().expectName) {
                Level& level = levels.back();
                level.expectName = false;
                const QByteArray name = jsonUnescaped(p, close);
                if (level.names.contains(name)) {
                    const QString shown = QString::fromUtf8(name.left(64));
                    if (!duplicates.contains(shown)) {
                        duplicates << shown;
                    }
                } else {
                    level.names.insert(name);
                }
            }
            p = close < end ? close + 1 : end;
        }
    }
    return duplicates;
}

qint64 jsonElementCount(const QByteArray& json, qint64 limit)
{
    // Every element but the first follows a ',' or opens a container; text inside strings
    // does not count, so strings are skipped to their closing quote.
    const char* p = json.constData();
    const char* const end = p + json.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) {
        ++p;
    }
    qint64 count = p < end ? 1 : 0;
    while (p < end && count <= limit) {
        const char c = *p++;
        if (c == ',' || c == '[' || c == '{') {
            ++count;
        } else if (c == '"') {
            while (p < end) {
                const void* found = std::memchr(p, '"', size_t(end - p));
                if (!found) {
                    p = end;
                    break;
                }
                const char* quote = static_cast<const char*>(found);
                // A quote is escaped by an odd number of backslashes before it.
                const char* back = quote;
                while (back > p && back[-1] == '\\') {
                    --back;
                }
                p = quote + 1;
                if ((quote - back) % 2 == 0) {
                    break;
                }
            }
        }
    }
    return count;
}

} // namespace qel::persistence
