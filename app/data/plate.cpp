/*
 * Keeps a plate's measurement slots, the table of the shown readout and the data reduction in
 * step. Each slot is a MeasurementModel; any change to a slot list copies the readout at the
 * current index of the current slot into the measured table, one row per well, and then reruns the
 * reduction inside one bulk update of the layout. Choosing a slot or an index rebuilds the table's
 * rows and assigns the table to the layout again. Two flags keep these refreshes from re-entering
 * through the notifications they cause. Reading a stored plate empties the readouts, rebuilds the
 * slots, restores the layout, index and reduction, and hands the plate to the reduction last.
 */
#include "data/plate.h"

#include "data/aggregatemodel.h"
#include "data/bb0conversion.h"
#include "data/labelaveragesubtraction.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>

namespace {

// Wavelengths in nanometres, as the absorbance workflow reads them from files.
constexpr int MaximumStoredWavelength = 100000;

} // namespace

// The plate's state behind Plate's d pointer; q points back to the owning Plate, which is the
// context object of every connection made here.
class PlatePrivate
{
public:
    // Starts with one list, so slot 0 always has a list, and the one default name in slotNames
    // belongs to it.
    explicit PlatePrivate(Plate* owner)
        : q(owner)
        , measuredTable(new_shared<DataModel>(DataModel::Measured))
        , dataReduction(new_shared<DataReduction>())
        , layout(new_shared<PlateWellData>())
    {
        measuredTable->setName(QStringLiteral("<measurement>"));
        ensureMeasurementSlotsAvailable(1);
    }

    void ensureMeasurementSlotsAvailable(int count);
    void updateMeasurementModel();
    void initializeDataReduction();
    void applyStoredCurrentSlot(int slot);
    // Bounds how far past the existing lists a stored current slot may reach, and how many slot
    // lists a stored plate may hold.
    static constexpr int MaximumExtraSlots = 256;
    // Recomputes the reduction as one batch of well notifications.
    void updateDataReduction();
    // QList::value gives a null pointer when the current slot has no list, so every caller checks
    // the result.
    QSharedPointer<MeasurementModel> currentList() const { return slotLists.value(currentMeasurementSlot); }

    Plate* q;
    QString name;
    QSharedPointer<DataModel> measuredTable;
    QSharedPointer<DataReduction> dataReduction;
    QSharedPointer<PlateWellData> layout;
    QMetaObject::Connection layoutConnection;
    // Row of the current slot's list shown in the measured table; it may be -1 or past the list's
    // last readout.
    int currentMeasurementIndex = 0;
    // Only grows: lists are never removed, so there can be more lists than names, and names and
    // lists pair up by position.
    QList<QSharedPointer<MeasurementModel>> slotLists;
    QStringList slotNames{Plate::defaultSlotName};
    int currentMeasurementSlot = 0;
    // Re-entry guards for updateMeasurementModel and updateDataReduction.
    bool updating = false;
    bool reducing = false;
};

// Appends lists until count exist. Each new list refreshes the measured table on any data change
// or reset, whether or not its slot is current, and forwards countChanged as resultsChanged.
void PlatePrivate::ensureMeasurementSlotsAvailable(int count)
{
    while (slotLists.size() < count) {
        QSharedPointer<MeasurementModel> list = new_shared<MeasurementModel>();
        QObject::connect(list.data(), &QAbstractItemModel::dataChanged, q,
                         [this]() { updateMeasurementModel(); });
        QObject::connect(list.data(), &QAbstractItemModel::modelReset, q,
                         [this]() { updateMeasurementModel(); });
        QObject::connect(list.data(), &MeasurementModel::countChanged, q, &Plate::resultsChanged);
        slotLists.append(list);
    }
}

