#include "tst_workspacecontroller.h"

#include "testtime.h"

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "evaluation/evaluation.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "persistence/ziphelper.h"
#include "serialization/factories.h"
#include "simulator/simulatorcontrol.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workspace/screen.h"
#include "workspacecontroller.h"
#include "workspaceimageprovider.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

using qel::devices::Device;
namespace sim = qel::devices::simulator;

WorkspaceController::LoadResult TestWorkspaceController::resultOf(const LoadPromise& promise)
{
    auto future = promise->get_future();
    // A download needs the event loop: never block the main thread on the future.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(future.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
                                 qel::test::waitBound());
    }();
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready
               ? future.get()
               : WorkspaceController::LoadResult(-1);
}

void TestWorkspaceController::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
    QVERIFY(sim::loadSimulator());
    // For the signal spies, which copy arguments by their registered type.
    qRegisterMetaType<AbstractWorkspaceItem::ViewMode>();
}

void TestWorkspaceController::init()
{
    sim::findSimulator()->resetToDefaults();
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_controller = std::make_unique<WorkspaceController>();
}

void TestWorkspaceController::cleanup()
{
    m_controller.reset();
    if (m_language) {
        QCoreApplication::removeTranslator(m_language.get());
        m_language.reset();
    }
}

void TestWorkspaceController::newWorkspaceHoldsTheStandardItems()
{
    const auto workspace = m_controller->workspace();
    QVERIFY(workspace);
    QStringList uris;
    for (const auto& item : workspace->items(QString())) {
        uris << item->uri();
    }
    QCOMPARE(uris, (QStringList{"com.zelvat.ostrel.ProtocolHeader", "com.zelvat.ostrel.ResultHeader",
                                "com.zelvat.ostrel.Kelvor96Workflow", "com.zelvat.ostrel.Evaluation",
                                "com.zelvat.ostrel.TabularDisplay", "com.zelvat.ostrel.TabularDisplay",
                                "com.zelvat.ostrel.PlateCollection", "com.zelvat.ostrel.PlateValidation"}));
    QVERIFY(!workspace->isDirty());
    QCOMPARE(m_controller->currentFilename(), QString());

    // A new workspace announces its empty file name even when none was stored.
    QSignalSpy filenames(m_controller.get(), &WorkspaceController::currentFilenameChanged);
    m_controller->triggerNew();
    QCOMPARE(filenames.count(), 1);
    QCOMPARE(filenames.first().first().toString(), QString());
    QVERIFY(m_controller->workspace() != workspace);
    // Made with the display options the last one left: nothing to lose yet.
    QVERIFY(!m_controller->workspace()->isDirty());
}

void TestWorkspaceController::bindsTheSimulatedReaderAndRebindsAfterLoss()
{
    const auto workspace = m_controller->workspace();
    const auto device = workspace->currentDevice();
    QVERIFY(device);
    QVERIFY(device->isOpen());
    QCOMPARE(device->driver(), QString::fromLatin1(sim::DriverUri));

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Lost connection to current device\\.$")));
    sim::control(device.data())->simulateDisconnect();
    // The closed reader stays bound until the next poll replaces it.
    QCOMPARE(workspace->currentDevice(), device);
    QTRY_VERIFY_WITH_TIMEOUT(workspace->currentDevice() && workspace->currentDevice() != device,
                             qel::test::waitBound());
    QVERIFY(workspace->currentDevice()->isOpen());

    // A new workspace keeps the bound reader.
    const auto bound = workspace->currentDevice();
    m_controller->triggerNew();
    QCOMPARE(m_controller->workspace()->currentDevice(), bound);
}

