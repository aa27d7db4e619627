/*
 * Checks that stored workspaces which are damaged or hostile are either refused as a whole or read
 * into something consistent. One test saves and reloads program workspaces and looks for
 * unresolved references. Another walks every numeric and boolean position of a serialized
 * workspace and puts hostile values there. Whatever is then accepted must save and read again,
 * with enums in range. Further tests require out-of-range wavelengths and a bad slot name to be
 * dropped, and named damage to load with a warning that names it. The JSON helpers share one path
 * format: strings step into object keys, ints into array indices.
 */
#include "tst_hostilefiles.h"

#include "data/datamodel.h"
#include "data/platemodel.h"
#include "hostilefilesupport.h"
#include "serialization/unserializationexception.h"
#include "serialization/unserializationhelper.h"
#include "workflows/oramix96workflow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace persistencetest;

namespace {

// Path of a leaf in a JSON tree: object keys and array indices.
using JsonPath = QVariantList;

// Every number and boolean below value, one path per position in the document's structure
// (the 96 values of a measurement are one position): enough to reach every field that reads
// a stored number, without reading the same field thousands of times.
void collectLeaves(const QJsonValue& value, JsonPath& path, QString shape, QSet<QString>& shapes,
                   QList<JsonPath>& leaves)
{
    // shape is the path with every array index written as "#", so {"a":[1,2]} yields the shape
    // "/a/#" once, with path ["a",0]. Later leaves of a known shape are skipped. path is pushed
    // before and popped after each recursion, so callers get it back unchanged.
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
    // Each level returns an edited copy that its parent inserts back, rebuilding the tree from the
    // leaf to the root.
    if (depth == path.size()) {
        return leaf;
    }
    const QVariant step = path.at(depth);
    // Paths from collectLeaves hold only strings and ints, so any step that is not a string is
    // taken as an index.
    if (step.type() == QVariant::String) {
        QJsonObject object = value.toObject();
        object.insert(step.toString(), replaced(object.value(step.toString()), path, depth + 1, leaf));
        return object;
    }
    QJsonArray array = value.toArray();
    array.replace(step.toInt(), replaced(array.at(step.toInt()), path, depth + 1, leaf));
    return array;
}

// A missing key or index yields an undefined QJsonValue, and later steps keep it undefined.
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
    // The value is wrapped in an array because a document holds only an object or an array, so 4
    // prints as "[4]".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The stored enums by their key, with the range of values the program writes.
QHash<QString, QPair<int, int>> storedEnums()
{
    // Each pair is {lowest, highest}. At 659, a key not listed gets {0, -1}, which marks it as no
    // enum.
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
    // Keys and indices both convert with toString, so ["plates",0,"x"] prints as "plates/0/x".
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
    // Only unserialization_exception counts as a refusal. Any other exception leaves this
    // function.
    try {
        Serializeable::unserialize(context, stored, Serializeable::AllContent, workspace);
        context.finalize();
    } catch (const unserialization_exception&) {
        return {};
    }
    return workspace;
}

} // namespace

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
    // Each row saves a program workspace of the chosen workflow and evaluation template.
    const auto original = oramix ? programWorkspace<Oramix96Workflow>(evaluationTemplate)
                                 : programWorkspace<Kelvor96Workflow>(evaluationTemplate);
    const QString file = path(fileName);
    QVERIFY(saveFile(file, original));

    Loaded loaded;
    {
        // The capture is scoped so that only messages from this load are matched. The pattern
        // catches either phrase.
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
    // A floor, so a walker that found almost nothing cannot make the test pass trivially.
    QVERIFY(leaves.size() > 20);

    // Just outside the small enums on both sides, far outside, a fraction, the wrong type.
    const QList<QJsonValue> hostileNumbers{-1, 4, 1e9, 2.5, true};
    // Boolean positions get a number out of range and a string instead of a bool.
    const QList<QJsonValue> hostileBooleans{2, QStringLiteral("yes")};
    std::optional<LogCapture> quiet(std::in_place); // thousands of expected warnings
    for (const JsonPath& leaf : qAsConst(leaves)) {
        // The hostile set follows the type the position held in the program's own output.
        for (const QJsonValue& hostile : valueAt(stored, leaf).isBool() ? hostileBooleans : hostileNumbers) {
            const QJsonObject damaged = replaced(stored, leaf, 0, hostile).toObject();
            const auto workspace = readWorkspace(damaged);
            if (!workspace) {
                continue; // refused as a whole: fine
            }
            // Whatever was read saves again and reads again, and an enum holds one of its values.
            const QJsonObject again = workspace->serialize(Serializeable::AllContent).toObject();
            // Example: "unit" with hostile 4 gives the range {0, 2}. A reader that keeps 4 fails,
            // and one that falls back to 0 passes. A missing resaved enum is not a double, so it
            // fails too.
            const auto range = storedEnums().value(leaf.last().toString(), {0, -1});
            const QJsonValue resaved = valueAt(again, leaf);
            // For positions that are not enums, second < first, so only the save and the second
            // read are checked.
            const bool inRange =
                range.second < range.first || (resaved.isDouble() && resaved.toDouble() >= range.first &&
                                               resaved.toDouble() <= range.second);
            if (again.isEmpty() || !readWorkspace(again) || !inRange) {
                // The capture ends first, so the failure is reported outside it.
                quiet.reset();
                QFAIL(qPrintable(QStringLiteral("%1 = %2 does not save and read again: %3")
                                     .arg(pathText(leaf), compact(hostile), compact(resaved))));
            }
        }
    }
    quiet.reset();
    // Every stored enum of the program's workspaces was among the fields walked.
    QSet<QString> walked;
    // Leaves are keyed by their last step, which is the field name for object members.
    for (const JsonPath& leaf : qAsConst(leaves)) {
        walked.insert(leaf.last().toString());
    }
    QStringList expected{QStringLiteral("workflowType"), QStringLiteral("unit"), QStringLiteral("method")};
    // The absorbance workflow has no integration preset or orientation, so those keys are only
    // required for luminescence.
    if (!oramix) {
        expected << QStringLiteral("integration_preset") << QStringLiteral("desired_orientation");
    }
    for (const QString& key : qAsConst(expected)) {
        QVERIFY2(walked.contains(key), qPrintable(key));
    }
}

