/*
 * Tests the workflow building blocks: state-machine transitions driven by device events or
 * signals, the plate warning checker, the visibility settings, the protocol and result headers,
 * the tabular display, well assignment in the plate collection, and automatic export file naming.
 * initTestCase must run first, because it creates the shared context and registers the
 * serializable and view types that the items rely on. Most tests build fresh objects on a
 * workspace from workspaceWithPlate. Device traffic goes through FakeDevice: the test reads its
 * recorded executions and answers them with finish and setDescriptor calls.
 */
#include "fakedevice.h"
#include "testtime.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "ostrelcontext.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "serialization/factories.h"
#include "serialization/unserializationhelper.h"
#include "tables/compoundtablemodel.h"
#include "workflows/autoexportfile.h"
#include "workflows/devicetransition.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/kelvor96workflowvisibility.h"
#include "workflows/oramix96workflow.h"
#include "workflows/oramix96workflowvisibility.h"
#include "workflows/platecollection.h"
#include "workflows/platewarningchecker.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/signaltransition.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFinalState>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QTest>

using qel::devices::Device;
using qel::devices::SlotStatus;

class TestWorkflowItems : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other test, so the registrations below hold for the whole run.
    void initTestCase();

    void deviceTransitionMatching_data();
    void deviceTransitionMatching();
    void signalTransitionRunsItsAction();

    void plateWarning();

    void visibilityContent();

    void resultHeaderRecordsAndReleases();
    void resultHeaderContent_data();
    void resultHeaderContent();

    void tabularDisplayModel();
    void tabularDisplayPrintsWithoutTable();

    void plateCollectionBlocks_data();
    void plateCollectionBlocks();
    void plateCollectionRemembersDuplicates();
    void plateCollectionCustomControls();

    void exportBaseName_data();
    void exportBaseName();
    void exportNamesAreUnique();

private:
    // Builds a workspace holding one plate with an 8-row by 12-column layout. Its 96 wells are
    // indexed row by row, so A1 is 0, B1 is 12 and the last well is 95.
    static QSharedPointer<Workspace> workspaceWithPlate();
};

void TestWorkflowItems::initTestCase()
{
    // Called only for its side effect of creating the context singleton; plateWarning later takes
    // its warning object from here.
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    // What start-up registers for the views.
    ProtocolHeader::registerTypes();
    ResultHeader::registerTypes();
    PlateCollection::registerTypes();
    TabularDisplay::registerTypes();
    SingleDeviceWorkflow::registerTypes();
    Kelvor96Workflow::registerTypes();
    Oramix96Workflow::registerTypes();
    // Confirms that the registration reached the meta-type system, by looking the State type up
    // under its name.
    QVERIFY(QMetaType::type("SingleDeviceWorkflow::State") != QMetaType::UnknownType);
}

QSharedPointer<Workspace> TestWorkflowItems::workspaceWithPlate()
{
    auto workspace = new_shared<Workspace>();
    auto plate = new_shared<Plate>();
    plate->setLayout(new_shared<PlateWellData>(8, 12));
    workspace->addPlate(plate);
    return workspace;
}

// --- transitions -----------------------------------------------------------------

void TestWorkflowItems::deviceTransitionMatching_data()
{
    // A transitionFeature of 0 builds a transition that takes any device error and has no expected
    // value. Any other number builds a descriptor-value transition on that feature, which fires
    // only on an equal value.
    QTest::addColumn<int>("transitionFeature");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("eventFeature");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("fires");
    const QVariant occupied = QVariant::fromValue(SlotStatus::Occupied);
    // Both error rows fire whatever feature the event carries: feature 0 is reader-level and
    // feature 5 is a single feature.
    QTest::newRow("any feature, reader-level error")
        << 0 << QVariant() << int(DeviceTransitionEvent::DeviceErrorOccurred) << 0 << QVariant() << true;
    QTest::newRow("any feature, feature error")
        << 0 << QVariant() << int(DeviceTransitionEvent::DeviceErrorOccurred) << 5 << QVariant() << true;
    QTest::newRow("expected value") << 5 << occupied << int(DeviceTransitionEvent::DescriptorValue) << 5
                                    << occupied << true;
    QTest::newRow("other value") << 5 << occupied << int(DeviceTransitionEvent::DescriptorValue) << 5
                                 << QVariant::fromValue(SlotStatus::Empty) << false;
    // An invalid value never matches, even though the feature is right.
    QTest::newRow("invalid value") << 5 << occupied << int(DeviceTransitionEvent::DescriptorValue) << 5
                                   << QVariant() << false;
    QTest::newRow("other feature") << 5 << occupied << int(DeviceTransitionEvent::DescriptorValue) << 9
                                   << occupied << false;
    // The event type counts as well as feature and value: FeatureExecuted does not satisfy a
    // DescriptorValue transition.
    QTest::newRow("executed is no value event")
        << 5 << occupied << int(DeviceTransitionEvent::FeatureExecuted) << 5 << occupied << false;
}

