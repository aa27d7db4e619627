#include "damagedfilesupport.h"
#include "data/datamodel.h"
#include "data/platemodel.h"
#include "persistence/ostrelpersistor.h"
#include "persistence/persistencehandler.h"
#include "persistence/temporaryfolders.h"
#include "persistence/ziphelper.h"
#include "persistencetestsupport.h"
#include "serialization/unserializationexception.h"
#include "serialization/unserializationhelper.h"
#include "startup.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <optional>

using namespace persistencetest;

namespace {

const QString Damaged = QStringLiteral("The file is damaged.");
const QString NotOpened = QStringLiteral("The file could not be opened.");
const QString TooLarge = QStringLiteral("The file holds more data than this program can read.");

// The log lines of the application's category while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    static QStringList lines() { return s_lines; }
    static QStringList matching(const QString& pattern)
    {
        return s_lines.filter(QRegularExpression(pattern));
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg) {
            s_lines << text;
        }
    }

    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
QStringList LogCapture::s_lines;

struct Loaded
{
    QSharedPointer<Workspace> workspace;
    QString error;
    QString warning;
};

Loaded load(const QString& path)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    Loaded result;
    result.workspace = handler.load();
    result.error = handler.error();
    result.warning = handler.warning();
    return result;
}

bool save(const QString& path, const QSharedPointer<Workspace>& workspace)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    return handler.save(workspace);
}

// A workspace as the program makes one, for either reader: the workflow's plate with its
// 96-well layout, measured once, and items with images.
template<typename WorkflowType>
QSharedPointer<Workspace>
programWorkspace(Workspace::EvaluationTemplate evaluationTemplate = Workspace::EmptyTemplate)
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Program assay"));
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<WorkflowType>(workspace);
    appendWorkspaceItem<Evaluation>(workspace)->setTemplate(evaluationTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    // Images of some size, as plots are: noise does not compress.
    const auto noisyImage = [](int seed) {
        QImage image(48, 32, QImage::Format_RGB32);
        quint32 state = quint32(seed);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1103515245u + 12345u;
                image.setPixel(x, y, state >> 8);
            }
        }
        return image;
    };
    const auto notes = addNote(workspace, QStringLiteral("Notes"));
    notes->registerImage(QStringLiteral("plot"), noisyImage(1));
    notes->registerImage(QStringLiteral("logo"), noisyImage(2));
    addNote(workspace, QStringLiteral("Results"))->registerImage(QStringLiteral("curve"), noisyImage(3));

    const auto plate = workspace->plates()->first();
    plate->startMeasurements();
    QList<double> values;
    for (int well = 0; well < 96; ++well) {
        values << 100.0 + well;
    }
    plate->measurements()->append(
        new_shared<Measurement>(values, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC),
                                Measurement::Luminescence, Measurement::RLU));
    plate->setCurrentMeasurementIndex(0);
    return workspace;
}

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

// Workspace files that are damaged or made to hurt: stored numbers out of range, archives with
// parts missing, sizes and counts beyond what the program makes, special files, left-over
// temporary folders, and references that a saved workspace must resolve when read again.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void savedWorkspaceReadsWithoutUnresolvedReferences_data();
    void savedWorkspaceReadsWithoutUnresolvedReferences();
    void storedNumbersOutOfRange_data();
    void storedNumbersOutOfRange();
    void lostContentIsNamed_data();
    void lostContentIsNamed();
    void damagedArchiveNeverLoadsSilentlyIncomplete();
    void damagedArchiveLogsWhy();
    void unparseableWorkspaceIsLoggedAsSuch();
    void deepNestingIsRefusedBeforeTheParse();
    void countsBeyondWhatTheProgramMakesAreRefused_data();
    void countsBeyondWhatTheProgramMakesAreRefused();
    void measuredTableIsFilledInOneGo();
    void specialFilesAreNotOpened();
    void staleTemporaryFoldersAreRemoved();

    void wavelengthsOutOfRangeAreIgnored_data();
    void wavelengthsOutOfRangeAreIgnored();
    void damagedDirectoryNamesTheLostImage_data();
    void damagedDirectoryNamesTheLostImage();
    void archiveWithLongCommentLoads();
    void damagedContentIsNamed_data();
    void damagedContentIsNamed();
    void listsBeyondWhatTheProgramMakesAreRefused_data();
    void listsBeyondWhatTheProgramMakesAreRefused();
    void staleFoldersOfReusedProcessIdsAreRemoved();

