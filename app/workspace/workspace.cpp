/*
 * Holds one document: its items (seen through three view filters), plates, label tables, name,
 * workflow type, images and current device. It writes and reads them as one JSON object and queues
 * migrations for older file versions as cleanup tasks of the reading context. Unsaved work is
 * either marked (the workspace's own flag or any item's isDirty) or found by a StoredStateWatch
 * that compares the settings a save would write. setDirty(false) clears every mark and rebases
 * that comparison. Readout control goes through the items that are SingleDeviceWorkflows.
 */
#include "workspace.h"

#include "data/datacollectionmodel.h"
#include "data/datareduction.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "serialization/unserializationhelper.h"
#include "translation.h"
#include "update/deviceupdater.h"
#include "workflows/resultheader.h"
#include "workflows/singledeviceworkflow.h"
#include "workflows/tabulardisplay.h"
#include "workspace/storedstatewatch.h"
#include "workspace/viewmodefiltermodel.h"
#include "workspace/workspaceitemmodel.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSignalBlocker>

namespace {
// These keys name the fields of stored files; renaming one leaves existing files unreadable in
// that field.
const QString KeyName = QStringLiteral("name");
const QString KeyWorkflowType = QStringLiteral("workflowType");
const QString KeyModels = QStringLiteral("models");
const QString KeyPlates = QStringLiteral("plates");
const QString KeyItems = QStringLiteral("items");

// A plate's reduction reads blanks and controls from the workspace's label tables. Bound as
// soon as the plate belongs to the workspace, it is saved with its source and found again
// when the file is read.
void bindDataReduction(const QSharedPointer<Plate>& plate, const QSharedPointer<DataCollectionModel>& models)
{
    // Only a reduction without a source is bound; a null plate, a plate without a reduction, or a
    // reduction with a source is left as is.
    if (plate && plate->dataReduction() && !plate->dataReduction()->source()) {
        plate->dataReduction()->setSource(models);
    }
}
} // namespace

namespace workspace::detail {
void logAppendFailed(const QString& uri)
{
    qCCritical(LogCApp).noquote() << "Failed to append workspace item:" << uri;
}
} // namespace workspace::detail

// Owns all of the workspace's state; the three filters have no parent and are deleted by hand in
// the workspace's destructor.
class WorkspacePrivate
{
public:
    QSharedPointer<WorkspaceItemModel> itemModel = new_shared<WorkspaceItemModel>();
    ViewModeFilterModel* setupItems = new ViewModeFilterModel(AbstractWorkspaceItem::SetupView);
    ViewModeFilterModel* measurementItems = new ViewModeFilterModel(AbstractWorkspaceItem::MeasurementView);
    ViewModeFilterModel* resultItems = new ViewModeFilterModel(AbstractWorkspaceItem::ResultView);
    QSharedPointer<PlateModel> plates = new_shared<PlateModel>();
    QSharedPointer<DataCollectionModel> dataModels = new_shared<DataCollectionModel>();
    QString name;
    // Endpoint is also what files without a stored type are read as.
    Workspace::WorkflowType workflowType = Workspace::Endpoint;
    bool multipleWavelengths = false;
    // The workspace's own mark, set by its setters and markDirty() and cleared only by
    // setDirty(false).
    bool dirty = false;
    QSharedPointer<qel::devices::Device> currentDevice;
    QHash<QString, QImage> images;
    // What writes the workspace to a file; none until the controller takes the workspace.
    Workspace::ExportWriter exportWriter;
    // Whether the settings differ from those last stored; made with the workspace.
    StoredStateWatch* storedState = nullptr;

    // A readout, or a change its item marked.
    bool marked() const
    {
        // The workspace's own mark is checked before any item is asked.
        if (dirty) {
            return true;
        }
        // Null entries in the item list count as clean.
        const auto all = itemModel->items();
        return std::any_of(all.cbegin(), all.cend(),
                           [](const auto& each) { return each && each->isDirty(); });
    }
};

