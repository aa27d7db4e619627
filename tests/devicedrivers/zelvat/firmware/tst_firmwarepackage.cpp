// Firmware packages: the manifest and its shape, reading members from the ZIP
// container with a size cap, the CRC-32 check and the choice of images.

#include "firmwarepackage.h"
#include "logcapture.h"

#include "firmware/fwupdate_p.h"
#include "hid/report/request/requestreport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qel::devices::zelvat::hid;
using feature::FwUpdate;
using feature::FwUpdatePrivate;
using qel::test::Package;

namespace {
// Copies every byte of the text, zero bytes included, into the std::vector<char> form that the
// engine's manifest, CRC and file checks take.
std::vector<char> bytes(QByteArray const& text)
{
    return std::vector<char>(text.begin(), text.end());
}

// A refused manifest becomes an empty Manifest, so the choice tests always get a value; a package
// that failed to parse would show up as a wrong choice, not as a dereferenced empty result.
FwUpdate::Manifest parsed(QByteArray const& text)
{
    auto manifest = FwUpdate::readManifestContent(bytes(text));
    return manifest ? *manifest : FwUpdate::Manifest{};
}
} // namespace

class TestFirmwarePackage : public QObject
{
    Q_OBJECT

private slots:
    void manifestIsRead()
    {
        Package package;
        package.addStm("rev-a", 12, "stm-a.bin", "abc");
        package.images.append(QJsonObject{{"type", "stm"}, {"file", QJsonObject{{"file", "x"}}}});
        package.images.append(QJsonObject{{"type", "STM "}, {"file", QJsonObject{{"file", "y"}}}});
        package.images.append(QJsonObject{{"type", "ESP"}, {"revision", "esp-b"}});
        package.addEsp("esp-c", 4, {{"one.bin", "1", 0x1000}, {"two.bin", "22", 0x8000}});
        auto const manifest = FwUpdate::readManifestContent(bytes(package.manifestText()));
        QVERIFY(manifest);
        QCOMPARE(manifest->productName, std::string("Kelvor96"));
        QCOMPARE(manifest->supportedRefNumbers, std::vector<std::string>{"REF-96-0001"});
        QCOMPARE(manifest->version, 7u);
        // The type is matched exactly: the images typed "stm" and "STM " (trailing space) are
        // skipped, so only rev-a counts as a main-controller image.
        QCOMPARE(manifest->stmUpdates.size(), std::size_t(1));
        QCOMPARE(manifest->stmUpdates[0].revision, std::string("rev-a"));
        QCOMPARE(manifest->stmUpdates[0].version, 12u);
        QCOMPARE(manifest->stmUpdates[0].file.file, std::string("stm-a.bin"));
        QCOMPARE(manifest->stmUpdates[0].file.crc32, qel::test::crcOf("abc"));
        // An STM image without maxFlashSize reads as 0.
        QCOMPARE(manifest->stmUpdates[0].maxFlashSize, 0u);
        QCOMPARE(manifest->espUpdates.size(), std::size_t(2));
        // The bare "ESP" image, appended before esp-c, comes first; with no maxFlashSize or files
        // it gets 16777216 and an empty file list instead of being refused.
        QCOMPARE(manifest->espUpdates[0].maxFlashSize, 16777216u);
        QVERIFY(manifest->espUpdates[0].files.empty());
        QCOMPARE(manifest->espUpdates[1].maxFlashSize, 65536u);
        QCOMPARE(manifest->espUpdates[1].files.size(), std::size_t(2));
        // ESP files keep the order and addresses the manifest lists.
        QCOMPARE(manifest->espUpdates[1].files[1].address, 0x8000u);
        QCOMPARE(manifest->espUpdates[1].files[1].file, std::string("two.bin"));
        // Every key may be missing.
        QVERIFY(FwUpdate::readManifestContent(bytes("{}")));
    }

