/*
 * Reads and writes workspaces as ZIP archives. A write stages meta.json and the OstrelPersistor
 * folder layout in a folder from createStaging, then packs that folder with ZipHelper. A read
 * unpacks into such a folder, with size checks on the document and meta entries, then checks the
 * meta record's version and type before OstrelPersistor reads the folder. For protocol paths,
 * contentFlagsFor drops measurement data in both directions. Errors of the helper objects are
 * carried into this persistor's error, write error and warning. The staging folder is held by a
 * unique_ptr and goes away when the method returns.
 */
#include "persistence/qelxpersistor.h"

#include "logging.h"
#include "persistence/ostrelpersistor.h"
#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"
#include "persistence/temporaryfolders.h"
#include "persistence/ziphelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>

using namespace qel::persistence;

const QString QelxPersistor::FileType = QStringLiteral("com.zelvat.kelvor96");
const QString QelxPersistor::PreviousGenerator = QStringLiteral("Oramix 96 App");

namespace {
const QString QelxMetaFile = QStringLiteral("meta.json");

const QString KeyVersion = QStringLiteral("version");
const QString KeyTimestamp = QStringLiteral("timestamp");
const QString KeyType = QStringLiteral("type");
const QString KeyGenerator = QStringLiteral("generator");
const QString KeyApp = QStringLiteral("app");

Serializeable::ContentFlags contentFlagsFor(const QString& path, Serializeable::ContentFlags flags)
{
    // A path ending in the protocol suffix, in any letter case, loses only MeasurementData; every
    // other flag passes through unchanged.
    if (QelxPersistor::isProtocolFile(path)) {
        flags &= ~Serializeable::ContentFlags(Serializeable::MeasurementData);
    }
    return flags;
}

// The stored version as a number: 0 when missing or not an integral number. Kept as a double
// so that no stored value can overflow an int.
double storedVersion(const QJsonObject& meta)
{
    const QJsonValue value = meta.value(KeyVersion);
    // isDouble holds for any JSON number. A string such as "3" therefore gives 0, as a missing key
    // does.
    if (!value.isDouble()) {
        return 0;
    }
    const double number = value.toDouble();
    // Examples: 3 gives 3, 2.5 gives 0, and 1e400 (infinite once parsed) gives 0. A result of 0
    // ranks below FormatVersion, so read() reports such a file as coming from the previous
    // generator.
    return std::isfinite(number) && std::floor(number) == number ? number : 0;
}

// The generator's name from a file goes into a message: one line of bounded length.
QString generatorName(const QJsonObject& meta)
{
    QString name = meta.value(KeyGenerator).toObject().value(KeyApp).toString();
    // Control characters and line or paragraph separators become spaces, so that simplified() can
    // collapse and trim them. For example, "A\n\tB " becomes "A B".
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph) {
            c = QLatin1Char(' ');
        }
    }
    name = name.simplified();
    if (name.size() > QelxPersistor::MaximumGeneratorNameLength) {
        // The name is cut to MaximumGeneratorNameLength characters plus one ellipsis character, so
        // at most 65 characters reach the message.
        name = name.left(QelxPersistor::MaximumGeneratorNameLength) + QChar(0x2026);
    }
    return name;
}

QString compactText(const QJsonObject& object)
{
    // One-line JSON of the whole meta record, used only in log lines.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
} // namespace

bool QelxPersistor::isProtocolFile(const QString& path)
{
    return path.endsWith(PersistenceHandler::FILE_EXT_PROTOCOL, Qt::CaseInsensitive);
}

bool QelxPersistor::write(const QString& path, QSharedPointer<const Workspace> workspace,
                          Serializeable::ContentFlags flags)
{
    // Rejected before any staging folder is made.
    if (!workspace) {
        qCWarning(LogCApp) << "No workspace to write to" << path;
        setError(errorText(ErrorIoWrite));
        return false;
    }
    const auto staging = createStaging();
    if (!staging) {
        return false;
    }
    const QTemporaryDir& temporary = *staging;
    // Only the packed file is synced: the staging is thrown away once it is packed.
    setWritesScratch(true);
    const bool metaWritten = writeMeta(QDir(temporary.path()).filePath(QelxMetaFile));
    // Reset straight after, so the flag covers only the meta record and does not stay set on this
    // persistor.
    setWritesScratch(false);
    if (!metaWritten) {
        return false;
    }
    // A second persistor on the same handler writes the folder layout; it is marked scratch
    // because its files are only packed and then thrown away.
    OstrelPersistor folder(*handler());
    folder.setWritesScratch(true);
    if (!folder.write(temporary.path(), workspace, contentFlagsFor(path, flags))) {
        takeError(folder);
        return false;
    }
    ZipHelper archive(temporary.path());
    // deflate writes to the final path itself, so a failure here is a write error on the target.
    if (!archive.deflate(path)) {
        setWriteError(archive.writeError());
        return false;
    }
    return true;
}

