// The protocol header's logo: set, replaced and removed, or chosen from a file,
// which is read on a worker thread, kept at the size a logo is shown and printed,
// and refused with words that say why when it is no picture or too large a one.
#include "testtime.h"

#include "data/plate.h"
#include "data/platewelldata.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/unserializationhelper.h"
#include "workflows/protocolheader.h"
#include "workspace/workspace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <sys/stat.h>

namespace {
QSharedPointer<Workspace> workspaceWithPlate()
{
    auto workspace = new_shared<Workspace>();
    auto plate = new_shared<Plate>();
    plate->setLayout(new_shared<PlateWellData>(8, 12));
    workspace->addPlate(plate);
    return workspace;
}

QImage filledImage(QSize size, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A camera's picture as far as a file's size goes: its pixels differ from one to the next.
QImage photoLike(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = random.generate() | 0xff000000u;
        }
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Chooses the file as the logo and waits until the header has read it.
bool choose(ProtocolHeader& header, const QString& path)
{
    header.setLogo(QUrl::fromLocalFile(path));
    return QTest::qWaitFor([&] { return !header.logoLoading(); }, qel::test::waitBound());
}

// Lets every file read so far be read and its outcome reach the headers.
void finishReads()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}
} // namespace

class TestProtocolHeaderLogo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void protocolHeaderLogo();
    void protocolHeaderLogoFromFile_data();
    void protocolHeaderLogoFromFile();
    void protocolHeaderLogoRemoved();
    void logoReadOffTheGuiThread();
    void largeLogoSavedSmall();
};

void TestProtocolHeaderLogo::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    ProtocolHeader::registerTypes();
}

void TestProtocolHeaderLogo::protocolHeaderLogo()
{
    const auto workspace = workspaceWithPlate();
    const auto header = appendWorkspaceItem<ProtocolHeader>(workspace);
    QImage logo(4, 4, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    QSignalSpy logos(header.data(), &ProtocolHeader::logoChanged);
    header->setLogo(logo);
    header->setLogo(logo);
    QCOMPARE(logos.count(), 1);
    QCOMPARE(header->logoIndex(), 1);
    QCOMPARE(header->logoUrl(), header->imageUrl(QStringLiteral("1")));
    QVERIFY(!workspace->image(header->imageSubPath(QStringLiteral("1"))).isNull());
    logo.fill(Qt::blue);
    header->setLogo(logo);
    QCOMPARE(header->logoIndex(), 2);
    QVERIFY(workspace->image(header->imageSubPath(QStringLiteral("1"))).isNull());

    const auto other = appendWorkspaceItem<ProtocolHeader>(workspace);
    UnserializationHelper context;
    other->unserializeContent(context, QJsonObject{{"logoIndex", 3}, {"protocolName", "P"}}, 1, {});
    QCOMPARE(other->logoUrl(), other->imageUrl(QStringLiteral("3")));
    QCOMPARE(other->protocolName(), QStringLiteral("P"));
    QCOMPARE(other->serializeContent({}).toObject().value("logoIndex").toInt(), 3);

    // A picture set outright is kept at the size a logo is shown, as one chosen from a file;
    // the same picture again is no change.
    const QImage large = filledImage(QSize(2000, 1000));
    header->setLogo(large);
    QCOMPARE(header->logo().size(), QSize(640, 320));
    QCOMPARE(header->logoIndex(), 3);
    header->setLogo(large);
    QCOMPARE(header->logoIndex(), 3);
}

// A logo chosen from a file is taken only when the file is an image: anything else is
// refused with a message naming the file, and the logo in place stays.
void TestProtocolHeaderLogo::protocolHeaderLogoFromFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // The logo's size once taken; invalid when the file is refused.
    QTest::addColumn<QSize>("kept");
    // What the refusal says besides the file's name.
    QTest::addColumn<QStringList>("words");

    const QByteArray png = encoded(filledImage(QSize(6, 3)), "PNG");
    const QStringList noImage{QStringLiteral("is not an image file")};
    QTest::newRow("image") << "logo.png" << png << QSize(6, 3) << QStringList();
    QTest::newRow("image without its extension") << "logo" << png << QSize(6, 3) << QStringList();
    QTest::newRow("text named as an image")
        << "notes.png" << QByteArray("not a picture\n") << QSize() << noImage;
    QTest::newRow("image cut short") << "cut.png" << png.left(png.size() / 2) << QSize() << noImage;
    QTest::newRow("empty file") << "empty.png" << QByteArray() << QSize() << noImage;
    QTest::newRow("missing file") << "missing.png" << QByteArray() << QSize() << noImage;
    QTest::newRow("folder") << "folder.png" << QByteArray() << QSize() << noImage;
    // Neither stalls the reading.
    QTest::newRow("FIFO") << "fifo.png" << QByteArray() << QSize() << noImage;
    QTest::newRow("link to an endless device") << "zero.png" << QByteArray() << QSize() << noImage;

    // Pictures larger than a logo is shown and printed are kept scaled down, aspect kept.
    QTest::newRow("photo") << "photo.jpg" << encoded(photoLike(QSize(1600, 1200)), "JPEG") << QSize(640, 480)
                           << QStringList();
    QTest::newRow("tall picture") << "tall.png" << encoded(filledImage(QSize(300, 2000)), "PNG")
                                  << QSize(96, 640) << QStringList();
    QTest::newRow("thin line") << "line.png" << encoded(filledImage(QSize(4000, 2)), "PNG") << QSize(640, 1)
                               << QStringList();
    QTest::newRow("as large as a logo is kept")
        << "bound.png" << encoded(filledImage(QSize(640, 200)), "PNG") << QSize(640, 200) << QStringList();

    // Pictures larger than a workspace keeps are not decoded, and the refusal says how large
    // a picture may be.
    const QStringList tooLarge{QStringLiteral("is too large"), QStringLiteral("25 megapixels"),
                               QStringLiteral("5,000 × 5,000")};
    QImage huge(6000, 6000, QImage::Format_Mono);
    huge.fill(0);
    QTest::newRow("6000 × 6000 PNG") << "huge.png" << encoded(huge, "PNG") << QSize()
                                     << tooLarge + QStringList{QStringLiteral("6,000 × 6,000")};
    // A small file that declares such a picture.
    QTest::newRow("huge declared picture") << "huge.pbm" << QByteArray("P4\n20000 20000\n") << QSize()
                                           << tooLarge + QStringList{QStringLiteral("20,000 × 20,000")};
}

