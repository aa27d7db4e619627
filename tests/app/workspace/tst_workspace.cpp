#include "testitem.h"
#include "testtime.h"

#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "ostrelcontext.h"
#include "serialization/factories.h"
#include "serialization/unserializationhelper.h"
#include "update/deviceupdater.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workflows/tabulardisplay.h"
#include "workspace/viewmodefiltermodel.h"
#include "workspace/workspace.h"
#include "workspace/workspaceitemmodel.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class TestWorkspace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedLookups();
    void dirtyStateAggregates();
    void cleaningIsQuiet();
    void unchangedNameIsNoEdit();
    void currentDeviceGoesToTheUpdater();
    void exportFileUsesTheLocaleDecimalPoint();
    void exportFileAnswersWhatTheWriterSays_data();
    void exportFileAnswersWhatTheWriterSays();
    void evaluationTemplateFollowsTheEvaluation();
    void roundTripKeepsItemsAndUuids();
    void migrations_data();
    void migrations();
    void initializeBindsOnce();
    void markViewDirtyOrder();
    void imagesAreKeyedByItem();
    void itemLosesItsDestroyedWorkspace();
    void itemModelRoles();
    void filterModelsFollowVisibility();
    void removeItemTakesTheFirstRowOnly();
    void removedItemIsNotKeptAlive();

private:
    static QSharedPointer<Workspace> standardWorkspace();
};

void TestWorkspace::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
}

QSharedPointer<Workspace> TestWorkspace::standardWorkspace()
{
    const auto workspace = new_shared<Workspace>();
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    // Items may set themselves up when bound; the controller starts clean too.
    workspace->setDirty(false);
    return workspace;
}

void TestWorkspace::typedLookups()
{
    const auto workspace = standardWorkspace();
    // The evaluation adds the displays of its (empty) assay type's tables after itself.
    QCOMPARE(workspace->items(QString()).size(), 8);
    QVERIFY(workspace->item<Evaluation>());
    QCOMPARE(workspace->item(QStringLiteral("com.zelvat.ostrel.Evaluation")),
             workspace->items(QString()).at(3));
    QCOMPARE(workspace->items<TabularDisplay>().size(), 2);
    for (const auto& display : workspace->items<TabularDisplay>()) {
        workspace->removeItem(display);
    }
    QVERIFY(!workspace->item<TabularDisplay>());
    // Exact, case-sensitive URIs.
    QVERIFY(!workspace->item(QStringLiteral("com.zelvat.ostrel.evaluation")));

    const auto first = appendWorkspaceItem<TabularDisplay>(workspace);
    const auto second = appendWorkspaceItem<TabularDisplay>(workspace);
    QCOMPARE(workspace->item<TabularDisplay>(), first);
    QCOMPARE(workspace->items<TabularDisplay>(), (QList<QSharedPointer<TabularDisplay>>{first, second}));
}

void TestWorkspace::dirtyStateAggregates()
{
    const auto workspace = standardWorkspace();
    QVERIFY(!workspace->isDirty());
    QSignalSpy spy(workspace.data(), &Workspace::dirtyChanged);
    workspace->item<PlateCollection>()->markDirty();
    QVERIFY(workspace->isDirty());
    QCOMPARE(spy.count(), 1);

    QSignalSpy called(workspace.data(), &Workspace::dirtyCalled);
    workspace->item<Evaluation>()->markSetupViewDirty();
    QCOMPARE(called.count(), 1);

    workspace->markDirty();
    workspace->markDirty();
    QCOMPARE(spy.count(), 4);
}

void TestWorkspace::cleaningIsQuiet()
{
    const auto workspace = standardWorkspace();
    const auto item = workspace->item<PlateCollection>();
    item->markDirty();
    QSignalSpy workspaceSpy(workspace.data(), &Workspace::dirtyChanged);
    QSignalSpy itemSpy(item.data(), &AbstractWorkspaceItem::dirtyChanged);
    workspace->setDirty(false);
    QVERIFY(!workspace->isDirty());
    QVERIFY(!item->isDirty());
    QCOMPARE(workspaceSpy.count(), 1);
    QCOMPARE(itemSpy.count(), 0);
    QVERIFY(!item->signalsBlocked());
}

