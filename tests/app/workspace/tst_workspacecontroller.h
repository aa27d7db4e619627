#pragma once

#include "workspacecontroller.h"

#include <QObject>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QTranslator>

#include <future>
#include <memory>

using LoadPromise = QSharedPointer<std::promise<WorkspaceController::LoadResult>>;

// Downloads of workspace files are checked in tst_workspacecontroller_downloads.cpp, the
// rest of what the controller does for the user in tst_workspacecontroller.cpp, what counts
// as unsaved work in tst_workspacecontroller_unsaved.cpp, a workspace given up while its
// readout runs in tst_workspacecontroller_readout.cpp.
class TestWorkspaceController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newWorkspaceHoldsTheStandardItems();
    void bindsTheSimulatedReaderAndRebindsAfterLoss();
    void pollsAgainUntilAReaderOpens();
    void confirmedActionRunsOnce();
    void cleanWorkspaceAsksNothing();
    void openAsksWhenTheFileIsChosen_data();
    void openAsksWhenTheFileIsChosen();
    void savedFileLoadsBackWithTheReaderCarriedOver();
    void measuredWorkspaceOpensInTheResultView();
    void loadFailures_data();
    void loadFailures();
    void incompleteFileLoadsWithAWarning();
    void unsupportedExportShowsOneMessage();
    void printWithoutPrinterSaysOnlyThat();
    void downloadFileName_data();
    void downloadFileName();
    void downloads_data();
    void downloads();
    void downloadTimesOut();
    void downloadsAreBounded_data();
    void downloadsAreBounded();
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
    void writeProtectedFileIsNamed_data();
    void writeProtectedFileIsNamed();
    void unsyncedFolderLeavesTheSaveUnsaved_data();
    void unsyncedFolderLeavesTheSaveUnsaved();
    void oldEvaluationSwitchesMigrate();
    void workflowSwitchesCarryIntoNewWorkspaces_data();
    void workflowSwitchesCarryIntoNewWorkspaces();
    void diagnosticsReport_data();
    void diagnosticsReport();
    void diagnosticsWithoutReaderDoesNothing();
    void imageProviderServesAndBoundsImages();
    void logExport_data();
    void logExport();
    void eachChangeIsUnsavedWork_data();
    void eachChangeIsUnsavedWork();
    void everySettingTheSaveWritesCounts_data();
    void everySettingTheSaveWritesCounts();
    void openedAndExportedLeavesNothingToLose();
    void settingPutBackLeavesNothingToLose();
    void openedUnderAnotherLanguageLeavesNothingToLose_data();
    void openedUnderAnotherLanguageLeavesNothingToLose();
    void shownReadoutAndWavelengthAreNoWork();
    void replacingAReadoutAsks_data();
    void replacingAReadoutAsks();
    void closingEndsTheReadout();

private:
    // A program-saved assay of the kind (quantitative, qualitative, kinetic) with a custom
    // rule, opened again; null when that failed.
    QSharedPointer<Workspace> reopenedAssay(const QString& kind);
    // The controller's workspace made a measured assay of the kind (quantitative, qualitative,
    // kinetic) with standards, a custom rule and the smart rules; a kinetic one holds three
    // readouts at two wavelengths.
    QSharedPointer<Workspace> measuredAssay(const QString& kind);
    // The program's texts from now on are those of the language, as after a start with it.
    void useLanguage(const QString& language);
    static WorkspaceController::LoadResult resultOf(const LoadPromise& promise);
    QByteArray savedAssay();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WorkspaceController> m_controller;
    std::unique_ptr<QTranslator> m_language;
};