void TestProtocolHeaderLogo::protocolHeaderLogoFromFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, kept);
    QFETCH(QStringList, words);
    const bool taken = kept.isValid();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (name == QLatin1String("folder.png")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (name == QLatin1String("fifo.png")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (name == QLatin1String("zero.png")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (name != QLatin1String("missing.png")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const auto workspace = workspaceWithPlate();
    const auto header = appendWorkspaceItem<ProtocolHeader>(workspace);
    const QImage before = filledImage(QSize(2, 2));
    header->setLogo(before);
    const QUrl urlBefore = header->logoUrl();
    const QJsonValue contentBefore = header->serializeContent({});

    QSignalSpy refusals(header.data(), &ProtocolHeader::logoRefused);
    QSignalSpy logos(header.data(), &ProtocolHeader::logoChanged);
    if (!taken) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Logo not taken:")));
    }
    QVERIFY(choose(*header, path));

    QCOMPARE(refusals.count(), taken ? 0 : 1);
    QCOMPARE(logos.count(), taken ? 1 : 0);
    QVERIFY(header->hasLogo());
    if (taken) {
        QCOMPARE(header->logo().size(), kept);
        QCOMPARE(header->logoIndex(), 2);
        QCOMPARE(workspace->image(header->imageSubPath(QStringLiteral("2"))).size(), kept);
        QVERIFY(workspace->image(header->imageSubPath(QStringLiteral("1"))).isNull());
    } else {
        const QString message = refusals.first().first().toString();
        QVERIFY2(message.contains(name), qPrintable(message));
        for (const QString& word : words) {
            QVERIFY2(message.contains(word), qPrintable(message));
        }
        QCOMPARE(header->logo(), before);
        QCOMPARE(header->logoUrl(), urlBefore);
        QCOMPARE(header->serializeContent({}), contentBefore);
        QCOMPARE(workspace->image(header->imageSubPath(QStringLiteral("1"))), before);
    }
}

// A removed logo leaves no image and no id behind, so the save names none and the next
// load misses none; a logo a file brought (read before its images) can be removed too.
void TestProtocolHeaderLogo::protocolHeaderLogoRemoved()
{
    const auto workspace = workspaceWithPlate();
    const auto header = appendWorkspaceItem<ProtocolHeader>(workspace);
    UnserializationHelper context;
    header->unserializeContent(context, QJsonObject{{"logoIndex", 4}}, 1, {});
    QVERIFY(!header->hasLogo());
    QImage stored(5, 5, QImage::Format_ARGB32);
    stored.fill(Qt::blue);
    workspace->addImage(header->imageSubPath(QStringLiteral("4")), stored);
    QVERIFY(header->hasLogo());
    QCOMPARE(header->logo(), stored);
    // The same picture again is no change.
    QSignalSpy logos(header.data(), &ProtocolHeader::logoChanged);
    header->setLogo(stored);
    QCOMPARE(logos.count(), 0);

    QSignalSpy urls(header.data(), &ProtocolHeader::logoUrlChanged);
    header->removeLogo();
    QCOMPARE(logos.count(), 1);
    QCOMPARE(urls.count(), 1);
    QVERIFY(!header->hasLogo());
    QVERIFY(workspace->images().isEmpty());
    QVERIFY(header->storedImageIds().isEmpty());
    QCOMPARE(header->serializeContent({}).toObject().value("logoIndex").toInt(), 0);
    header->removeLogo();
    QCOMPARE(logos.count(), 1);
}

// Choosing a file returns at once: the picture is read on a worker thread and set on
// this one. The last choice wins over a file still being read, and a logo set or removed
// meanwhile wins over it too; a header gone before its file is read takes nothing.
void TestProtocolHeaderLogo::logoReadOffTheGuiThread()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.png"));
    const QString second = dir.filePath(QStringLiteral("second.png"));
    QVERIFY(writeFile(first, encoded(filledImage(QSize(30, 10), Qt::blue), "PNG")));
    QVERIFY(writeFile(second, encoded(filledImage(QSize(20, 10), Qt::green), "PNG")));

    const auto workspace = workspaceWithPlate();
    const auto header = appendWorkspaceItem<ProtocolHeader>(workspace);
    QSignalSpy logos(header.data(), &ProtocolHeader::logoChanged);
    QSignalSpy loading(header.data(), &ProtocolHeader::logoLoadingChanged);
    header->setLogo(QUrl::fromLocalFile(first));
    QCOMPARE(logos.count(), 0);
    QVERIFY(header->logoLoading());
    QVERIFY(!header->hasLogo());
    header->setLogo(QUrl::fromLocalFile(second));
    QVERIFY(QTest::qWaitFor([&] { return !header->logoLoading(); }, qel::test::waitBound()));
    finishReads();
    QCOMPARE(logos.count(), 1);
    QCOMPARE(header->logo().size(), QSize(20, 10));
    QCOMPARE(header->logoIndex(), 1);
    QCOMPARE(loading.count(), 2);

    header->setLogo(QUrl::fromLocalFile(first));
    header->removeLogo();
    QVERIFY(!header->logoLoading());
    finishReads();
    QVERIFY(!header->hasLogo());

    QPointer<ProtocolHeader> gone;
    {
        const auto other = workspaceWithPlate();
        const auto otherHeader = appendWorkspaceItem<ProtocolHeader>(other);
        otherHeader->setLogo(QUrl::fromLocalFile(first));
        gone = otherHeader.data();
    }
    QVERIFY(gone.isNull());
    finishReads();
}

// A camera's photo chosen as the logo costs a save no more than a logo of the size it is
// shown: the saved file holds the scaled picture, and opens with it.
void TestProtocolHeaderLogo::largeLogoSavedSmall()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString photo = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(writeFile(photo, encoded(photoLike(QSize(2400, 1800)), "PNG")));
    QVERIFY(QFileInfo(photo).size() > 8 * 1000 * 1000);

    const auto workspace = workspaceWithPlate();
    const auto header = appendWorkspaceItem<ProtocolHeader>(workspace);
    QVERIFY(choose(*header, photo));
    QCOMPARE(header->logo().size(), QSize(640, 480));

    const QString saved = dir.filePath(QStringLiteral("protocol.") + PersistenceHandler::FILE_EXT_PROTOCOL);
    PersistenceHandler writer(QUrl::fromLocalFile(saved));
    QVERIFY2(writer.save(workspace), qPrintable(writer.error()));
    // No more than the logo's pixels, uncompressed, and room for the rest of the workspace.
    const qint64 logoBytes = qint64(640) * 480 * 4;
    QVERIFY2(QFileInfo(saved).size() < logoBytes + 200 * 1000,
             qPrintable(QString::number(QFileInfo(saved).size())));

    const auto reopened = PersistenceHandler(QUrl::fromLocalFile(saved)).load();
    QVERIFY(reopened);
    const auto reopenedHeader = reopened->item<ProtocolHeader>();
    QVERIFY(reopenedHeader);
    QCOMPARE(reopenedHeader->logo().size(), QSize(640, 480));
}

QTEST_MAIN(TestProtocolHeaderLogo)
#include "tst_protocolheaderlogo.moc"
