/*
 * Tests for Plate, which keeps one measurement list per slot with optional slot names, a current
 * slot and index, a PlateWellData layout and a DataReduction. The layout's aggregate wells model
 * reads the current measurement model and the reduction, so selecting a slot or an index changes
 * what the wells show. Other slots cover signal counts on selection, serialization with and
 * without measurement data, reading stored versions 1 to 5 into version 5, refusal of damaged or
 * newer documents, and PlateModel as a list of plates. Reading needs an UnserializationHelper
 * context whose finalize runs after every related object has been unserialized.
 */
#include "data/bb0conversion.h"
#include "data/labelaveragesubtraction.h"
#include "platebench.h"
#include "testtime.h"

#include <QSignalSpy>

using namespace datatest;

class TestPlate : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls initTestCase once before any other slot, so the types registered here are in
    // place for every test.
    void initTestCase();

    void newPlate();
    void slotBeyondTheLists();
    void slotSelectionLimitsTheIndex();
    void startingRuns();
    void shownMeasurementReachesTheWells();
    void indexOutsideTheList();
    void layoutReplacement();

    void roundTrip_data();
    void roundTrip();
    void storedVersions_data();
    void storedVersions();
    void unknownWavelengthKeepsFirstSlot();
    void damagedPlateIsRefused();

    void plateModel();
};

void TestPlate::initTestCase()
{
    registerDataTypes();
}

void TestPlate::newPlate()
{
    // A new plate has one slot named "<default>" and an empty list, so index 0 points at no
    // measurement.
    QSharedPointer<Plate> plate = new_shared<Plate>();
    QCOMPARE(plate->slotNames(), QStringList{QStringLiteral("<default>")});
    QCOMPARE(plate->currentMeasurementSlot(), 0);
    QCOMPARE(plate->currentMeasurementIndex(), 0);
    QVERIFY(plate->currentMeasurement().isNull());
    QVERIFY(plate->measurements());
    QCOMPARE(plate->currentMeasurementModel()->name(), QStringLiteral("<measurement>"));
    QCOMPARE(plate->currentMeasurementModel()->type(), DataModel::Measured);
    QCOMPARE(plate->layout()->rows(), 0);

    const QSharedPointer<DataReduction> reduction = plate->dataReduction();
    QCOMPARE(reduction->name(), QStringLiteral("<data_reduction>"));
    // The four steps are three label-average subtractions, in the order of the list below, then
    // the BB0 conversion at Plate::BB0ConversionStep.
    QCOMPARE(reduction->steps().size(), 4);
    const QList<DataRoles::LabelRole> subtracted{DataRoles::PlateBlankLabelRole,
                                                 DataRoles::NSBControlLabelRole, DataRoles::S0LabelRole};
    for (int j = 0; j < 3; ++j) {
        auto* step = qobject_cast<LabelAverageSubtraction*>(reduction->step(j));
        QVERIFY(step);
        QCOMPARE(step->labelRole(), subtracted.at(j));
        QVERIFY(step->isEnabled());
        QCOMPARE(step->dataReduction(), reduction.data());
    }
    QVERIFY(qobject_cast<BB0Conversion*>(reduction->step(Plate::BB0ConversionStep)));
    // The BB0 conversion is present but not available on a new plate.
    QVERIFY(!reduction->step(Plate::BB0ConversionStep)->isAvailable());
    // Indexes outside 0..3 give a null step rather than failing.
    QVERIFY(!reduction->step(4));
    QVERIFY(!reduction->step(-1));

    // The reduction learns its plate once the plate is in its shared pointer.
    QVERIFY(reduction->plate().isNull());
    // The plate link is set later, not during construction, so the comparison is retried until
    // waitBound runs out.
    QTRY_COMPARE_WITH_TIMEOUT(reduction->plate(), QSharedPointer<const Plate>(plate), qel::test::waitBound());

    // The reduction does not keep its plate alive.
    QWeakPointer<Plate> weak = plate;
    // Dropping the only strong reference destroys the plate; the weak pointer proves the reduction
    // held no strong one.
    plate.clear();
    QVERIFY(weak.isNull());
    QVERIFY(reduction->plate().isNull());
}