// The updating flag drops any call that arrives while the copy or the reduction is still running.
void PlatePrivate::updateMeasurementModel()
{
    if (updating) {
        return;
    }
    updating = true;
    const QSharedPointer<MeasurementModel> list = currentList();
    // Only the table's wells are filled, all in one go.
    const int columns = list ? qMin(list->columnCount(), measuredTable->rowCount()) : 0;
    // Wells whose index is invalid keep empty QVariants, e.g. when the current index is -1 or past
    // the last readout; a list of 96 columns with a 48-row table fills only 48 wells.
    QVector<QVariant> quantities(columns);
    QVector<QVariant> units(columns);
    for (int i = 0; i < columns; ++i) {
        const QModelIndex source = list->index(currentMeasurementIndex, i);
        if (source.isValid()) {
            quantities[i] = list->data(source, MeasurementModel::MeasuredQuantityRole);
            units[i] = list->data(source, MeasurementModel::MeasuredUnitRole);
        }
    }
    // Both roles are handed to the table together, after all wells have been read.
    measuredTable->setRoleValues(
        {{DataRoles::RawMeasuredQuantityRole, quantities}, {DataRoles::MeasuredUnitRole, units}});
    updateDataReduction();
    updating = false;
}

// Runs the reduction between beginBulkUpdate and finishBulkUpdate of the layout, so the wells
// learn of the new values as one batch; with a null layout it runs without batching.
void PlatePrivate::updateDataReduction()
{
    // The batch announced at the end could otherwise ask for the same recomputation again.
    if (reducing) {
        return;
    }
    // Stays set until finishBulkUpdate has returned, so the batch's notifications find the guard
    // up.
    reducing = true;
    if (layout) {
        layout->beginBulkUpdate();
    }
    dataReduction->update();
    if (layout) {
        layout->finishBulkUpdate();
    }
    reducing = false;
}

// Example: with 2 lists, slot 257 is taken and creates lists up to it, while 258 or more is
// ignored. Negative slots pass on and are ignored by setCurrentMeasurementSlot.
void PlatePrivate::applyStoredCurrentSlot(int slot)
{
    // Selecting a slot creates the lists up to it; a damaged number must not make millions of them.
    if (slot >= slotLists.size() + MaximumExtraSlots) {
        qCWarning(LogCApp) << "Plate: ignoring stored current slot" << slot;
        return;
    }
    q->setCurrentMeasurementSlot(slot);
}

// shared_from needs the shared pointer that owns q, so this only works after that pointer exists.
void PlatePrivate::initializeDataReduction()
{
    dataReduction->setPlate(shared_from<Plate>(q));
}

const QString Plate::defaultSlotName = QStringLiteral("<default>");

// The list setLayout and setCurrentMeasurementIndex use when assigning the measured table to the
// layout.
const QVector<int> Plate::measurementRoles{
    DataRoles::RawMeasuredQuantityRole, DataRoles::ConcentrationRole,
    DataRoles::ConcentrationUnitRole,   DataRoles::DisplayConcentrationRole,
    DataRoles::ClassificationInputRole, DataRoles::ClassificationTextRole,
    DataRoles::ClassificationColorRole, DataRoles::MeasuredUnitRole,
};

Plate::Plate(QObject* parent)
    : QObject(parent)
    , d(new PlatePrivate(this))
{
    // Steps are added in the order of ReductionStepId, whose values are these positions: plate
    // blank, NSB and S0 subtractions, then BB0Conversion.
    d->dataReduction->addStep(new LabelAverageSubtraction(DataRoles::PlateBlankLabelRole));
    d->dataReduction->addStep(new LabelAverageSubtraction(DataRoles::NSBControlLabelRole));
    d->dataReduction->addStep(new LabelAverageSubtraction(DataRoles::S0LabelRole));
    d->dataReduction->addStep(new BB0Conversion());
    // Our shared pointer exists only once the factory that constructs us has returned.
    QTimer::singleShot(0, this, [this]() { d->initializeDataReduction(); });
}

