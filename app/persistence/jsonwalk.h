#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace qel::persistence {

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
    // The elements the whole text may hold, counted as jsonElementCount() counts them; no
    // bound when negative.
    qint64 maximumElements = -1;
    // The blanks between the text's tokens: at most these per element met so far and a fixed
    // allowance on top, so that blank text costs no more than the elements it lays out; no
    // bound when negative.
    qint64 blanksPerElement = -1;
    qint64 blankAllowance = 0;
    // Lists counted together, wherever their envelopes stand: the elements of every list under
    // `member` in the content of an envelope of `uri` (the rows of all data tables), at most
    // `cap` in the whole document. Each is counted once its envelope's uri and its list are
    // both met, in whichever order they come; no such count when the uri is empty.
    struct SharedLists
    {
        QByteArray uri;
        QByteArray member;
        qint64 cap = 0;
    };
    SharedLists sharedLists;
};

// What of a JSON text lies past its bounds: for the log, the first list that holds more
// elements than its cap allows (named by its member, and by its envelope's uri for a
// "content" list), more elements than the text may hold, or nesting deeper than the bound,
// which no writer of such documents makes.
struct JsonPastBounds
{
    QString what;
    bool tooDeep = false;
};

// The walk of a JSON text before its parse, taken on the text as it comes, piece by piece:
// a document the reader would refuse is refused at the first thing past its bounds, before
// the rest of it is unpacked or read, at a cost that grows with the text taken alone, and
// without holding the text. Names are compared as a JSON reader sees them, escapes undone.
// The text is not checked for being JSON; the parse does that.
class JsonWalk
{
public:
    explicit JsonWalk(const JsonBounds& bounds);

    // Walks the next piece of the text; false once the text is past its bounds, after which
    // nothing more is taken.
    bool take(const char* data, qint64 size);
    bool take(const QByteArray& piece) { return take(piece.constData(), piece.size()); }

    // The first thing of the text past its bounds; nothing while the text keeps them.
    const std::optional<JsonPastBounds>& pastBounds() const { return m_past; }
    // The elements of the text taken so far, as jsonElementCount() counts them.
    qint64 elements() const { return m_elements; }
    // The bytes of the text walked, up to the first thing past its bounds.
    qint64 bytesTaken() const { return m_taken; }

private:
    // A name or a uri of the text, copied as stored (escapes kept) up to a length no name
    // the walk looks for comes near; a longer one is no name it looks for.
    struct Name
    {
        QByteArray stored;
        bool cut = false;
        bool isSet = false;

        bool is(const QByteArray& word) const;
        QString shown() const;
    };
    struct Level
    {
        bool object = false;
        bool expectName = false;
        bool empty = true;
        // A list or an object that is its envelope's "content"; an object's value after the
        // name "uri".
        bool content = false;
        bool uriNext = false;
        qint64 elements = 0;
        qint64 cap = 0;
        Name name;
        // An object's "uri" and the length of its "content" list, once met.
        Name uri;
        qint64 contentElements = -1;
        // An object's list under the shared member, and an envelope's in its content object,
        // once met.
        qint64 sharedElements = -1;
        qint64 contentSharedElements = -1;
    };
    enum class Capture
    {
        Nothing,
        MemberName,
        Uri
    };

    bool refuse(const QString& what, bool tooDeep = false);
    bool blankTaken();
    bool countElement();
    qint64 capOf(const QHash<QByteArray, qint64>& caps, const Name& name) const;
    bool contentPastCap(const Level& object);
    bool sharedPastCap(const Level& envelope, qint64 elements);
    bool startElement();
    bool stringEnded();
    bool open(char bracket);
    bool close();
    bool separator();

    JsonBounds m_bounds;
    std::vector<Level> m_levels;
    std::vector<std::pair<QByteArray, qint64>> m_envelopesLeft;
    Name m_lastName;
    std::optional<JsonPastBounds> m_past;
    qint64 m_elements = 0;
    qint64 m_sharedElements = 0;
    qint64 m_blanks = 0;
    qint64 m_taken = 0;
    int m_nameLimit = 0;
    // A string that continues into the next piece, and what of it is kept.
    bool m_inString = false;
    bool m_escaped = false;
    Capture m_capture = Capture::Nothing;
    Name m_captured;
};

} // namespace qel::persistence
