#pragma once

#include "tables/compoundtablefunctorcolumn.h"
#include "tables/compoundtablemodel.h"

#include <QSharedPointer>

#include <functional>
#include <memory>

class Classification;
class DataCollectionModel;
class DataModel;
class Plate;
class QualitativeTableModelPrivate;
class TableClassifier;

// Base of the two result tables of a qualitative evaluation (controls and
// samples). Binds the plate, its data collection and the classification the
// cells read, and resets the whole table 1 ms after the last change of any of
// them, so a burst of changes ends in one reset. The %B0 columns follow the
// plate's B/B0 conversion step. GUI thread only.
class QualitativeTableModel : public CompoundTableModel
{
    Q_OBJECT

public:
    QualitativeTableModel();
    ~QualitativeTableModel() override;

    // A null plate leaves the table unbound and the %B0 columns as they are.
    void setPlate(QSharedPointer<Plate> plate);
    QSharedPointer<Plate> plate() const;
    void setClassification(QSharedPointer<Classification> classification);
    QSharedPointer<Classification> classification() const;
    void setDataCollectionModel(QSharedPointer<DataCollectionModel> model);
    QSharedPointer<DataCollectionModel> dataCollectionModel() const;
    // The first plate-blank control of the data collection; null when none.
    QSharedPointer<DataModel> blanksModel() const;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    // The base's content plus the uuids of "plate", "classification" and "dataCollectionModel".
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    // Restarts the 1 ms refresh timer.
    virtual void refresh();

protected:
    // Where the cells of one table row read their values: the wells the plate
    // layout assigns to `row` of `model` (every row for -1), by `valueRole`.
    struct RowSource
    {
        QSharedPointer<DataModel> model;
        int row = -1;
        int valueRole = 0;
    };
    using RowSourceFunction = std::function<RowSource(int tableRow)>;

    // The columns both qualitative tables show, in display order.
    struct SharedColumns
    {
        QSharedPointer<CompoundTableFunctorColumn> wells;
        QSharedPointer<CompoundTableFunctorColumn> measuredQuantities;
        QSharedPointer<CompoundTableFunctorColumn> mean;
        QSharedPointer<CompoundTableFunctorColumn> variation;
        QSharedPointer<CompoundTableFunctorColumn> inputValue;
        QSharedPointer<CompoundTableFunctorColumn> result;
    };

    // For the subclass constructors, which append the columns and put them in
    // groups. With `sourceRequired` a row without source model is empty in
    // every one of these columns; otherwise it has no wells and no values.
    SharedColumns makeSharedColumns(RowSourceFunction source, bool sourceRequired);

    // The bound classification as the cells ask it; null without one or when
    // the classification does not offer the table interface.
    TableClassifier* classifier() const;

private:
    const std::unique_ptr<QualitativeTableModelPrivate> d;
    friend class QualitativeTableModelPrivate;
};