void TestWorkflowItems::deviceTransitionMatching()
{
    QFETCH(int, transitionFeature);
    QFETCH(QVariant, expected);
    QFETCH(int, eventType);
    QFETCH(int, eventFeature);
    QFETCH(QVariant, value);
    QFETCH(bool, fires);

    // The transition's own type follows the same rule as the data rows: feature 0 means errors,
    // anything else means descriptor values.
    const auto type = transitionFeature == 0 ? DeviceTransitionEvent::DeviceErrorOccurred
                                             : DeviceTransitionEvent::DescriptorValue;
    QStateMachine machine;
    auto* from = new QState(&machine);
    auto* to = new QFinalState(&machine);
    machine.setInitialState(from);
    QVariant seen;
    DeviceTransition* transition = nullptr;
    // Stores the value the transition hands over, or the text "ran" when that value is invalid, so
    // seen.isValid() shows whether the action ran at all.
    const auto action = [&seen](const QVariant& v) {
        seen = v.isValid() ? v : QVariant(QStringLiteral("ran"));
    };
    // With no expected value the shorter constructor is used, which matches on type alone.
    if (expected.isValid()) {
        transition = new DeviceTransition(static_cast<Device::DeviceFeature>(transitionFeature), type,
                                          expected, action);
    } else {
        transition = new DeviceTransition(type, action);
    }
    transition->setTargetState(to);
    from->addTransition(transition);
    QSignalSpy finished(&machine, &QStateMachine::finished);
    machine.start();
    // QStateMachine enters its initial state only from the event loop, so an event posted before
    // the machine runs would not be handled by it.
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), qel::test::waitBound());
    machine.postEvent(new DeviceTransitionEvent(static_cast<DeviceTransitionEvent::Type>(eventType),
                                                static_cast<Device::DeviceFeature>(eventFeature), value));
    // Two passes of event processing let the machine take the posted event and complete the
    // transition before counting. A row that does not fire must still show zero after them.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Finishing and running the action go together: both happen when the transition fires, and
    // neither happens otherwise.
    QCOMPARE(finished.count(), fires ? 1 : 0);
    QCOMPARE(seen.isValid(), fires);
}

void TestWorkflowItems::signalTransitionRunsItsAction()
{
    QStateMachine machine;
    auto* from = new QState(&machine);
    auto* to = new QFinalState(&machine);
    machine.setInitialState(from);
    PlateWarning trigger;
    int runs = 0;
    // Fires on the warning's enabledChanged signal and runs the lambda once as the transition is
    // taken.
    auto* transition = new SignalTransition(&trigger, &PlateWarning::enabledChanged, [&runs] { ++runs; });
    transition->setTargetState(to);
    from->addTransition(transition);
    QSignalSpy finished(&machine, &QStateMachine::finished);
    machine.start();
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), qel::test::waitBound());
    // Switching the warning on emits enabledChanged, which is the signal the transition waits for.
    trigger.setEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, qel::test::waitBound());
    QCOMPARE(runs, 1);
}

// --- plate warning ---------------------------------------------------------------