void TestPlate::slotBeyondTheLists()
{
    QSharedPointer<Plate> plate = new_shared<Plate>();
    QSignalSpy slotSpy(plate.data(), &Plate::currentMeasurementSlotChanged);
    QSignalSpy listSpy(plate.data(), &Plate::measurementsChanged);
    // Selecting slot 3 past the single name creates lists up to that slot, so slot 3 has a list
    // and slot 4 does not; the slot has no name, hence the empty name.
    plate->setCurrentMeasurementSlot(3);
    QCOMPARE(plate->currentMeasurementSlot(), 3);
    QVERIFY(plate->measurementsForSlot(3));
    QVERIFY(plate->measurementsForSlot(4).isNull());
    QVERIFY(plate->measurementsForSlot(-1).isNull());
    QCOMPARE(plate->currentMeasurementSlotName(), QString());
    QCOMPARE(plate->currentMeasurementIndex(), 0);
    // Selecting the new slot emits each signal once.
    QCOMPARE(slotSpy.count(), 1);
    QCOMPARE(listSpy.count(), 1);
    // Reselecting the current slot, a negative slot or an unknown name changes nothing and emits
    // nothing, so the count stays at 1.
    plate->setCurrentMeasurementSlot(3);
    plate->setCurrentMeasurementSlot(-2);
    plate->setCurrentMeasurementSlot(QStringLiteral("no such slot"));
    QCOMPARE(slotSpy.count(), 1);
    // Renaming a slot that has no name is ignored.
    QSignalSpy namesSpy(plate.data(), &Plate::slotNamesChanged);
    plate->setCurrentSlotName(QStringLiteral("x"));
    QCOMPARE(namesSpy.count(), 0);
    plate->setCurrentMeasurementSlot(QStringLiteral("<default>"));
    QCOMPARE(plate->currentMeasurementSlot(), 0);
    // Renaming the current named slot replaces its name and emits slotNamesChanged once.
    plate->setCurrentSlotName(QStringLiteral("450"));
    QCOMPARE(plate->slotNames(), QStringList{QStringLiteral("450")});
    QCOMPARE(namesSpy.count(), 1);
}

void TestPlate::slotSelectionLimitsTheIndex()
{
    QSharedPointer<Plate> plate = new_shared<Plate>();
    QSignalSpy namesSpy(plate.data(), &Plate::slotNamesChanged);
    // Setting both names emits slotNamesChanged once, not once per name.
    plate->startMeasurementsForSlots({QStringLiteral("450"), QStringLiteral("620")});
    QCOMPARE(namesSpy.count(), 1);
    for (int i = 0; i < 5; ++i) {
        plate->measurementsForSlot(0)->append(measurement({double(i)}));
    }
    plate->measurementsForSlot(QStringLiteral("620"))->append(measurement({10.0}));
    plate->measurementsForSlot(QStringLiteral("620"))->append(measurement({11.0}));
    // Index 4 is valid in slot 0, which holds five measurements.
    plate->setCurrentMeasurementIndex(4);
    QCOMPARE(plate->currentMeasurement()->values().first(), 4.0);
    plate->setCurrentMeasurementSlot(QStringLiteral("620"));
    // The "620" list holds only two, so switching slots clamps the index to its last entry, 1.
    QCOMPARE(plate->currentMeasurementIndex(), 1);
    QCOMPARE(plate->currentMeasurement()->values().first(), 11.0);
    QCOMPARE(plate->currentMeasurementSlotName(), QStringLiteral("620"));
    // measurements() returns the current slot's list.
    QCOMPARE(plate->measurements(), plate->measurementsForSlot(1));

    // Clearing returns to slot 0 and empties the lists but keeps the slot names.
    plate->clearMeasurements();
    QCOMPARE(plate->currentMeasurementSlot(), 0);
    QCOMPARE(plate->measurementsForSlot(1)->count(), 0);
    QCOMPARE(plate->slotNames().size(), 2);
}

void TestPlate::startingRuns()
{
    QSharedPointer<Plate> plate = new_shared<Plate>();
    QSignalSpy namesSpy(plate.data(), &Plate::slotNamesChanged);
    QSignalSpy slotSpy(plate.data(), &Plate::currentMeasurementSlotChanged);
    // An empty name list changes nothing and emits no signal.
    plate->startMeasurementsForSlots({});
    QCOMPARE(namesSpy.count(), 0);
    QCOMPARE(slotSpy.count(), 0);
    plate->setCurrentMeasurementSlot(2);
    plate->measurements()->append(measurement({1.0}));
    slotSpy.clear();
    // startMeasurements returns to slot 0 and emits the slot change once.
    plate->startMeasurements();
    QCOMPARE(plate->currentMeasurementSlot(), 0);
    QCOMPARE(slotSpy.count(), 1);
    // Every list, also those beyond the names, gets the start time; none is emptied.
    QVERIFY(plate->measurementsForSlot(2)->startTime().isValid());
    QCOMPARE(plate->measurementsForSlot(2)->count(), 1);
}

