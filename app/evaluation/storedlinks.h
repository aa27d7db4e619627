#pragma once

// The links an evaluation read from a file relies on, checked once the whole workspace was read
// (see storedlinks.cpp).

#include "data/datamodel.h"
#include "data/dataroles.h"
#include "workspace/workspace.h"

#include <QJsonValue>
#include <QList>
#include <QSharedPointer>

#include <optional>

class CompoundTableModel;
class Evaluation;
class EvaluationPrivate;
class PersistantObjectCache;
class Serializeable;

// The links of one read evaluation, checked and mended against what its assay type uses.
class StoredLinks
{
public:
    StoredLinks(Evaluation& evaluation, EvaluationPrivate& d, Workspace& workspace,
                PersistantObjectCache& context)
        : q(evaluation)
        , d(d)
        , workspace(workspace)
        , context(context)
        , kind(d.evaluationTemplate)
        , kindRoles(controlRolesOf(kind))
    {
    }

    // Checks every link the assay type relies on, in the order of the table, and mends those
    // that are not sound; whether it mended any.
    bool walk();

private:
    // One link an assay type relies on: whether what it resolved to is sound, and how it is
    // mended: named in the load's warning, then given what the links checked before it name.
    struct Link
    {
        // The assay types that rely on it; none: every type.
        QList<Workspace::EvaluationTemplate> kinds;
        bool (StoredLinks::*sound)() const;
        void (StoredLinks::*mend)();
    };
    static const Link Links[];

    // The controls the program makes for an assay type, by their roles.
    static QList<DataRoles::LabelRole> controlRolesOf(Workspace::EvaluationTemplate kind);
    // The table types a workspace's data collection holds.
    static bool isStoredType(DataModel::ModelType type);
    static bool isBuiltInControl(DataRoles::LabelRole role);
    static QJsonValue uuidOf(const Serializeable* object);

    QList<QSharedPointer<DataModel>> tables() const;
    bool inWorkspace(const QSharedPointer<DataModel>& table) const;
    std::optional<DataModel::ModelType> linkedType(const QSharedPointer<DataModel>& table) const;
    QSharedPointer<DataModel> keeperOf(DataRoles::LabelRole role) const;
    bool holdsRole(DataRoles::LabelRole role) const;
    QList<QSharedPointer<CompoundTableModel>> shownTables() const;

    bool platesSound() const;
    void leaveOutPlates();
    bool tablesCurveSound() const;
    void giveTablesTheCurve();
    bool tablesClassificationSound() const;
    void giveTablesTheClassification();
    bool tableKindsSound() const;
    void mendTableKinds();
    bool controlRolesSound() const;
    void mendControlRoles();
    bool samplesSound() const;
    void mendSamples();
    bool samplesTableSound() const;
    void mendSamplesTable();
    bool unusedBlanksSound() const;
    void dropUnusedBlanks();
    bool unusedStandardsSound() const;
    void dropUnusedStandards();
    bool standardsSound() const;
    void mendStandards();
    bool blanksSound() const;
    void mendBlanks();
    bool standardsRowsSound() const;
    void mendStandardsRows();
    bool boundClassesSound() const;
    void leaveOutBoundsWithoutClass();
    bool displaysSound() const;
    void mendDisplays();

    Evaluation& q;
    EvaluationPrivate& d;
    Workspace& workspace;
    PersistantObjectCache& context;
    const Workspace::EvaluationTemplate kind;
    const QList<DataRoles::LabelRole> kindRoles;
};