Plate::~Plate()
{
    // Objects we hold may outlive us in other holders; none may call back into a plate being destroyed.
    QObject::disconnect(d->layoutConnection);
    // Cuts every connection from each slot list to this plate, including the lambdas that capture
    // the private part.
    for (const QSharedPointer<MeasurementModel>& list : qAsConst(d->slotLists)) {
        QObject::disconnect(list.data(), nullptr, this, nullptr);
    }
}

QString Plate::name() const
{
    return d->name;
}

QSharedPointer<PlateWellData> Plate::layout() const
{
    return d->layout;
}

QSharedPointer<MeasurementModel> Plate::measurements() const
{
    return d->currentList();
}

QSharedPointer<MeasurementModel> Plate::measurementsForSlot(int index) const
{
    // Out-of-range positions give a null pointer.
    if (index < 0 || index >= d->slotLists.size()) {
        return {};
    }
    return d->slotLists.at(index);
}

QSharedPointer<MeasurementModel> Plate::measurementsForSlot(const QString& name) const
{
    // indexOf finds the first slot with that name, so of two equal names only the first can be
    // reached.
    const int index = d->slotNames.indexOf(name);
    return index < 0 ? QSharedPointer<MeasurementModel>() : measurementsForSlot(index);
}

QSharedPointer<Measurement> Plate::currentMeasurement() const
{
    const QSharedPointer<MeasurementModel> list = d->currentList();
    // Null when the slot has no list, or the index is -1 or past the last readout.
    if (!list || d->currentMeasurementIndex < 0 || d->currentMeasurementIndex >= list->count()) {
        return {};
    }
    return list->measurements().at(d->currentMeasurementIndex);
}

int Plate::currentMeasurementIndex() const
{
    return d->currentMeasurementIndex;
}

int Plate::currentMeasurementSlot() const
{
    return d->currentMeasurementSlot;
}

QString Plate::currentMeasurementSlotName() const
{
    // Empty when the current slot lies past the names, which setCurrentMeasurementSlot allows
    // because it only grows the lists.
    return d->slotNames.value(d->currentMeasurementSlot);
}

QStringList Plate::slotNames() const
{
    return d->slotNames;
}

QSharedPointer<DataModel> Plate::currentMeasurementModel() const
{
    return d->measuredTable;
}

void Plate::reduceAgain()
{
    d->updateDataReduction();
}

QSharedPointer<DataReduction> Plate::dataReduction() const
{
    return d->dataReduction;
}

// Raw pointers for the QML properties; the shared pointers held here keep owning the objects.
PlateWellData* Plate::layoutObject() const
{
    return d->layout.data();
}

MeasurementModel* Plate::measurementsObject() const
{
    return d->currentList().data();
}

DataReduction* Plate::dataReductionObject() const
{
    return d->dataReduction.data();
}

Measurement* Plate::currentMeasurementObject() const
{
    return currentMeasurement().data();
}

void Plate::startMeasurements(const QDateTime& start)
{
    startMeasurementsForSlots({defaultSlotName}, start);
}

// Empty names change nothing. Otherwise every list gets the same start time, even lists past the
// new names (3 lists and names {"405","450"} leave 3 lists and 2 names). Slot 0 is set directly,
// without rebuilding the measured table.
void Plate::startMeasurementsForSlots(const QStringList& names, const QDateTime& start)
{
    if (names.isEmpty()) {
        return;
    }
    const QDateTime now = start.isValid() ? start : QDateTime::currentDateTime();
    d->ensureMeasurementSlotsAvailable(names.size());
    for (const QSharedPointer<MeasurementModel>& list : qAsConst(d->slotLists)) {
        list->setStartTime(now);
    }
    d->slotNames = names;
    d->currentMeasurementSlot = 0;
    emit slotNamesChanged();
    emit currentMeasurementSlotChanged(0);
}

// Every list is emptied but kept with its name. Index 0 rebuilds the table from the current slot,
// then slot 0 rebuilds it again, unless slot 0 was already current, in which case
// setCurrentMeasurementSlot returns early.
void Plate::clearMeasurements()
{
    for (const QSharedPointer<MeasurementModel>& list : qAsConst(d->slotLists)) {
        list->clear();
    }
    setCurrentMeasurementIndex(0);
    setCurrentMeasurementSlot(0);
}