void TestWorkspaceController::pollsAgainUntilAReaderOpens()
{
    m_controller.reset();
    sim::findSimulator()->setCreateFails(true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to open device\\.$")));
    m_controller = std::make_unique<WorkspaceController>();
    const auto workspace = m_controller->workspace();
    QVERIFY(!workspace->currentDevice());
    sim::findSimulator()->setCreateFails(false);
    QTRY_VERIFY_WITH_TIMEOUT(workspace->currentDevice(), qel::test::waitBound());
    QVERIFY(workspace->currentDevice()->isOpen());
}

void TestWorkspaceController::confirmedActionRunsOnce()
{
    const auto workspace = m_controller->workspace();
    workspace->markDirty();
    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    QSignalSpy workspaces(m_controller.get(), &WorkspaceController::workspaceChanged);
    m_controller->triggerNew();
    QCOMPARE(questions.count(), 1);
    QCOMPARE(m_controller->workspace(), workspace);

    m_controller->confirmDataLoss();
    const auto replaced = m_controller->workspace();
    QVERIFY(replaced != workspace);
    m_controller->confirmDataLoss();
    QCOMPARE(m_controller->workspace(), replaced);

    replaced->markDirty();
    QSignalSpy openRequests(m_controller.get(), &WorkspaceController::requestOpenProjectPath);
    m_controller->triggerLoad();
    m_controller->abortDataLoss();
    m_controller->confirmDataLoss();
    QCOMPARE(openRequests.count(), 0);
}

void TestWorkspaceController::cleanWorkspaceAsksNothing()
{
    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    QSignalSpy openRequests(m_controller.get(), &WorkspaceController::requestOpenProjectPath);
    QSignalSpy saveRequests(m_controller.get(), &WorkspaceController::requestSaveProjectPath);
    m_controller->triggerLoad();
    m_controller->triggerSave();
    QCOMPARE(questions.count(), 0);
    QCOMPARE(openRequests.count(), 1);
    QCOMPARE(saveRequests.count(), 1);
}

void TestWorkspaceController::openAsksWhenTheFileIsChosen_data()
{
    QTest::addColumn<bool>("dirtyBefore");
    // What changed while the dialog was open: nothing, a readout's mark, or a setting.
    QTest::addColumn<QString>("changedWhileOpen");
    QTest::addColumn<bool>("askedAtChoice");

    QTest::newRow("clean throughout") << false << QString() << false;
    QTest::newRow("marked while the dialog is open") << false << "mark" << true;
    QTest::newRow("a setting changed while the dialog is open") << false << "setting" << true;
    QTest::newRow("agreed before the dialog") << true << QString() << false;
    QTest::newRow("agreed, then marked while the dialog is open") << true << "mark" << true;
    QTest::newRow("agreed, then a setting changed while the dialog is open") << true << "setting" << true;
}

// The file chosen replaces the workspace only once unsaved work was agreed to be
// given up as it is then: an edit stored or a readout while the dialog was open
// is asked about once more.
void TestWorkspaceController::openAsksWhenTheFileIsChosen()
{
    QFETCH(bool, dirtyBefore);
    QFETCH(QString, changedWhileOpen);
    QFETCH(bool, askedAtChoice);

    const QString path = m_dir->filePath(QStringLiteral("chosen.qella"));
    m_controller->tryToSave(QUrl::fromLocalFile(path));
    const auto workspace = m_controller->workspace();
    QVERIFY(!workspace->isDirty());
    if (dirtyBefore) {
        workspace->markDirty();
    }
    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    QSignalSpy openRequests(m_controller.get(), &WorkspaceController::requestOpenProjectPath);
    m_controller->triggerLoad();
    QCOMPARE(questions.count(), dirtyBefore ? 1 : 0);
    if (dirtyBefore) {
        m_controller->confirmDataLoss();
    }
    QCOMPARE(openRequests.count(), 1);
    if (changedWhileOpen == QLatin1String("mark")) {
        workspace->item<Evaluation>()->markDirty();
    } else if (changedWhileOpen == QLatin1String("setting")) {
        const auto rules = workspace->item<PlateValidation>()->customValidation();
        rules->appendRow();
    }

    m_controller->tryToLoad(QUrl::fromLocalFile(path));
    QCOMPARE(questions.count(), (dirtyBefore ? 1 : 0) + (askedAtChoice ? 1 : 0));
    QCOMPARE(m_controller->workspace() == workspace, askedAtChoice);
    if (askedAtChoice) {
        m_controller->confirmDataLoss();
        QVERIFY(m_controller->workspace() != workspace);
    }
    QCOMPARE(m_controller->currentFilename(), QStringLiteral("chosen.qella"));
}

QByteArray TestWorkspaceController::savedAssay()
{
    const QString path = m_dir->filePath(QStringLiteral("source.qella"));
    if (!m_controller->save(QUrl::fromLocalFile(path)).first) {
        return {};
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void TestWorkspaceController::savedFileLoadsBackWithTheReaderCarriedOver()
{
    const auto original = m_controller->workspace();
    original->setName(QStringLiteral("Saved assay"));
    const QString path = m_dir->filePath(QStringLiteral("assay.qella"));
    QSignalSpy filenames(m_controller.get(), &WorkspaceController::currentFilenameChanged);
    m_controller->tryToSave(QUrl::fromLocalFile(path));
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_controller->currentFilename(), QStringLiteral("assay.qella"));
    QCOMPARE(filenames.last().first().toString(), path);
    QVERIFY(!original->isDirty());

    const auto device = original->currentDevice();
    QCOMPARE(resultOf(m_controller->load(QUrl::fromLocalFile(path))), WorkspaceController::Ok);
    const auto loaded = m_controller->workspace();
    QVERIFY(loaded != original);
    QCOMPARE(loaded->name(), QStringLiteral("Saved assay"));
    QCOMPARE(loaded->uuid(), original->uuid());
    QCOMPARE(loaded->items(QString()).size(), 8);
    QCOMPARE(loaded->currentDevice(), device);
    QVERIFY(!loaded->isDirty());
}

void TestWorkspaceController::measuredWorkspaceOpensInTheResultView()
{
    const auto workspace = m_controller->workspace();
    const auto plate = workspace->plates()->first();
    QVERIFY(plate);
    QVERIFY(!workspace->containsMeasurements());
    plate->startMeasurements();
    plate->measurements()->append(new_shared<Measurement>(QVector<double>(96, 1.0).toList(),
                                                          QDateTime::currentDateTime(),
                                                          Measurement::Luminescence, Measurement::Auto));
    QVERIFY(workspace->containsMeasurements());
    const QString path = m_dir->filePath(QStringLiteral("measured.qella"));
    QVERIFY(m_controller->save(QUrl::fromLocalFile(path)).first);

    Screen screen;
    screen.setController(m_controller.get());
    QSignalSpy views(&screen, &Screen::viewModeChangeRequested);
    QCOMPARE(resultOf(m_controller->load(QUrl::fromLocalFile(path))), WorkspaceController::Ok);
    QCOMPARE(views.count(), 1);
    QCOMPARE(views.first().first().value<AbstractWorkspaceItem::ViewMode>(),
             AbstractWorkspaceItem::ResultView);
    QVERIFY(m_controller->workspace()->containsMeasurements());

    // A protocol file keeps no measurements, so it opens where the user is.
    const QString protocol = m_dir->filePath(QStringLiteral("measured.qellp"));
    QVERIFY(m_controller->save(QUrl::fromLocalFile(protocol)).first);
    QCOMPARE(resultOf(m_controller->load(QUrl::fromLocalFile(protocol))), WorkspaceController::Ok);
    QCOMPARE(views.count(), 1);
    QVERIFY(!m_controller->workspace()->containsMeasurements());
}

void TestWorkspaceController::loadFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing file") << "missing.qella" << QByteArray()
                                  << int(WorkspaceController::FileNotReadable) << "missing.qella";
    QTest::newRow("damaged file") << "damaged.qella" << QByteArray("not a zip archive")
                                  << int(WorkspaceController::Invalid) << "damaged.qella";
    QTest::newRow("other scheme") << "ftp://user:secret@example.invalid/a.qella?token=1" << QByteArray()
                                  << int(WorkspaceController::FileNotReadable)
                                  << "ftp://example.invalid/a.qella";
}

void TestWorkspaceController::loadFailures()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    QFETCH(QString, text);

    QUrl url(target);
    if (url.scheme().isEmpty()) {
        const QString path = m_dir->filePath(target);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        url = QUrl::fromLocalFile(path);
    }
    const auto workspace = m_controller->workspace();
    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to load")));
    QCOMPARE(int(resultOf(m_controller->load(url))), result);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(2).toInt(), 2);
    QVERIFY2(messages.first().at(1).toString().contains(text), qPrintable(messages.first().at(1).toString()));
    QVERIFY(!messages.first().at(1).toString().contains(QStringLiteral("secret")));
    QCOMPARE(m_controller->workspace(), workspace);
}

