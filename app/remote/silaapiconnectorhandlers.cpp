// The command handlers behind the two SiLA features: check the lock metadata
// and the parameters, call the remote API, wait for its result and turn it
// into the response or a SiLA error. They run on gRPC's threads, never on the
// GUI thread, whose work they wait for.

#include "silaapiconnector_p.h"

#include "logging.h"
#include "metadata.h"
#include "persistence/persistenceerrors.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <cerrno>
#include <map>

using qel::sila::SilaError;
using Result = RemoteApi::WorkflowResult;
using AppId = ApplicationControllerFeature::Id;
using LockId = LockControllerFeature::Id;
namespace app = sila2::com::zelvat::application::applicationcontroller::v1;
namespace lock = sila2::org::silastandard::core::lockcontroller::v1;

namespace {
// Upper bound, in bytes, on the joined export that GetResults sends back in its response. A larger
// result is not sent: the files stay on disk, and the client gets an export error that names their
// folder.
constexpr int MaximalResultSize = 0x200000;
// Longest lock identifier LockServer accepts, counted in bytes of the UTF-8 value. The check runs
// before the lock is taken, so no longer identifier ever reaches the API.
constexpr std::size_t MaximalLockIdentifierBytes = 1024;
// File name prefix handed to getResults. collectExport cuts it from each file's base name to get
// the slot name back.
const QString ExportBaseName = QStringLiteral("ZelvatSilaExport");

// Protobuf strings carry UTF-8 bytes. The explicit length converts the whole value, embedded NUL
// bytes included.
QString text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

// Builds the validation error for an absent parameter. The separator goes between the colon and
// the identifier. The LockController handlers pass an empty one, so their text reads "Missing
// required parameter:" directly followed by the identifier. The ApplicationController handlers
// keep the default space.
SilaError missing(const std::string& parameterId, const char* separator = " ")
{
    return SilaError::validation(parameterId,
                                 "Missing required parameter:" + std::string(separator) + parameterId);
}

// Reads the ExportFormat parameter of the command named by the template argument. present is the
// request's own has_format, so an absent structure and an empty one both give the
// missing-parameter error. Only the three exact strings are accepted. Any other value, a change of
// case included, is a validation error that quotes an excerpt of it.
template<const char* Command>
RemoteApi::ExportFileFormat exportFormat(const app::DataType_ExportFormat& format, bool present)
{
    const std::string& parameter = ApplicationControllerFeature::paramId<Command, AppId::Format>();
    if (!present || !format.has_exportformat()) {
        throw missing(parameter);
    }
    const std::string& value = format.exportformat().value();
    if (value == "PDF") {
        return RemoteApi::Pdf;
    }
    if (value == "CSV-en") {
        return RemoteApi::CsvEn;
    }
    if (value == "CSV-de") {
        return RemoteApi::CsvDe;
    }
    throw SilaError::validation(parameter, "Invalid export format: " + qel::sila::excerpt(value));
}

void triggered(const std::string& commandId)
{
    qCInfo(LogCSila).noquote() << "Command triggered:" << QString::fromStdString(commandId);
}

void completed(const std::string& commandId)
{
    qCInfo(LogCSila).noquote() << "Command completed:" << QString::fromStdString(commandId);
}

// Blocks the calling gRPC thread until the API fulfils the promise, then hands back the result. If
// the promise holds an exception, future::get rethrows it here.
Result await(RemoteApi::ResultPromise promise)
{
    // A std::promise gives out its future only once; a second get_future call would throw
    // std::future_error.
    std::future<Result> future = promise->get_future();
    // The API keeps its own hold on the promise; the caller only waits.
    promise.reset();
    return future.get();
}

// Reads back what the export wrote into the folder: one file as it is, several
// (one per measurement slot) each as its slot name, two line feeds and the content.
QByteArray collectExport(const QDir& folder)
{
    // With the default sorting of QDir, the names come in name order, ignoring case. The slots
    // therefore appear in that order in the joined result.
    const QStringList files = folder.entryList(QDir::Files);
    if (files.isEmpty()) {
        throw ApplicationControllerFeature::makeDefinedExecutionError<AppId::ExportError>(
            "The export produced no file.");
    }
    QByteArray result;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw ApplicationControllerFeature::makeDefinedExecutionError<AppId::ExportError>(
                "Failed to open temporary file.");
        }
        const QByteArray content = file.readAll();
        // With a single file, its bytes go out unchanged and without a slot header, even when they
        // are empty.
        if (files.size() == 1) {
            return content;
        }
        // In a multi-file export, an empty file is left out together with its header. If every
        // file is empty, the result is empty rather than an error.
        if (!content.isEmpty()) {
            // Takes the base name up to the first dot and drops the prefix. For example, the
            // prefix followed by "A1.csv" gives the header "A1".
            result += name.section(QLatin1Char('.'), 0, 0).mid(ExportBaseName.size()).toUtf8();
            result += "\n\n";
            result += content;
        }
    }
    return result;
}
// An observable command without parameters: its execution makes one remote API
// call with the lock identifier and checks the result.
template<const char* Command, typename Parameters, typename Responses>
void bindReadoutStep(qel::sila::ObservableCommandManager<Parameters, Responses>& manager,
                     const QSharedPointer<RemoteApi>& remote, qel::sila::Server* server, const char* apiCall,
                     RemoteApi::ResultPromise (RemoteApi::*call)(const QString&))
{
    // The initiating call checks the lock at once, so a caller without the lock gets its error
    // before an execution exists. The returned function is the execution's work, run later. It
    // captures copies of the API pointer, the member function pointer, the lock identifier and the
    // command identifier, and no reference to the call's context.
    manager.setHandler(
        [remote, server, call, apiCall](const Parameters&, const grpc::ServerContext& context) {
            const std::string& commandId = ApplicationControllerFeature::commandId<Command>();
            triggered(commandId);
            const QString lockId = SilaApiConnectorPrivate::checkLock(context, *remote, *server, apiCall);
            return std::function<Responses()>([remote, call, lockId, commandId] {
                // Calls the member function pointer on the API object and waits for its promise.
                // Any failed result becomes a SiLA error before the empty response is returned.
                SilaApiConnectorPrivate::checkWorkflowResult(*remote, await((remote.data()->*call)(lockId)),
                                                             commandId);
                completed(commandId);
                return Responses();
            });
        });
}