void TestWorkspace::unchangedNameIsNoEdit()
{
    const auto workspace = new_shared<Workspace>();
    QSignalSpy spy(workspace.data(), &Workspace::dirtyChanged);
    workspace->setName(QString());
    QCOMPARE(spy.count(), 0);
    QVERIFY(!workspace->isDirty());
    workspace->setName(QStringLiteral("ELISA"));
    QVERIFY(workspace->isDirty());
    workspace->setDirty(false);
    workspace->setWorkflowType(Workspace::Kinetic);
    QVERIFY(workspace->isDirty());
}

class NullDevice : public qel::devices::Device
{
public:
    NullDevice()
        : Device(qel::devices::DeviceInfo(), nullptr)
    {
    }
    bool open() override { return true; }
    void close() override {}
    void update() override {}
    void reset() override {}

protected:
    void executeImpl(DeviceFeature) override {}
};

void TestWorkspace::currentDeviceGoesToTheUpdater()
{
    const auto workspace = new_shared<Workspace>();
    const QSharedPointer<qel::devices::Device> device(new NullDevice);
    auto* updater = OstrelContext::instance()->deviceUpdater();
    QSignalSpy spy(workspace.data(), &Workspace::currentDeviceChanged);

    workspace->setCurrentDevice(device);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(updater->device(), device);
    workspace->setCurrentDevice(device);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!workspace->isDirty());

    workspace->setCurrentDevice({});
    QCOMPARE(spy.count(), 2);
    QVERIFY(!spy.last().first().value<QSharedPointer<qel::devices::Device>>());
    QVERIFY(!updater->device());
    QCOMPARE(updater->status(), DeviceUpdater::NoDevice);
}

