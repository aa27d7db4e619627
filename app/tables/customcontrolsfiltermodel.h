#pragma once

#include <QSortFilterProxyModel>

// The control tables the user added to a plate: label tables of a data
// collection whose label role is UserLabelRole (256) or after it. Rows follow
// the collection's changes (dynamic filtering).
class CustomControlsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    CustomControlsFilterModel();
    ~CustomControlsFilterModel() override;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
