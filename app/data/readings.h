#pragma once

#include <QList>
#include <QVariant>

#include <optional>

class QAbstractItemModel;

// A reading is a well's value that is a number. A NaN stands for a well the reader did not read:
// a readout stores one for every well that was not assigned at that moment, and a well assigned
// afterwards keeps it until the plate is read again. An invalid value is a well of a plate
// without a measurement.
std::optional<double> readingOf(const QVariant& value);

// The mean of the readings of the wells, each read from column 0 of the model for the role; a
// well without a reading counts in no mean. None when no well has a reading.
std::optional<double> meanReading(const QAbstractItemModel& model, const QList<int>& wells, int role);
