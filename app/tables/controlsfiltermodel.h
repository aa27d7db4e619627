#pragma once

#include <QSortFilterProxyModel>

class DataModel;

// The predefined control tables (S0, NSB, B0, the positive and negative
// controls...) of a plate's data collection: label tables whose label role
// lies from 1 to 255. The plate blank and the user's own controls are left
// out. Rows follow the collection's changes (dynamic filtering).
class ControlsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    ControlsFilterModel();
    ~ControlsFilterModel() override;

    // The source's data and role names, so views address rows by the
    // collection's role names.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The table a row of a data collection holds; null when the row's item is
    // no DataModel.
    static const DataModel* tableOfRow(const QAbstractItemModel* source, int sourceRow,
                                       const QModelIndex& sourceParent);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