void TestWorkflowItems::plateWarning()
{
    // The device offers only the parts-aligned feature, and that descriptor is set to true so the
    // checker sees the parts as together.
    auto device = QSharedPointer<FakeDevice>::create();
    device->offered << Device::DF_PartsAligned;
    device->open();
    device->setDescriptor(Device::DF_PartsAligned, true);
    // The warning object is shared through the context, so any state this test leaves on it would
    // be seen by later users.
    PlateWarning* warning = OstrelContext::instance()->plateWarning().data();
    auto checker = QSharedPointer<PlateWarningChecker>::create(device);
    // Calls the checker's delay-timeout slot by name, so the test does not wait for the real delay
    // timer.
    const auto timeout = [&checker] {
        QMetaObject::invokeMethod(checker.data(), "handleWarningDelayTimeout");
    };

    // A plate still in after the delay raises the warning; taking it out clears it.
    checker->start();
    timeout();
    // When the delay runs out, the checker asks the device for a plate detection.
    QCOMPARE(device->executions.last(), Device::DF_PlateDetection);
    device->finish(Device::DF_PlateDetection, true, QVariant::fromValue(SlotStatus::Occupied));
    QVERIFY(warning->enabled());
    // A later Empty value on the detection descriptor clears the warning without another request.
    device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Empty));
    QVERIFY(!warning->enabled());

    // A result nobody waited for never raises it.
    device->finish(Device::DF_PlateDetection, true, QVariant::fromValue(SlotStatus::Occupied));
    QVERIFY(!warning->enabled());

    // A failed check leaves it pending; parts apart count as no plate.
    timeout();
    // A failed detection raises nothing but keeps the request open, which is why the successful
    // finish that follows still raises the warning.
    device->finish(Device::DF_PlateDetection, false);
    QVERIFY(!warning->enabled());
    device->finish(Device::DF_PlateDetection, true, QVariant::fromValue(SlotStatus::Occupied));
    QVERIFY(warning->enabled());
    // Parts that are no longer aligned count as no plate and clear the warning.
    device->setDescriptor(Device::DF_PartsAligned, false);
    QVERIFY(!warning->enabled());

    // Dropping the checker clears a shown warning.
    device->setDescriptor(Device::DF_PartsAligned, true);
    timeout();
    device->finish(Device::DF_PlateDetection, true, QVariant::fromValue(SlotStatus::Occupied));
    QVERIFY(warning->enabled());
    // Destroying the checker takes down a warning it raised.
    checker.reset();
    QVERIFY(!warning->enabled());
}

// --- visibility --------------------------------------------------------------------

void TestWorkflowItems::visibilityContent()
{
    Kelvor96WorkflowVisibility k96;
    QSignalSpy custom(&k96, &Kelvor96WorkflowVisibility::customIntegrationTimeChanged);
    UnserializationHelper context;
    // Reading both flags as true emits customIntegrationTimeChanged exactly once.
    k96.unserializeContent(context, QJsonObject{{"autoMode", true}, {"custom_integration_time", true}}, 1,
                           {});
    QCOMPARE(custom.count(), 1);
    QVERIFY(k96.autoMode());
    // A false logarithmic colour scale is not written out: only the two keys that were read come
    // back. As a result, a fresh object reading them keeps its default of true.
    k96.setLogarithmicColorScale(false);
    const QJsonObject written = k96.serializeContent({}).toObject();
    QCOMPARE(written.keys(), (QStringList{"autoMode", "custom_integration_time"}));

    Kelvor96WorkflowVisibility fresh;
    fresh.unserializeContent(context, written, 1, {});
    QVERIFY(fresh.customIntegrationTime());
    QVERIFY(fresh.logarithmicColorScale());
    // Reading an empty object resets autoMode and custom integration time to false rather than
    // keeping the earlier values.
    fresh.unserializeContent(context, QJsonObject(), 1, {});
    QVERIFY(!fresh.autoMode());
    QVERIFY(!fresh.customIntegrationTime());

    Oramix96WorkflowVisibility o96;
    o96.unserializeContent(context, QJsonObject{{"multipleWavelengths", true}}, 1, {});
    QVERIFY(o96.multipleWavelengths());
    QCOMPARE(o96.uri(), QStringLiteral("com.zelvat.ostrel.Oramix96WorkflowVisbility"));
    QCOMPARE(k96.uri(), QStringLiteral("com.zelvat.ostrel.Kelvor96WorkflowVisbility"));
}

