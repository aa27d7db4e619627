/*
 * Tests ZipHelper, whose deflate packs a folder into a ZIP file and whose inflate unpacks one into
 * a folder. makeZip and zeroBomb build archives with libarchive that the helper would never write,
 * and the tests damage them, cut them or falsify their sizes to check that inflate refuses them,
 * where possible before writing anything. snapshot and archiveEntryNames read back what reached
 * the disk or the archive. RecordingCheck, passed to setEntryCheck, sees one named entry's content
 * piece by piece as it is unpacked and can refuse it partway.
 */
#include "persistence/ziphelper.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

namespace {

// One entry as makeZip writes it: a path taken byte for byte, content for regular files, a
// libarchive file type and an optional link target.
struct RawEntry
{
    RawEntry(QByteArray name, QByteArray data = {}, mode_t type = AE_IFREG, QByteArray linkTarget = {})
        : name(std::move(name))
        , data(std::move(data))
        , type(type)
        , linkTarget(std::move(linkTarget))
    {
    }
    RawEntry() = default;

    QByteArray name;
    QByteArray data;
    // Only entries of this type get their data written; all others declare size zero.
    mode_t type = AE_IFREG;
    // Set on the entry only when not empty.
    QByteArray linkTarget;
};

// Writes a ZIP archive entry by entry, so that tests can build archives the
// helper itself would never write.
QByteArray makeZip(const QList<RawEntry>& entries)
{
    // A fixed 4 MiB buffer, so every archive built here must stay under that size; libarchive
    // reports in used how much it wrote.
    QByteArray result(4 << 20, '\0');
    size_t used = 0;
    archive* handle = archive_write_new();
    archive_write_set_format_zip(handle);
    // used is final only after archive_write_close has written the central directory, so the cut
    // below comes after closing.
    archive_write_open_memory(handle, result.data(), size_t(result.size()), &used);
    for (const RawEntry& raw : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, raw.name.constData());
        archive_entry_set_filetype(entry, raw.type);
        archive_entry_set_perm(entry, 0644);
        if (!raw.linkTarget.isEmpty()) {
            archive_entry_set_symlink(entry, raw.linkTarget.constData());
        }
        archive_entry_set_size(entry, raw.type == AE_IFREG ? raw.data.size() : 0);
        archive_write_header(handle, entry);
        if (raw.type == AE_IFREG) {
            archive_write_data(handle, raw.data.constData(), size_t(raw.data.size()));
        }
        archive_entry_free(entry);
    }
    archive_write_close(handle);
    archive_write_free(handle);
    result.truncate(int(used));
    return result;
}

// An archive of `entries` files of `size` zero bytes each: tiny on disk, huge when unpacked.
QByteArray zeroBomb(int entries, qint64 size)
{
    QByteArray result(4 << 20, '\0');
    size_t used = 0;
    archive* handle = archive_write_new();
    archive_write_set_format_zip(handle);
    archive_write_open_memory(handle, result.data(), size_t(result.size()), &used);
    // One MiB of zeros written over and over; the last piece is cut to what remains, so a size of
    // 3 MiB plus 10 bytes gives three full pieces and one of 10 bytes.
    const QByteArray zeros(1 << 20, '\0');
    for (int i = 0; i < entries; ++i) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, QByteArray("zeros-" + QByteArray::number(i)).constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // The full size is declared in the header before any data, and the directory's size check
        // reads it there.
        archive_entry_set_size(entry, size);
        archive_write_header(handle, entry);
        for (qint64 written = 0; written < size; written += zeros.size()) {
            archive_write_data(handle, zeros.constData(), size_t(qMin<qint64>(zeros.size(), size - written)));
        }
        archive_entry_free(entry);
    }
    archive_write_close(handle);
    archive_write_free(handle);
    result.truncate(int(used));
    return result;
}

