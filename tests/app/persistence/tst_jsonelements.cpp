// The walks over stored JSON text that run before the parse: what they refuse, and that they
// see members as the parser does.

#include "persistence/jsonelements.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace qel::persistence;

namespace {

// Small caps, so that each row reaches one with a few bytes of text. The rows below show them at
// work: an "items" list of 4, a PlateModel content list of 2, 3 Measurement envelopes across the
// whole document, 100 for any other list, nesting 8 deep, 200 elements in all, and 5 rows across
// every DataModel's "data" lists.
const JsonBounds Bounds{
    {{QByteArrayLiteral("items"), 4}},
    {{QByteArrayLiteral("com.zelvat.ostrel.PlateModel"), 2}},
    {{QByteArrayLiteral("com.zelvat.ostrel.Measurement"), 3}},
    100,
    8,
    200,
    2 + 4 * 8,
    16,
    {QByteArrayLiteral("com.zelvat.ostrel.DataModel"), QByteArrayLiteral("data"), 5},
};

QByteArray repeated(const QByteArray& element, int count)
{
    // Joins count copies with commas and no brackets. A count of 0 gives empty text, so a caller's
    // '[' + ... + ']' becomes an empty list.
    QByteArrayList list;
    for (int i = 0; i < count; ++i) {
        list << element;
    }
    return list.join(',');
}

// An envelope of the given uri whose content is a list of count copies of element, with its
// members in the given order.
QByteArray envelope(const QByteArray& uri, const QByteArray& element, int count, bool uriFirst)
{
    const QByteArray content = "\"content\":[" + repeated(element, count) + ']';
    const QByteArray named = "\"uri\":\"" + uri + '"';
    // The version member always comes last, so in either order the walk meets the uri and the
    // content as members of an object that is still open.
    return '{' + (uriFirst ? named + ',' + content : content + ',' + named) + ",\"version\":1}";
}

// A table envelope of the given uri whose content object holds rows empty rows under "data".
QByteArray table(const QByteArray& uri, int rows, bool uriFirst)
{
    // Each empty row "[]" is an element of its own, so rows count toward the shared DataModel row
    // cap and toward the element total.
    const QByteArray content =
        "\"content\":{\"name\":\"T\",\"data\":[" + repeated("[]", rows) + "],\"type\":0}";
    const QByteArray named = "\"uri\":\"" + uri + '"';
    return '{' + (uriFirst ? named + ',' + content : content + ',' + named) + '}';
}

} // namespace

class TestJsonElements : public QObject
{
    Q_OBJECT

private slots:
    void pastBounds_data();
    void pastBounds();
    void membersStoredTwice_data();
    void membersStoredTwice();
};

