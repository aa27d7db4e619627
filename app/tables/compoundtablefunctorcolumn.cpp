/*
 * A column whose data() hands each row and role to a stored function, and gives an invalid cell
 * while that function is empty.
 */
#include "tables/compoundtablefunctorcolumn.h"

CompoundTableFunctorColumn::CompoundTableFunctorColumn(QObject* parent)
    : CompoundTableColumn(parent)
{
}

CompoundTableFunctorColumn::~CompoundTableFunctorColumn() = default;

void CompoundTableFunctorColumn::setFunctor(Functor functor)
{
    m_functor = std::move(functor);
}

QVariant CompoundTableFunctorColumn::data(int row, int role) const
{
    return m_functor ? m_functor(row, role) : QVariant();
}