// The defined execution errors a definition lists, by the identifier of the element
// ("Command", "Metadata") that lists them, each fully qualified in the feature.
std::map<std::string, std::set<std::string>>
listedErrors(const std::string& definition, const QString& element, const std::string& featureId)
{
    std::map<std::string, std::set<std::string>> listed;
    QXmlStreamReader xml(QByteArray::fromStdString(definition));
    QStringList path;
    std::string owner;
    // path holds the names of the open elements from the root down, so path.at(1) is the root's
    // child, such as Command or Metadata.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // An end tag pops the element it closes. The pop comes before the StartElement test, so
        // the stack stays right for every token.
        if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        path << xml.name().toString();
        if (path.size() < 2 || path.at(1) != element || path.last() != QLatin1String("Identifier")) {
            continue;
        }
        // Reading the text consumes the end of the element.
        const std::string identifier = xml.readElementText().trimmed().toStdString();
        // Pops the Identifier itself, because its end tag never comes through readNext.
        path.removeLast();
        // Worked example: root/Command/Identifier leaves size 2 after the pop, so its text names
        // the owner. root/Command/DefinedExecutionErrors/Identifier leaves size 3 with the list
        // element at index 2, so its text is one error of that owner.
        if (path.size() == 2) {
            owner = identifier;
            // Registers the owner even when it lists no errors, so that definedErrors finds the
            // command and gives it at least the metadata errors.
            listed[owner];
        } else if (path.size() == 3 && path.at(2) == QLatin1String("DefinedExecutionErrors")) {
            // Files each error under the owner whose Identifier was read last. The command's own
            // Identifier must therefore come before its error list in the definition.
            listed[owner].insert(featureId + "/DefinedExecutionError/" + identifier);
        }
    }
    // A parse error ends the loop, and whatever was collected up to that point is still returned.
    // A broken definition so yields fewer defined errors, not a failure.
    if (xml.hasError()) {
        qCCritical(LogCSila) << "Unreadable feature definition:" << xml.errorString();
    }
    return listed;
}