private:
    QString path(const QString& name) const { return m_root.filePath(name); }
    // The program's assay file with some of its entries replaced (null: left out).
    QByteArray assayWith(const QMap<QString, QByteArray>& changes);

    QTemporaryDir m_root;
    QString m_scratch;
    QString m_assay;
    QMap<QString, QByteArray> m_assayFolder;
};

void TestHostileFiles::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    registerApplicationTypes();
    Serializeable::registerType<NoteItem>(NoteItem::typeUri(), 1);
    m_scratch = path(QStringLiteral("scratch"));
    QVERIFY(QDir().mkpath(m_scratch));
    qputenv("TMPDIR", QFile::encodeName(m_scratch));
    QCOMPARE(QDir::tempPath(), m_scratch);

    m_assay = path(QStringLiteral("program.qella"));
    QVERIFY(save(m_assay, programWorkspace<Kelvor96Workflow>()));
    QTemporaryDir unpacked(path(QStringLiteral("unpacked-XXXXXX")));
    QVERIFY(ZipHelper(unpacked.path()).inflate(m_assay));
    m_assayFolder = snapshot(unpacked.path());
}

void TestHostileFiles::cleanup()
{
    // Every staging folder lies below the program's own one, and none is left behind.
    const QString own = TemporaryFolders::root();
    QVERIFY(!own.isEmpty());
    QCOMPARE(QFileInfo(own).absolutePath(), QFileInfo(m_scratch).absoluteFilePath());
    QCOMPARE(snapshot(own), (QMap<QString, QByteArray>()));
}

QByteArray TestHostileFiles::assayWith(const QMap<QString, QByteArray>& changes)
{
    QMap<QString, QByteArray> files = m_assayFolder;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value().isNull()) {
            files.remove(it.key());
        } else {
            files.insert(it.key(), it.value());
        }
    }
    return archiveOfFolder(files, m_root.path());
}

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
    QVERIFY(save(file, original));

    Loaded loaded;
    {
        LogCapture log;
        loaded = load(file);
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
    QVERIFY(save(file, loaded.workspace));
    LogCapture log;
    QVERIFY(load(file).workspace);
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

void TestHostileFiles::lostContentIsNamed_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("image that is no image") << 0;
    QTest::newRow("garbled image name") << 1;
    QTest::newRow("folder of no item") << 2;
}

void TestHostileFiles::lostContentIsNamed()
{
    QFETCH(int, damage);
    QString image;
    for (auto it = m_assayFolder.cbegin(); it != m_assayFolder.cend(); ++it) {
        if (it.key().endsWith(QLatin1String(".png"))) {
            image = it.key();
            break;
        }
    }
    QVERIFY(!image.isEmpty());
    QMap<QString, QByteArray> changes;
    QString lost = image;
    switch (damage) {
    case 0:
        changes.insert(image, QByteArray("\x89PNG garbage"));
        break;
    case 1:
        lost = QString(image).replace(QStringLiteral(".png"), QStringLiteral("\x01.png"));
        changes.insert(image, QByteArray());
        changes.insert(lost, m_assayFolder.value(image));
        break;
    default:
        lost = QStringLiteral("0000000%1").arg(image.mid(7));
        changes.insert(image, QByteArray());
        changes.insert(lost, m_assayFolder.value(image));
        break;
    }
    const QString file = path(QStringLiteral("lost.qella"));
    QVERIFY(writeAll(file, assayWith(changes)));

    const Loaded loaded = load(file);
    QVERIFY(loaded.workspace);
    QCOMPARE(loaded.error, QString());
    // The user learns which file was left out, and that a save would make it final.
    QVERIFY2(loaded.warning.contains(lost), qPrintable(loaded.warning));
    QVERIFY(loaded.warning.contains(QStringLiteral("remove them for good")));
    QCOMPARE(loaded.workspace->images().size(), programWorkspace<Kelvor96Workflow>()->images().size() - 1);

    // The file the program wrote itself loads without a word of loss.
    QCOMPARE(load(m_assay).warning, QString());
}

void TestHostileFiles::damagedArchiveNeverLoadsSilentlyIncomplete()
{
    // Bytes cut out anywhere: the directory at the end no longer matches the entries.
    const QByteArray whole = readAll(m_assay);
    const int images = programWorkspace<Kelvor96Workflow>()->images().size();
    const QString file = path(QStringLiteral("cut.qella"));
    int loaded = 0;
    int refused = 0;
    std::optional<LogCapture> quiet(std::in_place); // thousands of expected warnings
    for (const int length : {715, 40}) {
        for (int position = 0; position + length < whole.size(); position += 47) {
            QVERIFY(writeAll(file, QByteArray(whole).remove(position, length)));
            const Loaded result = load(file);
            if (!result.workspace) {
                ++refused;
                QVERIFY2(result.error == NotOpened || result.error == Damaged, qPrintable(result.error));
                continue;
            }
            ++loaded;
            // Loaded: whole, or with the user told what is missing.
            QVERIFY2(result.workspace->images().size() == images || !result.warning.isEmpty(),
                     qPrintable(QStringLiteral("cut of %1 at %2").arg(length).arg(position)));
        }
    }
    quiet.reset();
    QVERIFY(refused > 0);
}

