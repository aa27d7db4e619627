#pragma once

#include <QList>
#include <QVariant>

#include <optional>
#include <vector>

class QAbstractItemModel;

// A reading is a well's value that is a number. A NaN stands for a well the reader did not read:
// a readout stores one for every well that was not assigned at that moment, and a well assigned
// afterwards keeps it until the plate is read again. An invalid value is a well of a plate
// without a measurement.
std::optional<double> readingOf(const QVariant& value);

// How a well stands for a value taken from its reading (the reading itself, a blank-subtracted
// value, a concentration). A well without a reading is left out of its group; a well that was
// read but whose value cannot be computed (beyond or below the curve, a failed fit, a subtracted
// control without a reading) leaves its group without a value, since a mean without it would
// stand for readings that were taken.
enum class WellReading
{
    Read,
    Unread,
    Undefined,
};

// The one rule: `raw` is the well's reading, `value` its value for the role asked. A well
// without a raw reading role (a model of derived values only) counts as read when its value is
// a number and as unread otherwise.
WellReading wellReading(const QVariant& raw, const QVariant& value);

// The wells of one group (the replicates of a sample, standard or control) with their values for
// one role, in the order given.
class GroupReadings
{
public:
    GroupReadings() = default;
    // Values without their readings: a NaN is a well without a reading.
    GroupReadings(std::vector<double> values); // NOLINT: a list of values is such a group
    GroupReadings(const QAbstractItemModel& model, const QList<int>& wells, int role);

    // Per well, NaN where the value is no number.
    const std::vector<double>& values() const { return m_values; }
    const std::vector<WellReading>& states() const { return m_states; }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }

    // The values of the wells that were read and have one.
    std::vector<double> read() const;
    std::size_t readCount() const;
    bool noneRead() const;
    // A well was read but its value cannot be computed.
    bool undefined() const;
    // Of the wells given to the model constructor.
    QList<int> wells(WellReading state) const;
    // The mean of the read wells; none when none was read or one of them has no value.
    std::optional<double> mean() const;

private:
    QList<int> m_wells;
    std::vector<double> m_values;
    std::vector<WellReading> m_states;
};

// The mean of the wells' values for the role, read from column 0 of the model (see GroupReadings).
std::optional<double> meanReading(const QAbstractItemModel& model, const QList<int>& wells, int role);
