/*
 * Subtracts the mean of one control's wells from every numeric MeasuredQuantityRole value in the
 * reduction.
 */
#include "data/labelaveragesubtraction.h"

#include "data/datareduction.h"

LabelAverageSubtraction::LabelAverageSubtraction(DataRoles::LabelRole role, DataReduction* reduction)
    : DataReductionStep(reduction)
    , m_role(role)
{
}

DataRoles::LabelRole LabelAverageSubtraction::labelRole() const
{
    return m_role;
}

void LabelAverageSubtraction::apply()
{
    DataReduction* reduction = dataReduction();
    // The mean is taken once, before any row changes, so reducing the control's own wells does not
    // shift it.
    const Average average = this->average(m_role);
    if (!reduction || !average.found) {
        return;
    }
    for (int row = 0; row < reduction->rowCount(); ++row) {
        const QModelIndex index = reduction->index(row);
        bool numeric = false;
        const double value = reduction->data(index, DataRoles::MeasuredQuantityRole).toDouble(&numeric);
        // Wells without a number are skipped; for example, a mean of 0.05 turns 0.85 into 0.80.
        if (numeric) {
            reduction->setData(index, value - average.value, DataRoles::MeasuredQuantityRole);
        }
    }
}