void TestHostileFiles::damagedArchiveLogsWhy()
{
    QByteArray data = readAll(m_assay);
    data.remove(data.size() / 2, qMin(715, data.size() / 4));
    const QString file = path(QStringLiteral("cut.qella"));
    QVERIFY(writeAll(file, data));

    LogCapture log;
    const Loaded loaded = load(file);
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, NotOpened);
    const QStringList reasons = LogCapture::matching(QStringLiteral("Can't read archive"));
    QVERIFY2(!reasons.isEmpty(), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
    QVERIFY2(!reasons.join(QString()).contains(QStringLiteral("0 -- ")),
             qPrintable(reasons.join(QLatin1Char('\n'))));
}

void TestHostileFiles::unparseableWorkspaceIsLoggedAsSuch()
{
    const QString file = path(QStringLiteral("garbled.qella"));
    QVERIFY(writeAll(file, assayWith({{QStringLiteral("workspace.json"), QByteArray("{ \"uuid\": [1, 2")}})));
    LogCapture log;
    const Loaded loaded = load(file);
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
    const Loaded loaded = load(file);
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, Damaged);
    QVERIFY2(!LogCapture::matching(
                  QStringLiteral("holds nesting deeper than %1").arg(OstrelPersistor::MaximumJsonDepth))
                  .isEmpty(),
             qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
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

    const Loaded loaded = load(file);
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

void TestHostileFiles::specialFilesAreNotOpened()
{
    const QString fifo = path(QStringLiteral("pipe.qella"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading would wait for a writer that never comes.
    const Loaded loaded = load(fifo);
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, NotOpened);
    QVERIFY(!load(m_root.path()).workspace);
}

void TestHostileFiles::staleTemporaryFoldersAreRemoved()
{
    const QString own = TemporaryFolders::root();
    QFileInfo info(own);
    QVERIFY(info.isDir());
    QCOMPARE(int(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther)),
             0);

    // A process that has ended: its number names no process any more.
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted(qel::test::waitBound()));
    const qint64 gone = ended.processId();
    QVERIFY(ended.waitForFinished(qel::test::waitBound()));
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(running.waitForStarted(qel::test::waitBound()));

    const QDir root(own);
    QVERIFY(root.mkpath(QStringLiteral("%1-abcdef/item").arg(gone)));
    QVERIFY(writeAll(root.filePath(QStringLiteral("%1-abcdef/item/big.png").arg(gone)), "x"));
    QVERIFY(root.mkpath(QStringLiteral("%1-live").arg(running.processId())));
    QVERIFY(root.mkpath(QStringLiteral("%1-mine").arg(QCoreApplication::applicationPid())));
    const auto live = TemporaryFolders::create();
    QVERIFY(live->isValid());
    QCOMPARE(QFileInfo(live->path()).absolutePath(), QFileInfo(own).absoluteFilePath());

    QCOMPARE(TemporaryFolders::removeStale(), 1);
    QStringList left = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected{QStringLiteral("%1-live").arg(running.processId()),
                         QStringLiteral("%1-mine").arg(QCoreApplication::applicationPid()),
                         QFileInfo(live->path()).fileName()};
    expected.sort();
    QCOMPARE(left, expected);

    running.kill();
    QVERIFY(running.waitForFinished(qel::test::waitBound()));
    QCOMPARE(TemporaryFolders::removeStale(), 1);
    QVERIFY(root.rmdir(QStringLiteral("%1-mine").arg(QCoreApplication::applicationPid())));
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

void TestHostileFiles::damagedDirectoryNamesTheLostImage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("end record declaring an entry more than the directory holds") << "record removed";
    QTest::newRow("image typed as a folder") << "folder";
    QTest::newRow("two entries of one name") << "duplicate";
}

