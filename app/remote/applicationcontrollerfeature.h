/*
 * Declares the gRPC service behind the application's own feature and joins it with FeatureMixin,
 * which builds every fully qualified identifier from the four identity constants and the element
 * names in Id. Four commands are observable: each is started by a call that returns a
 * CommandConfirmation, watched through an _Info stream of ExecutionInfo, and read through a
 * _Result call, the last two keyed by a CommandExecutionUUID. GetResults and QuitApplication
 * answer in a single call, and two property getters report the application's version and name. The
 * constructor takes the lock feature.
 */
#pragma once

#include "featuremixin.h"

#include "commandhandler.h"

#include "ApplicationController.grpc.pb.h"

#include <memory>
#include <string>

// Only a pointer to the lock feature is held, so a forward declaration is enough and the lock
// header stays out of this one.
class LockControllerFeature;

// The application's own SiLA feature: load a workspace, prepare and perform a
// readout, export or fetch the results, quit. The connector binds the
// commands to their handlers; every command needs the LockController's
// LockIdentifier metadata. Called on gRPC's threads.
class ApplicationControllerFeature final
    : public sila2::com::zelvat::application::applicationcontroller::v1::ApplicationController::Service,
      public qel::sila::FeatureMixin<ApplicationControllerFeature>
{
public:
    // FeatureMixin::featureId joins these four with '/', which gives
    // "com.zelvat/application/ApplicationController/v1" once, on first use.
    static constexpr const char Originator[] = "com.zelvat";
    static constexpr const char Category[] = "application";
    static constexpr const char Identifier[] = "ApplicationController";
    static constexpr const char Version[] = "v1";

    // The element identifiers; apart from the class because the gRPC methods
    // carry the command names.
    struct Id
    {
        // Each array has linkage, so its address can be a template argument:
        // commandId<Id::LoadWorkspace>() yields
        // "com.zelvat/application/ApplicationController/v1/Command/LoadWorkspace".
        static constexpr const char LoadWorkspace[] = "LoadWorkspace";
        static constexpr const char PrepareForReadout[] = "PrepareForReadout";
        static constexpr const char PerformReadout[] = "PerformReadout";
        static constexpr const char ExportResults[] = "ExportResults";
        static constexpr const char GetResults[] = "GetResults";
        static constexpr const char QuitApplication[] = "QuitApplication";
        // Parameter names, combined with their command by paramId, as in
        // paramId<Id::LoadWorkspace, Id::Url>() ending in "/Command/LoadWorkspace/Parameter/Url".
        static constexpr const char Url[] = "Url";
        static constexpr const char FilePath[] = "FilePath";
        static constexpr const char Format[] = "Format";
        // Defined execution errors: makeDefinedExecutionError<Id::FileNotReadable>(message)
        // carries the identifier ending in "/DefinedExecutionError/FileNotReadable".
        static constexpr const char FileNotReadable[] = "FileNotReadable";
        static constexpr const char FileNotWriteable[] = "FileNotWriteable";
        static constexpr const char ExportError[] = "ExportError";
        static constexpr const char NetworkError[] = "NetworkError";
        static constexpr const char FileInvalid[] = "FileInvalid";
        static constexpr const char FileIncomplete[] = "FileIncomplete";
        // These strings are the identifiers clients see, so editing one changes the error
        // identifier on the wire.
        static constexpr const char InvalidWorkflowTransistion[] = "InvalidWorkflowTransistion";
        static constexpr const char InvalidWorkspace[] = "InvalidWorkspace";
        static constexpr const char NoDevice[] = "NoDevice";
        static constexpr const char DeviceNotCompatible[] = "DeviceNotCompatible";
        static constexpr const char DeviceError[] = "DeviceError";
    };

    using Messages = sila2::com::zelvat::application::applicationcontroller::v1::ApplicationController;

    // Adds the six commands to the lock feature's affected calls.
    explicit ApplicationControllerFeature(LockControllerFeature* lockControllerFeature);
    ~ApplicationControllerFeature() override;

    // Returns the static featureId, so every instance gives the same string.
    const std::string& fullyQualifiedIdentifier() const { return featureId(); }

private:
    // The executor threads of the four observable commands, with their bound.
    const std::shared_ptr<qel::sila::ExecutionPool> m_executionPool;

public:
// Shortens the generated message names. The macro is undefined before the class ends, so it does
// not leak into files that include this header.
#define QEL_APP_MSG(name) sila2::com::zelvat::application::applicationcontroller::v1::name
    // One manager per observable command, typed by that command's parameter and response messages.
    qel::sila::ObservableCommandManager<QEL_APP_MSG(LoadWorkspace_Parameters),
                                        QEL_APP_MSG(LoadWorkspace_Responses)>
        loadWorkspaceCommand;
    qel::sila::ObservableCommandManager<QEL_APP_MSG(PrepareForReadout_Parameters),
                                        QEL_APP_MSG(PrepareForReadout_Responses)>
        prepareForReadoutCommand;
    qel::sila::ObservableCommandManager<QEL_APP_MSG(PerformReadout_Parameters),
                                        QEL_APP_MSG(PerformReadout_Responses)>
        performReadoutCommand;
    qel::sila::ObservableCommandManager<QEL_APP_MSG(ExportResults_Parameters),
                                        QEL_APP_MSG(ExportResults_Responses)>
        exportResultsCommand;
    // The unobservable commands take their parameters and fill their responses within one gRPC
    // call.
    qel::sila::UnobservableCommand<QEL_APP_MSG(GetResults_Parameters), QEL_APP_MSG(GetResults_Responses)>
        getResultsCommand;
    qel::sila::UnobservableCommand<QEL_APP_MSG(QuitApplication_Parameters),
                                   QEL_APP_MSG(QuitApplication_Responses)>
        quitApplicationCommand;

    // Ends the open _Info streams and gives running executions the grace to
    // end (the server is shutting down).
    void shutdown(std::chrono::milliseconds grace);

    using CommandExecutionUUID = sila2::org::silastandard::CommandExecutionUUID;
    using CommandConfirmation = sila2::org::silastandard::CommandConfirmation;
    using InfoWriter = grpc::ServerWriter<sila2::org::silastandard::ExecutionInfo>;

    // The start call answers with a confirmation, not with the result. The matching _Info and
    // _Result calls find the execution by its UUID.
    grpc::Status LoadWorkspace(grpc::ServerContext* c, const QEL_APP_MSG(LoadWorkspace_Parameters) * p,
                               CommandConfirmation* r) override;
    grpc::Status LoadWorkspace_Info(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                    InfoWriter* w) override;
    grpc::Status LoadWorkspace_Result(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                      QEL_APP_MSG(LoadWorkspace_Responses) * r) override;
    grpc::Status PrepareForReadout(grpc::ServerContext* c,
                                   const QEL_APP_MSG(PrepareForReadout_Parameters) * p,
                                   CommandConfirmation* r) override;
    grpc::Status PrepareForReadout_Info(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                        InfoWriter* w) override;
    grpc::Status PrepareForReadout_Result(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                          QEL_APP_MSG(PrepareForReadout_Responses) * r) override;
    grpc::Status PerformReadout(grpc::ServerContext* c, const QEL_APP_MSG(PerformReadout_Parameters) * p,
                                CommandConfirmation* r) override;
    grpc::Status PerformReadout_Info(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                     InfoWriter* w) override;
    grpc::Status PerformReadout_Result(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                       QEL_APP_MSG(PerformReadout_Responses) * r) override;
    grpc::Status ExportResults(grpc::ServerContext* c, const QEL_APP_MSG(ExportResults_Parameters) * p,
                               CommandConfirmation* r) override;
    grpc::Status ExportResults_Info(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                    InfoWriter* w) override;
    grpc::Status ExportResults_Result(grpc::ServerContext* c, const CommandExecutionUUID* u,
                                      QEL_APP_MSG(ExportResults_Responses) * r) override;
    grpc::Status GetResults(grpc::ServerContext* c, const QEL_APP_MSG(GetResults_Parameters) * p,
                            QEL_APP_MSG(GetResults_Responses) * r) override;
    grpc::Status QuitApplication(grpc::ServerContext* c, const QEL_APP_MSG(QuitApplication_Parameters) * p,
                                 QEL_APP_MSG(QuitApplication_Responses) * r) override;
    // The two Get_ methods are the feature's properties, read with empty parameter messages.
    grpc::Status Get_ApplicationVersion(grpc::ServerContext* c,
                                        const QEL_APP_MSG(Get_ApplicationVersion_Parameters) * p,
                                        QEL_APP_MSG(Get_ApplicationVersion_Responses) * r) override;
    grpc::Status Get_ApplicationName(grpc::ServerContext* c,
                                     const QEL_APP_MSG(Get_ApplicationName_Parameters) * p,
                                     QEL_APP_MSG(Get_ApplicationName_Responses) * r) override;
#undef QEL_APP_MSG

private:
    // The pointer is not owned here and cannot be reseated after construction.
    LockControllerFeature* const m_lockControllerFeature;
    // Both strings are const once the constructor has run, so gRPC threads can read them without
    // locking.
    const std::string m_applicationVersion;
    const std::string m_applicationName;
};