void TestWorkspace::exportFileUsesTheLocaleDecimalPoint()
{
    const auto workspace = new_shared<Workspace>();
    QSignalSpy spy(workspace.data(), &Workspace::requestExportFile);
    workspace->exportFile(QUrl::fromLocalFile(QStringLiteral("/tmp/a.csv")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral("."));
}

void TestWorkspace::exportFileAnswersWhatTheWriterSays_data()
{
    // none, fails, writes
    QTest::addColumn<QString>("writer");
    // A receiver of the request, queued, that answers a failure: no answer of the export.
    QTest::addColumn<bool>("queuedReceiver");
    QTest::addColumn<bool>("written");

    QTest::newRow("nothing writes files") << "none" << false << false;
    QTest::newRow("nothing writes files, a queued receiver listens") << "none" << true << false;
    QTest::newRow("the writer fails") << "fails" << false << false;
    QTest::newRow("the writer fails, a queued receiver listens") << "fails" << true << false;
    QTest::newRow("the writer writes") << "writes" << false << true;
}

void TestWorkspace::exportFileAnswersWhatTheWriterSays()
{
    QFETCH(QString, writer);
    QFETCH(bool, queuedReceiver);
    QFETCH(bool, written);
    const auto workspace = new_shared<Workspace>();
    const QString failure = QStringLiteral("There is not enough space on the disk.");
    if (writer != QLatin1String("none")) {
        workspace->setExportWriter([&](const QUrl&, const QString&) {
            return writer == QLatin1String("fails") ? failure : QString();
        });
    }
    QObject receiver;
    if (queuedReceiver) {
        connect(
            workspace.data(), &Workspace::requestExportFile, &receiver, [] {}, Qt::QueuedConnection);
    }
    QSignalSpy requests(workspace.data(), &Workspace::requestExportFile);
    const QString file = QStringLiteral("/tmp/a.csv");
    if (writer == QLatin1String("none")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Nothing writes files")));
    }
    const QString answer = workspace->exportFile(QUrl::fromLocalFile(file), QStringLiteral("."));
    QCOMPARE(requests.count(), 1);
    QCOMPARE(answer.isEmpty(), written);
    if (writer == QLatin1String("fails")) {
        QCOMPARE(answer, failure);
    } else if (!written) {
        // Named as the user knows the file.
        QVERIFY2(answer.contains(file) && !answer.contains(QLatin1String("file:")), qPrintable(answer));
    }
}

void TestWorkspace::evaluationTemplateFollowsTheEvaluation()
{
    const auto workspace = new_shared<Workspace>();
    QCOMPARE(workspace->evaluationTemplate(), Workspace::InvalidTemplate);
    const auto evaluation = appendWorkspaceItem<Evaluation>(workspace);
    QSignalSpy spy(workspace.data(), &Workspace::evaluationTemplateChanged);
    evaluation->setTemplate(Workspace::QuantitativeTemplate);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(workspace->evaluationTemplate(), Workspace::QuantitativeTemplate);
    QVERIFY(!workspace->containsMeasurements());
}

static QSharedPointer<Workspace> readBack(const QJsonValue& envelope)
{
    UnserializationHelper context;
    QSharedPointer<Workspace> workspace;
    Serializeable::unserialize(context, envelope, Serializeable::AllContent, workspace);
    context.finalize();
    return workspace;
}

static QStringList urisOf(const QSharedPointer<Workspace>& workspace)
{
    QStringList uris;
    for (const auto& item : workspace->items(QString())) {
        uris << item->uri().mid(QStringLiteral("com.zelvat.ostrel.").size());
    }
    return uris;
}

void TestWorkspace::roundTripKeepsItemsAndUuids()
{
    const auto workspace = standardWorkspace();
    workspace->setName(QStringLiteral("Assay"));
    workspace->setWorkflowType(Workspace::Kinetic);
    const QJsonValue envelope = workspace->serialize(Serializeable::AllContent);
    const auto read = readBack(envelope);
    QVERIFY(read);
    QCOMPARE(read->uuid(), workspace->uuid());
    QCOMPARE(read->name(), QStringLiteral("Assay"));
    QCOMPARE(read->workflowType(), Workspace::Kinetic);
    QCOMPARE(urisOf(read), urisOf(workspace));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(read->items(QString()).at(i)->uuid(), workspace->items(QString()).at(i)->uuid());
        QCOMPARE(read->items(QString()).at(i)->workspace(), read);
    }
}

void TestWorkspace::migrations_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("smartValidation");

    const QStringList old{"ProtocolHeader",  "Kelvor96Workflow", "Evaluation",
                          "PlateCollection", "TabularDisplay",   "TabularDisplay"};
    QTest::newRow("version 1") << 1 << old
                               << QStringList{"ProtocolHeader", "ResultHeader",    "Kelvor96Workflow",
                                              "Evaluation",     "PlateCollection", "PlateValidation",
                                              "TabularDisplay", "TabularDisplay"}
                               << false;
    const QStringList withValidation{"ProtocolHeader", "Kelvor96Workflow", "Evaluation", "PlateCollection",
                                     "PlateValidation"};
    QTest::newRow("version 2") << 2 << withValidation
                               << QStringList{"ProtocolHeader", "ResultHeader",    "Kelvor96Workflow",
                                              "Evaluation",     "PlateCollection", "PlateValidation"}
                               << true;
    QTest::newRow("version 3 stays as stored") << 3 << withValidation << withValidation << true;
}