// The same archive of one file of `size` zeros, its directory understating the file's size
// as `declared` bytes: what the directory check lets pass.
QByteArray understatedZeroBomb(qint64 size, quint32 declared)
{
    // Zeros compress so well that even a size beyond the total limit fits in the 4 MiB buffer.
    QByteArray zip = zeroBomb(1, size);
    // The uncompressed size sits 24 bytes into the central directory entry and 22 bytes into
    // the local header (zero there when the sizes follow the data).
    const int central = zip.lastIndexOf(QByteArray("PK\x01\x02", 4));
    const int local = zip.indexOf(QByteArray("PK\x03\x04", 4));
    if (central < 0 || local < 0) {
        // An empty array tells the caller the expected layout was not found, and the test checks
        // for that.
        return {};
    }
    // Written little-endian, as ZIP stores its fields.
    qToLittleEndian(declared, zip.data() + central + 24);
    // Only a non-zero local size is overwritten, so both places give the same understated value.
    if (qFromLittleEndian<quint32>(zip.constData() + local + 22) != 0) {
        qToLittleEndian(declared, zip.data() + local + 22);
    }
    return zip;
}

void writeFile(const QString& path, const QByteArray& data)
{
    // Creates missing parent folders first, so a nested path such as a/b/deep.bin can be written
    // in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failing check here returns from this helper only; the calling test goes on and fails at
    // its own checks.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // Empty when the file cannot be opened, so a missing file reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Relative path -> content ("<dir>" for folders) of everything below root.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> tree;
    // Hidden entries are included, so a hidden leftover also shows in a comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(root).relativeFilePath(path),
                    it.fileInfo().isDir() ? QByteArray("<dir>") : readFile(path));
    }
    return tree;
}

QStringList archiveEntryNames(const QString& zipPath, QList<int>* permissions = nullptr)
{
    QStringList names;
    archive* handle = archive_read_new();
    archive_read_support_format_zip(handle);
    // 10240 is the read block size; an archive that cannot be opened gives an empty list, the same
    // as one with no entries.
    if (archive_read_open_filename(handle, zipPath.toLocal8Bit().constData(), 10240) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        // Stops at the first header that cannot be read cleanly, so a damaged archive gives the
        // names up to that point.
        while (archive_read_next_header(handle, &entry) == ARCHIVE_OK) {
            names << QString::fromLocal8Bit(archive_entry_pathname(entry));
            if (permissions) {
                *permissions << int(archive_entry_perm(entry));
            }
        }
    }
    archive_read_free(handle);
    return names;
}

// Records what an entry check was shown, and refuses once it has taken more than
// `refuseAfter` bytes of the entry (never when negative).
class RecordingCheck : public ZipEntryCheck
{
public:
    explicit RecordingCheck(qint64 refuseAfter)
        : m_refuseAfter(refuseAfter)
    {
    }
    // Called for each entry of the watched name; clearing keeps only the content of the latest
    // such entry.
    void begin() override
    {
        ++begun;
        content.clear();
    }
    bool take(const char* data, qint64 size) override
    {
        content.append(data, int(size));
        // Returning false asks the helper to stop: with refuseAfter 0 the first non-empty piece is
        // refused, with N the first piece that takes the total past N.
        return m_refuseAfter < 0 || content.size() <= m_refuseAfter;
    }
    bool end() override
    {
        // Always accepts at the end, so take is the only place that refuses.
        ++ended;
        return true;
    }

    QByteArray content;
    // How many entries the check was started and finished on.
    int begun = 0;
    int ended = 0;

private:
    qint64 m_refuseAfter;
};

} // namespace

// Lets QList<RawEntry> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<RawEntry>)

class TestZipHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false")); }
    void roundTripOfATwoLevelTree();
    void emptyDirectoryPacksToAnEmptyArchive();
    void fileWithoutFolderEntryStillExtracts();
    void damagedArchivesFail_data();
    void damagedArchivesFail();
    void unsafeEntriesAreRefused_data();
    void unsafeEntriesAreRefused();
    void tooManyEntriesAreRefused();
    void limitsAreCheckedBeforeAnythingIsWritten_data();
    void limitsAreCheckedBeforeAnythingIsWritten();
    void understatedContentStopsAtTheLimit();
    void onlyRegularFilesAreOpened();
    void fullDiskIsLogged();
    void entryNames_data();
    void entryNames();
    void savingReplacesTheTargetOnlyWhenComplete();
    void entryCheckSeesTheContentAsItIsUnpacked_data();
    void entryCheckSeesTheContentAsItIsUnpacked();
};

