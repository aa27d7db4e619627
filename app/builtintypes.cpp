/*
 * Registers the application's serializable classes with Serializeable, each under a fixed
 * reverse-domain string identifier and an integer passed alongside it, so that the serialization
 * layer can tie those identifiers to C++ types. Each include supplies the full declaration of one
 * class that registerType is instantiated with. Nothing is registered until registerBuiltinTypes
 * is called, and a class missing from its list gets no identifier from it.
 */
#include "serialization/serializeable.h"

#include "curves/standardcurve.h"
#include "curves/standardstablemodel.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/labeldata.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/classification.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/duplicatesvalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/evaluationvisibility.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/formulaplatevalidator.h"
#include "evaluation/missingassignedwellvalidator.h"
#include "evaluation/plateorientationvalidator.h"
#include "evaluation/platevalidation.h"
#include "evaluation/standardcurvevalidator.h"
#include "formula/formula.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/qualitativesamplestablemodel.h"
#include "tables/qualitativetablemodel.h"
#include "tables/quantitativeresultmodel.h"
#include "tables/samplestablemodel.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/kelvor96workflowvisibility.h"
#include "workflows/oramix96workflow.h"
#include "workflows/oramix96workflowvisibility.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

// One registerType call per class, each a separate template instantiation. Nothing here checks
// that an identifier or a class appears only once, so every entry added to this list needs a
// string of its own.
void Serializeable::registerBuiltinTypes()
{
    // The integer differs from type to type (5 here, 1 for most others). It is passed exactly as
    // written; nothing in this function derives it, checks it or relates it to the other types'
    // numbers.
    registerType<Evaluation>(QStringLiteral("com.zelvat.ostrel.Evaluation"), 5);
    registerType<Oramix96Workflow>(QStringLiteral("com.zelvat.ostrel.Oramix96Workflow"), 5);
    registerType<Kelvor96Workflow>(QStringLiteral("com.zelvat.ostrel.Kelvor96Workflow"), 1);
    registerType<PlateValidation>(QStringLiteral("com.zelvat.ostrel.PlateValidation"), 2);
    registerType<PlateCollection>(QStringLiteral("com.zelvat.ostrel.PlateCollection"), 1);
    registerType<ProtocolHeader>(QStringLiteral("com.zelvat.ostrel.ProtocolHeader"), 1);
    registerType<ResultHeader>(QStringLiteral("com.zelvat.ostrel.ResultHeader"), 1);
    registerType<TabularDisplay>(QStringLiteral("com.zelvat.ostrel.TabularDisplay"), 1);
    registerType<EvaluationVisibility>(QStringLiteral("com.zelvat.ostrel.EvaluationVisibility"), 3);
    // The identifiers are written out rather than built from the class names, and these two are
    // spelled differently from their classes. The string, not the class name, is what gets
    // registered, so renaming a class leaves its identifier untouched, while editing a string
    // changes the identifier that the type is known by.
    registerType<Oramix96WorkflowVisibility>(QStringLiteral("com.zelvat.ostrel.Oramix96WorkflowVisbility"),
                                             1);
    registerType<Kelvor96WorkflowVisibility>(QStringLiteral("com.zelvat.ostrel.Kelvor96WorkflowVisbility"),
                                             1);
    registerType<AggregateModel>(QStringLiteral("com.zelvat.ostrel.AggregateModel"), 1);
    registerType<Classification>(QStringLiteral("com.zelvat.ostrel.Classification"), 2);
    registerType<ClassificationLabels>(QStringLiteral("com.zelvat.ostrel.ClassificationLabels"), 1);
    registerType<CompoundPlateValidator>(QStringLiteral("com.zelvat.ostrel.CompoundPlateValidator"), 1);
    registerType<LabelData>(QStringLiteral("com.zelvat.ostrel.LabelData"), 1);
    registerType<DataModel>(QStringLiteral("com.zelvat.ostrel.DataModel"), 3);
    registerType<DataReduction>(QStringLiteral("com.zelvat.ostrel.DataReduction"), 1);
    registerType<DataCollectionModel>(QStringLiteral("com.zelvat.ostrel.DataCollectionModel"), 1);
    registerType<DuplicatesValidator>(QStringLiteral("com.zelvat.ostrel.DuplicatesValidator"), 1);
    registerType<Formula>(QStringLiteral("com.zelvat.ostrel.Formula"), 2);
    registerType<FormulaPlateValidationCollection>(
        QStringLiteral("com.zelvat.ostrel.FormulaPlateValidationCollection"), 1);
    registerType<FormulaPlateValidator>(QStringLiteral("com.zelvat.ostrel.FormulaPlateValidator"), 1);
    registerType<Measurement>(QStringLiteral("com.zelvat.ostrel.Measurement"), 2);
    registerType<MeasurementModel>(QStringLiteral("com.zelvat.ostrel.MeasurementModel"), 1);
    registerType<MissingAssignedWellValidator>(
        QStringLiteral("com.zelvat.ostrel.MissingAssignedWellValidator"), 1);
    registerType<StandardCurveValidator>(QStringLiteral("com.zelvat.ostrel.StandardCurveValidator"), 1);
    registerType<QuantitativeResultModel>(QStringLiteral("com.zelvat.ostrel.QuantitativeResultModel"), 1);
    registerType<QualitativeTableModel>(QStringLiteral("com.zelvat.ostrel.QualitativeTableModel"), 1);
    registerType<QualitativeLabelsTableModel>(QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel"),
                                              3);
    registerType<QualitativeSamplesTableModel>(
        QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel"), 2);
    registerType<Plate>(QStringLiteral("com.zelvat.ostrel.Plate"), 5);
    registerType<PlateModel>(QStringLiteral("com.zelvat.ostrel.PlateModel"), 1);
    registerType<PlateOrientationValidator>(QStringLiteral("com.zelvat.ostrel.PlateOrientationValidator"), 1);
    registerType<PlateWellData>(QStringLiteral("com.zelvat.ostrel.PlateWellData"), 1);
    registerType<SamplesTableModel>(QStringLiteral("com.zelvat.ostrel.SamplesTableModel"), 1);
    registerType<StandardCurve>(QStringLiteral("com.zelvat.ostrel.StandardCurve"), 3);
    registerType<StandardsTableModel>(QStringLiteral("com.zelvat.ostrel.StandardsTableModel"), 1);
    // Every other identifier is the common prefix followed by the exact class name; a new entry is
    // written the same way.
    registerType<Workspace>(QStringLiteral("com.zelvat.ostrel.Workspace"), 3);
}
