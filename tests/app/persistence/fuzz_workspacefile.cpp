// libFuzzer target: the assay and protocol file reader and the workspace JSON
// reader behind it. The first byte of an input picks what the rest is:
//   bit 0 clear: a whole file, loaded through the persistence handler as an
//                assay file (bit 1 clear) or a protocol file (bit 1 set), which
//                unpacks the ZIP archive, checks the meta record and reads the
//                folder inside;
//   bit 0 set:   the folder's workspace.json alone, read by the folder backend
//                (the object envelopes and every item's reader), with or
//                without measurement data (bit 1).
// A crash, sanitizer report, uncaught exception or hang is a fault, and so is a
// failed load without a message.

#include "fuzzsupport.h"
#include "persistencetestsupport.h"

#include "persistence/ostrelpersistor.h"
#include "persistence/persistencehandler.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace persistencetest;

namespace {

QTemporaryDir* scratch = nullptr;

QString scratchPath(const QString& name)
{
    return scratch->filePath(name);
}

template<typename WorkflowType>
QSharedPointer<Workspace> workflowWorkspace()
{
    auto workspace = sampleWorkspace();
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<WorkflowType>(workspace);
    appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    return workspace;
}

// Seeds: the test workspaces saved as assay and protocol files, and their
// workspace.json.
void writeSeeds()
{
    if (qel::fuzz::seedFolder().isEmpty())
        return;
    const QList<QSharedPointer<Workspace>> workspaces{
        sampleWorkspace(), workflowWorkspace<Kelvor96Workflow>(), workflowWorkspace<Oramix96Workflow>()};
    for (const auto& workspace : workspaces) {
        for (const QString& suffix :
             {PersistenceHandler::FILE_EXT_ASSAY, PersistenceHandler::FILE_EXT_PROTOCOL}) {
            const QString path = scratchPath(QStringLiteral("seed") + suffix);
            if (!PersistenceHandler(QUrl::fromLocalFile(path)).save(workspace))
                qFatal("The seed workspace could not be saved");
            const bool protocol = suffix == PersistenceHandler::FILE_EXT_PROTOCOL;
            qel::fuzz::writeSeed(QByteArray(1, char(protocol ? 2 : 0)) + readAll(path));
        }
        QTemporaryDir folder(scratchPath(QStringLiteral("seed-XXXXXX")));
        PersistenceHandler handler(QUrl::fromLocalFile(folder.filePath(QStringLiteral("unused"))));
        if (!OstrelPersistor(handler).write(folder.path(), workspace, Serializeable::AllContent))
            qFatal("The seed folder could not be written");
        qel::fuzz::writeSeed(QByteArray(1, char(1)) +
                             readAll(folder.filePath(QStringLiteral("workspace.json"))));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qel::fuzz::application<QGuiApplication>();
    qel::fuzz::quietLogging();
    scratch = new QTemporaryDir();
    registerTypes();
    writeSeeds();
    return 0;
}

static void readInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t mode = data[0];
    const QByteArray content(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    if (mode & 1) {
        const QString folder = scratchPath(QStringLiteral("folder"));
        QDir(folder).removeRecursively();
        writeAll(folder + QStringLiteral("/workspace.json"), content);
        PersistenceHandler handler(QUrl::fromLocalFile(scratchPath(QStringLiteral("unused"))));
        OstrelPersistor persistor(handler);
        const auto flags = mode & 2 ? Serializeable::AllContent : Serializeable::ContentFlags();
        const auto workspace = persistor.read(folder, flags);
        if ((!workspace || workspace->isNull()) && persistor.error().isEmpty())
            __builtin_trap(); // a failure without its message
        return;
    }
    const QString path =
        scratchPath(QStringLiteral("input") +
                    (mode & 2 ? PersistenceHandler::FILE_EXT_PROTOCOL : PersistenceHandler::FILE_EXT_ASSAY));
    writeAll(path, content);
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const auto workspace = handler.load();
    if (!workspace && handler.error().isEmpty())
        __builtin_trap(); // a failure without its message
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0) {
        readInput(data, size);
        qel::fuzz::deleteDeferred();
    }
    return 0;
}
