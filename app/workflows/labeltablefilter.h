#pragma once

#include <QSortFilterProxyModel>

// Keeps the control tables of a workspace's table list whose label role lies
// in a range: the built-in controls (1 to 255) or the user's own (256 on).
class LabelTableFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    LabelTableFilter(int lowestRole, int highestRole, QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_lowestRole;
    int m_highestRole;
};
