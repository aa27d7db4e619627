#pragma once

#include <QSortFilterProxyModel>

// The plate's control labels among the data collection's tables: the
// variables that validation formulas may name.
class ValidationControlsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    ValidationControlsFilterModel();
    ~ValidationControlsFilterModel() override;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
