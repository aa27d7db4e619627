#pragma once

#include "resulttablesupport.h"

#include <QObject>

namespace tabletest {

enum LabelsColumn
{
    LIndex,
    LIdentifier,
    LWells,
    LMeasured,
    LMean,
    LVariation,
    LInput,
    LResult,
    LConcentrationCv,
    LConcentration,
};

enum SamplesColumn
{
    SIndex,
    SIdentifier,
    SWells,
    SMeasured,
    SMean,
    SVariation,
    SInput,
    SResult,
};

// Three controls with wells, one without, and three samples (the last without
// a well). The plate-blank subtraction is on, so measured and raw values differ.
struct QualitativeBench
{
    QSharedPointer<DataModel> blank =
        DataModel::createLabel("PB", "Plate Blank", DataRoles::PlateBlankLabelRole);
    QSharedPointer<DataModel> negative =
        DataModel::createLabel("NC", "Negative Control", DataRoles::NegativeControlLabelRole);
    QSharedPointer<DataModel> positive =
        DataModel::createLabel("PC", "Positive Control", DataRoles::PositiveControlLabelRole);
    QSharedPointer<DataModel> custom = DataModel::createLabel("X", "Custom", DataRoles::UserLabelRole);
    QSharedPointer<DataModel> samples = new_shared<DataModel>(DataModel::Unknown);
    PlateBench bench;
    QSharedPointer<TestClassification> classification = QSharedPointer<TestClassification>::create();

    QualitativeBench()
    {
        samples->insertRows(0, 3);
        for (int row = 0; row < 3; ++row) {
            samples->setData(samples->index(row), QStringLiteral("S%1").arg(row + 1),
                             DataRoles::LongNameRole);
        }
        bench = makePlate({blank, negative, custom, positive, samples},
                          {{blank, 0, 0.5},
                           {blank, 0, 1.5},
                           {negative, 0, 1.2},
                           {negative, 0, 1.4},
                           {positive, 0, 2.0},
                           {samples, 0, 1.1},
                           {samples, 0, 1.2},
                           {samples, 0, 1.3},
                           {samples, 1, 1.0},
                           {nullptr, 0, 0.0}},
                          Measurement::Absorbance, {Plate::PlateBlankSubtractionStep});
    }

    template<typename Table>
    void bind(Table& table)
    {
        table.setPlate(bench.plate);
        table.setDataCollectionModel(bench.tables);
        table.setClassification(classification);
        table.refresh();
    }
};

} // namespace tabletest

// The cells, headers and column groups of the controls' and the samples' tables in
// tst_qualitativetables.cpp; how their rows follow what they are bound to, and how
// the bindings are stored, in tst_qualitativetables_binding.cpp.
class TestQualitativeTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headers();
    void titlesFollowTheCurrentMeasurement();
    void labelsCells_data();
    void labelsCells();
    void samplesCells_data();
    void samplesCells();
    void classificationStates_data();
    void classificationStates();
    void outOfRangeReading();
    void unboundTablesAreEmpty();
    void oneResetPerBurst();
    void rowsFollowTheLayoutAtTheNextReset();
    void samplesRowsFollowTheSamplesTable();
    void groups();
    void b0StepAnnouncesHeaders();
    void storedContent();
    void olderVersions();
};