Workspace::Workspace()
    : d(new WorkspacePrivate)
{
    // All three filters watch the same item model, so each item appears in every view whose
    // delegate it shows.
    for (auto* filter : {d->setupItems, d->measurementItems, d->resultItems}) {
        filter->setSourceModel(d->itemModel.data());
    }
    // A setting counts as unsaved work when what the save would write of it differs, whoever
    // changed it; while a mark already says so, nothing needs comparing.
    d->storedState = new StoredStateWatch(
        *this, [this] { return !d->marked(); }, this);
    // The watch's change is forwarded as dirtyChanged so listeners reread isDirty(); through the
    // lambda above, the watch tells nothing while a mark is set.
    connect(d->storedState, &StoredStateWatch::differsChanged, this, &Workspace::dirtyChanged);
    // Measured results are part of the document: any change of them is unsaved work.
    connect(d->plates.data(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Only the inserted rows first..last are connected, bounded by the list's size.
                const auto plates = d->plates->plates();
                for (int row = first; row <= last && row < plates.size(); ++row) {
                    if (const auto& plate = plates.at(row)) {
                        // UniqueConnection keeps a plate inserted again from marking twice per
                        // change.
                        connect(plate.data(), &Plate::resultsChanged, this, &Workspace::markDirty,
                                Qt::UniqueConnection);
                    }
                }
            });
}

Workspace::~Workspace()
{
    // Nothing is compared while the content goes.
    delete d->storedState;
    // Nulled so that isDirty() and watchedForChanges(), if reached while the rest is torn down,
    // skip the watch.
    d->storedState = nullptr;
    // The filters go before the item model they watch.
    delete d->setupItems;
    delete d->measurementItems;
    delete d->resultItems;
    // Deleting d afterwards releases the workspace's hold on the item model, plates and label
    // tables.
    d->setupItems = d->measurementItems = d->resultItems = nullptr;
    delete d;
}

QString Workspace::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Workspace");
}

int Workspace::version() const
{
    // unserializeContent migrates files of version 1 and 2 to this version.
    return 3;
}

QJsonValue Workspace::serializeContent(ContentFlags flags) const
{
    // Items are written in model order, which is the order they are read back in.
    QJsonArray items;
    for (const auto& item : d->itemModel->items()) {
        items.append(item->serialize(flags));
    }
    return QJsonObject{
        {KeyName, d->name},
        {KeyWorkflowType, static_cast<int>(d->workflowType)},
        {KeyModels, d->dataModels->serialize(flags)},
        {KeyPlates, d->plates->serialize(flags)},
        {KeyItems, items},
    };
}

void Workspace::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                                   ContentFlags flags)
{
    const QJsonObject object = content.toObject();
    // A missing or unreadable name becomes an empty one.
    setName(context.storedText(object.value(KeyName), *this, KeyName).value_or(QString()));
    const QJsonValue storedType = object.value(KeyWorkflowType);
    // Early files stored no type: they are endpoint assays. A stored one that names no type is
    // damage, which decides how every readout of the file is shown.
    const auto workflowType = storedType.isUndefined() ? std::optional<WorkflowType>(Endpoint)
                                                       : context.storedChoice(storedType, Endpoint, Kinetic,
                                                                              *this, KeyWorkflowType);
    // For example, a file without the key reads as Endpoint; a stored value the helper rejects
    // gives no choice and also falls back to Endpoint.
    setWorkflowType(workflowType.value_or(Endpoint));
    // The label tables are read before the plates so the binding below has them to bind to.
    Serializeable::unserialize(context, object.value(KeyModels), flags, d->dataModels);
    Serializeable::unserialize(context, object.value(KeyPlates), flags, d->plates);
    // Files written before the reductions were bound on adding a plate stored none.
    for (const auto& plate : d->plates->plates()) {
        bindDataReduction(plate, d->dataModels);
    }
    // Requires the workspace to be held by a shared pointer already, as the migration tasks keep
    // it alive through self.
    const auto self = shared_from<Workspace>(this);
    // The program makes one item of each kind, a few more than a dozen in all.
    const QJsonArray items = object.value(KeyItems).toArray();
    // The count is checked against MaximumItems before any item is read.
    UnserializationHelper::checkCount(items.size(), MaximumItems, "items");
    for (const auto& element : items) {
        // Each element is read with this workspace as its owner.
        AbstractWorkspaceItem::unserialize(context, element, self, flags);
    }
    // Migrations are queued on the context rather than run here; a version 1 file queues both.
    if (version <= 1) {
        context.addCleanupTask([self] { self->migratePlateValidation(); });
    }
    if (version <= 2) {
        context.addCleanupTask([self] { self->migrateResultHeader(); });
    }
}

