/*
 * Filters a data collection down to its label tables whose label role lies from S0LabelRole up to,
 * but not including, UserLabelRole, and passes data and role names straight through to the source.
 * tableOfRow reads each row's ItemRole in column 0 and casts it to a DataModel, so any row whose
 * item is not a DataModel is rejected.
 */
#include "tables/controlsfiltermodel.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"

ControlsFilterModel::ControlsFilterModel()
    : QSortFilterProxyModel(nullptr)
{
}

ControlsFilterModel::~ControlsFilterModel() = default;

QVariant ControlsFilterModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = mapToSource(index);
    // An invalid proxy index maps to an index without a model, so an empty QVariant is returned
    // instead of following a null model.
    return source.model() ? source.model()->data(source, role) : QVariant();
}

QHash<int, QByteArray> ControlsFilterModel::roleNames() const
{
    return sourceModel() ? sourceModel()->roleNames() : QHash<int, QByteArray>();
}

const DataModel* ControlsFilterModel::tableOfRow(const QAbstractItemModel* source, int sourceRow,
                                                 const QModelIndex& sourceParent)
{
    if (!source) {
        return nullptr;
    }
    const QVariant item =
        source->data(source->index(sourceRow, 0, sourceParent), DataCollectionModel::ItemRole);
    // Holds a DataModel*, a QObject* or anything the meta-type system turns into one.
    return qobject_cast<const DataModel*>(item.value<QObject*>());
}

bool ControlsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const DataModel* table = tableOfRow(sourceModel(), sourceRow, sourceParent);
    if (!table || table->type() != DataModel::Label) {
        return false;
    }
    const int role = table->labelRole();
    // Half-open range: UserLabelRole itself belongs to CustomControlsFilterModel, so the two
    // filters never accept the same row.
    return role >= DataRoles::S0LabelRole && role < DataRoles::UserLabelRole;
}
