// The loader of scripts/mutate-files.py: loads workspace files one after another and
// prints one JSON line per file with what the load gave (time, error, warning and how
// many images, tables and measured values the workspace holds), so that a campaign of
// damaged files runs in few processes. A sanitizer report ends the process; the
// script then knows the file from the lines printed so far.
//
//   mutationloader seeds <folder>     writes the program's workspaces as seed files (the
//                                     program's own command-line parser sees the arguments:
//                                     no options)
//   mutationloader <file>...          loads the files ("-": paths from stdin, one a line)

#include "persistencetestsupport.h"

#include "data/datacollectionmodel.h"
#include "persistence/persistencehandler.h"
#include "startup.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

using namespace persistencetest;

namespace {

template<typename WorkflowType>
QSharedPointer<Workspace> programWorkspace(Workspace::EvaluationTemplate evaluationTemplate)
{
    auto workspace = sampleWorkspace();
    // Only images that stored content names can be missed when their entry is gone: the test
    // notes' images are not, the protocol header's logo is.
    for (const QString& key : workspace->images().keys()) {
        workspace->removeImage(key);
    }
    appendWorkspaceItem<ProtocolHeader>(workspace)->setLogo(filledImage(QSize(16, 8), Qt::darkCyan));
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<WorkflowType>(workspace);
    appendWorkspaceItem<Evaluation>(workspace)->setTemplate(evaluationTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    return workspace;
}

int writeSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    const QList<QPair<QString, QSharedPointer<Workspace>>> workspaces{
        {QStringLiteral("luminescence"), programWorkspace<Kelvor96Workflow>(Workspace::EmptyTemplate)},
        {QStringLiteral("qualitative"), programWorkspace<Kelvor96Workflow>(Workspace::QualitativeTemplate)},
        {QStringLiteral("absorbance"), programWorkspace<Oramix96Workflow>(Workspace::EmptyTemplate)},
        {QStringLiteral("quantitative"), programWorkspace<Oramix96Workflow>(Workspace::QuantitativeTemplate)},
    };
    for (const auto& [name, workspace] : workspaces) {
        for (const QString& suffix :
             {PersistenceHandler::FILE_EXT_ASSAY, PersistenceHandler::FILE_EXT_PROTOCOL}) {
            const QString path = QDir(folder).filePath(name + suffix);
            if (!PersistenceHandler(QUrl::fromLocalFile(path)).save(workspace)) {
                std::fprintf(stderr, "Can't write the seed %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}

QJsonObject loaded(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const auto workspace = handler.load();
    QJsonObject result{{QStringLiteral("file"), path},
                       {QStringLiteral("ms"), double(timer.elapsed())},
                       {QStringLiteral("loaded"), bool(workspace)},
                       {QStringLiteral("error"), handler.error()},
                       {QStringLiteral("warning"), handler.warning()}};
    if (workspace) {
        int values = 0;
        for (const auto& plate : workspace->plates()->plates()) {
            for (int slot = 0; slot < plate->slotNames().size(); ++slot) {
                const auto list = plate->measurementsForSlot(slot);
                for (const auto& measurement :
                     list ? list->measurements() : QList<QSharedPointer<Measurement>>()) {
                    values += measurement->values().size();
                }
            }
        }
        result.insert(QStringLiteral("images"), workspace->images().size());
        result.insert(QStringLiteral("tables"), workspace->dataModels()->models().size());
        result.insert(QStringLiteral("values"), values);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    registerApplicationTypes();
    Serializeable::registerType<NoteItem>(NoteItem::typeUri(), 1);

    QStringList files = application.arguments().mid(1);
    if (files.size() == 2 && files.first() == QLatin1String("seeds")) {
        return writeSeeds(files.last());
    }
    if (files == QStringList{QStringLiteral("-")}) {
        files.clear();
        QTextStream input(stdin);
        QString line;
        while (input.readLineInto(&line)) {
            if (!line.isEmpty()) {
                files << line;
            }
        }
    }
    for (const QString& file : qAsConst(files)) {
        std::printf("%s\n", QJsonDocument(loaded(file)).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