void TestJsonElements::pastBounds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("past");
    QTest::addColumn<bool>("tooDeep");

    // The plate's wells list of 3 adds elements to each copy but stays far below the cap of 100 on
    // other lists.
    const QByteArray plate = "{\"uri\":\"com.zelvat.ostrel.Plate\",\"content\":{\"wells\":[1,2,3]}}";
    const QByteArray plates = "com.zelvat.ostrel.PlateModel";
    // Two copies are exactly at the PlateModel cap. The next rows add a third, with the uri after
    // and then before the list, so the walk must keep the list's count until it knows the
    // envelope's uri.
    QTest::newRow("plates at the cap") << envelope(plates, plate, 2, false) << QString() << false;
    QTest::newRow("plates past the cap, uri after the list")
        << envelope(plates, plate, 3, false) << "content (com.zelvat.ostrel.PlateModel)" << false;
    QTest::newRow("plates past the cap, uri before the list")
        << envelope(plates, plate, 3, true) << "content (com.zelvat.ostrel.PlateModel)" << false;
    QTest::newRow("plates past the cap, uri spelled with an escape")
        << envelope(plates, plate, 3, true).replace("\"uri\"", "\"u\\u0072i\"")
        << "content (com.zelvat.ostrel.PlateModel)" << false;
    // The refusal still comes from inside an outer list, and it names the content list that went
    // past its cap.
    QTest::newRow("plates past the cap in a list of envelopes")
        << '[' + envelope(plates, plate, 1, false) + ',' + envelope(plates, plate, 3, false) + ']'
        << "content (com.zelvat.ostrel.PlateModel)" << false;
    QTest::newRow("a content list of another uri")
        << envelope("com.zelvat.ostrel.Other", plate, 3, false) << QString() << false;
    const QByteArray readout = "{\"content\":{\"values\":[1,2]},\"uri\":\"com.zelvat.ostrel.Measurement\"}";
    // 2 + 1 = 3 Measurement envelopes across two lists meet the cap of 3 without passing it.
    QTest::newRow("envelopes of a uri at the cap, in two lists")
        << "[{\"a\":[" + repeated(readout, 2) + "]},{\"b\":[" + readout + "]}]" << QString() << false;
    // 2 + 2 = 4 passes the cap, so this count runs over the whole document and not per list.
    QTest::newRow("envelopes of a uri past the cap, in two lists")
        << "[[" + repeated(readout, 2) + "],[" + repeated(readout, 2) + "]]"
        << "more than 3 envelopes of com.zelvat.ostrel.Measurement" << false;
    // The escape sits inside the uri's value, and the decoded value still counts toward the cap.
    QTest::newRow("envelopes of a uri past the cap, spelled with an escape")
        << "[" + repeated(QByteArray(readout).replace("ostrel", "\\u006fstrel"), 4) + "]"
        << "more than 3 envelopes of com.zelvat.ostrel.Measurement" << false;
    // The rows of all tables together, wherever the tables stand and whichever comes first in
    // each, the uri or the content.
    const QByteArray tables = "com.zelvat.ostrel.DataModel";
    const QString rows = "more than 5 elements in all of the \"data\" lists of com.zelvat.ostrel.DataModel";
    // 2 + 3 = 5 rows across two tables is exactly at the shared cap; the next row's 3 + 3 = 6
    // passes it.
    QTest::newRow("rows of all tables at the cap")
        << "[" + table(tables, 2, false) + ',' + table(tables, 3, true) + ']' << QString() << false;
    QTest::newRow("rows of all tables past the cap, uri after the content")
        << "[" + table(tables, 3, false) + ',' + table(tables, 3, false) + ']' << rows << false;
    QTest::newRow("rows of all tables past the cap, uri before the content")
        << "[" + table(tables, 3, true) + ",{\"x\":" + table(tables, 3, true) + "}]" << rows << false;
    // One table of 6 rows passes the shared cap on its own.
    QTest::newRow("rows of all tables past the cap in one table") << table(tables, 6, false) << rows << false;
    QTest::newRow("lists of the member in envelopes of another uri")
        << "[" + table("com.zelvat.ostrel.Other", 3, false) + ',' + table(tables, 3, true) + ']' << QString()
        << false;
    // Here the "data" list stands beside the uri and not under "content", so its 6 values are not
    // rows. It also stays under the cap of 100 on other lists.
    QTest::newRow("lists of the member outside the content")
        << "[{\"uri\":\"" + tables + "\",\"data\":[" + repeated("1", 6) + "]}]" << QString() << false;
    QTest::newRow("a list past its member's cap") << "{\"items\":[" + repeated("{}", 5) + "]}"
                                                  << "items" << false;
    // 101 values pass the cap of 100 that holds for any list with no cap of its own.
    QTest::newRow("any other list past the cap") << "{\"values\":[" + repeated("1", 101) + "]}"
                                                 << "values" << false;
    // Eight levels pass. A ninth is refused and marked tooDeep, whether the levels are lists or
    // objects.
    QTest::newRow("nesting at the bound") << QByteArray(8, '[') + QByteArray(8, ']') << QString() << false;
    QTest::newRow("nesting past the bound")
        << QByteArray(9, '[') + QByteArray(9, ']') << "nesting deeper than 8" << true;
    QTest::newRow("objects nested past the bound")
        << QByteArray("{\"a\":").repeated(9) + "1" + QByteArray(9, '}') << "nesting deeper than 8" << true;
    // A file of nothing but opening brackets: the walk stops at the bound and keeps no more
    // than a record per level.
    QTest::newRow("a million opening brackets")
        << QByteArray(1000000, '[') << "nesting deeper than 8" << true;
    // Brackets inside a string are text and add no nesting.
    QTest::newRow("brackets in a string are text")
        << "{\"name\":\"" + QByteArray(1000, '[') + "\"}" << QString() << false;
    // The escaped quote and backslash keep the member name open, so the brackets in it are text
    // and the "uri" member after it is still found.
    QTest::newRow("a name with an escaped quote and brackets")
        << envelope(plates, plate, 3, true).replace("\"uri\"", "\"\\\"[{\\\\\":0,\"uri\"")
        << "content (com.zelvat.ostrel.PlateModel)" << false;
    // The refusal names the list by the first 64 characters of its name, not by all 100,000.
    QTest::newRow("a name far longer than any looked for")
        << "{\"" + QByteArray(100000, 'u') + "\":[" + repeated("1", 101) + "]}"
        << QString(64, QLatin1Char('u')) << false;
    // 1 + 60 × 3 = 181 elements, within 200. The next row has 1 + 70 × 3 = 211, past it.
    QTest::newRow("elements within what the text may hold")
        << '[' + repeated("[1,2]", 60) + ']' << QString() << false;
    QTest::newRow("more elements than the text may hold")
        << '[' + repeated("[1,2]", 70) + ']' << "more than 200 JSON elements" << false;
    // Blank text costs the parse as much as elements do: it may lay the elements out, no more.
    QTest::newRow("indented elements")
        << "[\n" + repeated("  [\n    1,\n    2\n  ]", 30) + "\n]" << QString() << false;
    // "[1]" holds 2 elements. The 100 blanks after them are more layout than 2 elements are
    // allowed.
    QTest::newRow("blank text past what lays the elements out")
        << "[1]" + QByteArray(100, ' ') << "more blank text than its 2 elements are laid out with" << false;
    // The count in the message is of the elements met before the refusal: the list and its first
    // number.
    QTest::newRow("blank lines between elements")
        << '[' + repeated("1" + QByteArray(100, '\n'), 3) + ']'
        << "more blank text than its 2 elements are laid out with" << false;
    // Blanks inside a string are text, not layout, and cost nothing against the blank allowance.
    QTest::newRow("blanks in a string are text")
        << "[\"" + QByteArray(1000, ' ') + "\"]" << QString() << false;
}