void TestPlate::shownMeasurementReachesTheWells()
{
    QSharedPointer<Plate> plate = new_shared<Plate>();
    // One row of three wells, matching the three values appended below.
    plate->setLayout(new_shared<PlateWellData>(1, 3));
    plate->startMeasurements();
    plate->measurements()->append(measurement({1.0, 2.0, 3.0}));
    // Appending alone does not show the measurement.
    QCOMPARE(plate->currentMeasurementModel()->rowCount(), 0);
    plate->setCurrentMeasurementIndex(0);
    const QSharedPointer<DataModel> measured = plate->currentMeasurementModel();
    // Once an index is set, the measured model has one row per value; row 2 holds the third value,
    // 3.0.
    QCOMPARE(measured->rowCount(), 3);
    QCOMPARE(measured->data(measured->index(2), DataRoles::RawMeasuredQuantityRole).toDouble(), 3.0);
    const QSharedPointer<AggregateModel> wells = plate->layout()->model();
    // Well 1 shows the second value, 2.0, with the unit "RLU".
    QCOMPARE(wells->data(wells->index(1), DataRoles::RawMeasuredQuantityRole).toDouble(), 2.0);
    QCOMPARE(wells->data(wells->index(1), DataRoles::MeasuredUnitRole).toString(), QStringLiteral("RLU"));

    // A curve writes its concentrations into the measured table; the wells show them.
    measured->setData(measured->index(0), 0.5, DataRoles::ConcentrationRole);
    QCOMPARE(wells->data(wells->index(0), DataRoles::DisplayConcentrationRole).toString(),
             QStringLiteral("0.5"));

    plate->measurements()->append(measurement({4.0, 5.0, 6.0}));
    // Appending a second measurement leaves the shown one in place until the index moves.
    QCOMPARE(measured->data(measured->index(2), DataRoles::RawMeasuredQuantityRole).toDouble(), 3.0);
    plate->setCurrentMeasurementIndex(1);
    // The same wells model now shows the second measurement, so well 2 reads 6.0.
    QCOMPARE(wells->data(wells->index(2), DataRoles::RawMeasuredQuantityRole).toDouble(), 6.0);
    QCOMPARE(plate->currentMeasurement()->values().last(), 6.0);
}

void TestPlate::indexOutsideTheList()
{
    QSharedPointer<Plate> plate = new_shared<Plate>();
    plate->setLayout(new_shared<PlateWellData>(1, 2));
    for (int i = 0; i < 3; ++i) {
        plate->measurements()->append(measurement({1.0, 2.0}));
    }
    // Index 7 is past the three measurements: nothing is current, yet the model keeps one row per
    // well with invalid data.
    plate->setCurrentMeasurementIndex(7);
    QVERIFY(plate->currentMeasurement().isNull());
    const QSharedPointer<DataModel> measured = plate->currentMeasurementModel();
    QCOMPARE(measured->rowCount(), 2);
    QVERIFY(!measured->data(measured->index(0), DataRoles::RawMeasuredQuantityRole).isValid());
    QVERIFY(!measured->data(measured->index(0), DataRoles::MeasuredUnitRole).isValid());
    plate->setCurrentMeasurementIndex(-1);
    // A negative index likewise leaves no current measurement.
    QVERIFY(plate->currentMeasurement().isNull());
}

void TestPlate::layoutReplacement()
{
    QSharedPointer<Plate> plate = new_shared<Plate>();
    const QSharedPointer<PlateWellData> layout = new_shared<PlateWellData>(1, 2);
    QSignalSpy spy(plate.data(), &Plate::layoutChanged);
    plate->setLayout(layout);
    plate->setLayout(layout);
    // Setting the same layout again emits nothing, so the spy counts one signal carrying the raw
    // layout pointer.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<PlateWellData*>(), layout.data());
    // Every role in Plate::measurementRoles is assigned to the current measurement model.
    for (int role : Plate::measurementRoles) {
        QCOMPARE(layout->assignedModel(1, role), plate->currentMeasurementModel());
    }
    // PercentB0Role is served by the data reduction, not by the measured model.
    QCOMPARE(layout->assignedModel(1, DataRoles::PercentB0Role),
             QSharedPointer<DataModel>(plate->dataReduction()));
    QCOMPARE(plate->property("layout").value<PlateWellData*>(), layout.data());
    QCOMPARE(plate->property("dataReduction").value<DataReduction*>(), plate->dataReduction().data());

    plate->clear();
    // clear leaves the layout's assignment pointing at the current measurement model.
    QCOMPARE(layout->assignedModel(1, DataRoles::RawMeasuredQuantityRole), plate->currentMeasurementModel());
}

