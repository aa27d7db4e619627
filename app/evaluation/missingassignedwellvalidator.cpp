/*
 * Warns when assigned wells read almost nothing, which points to wells assigned in the layout but
 * left empty on the plate. validate counts assigned wells and those whose raw value lies below
 * Threshold. With no assigned wells the rule does not apply. Otherwise any unread assigned wells
 * are merged into the verdict.
 */
#include "evaluation/missingassignedwellvalidator.h"

#include "translation.h"

MissingAssignedWellValidator::MissingAssignedWellValidator() = default;

MissingAssignedWellValidator::~MissingAssignedWellValidator() = default;

QString MissingAssignedWellValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.MissingAssignedWellValidator");
}

int MissingAssignedWellValidator::version() const
{
    return 1;
}

QStringList MissingAssignedWellValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}

PlateValidator::Result MissingAssignedWellValidator::validate(QSharedPointer<const Plate> plate,
                                                              QSharedPointer<const DataCollectionModel>)
{
    // Both counts go through the same predicate counting. For example, 24 assigned wells with 2 of
    // them at 0.004 give assigned 24 and low 2, so the rule warns.
    const int assigned = countWellsByPredicates(plate, {isAssigned()});
    const int low = countWellsByPredicates(plate, {isAssigned(), isBelowThreshold(Threshold)});
    // No assigned wells means nothing to judge, so the result carries no message.
    if (assigned < 1) {
        return Result(NotApplicable, QString());
    }
    // Wells assigned after the readout were never measured: they are named, not taken for a layout
    // fault, and the wells that were read are judged all the same.
    const Result judged =
        low < 1
            ? Result(Pass, translatedText("plate-validation-smart-missingassignedwells-pass",
                                          "Measured values of assigned wells indicate correct plate layout."))
            : Result(Warning,
                     translatedText("plate-validation-smart-missingassignedwells-warning",
                                    "The measured OD values of assigned wells are lower than expected. "
                                    "Wells may have been incorrectly assigned. \n"
                                    "Please ensure correct well assignment."));
    // Only a result for unread assigned wells is merged; evaluateOverallResult combines it with
    // the verdict on the read wells.
    if (const auto unread = noReadingResult(plate, assignedWells(plate))) {
        return evaluateOverallResult({judged, *unread});
    }
    return judged;
}