void TestJsonElements::pastBounds()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, past);
    QFETCH(bool, tooDeep);

    const auto found = jsonPastBounds(json, Bounds);
    // found names the first bound the text passes; tooDeep is set only when the refusal is for
    // nesting.
    QCOMPARE(found ? found->what : QString(), past);
    QCOMPARE(found && found->tooDeep, tooDeep);
    // Taken piece by piece, as an archive entry unpacks, the walk comes to the same verdict
    // wherever the pieces end: inside a name, an escape or a number.
    for (const int piece : {1, 2, 7, 4096}) {
        // A fresh walk for each piece size. Pieces of 1, 2 and 7 bytes end inside names, escapes
        // and numbers, so the walk must carry its state across calls to take.
        JsonWalk walk(Bounds);
        bool within = true;
        for (int at = 0; at < json.size() && within; at += piece) {
            within = walk.take(json.constData() + at, qMin(piece, json.size() - at));
        }
        QCOMPARE(within, past.isEmpty());
        QCOMPARE(walk.pastBounds() ? walk.pastBounds()->what : QString(), past);
        if (within) {
            // A walk that stays within its bounds has taken every byte, and it counts elements as
            // jsonElementCount does on the whole text.
            QCOMPARE(walk.bytesTaken(), qint64(json.size()));
            QCOMPARE(walk.elements(), jsonElementCount(json, Bounds.maximumElements));
        } else {
            // Nothing is taken past the first thing out of bounds.
            const qint64 taken = walk.bytesTaken();
            // After a refusal, taking the whole text again is refused and bytesTaken does not
            // move: the walk stays stopped where it was.
            QVERIFY(taken <= json.size());
            QVERIFY(!walk.take(json));
            QCOMPARE(walk.bytesTaken(), taken);
        }
    }
}

void TestJsonElements::membersStoredTwice_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("named");

    QTest::newRow("once each") << QByteArray("{\"sourceRow\":1,\"sourceColumn\":2}") << QStringList();
    QTest::newRow("twice, spelled alike")
        << QByteArray("{\"sourceRow\":1,\"sourceRow\":2}") << QStringList{"sourceRow"};
    QTest::newRow("twice, once with an escaped capital")
        << QByteArray("{\"sourceRow\":1,\"source\\u0052ow\":2}") << QStringList{"sourceRow"};
    QTest::newRow("twice, once with an escaped underscore")
        << QByteArray("{\"integration_time\":1,\"integration\\u005ftime\":2}")
        << QStringList{"integration_time"};
    QTest::newRow("twice, with a lower-case escape and an escaped slash")
        << QByteArray("{\"a/b\":1,\"a\\/\\u0062\":2}") << QStringList{"a/b"};
    // The surrogate-pair escape decodes to the same character as the raw UTF-8 bytes of the first
    // name.
    QTest::newRow("twice, beyond the basic plane")
        << QByteArray("{\"\xF0\x9F\x98\x80\":1,\"\\ud83d\\ude00\":2}") << QStringList{"\xF0\x9F\x98\x80"};
    QTest::newRow("alike in different objects") << QByteArray("[{\"a\":1},{\"a\":2}]") << QStringList();
    // "a\"" and "a" are different names, so nothing is stored twice.
    QTest::newRow("an escaped quote is part of the name")
        << QByteArray("{\"a\\\"\":1,\"a\":2}") << QStringList();
}

void TestJsonElements::membersStoredTwice()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, named);

    // Names each member name met twice in one object, compared after escapes are decoded.
    QCOMPARE(jsonDuplicateMembers(json, 10, 8), named);
    // The parser sees the same: it keeps one member where the walk names a name twice.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    QVERIFY(!document.isNull());
    // The parser keeps one member of each name stored twice, so the parsed document has fewer
    // elements than the text exactly when the walk names a duplicate.
    QCOMPARE(jsonElementCount(document) < jsonElementCount(json, 1000), !named.isEmpty());
}

QTEST_GUILESS_MAIN(TestJsonElements)
#include "tst_jsonelements.moc"
