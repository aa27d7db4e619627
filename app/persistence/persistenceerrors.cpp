#include "persistence/persistenceerrors.h"

#include "persistence/temporaryfolders.h"
#include "translation.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>
#include <cstring>

namespace qel::persistence {

namespace {
struct KnownError
{
    const char* id;
    const char* english;
};

// The ids are listed once more with their English texts so that the catalogue tools find them.
const KnownError KnownErrors[] = {
    //% "The file could not be opened."
    {QT_TRID_NOOP("persistence-error-io-read"), "The file could not be opened."},
    //% "The file could not be written to disk."
    {QT_TRID_NOOP("persistence-error-io-write"), "The file could not be written to disk."},
    //% "The file is damaged."
    {QT_TRID_NOOP("persistence-error-malformed-document"), "The file is damaged."},
    //% "The file holds more data than this program can read."
    {QT_TRID_NOOP("persistence-error-too-large"), "The file holds more data than this program can read."},
    //% "The file is incompatible with this program version. Please try updating your installation."
    {QT_TRID_NOOP("persistence-error-data-from-the-future"),
     "The file is incompatible with this program version. Please try updating your installation."},
    //% "The file is incompatible with this program. Please use %1 to open this file."
    {QT_TRID_NOOP("persistence-error-data-from-another-mother"),
     "The file is incompatible with this program. Please use %1 to open this file."},
    //% "Unsupported file type: %1"
    {QT_TRID_NOOP("persistence-error-unsupported-file-type"), "Unsupported file type: %1"},
    //% "Unsupported URL type: %1"
    {QT_TRID_NOOP("persistence-error-unsupported-url-scheme"), "Unsupported URL type: %1"},
    //% "No printer found. Please connect a printer."
    {QT_TRID_NOOP("persistence-error-no-printer"), "No printer found. Please connect a printer."},
    //% "Printing was cancelled."
    //% "The report could not be printed."
    {QT_TRID_NOOP("persistence-error-print-failed"), "The report could not be printed."},
    //% "The results could not be completed, so nothing was written. Please try again."
    {QT_TRID_NOOP("persistence-error-results-not-settled"),
     "The results could not be completed, so nothing was written. Please try again."},
    //% "There is not enough space on the disk in the folder %1."
    {QT_TRID_NOOP("persistence-error-disk-full"), "There is not enough space on the disk in the folder %1."},
    //% "The folder %1 lies on a disk that can only be read."
    {QT_TRID_NOOP("persistence-error-disk-read-only"), "The folder %1 lies on a disk that can only be read."},
    //% "There is no permission to write in the folder %1."
    {QT_TRID_NOOP("persistence-error-no-write-permission"),
     "There is no permission to write in the folder %1."},
    //% "The folder %1 does not exist."
    {QT_TRID_NOOP("persistence-error-no-folder"), "The folder %1 does not exist."},
    //% "Writing in the folder %1 failed: %2"
    {QT_TRID_NOOP("persistence-error-write-failed"), "Writing in the folder %1 failed: %2"},
    //% "The file %1 is write-protected."
    {QT_TRID_NOOP("persistence-error-file-write-protected"), "The file %1 is write-protected."},
    //% "The links at %1 lead in a circle and reach no file."
    {QT_TRID_NOOP("persistence-error-link-loop"), "The links at %1 lead in a circle and reach no file."},
    //% "The file %1 was written, but the disk failed to secure its entry in the folder (%2): after a power
    // cut the file may be missing or hold its earlier content."
    {QT_TRID_NOOP("persistence-error-folder-not-synced"),
     "The file %1 was written, but the disk failed to secure its entry in the folder (%2): after a power cut "
     "the file may be missing or hold its earlier content."},
    //% "Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will
    // remove them for good."
    {QT_TRID_NOOP("persistence-warning-content-left-out"),
     "Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will "
     "remove them for good."},
};
} // namespace

QString errorText(const char* id)
{
    if (id) {
        for (const KnownError& known : KnownErrors) {
            if (std::strcmp(known.id, id) == 0) {
                return translatedText(known.id, known.english);
            }
        }
    }
    return errorText(ErrorMalformedDocument);
}

QString writeErrorText(const QString& path, int errorNumber, const QString& cause)
{
    return folderWriteErrorText(QFileInfo(path).absolutePath(), errorNumber, cause);
}

QString writeProtectedText(const QString& path)
{
    return errorText(ErrorFileWriteProtected)
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString linkLoopText(const QString& path)
{
    return errorText(ErrorLinkLoop).arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

QString folderNotSyncedText(const QString& path, const QString& cause)
{
    return errorText(ErrorFolderNotSynced)
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), cause);
}

QString folderWriteErrorText(const QString& folderPath, int errorNumber, const QString& cause)
{
    const QString folder = QDir::toNativeSeparators(
        TemporaryFolders::shownFolder(QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath())));
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return errorText(ErrorDiskFull).arg(folder);
    case EROFS:
        return errorText(ErrorDiskReadOnly).arg(folder);
    case EACCES:
    case EPERM:
        return errorText(ErrorNoWritePermission).arg(folder);
    case ENOENT:
        return errorText(ErrorNoFolder).arg(folder);
    default:
        return errorText(ErrorWriteFailed)
            .arg(folder, !cause.isEmpty() ? cause : QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

} // namespace qel::persistence
