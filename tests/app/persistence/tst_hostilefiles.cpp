#include "data/datamodel.h"
#include "data/platemodel.h"
#include "hostilefilesupport.h"
#include "persistence/jsonelements.h"
#include "persistence/ostrelpersistor.h"
#include "serialization/unserializationexception.h"
#include "serialization/unserializationhelper.h"
#include "testtime.h"
#include "workflows/oramix96workflow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace persistencetest;
using qel::persistence::jsonElementCount;

namespace {

// Path of a leaf in a JSON tree: object keys and array indices.
using JsonPath = QVariantList;

// Every number and boolean below value, one path per position in the document's structure
// (the 96 values of a measurement are one position): enough to reach every field that reads
// a stored number, without reading the same field thousands of times.
void collectLeaves(const QJsonValue& value, JsonPath& path, QString shape, QSet<QString>& shapes,
                   QList<JsonPath>& leaves)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            path << it.key();
            collectLeaves(it.value(), path, shape + QLatin1Char('/') + it.key(), shapes, leaves);
            path.removeLast();
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i) {
            path << i;
            collectLeaves(array.at(i), path, shape + QStringLiteral("/#"), shapes, leaves);
            path.removeLast();
        }
    } else if ((value.isDouble() || value.isBool()) && !shapes.contains(shape)) {
        shapes.insert(shape);
        leaves << path;
    }
}

QJsonValue replaced(const QJsonValue& value, const JsonPath& path, int depth, const QJsonValue& leaf)
{
    if (depth == path.size()) {
        return leaf;
    }
    const QVariant step = path.at(depth);
    if (step.type() == QVariant::String) {
        QJsonObject object = value.toObject();
        object.insert(step.toString(), replaced(object.value(step.toString()), path, depth + 1, leaf));
        return object;
    }
    QJsonArray array = value.toArray();
    array.replace(step.toInt(), replaced(array.at(step.toInt()), path, depth + 1, leaf));
    return array;
}

QJsonValue valueAt(const QJsonValue& root, const JsonPath& path)
{
    QJsonValue current = root;
    for (const QVariant& step : path) {
        current = step.type() == QVariant::String ? current.toObject().value(step.toString())
                                                  : current.toArray().at(step.toInt());
    }
    return current;
}

QString compact(const QJsonValue& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The stored enums by their key, with the range of values the program writes.
QHash<QString, QPair<int, int>> storedEnums()
{
    return {
        {QStringLiteral("workflowType"), {0, 1}},
        {QStringLiteral("integration_preset"), {0, 3}},
        {QStringLiteral("desired_orientation"), {0, 3}},
        {QStringLiteral("unit"), {0, 2}},
        {QStringLiteral("method"), {0, 2}},
        {QStringLiteral("fitting_strategy"), {-1, 6}},
        {QStringLiteral("parameter_source"), {0, 2}},
    };
}

QString pathText(const JsonPath& path)
{
    QStringList parts;
    for (const QVariant& step : path) {
        parts << step.toString();
    }
    return parts.join(QLatin1Char('/'));
}

// Reads a stored workspace as the directory persistor does; null when the reader refuses it.
QSharedPointer<Workspace> readWorkspace(const QJsonObject& stored)
{
    UnserializationHelper context;
    auto workspace = new_shared<Workspace>();
    try {
        Serializeable::unserialize(context, stored, Serializeable::AllContent, workspace);
        context.finalize();
    } catch (const unserialization_exception&) {
        return {};
    }
    return workspace;
}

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

QByteArray measurementEnvelope(int values)
{
    QJsonArray data;
    for (int i = 0; i < values; ++i) {
        data.append(0.5);
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("uuid"), QStringLiteral("{3d000000-0000-4000-8000-000000000001}")},
                           {QStringLiteral("uri"), QStringLiteral("com.zelvat.ostrel.Measurement")},
                           {QStringLiteral("version"), 2},
                           {QStringLiteral("content"),
                            QJsonObject{{QStringLiteral("time"), QStringLiteral("2026-03-04T05:06:07Z")},
                                        {QStringLiteral("unit"), 1},
                                        {QStringLiteral("method"), 1},
                                        {QStringLiteral("data"), data}}}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Workspace documents that are damaged or made to hurt: stored numbers out of range, sizes,
// counts and nesting beyond what the program makes, damaged content, and references that a
// saved workspace must resolve when read again.
class TestHostileFiles : public QObject, protected HostileFiles
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpFiles(); }
    void cleanup() { checkNoStagingLeft(); }

    void savedWorkspaceReadsWithoutUnresolvedReferences_data();
    void savedWorkspaceReadsWithoutUnresolvedReferences();
    void storedNumbersOutOfRange_data();
    void storedNumbersOutOfRange();
    void unparseableWorkspaceIsLoggedAsSuch();
    void deepNestingIsRefusedBeforeTheParse();
    void documentPastItsBoundsIsRefusedBeforeItIsUnpackedWhole_data();
    void documentPastItsBoundsIsRefusedBeforeItIsUnpackedWhole();
    void countsBeyondWhatTheProgramMakesAreRefused_data();
    void countsBeyondWhatTheProgramMakesAreRefused();
    void measuredTableIsFilledInOneGo();
    void wavelengthsOutOfRangeAreIgnored_data();
    void wavelengthsOutOfRangeAreIgnored();
    void damagedContentIsNamed_data();
    void damagedContentIsNamed();
    void listsBeyondWhatTheProgramMakesAreRefused_data();
    void listsBeyondWhatTheProgramMakesAreRefused();
};