void TestZipHelper::roundTripOfATwoLevelTree()
{
    QTemporaryDir source;
    QTemporaryDir target;
    QTemporaryDir archiveDir;
    writeFile(source.filePath(QStringLiteral("workspace.json")), "{\"uuid\":1}");
    writeFile(source.filePath(QStringLiteral("a/image.png")), QByteArray(70000, 'x') + "tail");
    writeFile(source.filePath(QStringLiteral("a/b/deep.bin")), QByteArray("\0\1\2\3", 4));
    QDir(source.path()).mkpath(QStringLiteral("empty"));
    // A hidden name is not packed; the expected names and the snapshot below both leave it out.
    writeFile(source.filePath(QStringLiteral(".hidden")), "not packed");
    // The source file is read-only for its owner, yet every stored entry must carry 0666, so
    // source permissions never reach the archive.
    QFile::setPermissions(source.filePath(QStringLiteral("workspace.json")), QFile::ReadOwner);

    const QString zip = archiveDir.filePath(QStringLiteral("w.qella"));
    QVERIFY(ZipHelper(source.path()).deflate(zip));

    QList<int> permissions;
    // Names come sorted, folders end in a slash, and the empty folder is stored as an entry of its
    // own.
    QCOMPARE(archiveEntryNames(zip, &permissions),
             QStringList({"a/", "a/b/", "a/b/deep.bin", "a/image.png", "empty/", "workspace.json"}));
    for (int permission : qAsConst(permissions)) {
        QCOMPARE(permission, 0666);
    }

    QVERIFY(ZipHelper(target.path()).inflate(zip));
    // The unpacked tree must equal the source, content and empty folder alike, apart from the
    // hidden file.
    QMap<QString, QByteArray> expected = snapshot(source.path());
    expected.remove(QStringLiteral(".hidden"));
    QCOMPARE(snapshot(target.path()), expected);
}

void TestZipHelper::emptyDirectoryPacksToAnEmptyArchive()
{
    QTemporaryDir source;
    QTemporaryDir target;
    const QString zip = target.filePath(QStringLiteral("empty.zip"));
    QVERIFY(ZipHelper(source.path()).deflate(zip));
    // Even with no entries the archive has bytes (its end record), and inflating it succeeds with
    // nothing written.
    QVERIFY(QFileInfo(zip).size() > 0);
    QVERIFY(archiveEntryNames(zip).isEmpty());

    QTemporaryDir out;
    QVERIFY(ZipHelper(out.path()).inflate(zip));
    QVERIFY(snapshot(out.path()).isEmpty());
}

void TestZipHelper::fileWithoutFolderEntryStillExtracts()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("x.zip"));
    // No item/ entry comes before item/one.png, so inflate has to create that folder itself.
    writeFile(zip, makeZip({{"item/one.png", "png-bytes"}, {"meta.json", "{}"}}));

    QTemporaryDir out;
    QVERIFY(ZipHelper(out.path()).inflate(zip));
    QCOMPARE(readFile(out.filePath(QStringLiteral("item/one.png"))), QByteArray("png-bytes"));
    QCOMPARE(readFile(out.filePath(QStringLiteral("meta.json"))), QByteArray("{}"));
}

void TestZipHelper::damagedArchivesFail_data()
{
    QTest::addColumn<QByteArray>("content");

    // Noise does not compress, so the cut positions fall inside the entries' data.
    QByteArray noise(9000, '\0');
    // A fixed seed gives the same noise on every run.
    quint32 state = 12345;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    const QByteArray good = makeZip({{"meta.json", noise.left(5000)}, {"workspace.json", noise}});
    QTest::newRow("not a zip") << QByteArray("this is a text file, not an archive\n");
    QTest::newRow("empty file") << QByteArray();
    // With entries of 5000 and 9000 bytes, a quarter of the archive ends inside the first entry's
    // data and three quarters inside the second's.
    QTest::newRow("truncated in the first entry") << good.left(good.size() / 4);
    QTest::newRow("truncated in the second entry") << good.left(good.size() * 3 / 4);
    // A cut that leaves the first entry whole: the second one must not go missing unnoticed.
    QTest::newRow("cut at the start of the second entry") << good.left(good.indexOf("PK\x03\x04", 4));
    QByteArray corrupt = good;
    // Inverts bytes 60 to 199, which lie past the first local header and inside its data.
    for (int i = 60; i < 200; ++i) {
        corrupt[i] = char(~corrupt.at(i));
    }
    QTest::newRow("corrupt data") << corrupt;
    // The directory at the end still lists every entry, but no longer where they are.
    QByteArray cut = good;
    cut.remove(good.size() / 2, 715);
    QTest::newRow("bytes cut from the middle") << cut;
}

