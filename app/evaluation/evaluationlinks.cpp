// The evaluation's part in checking a read workspace: the plate it keeps and the links it
// relies on (see storedlinks.cpp).

#include "data/plate.h"
#include "data/platemodel.h"
#include "evaluation/evaluation_p.h"
#include "evaluation/storedlinks.h"
#include "serialization/persistantobjectcache.h"

void EvaluationPrivate::keepStoredPlate(Workspace& workspace)
{
    const auto plates = workspace.plates();
    if (!storedPlate || !plates || !plates->plates().contains(storedPlate)) {
        return;
    }
    for (const auto& plate : plates->plates()) {
        if (plate != storedPlate) {
            platesLeftOut << plate;
            plates->remove(plate);
        }
    }
}

void Evaluation::checkStoredLinks(PersistantObjectCache& context)
{
    const auto workspace = this->workspace();
    if (!workspace || !workspace->dataModels()) {
        return;
    }
    d->storedPlate.reset();
    StoredLinks(*this, *d, *workspace, context).walk();
    // What the load mended, here or while it read (a table's type or role, a readout, a link), the
    // results the window shows follow, as those a save writes and the next load reads do: the
    // plate's values are reduced again with the tables as mended, and the curve or the classes
    // follow them, as do the names of the controls. A load that named nothing shows the results as
    // stored.
    if (!context.losses().isEmpty()) {
        if (const auto plate = this->plate()) {
            plate->reduceAgain();
        }
        d->recalculateResultData();
        retranslateControls();
    }
}
