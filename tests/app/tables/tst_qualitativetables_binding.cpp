// How the qualitative tables follow what they are bound to (plate, layout, samples table,
// classification) and how those bindings are stored and read back.

#include "tst_qualitativetables.h"

#include "testtime.h"

#include "serialization/unserializationhelper.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/qualitativesamplestablemodel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QtTest>

using namespace tabletest;

// Starts both table models with nothing bound, then binds them step by step: a data collection
// alone, then a plate, then a plate whose layout is taken away. It checks rows, the blanks model
// and cells at each step. The two QAbstractItemModelTester objects watch the models for the whole
// function, so every rebinding below is also checked for consistent model signals, reported
// through QtTest.
void TestQualitativeTables::unboundTablesAreEmpty()
{
    QualitativeLabelsTableModel labels;
    QualitativeSamplesTableModel samples;
    QAbstractItemModelTester labelsTester(&labels, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester samplesTester(&samples, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(labels.rowCount(), 0);
    QCOMPARE(samples.rowCount(), 0);
    QVERIFY(!labels.modelForRow(0));
    QVERIFY(!samples.model());
    QVERIFY(!labels.blanksModel());

    // A data collection without plate: no rows; the samples' rows follow the
    // samples table, whose cells that need the layout stay empty.
    QualitativeBench b;
    labels.setDataCollectionModel(b.bench.tables);
    samples.setDataCollectionModel(b.bench.tables);
    samples.setClassification(b.classification);
    samples.refresh();
    // The samples' rows come from the collection's samples table, which the bench fills with three
    // rows. They arrive later, not at refresh(), so QTRY polls up to the shared wait bound.
    QTRY_COMPARE_WITH_TIMEOUT(samples.rowCount(), 3, qel::test::waitBound());
    QCOMPARE(labels.rowCount(), 0);
    // The blanks model is taken from the data collection alone: the label with the plate-blank
    // role is found even though no plate is bound.
    QCOMPARE(labels.blanksModel(), b.blank);
    // Every column from SWells to the last needs the plate layout, so without a plate each cell
    // must be an invalid QVariant; only the index and identifier columns may hold values.
    for (int column = SWells; column < samples.columnCount(); ++column) {
        QCOMPARE(samples.data(samples.index(0, column)), QVariant());
    }
    QCOMPARE(samples.data(samples.index(0, SIdentifier)), text("S1"));
    // A null plate leaves the table unbound.
    labels.setPlate(b.bench.plate);
    // Three control rows: the plate blank, negative and positive controls have wells in the bench,
    // and the custom label has none. The count is checked at once, without waiting.
    QCOMPARE(labels.rowCount(), 3);
    labels.setPlate(nullptr);
    QCOMPARE(labels.rowCount(), 0);

    // A plate without layout: no controls, and the samples' cells that need it are empty.
    labels.setPlate(b.bench.plate);
    samples.setPlate(b.bench.plate);
    // The layout is dropped after both tables are bound, so the tables must react to the plate's
    // layout change itself and not only to setPlate().
    b.bench.plate->setLayout(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(labels.rowCount(), 0, qel::test::waitBound());
    for (int column = SWells; column < samples.columnCount(); ++column) {
        QCOMPARE(samples.data(samples.index(0, column)), QVariant());
    }
}

// Checks that changes are coalesced. Several refresh() calls, then a bulk well update together
// with classification signals, then a single status announcement each lead to exactly one
// modelReset once the event loop runs.
void TestQualitativeTables::oneResetPerBurst()
{
    QualitativeBench b;
    QualitativeLabelsTableModel table;
    b.bind(table);
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&table, &CompoundTableModel::countChanged);
    // The refresh() at the end of bind() resets later, so the spies still catch it. The test waits
    // for that reset and clears the spies so it is not counted with the burst below.
    QTRY_COMPARE_WITH_TIMEOUT(resets.count(), 1, qel::test::waitBound()); // the refresh of bind()
    resets.clear();
    counts.clear();

    // Three calls in a row with no event processing between them must give one reset and one
    // countChanged carrying 3, the number of controls with wells.
    table.refresh();
    table.refresh();
    table.refresh();
    QVERIFY(resets.wait(qel::test::waitBound()));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.first().first().toInt(), 3);

    // A burst of well changes, a status change and a change of the classes.
    resets.clear();
    // Raw values for wells 0 to 4 are set inside a bulk update of the layout. A status
    // announcement and a whole-model dataChanged of the classes follow before the event loop runs,
    // and together they must give a single reset.
    b.bench.plate->layout()->beginBulkUpdate();
    for (int well = 0; well < 5; ++well) {
        b.bench.plate->currentMeasurementModel()->setData(
            b.bench.plate->currentMeasurementModel()->index(well), 0.5, DataRoles::RawMeasuredQuantityRole);
    }
    b.bench.plate->layout()->finishBulkUpdate();
    b.classification->announceStatus();
    emit b.classification->dataChanged(QModelIndex(), QModelIndex(), {});
    QVERIFY(resets.wait(qel::test::waitBound()));
    QCOMPARE(resets.count(), 1);

    resets.clear();
    // A status announcement alone is still enough to reset the table.
    b.classification->announceStatus();
    QVERIFY(resets.wait(qel::test::waitBound()));
    QCOMPARE(resets.count(), 1);
}

// The rows are rebuilt from the layout only at a reset, so after each layout edit the test waits
// for the reset before it reads the rows.
void TestQualitativeTables::rowsFollowTheLayoutAtTheNextReset()
{
    QualitativeBench b;
    QualitativeLabelsTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    b.bind(table);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    QTRY_COMPARE_WITH_TIMEOUT(resets.count(), 1, qel::test::waitBound());

    // The custom control gets the empty last well: it takes its place in the
    // collection's order, before the positive control.
    b.bench.plate->layout()->assign(9, b.custom, 0);
    QVERIFY(resets.wait(qel::test::waitBound()));
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.modelForRow(2), b.custom);
    QCOMPARE(table.data(table.index(3, LIdentifier)), text("Positive Control"));

    // Taking the positive control's only well away removes its row.
    b.bench.plate->layout()->clear(4);
    QVERIFY(resets.wait(qel::test::waitBound()));
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.modelForRow(2), b.custom);
    QVERIFY(!table.modelForRow(3));
}

