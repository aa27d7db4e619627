#pragma once

// A workspace as a long kinetic series leaves it: one plate with many
// luminescence readouts. Shared by the crash-safety test and the benchmarks.

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "serialization/factories.h"
#include "workspace/workspace.h"

#include <QDateTime>

namespace largeworkspace {

// Value of one well in one readout: distinct per readout and well, so that a
// mixed-up or cut-off series shows.
inline double value(int readout, int well)
{
    return 1000.0 + readout * 96 + well + 0.25;
}

inline QSharedPointer<Workspace> kineticWorkspace(int readouts, const QString& name)
{
    auto workspace = new_shared<Workspace>();
    workspace->setName(name);
    auto plate = new_shared<Plate>();
    plate->setName(QStringLiteral("Kinetic plate"));
    plate->startMeasurements();
    const QDateTime start(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    QList<QSharedPointer<Measurement>> series;
    for (int readout = 0; readout < readouts; ++readout) {
        QList<double> values;
        for (int well = 0; well < 96; ++well) {
            values << value(readout, well);
        }
        series << new_shared<Measurement>(values, start.addSecs(30 * readout), Measurement::Luminescence,
                                          Measurement::RLU);
    }
    for (const auto& measurement : series) {
        plate->measurements()->append(measurement);
    }
    workspace->addPlate(plate);
    return workspace;
}

// Readouts of the workspace's first plate whose values are those kineticWorkspace()
// gave them, or -1 when any value differs.
inline int intactReadouts(const QSharedPointer<Workspace>& workspace)
{
    const auto plate = workspace && workspace->plates() ? workspace->plates()->first() : nullptr;
    if (!plate || !plate->measurements()) {
        return -1;
    }
    const auto series = plate->measurements()->measurements();
    for (int readout = 0; readout < series.size(); ++readout) {
        const QList<double> values = series.at(readout)->values();
        if (values.size() != 96) {
            return -1;
        }
        for (int well = 0; well < 96; ++well) {
            if (values.at(well) != value(readout, well)) {
                return -1;
            }
        }
    }
    return series.size();
}

} // namespace largeworkspace
