/*
 * Works on JSON held as raw bytes without building a document: counting elements, finding member
 * names repeated within one object, and unescaping a string's bytes. The byte scanners skip each
 * string to its closing quote, so brackets, commas and quotes inside strings are never taken for
 * structure. jsonElementCount has two forms, one for a parsed document and one for text, that give
 * the same number for the same JSON, so a count taken from the text can be checked against the
 * parsed document.
 */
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
        // Walks back over the run of backslashes: for a\"b" the first quote has one before it and
        // is skipped, and the second, with none, is returned.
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
    // For [1,[2,3]] the inner array gives 0+1+1 = 2 and the outer gives 2+1+1 = 4.
    return count + 1 + (elements > 0 ? elements - 1 : 0);
}

} // namespace

qint64 jsonElementCount(const QJsonDocument& document)
{
    if (document.isNull()) {
        return 0;
    }
    // The leading 1 is the document itself, matching the text count's first element: [1,2,3] gives
    // 1+(0+1+2) = 4, and the text gives 1, then 1 for '[' and 2 for the commas.
    return 1 + (document.isObject() ? containerCount(document.object()) : containerCount(document.array()));
}

QByteArray jsonUnescaped(const char* begin, const char* end)
{
    // Without a backslash the bytes are returned as they stand, with no round trip through UTF-16.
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
        // A backslash at the very end is dropped.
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

std::optional<JsonPastBounds> jsonPastBounds(const QByteArray& json, const JsonBounds& bounds)
{
    // Takes the whole text in one call and returns what the walk reports.
    JsonWalk walk(bounds);
    walk.take(json);
    return walk.pastBounds();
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
    // Stops scanning once limit different names are found.
    while (p < end && duplicates.size() < limit) {
        const char c = *p++;
        if (c == '{' || c == '[') {
            if (deeper > 0 || levels.size() >= size_t(maximumDepth)) {
                ++deeper;
            } else {
                // An object expects a member name right after its '{', an array never does.
                levels.push_back(Level{c == '{', c == '{', {}});
            }
        } else if (c == '}' || c == ']') {
            if (deeper > 0) {
                --deeper;
            } else if (!levels.empty()) {
                levels.pop_back();
            }
        } else if (c == ',') {
            // Only a comma directly in an object starts a new name; commas in arrays, and those
            // inside strings (skipped whole), do not.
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
            // An unclosed string ends the scan.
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
    // Stops once the count passes limit, so a result of limit+1 means more than limit, and the
    // rest of a long text is not read.
    while (p < end && count <= limit) {
        const char c = *p++;
        // For [1,2] this gives 1, then 2 at '[' and 3 at ',', the same as the document count.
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
