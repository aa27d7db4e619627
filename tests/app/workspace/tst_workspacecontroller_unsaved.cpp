/*
 * Tests that the workspace's unsaved-work mark follows what a save would write. measuredAssay and
 * reopenedAssay build assays through the controller; settle drains posted events and finished
 * work; saved and savedWork serialize the workspace so that a test can compare the file before and
 * after a change; otherValue supplies a differing value for the property walk. Each test snapshots
 * only after settling, so that results the program computes on its own never count as a change,
 * and then checks isDirty and the requestConfirmDataLoss signal that New or Open raises.
 * useLanguage must run before the controller it affects is created.
 */
#include "tst_workspacecontroller.h"

#include "testtime.h"

#include "appcatalogues.h"
#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/evaluationvisibility.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonValue>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

using WorkspaceChange = std::function<void(Workspace&)>;
// Registers the std::function type with the meta-type system, so that data rows can carry a change
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(WorkspaceChange)

namespace {

// Every event posted so far handled, and the reads and fits they started finished, as a user
// sees the workspace once it has come to rest.
void settle(Workspace& workspace)
{
    // Alternates handling events with settling the data, so that events posted by one settle are
    // handled in the next pass; three rounds bound how far such chains are followed, and the final
    // processEvents handles what the last settle posted.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        workspace.settleData();
    }
    QCoreApplication::processEvents();
}

QJsonValue saved(const Workspace& workspace)
{
    // View state is included here, so a switch of what is shown also differs;
    // eachChangeIsUnsavedWork uses this to prove that a change reached the file at all.
    return workspace.serialize(Serializeable::AllContent);
}

// What the file holds of the user's work: all of it but where the user looked.
QJsonValue savedWork(const Workspace& workspace)
{
    // The file's content minus ViewState; the property walk compares this, so a write that only
    // moves the shown readout or wavelength is not counted as a change.
    Serializeable::ContentFlags work(Serializeable::AllContent);
    work.setFlag(Serializeable::ViewState, false);
    return workspace.serialize(work);
}

// Another value of the same type, for a walk over settings; invalid where it has none.
QVariant otherValue(const QVariant& value, const QMetaProperty& property = {})
{
    // For an enum property the first key that differs from the current value and is not negative
    // is taken: with keys -1, 0 and 1 and a current value of 0, the result is 1. An invalid value
    // comes back when there is no other key.
    if (property.isValid() && property.isEnumType()) {
        const QMetaEnum type = property.enumerator();
        for (int i = 0; i < type.keyCount(); ++i) {
            if (type.value(i) != value.toInt() && type.value(i) >= 0) {
                return type.value(i);
            }
        }
        return {};
    }
    // A property's declared type decides; without a property, as for table cells, the value's own
    // type decides, so an empty cell falls to the default case and nothing is tried.
    switch (property.isValid() ? property.userType() : value.userType()) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Int:
        // Int 3 becomes 4, Double 2.0 becomes 3.5, and "x" becomes "x b"; other types yield an
        // invalid value, which check treats as nothing changed.
        return value.toInt() + 1;
    case QMetaType::Double:
        return value.toDouble() + 1.5;
    case QMetaType::QString:
        return value.toString() + QStringLiteral(" b");
    default:
        return {};
    }
}

} // namespace

