/*
 * Tests saving and loading workspace archives through PersistenceHandler, checking what the
 * archive holds, what comes back and what each failure reports. initTestCase saves one sample
 * assay once and keeps both its bytes and its unpacked entries. Later tests change these entry by
 * entry and repack them with archiveOfFolder to build damaged or unusual files. The save and load
 * helpers create a fresh handler for each call and copy its error text out. TMPDIR points at a
 * scratch folder in the test root so that cleanup can check after every test that no staging
 * folder is left, so initTestCase has to run before any save.
 */
#include "persistence/persistencehandler.h"
#include "persistence/temporaryfolders.h"
#include "persistence/ziphelper.h"
#include "persistencetestsupport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace persistencetest;

namespace {
// These texts are compared word for word with the handler's error(), so any change of wording in
// the handler must be made here too.
const QString Damaged = QStringLiteral("The file is damaged.");
const QString NotOpened = QStringLiteral("The file could not be opened.");
const QString NotWritten = QStringLiteral("The file could not be written to disk.");
// A write that failed, with the folder it went to and the system's words.
QString writeFailed(const QString& folder, const char* cause)
{
    // cause is the system's error text, for example "Not a directory" when the temporary location
    // is a file.
    return QStringLiteral("Writing in the folder %1 failed: %2").arg(folder, QLatin1String(cause));
}
const QString FromTheFuture = QStringLiteral(
    "The file is incompatible with this program version. Please try updating your installation.");

// Rows with a version other than 3 expect one fixed program name here whatever the record's
// generator says, while version 3 rows with a foreign type expect the generator's app.
QString fromAnotherProgram(const QString& program)
{
    return QStringLiteral("The file is incompatible with this program. Please use %1 to open this file.")
        .arg(program);
}

// A new handler for every call, so no error from an earlier save or load carries over; error is
// filled even on success, where the tests expect it to be empty.
bool save(const QString& path, const QSharedPointer<Workspace>& workspace, QString* error = nullptr)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const bool saved = handler.save(workspace);
    if (error) {
        *error = handler.error();
    }
    return saved;
}

// Returns null when loading fails, and the handler's message then says why.
QSharedPointer<Workspace> load(const QString& path, QString* error = nullptr)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    auto workspace = handler.load();
    if (error) {
        *error = handler.error();
    }
    return workspace;
}

QJsonObject jsonOf(const QByteArray& data)
{
    // Text that is not JSON, or JSON that is not an object, gives an empty object, so any variant
    // derived from it starts from nothing.
    return QJsonDocument::fromJson(data).object();
}
} // namespace

// Assay and protocol files: what they hold, the meta record's rules, damaged files, and
// saving that never loses the previous file.
class TestWorkspaceFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void protocolFileIgnoresStoredMeasurements();
    void metaRecordHoldsExactlyItsFields();
    void metaRules_data();
    void metaRules();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void savingReplacesOnlyOnSuccess();
    void folderLayoutOfImages();
    void imagesThatAreNotOursAreLeftOut();

private:
    // Every file the tests write lies below this one temporary root, which is removed along with
    // the test object.
    QString path(const QString& name) const { return m_root.filePath(name); }
    // The content of the sample's assay file with meta.json replaced (null: left out).
    QByteArray assayWithMeta(const QByteArray& meta);
    // Delegates to the shared helper and passes the test root along with the entries.
    QByteArray archiveOfFolder(const QMap<QString, QByteArray>& files);

    QTemporaryDir m_root;
    // The folder TMPDIR points to for the whole run; cleanup expects it to hold nothing except the
    // program's own temporary root.
    QString m_scratch;
    // Bytes of the sample assay as initTestCase saved it; tests write them under other names, or
    // cut them.
    QByteArray m_assay;
    // Relative path to content of the sample assay's unpacked entries, with the item folders as
    // keys of their own.
    QMap<QString, QByteArray> m_assayFolder;
};

