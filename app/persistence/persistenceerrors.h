#pragma once

#include <QString>

// The error ids that the persistence backends record, as the application's
// catalogue knows them. Backends keep only translated text (see errorText).
namespace qel::persistence {

inline constexpr char ErrorIoRead[] = "persistence-error-io-read";
inline constexpr char ErrorIoWrite[] = "persistence-error-io-write";
inline constexpr char ErrorMalformedDocument[] = "persistence-error-malformed-document";
inline constexpr char ErrorTooLarge[] = "persistence-error-too-large";
inline constexpr char ErrorDataFromTheFuture[] = "persistence-error-data-from-the-future";
inline constexpr char ErrorDataFromAnotherMother[] = "persistence-error-data-from-another-mother";
inline constexpr char ErrorUnsupportedFileType[] = "persistence-error-unsupported-file-type";
inline constexpr char ErrorUnsupportedUrlScheme[] = "persistence-error-unsupported-url-scheme";
inline constexpr char ErrorNoPrinter[] = "persistence-error-no-printer";
inline constexpr char ErrorPrintFailed[] = "persistence-error-print-failed";
inline constexpr char ErrorNotSettled[] = "persistence-error-results-not-settled";
inline constexpr char ErrorDiskFull[] = "persistence-error-disk-full";
inline constexpr char ErrorDiskReadOnly[] = "persistence-error-disk-read-only";
inline constexpr char ErrorNoWritePermission[] = "persistence-error-no-write-permission";
inline constexpr char ErrorNoFolder[] = "persistence-error-no-folder";
inline constexpr char ErrorWriteFailed[] = "persistence-error-write-failed";
inline constexpr char ErrorFileWriteProtected[] = "persistence-error-file-write-protected";
inline constexpr char ErrorLinkLoop[] = "persistence-error-link-loop";
inline constexpr char ErrorFolderNotSynced[] = "persistence-error-folder-not-synced";
inline constexpr char WarningContentLeftOut[] = "persistence-warning-content-left-out";

// The text of an error id in the current interface language, or its English text while no
// catalogue holds the id. An id that is no persistence error (a reading exception of a kind
// added later) reads as a damaged file rather than as a bare id.
QString errorText(const char* id);

// Why a write into path failed with the system's errorNumber, in the current interface
// language, naming the folder it went to: a full disk, a disk that can only be read, a
// missing permission or folder in words of their own, any other cause in the system's words
// (cause, when given, else those of errorNumber).
QString writeErrorText(const QString& path, int errorNumber, const QString& cause = QString());
// The same for a write that failed in folder itself (a folder that could not be made in it).
QString folderWriteErrorText(const QString& folder, int errorNumber, const QString& cause = QString());
// A file that is there and cannot be written (in a folder that can), naming the file.
QString writeProtectedText(const QString& path);
// A path whose links lead in a circle (or on without end) and never reach a file.
QString linkLoopText(const QString& path);
// A file put in place whose folder the disk failed to sync with cause, in the system's words:
// the file holds the new content, but a power cut may still undo it.
QString folderNotSyncedText(const QString& path, const QString& cause);

} // namespace qel::persistence