// Builds a measured assay in the current workspace: template, standards, one custom rule with
// smart validation, and measurements in every slot. It settles before returning, so a save made
// right after holds the computed results.
QSharedPointer<Workspace> TestWorkspaceController::measuredAssay(const QString& kind)
{
    const auto workspace = m_controller->workspace();
    const auto evaluation = workspace->item<Evaluation>();
    // Only "qualitative" selects the qualitative template; "kinetic" and any other kind get the
    // quantitative one.
    evaluation->setTemplate(kind == QLatin1String("qualitative") ? Workspace::QualitativeTemplate
                                                                 : Workspace::QuantitativeTemplate);
    const bool kinetic = kind == QLatin1String("kinetic");
    if (kinetic) {
        workspace->setWorkflowType(Workspace::Kinetic);
    }
    const auto layout = workspace->plates()->first()->layout();
    // Only when the template's curve has a standards model: four standards with concentrations 10,
    // 20, 30 and 40, standard i assigned to well i.
    if (const auto standards = evaluation->standardCurve()->standardsModel()) {
        while (standards->rowCount() < 4) {
            standards->appendOneRow();
        }
        for (int row = 0; row < 4; ++row) {
            standards->setData(standards->index(row), 10.0 * (row + 1), DataRoles::KnownConcentrationRole);
            layout->assign(row, standards, row);
        }
        evaluation->standardCurve()->setFittingMode(StandardCurve::LinearRegression);
    }
    // The title of row 0 is what later tests change and restore.
    const auto validation = workspace->item<PlateValidation>();
    validation->setSmartValidationEnabled(true);
    const auto rules = validation->customValidation();
    rules->appendRow();
    rules->setData(rules->index(0), QStringLiteral("First rule"), CompoundPlateValidator::TitleRole);

    const auto plate = workspace->plates()->first();
    // Kinetic reads two wavelengths, each with three readouts; the other kinds read the single
    // default slot once.
    const QStringList wavelengths = kinetic ? QStringList{QStringLiteral("450"), QStringLiteral("620")}
                                            : QStringList{Plate::defaultSlotName};
    plate->startMeasurementsForSlots(wavelengths);
    for (int slot = 0; slot < wavelengths.size(); ++slot) {
        for (int readout = 0; readout < (kinetic ? 3 : 1); ++readout) {
            QList<double> values;
            for (int well = 0; well < 96; ++well) {
                // Each of the 96 wells gets 100 + 7·well + 50·readout + slot, so every reading
                // differs: well 2 in readout 1 of slot 1 reads 165.
                values << 100.0 + 7 * well + 50 * readout + slot;
            }
            plate->measurementsForSlot(slot)->append(new_shared<Measurement>(
                values, QDateTime::currentDateTime(), Measurement::Luminescence, Measurement::RLU));
        }
    }
    // The first readout of the first wavelength is shown; shownReadoutAndWavelengthAreNoWork later
    // moves to readout 2 of slot 1.
    plate->setCurrentMeasurementSlot(0);
    plate->setCurrentMeasurementIndex(0);
    settle(*workspace);
    return workspace;
}

// Replaces the installed translator: the old one is removed before the unique_ptr frees it, and
// the new catalogue must load for the given locale.
void TestWorkspaceController::useLanguage(const QString& language)
{
    if (m_language) {
        QCoreApplication::removeTranslator(m_language.get());
    }
    m_language = std::make_unique<QTranslator>();
    QVERIFY(AppCatalogues::load(*m_language, QLocale(language)));
    QCoreApplication::installTranslator(m_language.get());
}

// Sets up an assay without measurements (three standards, one titled rule), saves it and opens it
// again through tryToLoad, so the result is a program-saved file with nothing unsaved. A null
// pointer tells the caller that the load did not replace the workspace.
QSharedPointer<Workspace> TestWorkspaceController::reopenedAssay(const QString& kind)
{
    const auto workspace = m_controller->workspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(kind == QLatin1String("qualitative") ? Workspace::QualitativeTemplate
                                                                 : Workspace::QuantitativeTemplate);
    if (kind == QLatin1String("kinetic")) {
        workspace->setWorkflowType(Workspace::Kinetic);
    }
    if (const auto standards = evaluation->standardCurve()->standardsModel()) {
        while (standards->rowCount() < 3) {
            standards->appendOneRow();
        }
    }
    const auto rules = workspace->item<PlateValidation>()->customValidation();
    rules->appendRow();
    rules->setData(rules->index(0), QStringLiteral("First rule"), CompoundPlateValidator::TitleRole);

    // One file per kind in the test directory, such as "kinetic.qella".
    const QUrl url = QUrl::fromLocalFile(m_dir->filePath(kind + QStringLiteral(".qella")));
    m_controller->tryToSave(url);
    m_controller->tryToLoad(url);
    const auto reopened = m_controller->workspace();
    if (reopened == workspace) {
        return {};
    }
    settle(*reopened);
    return reopened;
}