void TestWorkspaceFiles::initTestCase()
{
    // Silences that category's debug output so the test log shows only what matters to the checks.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false"));
    QVERIFY(m_root.isValid());
    // Name and version end up in the meta record's generator, which
    // metaRecordHoldsExactlyItsFields compares field by field.
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    QCoreApplication::setApplicationVersion(QStringLiteral("v1.2.3 (abc)"));
    registerTypes();
    // Every temporary folder of the backends goes here, so that each test can see it is gone.
    m_scratch = path(QStringLiteral("scratch"));
    QVERIFY(QDir().mkpath(m_scratch));
    // QDir::tempPath reads TMPDIR on Unix, so the QCOMPARE below proves the redirection worked
    // before anything is saved.
    qputenv("TMPDIR", QFile::encodeName(m_scratch));
    QCOMPARE(QDir::tempPath(), m_scratch);

    // Saved through the real handler, so every later test starts from a file the program itself
    // wrote.
    const QString assay = path(QStringLiteral("sample.qella"));
    QVERIFY(save(assay, sampleWorkspace()));
    m_assay = readAll(assay);
    // XXXXXX becomes random characters. The folder is removed at the end of this function, after
    // its contents were copied into m_assayFolder.
    QTemporaryDir unpacked(path(QStringLiteral("unpacked-XXXXXX")));
    QVERIFY(ZipHelper(unpacked.path()).inflate(assay));
    m_assayFolder = snapshot(unpacked.path());
}

void TestWorkspaceFiles::cleanup()
{
    // The staging folders lie below the program's own folder, which alone stays.
    auto left = snapshot(m_scratch);
    // Only the root's own key is removed, so a staging folder left inside it still shows as a key
    // below that root and fails the comparison.
    left.remove(QDir(m_scratch).relativeFilePath(TemporaryFolders::root()));
    QCOMPARE(left, (QMap<QString, QByteArray>()));
}

QByteArray TestWorkspaceFiles::archiveOfFolder(const QMap<QString, QByteArray>& files)
{
    return persistencetest::archiveOfFolder(files, m_root.path());
}

QByteArray TestWorkspaceFiles::assayWithMeta(const QByteArray& meta)
{
    // A copy, so the shared map stays as initTestCase left it for every row.
    auto files = m_assayFolder;
    files.remove(QStringLiteral("meta.json"));
    // A null array leaves meta.json out, but an empty non-null one still writes an empty entry;
    // this is how the "empty file" and "no meta.json" rows differ.
    if (!meta.isNull()) {
        files.insert(QStringLiteral("meta.json"), meta);
    }
    return archiveOfFolder(files);
}

void TestWorkspaceFiles::roundTrip_data()
{
    // The suffix decides the kind regardless of case: .qella keeps measurements and .qellp drops
    // them.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("keepsMeasurements");

    QTest::newRow("assay") << "a.qella" << true;
    QTest::newRow("assay, mixed-case suffix") << "b.QeLlA" << true;
    QTest::newRow("protocol") << "c.qellp" << false;
    QTest::newRow("protocol, upper-case suffix") << "D.QELLP" << false;
}