// The lock identifier a call carries; empty when it carries none.
std::string lockOwner(const grpc::ServerContext& context)
{
    // Serves as the execution owner key. Unlike checkLock, it never throws: missing or unparsable
    // metadata gives the empty owner.
    const std::optional<std::string> bytes =
        qel::sila::metadata::value(context, LockControllerFeature::metadataId<LockId::LockIdentifier>());
    lock::Metadata_LockIdentifier metadata;
    return bytes && metadata.ParseFromString(*bytes) ? metadata.lockidentifier().value() : std::string();
}
} // namespace

QString SilaApiConnectorPrivate::checkLock(const grpc::ServerContext& context, RemoteApi& api,
                                           qel::sila::Server& server, const char* apiCall)
{
    const std::string& id = LockControllerFeature::metadataId<LockId::LockIdentifier>();
    const std::optional<std::string> bytes = qel::sila::metadata::value(context, id);
    lock::Metadata_LockIdentifier metadata;
    // A missing header and malformed bytes both give the InvalidMetadata framework error; only the
    // malformed case carries a message.
    if (!bytes) {
        qCWarning(LogCSila).noquote() << "Missing metadata:" << QString::fromStdString(id);
        throw SilaError::framework(SilaError::FrameworkType::InvalidMetadata, "");
    }
    if (!metadata.ParseFromString(*bytes) || !metadata.has_lockidentifier()) {
        qCWarning(LogCSila).noquote() << "Malformed metadata:" << QString::fromStdString(id);
        throw SilaError::framework(SilaError::FrameworkType::InvalidMetadata,
                                   "The LockIdentifier metadata is not a " + id + " message.");
    }
    // The identifier itself stays out of the log: it is the key to the server.
    qCDebug(LogCSila) << "Received LockID.";
    const QString lockId = text(metadata.lockidentifier().value());
    // A caller without the lock is turned away here, before an execution or a
    // wait for the API exists; the holder's call keeps the lock alive.
    if (!api.renewLock(lockId)) {
        const QString message =
            QStringLiteral("API call '%1' rejected: invalid lock ID.").arg(QLatin1String(apiCall));
        qCWarning(LogCApi).noquote() << message;
        throw LockControllerFeature::makeDefinedExecutionError<LockId::InvalidLockIdentifier>(
            message.toStdString());
    }
    // The holder's connection keeps its place, whoever else comes.
    server.protectCaller(context);
    return lockId;
}

const std::set<std::string>& SilaApiConnectorPrivate::definedErrors(const std::string& commandId)
{
    using F = ApplicationControllerFeature;
    // Built once, on first use, from the served definitions. C++ runs a function-local static
    // initialiser only once, even when several gRPC threads arrive together.
    static const std::map<std::string, std::set<std::string>> byCommand = [] {
        // Every ApplicationController call carries the lock metadata, and may answer its errors.
        std::set<std::string> metadataErrors;
        // Merges the errors of every metadata the LockController definition lists, without telling
        // them apart.
        for (const auto& [metadata, errors] :
             listedErrors(featureDefinition(QStringLiteral("LockController")), QStringLiteral("Metadata"),
                          LockControllerFeature::featureId())) {
            metadataErrors.insert(errors.cbegin(), errors.cend());
        }
        std::map<std::string, std::set<std::string>> errorsOf;
        for (auto& [command, errors] :
             listedErrors(featureDefinition(QStringLiteral("ApplicationController")),
                          QStringLiteral("Command"), F::featureId())) {
            errors.insert(metadataErrors.cbegin(), metadataErrors.cend());
            // The key is the fully qualified command identifier. It is the form that commandId
            // must have when checkWorkflowResult looks it up.
            errorsOf[F::featureId() + "/Command/" + command] = std::move(errors);
        }
        return errorsOf;
    }();
    // Any command identifier not in the map gets this empty set. Every defined error checked
    // against it is then sent as undefined.
    static const std::set<std::string> none;
    const auto errors = byCommand.find(commandId);
    return errors == byCommand.cend() ? none : errors->second;
}