void TestWorkspaceController::incompleteFileLoadsWithAWarning()
{
    // A file with content that cannot be loaded: a stray image of no item.
    const QString path = m_dir->filePath(QStringLiteral("incomplete.qella"));
    QVERIFY(m_controller->save(QUrl::fromLocalFile(path)).first);
    QTemporaryDir unpacked;
    QVERIFY(ZipHelper(unpacked.path()).inflate(path));
    QVERIFY(QDir(unpacked.path()).mkpath(QStringLiteral("00000000-0000-0000-0000-000000000001")));
    QFile stray(unpacked.filePath(QStringLiteral("00000000-0000-0000-0000-000000000001/stray.png")));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("not loaded");
    stray.close();
    QVERIFY(ZipHelper(unpacked.path()).deflate(path));

    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("left out")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("incompletely")));
    // Loaded and open, and the caller learns that it is incomplete.
    QCOMPARE(resultOf(m_controller->load(QUrl::fromLocalFile(path))), WorkspaceController::Incomplete);
    QCOMPARE(m_controller->currentFilename(), QStringLiteral("incomplete.qella"));
    // The user is told what is missing, as a warning, before anything can be saved over it.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(0).toString(), QStringLiteral("File loaded incompletely"));
    QCOMPARE(messages.first().at(2).toInt(), 1);
    QVERIFY2(messages.first().at(1).toString().contains(QStringLiteral("stray.png")),
             qPrintable(messages.first().at(1).toString()));
}

