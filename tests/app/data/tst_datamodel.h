/*
 * Declares one Qt Test class whose private slots hold the tests for the plate data tables, their
 * label data and the collection of tables. Each slot ending in _data supplies the table-driven
 * rows for the slot of the same name.
 */
#pragma once

#include <QObject>
#include <QSharedPointer>

class DataModel;

// The plate data tables (DataModel) in tst_datamodel.cpp; the label data and the
// collection of tables in tst_datamodel_collection.cpp.
class TestDataModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test slot runs.
    void initTestCase();

    // DataModel
    void defaultNamesFollowTheTable();
    void generatedShortName_data();
    void generatedShortName();
    void explicitShortNameSurvivesRenaming();
    void renamingKeepsRowNames_data();
    void renamingKeepsRowNames();
    void standardsReadBackTheirNumbers();
    void unchangedValueIsNotAnnounced();
    void highlightMovesBetweenRows();
    void concentrationUnitIsOnePerTable();
    void assignmentValidity_data();
    void assignmentValidity();
    void displayConcentration_data();
    void displayConcentration();
    void rowBounds();
    void rowsStopAtTheStoredCap_data();
    void rowsStopAtTheStoredCap();
    void emptyTableAnnouncesNoRows();
    void findOneAndGet();
    void createLabel();
    void storedVersions_data();
    void storedVersions();
    void damagedContentReadsWithoutHarm();
    void roundTrip();
    void registryDefaults();

    // LabelData
    void labelSettersCompare();
    void labelReadEmitsEverySignal();

    // DataCollectionModel
    void collectionLookups();
    void collectionFollowsItsTables();
    void collectionRemove();
    void collectionRoundTrip();

private:
    // Returns a shared DataModel with the given number of rows. collectionRemove relies on two
    // calls giving two distinct tables.
    QSharedPointer<DataModel> samples(int rows);
};
