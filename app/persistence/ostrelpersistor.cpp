#include "persistence/ostrelpersistor.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/platemodel.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/compoundplatevalidator.h"
#include "logging.h"
#include "persistence/jsonelements.h"
#include "persistence/persistenceerrors.h"
#include "serialization/factories.h"
#include "serialization/unserializationexception.h"
#include "serialization/unserializationhelper.h"
#include "workspace/workspace.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <cmath>

using namespace qel::persistence;

const QString OstrelPersistor::DocumentFile = QStringLiteral("workspace.json");

namespace {
const QString& WorkspaceFile = OstrelPersistor::DocumentFile;
const QString ImageSuffix = QStringLiteral(".png");
// The container's record beside the workspace; read by the container, not here.
const QString MetaFile = QStringLiteral("meta.json");

// The images of the item folders below directory, under their keys; files that are no image,
// or too large a one, are left out. Returns the files below directory that were not taken,
// relative to it: whatever the file held there is lost to this workspace.
QStringList loadImages(const QString& directory, Workspace& workspace)
{
    const QDir root(directory);
    QSet<QString> taken{WorkspaceFile, MetaFile};
    QStringList leftOut;
    qint64 pixelBudget = OstrelPersistor::MaximumTotalImagePixels;
    QSet<QString> itemFolders;
    for (const auto& item : workspace.items(QString())) {
        const QString uuid = item->uuid().toString(QUuid::WithoutBraces);
        itemFolders.insert(uuid);
        const QDir itemDir(root.filePath(uuid));
        const auto entries = itemDir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString relative = root.relativeFilePath(entry.absoluteFilePath());
            const QString key = uuid + QLatin1Char('/') + entry.baseName();
            if (!OstrelPersistor::isSafeImageKey(key) || entry.suffix() != ImageSuffix.mid(1)) {
                continue; // reported below, with every other file nobody took
            }
            QImageReader reader(entry.absoluteFilePath());
            // The size comes from the header; a format that cannot tell it is no image of ours.
            const QSize size = reader.size();
            if (!size.isValid()) {
                qCWarning(LogCApp).noquote() << "Not an image, left out:" << key << reader.errorString();
                continue;
            }
            const qint64 pixels = qint64(size.width()) * size.height();
            if (pixels > OstrelPersistor::MaximumImagePixels || pixels > pixelBudget) {
                qCWarning(LogCApp).noquote() << "Image too large, left out:" << key << size;
                continue;
            }
            const QImage image = reader.read();
            if (image.isNull()) {
                // A null image could never be saved again and would fail every later save.
                qCWarning(LogCApp).noquote() << "Not an image, left out:" << key << reader.errorString();
                continue;
            }
            pixelBudget -= pixels;
            workspace.addImage(key, image);
            taken.insert(relative);
        }
    }
    // An image the stored content names that did not load: its entry is missing or was no file.
    const auto loaded = workspace.images();
    for (const auto& item : workspace.items(QString())) {
        for (const QString& id : item->storedImageIds()) {
            const QString key = item->imageSubPath(id);
            if (!loaded.contains(key)) {
                qCWarning(LogCApp).noquote() << "Image of the workspace missing:" << key;
                leftOut << key + ImageSuffix;
                item->forgetStoredImage(id);
            }
        }
    }
    // Every file nobody took, and every folder that holds no file and is no item's (an image
    // entry stored as a folder is one).
    QDirIterator it(directory, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (taken.contains(relative)) {
            continue;
        }
        const QFileInfo info = it.fileInfo();
        if (info.isDir() &&
            (itemFolders.contains(relative) ||
             !QDir(info.absoluteFilePath())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                  .isEmpty())) {
            continue;
        }
        const QString name = info.isDir() ? relative + QLatin1Char('/') : relative;
        qCWarning(LogCApp).noquote() << "File of the workspace left out:" << name;
        leftOut << name;
    }
    leftOut.sort();
    return leftOut;
}