// --- headers -------------------------------------------------------------------------

void TestWorkflowItems::resultHeaderRecordsAndReleases()
{
    const auto workspace = workspaceWithPlate();
    const auto protocol = appendWorkspaceItem<ProtocolHeader>(workspace);
    const auto header = appendWorkspaceItem<ResultHeader>(workspace);
    // Until its state is fixed, the result header shows the protocol and assay names of the
    // protocol header in the same workspace.
    protocol->setProtocolName(QStringLiteral("ELISA"));
    protocol->setWorkspaceName(QStringLiteral("Assay 7"));
    QCOMPARE(header->protocol(), QStringLiteral("ELISA"));
    QCOMPARE(header->assay(), QStringLiteral("Assay 7"));

    header->recordState({{"device-serial", "A"}, {"signal-wavelength", "450"}});
    // Recording merges with earlier values: device-serial becomes B, signal-wavelength stays, and
    // two keys remain.
    header->recordState({{"device-serial", "B"}});
    QVERIFY(header->isFixed());
    QCOMPARE(header->meta()->value("device-serial").toString(), QStringLiteral("B"));
    QCOMPARE(header->meta()->keys().size(), 2);

    // Fixed values do not follow the protocol header.
    protocol->setProtocolName(QStringLiteral("Other"));
    QCOMPARE(header->protocol(), QStringLiteral("ELISA"));

    // releaseState gives the header a new, empty map. The old map is destroyed only afterwards
    // from the event loop, so code still holding it is not left pointing at a deleted object
    // during the call.
    QQmlPropertyMap* old = header->meta();
    QSignalSpy oldGone(old, &QObject::destroyed);
    header->releaseState();
    QVERIFY(!header->isFixed());
    QVERIFY(header->meta()->keys().isEmpty());
    QCOMPARE(header->protocol(), QStringLiteral("Other"));
    QVERIFY(oldGone.isEmpty());
    // The wait spins the event loop until the old map's destroyed signal arrives.
    QVERIFY(oldGone.wait(qel::test::waitBound()));

    qel::report::Report report;
    // Printing the header alone fills exactly one report page.
    header->print(report, FontCollection::reportFonts());
    QCOMPARE(report.numberOfPages(), 1);
}

void TestWorkflowItems::resultHeaderContent_data()
{
    QTest::addColumn<bool>("withData");
    QTest::newRow("workspace with results") << true;
    QTest::newRow("protocol file") << false;
}

void TestWorkflowItems::resultHeaderContent()
{
    QFETCH(bool, withData);
    // AllContent stands for saving a workspace with results; empty flags stand for a protocol
    // file.
    const Serializeable::ContentFlags flags =
        withData ? Serializeable::ContentFlags(Serializeable::AllContent) : Serializeable::ContentFlags();
    ResultHeader header;
    header.recordState({{"measurement-started", "Mon Mar 4 10:00:00 2024"}, {"device-serial", "SIM-1"}});
    const QJsonObject content = header.serializeContent(flags).toObject();
    // The recorded meta values are written only with content flags, so a protocol file carries
    // none.
    QCOMPARE(content.contains("meta"), withData);

    ResultHeader read;
    UnserializationHelper context;
    QSignalSpy changes(&read, &ResultHeader::stateChanged);
    read.unserializeContent(context, content, 1, flags);
    // A header read back is fixed exactly when meta values were present, and it keeps the keys in
    // the order they were recorded.
    QCOMPARE(read.isFixed(), withData);
    QCOMPARE(read.meta()->keys(),
             withData ? (QStringList{"measurement-started", "device-serial"}) : QStringList());
    // Reading content back emits no stateChanged.
    QVERIFY(changes.isEmpty());
}

// --- tabular display -----------------------------------------------------------------

