/*
 * Walks JSON text piece by piece without parsing it, following only strings, brackets, commas and
 * blanks, and stops at the first bound of JsonBounds the text passes. take() drives a byte loop.
 * Quoted text is skipped in runs with memchr, while member names and uri values are copied into a
 * Name of at most m_nameLimit bytes. Brackets push and pop a Level stack through open() and
 * close(), and commas go through separator(). Every check fails through refuse(), which records
 * the first JsonPastBounds, after which take() accepts nothing more. An envelope's content and
 * shared-list counts are checked once both its uri and its list are met, in either order.
 */
#include "persistence/jsonwalk.h"

#include "persistence/jsonelements.h"

#include <algorithm>
#include <cstring>

namespace qel::persistence {

namespace {

// The member names the walk looks for: the string after "uri" is captured, and a list or object
// under "content" is held to its envelope's cap.
const QByteArray Uri = QByteArrayLiteral("uri");
const QByteArray Content = QByteArrayLiteral("content");

// The longest stored spelling of a word: every character written as a six-byte escape.
int longestSpelling(const QHash<QByteArray, qint64>& caps, int longest)
{
    for (auto it = caps.cbegin(); it != caps.cend(); ++it) {
        longest = std::max(longest, 6 * int(it.key().size()));
    }
    return longest;
}

} // namespace

bool JsonWalk::Name::is(const QByteArray& word) const
{
    // A cut name is longer than any spelling of a word looked for, so it matches none.
    if (!isSet || cut) {
        return false;
    }
    // Without a backslash the stored bytes are the name as the parser sees it, so no unescaping is
    // needed.
    if (!stored.contains('\\')) {
        return stored == word;
    }
    return jsonUnescaped(stored.constData(), stored.constData() + stored.size()) == word;
}

QString JsonWalk::Name::shown() const
{
    if (!isSet) {
        return {};
    }
    // For log text only: at most 64 bytes of the unescaped name.
    return QString::fromUtf8(jsonUnescaped(stored.constData(), stored.constData() + stored.size()).left(64));
}

JsonWalk::JsonWalk(const JsonBounds& bounds)
    : m_bounds(bounds)
{
    // Counted down in stringEnded() as envelopes of each uri are met; the walk refuses once a
    // count drops below zero.
    for (auto it = bounds.envelopeCaps.cbegin(); it != bounds.envelopeCaps.cend(); ++it) {
        m_envelopesLeft.emplace_back(it.key(), it.value());
    }
    // Names are kept as long as the longest spelling of a word looked for, so that a name
    // that runs on for megabytes costs no more than that.
    int longest = 6 * int(Content.size());
    longest = longestSpelling(bounds.listCaps, longest);
    longest = longestSpelling(bounds.contentCaps, longest);
    longest = longestSpelling(bounds.envelopeCaps, longest);
    longest = std::max(longest, 6 * int(bounds.sharedLists.member.size()));
    m_nameLimit = std::max(longest, 6 * int(bounds.sharedLists.uri.size()));
}

bool JsonWalk::refuse(const QString& what, bool tooDeep)
{
    m_past = JsonPastBounds{what, tooDeep};
    return false;
}

bool JsonWalk::blankTaken()
{
    ++m_blanks;
    // With 2 blanks per element and an allowance of 100, text with 10 elements so far may hold 120
    // blanks, and the 121st is refused.
    if (m_bounds.blanksPerElement < 0 ||
        m_blanks <= m_bounds.blankAllowance + m_elements * m_bounds.blanksPerElement) {
        return true;
    }
    return refuse(QStringLiteral("more blank text than its %1 elements are laid out with").arg(m_elements));
}

bool JsonWalk::countElement()
{
    ++m_elements;
    if (m_bounds.maximumElements >= 0 && m_elements > m_bounds.maximumElements) {
        return refuse(QStringLiteral("more than %1 JSON elements").arg(m_bounds.maximumElements));
    }
    return true;
}

qint64 JsonWalk::capOf(const QHash<QByteArray, qint64>& caps, const Name& name) const
{
    for (auto it = caps.cbegin(); it != caps.cend(); ++it) {
        if (name.is(it.key())) {
            return it.value();
        }
    }
    // An unset or cut name matches no key and gets the general cap.
    return m_bounds.otherwise;
}

// An envelope whose content list is longer than its uri allows.
bool JsonWalk::contentPastCap(const Level& object)
{
    // Passes while either the uri or the closed list's length is still unknown. close() and
    // stringEnded() both call this, so the check runs when the second of the two is met.
    if (!object.uri.isSet || object.contentElements < 0 ||
        object.contentElements <= capOf(m_bounds.contentCaps, object.uri)) {
        return true;
    }
    return refuse(QStringLiteral("content (%1)").arg(object.uri.shown()));
}

// The shared lists' elements past their cap once an envelope's are counted.
bool JsonWalk::sharedPastCap(const Level& envelope, qint64 elements)
{
    const JsonBounds::SharedLists& shared = m_bounds.sharedLists;
    if (shared.uri.isEmpty() || !envelope.uri.is(shared.uri)) {
        return true;
    }
    // Summed over the whole document, not per envelope.
    m_sharedElements += elements;
    if (m_sharedElements <= shared.cap) {
        return true;
    }
    return refuse(QStringLiteral("more than %1 elements in all of the \"%2\" lists of %3")
                      .arg(shared.cap)
                      .arg(QString::fromUtf8(shared.member), QString::fromUtf8(shared.uri)));
}

namespace {

template<typename Level>
QString listName(const Level& list)
{
    QString name = list.name.shown();
    if (list.content && list.uri.isSet) {
        name += QStringLiteral(" (%1)").arg(list.uri.shown());
    }
    return name;
}

} // namespace

bool JsonWalk::startElement()
{
    // Only list elements are counted against a cap; members of an object are counted by
    // separator().
    if (m_levels.empty() || m_levels.back().object) {
        return true;
    }
    Level& list = m_levels.back();
    // The first element makes the count 1, and each comma adds one in separator(). An empty list
    // never gets here and counts 0 in close().
    if (list.empty) {
        list.empty = false;
        list.elements = 1;
    }
    return list.elements <= list.cap || refuse(listName(list));
}

bool JsonWalk::stringEnded()
{
    const Capture capture = m_capture;
    m_capture = Capture::Nothing;
    if (capture == Capture::Nothing) {
        return true;
    }
    Level& object = m_levels.back();
    if (capture == Capture::MemberName) {
        m_lastName = std::move(m_captured);
        // Marks the next string value of this object as its uri.
        object.uriNext = m_lastName.is(Uri);
        return true;
    }
    object.uri = std::move(m_captured);
    object.uriNext = false;
    // Lists closed before the uri was known are checked now against that uri's caps.
    if (!contentPastCap(object) ||
        (object.contentSharedElements >= 0 && !sharedPastCap(object, object.contentSharedElements))) {
        return false;
    }
    for (auto& [uri, left] : m_envelopesLeft) {
        // With a cap of 3, the fourth envelope of that uri takes the count to -1 and is refused.
        if (object.uri.is(uri) && --left < 0) {
            return refuse(QStringLiteral("more than %1 envelopes of %2")
                              .arg(m_bounds.envelopeCaps.value(uri))
                              .arg(QString::fromUtf8(uri)));
        }
    }
    return true;
}

bool JsonWalk::open(char bracket)
{
    // With a bound of 2, the third nested bracket is refused; a negative bound refuses the first
    // bracket.
    if (m_levels.size() >= size_t(std::max(0, m_bounds.maximumDepth))) {
        return refuse(QStringLiteral("nesting deeper than %1").arg(m_bounds.maximumDepth), true);
    }
    if (!m_levels.empty() && m_levels.back().object) {
        // A bracket after "uri" means the uri is no string, so nothing is captured for it.
        m_levels.back().uriNext = false;
    }
    Level level;
    const Level* holder = !m_levels.empty() && m_levels.back().object ? &m_levels.back() : nullptr;
    if (bracket == '{') {
        level.object = true;
        level.expectName = true;
        // Such an object hands its shared-list count to its envelope when it closes.
        level.content = holder && m_lastName.is(Content);
        m_levels.push_back(std::move(level));
        return true;
    }
    // A list in an object is named by its member; one in a list has no name. An envelope's
    // content list is held to its uri's cap once the uri is known.
    if (holder) {
        level.name = m_lastName;
        level.content = level.name.is(Content);
        level.cap = capOf(m_bounds.listCaps, level.name);
        if (level.content && holder->uri.isSet) {
            level.uri = holder->uri;
            level.cap = capOf(m_bounds.contentCaps, level.uri);
        }
    } else {
        // A list directly inside a list has no member name and gets the general cap.
        level.cap = m_bounds.otherwise;
    }
    m_levels.push_back(std::move(level));
    return true;
}

bool JsonWalk::close()
{
    if (m_levels.empty()) {
        return true;
    }
    // Moved out before the pop, since pop_back destroys the back element.
    const Level closed = std::move(m_levels.back());
    m_levels.pop_back();
    if (m_levels.empty()) {
        return true;
    }
    Level& holder = m_levels.back();
    if (closed.object) {
        // An envelope's content object hands its shared list on; the envelope counts it once
        // its uri is known too.
        if (!closed.content || closed.sharedElements < 0) {
            return true;
        }
        holder.contentSharedElements = closed.sharedElements;
        // If the envelope's uri is not yet met, the count is kept in contentSharedElements and
        // checked in stringEnded().
        return !holder.uri.isSet || sharedPastCap(holder, closed.sharedElements);
    }
    // An empty list keeps elements at 0 and empty set, so both give 0.
    const qint64 elements = closed.empty ? 0 : closed.elements;
    if (closed.content) {
        holder.contentElements = elements;
        return contentPastCap(holder);
    }
    if (!m_bounds.sharedLists.member.isEmpty() && closed.name.is(m_bounds.sharedLists.member)) {
        holder.sharedElements = elements;
    }
    return true;
}

bool JsonWalk::separator()
{
    // Each comma and each opening bracket adds one to the text's element count.
    if (!countElement()) {
        return false;
    }
    if (m_levels.empty()) {
        return true;
    }
    Level& level = m_levels.back();
    if (level.object) {
        level.expectName = true;
        level.uriNext = false;
        return true;
    }
    // With cap 2, the comma before a third element raises the count to 3 and the list is refused.
    return ++level.elements <= level.cap || refuse(listName(level));
}

bool JsonWalk::take(const char* data, qint64 size)
{
    if (m_past) {
        return false;
    }
    const char* p = data;
    const char* const end = data + size;
    // Copies at most m_nameLimit bytes of the string being captured. Once more is offered than
    // fits, the name is marked cut and later bytes are dropped.
    const auto keep = [this](const char* from, const char* to) {
        if (m_capture == Capture::Nothing || m_captured.cut) {
            return;
        }
        const qint64 room = m_nameLimit - m_captured.stored.size();
        m_captured.stored.append(from, int(std::min<qint64>(room, to - from)));
        m_captured.cut = to - from > room;
    };
    bool within = true;
    while (p < end && within) {
        if (m_inString) {
            // m_escaped persists between pieces, so a backslash at the end of one piece still
            // escapes the first byte of the next.
            if (m_escaped) {
                // The character after a backslash is part of the string, a quote too.
                keep(p, p + 1);
                ++p;
                m_escaped = false;
                continue;
            }
            const char* quote = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
            const char* stop = quote ? quote : end;
            // Only a backslash before the quote matters. An escaped quote is reached through this
            // backslash and taken as an escaped character, so it never ends the string.
            const char* backslash = static_cast<const char*>(std::memchr(p, '\\', size_t(stop - p)));
            if (backslash) {
                keep(p, backslash + 1);
                p = backslash + 1;
                m_escaped = true;
                continue;
            }
            keep(p, stop);
            p = stop;
            if (quote) {
                ++p;
                m_inString = false;
                within = stringEnded();
            }
            continue;
        }
        const char c = *p++;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            within = blankTaken();
            continue;
        }
        // Counts a document that is a lone scalar as one element.
        if (m_elements == 0) {
            m_elements = 1; // the text's first element, whatever it is
        }
        // Colons need no handling; expectName is cleared when the name starts.
        if (c == ':') {
            continue;
        }
        if (c == ']' || c == '}') {
            within = close();
            continue;
        }
        if (c == ',') {
            within = separator();
            continue;
        }
        const bool isName = c == '"' && !m_levels.empty() && m_levels.back().expectName;
        // Every other byte starts or continues a value. Only a list's first element changes its
        // count, so the later bytes of a number or literal do not.
        if (!isName && !startElement()) {
            within = false;
            continue;
        }
        if (c == '"') {
            m_inString = true;
            m_captured = Name();
            m_captured.isSet = true;
            if (isName) {
                m_levels.back().expectName = false;
                m_capture = Capture::MemberName;
            } else if (!m_levels.empty() && m_levels.back().object && m_levels.back().uriNext) {
                m_capture = Capture::Uri;
            } else {
                m_capture = Capture::Nothing;
            }
        } else if (c == '{' || c == '[') {
            within = countElement() && open(c);
        }
    }
    // Bytes after a refusal are not counted, so bytesTaken() stops short of the text's size when
    // the walk ends early.
    m_taken += p - data;
    return within;
}

} // namespace qel::persistence