void TestWorkspaceController::eachChangeIsUnsavedWork_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<WorkspaceChange>("change");

    // Relies on reopenedAssay having titled row 0 "First rule", so the new title always differs.
    const WorkspaceChange ruleTitle = [](Workspace& workspace) {
        const auto rules = workspace.item<PlateValidation>()->customValidation();
        rules->setData(rules->index(0), QStringLiteral("Blank below 50"), CompoundPlateValidator::TitleRole);
    };
    const WorkspaceChange ruleAdded = [](Workspace& workspace) {
        workspace.item<PlateValidation>()->customValidation()->appendRow();
    };
    const WorkspaceChange standardAdded = [](Workspace& workspace) {
        workspace.item<Evaluation>()->standardCurve()->standardsModel()->appendOneRow();
    };
    // Removing is possible because reopenedAssay left at least three standards rows.
    const WorkspaceChange standardRemoved = [](Workspace& workspace) {
        workspace.item<Evaluation>()->standardCurve()->standardsModel()->removeLastRow();
    };
    const WorkspaceChange limitExtrapolation = [](Workspace& workspace) {
        const auto evaluation = workspace.item<Evaluation>();
        // Toggling differs from the loaded value whatever it was; the same holds for the switches
        // below.
        evaluation->setLimitExtrapolation(!evaluation->limitExtrapolation());
    };
    const WorkspaceChange predefinedCurve = [](Workspace& workspace) {
        const auto visibility = workspace.item<Evaluation>()->visibility();
        visibility->setPredefinedCurve(!visibility->predefinedCurve());
    };

    // The readout set-up's automatic mode, its export and the view switches.
    const WorkspaceChange autoMode = [](Workspace& workspace) {
        const auto workflow = workspace.item<Kelvor96Workflow>();
        workflow->setAutoMode(!workflow->autoMode());
    };
    const WorkspaceChange exportFolder = [](Workspace& workspace) {
        workspace.item<Kelvor96Workflow>()->setAutoExportDirectory(
            QUrl::fromLocalFile(QStringLiteral("/tmp/plates")));
    };
    const WorkspaceChange exportFormat = [](Workspace& workspace) {
        workspace.item<Kelvor96Workflow>()->setAutoExportFlag(SingleDeviceWorkflow::AE_Qelx, true);
    };
    const WorkspaceChange autoModeShown = [](Workspace& workspace) {
        const auto visibility = workspace.item<Kelvor96Workflow>()->visibility();
        visibility->setAutoMode(!visibility->autoMode());
    };
    const WorkspaceChange customTimeShown = [](Workspace& workspace) {
        const auto visibility = workspace.item<Kelvor96Workflow>()->visibility();
        visibility->setCustomIntegrationTime(!visibility->customIntegrationTime());
    };

    QTest::newRow("quantitative, rule title") << QStringLiteral("quantitative") << ruleTitle;
    QTest::newRow("quantitative, rule added") << QStringLiteral("quantitative") << ruleAdded;
    QTest::newRow("quantitative, standard added") << QStringLiteral("quantitative") << standardAdded;
    QTest::newRow("quantitative, standard removed") << QStringLiteral("quantitative") << standardRemoved;
    QTest::newRow("quantitative, limit extrapolation") << QStringLiteral("quantitative") << limitExtrapolation;
    QTest::newRow("quantitative, predefined standard curve") << QStringLiteral("quantitative") << predefinedCurve;
    QTest::newRow("quantitative, automatic mode") << QStringLiteral("quantitative") << autoMode;
    QTest::newRow("quantitative, automatic export folder") << QStringLiteral("quantitative") << exportFolder;
    QTest::newRow("kinetic, automatic export format") << QStringLiteral("kinetic") << exportFormat;
    QTest::newRow("quantitative, automatic mode shown") << QStringLiteral("quantitative") << autoModeShown;
    QTest::newRow("qualitative, custom integration time shown")
        << QStringLiteral("qualitative") << customTimeShown;
    // Together with the rows above, every kind gets the rule title and the rule added changes.
    for (const QString& kind : {QStringLiteral("qualitative"), QStringLiteral("kinetic")}) {
        QTest::newRow(qPrintable(kind + QStringLiteral(", rule title"))) << kind << ruleTitle;
        QTest::newRow(qPrintable(kind + QStringLiteral(", rule added"))) << kind << ruleAdded;
    }
}

