// Documents past what the program makes: text that does not parse, nesting, size, counts and
// lengths of lists, refused before or while the document is read.

#include "tst_hostilefiles.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/platemodel.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/compoundplatevalidator.h"
#include "hostilefilesupport.h"
#include "persistence/jsonelements.h"
#include "persistence/ostrelpersistor.h"
#include "testtime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <QtTest>

#include <optional>

using namespace persistencetest;
using qel::persistence::jsonElementCount;

namespace {

// Replaces the content of the first envelope of type uri below object; true when one was found.
bool replaceContentOf(QJsonObject& object, const QString& uri, const QJsonValue& content)
{
    QJsonValue value(object);
    if (!changeContentIn(value, uri, [&content](const QJsonValue&) { return content; })) {
        return false;
    }
    object = value.toObject();
    return true;
}

// What the walk names for a document whose tables hold more rows together than it reads.
QString rowsInAll()
{
    return QStringLiteral("more than %1 elements in all of the \"data\" lists of com.zelvat.ostrel.DataModel")
        .arg(DataCollectionModel::MaximumStoredRowsInAll);
}

} // namespace

void TestHostileFiles::unparseableWorkspaceIsLoggedAsSuch()
{
    const QString file = path(QStringLiteral("garbled.qella"));
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"), QByteArray("{ \"uuid\": [1, 2")}})));
    LogCapture log;
    const Loaded loaded = loadFile(file);
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, Damaged);
    QVERIFY2(!LogCapture::matching(QStringLiteral("workspace.json does not parse at offset")).isEmpty(),
             qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
    QCOMPARE(LogCapture::matching(QStringLiteral("uuid")), QStringList());
}

// Text nested past what the program writes is refused by the walk before the parse, which
// keeps a record per level: a file of opening brackets costs no more than its length.
void TestHostileFiles::deepNestingIsRefusedBeforeTheParse()
{
    const QString file = path(QStringLiteral("nested.qella"));
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"), QByteArray(1000000, '[')}})));
    LogCapture log;
    const Loaded loaded = loadFile(file);
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, Damaged);
    QVERIFY2(!LogCapture::matching(
                  QStringLiteral("holds nesting deeper than %1").arg(OstrelPersistor::MaximumJsonDepth))
                  .isEmpty(),
             qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
}

void TestHostileFiles::documentPastItsBoundsIsRefusedBeforeItIsUnpackedWhole_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error");
    // What the walk names; empty where it lets the document pass.
    QTest::addColumn<QString>("past");

    const QByteArray own = m_assayFolder.value(QStringLiteral("workspace.json"));
    const QString plates = QStringLiteral("more than %1 envelopes of com.zelvat.ostrel.Plate")
                               .arg(PlateModel::MaximumStoredPlates);
    // The same damage after a document within its bounds is met: the entry cannot be unpacked.
    QTest::newRow("the program's own document") << own << NotOpened << QString();
    QTest::newRow("copies of a plate") << withPlateCopies(own, 200, false) << TooLarge << plates;
    // The file that was reported: 1.8 MB holding 9,673 copies of an assay's plate, every object
    // of every copy under a uuid of its own, below the cap on elements.
    SavedAssay assay;
    QVERIFY(QDir().mkpath(path(QStringLiteral("assay"))));
    QVERIFY(assay.save(quantitativeWorkspace(), path(QStringLiteral("assay"))));
    const QByteArray copies =
        withPlateCopies(QJsonDocument(assay.stored).toJson(QJsonDocument::Compact), 9673, true);
    QVERIFY(jsonElementCount(copies, OstrelPersistor::MaximumJsonElements) <=
            OstrelPersistor::MaximumJsonElements);
    QTest::newRow("9,673 copies of an assay's plate") << copies << TooLarge << plates;
    QTest::newRow("nested brackets")
        << QByteArray(1000000, '[') << Damaged
        << QStringLiteral("nesting deeper than %1").arg(OstrelPersistor::MaximumJsonDepth);
    // A file of a few hundred kilobytes that unpacks to the document and a gigabyte of blanks
    // after it; here far less, past the allowance.
    // The reported file: 400 tables of 10,000 rows each, within a table's bound, 328 KB as a
    // file and 108 MB of JSON; here with empty rows, the same lists in a tenth of the text.
    const QByteArray tables = withTables(own, 400, DataModel::MaximumStoredRows, QByteArray("[]"));
    QTest::newRow("400 tables of 10,000 rows") << tables << TooLarge << rowsInAll();
    QTest::newRow("blank text after the document")
        << own + QByteArray(OstrelPersistor::BlankAllowance * 2, ' ') << TooLarge
        << QStringLiteral("more blank text than its %1 elements are laid out with")
               .arg(jsonElementCount(own, OstrelPersistor::MaximumJsonElements));
}