// The name and the slot names are kept.
void Plate::clear()
{
    if (d->layout) {
        d->layout->clear();
    }
    clearMeasurements();
}

void Plate::setName(const QString& name)
{
    if (d->name == name) {
        return;
    }
    d->name = name;
    emit nameChanged(name);
}

// An unchanged name still emits slotNamesChanged, and duplicate names are accepted.
void Plate::setSlotName(int index, const QString& name)
{
    if (index < 0 || index >= d->slotNames.size()) {
        return;
    }
    d->slotNames[index] = name;
    emit slotNamesChanged();
}

void Plate::setCurrentSlotName(const QString& name)
{
    setSlotName(d->currentMeasurementSlot, name);
}

// The old layout's connection is cut first so its changes stop triggering reductions; a null
// layout leaves the plate without one and is announced as null. A dataChanged with an empty role
// list counts as a change of every role.
void Plate::setLayout(QSharedPointer<PlateWellData> layout)
{
    if (d->layout == layout) {
        return;
    }
    QObject::disconnect(d->layoutConnection);
    d->layout = layout;
    if (layout) {
        layout->assign(d->measuredTable, measurementRoles);
        layout->assign(d->dataReduction, {DataRoles::MeasuredQuantityRole, DataRoles::PercentB0Role});
        // A well's short name changes with its assignment: blanks and controls may have moved.
        d->layoutConnection =
            connect(layout->model().data(), &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                        if (roles.isEmpty() || roles.contains(DataRoles::ShortNameRole)) {
                            d->updateDataReduction();
                        }
                    });
    }
    emit layoutChanged(layout.data());
}

// Always rebuilds, even for the same index, after announcing it: the table is emptied, given one
// row per column of the current list (96 columns give 96 rows; no list or no columns give none),
// filled through updateMeasurementModel and assigned to the layout again.
void Plate::setCurrentMeasurementIndex(int index)
{
    d->currentMeasurementIndex = index;
    emit currentMeasurementIndexChanged(index);
    d->measuredTable->clear();
    const QSharedPointer<MeasurementModel> list = d->currentList();
    const int wells = list ? list->columnCount() : 0;
    if (wells > 0) {
        d->measuredTable->insertRows(0, wells);
    }
    d->updateMeasurementModel();
    if (d->layout) {
        d->layout->assign(d->measuredTable, measurementRoles);
        d->layout->assign(d->dataReduction, {DataRoles::MeasuredQuantityRole});
    }
}

// Negative slots and the current slot are ignored; a slot past the lists creates lists up to it.
// The index is clamped into the new slot's readouts: index 7 with 5 readouts becomes 4, and an
// empty slot gets 0.
void Plate::setCurrentMeasurementSlot(int slot)
{
    if (slot < 0 || slot == d->currentMeasurementSlot) {
        return;
    }
    d->currentMeasurementSlot = slot;
    d->ensureMeasurementSlotsAvailable(slot + 1);
    const int count = d->slotLists.at(slot)->count();
    setCurrentMeasurementIndex(count == 0 ? 0 : qBound(0, d->currentMeasurementIndex, count - 1));
    emit measurementsChanged();
    emit currentMeasurementSlotChanged(slot);
}

// An unknown name changes nothing.
void Plate::setCurrentMeasurementSlot(const QString& name)
{
    const int slot = d->slotNames.indexOf(name);
    if (slot >= 0) {
        setCurrentMeasurementSlot(slot);
    }
}

QString Plate::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Plate");
}

int Plate::version() const
{
    return 5;
}