void TestWorkspaceController::unsupportedExportShowsOneMessage()
{
    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    const auto [ok, text] =
        m_controller->save(QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("report.txt"))));
    QVERIFY(!ok);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(1).toString(), text);
    QVERIFY(!text.isEmpty());
}

void TestWorkspaceController::printWithoutPrinterSaysOnlyThat()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QSKIP("A printer is installed here.");
    }
    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    m_controller->triggerExport(QUrl(QStringLiteral("print://")));
    QCOMPARE(messages.count(), 1);
    // No file name and no frame around it: the printer's reason alone.
    QCOMPARE(messages.first().at(1).toString(), qtTrId("persistence-error-no-printer"));
    QCOMPARE(messages.first().at(1).toString(),
             QStringLiteral("No printer found. Please connect a printer."));
    // A print is no file saved: the dialog is titled for what failed.
    QCOMPARE(messages.first().at(0).toString(), QStringLiteral("Printing failed"));
}

void TestWorkspaceController::oldEvaluationSwitchesMigrate()
{
    const QJsonValue switches =
        m_controller->workspace()->item<Evaluation>()->visibility()->serialize(Serializeable::AllContent);
    m_controller.reset();
    QSettings().clear();
    QSettings().setValue(QStringLiteral("evaluationVisible"), QVariant::fromValue(switches));
    m_controller = std::make_unique<WorkspaceController>();
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("evaluationVisible")));
    QCOMPARE(settings.value(QStringLiteral("evaluationVisible_v2")).toJsonValue(), switches);
    QCOMPARE(m_controller->workspace()->item<Evaluation>()->visibility()->uuid().toString(),
             switches.toObject().value(QStringLiteral("uuid")).toString());

    // Switches stored by this version are not overwritten by a leftover old key.
    QJsonObject older = switches.toObject();
    older.insert(QStringLiteral("uuid"), QUuid::createUuid().toString());
    m_controller.reset();
    QSettings().setValue(QStringLiteral("evaluationVisible"), QVariant::fromValue(QJsonValue(older)));
    m_controller = std::make_unique<WorkspaceController>();
    QCOMPARE(QSettings().value(QStringLiteral("evaluationVisible_v2")).toJsonValue(), switches);
    QCOMPARE(m_controller->workspace()->item<Evaluation>()->visibility()->uuid().toString(),
             switches.toObject().value(QStringLiteral("uuid")).toString());
}