void Workspace::migratePlateValidation()
{
    // The displays are taken out and put back after the new validation, so every tabular display
    // stays behind it in item order.
    const auto displays = items<TabularDisplay>();
    for (const auto& display : displays) {
        removeItem(display);
    }
    const auto self = shared_from<Workspace>(this);
    // Migrated files start with smart validation off; if no validation could be made, only the
    // displays are restored.
    if (const auto validation = appendWorkspaceItem<PlateValidation>(self)) {
        validation->setSmartValidationEnabled(false);
    }
    for (const auto& display : displays) {
        append(display);
    }
}

void Workspace::migrateResultHeader()
{
    // A file that already has a header keeps the order it was read in.
    if (item<ResultHeader>()) {
        return;
    }
    const auto header = appendWorkspaceItem<ResultHeader>(shared_from<Workspace>(this));
    if (!header) {
        return;
    }
    // The header is appended, then moved to the second place: items A, B, C become A, header, B,
    // C.
    removeItem(header);
    insert(1, header);
}

void Workspace::checkStoredLinks(PersistantObjectCache& context)
{
    // Null entries are skipped.
    for (const auto& each : d->itemModel->items()) {
        if (each) {
            each->checkStoredLinks(context);
        }
    }
}

qint64 Workspace::formulaTextRoom(const Formula* formula) const
{
    // The room is what the items' formula text leaves of the maximum, never below zero: with a
    // maximum of 100 and 120 used, the room is 0, not -20.
    qint64 used = 0;
    for (const auto& each : d->itemModel->items()) {
        if (each) {
            used += each->formulaText(formula);
        }
    }
    return std::max<qint64>(0, UnserializationHelper::MaximumFormulaText - used);
}

QSharedPointer<AbstractWorkspaceItem> Workspace::item(const QString& uri) const
{
    // Returns the first item with that uri in model order, or null when none has it.
    for (const auto& each : d->itemModel->items()) {
        if (each && each->uri() == uri) {
            return each;
        }
    }
    return {};
}

QList<QSharedPointer<AbstractWorkspaceItem>> Workspace::items(const QString& uri) const
{
    const auto all = d->itemModel->items();
    // An empty uri returns every entry, null ones included.
    if (uri.isEmpty()) {
        return all;
    }
    QList<QSharedPointer<AbstractWorkspaceItem>> result;
    for (const auto& each : all) {
        if (each && each->uri() == uri) {
            result.append(each);
        }
    }
    return result;
}

QSharedPointer<WorkspaceItemModel> Workspace::itemModel() const
{
    return d->itemModel;
}

// The raw forms hand the same objects to QML; ownership stays with the workspace.
QAbstractItemModel* Workspace::itemModel_raw() const
{
    return d->itemModel.data();
}

ViewModeFilterModel* Workspace::setupItems() const
{
    return d->setupItems;
}

ViewModeFilterModel* Workspace::measurementItems() const
{
    return d->measurementItems;
}

ViewModeFilterModel* Workspace::resultItems() const
{
    return d->resultItems;
}

QAbstractItemModel* Workspace::setupItems_raw() const
{
    return d->setupItems;
}

QAbstractItemModel* Workspace::measurementItems_raw() const
{
    return d->measurementItems;
}

QAbstractItemModel* Workspace::resultItems_raw() const
{
    return d->resultItems;
}

bool Workspace::settleData()
{
    // Settling one item can leave work for another (a fresh curve asks the
    // validation to judge again), so the items are settled until all are; a
    // few rounds suffice for the chains the items have.
    constexpr int Rounds = 3;
    // The list is taken once, so items added while settling are not settled by this call.
    const auto items = d->itemModel->items();
    // Each round settles every item, then stops with true once all non-null items report settled;
    // after the third round without that, it warns and returns false.
    for (int round = 0; round < Rounds; ++round) {
        for (const auto& each : items) {
            if (each) {
                each->settleData();
            }
        }
        const bool settled = std::all_of(items.cbegin(), items.cend(),
                                         [](const auto& each) { return !each || each->isSettled(); });
        if (settled) {
            return true;
        }
    }
    qCWarning(LogCApp) << "The workspace's results could not be settled.";
    return false;
}

QSharedPointer<PlateModel> Workspace::plates() const
{
    return d->plates;
}

QSharedPointer<DataCollectionModel> Workspace::dataModels() const
{
    return d->dataModels;
}

bool Workspace::containsMeasurements() const
{
    // True as soon as any slot of any plate has at least one measurement row.
    for (const auto& plate : d->plates->plates()) {
        if (!plate) {
            continue;
        }
        // Every slot (wavelength), not only the one shown.
        for (int slot = 0; slot < plate->slotNames().size(); ++slot) {
            const auto measurements = plate->measurementsForSlot(slot);
            if (measurements && measurements->rowCount() > 0) {
                return true;
            }
        }
    }
    return false;
}