// Each stored slot pairs a name with the list at the same position.
QJsonValue Plate::serializeContent(QFlags<Serializeable::ContentFlag> flags) const
{
    QJsonObject content{
        {QStringLiteral("name"), d->name},
        {QStringLiteral("layout"), d->layout ? d->layout->serialize(flags) : QJsonValue()},
        {QStringLiteral("reduction"), d->dataReduction->serialize(flags)},
    };
    // Which readout and which wavelength the views show: the file opens on them, but looking
    // through a series is no work of its own.
    if (flags.testFlag(Serializeable::ViewState)) {
        content.insert(QStringLiteral("currentMeasurementIndex"), d->currentMeasurementIndex);
        content.insert(QStringLiteral("currentSlot"), d->currentMeasurementSlot);
    }
    if (flags.testFlag(Serializeable::MeasurementData)) {
        QJsonArray storedSlots;
        for (int j = 0; j < d->slotNames.size(); ++j) {
            storedSlots.append(QJsonObject{
                {QStringLiteral("slot"), d->slotNames.at(j)},
                {QStringLiteral("data"), d->slotLists.at(j)->serialize(flags)},
            });
        }
        content.insert(QStringLiteral("measurements"), storedSlots);
    }
    return content;
}

// Damaged values are reported to context and replaced by defaults, so one bad field does not stop
// the read. The order matters: readouts before the layout, the index after both, and the plate
// handed to the reduction last.
void Plate::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                               QFlags<Serializeable::ContentFlag> flags)
{
    const QJsonObject content = value.toObject();
    setName(context.storedText(content.value(QStringLiteral("name")), *this, QStringLiteral("name"))
                .value_or(QString()));
    // Empties every list and returns to slot 0 and index 0 before anything is read into them.
    clearMeasurements();
    const bool readouts =
        flags.testFlag(Serializeable::MeasurementData) && content.contains(QStringLiteral("measurements"));
    if (readouts) {
        // Up to version 3 one list was stored and is read into slot 0; later versions store an
        // array of slots, each with its own list.
        if (version <= 3) {
            QSharedPointer<MeasurementModel> first = d->slotLists.first();
            Serializeable::unserialize<MeasurementModel>(
                context, content.value(QStringLiteral("measurements")), flags, first);
            if (version == 3) {
                // The slot chooses which list is shown; the first form stored none.
                d->applyStoredCurrentSlot(context
                                              .storedNumber(content.value(QStringLiteral("currentSlot")), 0,
                                                            PlatePrivate::MaximumExtraSlots - 1, *this,
                                                            QStringLiteral("currentSlot"))
                                              .value_or(0));
            }
        } else {
            // A missing or non-array value reads as an empty array, which leaves the name list
            // empty.
            const QJsonArray storedSlots = content.value(QStringLiteral("measurements")).toArray();
            // A reader measures at a few wavelengths; each list is built before it is read.
            UnserializationHelper::checkCount(storedSlots.size(), PlatePrivate::MaximumExtraSlots,
                                              "wavelength lists");
            d->slotNames.clear();
            // Existing lists are reused; they were emptied above.
            d->ensureMeasurementSlotsAvailable(storedSlots.size());
            for (int j = 0; j < storedSlots.size(); ++j) {
                const QJsonObject slot = storedSlots.at(j).toObject();
                // A slot's name is what the views and exports call its readouts.
                if (version == 4) {
                    // Version 4 stored a number, kept as its decimal text; a value outside
                    // 1..100000 leaves the name empty.
                    const auto wavelength =
                        context.storedNumber(slot.value(QStringLiteral("wavelength")), 1,
                                             MaximumStoredWavelength, *this, QStringLiteral("wavelength"));
                    d->slotNames.append(wavelength ? QString::number(*wavelength) : QString());
                } else {
                    // The program names a slot by its wavelength, or the one slot of a plate
                    // read at one setting by the default name. A damaged name is left out: the
                    // slot keeps its readouts without a name, which is stored as the empty name.
                    const QJsonValue stored = slot.value(QStringLiteral("slot"));
                    QString name =
                        context.storedText(stored, *this, QStringLiteral("slot")).value_or(QString());
                    bool isNumber = false;
                    const int wavelength = name.toInt(&isNumber);
                    // Kept: the default name, an empty name, or a wavelength from 0 to 100000
                    // written exactly as QString::number writes it. "405" stays; "0405", "405nm"
                    // and "200000" are reported and emptied. A stored value that is not a string
                    // is not checked here.
                    if (stored.isString() && !name.isEmpty() && name != defaultSlotName &&
                        (!isNumber || wavelength < 0 || wavelength > MaximumStoredWavelength ||
                         name != QString::number(wavelength))) {
                        context.reportDamage(stored, *this, QStringLiteral("slot"), "no slot name");
                        name.clear();
                    }
                    d->slotNames.append(name);
                }
                // Read in place into the slot's existing list.
                QSharedPointer<MeasurementModel> list = d->slotLists.at(j);
                Serializeable::unserialize<MeasurementModel>(context, slot.value(QStringLiteral("data")),
                                                             flags, list);
            }
            emit slotNamesChanged();
            // Version 4 chose the current slot by wavelength and finds it by name; a missing or
            // damaged wavelength keeps slot 0. Later versions bound the stored slot by the slots
            // just read: 0..2 for three, and 0..0 for none thanks to std::max.
            if (version == 4) {
                if (const auto wavelength = context.storedNumber(
                        content.value(QStringLiteral("currentWavelength")), 1, MaximumStoredWavelength, *this,
                        QStringLiteral("currentWavelength"))) {
                    setCurrentMeasurementSlot(QString::number(*wavelength));
                }
            } else {
                // The program shows one of the stored slots.
                d->applyStoredCurrentSlot(context
                                              .storedNumber(content.value(QStringLiteral("currentSlot")), 0,
                                                            std::max(0, int(storedSlots.size()) - 1), *this,
                                                            QStringLiteral("currentSlot"))
                                              .value_or(0));
            }
        }
    }
    // When nothing is read, layout stays null and setLayout leaves the plate without one.
    QSharedPointer<PlateWellData> layout;
    Serializeable::unserialize<PlateWellData>(context, content.value(QStringLiteral("layout")), flags,
                                              layout);
    setLayout(layout);
    // The index chooses the readout every table of the plate shows: one of the current slot's
    // readouts, or -1 or 0 while it has none. Without its readouts (a protocol) it cannot be checked.
    const int readCount = d->currentList() ? d->currentList()->count() : 0;
    // Example: with 5 readouts the stored index must lie in 0..4; with none, in -1..0; without
    // readouts read, in -1..MaximumMeasurements. A damaged or missing value becomes 0.
    setCurrentMeasurementIndex(
        context
            .storedNumber(content.value(QStringLiteral("currentMeasurementIndex")),
                          !readouts || readCount == 0 ? -1 : 0,
                          !readouts ? MeasurementModel::MaximumMeasurements : std::max(0, readCount - 1),
                          *this, QStringLiteral("currentMeasurementIndex"))
            .value_or(0));
    if (version >= 3) {
        // Read into the plate's own reduction object, which keeps the steps added by the
        // constructor.
        QSharedPointer<DataReduction> reduction = d->dataReduction;
        Serializeable::unserialize<DataReduction>(context, content.value(QStringLiteral("reduction")), flags,
                                                  reduction);
    } else {
        // The first forms kept the switches of the reduction steps in the plate.
        if (content.contains(QStringLiteral("reductionEnabled"))) {
            d->dataReduction->applyStoredSwitches(context, content.value(QStringLiteral("reductionEnabled")),
                                                  *this, QStringLiteral("reductionEnabled"));
        }
    }
    // The plate's shared pointer exists by now, so the reduction gets it here, and the wells
    // receive the reloaded values as one batch.
    if (d->layout) {
        d->layout->beginBulkUpdate();
    }
    d->dataReduction->setPlate(shared_from<Plate>(this));
    if (d->layout) {
        d->layout->finishBulkUpdate();
    }
}