    void malformedManifestIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("{\"images\": [");
        // JSON has no comments, so the trailing text fails the whole parse.
        QTest::newRow("comment") << QByteArray("{} // nothing");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("version as text") << QByteArray(R"({"version": "7"})");
        QTest::newRow("negative number") << QByteArray(R"({"version": -1})");
        QTest::newRow("fraction") << QByteArray(R"({"version": 1.5})");
        // 4294967296 is one past the largest 32-bit unsigned value, so a version must fit uint32
        // exactly.
        QTest::newRow("beyond 32 bits") << QByteArray(R"({"version": 4294967296})");
        QTest::newRow("reference not text") << QByteArray(R"({"supportedRefNumbers": [3]})");
        QTest::newRow("images not a list") << QByteArray(R"({"images": {}})");
        QTest::newRow("image not an object") << QByteArray(R"({"images": ["STM"]})");
        QTest::newRow("STM without file") << QByteArray(R"({"images": [{"type": "STM"}]})");
        QTest::newRow("STM file as text") << QByteArray(R"({"images": [{"type": "STM", "file": "a.bin"}]})");
        QTest::newRow("ESP address as text")
            << QByteArray(R"({"images": [{"type": "ESP", "files": [{"file": "a", "address": "0x10"}]}]})");
    }

    void malformedManifestIsRefused()
    {
        QFETCH(QByteArray, text);
        LogCapture log;
        QVERIFY(!FwUpdate::readManifestContent(bytes(text)));
        // Each refusal must log exactly one critical message, whatever the defect.
        QCOMPARE(log.count(QtCriticalMsg, ""), 1);
    }

    void crcIsTheStandardOne()
    {
        // 0xCBF43926 is the published check value of CRC-32 over "123456789"; the empty input
        // gives 0, which matters for the "empty" row of fileValidity.
        QCOMPARE(FwUpdate::crc32(bytes("123456789")), 0xCBF43926u);
        QCOMPARE(FwUpdate::crc32({}), 0u);
    }

    void membersAreReadExactlyAndWithACap()
    {
        QTemporaryDir dir;
        QString const path = dir.filePath("package.zip");
        QByteArray const big(5000, 'x');
        // Two members share the name image.bin, and Image.bin differs only in case; the lookups
        // below show which one the reader returns.
        QVERIFY(qel::test::writeZip(path, {{"manifest.json", "{}"},
                                           {"Image.bin", "upper"},
                                           {"image.bin", "lower"},
                                           {"image.bin", "second"},
                                           {"big.bin", big}}));
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        std::string const file = path.toStdString();
        auto text = [](std::vector<char> const& content) {
            return QByteArray(content.data(), int(content.size()));
        };
        // Of the two image.bin members the first written ("lower") is returned, not the later
        // "second".
        QCOMPARE(text(engine->readZipFileContent(file, "image.bin")), QByteArray("lower"));
        QCOMPARE(text(engine->readZipFileContent(file, "Image.bin")), QByteArray("upper"));
        QVERIFY(engine->readZipFileContent(file, "IMAGE.bin").empty());
        // Names are compared as stored: no case folding and no "./" normalization, so both lookups
        // miss.
        QVERIFY(engine->readZipFileContent(file, "./image.bin").empty());
        // The cap is inclusive: a 5000-byte member is read in full with a cap of 5000 and refused
        // with a cap of 4999, which also logs the size warning once.
        QCOMPARE(text(engine->readZipFileContent(file, "big.bin", 5000)), big);
        LogCapture log;
        QVERIFY(engine->readZipFileContent(file, "big.bin", 4999).empty());
        QCOMPARE(log.count(QtWarningMsg, "Archive member big.bin is larger than 4999 bytes"), 1);

        QString const broken = dir.filePath("broken.zip");
        QFile out(broken);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("this is no archive at all");
        out.close();
        // A file that is no archive gives an empty result plus one "Archive defective" warning
        // rather than an exception.
        QVERIFY(engine->readZipFileContent(broken.toStdString(), "manifest.json").empty());
        QCOMPARE(log.count(QtWarningMsg, "Archive defective: "), 1);
    }

    void fileValidity_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("rightCrc");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("log");
        QTest::newRow("valid") << QByteArray("image") << true << 0 << QString();
        // An empty file is refused as error 1 even though its CRC (0) is right, so emptiness is
        // checked on its own.
        QTest::newRow("empty") << QByteArray() << true << 1 << "Can't open file: f.bin";
        // With a non-empty content, a stored checksum of 0 no longer matches, giving error 4.
        QTest::newRow("checksum 0 on a content")
            << QByteArray("image") << false << 4 << "CRC mismatch: f.bin";
    }

    void fileValidity()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, rightCrc);
        QFETCH(int, error);
        QFETCH(QString, log);
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        // The stored CRC is either computed from the content or 0, the only wrong value this test
        // uses.
        FwUpdate::UpdateFile file{"f.bin", rightCrc ? qel::test::crcOf(content) : 0, bytes(content)};
        LogCapture capture;
        QCOMPARE(int(engine->checkUpdateFileValidity(file)), error);
        if (!log.isEmpty())
            QCOMPARE(capture.count(QtCriticalMsg, log), 1);
    }

    void namesFromThePackageStayOnOneLine()
    {
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        LogCapture log;
        // The name carries a newline followed by text shaped like another of the engine's log
        // lines.
        engine->checkUpdateFileValidity(FwUpdate::UpdateFile{"a.bin\nFirmware update finished in 1s", 0, {}});
        QStringList const lines = log.matching(QtCriticalMsg, "Can't open file: ");
        QCOMPARE(lines.size(), 1);
        // The logged name must not break the message, so the package can't add a line that reads
        // as the engine's own.
        QVERIFY(!lines.first().contains('\n'));
    }

    void imageChoice_data()
    {
        QTest::addColumn<uint32_t>("installed");
        QTest::addColumn<uint32_t>("development");
        QTest::addColumn<bool>("reflash");
        QTest::addColumn<QString>("revision");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("chosen");
        // The package: rev-a 5 (first.bin), rev-a 6 (second.bin), rev-b 5.
        QTest::newRow("older installed") << 3u << 0u << false << "rev-a" << 0 << "first.bin";
        // Installed 9 is newer than both rev-a images, yet first.bin is still chosen: only a
        // version equal to the installed one is passed over.
        QTest::newRow("newer installed, equality only") << 9u << 0u << false << "rev-a" << 0 << "first.bin";
        // first.bin matches installed 5, so the next rev-a image, second.bin, is taken.
        QTest::newRow("first matches, second chosen") << 5u << 0u << false << "rev-a" << 0 << "second.bin";
        // With a development version reported, first.bin is chosen even though its version equals
        // the installed one; the reflash pass then moves on to second.bin.
        QTest::newRow("development firmware") << 5u << 3u << false << "rev-a" << 0 << "first.bin";
        QTest::newRow("development, second pass") << 5u << 3u << true << "rev-a" << 0 << "second.bin";
        // rev-b's only image equals the installed version: no image and no error.
        QTest::newRow("nothing to write") << 5u << 0u << false << "rev-b" << 0 << "";
        // A revision with no image at all gives error 5.
        QTest::newRow("no image for the revision") << 5u << 0u << false << "rev-z" << 5 << "";
    }

    void imageChoice()
    {
        QFETCH(uint32_t, installed);
        QFETCH(uint32_t, development);
        QFETCH(bool, reflash);
        QFETCH(QString, revision);
        QFETCH(int, error);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        Package package;
        package.addStm("rev-a", 5, "first.bin", "one");
        package.addStm("rev-a", 6, "second.bin", "two");
        package.addStm("rev-b", 5, "b.bin", "three");
        QString const path = dir.filePath("p.zip");
        QVERIFY(package.write(path));
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        // The revision the engine looks for comes from defaultStmRevision, not from a connected
        // reader.
        engine->defaultStmRevision = revision.toStdString();
        FwUpdatePrivate::VersionsResult versions;
        versions.stm = installed;
        versions.stmDev = development;
        auto const [result, image] = engine->extractValidSTMUpdate(
            path.toStdString(), parsed(package.manifestText()), versions, reflash);
        QCOMPARE(int(result), error);
        QCOMPARE(image ? QString::fromStdString(image->file.file) : QString(), chosen);
        // A chosen image must arrive with its content read out of the ZIP, not only its manifest
        // entry.
        if (image)
            QVERIFY(!image->file.content.empty());
    }

    void networkModuleChoice_data()
    {
        QTest::addColumn<uint32_t>("installed");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("chosen");
        // The package's ESP version is 4: any other installed version is chosen, an equal one only
        // when forced.
        QTest::newRow("other version") << 3u << false << true;
        QTest::newRow("same version") << 4u << false << false;
        QTest::newRow("same version, forced") << 4u << true << true;
    }

    void networkModuleChoice()
    {
        QFETCH(uint32_t, installed);
        QFETCH(bool, force);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        Package package;
        package.addEsp("ESP32S3", 4, {{"a.bin", "aa", 0}, {"b.bin", "bb", 0x10000}});
        QString const path = dir.filePath("p.zip");
        QVERIFY(package.write(path));
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        FwUpdatePrivate::VersionsResult versions;
        versions.esp = installed;
        auto const [result, image] = engine->extractValidESPUpdate(
            path.toStdString(), parsed(package.manifestText()), versions, force);
        QCOMPARE(int(result), 0);
        QCOMPARE(bool(image), chosen);
        if (image)
            QCOMPARE(image->files.at(1).content, bytes("bb"));
    }

    void packageFormsAreBounded_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<QString>("wrapper");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("as many members as a package may hold")
            << FwUpdate::MaximumPackageMembers << QString() << QString();
        // The manifest is a member too, so a row of N members lists N - 1 files; the limit's row
        // is accepted and one more is refused.
        QTest::newRow("one member more")
            << FwUpdate::MaximumPackageMembers + 1 << QString() << "Archive holds more than 256 members";
        QTest::newRow("5000 members") << 5000 << QString() << "Archive holds more than 256 members";
        // Wrapping the ZIP in bzip2, gzip or xz makes it unreadable as a package, so a wrapped
        // container is refused as defective.
        QTest::newRow("wrapped in bzip2") << 2 << "bzip2"
                                          << "Archive defective";
        QTest::newRow("wrapped in gzip") << 2 << "gzip"
                                         << "Archive defective";
        QTest::newRow("wrapped in xz") << 2 << "xz"
                                       << "Archive defective";
    }

    void packageFormsAreBounded()
    {
        QFETCH(int, members);
        QFETCH(QString, wrapper);
        QFETCH(QString, refusal);
        // The manifest lists every member as a file of the network module, so that each is
        // looked up; a package is walked once for all of them.
        QTemporaryDir dir;
        Package package;
        QVector<std::tuple<QByteArray, QByteArray, uint32_t>> files;
        // Starting at 1 leaves room for manifest.json; file i holds the text of i at address i *
        // 1024.
        for (int i = 1; i < members; ++i)
            files.append({"f" + QByteArray::number(i) + ".bin", QByteArray::number(i), uint32_t(i) * 1024u});
        package.addEsp("ESP32S3", 4, files);
        QString const path = dir.filePath("p.zip");
        QVector<qel::test::PackageMember> content{{"manifest.json", package.manifestText()}};
        content += package.files;
        // No wrapper leaves filter null, and writeZip then writes a plain ZIP.
        int (*filter)(archive*) = nullptr;
        if (wrapper == "bzip2")
            filter = archive_write_add_filter_bzip2;
        else if (wrapper == "gzip")
            filter = archive_write_add_filter_gzip;
        else if (wrapper == "xz")
            filter = archive_write_add_filter_xz;
        QVERIFY(qel::test::writeZip(path, content, filter));

        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        LogCapture log;
        std::vector<char> const manifest = engine->readZipFileContent(path.toStdString(), "manifest.json");
        // Reading the manifest alone already hits the refusal for every bad form.
        QCOMPARE(manifest.empty(), !refusal.isEmpty());
        FwUpdatePrivate::VersionsResult versions;
        versions.esp = 3;
        auto const [error, image] = engine->extractValidESPUpdate(
            path.toStdString(), parsed(package.manifestText()), versions, false);
        if (!refusal.isEmpty()) {
            QCOMPARE(int(error), int(FwUpdate::PackageError));
            // Two warnings: one from the manifest read above and one from the extraction, which
            // walks the package once for all listed files rather than once per file.
            QCOMPARE(log.count(QtWarningMsg, refusal), 2);
            return;
        }
        QCOMPARE(int(error), int(FwUpdate::NoError));
        QVERIFY(image);
        // Every listed file is found; the last one, f(members - 1).bin, holds the text members -
        // 1.
        QCOMPARE(int(image->files.size()), members - 1);
        QCOMPARE(image->files.back().content, bytes(QByteArray::number(members - 1)));
    }

    void repeatedMemberHasATotalCap_data()
    {
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("result");
        QTest::newRow("twice, within the cap") << 2 << int(FwUpdate::NoError);
        // Each listing counts 4 MiB toward the package total, so cap / 4 MiB + 1 listings of one
        // member exceed it.
        QTest::newRow("past the cap") << int(FwUpdate::MaximumPackageContentBytes / (4 * 1024 * 1024)) + 1
                                      << int(FwUpdate::PackageError);
    }

    void repeatedMemberHasATotalCap()
    {
        QFETCH(int, listed);
        QFETCH(int, result);
        // One member of 4 MiB in the container, listed again and again by the manifest.
        QTemporaryDir dir;
        Package package;
        // espFile adds "KFW1" and a 4-byte version, 8 bytes, so the member is exactly 4 MiB.
        QByteArray const big = qel::test::espFile(4, 4 * 1024 * 1024 - 8);
        QVector<std::tuple<QByteArray, QByteArray, uint32_t>> files;
        for (int i = 0; i < listed; ++i)
            files.append({"a.bin", big, uint32_t(i) * 0x400000u});
        package.addEsp("ESP32S3", 4, files);
        package.files.resize(1);
        // After the resize only the first a.bin is in the ZIP, while the manifest still names it
        // listed times.
        QString const path = dir.filePath("p.zip");
        QVERIFY(package.write(path));
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        FwUpdatePrivate::VersionsResult versions;
        versions.esp = 3;
        auto const [error, image] = engine->extractValidESPUpdate(
            path.toStdString(), parsed(package.manifestText()), versions, false);
        QCOMPARE(int(error), result);
        QCOMPARE(bool(image), result == int(FwUpdate::NoError));
        if (image) {
            // Within the cap each listing yields its own copy of the same 4 MiB content.
            QCOMPARE(int(image->files.size()), listed);
            QCOMPARE(image->files.back().content, bytes(big));
        }
    }

    void distinctMembersStopAtTheTotalCap_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("result");
        constexpr int perMember = 4 * 1024 * 1024;
        // One member fewer than cap / 4 MiB stays under the total; one more than that passes it.
        QTest::newRow("within the cap")
            << int(FwUpdate::MaximumPackageContentBytes / perMember) - 1 << int(FwUpdate::NoError);
        QTest::newRow("past the cap")
            << int(FwUpdate::MaximumPackageContentBytes / perMember) + 1 << int(FwUpdate::PackageError);
    }

    void distinctMembersStopAtTheTotalCap()
    {
        QFETCH(int, members);
        QFETCH(int, result);
        // Members of 4 MiB each, every one within the member cap, named once each: the walk
        // stops once they pass the cap together, rather than keeping them all to sum them.
        QTemporaryDir dir;
        Package package;
        QVector<std::tuple<QByteArray, QByteArray, uint32_t>> files;
        for (int i = 0; i < members; ++i)
            files.append({"m" + QByteArray::number(i) + ".bin", qel::test::espFile(4, 4 * 1024 * 1024 - 8),
                          uint32_t(i) * 0x400000u});
        package.addEsp("ESP32S3", 4, files);
        QString const path = dir.filePath("p.zip");
        QVERIFY(package.write(path));
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        FwUpdatePrivate::VersionsResult versions;
        versions.esp = 3;
        LogCapture log;
        auto const [error, image] = engine->extractValidESPUpdate(
            path.toStdString(), parsed(package.manifestText()), versions, false);
        QCOMPARE(int(error), result);
        QCOMPARE(bool(image), result == int(FwUpdate::NoError));
        // Passing the total is logged once, when the walk stops, and not at all within the cap.
        QCOMPARE(log.count(QtWarningMsg, "Archive members named take more than"),
                 result == int(FwUpdate::NoError) ? 0 : 1);
        if (image)
            QCOMPARE(int(image->files.size()), members);
    }

    void referenceCheck_data()
    {
        QTest::addColumn<QString>("defaultReference");
        QTest::addColumn<bool>("acceptDefault");
        QTest::addColumn<int>("error");
        // The manifest lists REF-96-0001 only: a listed number passes, another one gives error 3.
        QTest::newRow("listed") << "REF-96-0001" << false << 0;
        QTest::newRow("not listed") << "K96-100000" << false << 3;
        // With acceptDefault, a reader that still carries the default number passes, whether that
        // is K96-100000 or "ref not set".
        QTest::newRow("default accepted") << "K96-100000" << true << 0;
        QTest::newRow("ref not set accepted") << "ref not set" << true << 0;
    }

    void referenceCheck()
    {
        QFETCH(QString, defaultReference);
        QFETCH(bool, acceptDefault);
        QFETCH(int, error);
        report::ReportHandler<report::request::RequestReport> registry;
        auto engine = std::make_shared<FwUpdatePrivate>(nullptr, registry, 10, 12);
        // No data field report: the reader's number is the default one.
        engine->defaultReferenceNumber = defaultReference.toStdString();
        LogCapture log;
        QCOMPARE(int(engine->checkReferenceNumber(parsed(Package().manifestText()), acceptDefault)), error);
        // The refusal warning quotes the expected number and the manifest's list in JSON form.
        if (error != 0)
            QCOMPARE(log.matching(QtWarningMsg, "Ref#"),
                     QStringList{"Ref# of is not supported. Expected " + defaultReference +
                                 ", but found [\"REF-96-0001\"]."});
    }
};

// The test runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFirmwarePackage)
#include "tst_firmwarepackage.moc"