// A change the save would write, made to a program-saved file as the window makes it, is
// unsaved work at once: the title is told, and New asks before it goes.
void TestWorkspaceController::eachChangeIsUnsavedWork()
{
    QFETCH(QString, kind);
    QFETCH(WorkspaceChange, change);

    const auto workspace = reopenedAssay(kind);
    QVERIFY(workspace);
    QVERIFY(!workspace->isDirty());
    QSignalSpy told(workspace.data(), &Workspace::dirtyChanged);
    // Taken with AllContent, so a change to what is shown also shows up as a difference.
    const QJsonValue before = saved(*workspace);

    change(*workspace);
    // Makes sure the change reached the file; without this, a dirty check would prove nothing.
    QVERIFY(saved(*workspace) != before);
    QVERIFY(workspace->isDirty());
    // The mark may already be set while the signal arrives later, so the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), qel::test::waitBound());

    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    // Unsaved work makes New ask first and keeps the workspace until the question is answered.
    m_controller->triggerNew();
    QCOMPARE(questions.count(), 1);
    QCOMPARE(m_controller->workspace(), workspace);
}

void TestWorkspaceController::everySettingTheSaveWritesCounts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("quantitative") << QStringLiteral("quantitative");
    QTest::newRow("qualitative") << QStringLiteral("qualitative");
    QTest::newRow("kinetic") << QStringLiteral("kinetic");
}

// Every property and every table cell of every object the save writes, changed one at a time:
// whenever the file would change, the workspace holds unsaved work, so that no setting needs
// to remember a mark of its own.
void TestWorkspaceController::everySettingTheSaveWritesCounts()
{
    QFETCH(QString, kind);
    const auto workspace = reopenedAssay(kind);
    QVERIFY(workspace);

    // QPointer, so an object deleted while the walk changes its neighbours is skipped instead of
    // used.
    QList<QPointer<QObject>> objects;
    for (QObject* each : workspace->watchedForChanges()) {
        objects.append(each);
    }
    // Sorted by class name, so the walk changes things in the same order on every run; changes
    // pile up, each made on top of the ones before.
    std::sort(objects.begin(), objects.end(), [](const QPointer<QObject>& a, const QPointer<QObject>& b) {
        return qstrcmp(a->metaObject()->className(), b->metaObject()->className()) < 0;
    });
    // Guards against a watched set too small to mean anything.
    QVERIFY(objects.size() > 20);

    int changes = 0;
    QStringList notCounted;
    // Changes one thing; when the file would differ, the workspace must say so.
    const auto check = [&](const QString& what, const std::function<bool()>& changeIt) {
        settle(*workspace);
        workspace->setDirty(false);
        const QJsonValue before = savedWork(*workspace);
        if (!changeIt() || savedWork(*workspace) == before) {
            return;
        }
        ++changes;
        if (!workspace->isDirty()) {
            notCounted.append(what);
        }
    };

    for (const QPointer<QObject>& object : qAsConst(objects)) {
        if (!object) {
            continue;
        }
        const QMetaObject* type = object->metaObject();
        // Starts past QObject's own properties, so only the class's settings are walked.
        for (int i = QObject::staticMetaObject.propertyCount(); i < type->propertyCount(); ++i) {
            const QMetaProperty property = type->property(i);
            // Read-only properties cannot change, and writing "dirty" would set the mark directly.
            if (!property.isWritable() || qstrcmp(property.name(), "dirty") == 0) {
                continue;
            }
            check(QStringLiteral("%1.%2").arg(type->className(), property.name()), [&] {
                if (!object) {
                    return false;
                }
                const QVariant other = otherValue(property.read(object), property);
                return other.isValid() && property.write(object, other);
            });
        }
        auto* model = qobject_cast<QAbstractItemModel*>(object);
        if (!model) {
            continue;
        }
        const auto roles = model->roleNames();
        for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
            if (role.key() == DataRoles::HighlightedRole) {
                continue;
            }
            check(QStringLiteral("%1 row 1, %2").arg(type->className(), QString::fromLatin1(role.value())),
                  [&] {
                      // Only the first cell of each role is tried; an empty model gives nothing to
                      // change.
                      if (!object || model->rowCount() == 0) {
                          return false;
                      }
                      const QModelIndex first = model->index(0, 0);
                      // Without a property, the cell's current type picks the other value.
                      const QVariant other = otherValue(model->data(first, role.key()));
                      return other.isValid() && model->setData(first, other, role.key());
                  });
        }
    }
    // Fails with the names, "Class.property" or "Class row 1, role", of every change the mark
    // missed.
    QVERIFY2(notCounted.isEmpty(), qPrintable(notCounted.join(QStringLiteral(", "))));
    // The walk reached the settings it is meant for.
    QVERIFY2(changes > 15, qPrintable(QString::number(changes)));
}