void TestZipHelper::damagedArchivesFail()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("bad.qella"));
    writeFile(zip, content);
    QTemporaryDir out;
    // Only the result is checked; what may be left in out is not.
    QVERIFY(!ZipHelper(out.path()).inflate(zip));
}

void TestZipHelper::unsafeEntriesAreRefused_data()
{
    QTest::addColumn<QList<RawEntry>>("entries");

    // The last row puts a good entry first; it must not let the bad one through.
    QTest::newRow("parent folder") << QList<RawEntry>{{"../escaped.txt", "x"}};
    QTest::newRow("nested parent folder") << QList<RawEntry>{{"a/../../escaped.txt", "x"}};
    QTest::newRow("absolute") << QList<RawEntry>{{"/tmp/escaped.txt", "x"}};
    QTest::newRow("backslash") << QList<RawEntry>{{"..\\escaped.txt", "x"}};
    QTest::newRow("drive letter") << QList<RawEntry>{{"C:escaped.txt", "x"}};
    QTest::newRow("symbolic link") << QList<RawEntry>{{"link", {}, AE_IFLNK, "/etc/passwd"}};
    QTest::newRow("after a good entry") << QList<RawEntry>{{"meta.json", "{}"}, {"../escaped.txt", "x"}};
}

void TestZipHelper::unsafeEntriesAreRefused()
{
    QFETCH(QList<RawEntry>, entries);
    QTemporaryDir outer;
    const QString zip = outer.filePath(QStringLiteral("evil.zip"));
    writeFile(zip, makeZip(entries));
    // The work folder is one level below outer, so an entry with one parent step would land in
    // outer, where the test looks for it.
    const QString work = outer.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));

    QVERIFY(!ZipHelper(work).inflate(zip));
    QVERIFY(!QFile::exists(outer.filePath(QStringLiteral("escaped.txt"))));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/escaped.txt")));
    QVERIFY(!QFileInfo(work + QStringLiteral("/link")).isSymLink());
}

void TestZipHelper::tooManyEntriesAreRefused()
{
    QList<RawEntry> entries;
    // i runs up to MaximumEntries inclusive, so the archive holds one entry over the limit; folder
    // entries keep it small.
    for (int i = 0; i <= ZipHelper::MaximumEntries; ++i) {
        entries.append({QByteArray("d") + QByteArray::number(i) + '/', {}, AE_IFDIR});
    }
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("many.zip"));
    writeFile(zip, makeZip(entries));
    QTemporaryDir out;
    QVERIFY(!ZipHelper(out.path()).inflate(zip));
}

void TestZipHelper::limitsAreCheckedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("reason");

    QList<RawEntry> many{{"meta.json", "{}"}};
    // meta.json plus MaximumEntries folders is also one entry over the limit.
    for (int i = 0; i < ZipHelper::MaximumEntries; ++i) {
        many.append({QByteArray("d") + QByteArray::number(i) + '/', {}, AE_IFDIR});
    }
    QTest::newRow("one entry too many") << makeZip(many) << "more than 10000 entries";
    // Three entries of half the limit minus one byte: the first two stay under it, the third
    // passes it, so the warning names zeros-2.
    const qint64 half = ZipHelper::MaximumTotalSize / 2;
    QTest::newRow("declared sizes beyond the limit")
        << zeroBomb(3, half - 1) << "zeros-2 takes the content beyond 536870912 bytes";
    // A bad name after good entries must still stop the unpack before the good ones are written.
    QTest::newRow("refused entry after good ones")
        << makeZip({{"meta.json", "{}"}, {"item/", {}, AE_IFDIR}, {"item/../../escaped.txt", "x"}})
        << "item/../../escaped.txt in .* name leads outside";
}

