// Writes the assay file the wire tests load: the application's new workspace
// with samples in the first plate column and the fast integration preset.
//   qel-make-test-workspace <file.qella>

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/factories.h"
#include "startup.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.qella>\n", argv[0]);
        return 2;
    }
    // The application context reads the command line: it must not take the
    // target for a file to load.
    int appArgc = 1;
    useOffscreenPlatformUnlessChosen(appArgc, argv);
    // A quiet tool: warnings only, on the console and never in the program's log.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // A root shell without a login session has no runtime folder, and Qt warns
    // about the one it makes up; the tool then uses a private one of its own.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QGuiApplication app(appArgc, argv);
    OstrelContext::instance();
    setLoggingTargets(LT_Console);
    registerApplicationTypes();

    WorkspaceController controller;
    const auto workspace = controller.workspace();
    const auto workflow = workspace ? workspace->item<Kelvor96Workflow>() : nullptr;
    if (!workflow) {
        std::fprintf(stderr, "the new workspace has no luminescence workflow\n");
        return 1;
    }
    workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    // The workspace keeps the samples table, so the layout finds it again when the file is read.
    auto samples = workspace->dataModels()->oneModelByType(DataModel::Unknown);
    if (!samples) {
        samples = new_shared<DataModel>(DataModel::Unknown);
        workspace->dataModels()->append(samples);
    }
    const auto layout = workspace->plates()->first()->layout();
    for (int row = 0; row < 8; ++row) {
        layout->assign(row * 12, samples, row);
    }
    if (!PersistenceHandler(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]))).save(workspace)) {
        std::fprintf(stderr, "could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
