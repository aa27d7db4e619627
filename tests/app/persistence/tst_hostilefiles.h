#pragma once

#include "hostilefilesupport.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

// A stored measurement of the given number of values.
inline QByteArray measurementEnvelope(int values)
{
    QJsonArray data;
    for (int i = 0; i < values; ++i) {
        data.append(0.5);
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("uuid"), QStringLiteral("{3d000000-0000-4000-8000-000000000001}")},
                           {QStringLiteral("uri"), QStringLiteral("com.zelvat.ostrel.Measurement")},
                           {QStringLiteral("version"), 2},
                           {QStringLiteral("content"),
                            QJsonObject{{QStringLiteral("time"), QStringLiteral("2026-03-04T05:06:07Z")},
                                        {QStringLiteral("unit"), 1},
                                        {QStringLiteral("method"), 1},
                                        {QStringLiteral("data"), data}}}})
        .toJson(QJsonDocument::Compact);
}

// Workspace documents that are damaged or made to hurt: stored numbers out of range, sizes,
// counts and nesting beyond what the program makes, damaged content, and references that a
// saved workspace must resolve when read again.
// The documents past the bounds of what the program makes are in tst_hostilefiles_bounds.cpp,
// the damaged contents and stored values in tst_hostilefiles.cpp.
class TestHostileFiles : public QObject, protected persistencetest::HostileFiles
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpFiles(); }
    void cleanup() { checkNoStagingLeft(); }

    void savedWorkspaceReadsWithoutUnresolvedReferences_data();
    void savedWorkspaceReadsWithoutUnresolvedReferences();
    void storedNumbersOutOfRange_data();
    void storedNumbersOutOfRange();
    void unparseableWorkspaceIsLoggedAsSuch();
    void deepNestingIsRefusedBeforeTheParse();
    void documentPastItsBoundsIsRefusedBeforeItIsUnpackedWhole_data();
    void documentPastItsBoundsIsRefusedBeforeItIsUnpackedWhole();
    void countsBeyondWhatTheProgramMakesAreRefused_data();
    void countsBeyondWhatTheProgramMakesAreRefused();
    void measuredTableIsFilledInOneGo();
    void wavelengthsOutOfRangeAreIgnored_data();
    void wavelengthsOutOfRangeAreIgnored();
    void damagedContentIsNamed_data();
    void damagedContentIsNamed();
    void listsBeyondWhatTheProgramMakesAreRefused_data();
    void listsBeyondWhatTheProgramMakesAreRefused();
    void damageIsLoggedWithinABound_data();
    void damageIsLoggedWithinABound();
};
