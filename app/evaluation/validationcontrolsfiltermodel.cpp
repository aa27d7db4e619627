/*
 * Narrows a data collection to its label tables whose label role lies between 0 and 256, passing
 * each kept row's data and the source's role names through unchanged.
 */
#include "evaluation/validationcontrolsfiltermodel.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"

ValidationControlsFilterModel::ValidationControlsFilterModel()
    : QSortFilterProxyModel(nullptr)
{
}

ValidationControlsFilterModel::~ValidationControlsFilterModel() = default;

QVariant ValidationControlsFilterModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = mapToSource(index);
    // An index that maps to no source row has no model; it reads as an empty value instead.
    if (!source.model()) {
        return QVariant();
    }
    return source.data(role);
}

QHash<int, QByteArray> ValidationControlsFilterModel::roleNames() const
{
    return sourceModel() ? sourceModel()->roleNames() : QHash<int, QByteArray>();
}

bool ValidationControlsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel()) {
        return false;
    }
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto* model = index.data(DataCollectionModel::ItemRole).value<DataModel*>();
    // A row whose item is no DataModel is dropped, as is any table of another type.
    return model && model->type() == DataModel::Label && model->labelRole() >= 0 && model->labelRole() <= 256;
}