std::unique_ptr<QTemporaryDir> QelxPersistor::createStaging()
{
    // Cleared so that an errno left by earlier calls is not blamed; EIO stands in when the failed
    // creation set none.
    errno = 0;
    auto staging = TemporaryFolders::create();
    if (!staging->isValid()) {
        const int cause = errno != 0 ? errno : EIO;
        qCWarning(LogCApp).noquote() << "Can't create a temporary folder:" << staging->errorString();
        // The temporary location is named: the user can free that.
        setWriteError(folderWriteErrorText(QDir::tempPath(), cause));
        return nullptr;
    }
    return staging;
}

bool QelxPersistor::writeMeta(const QString& path)
{
    const QJsonObject meta{
        {KeyVersion, FormatVersion},
        {KeyTimestamp, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
        {KeyType, FileType},
        {KeyGenerator, QJsonObject{{KeyApp, QCoreApplication::applicationName()},
                                   {KeyVersion, QCoreApplication::applicationVersion()}}},
    };
    return writeFile(QJsonDocument(meta).toJson(QJsonDocument::Indented), path);
}

QJsonObject QelxPersistor::readMeta(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Checked before reading. The read is capped at MaximumMetaSize as well, so a file that grows
    // after this check still yields no more than that.
    if (file.size() > MaximumMetaSize) {
        qCWarning(LogCApp).noquote() << file.fileName() << "is too large for a meta record:" << file.size();
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(MaximumMetaSize), &error);
    if (error.error != QJsonParseError::NoError) {
        // Logged as "file+offset:" followed by the parser's message.
        qCWarning(LogCApp).noquote() << file.fileName() + QLatin1Char('+') + QString::number(error.offset) +
                                            QLatin1Char(':')
                                     << error.errorString();
        return {};
    }
    // A document whose top level is an array gives an empty object here, which read() then
    // refuses.
    return document.object();
}

std::optional<QSharedPointer<Workspace>> QelxPersistor::read(const QString& path,
                                                             Serializeable::ContentFlags flags)
{
    const auto staging = createStaging();
    if (!staging) {
        return std::nullopt;
    }
    const QTemporaryDir& temporary = *staging;
    // The workspace document is walked while it is unpacked: one past what this program reads
    // is refused before it is unpacked whole, for the reason the walk gives. A meta record
    // larger than one is read is refused there too.
    OstrelPersistor folder(*handler());
    // The checks are handed over as pointers. folder and metaSize are declared before archive, so
    // they outlive it.
    ZipEntrySizeCheck metaSize(MaximumMetaSize);
    ZipHelper archive(temporary.path());
    archive.setEntryCheck(OstrelPersistor::DocumentFile, &folder.documentCheck());
    archive.setEntryCheck(QelxMetaFile, &metaSize);
    // Filled by inflate with the names of entries found outside the ZIP directory and of
    // duplicated entries; the list is handed to folder before it reads.
    QStringList lost;
    if (!archive.inflate(path, &lost)) {
        // The file may well be good: the unpacked copy could not be written.
        if (!archive.writeError().isEmpty()) {
            setWriteError(archive.writeError());
            return std::nullopt;
        }
        if (metaSize.refused()) {
            qCWarning(LogCApp).noquote()
                << "No readable meta record in" << path << ": larger than" << MaximumMetaSize << "bytes";
            setError(errorText(ErrorMalformedDocument));
            return std::nullopt;
        }
        setError(folder.error().isEmpty() ? errorText(ErrorIoRead) : folder.error());
        return std::nullopt;
    }
    const QJsonObject meta = readMeta(QDir(temporary.path()).filePath(QelxMetaFile));
    // Empty for a missing, oversized, unparsable or non-object record, and also for a literal {}.
    if (meta.isEmpty()) {
        qCWarning(LogCApp).noquote() << "No readable meta record in" << path;
        setError(errorText(ErrorMalformedDocument));
        return std::nullopt;
    }

    const double version = storedVersion(meta);
    // With FormatVersion 3, a stored 4 is refused as coming from the future, while a stored 2, or
    // a missing version, is refused as coming from the previous generator.
    if (version > FormatVersion) {
        qCWarning(LogCApp).noquote() << "Unknown file format version:" << version;
        setError(errorText(ErrorDataFromTheFuture));
        return std::nullopt;
    }
    if (version < FormatVersion) {
        qCWarning(LogCApp).noquote() << "Icompatible file:" << compactText(meta);
        setError(errorText(ErrorDataFromAnotherMother).arg(PreviousGenerator));
        return std::nullopt;
    }
    // The version matches, but another type means another program's archive.
    if (meta.value(KeyType).toString() != FileType) {
        qCWarning(LogCApp).noquote() << "Icompatible file:" << compactText(meta);
        const QString generator = generatorName(meta);
        // Without a name the message would ask for nothing; the file is then simply not ours.
        setError(generator.isEmpty() ? errorText(ErrorMalformedDocument)
                                     : errorText(ErrorDataFromAnotherMother).arg(generator));
        return std::nullopt;
    }

    folder.setLostEntries(lost);
    auto workspace = folder.read(temporary.path(), contentFlagsFor(path, flags));
    // Copied after the read, whether or not a workspace came back.
    setError(folder.error());
    setWarning(folder.warning());
    return workspace;
}
