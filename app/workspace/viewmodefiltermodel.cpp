/*
 * Narrows the workspace item model to the items one view mode shows, in source order. It also
 * rewrites the generic delegate roles into that view's own roles before passing data on. Each
 * source row is accepted by asking its item whether its delegate is visible in this mode, and
 * item() reads a proxy row's item through ItemRole.
 */
#include "viewmodefiltermodel.h"

#include "workspace/workspaceitemmodel.h"

ViewModeFilterModel::ViewModeFilterModel(AbstractWorkspaceItem::ViewMode viewMode)
    : m_viewMode(viewMode)
{
}

QVariant ViewModeFilterModel::data(const QModelIndex& index, int role) const
{
    const bool listedView = m_viewMode == AbstractWorkspaceItem::SetupView ||
                            m_viewMode == AbstractWorkspaceItem::MeasurementView ||
                            m_viewMode == AbstractWorkspaceItem::ResultView;
    // Other modes and other roles pass through unchanged.
    if (listedView) {
        switch (role) {
        case WorkspaceItemModel::DelegateSourceRole:
            // The role is offset by the mode's enum value, so this mapping depends on the per-view
            // roles being laid out in the same order as the view modes.
            role = WorkspaceItemModel::SetupDelegateSourceRole + m_viewMode;
            break;
        case WorkspaceItemModel::DelegateVisibleRole:
            role = WorkspaceItemModel::SetupDelegateVisibleRole + m_viewMode;
            break;
        case WorkspaceItemModel::DelegateEditableRole:
            role = WorkspaceItemModel::SetupDelegateEditableRole + m_viewMode;
            break;
        default:
            break;
        }
    }
    return QSortFilterProxyModel::data(index, role);
}

QModelIndex ViewModeFilterModel::index(int row, int column, const QModelIndex& parent) const
{
    return QSortFilterProxyModel::index(row, column, parent);
}

AbstractWorkspaceItem* ViewModeFilterModel::item(int row) const
{
    // Bounds are checked against the proxy's rows, not the source's.
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return data(index(row, 0), WorkspaceItemModel::ItemRole).value<AbstractWorkspaceItem*>();
}

bool ViewModeFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel()) {
        return false;
    }
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto* item = source.data(WorkspaceItemModel::ItemRole).value<AbstractWorkspaceItem*>();
    // Rows are rejected when there is no source model or a row has no item.
    return item && item->delegateVisible(m_viewMode);
}