namespace {
// Maps each API result code to its SiLA error. Ok has no error of its own and falls through to the
// undefined error after the switch, which checkWorkflowResult never reaches because it returns
// early on Ok. A value outside the enumerators lands there too; for example, code 99 gives
// "Unknown result code 99: " followed by the message.
SilaError errorOf(Result::Code code, const std::string& message)
{
    using F = ApplicationControllerFeature;
    switch (code) {
    case Result::Ok:
        break;
    case Result::InvalidFileContents:
        return F::makeDefinedExecutionError<AppId::FileInvalid>(message);
    case Result::FileNotReadable:
        return F::makeDefinedExecutionError<AppId::FileNotReadable>(message);
    case Result::FileNotWriteable:
        return F::makeDefinedExecutionError<AppId::FileNotWriteable>(message);
    case Result::ExportError:
        return F::makeDefinedExecutionError<AppId::ExportError>(message);
    case Result::NetworkError:
        return F::makeDefinedExecutionError<AppId::NetworkError>(message);
    case Result::InvalidWorkflowTransition:
        return F::makeDefinedExecutionError<AppId::InvalidWorkflowTransistion>(message);
    case Result::InvalidWorkspace:
        return F::makeDefinedExecutionError<AppId::InvalidWorkspace>(message);
    case Result::NoDevice:
        return F::makeDefinedExecutionError<AppId::NoDevice>(message);
    case Result::IncompatibleDevice:
        return F::makeDefinedExecutionError<AppId::DeviceNotCompatible>(message);
    case Result::DeviceError:
        return F::makeDefinedExecutionError<AppId::DeviceError>(message);
    // The only code that maps to a LockController error. Its identifier counts as defined for each
    // ApplicationController command through the merged metadata errors.
    case Result::InvalidLockId:
        return LockControllerFeature::makeDefinedExecutionError<LockId::InvalidLockIdentifier>(message);
    case Result::IncompleteFileContents:
        return F::makeDefinedExecutionError<AppId::FileIncomplete>(message);
    case Result::WriteFailed:
        // No defined error says that the program's own disk is full: a good file must not
        // be reported as an invalid one.
        return SilaError::undefined(message);
    }
    return SilaError::undefined("Unknown result code " + std::to_string(int(code)) + ": " + message);
}
} // namespace

void SilaApiConnectorPrivate::checkWorkflowResult(const RemoteApi& api, const Result& result,
                                                  const std::string& commandId)
{
    if (result.code == Result::Ok) {
        qCInfo(LogCSila) << "Workflow transition successfully completed. New state:" << api.workflowState();
        return;
    }
    // Messages may repeat what the caller sent (a path, a URL); cut, they still fit the status.
    const std::string message = qel::sila::excerpt(result.message.toStdString(), 500);
    const SilaError error = errorOf(result.code, message);
    // A client checks a defined error against the command's definition: one the definition
    // does not promise (the program shutting down beneath an export) goes as undefined.
    if (error.kind() == SilaError::Kind::DefinedExecution &&
        definedErrors(commandId).count(error.identifier()) == 0) {
        throw SilaError::undefined(message);
    }
    throw error;
}