void TestZipHelper::limitsAreCheckedBeforeAnythingIsWritten()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("hostile.zip"));
    writeFile(zip, archive);
    QTemporaryDir out;
    // The log says why.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
    // ignoreMessage also fails the test when no matching warning arrives; reason is a regular
    // expression, hence the .* in the last row.
    QVERIFY(!ZipHelper(out.path()).inflate(zip));
    // Nothing may be written, not even the good entries, since the limits are checked over the
    // whole directory first.
    QCOMPARE(snapshot(out.path()), (QMap<QString, QByteArray>()));
}

void TestZipHelper::understatedContentStopsAtTheLimit()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("understated.zip"));
    // One MiB over the total limit but declared as 1024 bytes, so the directory check lets it pass
    // and only counting while writing can stop it.
    const QByteArray archive = understatedZeroBomb(ZipHelper::MaximumTotalSize + (1 << 20), 1024);
    QVERIFY(!archive.isEmpty());
    writeFile(zip, archive);
    QTemporaryDir out;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("zeros-0 .*content larger than 536870912 bytes"));
    QVERIFY(!ZipHelper(out.path()).inflate(zip));
    // Counted while written: no more than the limit reaches the disk.
    const QFileInfo written(out.filePath(QStringLiteral("zeros-0")));
    // The cut file may stay behind; only its size is bounded.
    QVERIFY(written.size() <= ZipHelper::MaximumTotalSize);
}

void TestZipHelper::onlyRegularFilesAreOpened()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.qella"));
    // Creates a named pipe where the archive would be.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTemporaryDir out;
    // Opening a FIFO for reading would wait for a writer that never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("pipe.qella.*not a regular file"));
    QVERIFY(!ZipHelper(out.path()).inflate(fifo));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a regular file"));
    // A folder is refused with the same warning; a missing file must fail too, but no warning is
    // required.
    QVERIFY(!ZipHelper(out.path()).inflate(dir.path()));
    QVERIFY(!ZipHelper(out.path()).inflate(dir.filePath(QStringLiteral("missing.qella"))));
}

void TestZipHelper::fullDiskIsLogged()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("data.zip"));
    writeFile(zip, makeZip({{"data.bin", QByteArray(200000, 'x')}}));
    // A device that is always full stands in for a full temporary disk.
    QTemporaryDir out;
    // A symbolic link named like the entry points at /dev/full, where every write fails for lack
    // of space.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), out.filePath(QStringLiteral("data.bin"))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("data.bin.*No space left on device"));
    // Kept in a variable because writeError is read after inflate.
    const ZipHelper helper(out.path());
    QVERIFY(!helper.inflate(zip));
    // Told as a full disk, naming the folder; the cut piece is not left behind.
    QCOMPARE(helper.writeError(),
             QStringLiteral("There is not enough space on the disk in the folder %1.").arg(out.path()));
    // exists follows the link to /dev/full, which exists, so this also proves the link itself was
    // removed.
    QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("data.bin"))));
}

void TestZipHelper::entryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");

    QTest::newRow("file") << "workspace.json" << true;
    QTest::newRow("nested file") << "0b7f/plot.png" << true;
    QTest::newRow("folder") << "0b7f/" << true;
    // Two dots inside a name are accepted; only a whole path part of . or .. is refused.
    QTest::newRow("dots in a name") << "a..b/c.d" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "./x" << false;
    QTest::newRow("dot dot") << ".." << false;
    // The double slash leaves an empty part between them.
    QTest::newRow("double slash") << "a//b" << false;
    QTest::newRow("absolute") << "/x" << false;
    // A drive prefix counts as absolute even with a forward slash.
    QTest::newRow("windows absolute") << "c:/x" << false;
    QTest::newRow("backslash") << "a\\b" << false;
}

void TestZipHelper::entryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ZipHelper::isSafeEntryName(name), safe);
}

