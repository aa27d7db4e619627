/*
 * Builds a one-row test plate for data-reduction checks. It creates a sample table and one label
 * table per control kind, gathers them in one DataCollectionModel, and ties each well to a table
 * row through the layout. The reduction is given its steps, source and plate before a single
 * absorbance measurement is appended and made current. Bench keeps the plate, the collection and
 * the sample table alive, and reduced reads one well's role from the layout's aggregate model.
 * Every model on that path is watched by a QAbstractItemModelTester.
 */
#pragma once

#include "datatestsupport.h"

#include <QDateTime>

namespace datatest {

// What a well holds in a test plate: a sample, one of the controls, or nothing.
inline constexpr int SampleWell = -1;
// Both markers are negative. Any other value in wells is a control kind, passed to
// DataRoles::LabelRole.
inline constexpr int EmptyWell = -2;

struct Bench
{
    QSharedPointer<Plate> plate;
    QSharedPointer<DataCollectionModel> tables;
    QSharedPointer<DataModel> samples;

    // The plate has one row, so well is also the column index.
    QVariant reduced(int well, int role = DataRoles::MeasuredQuantityRole) const
    {
        const QSharedPointer<AggregateModel> wells = plate->layout()->model();
        return wells->data(wells->index(well), role);
    }
};

// A plate of one row with a well per value, its layout given by `wells`, and the
// values as its one shown measurement. The reduction's steps are set as `steps`.
inline Bench makeBench(const QList<double>& values, const QList<int>& wells, const QList<bool>& steps)
{
    Bench bench;
    bench.plate = new_shared<Plate>();
    bench.tables = new_shared<DataCollectionModel>();
    bench.samples = new_shared<DataModel>(DataModel::Unknown);
    bench.samples->setName(QStringLiteral("Sample"));
    bench.tables->append(bench.samples);
    bench.plate->setLayout(new_shared<PlateWellData>(1, int(values.size())));
    QHash<int, QSharedPointer<DataModel>> labels;
    for (int i = 0; i < wells.size(); ++i) {
        const int kind = wells.at(i);
        if (kind == SampleWell) {
            // Sample well i reads sample row i. For example, wells {-1, -2, -1} assign rows 0 and
            // 2 and leave well 1 empty.
            bench.plate->layout()->assign(i, bench.samples, i);
        } else if (kind != EmptyWell) {
            // A label table is built the first time its kind appears and is shared by every well
            // of that kind. Kind 2 is named L2, and each of its wells reads the table's single row
            // 0.
            if (!labels.contains(kind)) {
                labels.insert(kind,
                              DataModel::createLabel(QStringLiteral("L%1").arg(kind), QStringLiteral("Label"),
                                                     DataRoles::LabelRole(kind)));
                bench.tables->append(labels.value(kind));
            }
            bench.plate->layout()->assign(i, labels.value(kind), 0);
        }
    }
    QSharedPointer<DataReduction> reduction = bench.plate->dataReduction();
    // Each tester is parented to the model it watches, so it lives as long as that model. The
    // testers are attached before the steps, source and measurement change the models.
    for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
             bench.plate->layout()->model().data(), bench.plate->currentMeasurementModel().data(),
             reduction.data(), bench.plate->measurements().data(), bench.tables.data()}) {
        watch(model, model);
    }
    for (int j = 0; j < steps.size(); ++j) {
        reduction->step(j)->setEnabled(steps.at(j));
    }
    // Source and plate are set before the measurement is appended and made current, so the
    // reduction is already wired when the values arrive.
    reduction->setSource(bench.tables);
    reduction->setPlate(bench.plate);
    bench.plate->startMeasurements();
    bench.plate->measurements()->append(new_shared<Measurement>(values, QDateTime::currentDateTime(),
                                                                Measurement::Absorbance, Measurement::Auto));
    bench.plate->setCurrentMeasurementIndex(0);
    return bench;
}

// A luminescence measurement that is not added to any plate; callers append it themselves.
inline QSharedPointer<Measurement> measurement(const QList<double>& values)
{
    return new_shared<Measurement>(values, QDateTime::currentDateTime(), Measurement::Luminescence,
                                   Measurement::Auto);
}

} // namespace datatest