void TestPlate::roundTrip_data()
{
    QTest::addColumn<bool>("withMeasurements");
    QTest::newRow("assay") << true;
    QTest::newRow("protocol") << false;
}

void TestPlate::roundTrip()
{
    QFETCH(bool, withMeasurements);
    // The fourth list holds one enabled flag per reduction step; steps 1 and 3 start disabled, as
    // the copy's steps 1 and 2 confirm.
    Bench bench = makeBench({0.30, 0.32, 1.00},
                            {DataRoles::PlateBlankLabelRole, DataRoles::PlateBlankLabelRole, SampleWell},
                            {true, false, true, false});
    bench.plate->setName(QStringLiteral("Plate A"));
    bench.plate->startMeasurementsForSlots({QStringLiteral("450"), QStringLiteral("620")});
    bench.plate->measurementsForSlot(1)->append(measurement({0.5, 0.5, 2.0}));
    bench.plate->setCurrentMeasurementSlot(1);
    bench.plate->setCurrentMeasurementIndex(0);

    // The protocol form clears only the MeasurementData bit, so the envelope's content has
    // "measurements" only in the assay form.
    const Serializeable::ContentFlags flags =
        withMeasurements
            ? Serializeable::ContentFlags(Serializeable::AllContent)
            : Serializeable::ContentFlags(Serializeable::AllContent & ~Serializeable::MeasurementData);
    const QJsonValue tables = bench.tables->serialize(flags);
    const QJsonValue envelope = bench.plate->serialize(flags);
    QCOMPARE(envelope[QStringLiteral("content")].toObject().contains(QStringLiteral("measurements")),
             withMeasurements);

    UnserializationHelper context;
    QSharedPointer<DataCollectionModel> tablesCopy;
    // The tables are read into the same context before the plate, and finalize runs after both;
    // the copy's reduction then has the tables copy as its source.
    Serializeable::unserialize<DataCollectionModel>(context, tables, flags, tablesCopy);
    QSharedPointer<Plate> copy;
    Serializeable::unserialize<Plate>(context, envelope, flags, copy);
    context.finalize();
    QVERIFY(copy);
    QCOMPARE(copy->uuid(), bench.plate->uuid());
    QCOMPARE(copy->name(), QStringLiteral("Plate A"));
    QCOMPARE(copy->layout()->columns(), 3);
    QCOMPARE(copy->dataReduction()->plate(), QSharedPointer<const Plate>(copy));
    QCOMPARE(copy->dataReduction()->source(), QSharedPointer<const DataCollectionModel>(tablesCopy));
    QCOMPARE(copy->dataReduction()->step(1)->isEnabled(), false);
    QCOMPARE(copy->dataReduction()->step(2)->isEnabled(), true);
    const QSharedPointer<AggregateModel> wells = copy->layout()->model();
    if (withMeasurements) {
        QCOMPARE(copy->slotNames(), (QStringList{QStringLiteral("450"), QStringLiteral("620")}));
        QCOMPARE(copy->currentMeasurementSlot(), 1);
        QCOMPARE(copy->measurementsForSlot(0)->count(), 1);
        // Slot 1 holds 0.5, 0.5 and 2.0 with the first two wells as plate blanks; subtracting
        // their average 0.5 from 2.0 gives 1.5 in well 2.
        QCOMPARE(wells->data(wells->index(2), DataRoles::MeasuredQuantityRole).toDouble(), 1.5);
    } else {
        QCOMPARE(copy->slotNames(), QStringList{QStringLiteral("<default>")});
        QCOMPARE(copy->currentMeasurementSlot(), 0);
        QCOMPARE(copy->measurements()->count(), 0);
        // Without measurement data there is nothing to reduce, so well 2 has no measured quantity.
        QVERIFY(!wells->data(wells->index(2), DataRoles::MeasuredQuantityRole).isValid());
    }
    // Well names are layout content and survive in both forms.
    QCOMPARE(wells->data(wells->index(2), DataRoles::LongNameRole).toString(), QStringLiteral("Sample 3"));
}