void TestWorkspaceController::workflowSwitchesCarryIntoNewWorkspaces_data()
{
    QTest::addColumn<bool>("customIntegrationTime");
    QTest::addColumn<bool>("autoMode");
    QTest::newRow("custom integration time") << true << false;
    QTest::newRow("automatic mode") << false << true;
    QTest::newRow("both") << true << true;
}

// The readout set-up's view switches a user ticked come back in every new workspace, also
// after the program started again, and are no unsaved work there.
void TestWorkspaceController::workflowSwitchesCarryIntoNewWorkspaces()
{
    QFETCH(bool, customIntegrationTime);
    QFETCH(bool, autoMode);

    const auto ticked = m_controller->workspace()->item<Kelvor96Workflow>()->visibility();
    ticked->setCustomIntegrationTime(customIntegrationTime);
    ticked->setAutoMode(autoMode);
    const auto check = [&] {
        const auto workspace = m_controller->workspace();
        const auto visibility = workspace->item<Kelvor96Workflow>()->visibility();
        QVERIFY(visibility != ticked);
        QCOMPARE(visibility->customIntegrationTime(), customIntegrationTime);
        QCOMPARE(visibility->autoMode(), autoMode);
        QVERIFY(!workspace->isDirty());
    };
    // Saved, so that New asks nothing.
    m_controller->workspace()->setDirty(false);
    m_controller->triggerNew();
    check();
    m_controller.reset();
    m_controller = std::make_unique<WorkspaceController>();
    check();
}

void TestWorkspaceController::diagnosticsReport_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("tail");

    QTest::newRow("report") << true << true << "REPORT BODY";
    QTest::newRow("device error") << false << true
                                  << "\r\nCode:                  0x8004\r\nError TrId:            ";
    QTest::newRow("no answer") << false << false
                               << "An error occurred while collecting the device diagnostics report.";
}