void TestWorkflowItems::tabularDisplayModel()
{
    const auto table = new_shared<CompoundTableModel>();
    table->setTitle(QStringLiteral("Results"));
    TabularDisplay display;
    display.setModel(table);
    // The display's title follows the model's title, including changes made after setModel.
    QCOMPARE(display.title(), QStringLiteral("Results"));
    table->setTitle(QStringLiteral("Renamed"));
    QCOMPARE(display.title(), QStringLiteral("Renamed"));

    const QJsonObject content = display.serializeContent({}).toObject();
    // The model is saved only as its uuid string; reading it back needs that object cached in the
    // unserialization context.
    QCOMPARE(content.value("model").toString(), table->uuid().toString());

    // Read back through the context; a uuid of no table leaves the item without one.
    UnserializationHelper context;
    context.addCachedObject(table->uuid(), table);
    TabularDisplay read;
    read.unserializeContent(context, content, 1, {});
    QCOMPARE(read.model(), table);
    const auto notATable = new_shared<Plate>();
    context.addCachedObject(notATable->uuid(), notATable);
    // A cached Plate is found under the uuid but is not a table. The read logs a critical message
    // and leaves the display without a model.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("does not implement")));
    read.unserializeContent(context, QJsonObject{{"model", notATable->uuid().toString()}}, 1, {});
    QVERIFY(!read.model());
    // An object with no model key also clears the model.
    read.unserializeContent(context, QJsonObject(), 1, {});
    QVERIFY(!read.model());
}

void TestWorkflowItems::tabularDisplayPrintsWithoutTable()
{
    TabularDisplay display;
    display.setTitle(QStringLiteral("Lost table"));
    qel::report::Report report;
    // A display with no table still prints a page for its title.
    display.print(report, FontCollection::reportFonts());
    QCOMPARE(report.numberOfPages(), 1);
}

// --- plate collection -------------------------------------------------------------------

void TestWorkflowItems::plateCollectionBlocks_data()
{
    // QPoint x is the number of duplicate wells across a row and y the number down a column.
    // Direction 1 walks along rows and 0 down columns. rows and columns give the selection's
    // shape.
    QTest::addColumn<QPoint>("duplicates");
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("sourceRows"); // per listed well, -1 unassigned
    // The assignment starts at the highlighted sample row, 3, and each block of duplicates takes
    // the next row: wells 0 and 1 get row 3, wells 2 and 3 get row 4, wells 4 and 5 get row 5.
    QTest::newRow("pairs along a row")
        << QPoint(2, 1) << QList<int>{0, 1, 2, 3, 4, 5} << 1 << 1 << 6 << QList<int>{3, 3, 4, 4, 5, 5};
    // Five wells in pairs leave the fifth as an incomplete block, so it is not assigned.
    QTest::newRow("odd well stays") << QPoint(2, 1) << QList<int>{0, 1, 2, 3, 4} << 1 << 1 << 5
                                    << QList<int>{3, 3, 4, 4, -1};
    // A1 B1 C1 D1, then A2 B2 C2 D2 (column by column, downwards).
    QTest::newRow("pairs down the columns") << QPoint(1, 2) << QList<int>{0, 12, 24, 36, 1, 13, 25, 37} << 0
                                            << 4 << 2 << QList<int>{3, 3, 4, 4, 5, 5, 6, 6};
    // A block of three wells does not fit in a two-well selection, so nothing is assigned.
    QTest::newRow("selection smaller than a block")
        << QPoint(3, 1) << QList<int>{0, 1} << 1 << 1 << 2 << QList<int>{-1, -1};
}