// The archive, the image table and the folder walk may each miss the same file, one of them
// as a folder ("name/"): every file is named once, in the form found first.
QStringList namedOnce(const QStringList& names)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& name : names) {
        QString key = name;
        while (key.endsWith(QLatin1Char('/'))) {
            key.chop(1);
        }
        if (!seen.contains(key)) {
            seen.insert(key);
            result << name;
        }
    }
    return result;
}

} // namespace

bool OstrelPersistor::isSafeImageKey(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}/[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(key).hasMatch();
}

const JsonBounds& OstrelPersistor::documentBounds()
{
    // Lists the reader would refuse for their length, nesting deeper than the program writes,
    // more elements than it writes and blank text past any indented writing of them are
    // refused before the parse, which costs far more than the text's walk: the rules, a table's
    // rows, the items, tables, plates, wells and labels by their own caps, any other list by
    // the longest one the program writes, a kinetic series, and the rows of all data tables
    // together. The walk stops at the first of them: copies of a plate are refused at the first
    // copy too many, a file of many long tables once their rows pass what all tables may hold.
    static const JsonBounds bounds{
        {
            {QByteArrayLiteral("entries"), CompoundPlateValidator::MaximumStoredRules},
            {QByteArrayLiteral("data"), DataModel::MaximumStoredRows},
            {QByteArrayLiteral("items"), Workspace::MaximumItems},
        },
        {
            {QByteArrayLiteral("com.zelvat.ostrel.PlateModel"), PlateModel::MaximumStoredPlates},
            {QByteArrayLiteral("com.zelvat.ostrel.AggregateModel"), AggregateModel::MaximumStoredWells},
            {QByteArrayLiteral("com.zelvat.ostrel.ClassificationLabels"),
             ClassificationLabels::MaximumStoredLabels},
            {QByteArrayLiteral("com.zelvat.ostrel.DataCollectionModel"),
             DataCollectionModel::MaximumStoredTables},
        },
        {
            {QByteArrayLiteral("com.zelvat.ostrel.Plate"), PlateModel::MaximumStoredPlates},
        },
        MeasurementModel::MaximumMeasurements,
        MaximumJsonDepth,
        MaximumJsonElements,
        MaximumBlanksPerElement,
        BlankAllowance,
        {QByteArrayLiteral("com.zelvat.ostrel.DataModel"), QByteArrayLiteral("data"),
         DataCollectionModel::MaximumStoredRowsInAll},
    };
    return bounds;
}

bool OstrelPersistor::keptBounds(const JsonWalk& walk)
{
    const auto& past = walk.pastBounds();
    if (!past) {
        return true;
    }
    qCWarning(LogCApp).noquote() << "Can't read workspace:" << WorkspaceFile << "holds" << past->what
                                 << "past what this program reads (found within its first"
                                 << walk.bytesTaken() << "bytes)";
    setError(errorText(past->tooDeep ? ErrorMalformedDocument : ErrorTooLarge));
    return false;
}

void OstrelPersistor::DocumentCheck::begin()
{
    m_walk.emplace(documentBounds());
    m_ended = false;
}

bool OstrelPersistor::DocumentCheck::take(const char* data, qint64 size)
{
    if (!m_walk) {
        begin();
    }
    if (m_walk->take(data, size)) {
        return true;
    }
    m_persistor.keptBounds(*m_walk);
    return false;
}

