/*
 * Turns each well's measured quantity into a percentage of the B0 wells' average, and records on
 * every run whether the plate has such wells.
 */
#include "data/bb0conversion.h"

#include "data/datareduction.h"

BB0Conversion::BB0Conversion(DataReduction* reduction)
    : DataReductionStep(reduction)
{
}

bool BB0Conversion::isAvailable() const
{
    return m_available;
}

void BB0Conversion::setAvailable(bool available)
{
    if (m_available == available) {
        return;
    }
    m_available = available;
    emit availableChanged(available);
}

void BB0Conversion::apply()
{
    const Average b0 = average(DataRoles::B0LabelRole);
    // Availability is set from this run's search, so a plate that loses its B0 wells turns the
    // step off here, before any row is touched.
    setAvailable(b0.found);
    DataReduction* reduction = dataReduction();
    if (!isAvailable() || !reduction) {
        return;
    }
    for (int row = 0; row < reduction->rowCount(); ++row) {
        const QModelIndex index = reduction->index(row);
        // A B0 average of 0 gives infinite or NaN percentages, as the arithmetic has it.
        const double value = reduction->data(index, DataRoles::MeasuredQuantityRole).toDouble();
        // Example: a well measuring 450 against a B0 average of 900 gets 50.
        reduction->setData(index, value / b0.value * 100.0, DataRoles::PercentB0Role);
    }
}
