#pragma once

#include <QObject>

// The evaluation in a stored document: the current content round trips,
// older contents are migrated (cut-off into classes, control roles and names,
// missing controls and displays), and fit parameters load from another file.
// The stored content and its migrations are checked in tst_evaluationstorage.cpp; what goes
// through files on disk (curve parameters, loaded curves, standard names) in
// tst_evaluationstorage_files.cpp.
class TestEvaluationStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void currentContentRoundTrips();
    void unknownAssayTypeReadsAsEmpty();
    void version3TakesSwitchesFromTheCurve();
    void cutOffMigrates_data();
    void cutOffMigrates();
    void version2QuantitativeKeepsItsInput();
    void version1RestructuresTheAssay();
    void curveParametersLoad();
    void curveParametersRefused();
    void loadedCurveFitsItsReadStandards_data();
    void loadedCurveFitsItsReadStandards();
    void standardNamesFollowTheLanguage();
};