void TestWorkspaceFiles::roundTrip()
{
    QFETCH(QString, fileName);
    QFETCH(bool, keepsMeasurements);

    const auto original = sampleWorkspace();
    const QString file = path(fileName);
    QString error;
    QVERIFY(save(file, original, &error));
    QVERIFY(error.isEmpty());

    // What the archive holds.
    QTemporaryDir unpacked(path(QStringLiteral("unpacked-XXXXXX")));
    QVERIFY(ZipHelper(unpacked.path()).inflate(file));
    // The sample's first top-level item holds the plot and curve images and the second the logo,
    // each in a folder named by its uuid without braces.
    const auto items = original->items(QString());
    const QString protocolFolder = items.at(0)->uuid().toString(QUuid::WithoutBraces);
    const QString resultsFolder = items.at(1)->uuid().toString(QUuid::WithoutBraces);
    // snapshot keys come sorted out of the QMap, which is why expected is sorted before the
    // comparison.
    QStringList entries = snapshot(unpacked.path()).keys();
    QStringList expected{QStringLiteral("meta.json"),
                         QStringLiteral("workspace.json"),
                         protocolFolder,
                         protocolFolder + QStringLiteral("/plot.png"),
                         protocolFolder + QStringLiteral("/curve.png"),
                         resultsFolder,
                         resultsFolder + QStringLiteral("/logo.png")};
    expected.sort();
    QCOMPARE(entries, expected);
    const QByteArray stored = readAll(unpacked.filePath(QStringLiteral("workspace.json")));
    // A plain text check of workspace.json: the key appears only when measurements are kept.
    QCOMPARE(stored.contains("\"measurements\""), keepsMeasurements);

    // What comes back.
    const auto loaded = load(file, &error);
    QVERIFY2(loaded, qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(loaded->uuid(), original->uuid());
    QCOMPARE(loaded->name(), original->name());
    const auto loadedItems = loaded->items(QString());
    QCOMPARE(loadedItems.size(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(loadedItems.at(i)->uuid(), items.at(i)->uuid());
        // Each item must come back as a NoteItem with the same note text, in the same order.
        QCOMPARE(qSharedPointerObjectCast<NoteItem>(loadedItems.at(i))->note,
                 qSharedPointerObjectCast<NoteItem>(items.at(i))->note);
    }
    QCOMPARE(loaded->plates()->plates().size(), 1);
    QCOMPARE(loaded->plates()->first()->name(), QStringLiteral("Plate 1"));
    // A protocol loads with no measurement values at all, not with zeroed ones.
    QCOMPARE(firstMeasurementValues(loaded),
             keepsMeasurements ? firstMeasurementValues(original) : QList<double>());
    QCOMPARE(loaded->containsMeasurements(), keepsMeasurements);

    const auto images = original->images();
    const auto loadedImages = loaded->images();
    QCOMPARE(loadedImages.keys().size(), images.keys().size());
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        QVERIFY2(loadedImages.contains(it.key()), qPrintable(it.key()));
        // Loaded images are converted to ARGB32 before comparing, while the sample's are compared
        // as they are, so those must already be in that format.
        QCOMPARE(loadedImages.value(it.key()).convertToFormat(QImage::Format_ARGB32), it.value());
    }
}

void TestWorkspaceFiles::protocolFileIgnoresStoredMeasurements()
{
    // The assay's bytes under a protocol suffix load without measurements, so the suffix decides
    // and not the content; the .qella copy below keeps them.
    const QString protocol = path(QStringLiteral("renamed.qellp"));
    QVERIFY(writeAll(protocol, m_assay));
    const auto loaded = load(protocol);
    QVERIFY(loaded);
    QVERIFY(!loaded->containsMeasurements());
    QCOMPARE(loaded->name(), QStringLiteral("Sample assay"));

    const QString assay = path(QStringLiteral("copy.qella"));
    QVERIFY(writeAll(assay, m_assay));
    QVERIFY(load(assay)->containsMeasurements());
}

void TestWorkspaceFiles::metaRecordHoldsExactlyItsFields()
{
    // The timestamp holds whole seconds only, while the current time has milliseconds, hence the
    // margin.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QString file = path(QStringLiteral("meta.qellp"));
    QVERIFY(save(file, sampleWorkspace()));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QTemporaryDir unpacked(path(QStringLiteral("unpacked-XXXXXX")));
    QVERIFY(ZipHelper(unpacked.path()).inflate(file));
    const QByteArray text = readAll(unpacked.filePath(QStringLiteral("meta.json")));
    // A newline followed by four spaces before a key shows the JSON was written indented.
    QVERIFY2(text.contains("\n    \""), text.constData()); // indented

    const QJsonObject meta = jsonOf(text);
    // QJsonObject keys come sorted, so this exact list also proves no other field is present.
    QCOMPARE(meta.keys(), (QStringList{"generator", "timestamp", "type", "version"}));
    QVERIFY(meta.value("version").isDouble());
    // Stored as a JSON number, not as text.
    QCOMPARE(meta.value("version").toDouble(), 3.0);
    QCOMPARE(meta.value("type").toString(), QStringLiteral("com.zelvat.kelvor96"));
    QCOMPARE(meta.value("generator").toObject(),
             (QJsonObject{{"app", "Kelvor 96 App"}, {"version", "v1.2.3 (abc)"}}));
    const QString timestamp = meta.value("timestamp").toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"))
                 .match(timestamp)
                 .hasMatch(),
             qPrintable(timestamp));
    const QDateTime written = QDateTime::fromString(timestamp, Qt::ISODate);
    // before is cut to its whole second: 10:00:04.750 minus one second is 10:00:03.750, then
    // 10:00:03.000, so a timestamp written at 10:00:04 passes.
    QVERIFY(written >= before.addMSecs(-before.time().msec()) && written <= after);
}

