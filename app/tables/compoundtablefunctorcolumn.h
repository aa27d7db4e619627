#pragma once

#include "tables/compoundtablecolumn.h"

#include <functional>

// A column whose cells come from a function, usually a lambda over the owning
// table's current plate, curve and data.
class CompoundTableFunctorColumn : public CompoundTableColumn
{
public:
    using Functor = std::function<QVariant(int row, int role)>;

    explicit CompoundTableFunctorColumn(QObject* parent = nullptr);
    ~CompoundTableFunctorColumn() override;

    // No signal: the table is reset by its owner when cells change. An empty
    // function gives an invalid cell everywhere.
    void setFunctor(Functor functor);

    QVariant data(int row, int role) const override;

private:
    Functor m_functor = [](int, int) { return QVariant(); };
};