void TestHostileFiles::savedWorkspaceReadsWithoutUnresolvedReferences_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("oramix");
    QTest::addColumn<Workspace::EvaluationTemplate>("evaluationTemplate");
    QTest::newRow("luminescence assay") << "lum.qella" << false << Workspace::EmptyTemplate;
    QTest::newRow("absorbance assay") << "abs.qella" << true << Workspace::EmptyTemplate;
    QTest::newRow("luminescence protocol") << "lum.qellp" << false << Workspace::EmptyTemplate;
    QTest::newRow("qualitative evaluation") << "qual.qella" << false << Workspace::QualitativeTemplate;
    QTest::newRow("quantitative evaluation") << "quant.qella" << true << Workspace::QuantitativeTemplate;
}

void TestHostileFiles::savedWorkspaceReadsWithoutUnresolvedReferences()
{
    QFETCH(QString, fileName);
    QFETCH(bool, oramix);
    QFETCH(Workspace::EvaluationTemplate, evaluationTemplate);
    const auto original = oramix ? programWorkspace<Oramix96Workflow>(evaluationTemplate)
                                 : programWorkspace<Kelvor96Workflow>(evaluationTemplate);
    const QString file = path(fileName);
    QVERIFY(saveFile(file, original));

    Loaded loaded;
    {
        LogCapture log;
        loaded = loadFile(file);
        QCOMPARE(LogCapture::matching(QStringLiteral("unknown UUID|could not be restored")), QStringList());
    }
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QCOMPARE(loaded.warning, QString());

    // The data reductions are bound again: to their plate and to the workspace's data collection.
    const auto plates = loaded.workspace->plates();
    QVERIFY(plates->rowCount() > 0);
    const auto plate = plates->first();
    QVERIFY(plate->dataReduction());
    QVERIFY(plate->dataReduction()->plate());
    QVERIFY(plate->dataReduction()->source());
    // Saved again, it reads again the same way.
    QVERIFY(saveFile(file, loaded.workspace));
    LogCapture log;
    QVERIFY(loadFile(file).workspace);
    QCOMPARE(LogCapture::matching(QStringLiteral("unknown UUID|could not be restored")), QStringList());
}

void TestHostileFiles::storedNumbersOutOfRange_data()
{
    QTest::addColumn<bool>("oramix");
    QTest::newRow("luminescence") << false;
    QTest::newRow("absorbance") << true;
}