void TestWorkflowItems::plateCollectionBlocks()
{
    QFETCH(QPoint, duplicates);
    QFETCH(QList<int>, indices);
    QFETCH(int, direction);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QList<int>, sourceRows);
    const auto workspace = workspaceWithPlate();
    const auto samples = new_shared<DataModel>(DataModel::Unknown);
    workspace->dataModels()->append(samples);
    const auto layout = workspace->plates()->first()->layout();
    layout->assign(95, samples, 9);
    layout->clear(95);
    const auto collection = appendWorkspaceItem<PlateCollection>(workspace);
    collection->setCurrentTable(samples);
    // Row 3 is the only highlighted row, and it sets where the assignment starts.
    samples->setAllData(false, DataRoles::HighlightedRole);
    samples->setData(samples->index(3, 0), true, DataRoles::HighlightedRole);
    collection->setAssignmentDuplicates(duplicates);
    collection->applyAssignment(indices, direction, rows, columns);
    for (int i = 0; i < indices.size(); ++i) {
        const int well = indices.at(i);
        // A well that is not assigned from this table counts as -1, to match the data column.
        const bool assigned = layout->assignedModel(well, DataRoles::ShortNameRole) == samples;
        QCOMPARE(assigned ? layout->assignedRow(well, DataRoles::ShortNameRole) : -1, sourceRows.at(i));
    }

    // Without a table the same selection clears.
    collection->setCurrentTable(QSharedPointer<DataModel>());
    // Clearing the current table resets the duplicates to a single well.
    QCOMPARE(collection->assignmentDuplicates(), QPoint(1, 1));
    // With no table, the same selection clears its wells instead of assigning them.
    collection->applyAssignment(indices, direction, rows, columns);
    for (int well : indices) {
        QVERIFY(!layout->assignedModel(well, DataRoles::ShortNameRole));
    }
}

void TestWorkflowItems::plateCollectionRemembersDuplicates()
{
    const auto workspace = workspaceWithPlate();
    const auto a = new_shared<DataModel>(DataModel::Unknown);
    const auto b = new_shared<DataModel>(DataModel::Known);
    workspace->dataModels()->append(a);
    workspace->dataModels()->append(b);
    workspace->plates()->first()->layout()->assign(0, a, 0);
    workspace->plates()->first()->layout()->assign(1, b, 0);
    const auto collection = appendWorkspaceItem<PlateCollection>(workspace);
    // The collection picks the first plate. It takes samples and standards from the Unknown and
    // Known models assigned on that plate.
    QCOMPARE(collection->currentPlate(), workspace->plates()->first());
    QCOMPARE(collection->samples(), a);
    QCOMPARE(collection->standards(), b);

    // Highlighting well 0 selects the table the well is assigned from and switches to assignment
    // mode.
    collection->highlight(0);
    QCOMPARE(collection->currentTable(), a);
    QCOMPARE(collection->mode(), PlateCollection::AssignmentMode);
    // Duplicates are kept per table: b starts at 1 by 1, and returning to a restores its 2 by 1.
    collection->setAssignmentDuplicates(QPoint(2, 1));
    collection->setCurrentTable(b);
    QCOMPARE(collection->assignmentDuplicates(), QPoint(1, 1));
    collection->setCurrentTable(a);
    QCOMPARE(collection->assignmentDuplicates(), QPoint(2, 1));
    collection->setMode(PlateCollection::InformationMode);
    // Information mode drops the current table, and the collection then saves nothing.
    QVERIFY(!collection->currentTable());
    QCOMPARE(collection->serializeContent({}), QJsonValue());
}

void TestWorkflowItems::plateCollectionCustomControls()
{
    const auto workspace = workspaceWithPlate();
    const auto collection = appendWorkspaceItem<PlateCollection>(workspace);
    QCOMPARE(collection->customControlsModel_raw()->rowCount(), 0);
    collection->appendCustomControl();
    // A new custom control is a data model added to the workspace. It is listed among the custom
    // controls, not the ordinary controls, and is labelled by the user label role.
    QCOMPARE(workspace->dataModels()->rowCount(), 1);
    QCOMPARE(collection->customControlsModel_raw()->rowCount(), 1);
    QCOMPARE(collection->controlsModel_raw()->rowCount(), 0);
    const auto control = workspace->dataModels()->models().first();
    QCOMPARE(control->labelRole(), DataRoles::UserLabelRole);
    QCOMPARE(control->background(), QColor(QStringLiteral("#E5E5E5")));
    // Named, and the table the wells are now assigned from.
    QCOMPARE(control->name(), QStringLiteral("Label 1"));
    QCOMPARE(control->shortName(), QStringLiteral("L1"));
    QCOMPARE(collection->currentTable(), control);
    QCOMPARE(collection->mode(), PlateCollection::AssignmentMode);
    // The next takes the first number no table holds.
    collection->appendCustomControl();
    const auto second = workspace->dataModels()->models().last();
    QCOMPARE(second->shortName(), QStringLiteral("L2"));
    QCOMPARE(second->name(), QStringLiteral("Label 2"));
    QCOMPARE(collection->currentTable(), second);
    collection->removeModel(second.data());
    control->setShortName(QStringLiteral("L3"));
    // L2 was removed and the first control renamed L3, so number 1 is free again and is taken
    // rather than 4.
    collection->appendCustomControl();
    QCOMPARE(workspace->dataModels()->models().last()->shortName(), QStringLiteral("L1"));
    collection->removeModel(workspace->dataModels()->models().last().data());
    // Restores the first control's short name so the next block starts from a known state.
    control->setShortName(QStringLiteral("L1"));

    const auto layout = workspace->plates()->first()->layout();
    layout->assign(7, control, 0);
    // Removing a table also clears the wells that were assigned from it, such as well 7.
    collection->removeModel(control.data());
    QCOMPARE(workspace->dataModels()->rowCount(), 0);
    QVERIFY(!layout->assignedModel(7, DataRoles::ShortNameRole));
}