bool OstrelPersistor::write(const QString& path, QSharedPointer<const Workspace> workspace,
                            Serializeable::ContentFlags flags)
{
    if (!workspace) {
        qCWarning(LogCApp) << "No workspace to write to" << path;
        setError(errorText(ErrorIoWrite));
        return false;
    }
    const QJsonDocument document(workspace->serialize(flags).toObject());
    const QDir directory(path);
    if (!writeFile(document.toJson(QJsonDocument::Compact), directory.filePath(WorkspaceFile))) {
        return false;
    }
    const auto images = workspace->images();
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        if (!isSafeImageKey(it.key())) {
            qCWarning(LogCApp).noquote() << "Image key is no file name, image left out:" << it.key();
            continue;
        }
        if (it.value().isNull()) {
            continue; // nothing to keep
        }
        const QString file = directory.filePath(it.key() + ImageSuffix);
        // Encoded first and written like every other file, so that a full disk is told as such.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        if (!buffer.open(QIODevice::WriteOnly) || !it.value().save(&buffer, "PNG")) {
            qCWarning(LogCApp).noquote() << "Can't encode image:" << file;
            setError(errorText(ErrorIoWrite));
            return false;
        }
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
            qCWarning(LogCApp).noquote() << "Can't create the folder of image:" << file;
            setError(errorText(ErrorIoWrite));
            return false;
        }
        if (!writeFile(encoded, file)) {
            return false;
        }
    }
    return true;
}

std::optional<QSharedPointer<Workspace>> OstrelPersistor::read(const QString& path,
                                                               Serializeable::ContentFlags flags)
{
    const auto data = readFile(QDir(path).filePath(WorkspaceFile));
    if (!data) {
        return std::nullopt;
    }
    // The container walked the document while it unpacked it; a folder read on its own is
    // walked here, on the text read.
    const JsonWalk* walked = m_documentCheck.walked();
    std::optional<JsonWalk> walk;
    if (!walked || walked->bytesTaken() != data->size()) {
        walk.emplace(documentBounds());
        walk->take(*data);
        if (!keptBounds(*walk)) {
            return std::nullopt;
        }
        walked = &*walk;
    }
    const qint64 elements = walked->elements();
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(*data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(LogCApp).noquote() << "Can't read workspace from" << path << ":" << WorkspaceFile
                                     << (document.isNull() ? QStringLiteral("does not parse at offset %1: %2")
                                                                 .arg(parseError.offset)
                                                                 .arg(parseError.errorString())
                                                           : QStringLiteral("holds no JSON object"));
        setError(errorText(ErrorMalformedDocument));
        return std::nullopt;
    }
    // The workspace's own version decides how all of it is read: damaged, no item of it can be
    // read, and an empty workspace must not open under the file's name.
    const QJsonValue version = document.object().value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() < 1 ||
        std::trunc(version.toDouble()) != version.toDouble()) {
        qCWarning(LogCApp).noquote() << "Can't read workspace from" << path
                                     << ": the workspace's version is damaged";
        setError(errorText(ErrorMalformedDocument));
        return std::nullopt;
    }
    // The parser keeps one member of a name per object: a member stored twice shows as a
    // smaller count than the text's, and is named, since which of the two was meant is unknown.
    QStringList duplicates;
    if (jsonElementCount(document) != elements) {
        constexpr int MaximumNamed = 10;
        for (const QString& name : jsonDuplicateMembers(*data, MaximumNamed, MaximumJsonDepth)) {
            qCWarning(LogCApp).noquote() << "Member stored twice in one object, one of them read:" << name;
            duplicates << QStringLiteral("\"%1\" (twice)").arg(name);
        }
    }
    UnserializationHelper context;
    auto workspace = new_shared<Workspace>();
    try {
        Serializeable::unserialize(context, document.object(), flags, workspace);
        QStringList leftOut = loadImages(path, *workspace);
        context.finalize();
        workspace->checkStoredLinks(context);
        leftOut += duplicates;
        leftOut += context.losses();
        leftOut += m_lostEntries;
        if (!leftOut.isEmpty()) {
            setWarning(leftOutWarning(namedOnce(leftOut)));
        }
    } catch (const unserialization_exception& exception) {
        qCWarning(LogCApp).noquote() << "Can't read workspace from" << path << ":" << exception.what();
        setError(errorText(exception.what()));
        return std::nullopt;
    }
    return workspace;
}