// The samples table model takes its row count from the collection's samples table: no rows while
// there is none, then the appended one's rows, and after removal the last provider is kept.
void TestQualitativeTables::samplesRowsFollowTheSamplesTable()
{
    QualitativeBench b;
    b.bench.tables->remove(b.samples);
    QualitativeSamplesTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    b.bind(table);
    QSignalSpy counts(&table, &CompoundTableModel::countChanged);
    // Even with no samples table, the refresh from bind() announces a count, and that count is
    // zero.
    QVERIFY(counts.wait(qel::test::waitBound()));
    QCOMPARE(table.rowCount(), 0);

    b.bench.tables->append(b.samples);
    QTRY_COMPARE_WITH_TIMEOUT(table.rowCount(), 3, qel::test::waitBound());
    QCOMPARE(table.rowCountProvider(), b.samples);
    // A row added to the providing model shows at once, with no reset or wait in between.
    b.samples->appendOneRow();
    QCOMPARE(table.rowCount(), 4);

    // Without a samples table the previous one still gives the rows.
    b.bench.tables->remove(b.samples);
    counts.clear();
    // After the removal the test waits for the next count announcement, then checks that the
    // removed table still gives its four rows.
    QVERIFY(counts.wait(qel::test::waitBound()));
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.rowCountProvider(), b.samples);
}