void TestWorkspaceFiles::metaRules_data()
{
    QTest::addColumn<QByteArray>("meta");
    QTest::addColumn<QString>("error"); // empty: the file loads

    const QByteArray generator = R"("generator": {"app": "Other App", "version": "9"})";
    // Pastes raw JSON fragments, so a version can be a number, quoted text or out of range;
    // record("3", ours) gives an object with version 3, our type and the other generator.
    const auto record = [&](const QByteArray& version, const QByteArray& type) {
        return "{\"version\": " + version + ", \"type\": \"" + type + "\", " + generator + "}";
    };
    const QByteArray ours = "com.zelvat.kelvor96";

    // Rows below: a version above 3 always reads as from the future whatever the type; a record
    // with our type but a version that is not exactly 3, or none, names the fixed program; version
    // 3 with any other type names the generator's app, and without a usable generator the file is
    // damaged.
    QTest::newRow("version 3, our type") << record("3", ours) << QString();
    QTest::newRow("version 3.0 is integral") << record("3.0", ours) << QString();
    QTest::newRow("version 4") << record("4", ours) << FromTheFuture;
    QTest::newRow("version 4, other type") << record("4", "com.other") << FromTheFuture;
    QTest::newRow("version far beyond int") << record("1e300", ours) << FromTheFuture;
    QTest::newRow("version 2") << record("2", ours) << fromAnotherProgram("Oramix 96 App");
    QTest::newRow("version negative") << record("-3", ours) << fromAnotherProgram("Oramix 96 App");
    QTest::newRow("version as text") << record("\"3\"", ours) << fromAnotherProgram("Oramix 96 App");
    QTest::newRow("version not integral") << record("3.5", ours) << fromAnotherProgram("Oramix 96 App");
    QTest::newRow("version missing") << QByteArray("{\"type\": \"com.zelvat.kelvor96\"}")
                                     << fromAnotherProgram("Oramix 96 App");
    QTest::newRow("version 3, other type") << record("3", "com.other") << fromAnotherProgram("Other App");
    QTest::newRow("version 3, type in other case")
        << record("3", "COM.ZELVAT.KELVOR96") << fromAnotherProgram("Other App");
    QTest::newRow("version 3, type not a string")
        << QByteArray("{\"version\": 3, \"type\": 7, " + generator + "}") << fromAnotherProgram("Other App");
    QTest::newRow("version 3, other type, no generator")
        << QByteArray("{\"version\": 3, \"type\": \"com.other\"}") << Damaged;
    QTest::newRow("version 3, other type, generator not an object")
        << QByteArray("{\"version\": 3, \"type\": \"com.other\", \"generator\": \"Other\"}") << Damaged;
    // The line break and the line separator become spaces and the name is cut to one line: "Evil
    // App " (9 characters) plus 55 x makes 64, followed by the ellipsis character.
    QTest::newRow("generator name made one short line")
        << QByteArray("{\"version\": 3, \"type\": \"x\", \"generator\": {\"app\": \"Evil\\nApp\\u2028" +
                      QByteArray(100, 'x') + "\"}}")
        << fromAnotherProgram(QStringLiteral("Evil App ") + QString(55, QLatin1Char('x')) + QChar(0x2026));
    // An empty object is damaged, unlike the "version missing" row, which has a type.
    QTest::newRow("empty object") << QByteArray("{}") << Damaged;
    QTest::newRow("array") << QByteArray("[3]") << Damaged;
    QTest::newRow("not JSON") << QByteArray("version 3") << Damaged;
    // An empty meta.json entry and a missing one are both damaged.
    QTest::newRow("empty file") << QByteArray("") << Damaged;
    QTest::newRow("no meta.json") << QByteArray() << Damaged;
    // A valid record padded to over 70000 bytes must still be refused as damaged, so the loader
    // limits how large meta.json may be.
    QTest::newRow("meta.json too large")
        << QByteArray(record("3", ours).chopped(1) + ", \"pad\": \"" + QByteArray(70000, 'p') + "\"}")
        << Damaged;
}