// A measured assay with the smart rules, opened, judged and exported as PDF and CSV: what
// the program computes and makes anew on the way (the rules' results, the curve, the rules
// themselves) is no work of the user's.
void TestWorkspaceController::openedAndExportedLeavesNothingToLose()
{
    // The assay is measured, so on opening the curve, the rule results and the smart rules are
    // computed anew.
    const auto workspace = measuredAssay(QStringLiteral("quantitative"));
    const QUrl url = QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("measured.qella")));
    m_controller->tryToSave(url);
    QVERIFY(!workspace->isDirty());

    // Opened directly through load, which asks nothing, so the result must be Ok.
    QCOMPARE(resultOf(m_controller->load(url)), WorkspaceController::Ok);
    const auto opened = m_controller->workspace();
    QVERIFY(opened != workspace);
    // Settled first, so that whatever the program recomputes has already arrived before the mark
    // is read.
    settle(*opened);
    QVERIFY(!opened->isDirty());
    // Each export is followed by settling, so anything it starts has finished before the mark is
    // checked.
    for (const QString& name : {QStringLiteral("report.pdf"), QStringLiteral("table.csv")}) {
        m_controller->triggerExport(QUrl::fromLocalFile(m_dir->filePath(name)));
        QVERIFY(QFile::exists(m_dir->filePath(name)));
        settle(*opened);
        QVERIFY2(!opened->isDirty(), qPrintable(name));
    }
}

// A setting changed and put back leaves the file as it was: the title and the question never
// speak of work that is not there.
void TestWorkspaceController::settingPutBackLeavesNothingToLose()
{
    const auto workspace = reopenedAssay(QStringLiteral("quantitative"));
    QVERIFY(workspace);
    const auto rules = workspace->item<PlateValidation>()->customValidation();
    QSignalSpy told(workspace.data(), &Workspace::dirtyChanged);

    // Changing the title and then restoring it: the mark follows the content, and it clears once
    // the content matches the saved file again.
    rules->setData(rules->index(0), QStringLiteral("Changed"), CompoundPlateValidator::TitleRole);
    QVERIFY(workspace->isDirty());
    rules->setData(rules->index(0), QStringLiteral("First rule"), CompoundPlateValidator::TitleRole);
    QVERIFY(!workspace->isDirty());

    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    m_controller->triggerNew();
    // No question: New goes ahead and replaces the workspace.
    QCOMPARE(questions.count(), 0);
    QVERIFY(m_controller->workspace() != workspace);
}

// A file opened under another language than it was saved in: the texts the program writes in
// the language it runs in (the tables' names, the smart rules' titles and messages) are not
// the user's work, and a change the user makes after it still is.

void TestWorkspaceController::openedUnderAnotherLanguageLeavesNothingToLose_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("savedIn");
    QTest::addColumn<QString>("openedIn");
    for (const QString& kind :
         {QStringLiteral("quantitative"), QStringLiteral("qualitative"), QStringLiteral("kinetic")}) {
        const QList<QPair<QString, QString>> languages{{QStringLiteral("en"), QStringLiteral("de")},
                                                       {QStringLiteral("de"), QStringLiteral("en")},
                                                       {QStringLiteral("en"), QStringLiteral("fr")},
                                                       {QStringLiteral("fr"), QStringLiteral("ja")},
                                                       {QStringLiteral("en"), QStringLiteral("zh_CN")}};
        for (const auto& pair : languages) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2 opened in %3").arg(kind, pair.first, pair.second)))
                << kind << pair.first << pair.second;
        }
    }
}

