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

std::optional<QString> jsonListPastCap(const QByteArray& json, const QHash<QByteArray, qint64>& caps,
                                       qint64 otherwise)
{
    struct Level
    {
        bool object = false;
        bool expectName = false;
        bool empty = true;
        qint64 elements = 0;
        qint64 cap = 0;
        QByteArray name;
    };
    std::vector<Level> levels;
    QByteArray lastName;
    const char* p = json.constData();
    const char* const end = p + json.size();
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
            if (!levels.empty()) {
                levels.pop_back();
            }
            continue;
        }
        if (c == ',') {
            if (!levels.empty()) {
                Level& level = levels.back();
                if (level.object) {
                    level.expectName = true;
                } else if (++level.elements > level.cap) {
                    return QString::fromUtf8(level.name.left(64));
                }
            }
            continue;
        }
        const bool isName = c == '"' && !levels.empty() && levels.back().expectName;
        if (!isName) {
            if (const Level* past = startElement()) {
                return QString::fromUtf8(past->name.left(64));
            }
        }
        if (c == '"') {
            const char* close = endOfString(p, end);
            if (isName) {
                levels.back().expectName = false;
                lastName = QByteArray(p, int(close - p));
            }
            p = close < end ? close + 1 : end;
        } else if (c == '{') {
            levels.push_back(Level{true, true, true, 0, 0, {}});
        } else if (c == '[') {
            // A list in an object is named by its member; one in a list has no name.
            const bool named = !levels.empty() && levels.back().object;
            const QByteArray name = named ? lastName : QByteArray();
            levels.push_back(
                Level{false, false, true, 0, named ? caps.value(name, otherwise) : otherwise, name});
        }
    }
    return std::nullopt;
}

QStringList jsonDuplicateMembers(const QByteArray& json, int limit)
{
    struct Level
    {
        bool object = false;
        bool expectName = false;
        QSet<QByteArray> names;
    };
    QStringList duplicates;
    std::vector<Level> levels;
    const char* p = json.constData();
    const char* const end = p + json.size();
    while (p < end && duplicates.size() < limit) {
        const char c = *p++;
        if (c == '{' || c == '[') {
            levels.push_back(Level{c == '{', c == '{', {}});
        } else if (c == '}' || c == ']') {
            if (!levels.empty()) {
                levels.pop_back();
            }
        } else if (c == ',') {
            if (!levels.empty() && levels.back().object) {
                levels.back().expectName = true;
            }
        } else if (c == '"') {
            const char* close = endOfString(p, end);
            if (!levels.empty() && levels.back().expectName) {
                Level& level = levels.back();
                level.expectName = false;
                const QByteArray name(p, int(close - p));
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