void TestPlate::storedVersions_data()
{
    // Each row gives a fixture file, the expected slot names, current slot and index, the enabled
    // flag of each reduction step, whether a reduction source was stored, and the measured
    // quantity in well 2.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("slotNames");
    QTest::addColumn<int>("currentSlot");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<QList<bool>>("steps");
    QTest::addColumn<bool>("sourceRead");
    QTest::addColumn<double>("sample");
    const QStringList single{QStringLiteral("<default>")};
    // The v1 and v2 files store no reduction source, so sourceRead is false only for them.
    QTest::newRow("v1 micro-units") << "plate-v1.json" << single << 0 << 1
                                    << QList<bool>{true, true, true, true} << false << 0.69;
    QTest::newRow("v2 reductionEnabled")
        << "plate-v2.json" << single << 0 << 1 << QList<bool>{true, false, true, true} << false << 0.69;
    QTest::newRow("v3 reduction") << "plate-v3.json" << single << 0 << 1
                                  << QList<bool>{true, false, false, false} << true << 0.69;
    QTest::newRow("v4 wavelengths") << "plate-v4.json"
                                    << QStringList{QStringLiteral("450"), QStringLiteral("620")} << 1 << 0
                                    << QList<bool>{true, true, true, true} << true << 1.5;
    QTest::newRow("v5 slots") << "plate-v5.json"
                              << QStringList{QStringLiteral("<default>"), QStringLiteral("620")} << 0 << 1
                              << QList<bool>{true, false, false, false} << true << 0.69;
}

void TestPlate::storedVersions()
{
    QFETCH(QString, file);
    QFETCH(QStringList, slotNames);
    QFETCH(int, currentSlot);
    QFETCH(int, currentIndex);
    QFETCH(QList<bool>, steps);
    QFETCH(bool, sourceRead);
    QFETCH(double, sample);
    const QJsonValue document = fixture(file);
    UnserializationHelper context;
    QSharedPointer<DataCollectionModel> tables;
    Serializeable::unserialize<DataCollectionModel>(context, document[QStringLiteral("tables")],
                                                    Serializeable::AllContent, tables);
    QSharedPointer<Plate> plate;
    Serializeable::unserialize<Plate>(context, document[QStringLiteral("plate")], Serializeable::AllContent,
                                      plate);
    context.finalize();
    QVERIFY(plate);
    // Every stored version is read into version 5.
    QCOMPARE(plate->version(), 5);
    QCOMPARE(plate->slotNames(), slotNames);
    QCOMPARE(plate->currentMeasurementSlot(), currentSlot);
    QCOMPARE(plate->currentMeasurementIndex(), currentIndex);
    QVERIFY(plate->currentMeasurement());
    for (int j = 0; j < steps.size(); ++j) {
        QCOMPARE(plate->dataReduction()->step(j)->isEnabled(), steps.at(j));
    }
    // A source is present only where the file stored one.
    QCOMPARE(plate->dataReduction()->source().isNull(), !sourceRead);
    // Older plates get their source from the evaluation when it starts.
    plate->dataReduction()->setSource(tables);
    const QSharedPointer<AggregateModel> wells = plate->layout()->model();
    // Well 2's quantity is computed, so it is compared within floating-point tolerance.
    QVERIFY2(qFuzzyCompare(wells->data(wells->index(2), DataRoles::MeasuredQuantityRole).toDouble(), sample),
             qPrintable(wells->data(wells->index(2), DataRoles::MeasuredQuantityRole).toString()));
    QCOMPARE(wells->data(wells->index(2), DataRoles::LongNameRole).toString(), QStringLiteral("Patient A"));
    QCOMPARE(wells->data(wells->index(0), DataRoles::ShortNameRole).toString(), QStringLiteral("BLK"));

    // Saved again, the plate is written in the current form.
    const QJsonObject written = plate->serialize(Serializeable::AllContent).toObject();
    // The saved form is version 5 with one measurements array per slot name.
    QCOMPARE(written[QStringLiteral("version")].toInt(), 5);
    QCOMPARE(written[QStringLiteral("content")][QStringLiteral("measurements")].toArray().size(),
             slotNames.size());
}

