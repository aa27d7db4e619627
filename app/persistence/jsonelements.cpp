#include "persistence/jsonelements.h"

#include <cstring>

namespace qel::persistence {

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
