#include "hostilefilesupport.h"
#include "persistence/qelxpersistor.h"
#include "testtime.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

#include <optional>

using namespace persistencetest;

// Workspace files damaged as files: archives with parts missing or cut, entries that are no
// image or belong to no item, a long comment, special files, and the temporary folders loads
// leave behind.
class TestDamagedArchives : public QObject, protected HostileFiles
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpFiles(); }
    void cleanup() { checkNoStagingLeft(); }

    void lostContentIsNamed_data();
    void lostContentIsNamed();
    void damagedArchiveNeverLoadsSilentlyIncomplete();
    void damagedArchiveLogsWhy();
    void specialFilesAreNotOpened();
    void metaRecordPastItsSizeIsRefusedBeforeItIsUnpackedWhole_data();
    void metaRecordPastItsSizeIsRefusedBeforeItIsUnpackedWhole();
    void staleTemporaryFoldersAreRemoved();
    void damagedDirectoryNamesTheLostImage_data();
    void damagedDirectoryNamesTheLostImage();
    void archiveWithLongCommentLoads();
    void staleFoldersOfReusedProcessIdsAreRemoved();
};

void TestDamagedArchives::lostContentIsNamed_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("image that is no image") << 0;
    QTest::newRow("garbled image name") << 1;
    QTest::newRow("folder of no item") << 2;
}

void TestDamagedArchives::lostContentIsNamed()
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

    const Loaded loaded = loadFile(file);
    QVERIFY(loaded.workspace);
    QCOMPARE(loaded.error, QString());
    // The user learns which file was left out, and that a save would make it final.
    QVERIFY2(loaded.warning.contains(lost), qPrintable(loaded.warning));
    QVERIFY(loaded.warning.contains(QStringLiteral("remove them for good")));
    QCOMPARE(loaded.workspace->images().size(), programWorkspace<Kelvor96Workflow>()->images().size() - 1);

    // The file the program wrote itself loads without a word of loss.
    QCOMPARE(loadFile(m_assay).warning, QString());
}

void TestDamagedArchives::damagedArchiveNeverLoadsSilentlyIncomplete()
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
            const Loaded result = loadFile(file);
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

void TestDamagedArchives::damagedArchiveLogsWhy()
{
    QByteArray data = readAll(m_assay);
    data.remove(data.size() / 2, qMin(715, data.size() / 4));
    const QString file = path(QStringLiteral("cut.qella"));
    QVERIFY(writeAll(file, data));

    LogCapture log;
    const Loaded loaded = loadFile(file);
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, NotOpened);
    const QStringList reasons = LogCapture::matching(QStringLiteral("Can't read archive"));
    QVERIFY2(!reasons.isEmpty(), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));
    QVERIFY2(!reasons.join(QString()).contains(QStringLiteral("0 -- ")),
             qPrintable(reasons.join(QLatin1Char('\n'))));
}

void TestDamagedArchives::metaRecordPastItsSizeIsRefusedBeforeItIsUnpackedWhole_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("spoiled");
    QTest::addColumn<QString>("error");
    QTest::newRow("a record of the size read") << QelxPersistor::MaximumMetaSize << false << QString();
    // What follows the size read cannot be unpacked at all: only a refusal that comes first
    // answers that the file is damaged.
    QTest::newRow("a record past it") << qint64(8 << 20) << true << Damaged;
}

void TestDamagedArchives::metaRecordPastItsSizeIsRefusedBeforeItIsUnpackedWhole()
{
    QFETCH(qint64, size);
    QFETCH(bool, spoiled);
    QFETCH(QString, error);
    // The program's record, padded with blanks to the size.
    QByteArray meta = m_assayFolder.value(QStringLiteral("meta.json"));
    meta.append(QByteArray(int(size - meta.size()), ' '));
    QByteArray zip = assayWith({{QStringLiteral("meta.json"), meta}});
    if (spoiled) {
        zip = withEntryEndSpoiled(zip, QStringLiteral("meta.json"));
    }
    const QString file = path(QStringLiteral("meta.qella"));
    QVERIFY(writeAll(file, zip));

    std::optional<LogCapture> quiet(std::in_place);
    const Loaded loaded = loadFile(file);
    quiet.reset();
    QCOMPARE(loaded.error, error);
    QCOMPARE(bool(loaded.workspace), error.isEmpty());
}

void TestDamagedArchives::specialFilesAreNotOpened()
{
    const QString fifo = path(QStringLiteral("pipe.qella"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading would wait for a writer that never comes.
    const Loaded loaded = loadFile(fifo);
    QVERIFY(!loaded.workspace);
    QCOMPARE(loaded.error, NotOpened);
    QVERIFY(!loadFile(m_root.path()).workspace);
}

void TestDamagedArchives::staleTemporaryFoldersAreRemoved()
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

void TestDamagedArchives::damagedDirectoryNamesTheLostImage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("end record declaring an entry more than the directory holds") << "record removed";
    QTest::newRow("image typed as a folder") << "folder";
    QTest::newRow("two entries of one name") << "duplicate";
}

void TestDamagedArchives::damagedDirectoryNamesTheLostImage()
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
    const Loaded loaded = loadFile(file);
    quiet.reset();
    QVERIFY2(loaded.workspace, qPrintable(loaded.error));
    // Named once, though the archive, the image table and the folder each miss it.
    QVERIFY2(loaded.warning.count(lost) == 1, qPrintable(loaded.warning));
    QVERIFY(loaded.warning.contains(QStringLiteral("remove them for good")));
}

void TestDamagedArchives::archiveWithLongCommentLoads()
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
        const Loaded loaded = loadFile(file);
        QVERIFY2(loaded.workspace, qPrintable(QStringLiteral("%1: %2").arg(length).arg(loaded.error)));
        QCOMPARE(loaded.warning, QString());
        QCOMPARE(loaded.workspace->images().size(), programWorkspace<Kelvor96Workflow>()->images().size());
    }
}

void TestDamagedArchives::staleFoldersOfReusedProcessIdsAreRemoved()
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

QTEST_MAIN(TestDamagedArchives)
#include "tst_damagedarchives.moc"
