#pragma once

#include "data/datamodel.h"
#include "data/datareductionstep.h"

#include <QList>
#include <QScopedPointer>
#include <QSharedPointer>

class DataCollectionModel;
class DataReductionPrivate;
class Plate;

// The reduced values of a plate's shown measurement, one row per well:
// MeasuredQuantityRole starts as the raw value and is corrected by the enabled
// steps in order; PercentB0Role holds the %B0 value. Which wells are controls
// comes from the plate's layout and the label tables of the source collection.
// Inert until both the plate and the source are set. Only the steps' enabled
// flags are stored; the rows are recomputed.
class DataReduction : public DataModel
{
    Q_OBJECT

public:
    DataReduction();
    ~DataReduction() override;

    // Held weakly: null once the plate is gone.
    QSharedPointer<const Plate> plate() const;
    void setPlate(QSharedPointer<const Plate> plate);
    QSharedPointer<const DataCollectionModel> source() const;
    void setSource(QSharedPointer<const DataCollectionModel> source);

    // Takes ownership (QObject parent) and recomputes.
    void addStep(DataReductionStep* step);
    // Null outside the list.
    Q_INVOKABLE DataReductionStep* step(int stepId) const;
    QList<DataReductionStep*> steps() const;
    // The wells of the controls whose mean an enabled step subtracts and none of which has a
    // reading: while there are any, no well has a reduced value.
    QList<int> subtractedWellsWithoutReading() const;
    // Switches the steps as a stored list of switches says, in list order; a shorter list leaves
    // the later steps as they are. An element that is no switch leaves its step as it is and is
    // named in the context's losses as the member `key` of `owner`.
    void applyStoredSwitches(UnserializationHelper& context, const QJsonValue& switches,
                             const Serializeable& owner, const QString& key);
    // Deletes the steps later; does not recompute.
    void clearSteps();

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    void update();

private:
    QScopedPointer<DataReductionPrivate> d;
};