// The document is walked while it is unpacked: one past its bounds is refused at the first
// thing past them, before the rest of it is unpacked, held or read. What follows that point
// here cannot be unpacked at all, so only a refusal that comes first answers with the walk's
// reason.
void TestHostileFiles::documentPastItsBoundsIsRefusedBeforeItIsUnpackedWhole()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    QFETCH(QString, past);
    // Blanks compress to next to nothing: the spoiled end of the entry's data lies megabytes
    // of text behind the document.
    const QByteArray text = document + QByteArray(8 << 20, ' ');
    const QByteArray zip = assayWith({{QStringLiteral("workspace.json"), text}});
    const QString file = path(QStringLiteral("spoiled.qella"));
    QVERIFY(writeAll(file, withEntryEndSpoiled(zip, QStringLiteral("workspace.json"))));
    QVERIFY(readAll(file) != zip);

    std::optional<LogCapture> log(std::in_place);
    const Loaded loaded = loadFile(file);
    const QStringList refused = LogCapture::matching(QStringLiteral(" past what this program reads"));
    log.reset();
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, error);
    QCOMPARE(refused.size(), past.isEmpty() ? 0 : 1);
    if (!past.isEmpty()) {
        QVERIFY2(refused.first().contains(QStringLiteral("holds %1 past").arg(past)),
                 qPrintable(refused.first()));
        // Found within the document's own text, long before its end.
        const auto walked = QRegularExpression(QStringLiteral("first (\\d+) bytes")).match(refused.first());
        QVERIFY2(walked.hasMatch(), qPrintable(refused.first()));
        QVERIFY(walked.captured(1).toLongLong() <= document.size());
    }
}

void TestHostileFiles::countsBeyondWhatTheProgramMakesAreRefused_data()
{
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("measurements");
    QTest::addColumn<QString>("error");
    QTest::newRow("a plate's worth") << 96 << 2 << QString();
    QTest::newRow("more values than wells") << 97 << 1 << TooLarge;
    // A million in the full run (scripts/test-full.sh).
    QTest::newRow("a huge number of values") << qel::test::repetitions(100000, 1000000) << 1 << TooLarge;
    QTest::newRow("a longer series than the program makes")
        << 1 << MeasurementModel::MaximumMeasurements + 1 << TooLarge;
}

void TestHostileFiles::countsBeyondWhatTheProgramMakesAreRefused()
{
    QFETCH(int, values);
    QFETCH(int, measurements);
    QFETCH(QString, error);

    // The sample's one measurement list replaced by the given one, written as text: building
    // a million JSON values as objects would cost more than the test is about.
    QJsonObject stored =
        QJsonDocument::fromJson(m_assayFolder.value(QStringLiteral("workspace.json"))).object();
    const QString placeholder = QStringLiteral("@series@");
    QVERIFY(replaceContentOf(stored, QStringLiteral("com.zelvat.ostrel.MeasurementModel"), placeholder));
    QByteArray series = "[";
    const QByteArray one = measurementEnvelope(values);
    for (int i = 0; i < measurements; ++i) {
        if (i > 0) {
            series += ',';
        }
        QByteArray envelope = one;
        envelope.replace("000000000001}", QByteArray::number(100000000000LL + i) + '}');
        series += envelope;
    }
    series += ']';
    QByteArray changed = QJsonDocument(stored).toJson(QJsonDocument::Compact);
    changed.replace('"' + placeholder.toUtf8() + '"', series);
    const QString file = path(QStringLiteral("counts.qella"));
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"), changed}})));

    const Loaded loaded = loadFile(file);
    QCOMPARE(loaded.error, error);
    QCOMPARE(bool(loaded.workspace), error.isEmpty());
    if (loaded.workspace) {
        QCOMPARE(loaded.workspace->plates()->first()->measurements()->rowCount(), measurements);
    }
}

