/*
 * Ties one URL to one backend and runs a single save or load through it. The constructor picks the
 * backend once, from the URL's scheme and file suffix. save() and load() forward to that backend
 * with the URL's local path and copy its error text into the handler, so error() still answers
 * after the call. The private part owns the backend, which refers back to the handler and is
 * therefore torn down first. Log lines use the URL without user info, query or fragment.
 */
#include "persistence/persistencehandler.h"

#include "logging.h"
#include "persistence/csvexporter.h"
#include "persistence/pdfexporter.h"
#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler_p.h"
#include "persistence/printexporter.h"
#include "persistence/qelxpersistor.h"
#include "workspace/workspace.h"

#include <utility>

using namespace qel::persistence;

// These constants keep their leading dot; createBackend compares suffixes against them with
// mid(1).
const QString PersistenceHandler::FILE_EXT_ASSAY = QStringLiteral(".qella");
const QString PersistenceHandler::FILE_EXT_PROTOCOL = QStringLiteral(".qellp");

PersistenceHandlerPrivate::PersistenceHandlerPrivate(PersistenceHandler* handler, QUrl handlerUrl)
    : q(handler)
    , url(std::move(handlerUrl))
{
}

QString PersistenceHandlerPrivate::loggableUrl() const
{
    // Credentials, query and fragment are stripped so that they never reach the log.
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

std::unique_ptr<Persistor> PersistenceHandlerPrivate::createBackend()
{
    const QString scheme = url.scheme();
    // A print URL needs neither a path nor a suffix. Every other scheme except file is refused
    // with the unsupported-URL error.
    if (scheme == QLatin1String("print")) {
        return std::make_unique<PrintExporter>(*q);
    }
    if (scheme != QLatin1String("file")) {
        error = errorText(ErrorUnsupportedUrlScheme).arg(scheme);
        qCCritical(LogCApp).noquote() << "Unknown persistence scheme:" << scheme;
        return nullptr;
    }
    // The text after the last '.' of the whole path, even when that '.' is in a folder name.
    const QString suffix = url.toLocalFile().split(QLatin1Char('.')).last().toLower();
    // mid(1) drops the constant's dot. For example, /data/run.QELLA lowercases to "qella" and
    // picks QelxPersistor. A path without any '.' yields the whole path as its "suffix" and ends
    // in the unsupported-type error.
    if (suffix == PersistenceHandler::FILE_EXT_ASSAY.mid(1) ||
        suffix == PersistenceHandler::FILE_EXT_PROTOCOL.mid(1)) {
        return std::make_unique<QelxPersistor>(*q);
    }
    if (suffix == QLatin1String("pdf")) {
        return std::make_unique<PdfExporter>(*q);
    }
    if (suffix == QLatin1String("csv")) {
        return std::make_unique<CsvExporter>(*q);
    }
    error = errorText(ErrorUnsupportedFileType).arg(suffix);
    // The suffix is logged in upper case, while the user's error text carries it in lower case.
    qCCritical(LogCApp).noquote() << "Unknown file format:" << suffix.toUpper();
    return nullptr;
}

PersistenceHandler::PersistenceHandler(QUrl url)
    : d(new PersistenceHandlerPrivate(this, std::move(url)))
{
    qCInfo(LogCApp).noquote() << "Persistance handler created for" << d->loggableUrl();
    // A null backend leaves d->error set by createBackend, and save() and load() then refuse to
    // run.
    d->backend = d->createBackend();
}

PersistenceHandler::~PersistenceHandler()
{
    // The backend refers to its handler; it goes first.
    d->backend.reset();
    delete d;
}

QString PersistenceHandler::error() const
{
    return d->error;
}

bool PersistenceHandler::writeFailed() const
{
    // A failure also needs an error recorded by the handler, so a backend flag alone does not
    // count; without a backend this is always false.
    return !d->error.isEmpty() && d->backend && d->backend->writeFailed();
}

QString PersistenceHandler::warning() const
{
    return d->backend ? d->backend->warning() : QString();
}

bool PersistenceHandler::save(QSharedPointer<Workspace> workspace)
{
    if (!d->backend) {
        qCCritical(LogCApp) << "PersistenceHandler::save called without a valid backend.";
        return false;
    }
    // A null workspace skips settling and goes to the backend as it is.
    if (workspace && !workspace->settleData()) {
        d->error = errorText(ErrorNotSettled);
        qCWarning(LogCApp).noquote() << "Nothing written to" << d->loggableUrl() << "\n\t" << d->error;
        return false;
    }
    // The workspace is moved because nothing below uses it again.
    if (d->backend->write(d->url.toLocalFile(), std::move(workspace), Serializeable::AllContent)) {
        qCInfo(LogCApp).noquote() << "Successfully wrote to" << d->loggableUrl();
        return true;
    }
    // The backend's text is copied so that error() keeps it after the backend changes.
    d->error = d->backend->error();
    qCWarning(LogCApp).noquote() << "Failed to write to" << d->loggableUrl();
    return false;
}

QSharedPointer<Workspace> PersistenceHandler::load()
{
    if (!d->backend) {
        qCCritical(LogCApp) << "PersistenceHandler::load called without a valid backend.";
        return {};
    }
    const auto workspace = d->backend->read(d->url.toLocalFile(), Serializeable::AllContent);
    // Success needs both the optional and the pointer inside it to be set.
    if (workspace && *workspace) {
        qCInfo(LogCApp).noquote() << "Successfully read workspace from" << d->loggableUrl();
        return *workspace;
    }
    d->error = d->backend->error();
    if (d->error.isEmpty()) {
        // Every refusal says why, to the window and to a robot alike.
        d->error = errorText(ErrorIoRead);
    }
    qCWarning(LogCApp).noquote() << "Failed to read workspace from" << d->loggableUrl();
    return {};
}