bool Workspace::isReadoutRunning() const
{
    for (const auto& item : d->itemModel->items()) {
        // qobject_cast yields null for items that are not workflows and for null entries, so only
        // workflows count.
        const auto* workflow = qobject_cast<const SingleDeviceWorkflow*>(item.data());
        if (workflow && workflow->isReadoutInProgress()) {
            return true;
        }
    }
    return false;
}

QList<SingleDeviceWorkflow*> Workspace::readoutWorkflows() const
{
    QList<SingleDeviceWorkflow*> workflows;
    for (const auto& item : d->itemModel->items()) {
        if (auto* workflow = qobject_cast<SingleDeviceWorkflow*>(item.data())) {
            workflows.append(workflow);
        }
    }
    return workflows;
}

SingleDeviceWorkflow* Workspace::activeReadout() const
{
    // Returns the first workflow in item order that is active or in auto mode.
    for (auto* workflow : readoutWorkflows()) {
        if (workflow->isReadoutActive() || workflow->autoModeUnderWay()) {
            return workflow;
        }
    }
    return nullptr;
}

bool Workspace::abortReadouts()
{
    // Uses the same test as activeReadout(); returns whether any workflow was told to abort.
    bool aborted = false;
    // Held while they abort: an abort may let the workspace's last other holder go.
    const auto items = d->itemModel->items();
    for (const auto& item : items) {
        auto* workflow = qobject_cast<SingleDeviceWorkflow*>(item.data());
        if (workflow && (workflow->isReadoutActive() || workflow->autoModeUnderWay())) {
            workflow->abortReadout();
            aborted = true;
        }
    }
    return aborted;
}

void Workspace::addImage(const QString& key, const QImage& image)
{
    // A key already present has its image replaced; images do not mark the workspace dirty.
    d->images.insert(key, image);
}

void Workspace::removeImage(const QString& key)
{
    d->images.remove(key);
}

QImage Workspace::image(const QString& key) const
{
    // A missing key yields a null image.
    return d->images.value(key);
}

QHash<QString, QImage> Workspace::images() const
{
    return d->images;
}

QString Workspace::name() const
{
    return d->name;
}

Workspace::WorkflowType Workspace::workflowType() const
{
    return d->workflowType;
}

bool Workspace::multipleWavelengths() const
{
    return d->multipleWavelengths;
}

Workspace::EvaluationTemplate Workspace::evaluationTemplate() const
{
    const auto evaluation = item<Evaluation>();
    // Without an Evaluation item the template is InvalidTemplate.
    return evaluation ? evaluation->evaluationTemplate() : InvalidTemplate;
}

QString Workspace::measurementUnitName() const
{
    // Translated on each call, so it follows the current language.
    return qtTrId("unit-name-rlu");
}

QString Workspace::measurementUnit() const
{
    return QStringLiteral("RLU");
}

bool Workspace::isDirty() const
{
    // Marks are checked first; only without one is the watch asked, and differs() compares at once
    // if a change is pending.
    return d->marked() || (d->storedState && d->storedState->differs());
}

QJsonValue Workspace::settingsState() const
{
    // The same comparison form the watch uses, with uuids of enveloped objects removed.
    return StoredStateWatch::settingsOf(*this);
}

QList<QObject*> Workspace::watchedForChanges() const
{
    return d->storedState ? d->storedState->watched() : QList<QObject*>();
}

QSharedPointer<qel::devices::Device> Workspace::currentDevice() const
{
    return d->currentDevice;
}

qel::devices::Device* Workspace::currentDevice_raw() const
{
    return d->currentDevice.data();
}

void Workspace::append(QSharedPointer<AbstractWorkspaceItem> item)
{
    // Connecting after the model has the item forwards the item's dirty signals to the workspace.
    d->itemModel->append(item);
    connectItem(item);
}

void Workspace::insert(int i, QSharedPointer<AbstractWorkspaceItem> item)
{
    d->itemModel->insert(i, item);
    connectItem(item);
}

