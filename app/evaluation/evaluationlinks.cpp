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
    const bool mended = StoredLinks(*this, *d, *workspace, context).walk();
    // What the load mended here or since it came to this item (a table's type or role, a link),
    // the results the window shows follow, as those a save writes and the next load reads do: the
    // plate's values are reduced again with the tables as mended. The plate was reduced as its
    // readouts and the tables were read, with what their reads mended (a readout's readings, a
    // short readout), so damage named before this item needs no second reduction; but a fit
    // stored with the assay was made from the readings as saved, not as read: after any named
    // damage the curve is fitted again, and the classes and the names of the controls follow.
    // A load that named nothing shows the results as read, and pays for no second reduction.
    const bool reducedAsMended = !mended && context.lossesReported() == d->lossesBeforeRead;
    if (!reducedAsMended) {
        if (const auto plate = this->plate()) {
            plate->reduceAgain();
        }
    }
    if (mended || context.lossesReported() > 0) {
        d->standardCurve->markStale();
        d->recalculateResultData();
        retranslateControls();
    }
}