void TestWorkspaceController::diagnosticsReport()
{
    QFETCH(bool, ok);
    QFETCH(bool, answers);
    QFETCH(QString, tail);

    const auto workspace = m_controller->workspace();
    auto device = workspace->currentDevice();
    QVERIFY(device);
    sim::Outcome outcome = ok ? sim::Outcome::success() : sim::Outcome::failure(0x8004);
    outcome.descriptor = QByteArray("REPORT BODY");
    outcome.hold = !answers;
    sim::control(device.data())->enqueueOutcome(Device::DF_Diagnostics, outcome);
    // A reader that answers is never waited for: the time-out lies beyond the test's bounds.
    m_controller->setDiagnosticsTimeout(answers ? std::chrono::milliseconds(10 * qel::test::waitBound())
                                                : std::chrono::milliseconds(300));
    if (!ok) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Failed to retrieve device diagnostics")));
    }

    m_controller->runDiagnostics(QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("diagnostics"))));
    QCOMPARE(workspace->currentDevice(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(workspace->currentDevice(), device, qel::test::waitBound());

    QFile report(m_dir->filePath(QStringLiteral("diagnostics.txt")));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = report.readAll().split('\n');
    QCOMPARE(lines.at(0), QByteArray(96, '=') + '\r');
    QCOMPARE(lines.at(1), QByteArray("Device Diagnostic Report\r"));
    QCOMPARE(lines.at(2), QByteArray(96, '-') + '\r');
    QVERIFY(lines.at(3).startsWith("Generated:   "));
    QCOMPARE(lines.at(4), QByteArray("Application: Kelvor 96 App v2025.04.0 (ebf7201)\r"));
    QVERIFY(lines.at(5).startsWith("Driver:      v"));
    QCOMPARE(lines.at(6), QByteArray(96, '=') + '\r');
    QCOMPARE(lines.at(7), QByteArray("\r"));
    report.seek(0);
    const QByteArray text = report.readAll();
    QVERIFY2(text.contains(tail.toLatin1()), text.constData());
    if (!answers) {
        sim::control(device.data())->finish();
        return;
    }
    // The run has ended: it holds the reader no longer, also before its time-out.
    const QPointer<Device> released = device.data();
    workspace->setCurrentDevice({});
    device.reset();
    QTRY_VERIFY_WITH_TIMEOUT(released.isNull(), qel::test::waitBound());
}

void TestWorkspaceController::diagnosticsWithoutReaderDoesNothing()
{
    const auto workspace = m_controller->workspace();
    const auto device = workspace->currentDevice();
    m_controller->runDiagnostics(QUrl(QStringLiteral("http://127.0.0.1/report")));
    QCOMPARE(workspace->currentDevice(), device);
    workspace->setCurrentDevice({});
    const QString path = m_dir->filePath(QStringLiteral("none.txt"));
    m_controller->runDiagnostics(QUrl::fromLocalFile(path));
    QVERIFY(!QFile::exists(path));
}

void TestWorkspaceController::imageProviderServesAndBoundsImages()
{
    const auto item = m_controller->workspace()->item<PlateCollection>();
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(Qt::green);
    item->registerImage(QStringLiteral("logo"), logo);
    WorkspaceImageProvider provider(m_controller.get());
    const QString id = item->imageSubPath(QStringLiteral("logo"));

    QSize size;
    QCOMPARE(provider.requestImage(id, &size, QSize(-1, -1)).size(), QSize(40, 20));
    QCOMPARE(size, QSize(40, 20));
    QCOMPARE(provider.requestImage(id, &size, QSize(100, 50)).size(), QSize(100, 50));
    QCOMPARE(size, QSize(40, 20));
    QCOMPARE(provider.requestImage(id, nullptr, QSize(1000000, 8)).size(),
             QSize(WorkspaceImageProvider::MaximumEdge, 8));
    QVERIFY(provider.requestImage(QStringLiteral("unknown/logo"), &size, QSize()).isNull());

    m_controller.reset();
    QVERIFY(provider.requestImage(id, nullptr, QSize()).isNull());
}

void TestWorkspaceController::logExport_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("archive");

    QTest::newRow("suffix added") << "logs"
                                  << "logs.zip";
    QTest::newRow("suffix kept") << "logs.zip"
                                 << "logs.zip";
    QTest::newRow("suffix compared case-sensitively") << "logs.ZIP"
                                                      << "logs.ZIP.zip";
}

void TestWorkspaceController::logExport()
{
    QFETCH(QString, target);
    QFETCH(QString, archive);

    qCInfo(LogCApp) << "A line for the exported log.";
    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    m_controller->exportLogFile(QUrl::fromLocalFile(m_dir->filePath(target)));
    QCOMPARE(messages.count(), 0);

    QTemporaryDir unpacked;
    QVERIFY(ZipHelper(unpacked.path()).inflate(m_dir->filePath(archive)));
    QCOMPARE(QDir(unpacked.path()).entryList(QDir::Files), QStringList{QFileInfo(logFilePath()).fileName()});
    QFile log(QDir(unpacked.path()).filePath(QFileInfo(logFilePath()).fileName()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("A line for the exported log."));
}

int main(int argc, char** argv)
{
    int appArgc = 1;
    QApplication application(appArgc, argv);
    TestWorkspaceController test;
    return QTest::qExec(&test, argc, argv);
}