// --- automatic export names ---------------------------------------------------------------

void TestWorkflowItems::exportBaseName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // file name, or empty for a refusal
    const QString tmp = QDir::tempPath();
    // The file name is the given name, a space and the timestamp, with hyphens in place of colons
    // in the time, so the name holds no colon.
    QTest::newRow("named") << tmp << "Assay 1"
                           << "Assay 1 2024-03-05 14-05-09";
    QTest::newRow("unnamed") << tmp << ""
                             << "2024-03-05 14-05-09";
    // Each slash becomes an underscore, so the file stays directly in the chosen folder, as the
    // test's last check confirms.
    QTest::newRow("separators stay in the name") << tmp << "../../etc/x"
                                                 << ".._.._etc_x 2024-03-05 14-05-09";
    // A name of just two dots has both dots replaced, while the dots inside the previous row's
    // name are kept.
    QTest::newRow("parent folder as name") << tmp << ".."
                                           << "__ 2024-03-05 14-05-09";
    // An empty folder is refused with an error and is not taken as the file system root; a
    // relative folder is refused as well.
    QTest::newRow("no folder is not the root") << ""
                                               << "Assay"
                                               << "";
    QTest::newRow("relative folder") << "relative/out"
                                     << "Assay"
                                     << "";
}

void TestWorkflowItems::exportBaseName()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Absolute paths become local-file URLs and other text is passed as a raw URL; an empty folder
    // gives an invalid URL.
    const QUrl url = folder.isEmpty()
                         ? QUrl()
                         : (QDir::isAbsolutePath(folder) ? QUrl::fromLocalFile(folder) : QUrl(folder));
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 5, 9));
    QString error;
    const QString base = AutoExportFile::baseName(url, name, now, &error);
    // A refusal returns an empty name together with a non-empty error message.
    if (expected.isEmpty()) {
        QVERIFY(base.isEmpty());
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY(error.isEmpty());
    QCOMPARE(QFileInfo(base).fileName(), expected);
    // The name is placed directly inside the given folder.
    QCOMPARE(QFileInfo(base).absolutePath(), QDir(folder).absolutePath());
}

void TestWorkflowItems::exportNamesAreUnique()
{
    QTemporaryDir folder;
    // The literal %1 in the name comes back unchanged, so the name is not run through argument
    // substitution.
    const QString base = folder.filePath(QStringLiteral("Assay %1 2024-03-05 14-05-09"));
    QCOMPARE(AutoExportFile::uniqueName(base, ".csv"), base + ".csv");
    // With the plain name and its " (1)" variant both on disk, the next free number is 2.
    for (const QString& taken : {base + ".csv", base + " (1).csv"}) {
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(AutoExportFile::uniqueName(base, ".csv"), base + " (2).csv");
    // A different suffix names a different file, which does not exist yet, so no number is added.
    QCOMPARE(AutoExportFile::uniqueName(base, " de.csv"), base + " de.csv");
}

QTEST_MAIN(TestWorkflowItems)
#include "tst_workflowitems.moc"
