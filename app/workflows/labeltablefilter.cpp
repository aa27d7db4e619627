/*
 * A proxy over a table list that accepts a row only when column 0 holds, under ItemRole, a
 * DataModel of type Label whose label role lies in the inclusive range given at construction. Rows
 * without such a model are hidden.
 */
#include "workflows/labeltablefilter.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"

// The bounds are kept as given. A lowest role above the highest accepts no row.
LabelTableFilter::LabelTableFilter(int lowestRole, int highestRole, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_lowestRole(lowestRole)
    , m_highestRole(highestRole)
{
}

bool LabelTableFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Only column 0 is consulted, so other columns follow the row's decision.
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto* table = sourceModel()->data(index, DataCollectionModel::ItemRole).value<DataModel*>();
    if (!table || table->type() != DataModel::Label) {
        return false;
    }
    const int role = static_cast<int>(table->labelRole());
    // Both ends are included: with 1 to 255, role 255 passes and role 256 does not.
    return role >= m_lowestRole && role <= m_highestRole;
}