void TestWorkspaceController::openedUnderAnotherLanguageLeavesNothingToLose()
{
    QFETCH(QString, kind);
    QFETCH(QString, savedIn);
    QFETCH(QString, openedIn);

    // The translator is installed before the controller is made, so every text the program writes
    // is in the saving language.
    useLanguage(savedIn);
    m_controller = std::make_unique<WorkspaceController>();
    const auto workspace = measuredAssay(kind);
    const QUrl url = QUrl::fromLocalFile(m_dir->filePath(kind + QStringLiteral(".qella")));
    m_controller->tryToSave(url);
    QVERIFY(!workspace->isDirty());

    // Switched before the load, so the texts computed on opening come out in the other language.
    useLanguage(openedIn);
    QCOMPARE(resultOf(m_controller->load(url)), WorkspaceController::Ok);
    const auto opened = m_controller->workspace();
    QVERIFY(opened != workspace);
    settle(*opened);
    QVERIFY(!opened->isDirty());
    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    m_controller->triggerNew();
    QCOMPARE(questions.count(), 0);
    QVERIFY(m_controller->workspace() != opened);

    // Opened again, a change of the user's is work to ask about.
    QCOMPARE(resultOf(m_controller->load(url)), WorkspaceController::Ok);
    const auto changed = m_controller->workspace();
    settle(*changed);
    // Opened again and settled, the file is clean; the title change that follows must still count.
    QVERIFY(!changed->isDirty());
    const auto rules = changed->item<PlateValidation>()->customValidation();
    rules->setData(rules->index(0), QStringLiteral("Changed"), CompoundPlateValidator::TitleRole);
    QVERIFY(changed->isDirty());
    m_controller->triggerNew();
    QCOMPARE(questions.count(), 1);
}

// Which readout and which wavelength the results show is where the user looks, not work: it
// is saved with the file, and asks nothing.
void TestWorkspaceController::shownReadoutAndWavelengthAreNoWork()
{
    // Kinetic, so readout index 2 and slot 1 both exist (three readouts over two wavelengths).
    const auto workspace = measuredAssay(QStringLiteral("kinetic"));
    const QUrl url = QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("series.qella")));
    m_controller->tryToSave(url);
    QCOMPARE(resultOf(m_controller->load(url)), WorkspaceController::Ok);
    const auto opened = m_controller->workspace();
    settle(*opened);
    QVERIFY(!opened->isDirty());
    QSignalSpy told(opened.data(), &Workspace::dirtyChanged);

    const auto plate = opened->plates()->first();
    plate->setCurrentMeasurementIndex(2);
    plate->setCurrentMeasurementSlot(1);
    settle(*opened);
    QCOMPARE(plate->currentMeasurementIndex(), 2);
    QCOMPARE(plate->currentMeasurementSlot(), 1);
    QVERIFY(!opened->isDirty());
    // Not even a passing change of the mark is signalled.
    QCOMPARE(told.count(), 0);
    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    m_controller->triggerNew();
    QCOMPARE(questions.count(), 0);

    // Saved, the file still opens on the readout and wavelength shown.
    QCOMPARE(resultOf(m_controller->load(url)), WorkspaceController::Ok);
    const auto again = m_controller->workspace();
    // Readout 1 of slot 1 is set and saved; the checks after loading show that the view state is
    // written to the file even though it is never counted as work.
    again->plates()->first()->setCurrentMeasurementIndex(1);
    again->plates()->first()->setCurrentMeasurementSlot(1);
    m_controller->tryToSave(url);
    QCOMPARE(resultOf(m_controller->load(url)), WorkspaceController::Ok);
    QCOMPARE(m_controller->workspace()->plates()->first()->currentMeasurementIndex(), 1);
    QCOMPARE(m_controller->workspace()->plates()->first()->currentMeasurementSlot(), 1);
}
