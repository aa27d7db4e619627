// The loader of scripts/mutate-files.py: loads workspace files one after another and
// prints one JSON line per file with what the load gave (time, error, warning, how many
// images, tables and measured values the workspace holds, its content as it would be
// saved again, and its results: the CSV export of the settled workspace, which holds the
// wells, measured values, concentrations and verdicts), so that a campaign of
// damaged files runs in few processes. A sanitizer report ends the process; the
// script then knows the file from the lines printed so far.
//
//   mutationloader seeds <folder>     writes the program's workspaces as seed files: real
//                                     assays on the 8 x 12 plate with standards, samples,
//                                     controls, fits, a classification, rules, kinetic
//                                     series and two wavelengths (the program's own
//                                     command-line parser sees the arguments: no options)
//   mutationloader <file>...          loads the files ("-": paths from stdin, one a line)

#include "persistencetestsupport.h"

#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/labeldata.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/classification.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "formula/formula.h"
#include "persistence/persistencehandler.h"
#include "startup.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/oramix96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>
#include <type_traits>

using namespace persistencetest;

namespace {

// One readout of every slot of the plate: distinct values per well and slot, as a reader
// leaves them. A kinetic series has several, a minute apart.
void measure(Plate& plate, const QStringList& slotNames, int readouts, Measurement::Method method)
{
    const QDateTime start(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    plate.startMeasurementsForSlots(slotNames, start);
    const bool luminescence = method == Measurement::Luminescence;
    for (int slot = 0; slot < slotNames.size(); ++slot) {
        for (int readout = 0; readout < readouts; ++readout) {
            QList<double> values;
            for (int well = 0; well < Measurement::MaximumValues; ++well) {
                // Falling along the plate: the plate blank, last of the controls in row G, reads
                // lowest, so that what is left after its subtraction stays positive.
                const double base = luminescence ? 4000.0 - 37.0 * well : 1.3 - 0.013 * well;
                values << base * (1.0 + 0.1 * slot) * (1.0 + 0.05 * readout);
            }
            plate.measurementsForSlot(slot)->append(
                new_shared<Measurement>(values, start.addSecs(60 * readout), method,
                                        luminescence ? Measurement::RLU : Measurement::OD));
        }
    }
    plate.setCurrentMeasurementSlot(0);
    plate.setCurrentMeasurementIndex(0);
}

// A workspace as the program makes one: its items, the plate of 8 x 12 wells the workflow
// makes, samples in column 2 and readouts of every slot.
template<typename WorkflowType>
QSharedPointer<Workspace> programWorkspace(Workspace::EvaluationTemplate evaluationTemplate,
                                           Workspace::WorkflowType type = Workspace::Endpoint,
                                           const QStringList& slotNames = {Plate::defaultSlotName})
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Sample assay"));
    workspace->setWorkflowType(type);
    // Only images that stored content names can be missed when their entry is gone: the
    // protocol header's logo is one.
    appendWorkspaceItem<ProtocolHeader>(workspace)->setLogo(filledImage(QSize(16, 8), Qt::darkCyan));
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<WorkflowType>(workspace);
    appendWorkspaceItem<Evaluation>(workspace)->setTemplate(evaluationTemplate);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    const auto plate = workspace->plates()->first();
    const auto samples = workspace->item<Evaluation>()->samplesModel();
    while (samples->rowCount() < 4) {
        samples->appendOneRow();
    }
    for (int row = 0; row < 4; ++row) {
        samples->setData(samples->index(row, 0), 1.0 + row, DataRoles::DilutionFactorRole);
        plate->layout()->assign(12 * row + 1, samples, row);
        plate->layout()->assign(12 * row + 2, samples, row);
    }
    measure(*plate, slotNames, type == Workspace::Kinetic ? 3 : 1,
            std::is_same_v<WorkflowType, Kelvor96Workflow> ? Measurement::Luminescence
                                                           : Measurement::Absorbance);
    return workspace;
}

// The controls of the evaluation's type in column 1, two wells each.
void assignControls(const QSharedPointer<Workspace>& workspace, const QList<DataRoles::LabelRole>& roles)
{
    const auto layout = workspace->plates()->first()->layout();
    int well = 72;
    for (const auto role : roles) {
        const auto table = workspace->dataModels()->oneLabelByRole(role);
        if (table) {
            layout->assign(well++, table, 0);
            layout->assign(well++, table, 0);
        }
    }
}

// Two user rules: one holds, one does not.
void addRules(const QSharedPointer<Workspace>& workspace)
{
    const auto validation = workspace->item<PlateValidation>();
    validation->setSmartValidationEnabled(true);
    const auto rules = validation->customValidation();
    const QStringList titles{QStringLiteral("Blank check"), QStringLiteral("Signal, high")};
    const QStringList formulas{QStringLiteral("ln(1) < 1"), QStringLiteral("ln(1) > 1")};
    for (int i = 0; i < titles.size(); ++i) {
        rules->appendRow();
        const QModelIndex index = rules->index(rules->rowCount() - 1);
        rules->setData(index, titles.at(i), CompoundPlateValidator::TitleRole);
        index.data(FormulaPlateValidationCollection::FormulaRole).value<Formula*>()->setText(formulas.at(i));
    }
}

// Standards in column 1 (A to F, rising), samples, the quantitative controls and the plate
// blank, a fit of the given mode and the user's rules.
QSharedPointer<Workspace> fittedWorkspace(StandardCurve::FittingMode mode, Workspace::WorkflowType type)
{
    const auto workspace = programWorkspace<Kelvor96Workflow>(Workspace::QuantitativeTemplate, type);
    const auto evaluation = workspace->item<Evaluation>();
    const auto curve = evaluation->standardCurve();
    curve->setFittingMode(mode);
    const auto standards = curve->standardsModel();
    while (standards->rowCount() < 6) {
        standards->appendOneRow();
    }
    const auto layout = workspace->plates()->first()->layout();
    for (int row = 0; row < 6; ++row) {
        standards->setData(standards->index(row, 0), 10.0 * row, DataRoles::KnownConcentrationRole);
        standards->setData(standards->index(row, 0), QStringLiteral("ng/ml"),
                           DataRoles::ConcentrationUnitRole);
        layout->assign(12 * row, standards, row);
    }
    assignControls(workspace, {DataRoles::S0LabelRole, DataRoles::NSBControlLabelRole, DataRoles::B0LabelRole,
                               DataRoles::TAControlLabelRole, DataRoles::PlateBlankLabelRole});
    addRules(workspace);
    // The fit runs off the main thread; the seed is written once it is in.
    QDeadlineTimer deadline(60000);
    while (curve->isStale() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return workspace;
}

// Three classes with their labels and limits, and the user's rules.
QSharedPointer<Workspace> classifiedWorkspace()
{
    const auto workspace = programWorkspace<Oramix96Workflow>(Workspace::QualitativeTemplate);
    const auto classification = workspace->item<Evaluation>()->classification();
    const auto labels = classification->boundLabels();
    const QStringList names{QStringLiteral("Positive"), QStringLiteral("Grey zone"),
                            QStringLiteral("Negative")};
    while (labels->rowCount() < names.size()) {
        labels->addRow(labels->rowCount());
    }
    while (classification->rowCount() < names.size()) {
        classification->addRow(classification->rowCount());
    }
    for (int row = 0; row < names.size(); ++row) {
        labels->setData(labels->index(row), names.at(row), ClassificationLabels::LabelRole);
        classification->setData(classification->index(row), QVariant::fromValue(labels->labelAt(row).data()),
                                Classification::LabelDataRole);
        if (row > 0) {
            // 0.9 and 0.6, with the locale's decimal point as the editor writes it.
            classification->setData(classification->index(row),
                                    QStringLiteral("0%1%2").arg(QLocale().decimalPoint()).arg(12 - 3 * row),
                                    Classification::BoundTextRole);
        }
    }
    // The samples' blank-corrected absorbance, classed by the bounds above.
    classification->inputFormula()->setText(QStringLiteral("OD"));
    assignControls(workspace, {DataRoles::PositiveControlLabelRole, DataRoles::NegativeControlLabelRole,
                               DataRoles::CutOffControlLabelRole, DataRoles::NSBControlLabelRole,
                               DataRoles::TAControlLabelRole, DataRoles::PlateBlankLabelRole});
    addRules(workspace);
    return workspace;
}

int writeSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    const QStringList twoWavelengths{QStringLiteral("450"), QStringLiteral("620")};
    const QList<QPair<QString, QSharedPointer<Workspace>>> workspaces{
        {QStringLiteral("luminescence"), programWorkspace<Kelvor96Workflow>(Workspace::EmptyTemplate)},
        {QStringLiteral("absorbance"),
         programWorkspace<Oramix96Workflow>(Workspace::EmptyTemplate, Workspace::Endpoint, twoWavelengths)},
        {QStringLiteral("kinetic"),
         programWorkspace<Oramix96Workflow>(Workspace::EmptyTemplate, Workspace::Kinetic, twoWavelengths)},
        {QStringLiteral("fitted"), fittedWorkspace(StandardCurve::LinearRegression, Workspace::Endpoint)},
        {QStringLiteral("logistic"), fittedWorkspace(StandardCurve::FourPLRegression, Workspace::Endpoint)},
        {QStringLiteral("kineticfit"), fittedWorkspace(StandardCurve::PointToPoint, Workspace::Kinetic)},
        {QStringLiteral("classified"), classifiedWorkspace()},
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

// What the user sees of the workspace's results: the CSV export (one file per slot) of the
// settled workspace. A workspace that cannot be settled exports nothing, which differs from
// any seed's results.
QString results(const QSharedPointer<Workspace>& workspace)
{
    QTemporaryDir folder;
    if (!folder.isValid() ||
        !PersistenceHandler(QUrl::fromLocalFile(folder.filePath(QStringLiteral("results.csv"))))
             .save(workspace)) {
        return QStringLiteral("(no export)");
    }
    QStringList files;
    QDirIterator it(folder.path(), QDir::Files);
    while (it.hasNext()) {
        files << it.next();
    }
    files.sort();
    QString text;
    for (const QString& file : qAsConst(files)) {
        text += QFileInfo(file).fileName() + QLatin1Char('\n') + QString::fromUtf8(readAll(file));
    }
    return text;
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
        // What the workspace holds once read, as it would be saved again: the campaign compares
        // it key by key with the seed's, so that a value changed or a reference dropped
        // without a warning shows.
        result.insert(QStringLiteral("content"), workspace->serialize(Serializeable::AllContent));
        result.insert(QStringLiteral("results"), results(workspace));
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