void TestWorkspace::migrations()
{
    QFETCH(int, version);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    QFETCH(bool, smartValidation);

    QJsonArray items;
    for (const QString& name : stored) {
        const auto item = Serializeable::create(QStringLiteral("com.zelvat.ostrel.") + name);
        QJsonObject stored = item->serialize(Serializeable::AllContent).toObject();
        if (name == QLatin1String("Evaluation")) {
            // A stored evaluation has its assay type, so reading builds no tables.
            QJsonObject evaluation = stored.value(QStringLiteral("content")).toObject();
            evaluation.insert(QStringLiteral("template"), 0);
            stored.insert(QStringLiteral("content"), evaluation);
        }
        if (name == QLatin1String("PlateValidation")) {
            // A stored validation keeps its switch (a new item starts with it off).
            QJsonObject validation = stored.value(QStringLiteral("content")).toObject();
            validation.insert(QStringLiteral("useSmartValidation"), true);
            stored.insert(QStringLiteral("content"), validation);
        }
        items.append(stored);
    }
    QJsonObject envelope = new_shared<Workspace>()->serialize(Serializeable::AllContent).toObject();
    QJsonObject content = envelope.value(QStringLiteral("content")).toObject();
    content.insert(QStringLiteral("items"), items);
    content.remove(QStringLiteral("workflowType"));
    envelope.insert(QStringLiteral("content"), content);
    envelope.insert(QStringLiteral("version"), version);

    const auto workspace = readBack(envelope);
    QCOMPARE(urisOf(workspace), expected);
    QCOMPARE(workspace->workflowType(), Workspace::Endpoint);
    QCOMPARE(workspace->item<PlateValidation>()->smartValidationEnabled(), smartValidation);
}

void TestWorkspace::initializeBindsOnce()
{
    const auto workspace = new_shared<Workspace>();
    const auto item = new_shared<TestItem>();
    QSignalSpy initialized(item.data(), &AbstractWorkspaceItem::initialized);
    item->initialize(workspace);
    item->initialize(workspace);
    QCOMPARE(workspace->items(QString()).size(), 1);
    QVERIFY(initialized.wait(qel::test::waitBound()));
    QVERIFY(!initialized.wait(50));
    QCOMPARE(initialized.count(), 1);
    QCOMPARE(item->workspace(), workspace);
    QCOMPARE(item->workspace_raw(), workspace.data());
}

void TestWorkspace::markViewDirtyOrder()
{
    const auto item = new_shared<TestItem>();
    QStringList order;
    connect(item.data(), &AbstractWorkspaceItem::dirtyCalled, this, [&order] { order << "called"; });
    connect(item.data(), &AbstractWorkspaceItem::dirtyChanged, this, [&order] { order << "changed"; });
    item->markViewDirty(AbstractWorkspaceItem::SetupView);
    item->markViewDirty(AbstractWorkspaceItem::SetupView);
    QCOMPARE(order, (QStringList{"called", "changed", "called"}));

    QSignalSpy titles(item.data(), &AbstractWorkspaceItem::titleChanged);
    item->setTitle(QStringLiteral("A"));
    item->setTitle(QStringLiteral("A"));
    QCOMPARE(titles.count(), 1);
}

void TestWorkspace::imagesAreKeyedByItem()
{
    const auto workspace = new_shared<Workspace>();
    const auto item = new_shared<TestItem>();
    item->initialize(workspace);
    const QString uuid = item->uuid().toString(QUuid::WithoutBraces);
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(2, 2, QImage::Format_ARGB32);
    blue.fill(Qt::blue);

    QCOMPARE(item->registerImage(QStringLiteral("logo"), red),
             QUrl(QStringLiteral("image://workspace/") + uuid + "/logo"));
    item->registerImage(QStringLiteral("logo"), blue);
    QCOMPARE(workspace->images().size(), 1);
    QCOMPARE(workspace->image(uuid + QStringLiteral("/logo")), blue);
    QVERIFY(!workspace->isDirty());
    item->removeImage(QStringLiteral("logo"));
    QVERIFY(workspace->images().isEmpty());
}

void TestWorkspace::itemLosesItsDestroyedWorkspace()
{
    auto workspace = new_shared<Workspace>();
    const auto item = new_shared<TestItem>();
    item->initialize(workspace);
    workspace.reset();
    QVERIFY(!item->workspace());
    QCOMPARE(item->property("workspace").value<Workspace*>(), nullptr);
}