void TestHostileFiles::listsBeyondWhatTheProgramMakesAreRefused_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("count");
    // What the walk before the parse names when it refuses the list; empty for a list that
    // the reader refuses once it meets it.
    QTest::addColumn<QString>("walk");
    QTest::newRow("items") << "com.zelvat.ostrel.Workspace"
                           << "items" << Workspace::MaximumItems + 1 << "items";
    // Copies of a plate are refused at the first one too many, before the list ends.
    const QString plates = QStringLiteral("more than %1 envelopes of com.zelvat.ostrel.Plate")
                               .arg(PlateModel::MaximumStoredPlates);
    QTest::newRow("plates") << "com.zelvat.ostrel.PlateModel" << QString() << 200 << plates;
    QTest::newRow("one plate past the cap")
        << "com.zelvat.ostrel.PlateModel" << QString() << PlateModel::MaximumStoredPlates + 1 << plates;
    QTest::newRow("classification bounds") << "com.zelvat.ostrel.Classification"
                                           << "bounds" << 20000 << QString();
    QTest::newRow("classification labels") << "com.zelvat.ostrel.ClassificationLabels" << QString() << 20000
                                           << "content (com.zelvat.ostrel.ClassificationLabels)";
    QTest::newRow("validation rules") << "com.zelvat.ostrel.CompoundPlateValidator"
                                      << "entries" << 20000 << "entries";
    QTest::newRow("wells") << "com.zelvat.ostrel.AggregateModel" << QString() << 20000
                           << "content (com.zelvat.ostrel.AggregateModel)";
    QTest::newRow("entries of one well") << "com.zelvat.ostrel.AggregateModel"
                                         << "one well" << 20000 << QString();
    // Older files may hold more rules and labels than the editors make, within a bound.
    QTest::newRow("one rule past what a file may hold")
        << "com.zelvat.ostrel.FormulaPlateValidationCollection"
        << "entries" << CompoundPlateValidator::MaximumStoredRules + 1 << "entries";
    QTest::newRow("ten thousand rules") << "com.zelvat.ostrel.FormulaPlateValidationCollection"
                                        << "entries" << 10000 << "entries";
    QTest::newRow("one label past what a file may hold")
        << "com.zelvat.ostrel.ClassificationLabels" << QString()
        << ClassificationLabels::MaximumStoredLabels + 1
        << "content (com.zelvat.ostrel.ClassificationLabels)";
    // Lists with no stored count: the tables, their rows together, a plate's wavelength lists.
    QTest::newRow("data tables") << "com.zelvat.ostrel.DataCollectionModel" << QString()
                                 << DataCollectionModel::MaximumStoredTables + 1
                                 << "content (com.zelvat.ostrel.DataCollectionModel)";
    QTest::newRow("rows of all tables")
        << "com.zelvat.ostrel.DataCollectionModel"
        << "@rows" << int(DataCollectionModel::MaximumStoredRowsInAll / 9000 + 1) << rowsInAll();
    QTest::newRow("wavelength lists") << "com.zelvat.ostrel.Plate"
                                      << "measurements" << 257 << QString();
}

