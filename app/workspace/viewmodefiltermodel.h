#pragma once

#include "workspace/abstractworkspaceitem.h"

#include <QSortFilterProxyModel>

// The items of one view, in document order; answers the generic delegate roles
// with that view's values.
class ViewModeFilterModel : public QSortFilterProxyModel
{
public:
    explicit ViewModeFilterModel(AbstractWorkspaceItem::ViewMode viewMode);

    AbstractWorkspaceItem::ViewMode viewMode() const { return m_viewMode; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;

    // The item of a proxy row, or null for a row that does not exist.
    AbstractWorkspaceItem* item(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const AbstractWorkspaceItem::ViewMode m_viewMode;
};