void TestHostileFiles::measuredTableIsFilledInOneGo()
{
    const auto workspace = sampleWorkspace();
    const auto plate = workspace->plates()->first();
    // Switching the current measurement must fill all 96 rows with a single dataChanged, not one
    // per well.
    QSignalSpy changes(plate->currentMeasurementModel().data(), &QAbstractItemModel::dataChanged);
    plate->setCurrentMeasurementIndex(0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(plate->currentMeasurementModel()->rowCount(), 96);
    // The sample values rise by 0.01 from 0.05, so row 95 holds 0.05 + 0.95 = 1.0.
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
    // -2147483648 is the lowest 32-bit int, and 1e15 lies far above the int range.
    QTest::newRow("signal wavelength")
        << workflow << "signalWavelength" << QJsonValue(QJsonArray{-2147483648.0});
    QTest::newRow("huge signal wavelength") << workflow << "signalWavelength" << QJsonValue(QJsonArray{1e15});
    QTest::newRow("reference wavelength") << workflow << "referenceWavelength" << QJsonValue(-2147483648.0);
    // The slot name is a numeric-looking string, not a number.
    QTest::newRow("slot name") << "com.zelvat.ostrel.Plate"
                               << "slot" << QJsonValue(QStringLiteral("-2147483648"));
}

void TestHostileFiles::wavelengthsOutOfRangeAreIgnored()
{
    QFETCH(QString, uri);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QJsonValue stored = programWorkspace<Oramix96Workflow>()->serialize(Serializeable::AllContent);
    // The slot row edits the plate's first measurement entry instead of adding a member to the
    // content.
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
    // Signal wavelengths must end up above 0 and at most MaximumWavelength. The reference may also
    // be -1.
    for (int wavelength : workflow->signalWavelengths()) {
        QVERIFY2(wavelength > 0 && wavelength <= Oramix96Workflow::MaximumWavelength,
                 qPrintable(QString::number(wavelength)));
    }
    QVERIFY(workflow->referenceWavelength() >= -1 &&
            workflow->referenceWavelength() <= Oramix96Workflow::MaximumWavelength);
    if (slot) {
        // The damaged name is left out: the slot keeps its readouts, without a name.
        QCOMPARE(workspace->plates()->first()->currentMeasurementSlotName(), QString());
    }
}

void TestHostileFiles::damagedContentIsNamed_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("named");
    // A well-formed uuid string that the stored objects do not resolve.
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
    // One value short of a full plate, which the warning must report as "95 of 96".
    QTest::newRow("measurement of 95 values")
        << "com.zelvat.ostrel.MeasurementModel" << QString()
        << QJsonValue(QJsonArray{QJsonDocument::fromJson(measurementEnvelope(95)).object()}) << "95 of 96";
    // An index with no matching image, named in the warning by its path.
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
    // The lambda returns the value in place of the content, while withMember sets a single member.
    QVERIFY(changeContentIn(
        stored, uri, key.isEmpty() ? [&](const QJsonValue&) { return value; } : withMember(key, value)));
    const QString file = path(QStringLiteral("damaged.qella"));
    // Only workspace.json is replaced, so the rest of the assay stays as saved and the damage is
    // the only fault.
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"),
                                       QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact)}})));

    std::optional<LogCapture> quiet(std::in_place);
    const Loaded loaded = loadFile(file);
    quiet.reset();
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    QCOMPARE(loaded.error, QString());
    // The load still succeeds with no error. The damage shows up only in the warning, which names
    // it and offers removal.
    QVERIFY2(loaded.warning.contains(named), qPrintable(loaded.warning));
    QVERIFY(loaded.warning.contains(QStringLiteral("remove them for good")));
}

QTEST_MAIN(TestHostileFiles)