void TestHostileFiles::storedNumbersOutOfRange()
{
    QFETCH(bool, oramix);
    const auto original =
        oramix ? programWorkspace<Oramix96Workflow>() : programWorkspace<Kelvor96Workflow>();
    const QJsonObject stored = original->serialize(Serializeable::AllContent).toObject();
    QList<JsonPath> leaves;
    QSet<QString> shapes;
    JsonPath start;
    collectLeaves(stored, start, QString(), shapes, leaves);
    QVERIFY(leaves.size() > 20);

    // Just outside the small enums on both sides, far outside, a fraction, the wrong type.
    const QList<QJsonValue> hostileNumbers{-1, 4, 1e9, 2.5, true};
    const QList<QJsonValue> hostileBooleans{2, QStringLiteral("yes")};
    std::optional<LogCapture> quiet(std::in_place); // thousands of expected warnings
    for (const JsonPath& leaf : qAsConst(leaves)) {
        for (const QJsonValue& hostile : valueAt(stored, leaf).isBool() ? hostileBooleans : hostileNumbers) {
            const QJsonObject damaged = replaced(stored, leaf, 0, hostile).toObject();
            const auto workspace = readWorkspace(damaged);
            if (!workspace) {
                continue; // refused as a whole: fine
            }
            // Whatever was read saves again and reads again, and an enum holds one of its values.
            const QJsonObject again = workspace->serialize(Serializeable::AllContent).toObject();
            const auto range = storedEnums().value(leaf.last().toString(), {0, -1});
            const QJsonValue resaved = valueAt(again, leaf);
            const bool inRange =
                range.second < range.first || (resaved.isDouble() && resaved.toDouble() >= range.first &&
                                               resaved.toDouble() <= range.second);
            if (again.isEmpty() || !readWorkspace(again) || !inRange) {
                quiet.reset();
                QFAIL(qPrintable(QStringLiteral("%1 = %2 does not save and read again: %3")
                                     .arg(pathText(leaf), compact(hostile), compact(resaved))));
            }
        }
    }
    quiet.reset();
    // Every stored enum of the program's workspaces was among the fields walked.
    QSet<QString> walked;
    for (const JsonPath& leaf : qAsConst(leaves)) {
        walked.insert(leaf.last().toString());
    }
    QStringList expected{QStringLiteral("workflowType"), QStringLiteral("unit"), QStringLiteral("method")};
    if (!oramix) {
        expected << QStringLiteral("integration_preset") << QStringLiteral("desired_orientation");
    }
    for (const QString& key : qAsConst(expected)) {
        QVERIFY2(walked.contains(key), qPrintable(key));
    }
}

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

void TestHostileFiles::measuredTableIsFilledInOneGo()
{
    const auto workspace = sampleWorkspace();
    const auto plate = workspace->plates()->first();
    QSignalSpy changes(plate->currentMeasurementModel().data(), &QAbstractItemModel::dataChanged);
    plate->setCurrentMeasurementIndex(0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(plate->currentMeasurementModel()->rowCount(), 96);
    QCOMPARE(plate->currentMeasurementModel()
                 ->data(plate->currentMeasurementModel()->index(95), DataRoles::RawMeasuredQuantityRole)
                 .toDouble(),
             0.05 + 95 * 0.01);
}

void TestHostileFiles::wavelengthsOutOfRangeAreIgnored_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    const QString workflow = QStringLiteral("com.zelvat.ostrel.Oramix96Workflow");
    QTest::newRow("signal wavelength")
        << workflow << "signalWavelength" << QJsonValue(QJsonArray{-2147483648.0});
    QTest::newRow("huge signal wavelength") << workflow << "signalWavelength" << QJsonValue(QJsonArray{1e15});
    QTest::newRow("reference wavelength") << workflow << "referenceWavelength" << QJsonValue(-2147483648.0);
    QTest::newRow("slot name") << "com.zelvat.ostrel.Plate"
                               << "slot" << QJsonValue(QStringLiteral("-2147483648"));
}

