#pragma once

// Shared by the evaluation item tests: the application's types registered and
// a workspace with the standard items, as the workspace controller makes it.

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "ostrelcontext.h"
#include "serialization/factories.h"
#include "startup.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>

namespace evaltest {

// The application context (catalogues, settings names) and every stored type, as the program starts.
inline void setUpApplication()
{
    OstrelContext::instance();
    registerApplicationTypes();
}

inline QSharedPointer<Workspace> standardWorkspace()
{
    const auto workspace = new_shared<Workspace>();
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    workspace->setDirty(false);
    // A new plate binds its data reduction from the event loop, as in the program.
    QCoreApplication::processEvents();
    return workspace;
}

inline QSharedPointer<Plate> firstPlate(const QSharedPointer<Workspace>& workspace)
{
    return workspace->plates()->first();
}

// Names of the workspace's data tables, in order.
inline QStringList tableNames(const QSharedPointer<Workspace>& workspace)
{
    QStringList names;
    for (const auto& table : workspace->dataModels()->models()) {
        names << table->name();
    }
    return names;
}

// One luminescence measurement of the plate's 96 wells: the given values, 0 elsewhere.
inline void measure(const QSharedPointer<Plate>& plate, const QHash<int, double>& values, double others = 0.0)
{
    QList<double> wells;
    for (int well = 0; well < 96; ++well) {
        wells << values.value(well, others);
    }
    plate->startMeasurements();
    plate->measurements()->append(new_shared<Measurement>(wells, QDateTime::currentDateTime(),
                                                          Measurement::Luminescence, Measurement::RLU));
    plate->setCurrentMeasurementIndex(0);
}

// Appends a user rule as the setup view does: title, formula text, then the editor's confirmation.
inline void addRule(PlateValidation& validation, const QString& title, const QString& formula)
{
    const auto rules = validation.customValidation();
    rules->appendRow();
    const QModelIndex row = rules->index(rules->rowCount() - 1);
    rules->setData(row, title, CompoundPlateValidator::TitleRole);
    auto* text = rules->data(row, FormulaPlateValidationCollection::FormulaRole).value<Formula*>();
    text->setText(formula);
    emit text->accepted();
}

// A kinetic series of `readouts` readouts 5 s apart, three samples in A1..A3,
// the last readout shown.
inline QSharedPointer<Workspace> kineticSeries(int readouts)
{
    const auto workspace = standardWorkspace();
    workspace->setWorkflowType(Workspace::Kinetic);
    const auto plate = firstPlate(workspace);
    const auto samples = workspace->item<Evaluation>()->samplesModel();
    for (int well = 0; well < 3; ++well) {
        plate->layout()->assign(well, samples, well);
    }
    plate->startMeasurements();
    const QDateTime start = QDateTime::currentDateTime();
    for (int readout = 0; readout < readouts; ++readout) {
        QList<double> wells;
        for (int well = 0; well < 96; ++well) {
            wells << 1000.0 * (readout + 1) + well;
        }
        plate->measurements()->append(new_shared<Measurement>(wells, start.addSecs(5 * readout),
                                                              Measurement::Luminescence, Measurement::Auto));
    }
    plate->setCurrentMeasurementIndex(readouts - 1);
    return workspace;
}

} // namespace evaltest
