/*
 * Turns well values into readings and sorts each well of a group into read, unread or undefined,
 * then averages only the read wells. A value that is no number or is NaN is not a reading;
 * wellReading combines the raw reading with the value for the asked role, and GroupReadings stores
 * one value and one state per well in the order given. mean refuses any group holding an undefined
 * well.
 */
#include "data/readings.h"

#include "data/dataroles.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

std::optional<double> readingOf(const QVariant& value)
{
    bool number = false;
    const double reading = value.toDouble(&number);
    if (!number || std::isnan(reading)) {
        return std::nullopt;
    }
    return reading;
}

// Raw 0.8 with value 1.2 gives Read; raw 0.8 with an invalid or NaN value gives Undefined; a raw
// NaN gives Unread whatever the value.
WellReading wellReading(const QVariant& raw, const QVariant& value)
{
    const bool hasValue = readingOf(value).has_value();
    if (!raw.isValid()) {
        return hasValue ? WellReading::Read : WellReading::Unread;
    }
    if (!readingOf(raw)) {
        return WellReading::Unread;
    }
    return hasValue ? WellReading::Read : WellReading::Undefined;
}

// Only Read or Unread arise here, never Undefined, and m_wells stays empty.
GroupReadings::GroupReadings(std::vector<double> values)
    : m_values(std::move(values))
{
    m_states.reserve(m_values.size());
    for (double value : m_values) {
        m_states.push_back(std::isnan(value) ? WellReading::Unread : WellReading::Read);
    }
}

GroupReadings::GroupReadings(const QAbstractItemModel& model, const QList<int>& wells, int role)
    : m_wells(wells)
{
    m_values.reserve(size_t(wells.size()));
    m_states.reserve(size_t(wells.size()));
    for (int well : wells) {
        const QModelIndex index = model.index(well, 0);
        const QVariant value = model.data(index, role);
        // When the role asked is the raw one, its value is the raw reading and is not fetched
        // twice.
        const QVariant raw = role == DataRoles::RawMeasuredQuantityRole
                                 ? value
                                 : model.data(index, DataRoles::RawMeasuredQuantityRole);
        // The values vector keeps one entry per well, NaN where none, so it stays index-aligned
        // with the states.
        m_values.push_back(readingOf(value).value_or(std::numeric_limits<double>::quiet_NaN()));
        m_states.push_back(wellReading(raw, value));
    }
}

std::vector<double> GroupReadings::read() const
{
    std::vector<double> values;
    values.reserve(m_values.size());
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (m_states.at(i) == WellReading::Read) {
            values.push_back(m_values.at(i));
        }
    }
    return values;
}

std::size_t GroupReadings::readCount() const
{
    return std::size_t(std::count(m_states.cbegin(), m_states.cend(), WellReading::Read));
}

// An empty group gives false; a single Read or Undefined well makes it false too.
bool GroupReadings::noneRead() const
{
    return !m_states.empty() && std::all_of(m_states.cbegin(), m_states.cend(),
                                            [](WellReading state) { return state == WellReading::Unread; });
}

bool GroupReadings::undefined() const
{
    return std::find(m_states.cbegin(), m_states.cend(), WellReading::Undefined) != m_states.cend();
}

QList<int> GroupReadings::wells(WellReading state) const
{
    QList<int> found;
    // Bounded by both lists, so a group built from values alone, with no wells, yields an empty
    // list.
    for (int i = 0; i < m_wells.size() && std::size_t(i) < m_states.size(); ++i) {
        if (m_states.at(std::size_t(i)) == state) {
            found << m_wells.at(i);
        }
    }
    return found;
}

std::optional<double> GroupReadings::mean() const
{
    const std::vector<double> values = read();
    // Values 1.0 and 3.0 with one unread well give 2.0; the same with one undefined well give
    // none.
    if (values.empty() || undefined()) {
        return std::nullopt;
    }
    return std::accumulate(values.cbegin(), values.cend(), 0.0) / double(values.size());
}

std::optional<double> meanReading(const QAbstractItemModel& model, const QList<int>& wells, int role)
{
    return GroupReadings(model, wells, role).mean();
}
