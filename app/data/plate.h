#pragma once

#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/platewelldata.h"
#include "serialization/serializeable.h"

#include <QDateTime>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

class PlatePrivate;

// A microplate: its name, layout, the measurements taken of it in named slots
// (one MeasurementModel per slot; one current slot and one current measurement
// in it), the measured table that holds the shown measurement well by well, and
// its data reduction. Every well of the layout shows the measured table's
// measurement roles and the reduction's values.
//
// Hand it out as a shared pointer (new_shared): the data reduction gets the
// plate from its shared-pointer link once the event loop has run after
// construction, or when the plate is read. Main thread only.
class Plate : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(PlateWellData* layout READ layoutObject NOTIFY layoutChanged)
    Q_PROPERTY(MeasurementModel* measurements READ measurementsObject NOTIFY measurementsChanged)
    Q_PROPERTY(DataReduction* dataReduction READ dataReductionObject CONSTANT)
    Q_PROPERTY(
        Measurement* currentMeasurement READ currentMeasurementObject NOTIFY currentMeasurementIndexChanged)
    Q_PROPERTY(int currentMeasurementIndex READ currentMeasurementIndex WRITE setCurrentMeasurementIndex
                   NOTIFY currentMeasurementIndexChanged)
    Q_PROPERTY(int currentMeasurementSlot READ currentMeasurementSlot WRITE setCurrentMeasurementSlot NOTIFY
                   currentMeasurementSlotChanged)
    Q_PROPERTY(QStringList slotNames READ slotNames NOTIFY slotNamesChanged)

public:
    // Positions of the steps the plate adds to its data reduction.
    enum ReductionStepId
    {
        PlateBlankSubtractionStep = 0,
        NSBSubtractionStep = 1,
        S0SubtractionStep = 2,
        BB0ConversionStep = 3,
    };
    Q_ENUM(ReductionStepId)

    // The name of the one slot of a single-channel run.
    static const QString defaultSlotName;
    // The roles a well takes from the measured table.
    static const QVector<int> measurementRoles;

    explicit Plate(QObject* parent = nullptr);
    ~Plate() override;

    QString name() const;
    // May be null only when someone set a null layout.
    QSharedPointer<PlateWellData> layout() const;

    QSharedPointer<MeasurementModel> measurements() const;
    QSharedPointer<MeasurementModel> measurementsForSlot(int index) const;
    QSharedPointer<MeasurementModel> measurementsForSlot(const QString& name) const;
    QSharedPointer<Measurement> currentMeasurement() const;
    int currentMeasurementIndex() const;
    int currentMeasurementSlot() const;
    QString currentMeasurementSlotName() const;
    QStringList slotNames() const;

    // The shown measurement, one row per well. Curves and classifications write
    // their per-well results into it.
    QSharedPointer<DataModel> currentMeasurementModel() const;
    QSharedPointer<DataReduction> dataReduction() const;

    // `start` is the lists' reference of the time offsets; the current date and time when
    // it is invalid.
    void startMeasurements(const QDateTime& start = QDateTime());
    // One slot per name; the lists keep their measurements.
    void startMeasurementsForSlots(const QStringList& names, const QDateTime& start = QDateTime());
    void clearMeasurements();
    void clear();
    // Reduces the current values again: for tables whose kind or role changed without a
    // change of the wells (a load mending them).
    void reduceAgain();

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    void setName(const QString& name);
    // Renaming works on named slots only; other positions are ignored.
    void setSlotName(int index, const QString& name);
    void setCurrentSlotName(const QString& name);
    void setLayout(QSharedPointer<PlateWellData> layout);
    // Not range-checked: an index outside the list shows no measurement.
    void setCurrentMeasurementIndex(int index);
    void setCurrentMeasurementSlot(int slot);
    void setCurrentMeasurementSlot(const QString& name);

signals:
    void nameChanged(const QString& name);
    void layoutChanged(PlateWellData* layout);
    void measurementsChanged();
    // A measurement was added to or removed from one of the slots.
    void resultsChanged();
    void currentMeasurementIndexChanged(int index);
    void currentMeasurementSlotChanged(int slot);
    void slotNamesChanged();

private:
    PlateWellData* layoutObject() const;
    MeasurementModel* measurementsObject() const;
    DataReduction* dataReductionObject() const;
    Measurement* currentMeasurementObject() const;

    QScopedPointer<PlatePrivate> d;
    friend class PlatePrivate;
};