void TestHostileFiles::listsBeyondWhatTheProgramMakesAreRefused()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(int, count);
    QFETCH(QString, walk);
    QJsonValue stored =
        QJsonDocument::fromJson(m_assayFolder.value(QStringLiteral("workspace.json"))).object();
    const bool found = changeContentIn(stored, uri, [&](const QJsonValue& content) -> QJsonValue {
        if (key == QLatin1String("one well")) {
            return QJsonArray{repeated(QJsonObject(), count)};
        }
        if (key == QLatin1String("@rows")) {
            // Tables of their own, each of 9,000 rows: within a table's bound, past all tables'.
            QJsonArray tables;
            for (int i = 0; i < count; ++i) {
                QJsonObject table = content.toArray().at(0).toObject();
                table.insert(QStringLiteral("uuid"), QUuid::createUuid().toString());
                table.insert(QStringLiteral("content"),
                             withMember(QStringLiteral("data"), repeated(QJsonArray(), 9000))(
                                 table.value(QStringLiteral("content"))));
                tables.append(table);
            }
            return tables;
        }
        // Copies of the list's first element, or empty objects when it has none.
        const QJsonArray list = key.isEmpty() ? content.toArray() : content.toObject().value(key).toArray();
        const QJsonArray longer = repeated(list.isEmpty() ? QJsonValue(QJsonObject()) : list.at(0), count);
        return key.isEmpty() ? QJsonValue(longer) : withMember(key, longer)(content);
    });
    QVERIFY2(found, qPrintable(uri));
    const QString file = path(QStringLiteral("lists.qella"));
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"),
                                       QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact)}})));

    std::optional<LogCapture> quiet(std::in_place);
    const Loaded loaded = loadFile(file);
    // Refused before the parse: no element of the list was built.
    const QStringList refused = LogCapture::matching(QStringLiteral(" past what this program reads"));
    quiet.reset();
    QCOMPARE(loaded.error, TooLarge);
    QVERIFY(!loaded.workspace);
    QCOMPARE(refused.join(QString()).contains(QStringLiteral("holds %1 past").arg(walk)), !walk.isEmpty());
}

void TestHostileFiles::damageIsLoggedWithinABound_data()
{
    QTest::addColumn<int>("readouts");
    // Every reading stored as text, or every readout a copy of the first (one uuid).
    QTest::addColumn<bool>("copies");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("logged");
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("objects");
    const QString reading = QStringLiteral("Stored value is no reading");
    QTest::newRow("readings of one readout as text") << 1 << false << reading << 5 << 91 << 1;
    QTest::newRow("readings of a long series as text") << 200 << false << reading << 200 << 19000 << 200;
    QTest::newRow("one readout stored many times")
        << 200 << true << QStringLiteral("Object stored twice") << 5 << 194 << 1;
}

// Damage is named in the warning; the log names the first few of each object and counts the
// rest, so that a file of junk can neither flood it nor hold the reader up.
void TestHostileFiles::damageIsLoggedWithinABound()
{
    QFETCH(int, readouts);
    QFETCH(bool, copies);
    QFETCH(QString, message);
    QFETCH(int, logged);
    QFETCH(int, counted);
    QFETCH(int, objects);
    QJsonValue stored =
        QJsonDocument::fromJson(m_assayFolder.value(QStringLiteral("workspace.json"))).object();
    QVERIFY(changeContentIn(stored, QStringLiteral("com.zelvat.ostrel.MeasurementModel"),
                            [readouts, copies](const QJsonValue& content) {
                                QJsonObject readout = content.toArray().first().toObject();
                                if (!copies) {
                                    QJsonObject values = readout.value(QStringLiteral("content")).toObject();
                                    QJsonArray texts;
                                    for (int well = 0; well < 96; ++well) {
                                        texts.append(QStringLiteral("1500"));
                                    }
                                    values.insert(QStringLiteral("data"), texts);
                                    readout.insert(QStringLiteral("content"), values);
                                }
                                QJsonArray list;
                                for (int i = 0; i < readouts; ++i) {
                                    if (!copies) {
                                        readout.insert(QStringLiteral("uuid"),
                                                       QUuid::createUuid().toString());
                                    }
                                    list.append(readout);
                                }
                                return QJsonValue(list);
                            }));
    const QString file = path(QStringLiteral("damaged-readouts.qella"));
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"),
                                       QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact)}})));

    std::optional<LogCapture> log(std::in_place);
    const Loaded loaded = loadFile(file);
    const QStringList lines = LogCapture::lines();
    log.reset();
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QVERIFY(loaded.warning.contains(QStringLiteral("Measurement")));
    QCOMPARE(lines.filter(message).size(), logged);
    const QStringList count = lines.filter(QStringLiteral("counted, not logged"));
    QCOMPARE(count.size(), 1);
    QVERIFY2(count.first().contains(QStringLiteral(": %1 more in %2 objects").arg(counted).arg(objects)),
             qPrintable(count.first()));
    // No other message shows a reading one by one.
    QCOMPARE(lines.filter(QStringLiteral("\"1500\"")).size(), copies ? 0 : logged);
}
