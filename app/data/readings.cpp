#include "data/readings.h"

#include <QAbstractItemModel>

#include <cmath>

std::optional<double> readingOf(const QVariant& value)
{
    bool number = false;
    const double reading = value.toDouble(&number);
    if (!number || std::isnan(reading)) {
        return std::nullopt;
    }
    return reading;
}

std::optional<double> meanReading(const QAbstractItemModel& model, const QList<int>& wells, int role)
{
    double sum = 0.0;
    int count = 0;
    for (int well : wells) {
        if (const auto reading = readingOf(model.data(model.index(well, 0), role))) {
            sum += *reading;
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return sum / count;
}