void TestPlate::unknownWavelengthKeepsFirstSlot()
{
    const QJsonValue document = fixture(QStringLiteral("plate-v4.json"));
    QJsonObject envelope = document[QStringLiteral("plate")].toObject();
    QJsonObject content = envelope[QStringLiteral("content")].toObject();
    // 999 is neither 450 nor 620, so the current slot falls back to slot 0.
    content.insert(QStringLiteral("currentWavelength"), 999);
    envelope.insert(QStringLiteral("content"), content);
    // The plate is read without its tables, so these two critical messages are expected;
    // ignoreMessage must be set before the read that logs them.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("request for unknown UUID")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Missing DataCollectionModel")));
    const QSharedPointer<Plate> plate = read<Plate>(envelope);
    QVERIFY(plate);
    QCOMPARE(plate->slotNames(), (QStringList{QStringLiteral("450"), QStringLiteral("620")}));
    QCOMPARE(plate->currentMeasurementSlot(), 0);
}

void TestPlate::damagedPlateIsRefused()
{
    // A plate without its layout envelope cannot be read; the reader gets the reason.
    QJsonObject envelope = fixture(QStringLiteral("plate-v5.json"))[QStringLiteral("plate")].toObject();
    QJsonObject content = envelope[QStringLiteral("content")].toObject();
    // Removing the layout envelope must make reading throw, leaving the output pointer null.
    content.remove(QStringLiteral("layout"));
    envelope.insert(QStringLiteral("content"), content);
    UnserializationHelper context;
    QSharedPointer<Plate> plate;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Missing required field")));
    QVERIFY_EXCEPTION_THROWN(
        Serializeable::unserialize<Plate>(context, envelope, Serializeable::AllContent, plate),
        unserialization_missing_field);
    QVERIFY(plate.isNull());

    // A stored version newer than this program's is refused before anything is read.
    envelope = fixture(QStringLiteral("plate-v5.json"))[QStringLiteral("plate")].toObject();
    // Version 6 exceeds the supported 5, so reading throws a version mismatch after a warning.
    envelope.insert(QStringLiteral("version"), 6);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lower version")));
    QVERIFY_EXCEPTION_THROWN(
        Serializeable::unserialize<Plate>(context, envelope, Serializeable::AllContent, plate),
        unserialization_version_mismatch);
}

void TestPlate::plateModel()
{
    PlateModel model;
    watch(&model, this);
    // first() on an empty model returns a null pointer.
    QVERIFY(model.first().isNull());
    QSharedPointer<Plate> a = new_shared<Plate>();
    a->setName(QStringLiteral("A"));
    a->setLayout(new_shared<PlateWellData>(8, 12));
    QSharedPointer<Plate> b = new_shared<Plate>();
    model.append(a);
    model.append(b);
    // A null plate is not added, so the count stays at 2.
    model.append(nullptr);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.first(), a);
    QCOMPARE(model.data(model.index(0), PlateModel::NameRole).toString(), QStringLiteral("A"));
    QCOMPARE(model.data(model.index(0), PlateModel::UuidRole).toUuid(), a->uuid());
    QCOMPARE(qvariant_cast<QObject*>(model.data(model.index(0), PlateModel::LayoutRole)),
             static_cast<QObject*>(a->layout().data()));
    QCOMPARE(qvariant_cast<QObject*>(model.data(model.index(1), PlateModel::ItemRole)),
             static_cast<QObject*>(b.data()));
    // Role 7 is none of the model's roles and gives an invalid value.
    QVERIFY(!model.data(model.index(0), 7).isValid());

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Removing a plate not in the model or a row past the end removes nothing and emits nothing.
    model.remove(new_shared<Plate>());
    model.remove(2);
    QCOMPARE(removed.count(), 0);

    const QJsonValue envelope = model.serialize(Serializeable::AllContent);
    UnserializationHelper context;
    QSharedPointer<PlateModel> copy = new_shared<PlateModel>();
    copy->append(new_shared<Plate>());
    // Reading into a model that already holds a plate leaves only the two read ones.
    Serializeable::unserialize<PlateModel>(context, envelope, Serializeable::AllContent, copy);
    QCOMPARE(copy->rowCount(), 2);
    QCOMPARE(copy->first()->uuid(), a->uuid());
    QCOMPARE(copy->first()->layout()->rows(), 8);

    model.remove(a);
    // After removing a, b moves up to first place.
    QCOMPARE(model.first(), b);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestPlate)
#include "tst_plate.moc"
