/*
 * Filters a data collection down to the label tables whose label role is UserLabelRole or higher.
 * Each row's table is read through ControlsFilterModel::tableOfRow, and data and role names are
 * forwarded unchanged to the source.
 */
#include "tables/customcontrolsfiltermodel.h"

#include "data/datamodel.h"
#include "tables/controlsfiltermodel.h"

CustomControlsFilterModel::CustomControlsFilterModel()
    : QSortFilterProxyModel(nullptr)
{
}

CustomControlsFilterModel::~CustomControlsFilterModel() = default;

QVariant CustomControlsFilterModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = mapToSource(index);
    return source.model() ? source.model()->data(source, role) : QVariant();
}

QHash<int, QByteArray> CustomControlsFilterModel::roleNames() const
{
    return sourceModel() ? sourceModel()->roleNames() : QHash<int, QByteArray>();
}

bool CustomControlsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const DataModel* table = ControlsFilterModel::tableOfRow(sourceModel(), sourceRow, sourceParent);
    // This range starts where ControlsFilterModel's range stops, so no row passes both filters.
    return table && table->type() == DataModel::Label && table->labelRole() >= DataRoles::UserLabelRole;
}