void TestZipHelper::savingReplacesTheTargetOnlyWhenComplete()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("saved.qella"));
    writeFile(zip, "previous content");

    // A target in a folder that does not exist cannot be written; nothing else changes.
    QVERIFY(!ZipHelper(dir.path()).deflate(dir.filePath(QStringLiteral("missing/saved.qella"))));
    // The failed save leaves the existing target untouched.
    QCOMPARE(readFile(zip), QByteArray("previous content"));

    QTemporaryDir source;
    writeFile(source.filePath(QStringLiteral("meta.json")), "{}");
    // A complete archive replaces the previous content entirely.
    QVERIFY(ZipHelper(source.path()).deflate(zip));
    QCOMPARE(archiveEntryNames(zip), QStringList({"meta.json"}));
    // No temporary file is left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"saved.qella"}));
}

void TestZipHelper::entryCheckSeesTheContentAsItIsUnpacked_data()
{
    QTest::addColumn<QList<RawEntry>>("entries");
    QTest::addColumn<qint64>("refuseAfter");
    QTest::addColumn<bool>("inflated");
    QTest::addColumn<int>("begun");

    // Noise does not compress: the entry is unpacked in many pieces.
    QByteArray noise(1 << 20, '\0');
    // One MiB of noise that barely compresses, so it is unpacked in many pieces and still fits
    // makeZip's buffer.
    quint32 state = 7;
    for (char& byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    const RawEntry meta("meta.json", "{}");
    // refuseAfter -1 never refuses; begun is how many entries of the watched name the check is
    // expected to see.
    QTest::newRow("kept") << QList<RawEntry>{meta, {"workspace.json", noise}} << qint64(-1) << true << 1;
    QTest::newRow("refused at its first piece")
        << QList<RawEntry>{meta, {"workspace.json", noise}} << qint64(0) << false << 1;
    QTest::newRow("refused halfway") << QList<RawEntry>{meta, {"workspace.json", noise}}
                                     << qint64(noise.size() / 2) << false << 1;
    // The later entry of a name is what gets extracted, and what the check judges last.
    QTest::newRow("an entry of the name given twice")
        << QList<RawEntry>{{"workspace.json", "earlier"}, meta, {"workspace.json", noise}} << qint64(-1)
        << true << 2;
    // Only the exact top-level name is watched, so the entry in a folder never reaches the check
    // and its threshold of 0 has no effect.
    QTest::newRow("the name in a folder is another entry")
        << QList<RawEntry>{meta, {"item/workspace.json", noise}} << qint64(0) << true << 0;
}

void TestZipHelper::entryCheckSeesTheContentAsItIsUnpacked()
{
    QFETCH(QList<RawEntry>, entries);
    QFETCH(qint64, refuseAfter);
    QFETCH(bool, inflated);
    QFETCH(int, begun);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("checked.qella"));
    writeFile(zip, makeZip(entries));
    const QString out = dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));

    RecordingCheck check(refuseAfter);
    ZipHelper helper(out);
    // The check is a local object passed by pointer, so it lives for the whole inflate.
    helper.setEntryCheck(QStringLiteral("workspace.json"), &check);
    QCOMPARE(helper.inflate(zip), inflated);
    QCOMPARE(check.begun, begun);
    // The last entry is the one expected in the file, whether it is kept or refused.
    const QByteArray last = entries.last().data;
    const QByteArray written = readFile(QDir(out).filePath(QStringLiteral("workspace.json")));
    if (inflated) {
        QCOMPARE(check.ended, begun);
        // When the watched name never occurs, neither content nor file is compared.
        if (begun > 0) {
            QCOMPARE(check.content, last);
            QCOMPARE(written, last);
        }
        return;
    }
    // Refused where the check refused: the entry was neither shown nor written further.
    QCOMPARE(check.ended, 0);
    // Refusal comes at the piece that crossed refuseAfter, so more than that was taken but less
    // than the whole entry.
    QVERIFY(check.content.size() > refuseAfter);
    QVERIFY(check.content.size() < last.size());
    QCOMPARE(check.content, last.left(check.content.size()));
    // Less reached the disk than the check saw: the refused piece was not written, and what was
    // written, possibly nothing, is a prefix of the entry.
    QVERIFY(written.size() < check.content.size());
    QCOMPARE(written, last.left(written.size()));
}

QTEST_GUILESS_MAIN(TestZipHelper)
#include "tst_ziphelper.moc"