// Attaches the handlers to the command managers of the two features. It reads server,
// lockController and applicationController, so these must already exist. Every lambda holds the
// API by shared pointer; every lambda except the unlock handler also holds the server by raw
// pointer, so the server must outlive the handlers.
void SilaApiConnectorPrivate::bindHandlers()
{
    using F = ApplicationControllerFeature;
    // A local copy, so that the lambdas capture the shared pointer itself and not this.
    const QSharedPointer<RemoteApi> remote = api;
    qel::sila::Server* const server = this->server.get();

    // Executions belong to the lock holder that started them: one holder's
    // records cannot keep the next one out.
    applicationController->loadWorkspaceCommand.setOwner(lockOwner);
    applicationController->prepareForReadoutCommand.setOwner(lockOwner);
    applicationController->performReadoutCommand.setOwner(lockOwner);
    applicationController->exportResultsCommand.setOwner(lockOwner);

    // LockServer takes the lock instead of checking one, so it reads no lock metadata.
    lockController->lockServerCommand.setHandler([remote, server](const lock::LockServer_Parameters& p,
                                                                  const grpc::ServerContext& context) {
        const std::string& commandId = LockControllerFeature::commandId<LockId::LockServer>();
        triggered(commandId);
        const std::string& idParameter =
            LockControllerFeature::paramId<LockId::LockServer, LockId::LockIdentifier>();
        const std::string& timeoutParameter =
            LockControllerFeature::paramId<LockId::LockServer, LockId::Timeout>();
        // The identifier is checked before the timeout, so a request lacking both reports the
        // identifier.
        if (!p.has_lockidentifier()) {
            throw missing(idParameter, "");
        }
        if (!p.has_timeout()) {
            throw missing(timeoutParameter, "");
        }
        if (p.lockidentifier().value().empty()) {
            throw SilaError::validation(idParameter, "The lock identifier must not be empty.");
        }
        // Every later call carries the identifier back as a header, which has to stay small.
        if (p.lockidentifier().value().size() > MaximalLockIdentifierBytes) {
            throw SilaError::validation(idParameter, "The lock identifier must not be longer than " +
                                                         std::to_string(MaximalLockIdentifierBytes) +
                                                         " bytes.");
        }
        // The limit's count is divided by 1000 to compare in whole seconds, which is the figure
        // the message also states.
        const qint64 seconds = p.timeout().value();
        if (seconds > RemoteApi::MaximalLockTimeout.count() / 1000) {
            throw SilaError::validation(timeoutParameter,
                                        "The timeout may be at most " +
                                            std::to_string(RemoteApi::MaximalLockTimeout.count() / 1000) +
                                            " seconds.");
        }
        // Worked example: 90 seconds becomes 90000 ms. Zero or a negative value becomes 0 ms, and
        // what that means is left to RemoteApi::lock.
        const auto timeout = std::chrono::milliseconds(seconds > 0 ? seconds * 1000 : 0);
        if (remote->lock(text(p.lockidentifier().value()), timeout) == RemoteApi::LockResult::AlreadyLocked) {
            throw LockControllerFeature::makeDefinedExecutionError<LockId::ServerAlreadyLocked>(
                "The SiLA Server can not be locked because it is already locked.");
        }
        // Runs only after the lock is granted, so a refused caller's connection gets no
        // protection.
        server->protectCaller(context);
        qCInfo(LogCSila).noquote() << "Command successfully completed:" << QString::fromStdString(commandId);
        return lock::LockServer_Responses();
    });

    lockController->unlockServerCommand.setHandler([remote](const lock::UnlockServer_Parameters& p,
                                                            const grpc::ServerContext&) {
        const std::string& commandId = LockControllerFeature::commandId<LockId::UnlockServer>();
        triggered(commandId);
        if (!p.has_lockidentifier()) {
            throw missing(LockControllerFeature::paramId<LockId::UnlockServer, LockId::LockIdentifier>(), "");
        }
        // Each UnlockResult value has its case. Only Ok leaves the switch, and the success is then
        // logged.
        switch (remote->unlock(text(p.lockidentifier().value()))) {
        case RemoteApi::UnlockResult::Ok:
            break;
        case RemoteApi::UnlockResult::NotLocked:
            throw LockControllerFeature::makeDefinedExecutionError<LockId::ServerNotLocked>(
                "The SiLA Server can not be unlocked because it is not locked.");
        case RemoteApi::UnlockResult::InvalidLockId:
            throw LockControllerFeature::makeDefinedExecutionError<LockId::InvalidLockIdentifier>(
                "The sent lock identifier is not valid.");
        }
        qCInfo(LogCSila).noquote() << "Command successfully completed:" << QString::fromStdString(commandId);
        return lock::UnlockServer_Responses();
    });

    applicationController->loadWorkspaceCommand.setHandler(
        [remote, server](const app::LoadWorkspace_Parameters& p, const grpc::ServerContext& context) {
            const std::string& commandId = F::commandId<AppId::LoadWorkspace>();
            triggered(commandId);
            const QString lockId = checkLock(context, *remote, *server, "loadWorkspace");
            const std::string& parameter = F::paramId<AppId::LoadWorkspace, AppId::Url>();
            if (!p.has_url()) {
                throw missing(parameter);
            }
            // TolerantMode corrects common mistakes such as unescaped spaces. Only an invalid or
            // empty URL is refused here; whatever scheme it has goes on to loadWorkspace.
            const QUrl url(text(p.url().value()), QUrl::TolerantMode);
            if (!url.isValid() || url.isEmpty()) {
                throw SilaError::validation(parameter,
                                            "Invalid value for parameter " + parameter +
                                                ". Must be a valid file://, http://, or https:// URL.");
            }
            // The URL is checked in the initiating call, so a malformed one fails before an
            // execution is created. The load itself runs in the execution.
            return std::function<app::LoadWorkspace_Responses()>([remote, url, lockId, commandId] {
                checkWorkflowResult(*remote, await(remote->loadWorkspace(url, lockId)), commandId);
                completed(commandId);
                return app::LoadWorkspace_Responses();
            });
        });

    bindReadoutStep<AppId::PrepareForReadout>(applicationController->prepareForReadoutCommand, remote, server,
                                              "prepareForReadout", &RemoteApi::prepareForReadout);
    bindReadoutStep<AppId::PerformReadout>(applicationController->performReadoutCommand, remote, server,
                                           "performReadout", &RemoteApi::performReadout);

    applicationController->exportResultsCommand.setHandler(
        [remote, server](const app::ExportResults_Parameters& p, const grpc::ServerContext& context) {
            const std::string& commandId = F::commandId<AppId::ExportResults>();
            triggered(commandId);
            const QString lockId = checkLock(context, *remote, *server, "exportResults");
            // FilePath is checked before the format, so a request missing both reports the file
            // path.
            if (!p.has_filepath()) {
                throw missing(F::paramId<AppId::ExportResults, AppId::FilePath>());
            }
            const RemoteApi::ExportFileFormat format =
                exportFormat<AppId::ExportResults>(p.format(), p.has_format());
            // The path goes to exportResults as the client sent it.
            const QString path = text(p.filepath().value());
            return std::function<app::ExportResults_Responses()>([remote, path, format, lockId, commandId] {
                checkWorkflowResult(*remote, await(remote->exportResults(path, format, lockId)), commandId);
                completed(commandId);
                return app::ExportResults_Responses();
            });
        });

    // Unobservable: within this one call, the export is written to a fresh temporary folder, read
    // back and returned in the response.
    applicationController->getResultsCommand.setHandler([remote, server](const app::GetResults_Parameters& p,
                                                                         const grpc::ServerContext& context) {
        const std::string& commandId = F::commandId<AppId::GetResults>();
        triggered(commandId);
        const QString lockId = checkLock(context, *remote, *server, "getResults");
        const RemoteApi::ExportFileFormat format =
            exportFormat<AppId::GetResults>(p.format(), p.has_format());
        // errno is cleared so that, after a failed QTemporaryDir, the value read describes this
        // failure and not an earlier one.
        errno = 0;
        // By default, QTemporaryDir removes the folder and its files when it goes out of scope,
        // also when checkWorkflowResult or collectExport throws.
        QTemporaryDir folder;
        if (!folder.isValid()) {
            // Said as every failed write is: a full temporary location is named as such.
            const QString why =
                qel::persistence::folderWriteErrorText(QDir::tempPath(), errno, folder.errorString());
            throw F::makeDefinedExecutionError<AppId::ExportError>(
                QStringLiteral("export error: %1").arg(why).toStdString());
        }
        qCInfo(LogCSila) << "Caching export to" << folder.path();
        checkWorkflowResult(
            *remote,
            await(remote->getResults(folder.path() + QLatin1Char('/') + ExportBaseName, format, lockId)),
            commandId);
        const QByteArray results = collectExport(QDir(folder.path()));
        // The limit applies to the joined bytes, slot headers included. Turning off auto-removal
        // keeps the files in place for the folder the message names.
        if (results.size() > MaximalResultSize) {
            folder.setAutoRemove(false);
            throw F::makeDefinedExecutionError<AppId::ExportError>(
                QStringLiteral("Exported data is too large to transfer. The data was saved to %1 instead.")
                    .arg(folder.path())
                    .toStdString());
        }
        completed(commandId);
        app::GetResults_Responses responses;
        // The bytes are set with an explicit length, so binary content such as a PDF with NUL
        // bytes goes through whole.
        responses.mutable_results()->set_value(results.constData(), static_cast<size_t>(results.size()));
        return responses;
    });

    applicationController->quitApplicationCommand.setHandler(
        [remote, server](const app::QuitApplication_Parameters&, const grpc::ServerContext& context) {
            const std::string& commandId = F::commandId<AppId::QuitApplication>();
            triggered(commandId);
            const QString lockId = checkLock(context, *remote, *server, "quitApplication");
            // quitApplication's result is not a promise: it comes back at once and is checked in
            // the call itself.
            checkWorkflowResult(*remote, remote->quitApplication(lockId), commandId);
            completed(commandId);
            return app::QuitApplication_Responses();
        });
}