void TestHostileFiles::damagedDirectoryNamesTheLostImage()
{
    QFETCH(QString, damage);
    QByteArray zip = readAll(m_assay);
    const ZipDirectory directory = zipDirectory(zip);
    QVERIFY(directory.records.size() > 3);
    int image = -1;
    for (int i = 0; i < directory.names.size() && image < 0; ++i) {
        if (directory.names.at(i).endsWith(QLatin1String(".png"))) {
            image = i;
        }
    }
    QVERIFY(image >= 0);
    const QString lost = directory.names.at(image);
    const auto record = directory.records.at(image);
    if (damage == QLatin1String("record removed")) {
        // The image's local record stays; the directory no longer lists it, the end record
        // still counts it.
        zip.remove(record.first, record.second);
        const int endRecord = directory.endRecord - record.second;
        auto* bytes = reinterpret_cast<uchar*>(zip.data());
        qToLittleEndian<quint32>(qFromLittleEndian<quint32>(bytes + endRecord + 12) - quint32(record.second),
                                 bytes + endRecord + 12);
    } else if (damage == QLatin1String("folder")) {
        auto* bytes = reinterpret_cast<uchar*>(zip.data());
        bytes[record.first + 5] = 3; // made on Unix: the mode is in the external attributes
        qToLittleEndian<quint32>((040755u << 16) | 0x10u, bytes + record.first + 38);
    } else {
        QList<QPair<QString, QByteArray>> files;
        for (auto it = m_assayFolder.cbegin(); it != m_assayFolder.cend(); ++it) {
            if (it.value() != "<dir>") {
                files << qMakePair(it.key(), it.value());
            }
        }
        // The later entry of the name, another image, is what an extraction keeps.
        QByteArray other;
        for (auto it = m_assayFolder.cbegin(); it != m_assayFolder.cend(); ++it) {
            if (it.key().endsWith(QLatin1String(".png")) && it.key() != lost) {
                other = it.value();
            }
        }
        QVERIFY(!other.isEmpty());
        files << qMakePair(lost, other);
        zip = zipOf(files);
    }
    const QString file = path(QStringLiteral("directory.qella"));
    QVERIFY(writeAll(file, zip));

    std::optional<LogCapture> quiet(std::in_place);
    const Loaded loaded = load(file);
    quiet.reset();
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    // Named once, though the archive, the image table and the folder each miss it.
    QVERIFY2(loaded.warning.count(lost) == 1, qPrintable(loaded.warning));
    QVERIFY(loaded.warning.contains(QStringLiteral("remove them for good")));
}

void TestHostileFiles::archiveWithLongCommentLoads()
{
    // A ZIP comment follows the end record; its length is the record's last field.
    QByteArray zip = readAll(m_assay);
    const int endRecord = zipDirectory(zip).endRecord;
    QCOMPARE(endRecord, zip.size() - 22);
    for (const int length : {20000, 65535}) {
        QByteArray commented = zip;
        qToLittleEndian<quint16>(quint16(length),
                                 reinterpret_cast<uchar*>(commented.data()) + endRecord + 20);
        commented.append(QByteArray(length, 'c'));
        const QString file = path(QStringLiteral("comment.qella"));
        QVERIFY(writeAll(file, commented));
        const Loaded loaded = load(file);
        QVERIFY2(loaded.workspace, qPrintable(QStringLiteral("%1: %2").arg(length).arg(loaded.error)));
        QCOMPARE(loaded.warning, QString());
        QCOMPARE(loaded.workspace->images().size(), programWorkspace<Kelvor96Workflow>()->images().size());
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
    const Loaded loaded = load(file);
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
    const Loaded loaded = load(file);
    // Refused before the parse: no element of the list was built.
    const QStringList refused = LogCapture::matching(QStringLiteral(" past what this program reads"));
    quiet.reset();
    QCOMPARE(loaded.error, TooLarge);
    QVERIFY(!loaded.workspace);
    QCOMPARE(refused.join(QString()).contains(QStringLiteral("holds %1 past").arg(walk)), !walk.isEmpty());
}

void TestHostileFiles::staleFoldersOfReusedProcessIdsAreRemoved()
{
    const QDir root(TemporaryFolders::root());
    const auto live = TemporaryFolders::create();
    QVERIFY(live->isValid());
    // This process's id with another start time: a folder of an earlier process whose id the
    // system has given to this one.
    const QString earlier = QStringLiteral("%1-s1-abcdef").arg(QCoreApplication::applicationPid());
    QVERIFY(root.mkpath(earlier + QStringLiteral("/item")));
    QCOMPARE(TemporaryFolders::removeStale(), 1);
    QVERIFY(!root.exists(earlier));
    QVERIFY(QFileInfo(live->path()).isDir());
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