void Workspace::connectItem(const QSharedPointer<AbstractWorkspaceItem>& item)
{
    if (!item) {
        return;
    }
    // removeItem() undoes these connections by disconnecting the item from this workspace.
    connect(item.data(), &AbstractWorkspaceItem::dirtyChanged, this, &Workspace::dirtyChanged);
    connect(item.data(), &AbstractWorkspaceItem::dirtyCalled, this, &Workspace::dirtyCalled);
    if (auto* evaluation = qobject_cast<Evaluation*>(item.data())) {
        connect(evaluation, &Evaluation::evaluationTemplateChanged, this,
                &Workspace::evaluationTemplateChanged);
    }
}

void Workspace::removeItem(QSharedPointer<AbstractWorkspaceItem> item)
{
    d->itemModel->removeItem(item);
    if (item) {
        // disconnect(this) drops every connection from the item to the workspace, the evaluation's
        // template signal included.
        item->disconnect(this);
    }
}

void Workspace::setName(const QString& name)
{
    // An unchanged value marks nothing; the same holds for the other setters.
    if (d->name == name) {
        return;
    }
    d->name = name;
    emit nameChanged(name);
    // nameChanged is emitted before the mark is set, so its listeners still see the previous dirty
    // state.
    d->dirty = true;
    emit dirtyChanged();
}

void Workspace::setWorkflowType(WorkflowType workflowType)
{
    if (d->workflowType == workflowType) {
        return;
    }
    d->workflowType = workflowType;
    emit workflowTypeChanged(workflowType);
    d->dirty = true;
    emit dirtyChanged();
}

void Workspace::setMultipleWavelengths(bool multipleWavelengths)
{
    if (d->multipleWavelengths == multipleWavelengths) {
        return;
    }
    d->multipleWavelengths = multipleWavelengths;
    emit multipleWavelengthsChanged(multipleWavelengths);
    d->dirty = true;
    emit dirtyChanged();
}

void Workspace::setDirty(bool dirty)
{
    // Items are cleared with their signals blocked, so only the single dirtyChanged at the end is
    // emitted.
    if (!dirty) {
        for (const auto& each : d->itemModel->items()) {
            if (!each) {
                continue;
            }
            const bool wasBlocked = each->blockSignals(true);
            each->setDirty(false);
            each->blockSignals(wasBlocked);
        }
    }
    d->dirty = dirty;
    // Blocked so that the rebase's differsChanged does not emit dirtyChanged a second time;
    // setDirty(true) sets only the mark and leaves the stored baseline as it is.
    if (!dirty && d->storedState) {
        const QSignalBlocker quiet(d->storedState);
        d->storedState->rebase();
    }
    emit dirtyChanged();
}

void Workspace::markDirty()
{
    // Emits even when the workspace was already dirty.
    d->dirty = true;
    emit dirtyChanged();
}

void Workspace::setCurrentDevice(QSharedPointer<qel::devices::Device> device)
{
    // Setting the same device again neither emits nor reaches the updater.
    if (d->currentDevice == device) {
        return;
    }
    d->currentDevice = device;
    emit currentDeviceChanged(device);
    // A workspace let go after the application has no context to tell.
    if (OstrelContext* context = OstrelContext::instance()) {
        context->deviceUpdater()->setDevice(device);
    }
}

void Workspace::addPlate(QSharedPointer<Plate> plate)
{
    // Bound before appending, so the reduction has its source by the time the constructor's
    // rowsInserted handler connects the plate's results.
    bindDataReduction(plate, d->dataModels);
    d->plates->append(plate);
}

void Workspace::setExportWriter(ExportWriter writer)
{
    d->exportWriter = std::move(writer);
}

QString Workspace::exportFile(const QUrl& filename, const QString& decimal)
{
    // The request is emitted before the writer is checked, so it is emitted even when nothing is
    // written.
    emit requestExportFile(filename, decimal);
    // Without a writer the caller gets a translated message naming the file; otherwise it gets
    // whatever the writer returns.
    if (!d->exportWriter) {
        qCWarning(LogCApp).noquote() << "Nothing writes files; not written:" << filename.toString();
        //% "The file %1 was not written: the program is not ready to write files."
        return translatedText("workspace-error-export-no-writer",
                              "The file %1 was not written: the program is not ready to write files.")
            .arg(filename.isLocalFile() ? QDir::toNativeSeparators(filename.toLocalFile())
                                        : filename.toString());
    }
    return d->exportWriter(filename, decimal);
}

QString Workspace::exportFile(const QUrl& filename)
{
    // The decimal separator comes from the default QLocale.
    return exportFile(filename, QString(QLocale().decimalPoint()));
}