void TestWorkspace::itemModelRoles()
{
    const auto workspace = new_shared<Workspace>();
    const auto item = new_shared<TestItem>();
    item->setTitle(QStringLiteral("Shown title"));
    item->sources = {{AbstractWorkspaceItem::SetupView, "qrc:/app/Setup.qml"},
                     {AbstractWorkspaceItem::Synopsis, "qrc:/app/Synopsis.qml"}};
    item->visible = {{AbstractWorkspaceItem::SetupView, true}};
    item->editable = {{AbstractWorkspaceItem::SetupView, true}};
    item->initialize(workspace);

    auto* model = workspace->itemModel_raw();
    const QModelIndex row = model->index(0, 0);
    QCOMPARE(row.data(WorkspaceItemModel::TitleRole).toString(), QStringLiteral("TestItem"));
    QVERIFY(!row.data(WorkspaceItemModel::DelegateSourceRole).isValid());
    QVERIFY(!row.data(Qt::DisplayRole).isValid());
    QCOMPARE(row.data(WorkspaceItemModel::SynopsisDelegateSourceRole).toString(),
             QStringLiteral("qrc:/app/Synopsis.qml"));
    QCOMPARE(row.data(WorkspaceItemModel::ItemRole).value<AbstractWorkspaceItem*>(), item.data());
    QCOMPARE(model->rowCount(row), 0);
    QCOMPARE(model->roleNames().value(WorkspaceItemModel::ItemRole), QByteArray("item"));

    auto* setup = workspace->setupItems();
    QCOMPARE(setup->rowCount(), 1);
    QCOMPARE(setup->index(0, 0).data(WorkspaceItemModel::DelegateSourceRole).toString(),
             QStringLiteral("qrc:/app/Setup.qml"));
    QCOMPARE(setup->index(0, 0).data(WorkspaceItemModel::DelegateEditableRole).toBool(), true);
    QCOMPARE(setup->item(0), item.data());
    QCOMPARE(setup->item(1), nullptr);
    QCOMPARE(workspace->resultItems()->rowCount(), 0);
}

void TestWorkspace::filterModelsFollowVisibility()
{
    const auto workspace = new_shared<Workspace>();
    QList<QSharedPointer<TestItem>> items;
    for (int i = 0; i < 3; ++i) {
        items << new_shared<TestItem>();
        items.last()->visible = {{AbstractWorkspaceItem::ResultView, i != 1}};
        items.last()->initialize(workspace);
    }
    auto* results = workspace->resultItems();
    QCOMPARE(results->rowCount(), 2);
    items[1]->visible[AbstractWorkspaceItem::ResultView] = true;
    emit items[1]->visibilityChanged();
    QCOMPARE(results->rowCount(), 3);
    QCOMPARE(results->item(1), items[1].data());
}

void TestWorkspace::removeItemTakesTheFirstRowOnly()
{
    const auto workspace = new_shared<Workspace>();
    const auto item = new_shared<TestItem>();
    const auto other = new_shared<TestItem>();
    workspace->append(item);
    workspace->append(other);
    workspace->append(item);
    workspace->removeItem(new_shared<TestItem>());
    QCOMPARE(workspace->items(QString()).size(), 3);
    workspace->removeItem(item);
    QCOMPARE(workspace->items(QString()), (QList<QSharedPointer<AbstractWorkspaceItem>>{other, item}));
}

void TestWorkspace::removedItemIsNotKeptAlive()
{
    const auto workspace = new_shared<Workspace>();
    auto item = new_shared<TestItem>();
    item->initialize(workspace);
    const QWeakPointer<TestItem> watch = item;
    workspace->removeItem(item);
    item.reset();
    QVERIFY(!watch);
}

int main(int argc, char** argv)
{
    int appArgc = 1;
    QApplication application(appArgc, argv);
    TestWorkspace test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workspace.moc"