void TestWorkspaceFiles::metaRules()
{
    QFETCH(QByteArray, meta);
    QFETCH(QString, error);

    // The data tag goes into the file name, so every row writes its own file.
    const QString file = path(QStringLiteral("meta-%1.qella").arg(QTest::currentDataTag()));
    const QByteArray content = assayWithMeta(meta);
    // Without this guard an empty result from the archive helper would turn every row into a test
    // of an empty file.
    QVERIFY(!content.isEmpty());
    QVERIFY(writeAll(file, content));
    QString loadError;
    const auto loaded = load(file, &loadError);
    QCOMPARE(loadError, error);
    // Loading succeeds exactly when no error is expected.
    QCOMPARE(bool(loaded), error.isEmpty());
    if (loaded) {
        QCOMPARE(loaded->name(), QStringLiteral("Sample assay"));
    }
}

void TestWorkspaceFiles::badFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::addColumn<QString>("error");

    QMap<QString, QByteArray> withoutWorkspace = m_assayFolder;
    withoutWorkspace.remove(QStringLiteral("workspace.json"));
    const QByteArray workspace = m_assayFolder.value(QStringLiteral("workspace.json"));
    // Repacks the sample with workspace.json replaced by the given bytes and every other entry
    // unchanged.
    const auto withWorkspace = [&](const QByteArray& replaced) {
        QMap<QString, QByteArray> files = m_assayFolder;
        files.insert(QStringLiteral("workspace.json"), replaced);
        return archiveOfFolder(files);
    };
    // Each of the three variants changes one field of the sample's workspace JSON: an unknown uri
    // and a higher version are expected to read as from the future, a missing content as damaged.
    QJsonObject unknownType = jsonOf(workspace);
    unknownType.insert(QStringLiteral("uri"), QStringLiteral("com.zelvat.ostrel.Unknown"));
    QJsonObject newerVersion = jsonOf(workspace);
    newerVersion.insert(QStringLiteral("version"), 99);
    QJsonObject noContent = jsonOf(workspace);
    noContent.remove(QStringLiteral("content"));

    // Anything that keeps the archive from being opened or unpacked, a missing workspace.json
    // included, gives NotOpened; a readable archive with bad workspace JSON gives Damaged or
    // FromTheFuture.
    QTest::newRow("missing file") << QByteArray() << NotOpened;
    QTest::newRow("empty file") << QByteArray("") << NotOpened;
    QTest::newRow("not a ZIP") << QByteArray("just some text, no archive\n") << NotOpened;
    QTest::newRow("truncated ZIP, half") << m_assay.left(m_assay.size() / 2) << NotOpened;
    // Searching from offset 4 skips the first local header at offset 0, so the cut falls just
    // before the second entry.
    QTest::newRow("truncated ZIP, cut before an entry")
        << m_assay.left(m_assay.indexOf("PK\x03\x04", 4)) << NotOpened;
    QTest::newRow("missing workspace.json") << archiveOfFolder(withoutWorkspace) << NotOpened;
    QTest::newRow("workspace.json not JSON") << withWorkspace("{ \"uuid\": ") << Damaged;
    QTest::newRow("workspace.json without content")
        << withWorkspace(QJsonDocument(noContent).toJson()) << Damaged;
    QTest::newRow("workspace.json of an unknown type")
        << withWorkspace(QJsonDocument(unknownType).toJson()) << FromTheFuture;
    QTest::newRow("workspace.json of a newer version")
        << withWorkspace(QJsonDocument(newerVersion).toJson()) << FromTheFuture;
    // Entry names that lead outside the unpack folder, by a parent step or an absolute path, are
    // expected to stop the load as not opened.
    QTest::newRow("entry outside the folder")
        << zipOf({{QStringLiteral("meta.json"), m_assayFolder.value(QStringLiteral("meta.json"))},
                  {QStringLiteral("workspace.json"), workspace},
                  {QStringLiteral("../escaped.txt"), QByteArray("out")}})
        << NotOpened;
    QTest::newRow("absolute entry")
        << zipOf({{QStringLiteral("meta.json"), m_assayFolder.value(QStringLiteral("meta.json"))},
                  {m_root.filePath(QStringLiteral("absolute.txt")), QByteArray("out")}})
        << NotOpened;
}