void TestHostileFiles::wavelengthsOutOfRangeAreIgnored()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonValue stored = programWorkspace<Oramix96Workflow>()->serialize(Serializeable::AllContent);
    const bool slot = key == QLatin1String("slot");
    QVERIFY(changeContentIn(stored, uri, [&](const QJsonValue& content) {
        if (!slot) {
            return withMember(key, value)(content);
        }
        // The plate's first measurement slot gets the name.
        QJsonObject object = content.toObject();
        QJsonArray storedSlots = object.value(QStringLiteral("measurements")).toArray();
        QJsonObject first = storedSlots.at(0).toObject();
        first.insert(key, value);
        storedSlots.replace(0, first);
        object.insert(QStringLiteral("measurements"), storedSlots);
        return QJsonValue(object);
    }));

    const auto workspace = readWorkspace(stored.toObject());
    QVERIFY(workspace);
    const auto workflow = workspace->item<Oramix96Workflow>();
    QVERIFY(workflow);
    for (int wavelength : workflow->signalWavelengths()) {
        QVERIFY2(wavelength > 0 && wavelength <= Oramix96Workflow::MaximumWavelength,
                 qPrintable(QString::number(wavelength)));
    }
    QVERIFY(workflow->referenceWavelength() >= -1 &&
            workflow->referenceWavelength() <= Oramix96Workflow::MaximumWavelength);
    if (slot) {
        QCOMPARE(workspace->plates()->first()->currentMeasurementSlotName(), QStringLiteral("-2147483648"));
    }
}

void TestHostileFiles::damagedContentIsNamed_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("named");
    const QString unknown = QStringLiteral("{3d000000-0000-4000-8000-00000000dead}");
    QTest::newRow("tables' container replaced with a number")
        << "com.zelvat.ostrel.DataCollectionModel" << QString() << QJsonValue(7) << "DataCollectionModel";
    QTest::newRow("reference that does not resolve") << "com.zelvat.ostrel.Evaluation"
                                                     << "sample_model" << QJsonValue(unknown) << unknown;
    QTest::newRow("reference that is no uuid")
        << "com.zelvat.ostrel.Evaluation"
        << "sample_model" << QJsonValue(QStringLiteral("no uuid")) << "no uuid";
    QTest::newRow("dropped subtree") << "com.zelvat.ostrel.Classification"
                                     << "classification_labels" << QJsonValue(QJsonValue::Undefined)
                                     << "classification_labels";
    QTest::newRow("measurements replaced with a number") << "com.zelvat.ostrel.Plate"
                                                         << "measurements" << QJsonValue(7) << "measurements";
    QTest::newRow("measurement of 95 values")
        << "com.zelvat.ostrel.MeasurementModel" << QString()
        << QJsonValue(QJsonArray{QJsonDocument::fromJson(measurementEnvelope(95)).object()}) << "95 of 96";
    QTest::newRow("logo named but missing") << "com.zelvat.ostrel.ProtocolHeader"
                                            << "logoIndex" << QJsonValue(1) << "/1.png";
}

void TestHostileFiles::damagedContentIsNamed()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, named);
    QJsonValue stored =
        QJsonDocument::fromJson(m_assayFolder.value(QStringLiteral("workspace.json"))).object();
    QVERIFY(changeContentIn(
        stored, uri, key.isEmpty() ? [&](const QJsonValue&) { return value; } : withMember(key, value)));
    const QString file = path(QStringLiteral("damaged.qella"));
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"),
                                       QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact)}})));

    std::optional<LogCapture> quiet(std::in_place);
    const Loaded loaded = loadFile(file);
    quiet.reset();
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QCOMPARE(loaded.error, QString());
    QVERIFY2(loaded.warning.contains(named), qPrintable(loaded.warning));
    QVERIFY(loaded.warning.contains(QStringLiteral("remove them for good")));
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

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
