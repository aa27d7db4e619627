/*
 * Holds the part every reduction step shares: an enabled switch that notifies only on a real
 * change, and a helper that averages the reduction's current MeasuredQuantityRole over the wells a
 * control table is assigned to on the plate.
 */
#include "data/datareductionstep.h"

#include "data/datacollectionmodel.h"
#include "data/datareduction.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "data/readings.h"

#include <limits>

DataReductionStep::DataReductionStep(DataReduction* reduction)
    : QObject(reduction)
{
}

DataReductionStep::~DataReductionStep() = default;

bool DataReductionStep::isEnabled() const
{
    return m_enabled;
}

bool DataReductionStep::isAvailable() const
{
    return true;
}

DataReduction* DataReductionStep::dataReduction() const
{
    // Null when the step has no parent or its parent is not a DataReduction; average() then
    // reports not found.
    return qobject_cast<DataReduction*>(parent());
}

DataReductionStep::Average DataReductionStep::average(DataRoles::LabelRole role) const
{
    const DataReduction* reduction = dataReduction();
    if (!reduction) {
        return {};
    }
    const QSharedPointer<const Plate> plate = reduction->plate();
    if (!plate || !plate->layout()) {
        return {};
    }
    const QSharedPointer<const DataCollectionModel> source = reduction->source();
    const QSharedPointer<const DataModel> table = source ? source->oneLabelByRole(role) : nullptr;
    const QList<int> wells = plate->layout()->assignedIndices(table, -1);
    if (wells.isEmpty()) {
        return {};
    }
    const auto mean = meanReading(*reduction, wells, DataRoles::MeasuredQuantityRole);
    // A missing mean becomes NaN with found set, so subtracting it turns every numeric well into
    // NaN instead of leaving the well unchanged.
    return {mean.value_or(std::numeric_limits<double>::quiet_NaN()), true};
}

void DataReductionStep::setEnabled(bool enabled)
{
    // Setting the same value emits nothing, so it triggers no recompute.
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void DataReductionStep::enable()
{
    setEnabled(true);
}

void DataReductionStep::disable()
{
    setEnabled(false);
}