void TestWorkspaceFiles::badFilesChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    const QString file = path(QStringLiteral("bad.qella"));
    // Removes the file an earlier row left, so the "missing file" row really finds none.
    QFile::remove(file);
    if (!content.isNull()) {
        QVERIFY(writeAll(file, content));
    }
    // The whole test root is compared before and after, so loading must leave nothing behind, not
    // even a partly unpacked folder.
    const auto before = snapshot(m_root.path());
    QString loadError;
    QVERIFY(!load(file, &loadError));
    QCOMPARE(loadError, error);
    QCOMPARE(snapshot(m_root.path()), before);
}

void TestWorkspaceFiles::savingReplacesOnlyOnSuccess()
{
    const QString file = path(QStringLiteral("kept.qella"));
    QVERIFY(writeAll(file, m_assay));
    auto changed = sampleWorkspace();
    changed->setName(QStringLiteral("Changed"));

    // No temporary folder to be had (the temporary location is a file): the save fails
    // before the target is touched.
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(file));
    QString error;
    const bool saved = save(file, changed, &error);
    qputenv("TMPDIR", tmp);
    QVERIFY(!saved);
    // The folder named is the one that was tried as temporary location, here the target file
    // itself.
    QCOMPARE(error, writeFailed(file, "Not a directory"));
    QCOMPARE(readAll(file), m_assay);

    // A target that cannot be replaced (a folder of that name) and one in a missing folder.
    const QString folder = path(QStringLiteral("folder.qella"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inside")));
    QVERIFY(!save(folder, changed, &error));
    // This time the folder named is the target's parent, the test root, and the folder that stands
    // in the way survives with its contents.
    QCOMPARE(error, writeFailed(m_root.path(), "Is a directory"));
    QVERIFY(QFileInfo(folder + QStringLiteral("/inside")).isDir());
    QVERIFY(!save(path(QStringLiteral("missing/a.qella")), changed, &error));
    // A missing parent folder is reported, and the save does not create it.
    QCOMPARE(error, QStringLiteral("The folder %1 does not exist.").arg(path(QStringLiteral("missing"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("missing"))));

    // A null workspace is refused.
    QVERIFY(!save(file, {}, &error));
    QCOMPARE(error, NotWritten);
    QCOMPARE(readAll(file), m_assay);

    // Success replaces the file, and only the file: nothing is left beside it.
    const auto siblings = QDir(m_root.path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(save(file, changed));
    QCOMPARE(load(file)->name(), QStringLiteral("Changed"));
    QCOMPARE(QDir(m_root.path()).entryList(QDir::Files | QDir::Hidden), siblings);
}

void TestWorkspaceFiles::folderLayoutOfImages()
{
    auto workspace = new_shared<Workspace>();
    const auto imaged = addNote(workspace, QStringLiteral("with images"));
    addNote(workspace, QStringLiteral("without images"));
    // The only image the file is expected to hold.
    imaged->registerImage(QStringLiteral("plot"), filledImage(QSize(3, 3), Qt::black));
    // Keys that are no file name of an item's folder stay out of the file.
    workspace->addImage(QStringLiteral("../escape"), filledImage(QSize(3, 3), Qt::black));
    workspace->addImage(imaged->imageSubPath(QStringLiteral("../../escape")),
                        filledImage(QSize(3, 3), Qt::black));
    workspace->addImage(imaged->imageSubPath(QStringLiteral("dotted.name")),
                        filledImage(QSize(3, 3), Qt::black));
    // A null image has nothing to write and is left out as well.
    workspace->addImage(imaged->imageSubPath(QStringLiteral("null")), QImage());

    // An escaping key would land in the scratch folder, which cleanup() finds empty.
    const QString file = path(QStringLiteral("layout.qella"));
    QVERIFY(save(file, workspace));

    QTemporaryDir unpacked(path(QStringLiteral("unpacked-XXXXXX")));
    QVERIFY(ZipHelper(unpacked.path()).inflate(file));
    const QString folder = imaged->uuid().toString(QUuid::WithoutBraces);
    // A uuid is written with digits and the letters a to f only, so its folder always sorts before
    // meta.json.
    QCOMPARE(snapshot(unpacked.path()).keys(),
             (QStringList{folder, folder + QStringLiteral("/plot.png"), QStringLiteral("meta.json"),
                          QStringLiteral("workspace.json")}));
    // After loading, only the plot key remains.
    QCOMPARE(load(file)->images().keys(), QStringList{imaged->imageSubPath(QStringLiteral("plot"))});
}

void TestWorkspaceFiles::imagesThatAreNotOursAreLeftOut()
{
    auto files = m_assayFolder;
    // Loaded from the sample file to learn its item uuids and the image keys it already holds.
    const auto original = load(path(QStringLiteral("sample.qella")));
    QVERIFY(original);
    const QString folder = original->items(QString()).at(0)->uuid().toString(QUuid::WithoutBraces);
    QByteArray png;
    {
        // The buffer writes into png and is closed at the end of this block.
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(filledImage(QSize(5, 6), Qt::yellow).save(&buffer, "PNG"));
    }
    files.insert(folder + QStringLiteral("/older.plot.png"), png);           // read as "older"
    files.insert(folder + QStringLiteral("/notes.txt"), QByteArray("text")); // no image
    files.insert(folder + QStringLiteral("/sub/deep.png"), png);             // below the item's folder
    // A PNG whose header declares 100000 by 100000 pixels; the test expects it left out and named
    // in the warning.
    files.insert(folder + QStringLiteral("/bomb.png"), pngDeclaring(100000, 100000));
    files.insert(folder + QStringLiteral("/with blank.png"), png); // no name an item gives
    files.insert(QStringLiteral("00000000-0000-0000-0000-000000000001/stray.png"), png); // no such item
    const QString file = path(QStringLiteral("extra.qella"));
    QVERIFY(writeAll(file, archiveOfFolder(files)));

    // A handler is used directly because warning() lives on the handler, which the load helper
    // throws away.
    PersistenceHandler handler(QUrl::fromLocalFile(file));
    const auto loaded = handler.load();
    QVERIFY(loaded);
    // Every file that was left out is named to the user.
    for (const QString& leftOut : {QStringLiteral("/notes.txt"), QStringLiteral("/sub/deep.png"),
                                   QStringLiteral("/bomb.png"), QStringLiteral("/with blank.png")}) {
        QVERIFY2(handler.warning().contains(folder + leftOut), qPrintable(handler.warning()));
    }
    QVERIFY(handler.warning().contains(QStringLiteral("00000000-0000-0000-0000-000000000001/stray.png")));
    // older.plot.png was kept, so the warning must not name it.
    QVERIFY(!handler.warning().contains(QStringLiteral("older")));
    QStringList keys = loaded->images().keys();
    keys.sort();
    QStringList expected = original->images().keys();
    expected << folder + QStringLiteral("/older");
    expected.sort();
    QCOMPARE(keys, expected);
    // The kept image must be the 5 by 6 one written above.
    QCOMPARE(loaded->images().value(folder + QStringLiteral("/older")).size(), QSize(5, 6));

    // What was loaded saves again.
    QVERIFY(save(path(QStringLiteral("extra-again.qella")), loaded));
}

QTEST_MAIN(TestWorkspaceFiles)
#include "tst_workspacefiles.moc"