// The stored content holds the title and each binding as a uuid, and an unbound binding is written
// as the null uuid. The controls' table writes standard_curve (null here) and no blanks_model,
// while the samples' table has no standard_curve key. A round trip through UnserializationHelper
// gives back the same bindings and writes the same content.
void TestQualitativeTables::storedContent()
{
    QualitativeBench b;
    QualitativeLabelsTableModel labels;
    b.bind(labels);
    labels.setTitle(QStringLiteral("Controls"));
    const QJsonObject content = labels.serializeContent({}).toObject();
    QCOMPARE(content.value("title").toString(), QStringLiteral("Controls"));
    QCOMPARE(content.value("plate").toString(), b.bench.plate->uuid().toString());
    QCOMPARE(content.value("classification").toString(), b.classification->uuid().toString());
    QCOMPARE(content.value("dataCollectionModel").toString(), b.bench.tables->uuid().toString());
    QCOMPARE(content.value("standard_curve").toString(), QUuid().toString());
    QVERIFY(!content.contains("blanks_model"));

    QualitativeSamplesTableModel unbound;
    const QJsonObject empty = unbound.serializeContent({}).toObject();
    for (const char* key : {"plate", "classification", "dataCollectionModel"}) {
        QCOMPARE(empty.value(key).toString(), QUuid().toString());
    }
    QVERIFY(!empty.contains("standard_curve"));

    // Read back against the same objects, and written again the same.
    UnserializationHelper context;
    // On reading, stored uuids are looked up in this cache, so each bound object is added under
    // its own uuid.
    for (const QSharedPointer<Serializeable>& object :
         QList<QSharedPointer<Serializeable>>{b.bench.plate, b.classification, b.bench.tables}) {
        context.addCachedObject(object->uuid(), object);
    }
    QSharedPointer<QualitativeLabelsTableModel> read;
    Serializeable::unserialize(context, labels.serialize(Serializeable::AllContent),
                               Serializeable::AllContent, read);
    QVERIFY(read);
    QCOMPARE(read->plate(), b.bench.plate);
    QCOMPARE(read->dataCollectionModel(), b.bench.tables);
    // The bench's classification is a TestClassification, so both sides are compared as plain
    // Classification pointers.
    QCOMPARE(read->classification().data(), static_cast<Classification*>(b.classification.data()));
    QCOMPARE(read->rowCount(), 3);
    QCOMPARE(read->serializeContent({}), labels.serializeContent({}));
}

void TestQualitativeTables::olderVersions()
{
    QualitativeBench b;
    // The label starts with the invalid role, so any role it has after a read was set by reading
    // blanks_model.
    const auto blanks = DataModel::createLabel("B", "Blank", DataRoles::InvalidLabelRole);
    const QString curve = QUuid::createUuid().toString();
    const QJsonObject content{{"title", "Controls"},
                              {"rows", 0},
                              {"plate", b.bench.plate->uuid().toString()},
                              {"classification", QUuid().toString()},
                              {"dataCollectionModel", b.bench.tables->uuid().toString()},
                              {"blanks_model", blanks->uuid().toString()},
                              {"standard_curve", curve}};
    // Each read builds a fresh cache that holds the plate, the tables and the blanks label. The
    // classification (stored as the null uuid) and the curve are not in it. The JSON wraps the
    // content with a new uuid, the class uri and the given version.
    const auto read = [&](const QString& uri, int version) {
        UnserializationHelper context;
        context.addCachedObject(b.bench.plate->uuid(), b.bench.plate);
        context.addCachedObject(b.bench.tables->uuid(), b.bench.tables);
        context.addCachedObject(blanks->uuid(), blanks);
        QSharedPointer<Serializeable> object;
        Serializeable::unserialize(context,
                                   QJsonObject{{"uuid", QUuid::createUuid().toString()},
                                               {"uri", uri},
                                               {"version", version},
                                               {"content", content}},
                                   Serializeable::AllContent, object);
        return object;
    };
    const QString labelsUri = QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel");
    const QString samplesUri = QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel");

    // Version 2 of the controls: the blank key is not read, nor the curve.
    auto object = read(labelsUri, 2);
    // Reading version 2 leaves the label's role unchanged and binds no curve.
    QCOMPARE(blanks->labelRole(), DataRoles::InvalidLabelRole);
    QVERIFY(!object.dynamicCast<QualitativeLabelsTableModel>()->standardCurve());
    // Written forward: current version, no blank key.
    QCOMPARE(object->serialize({}).toObject().value("version").toInt(), 3);
    QVERIFY(!object->serializeContent({}).toObject().contains("blanks_model"));

    // Version 1 of the samples: the blank key names the plate blank.
    object = read(samplesUri, 1);
    // Reading the samples' version 1 gives the named label the plate-blank role, and writing it
    // again uses version 2.
    QCOMPARE(blanks->labelRole(), DataRoles::PlateBlankLabelRole);
    QCOMPARE(object->serialize({}).toObject().value("version").toInt(), 2);

    // Version 3 of the controls with a curve that is not there.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("PersistantObjectCache"));
    QTest::ignoreMessage(
        QtCriticalMsg,
        qPrintable("QuaLitativeResultModel could not be restored: Missing StandardCurve " + curve));
    object = read(labelsUri, 3);
    QVERIFY(object);
    QVERIFY(!object.dynamicCast<QualitativeLabelsTableModel>()->standardCurve());
}
