#pragma once

#include "evaluation/evaluation.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <functional>
#include <optional>

class CompoundTableModel;
class DataCollectionModel;
class QSortFilterProxyModel;
class UnserializationHelper;
class QualitativeLabelsTableModel;
class QualitativeSamplesTableModel;
class SamplesTableModel;
class StandardsTableModel;

class EvaluationPrivate
{
public:
    explicit EvaluationPrivate(Evaluation* q);

    QSharedPointer<DataCollectionModel> dataModels() const;
    // The full change of the assay type: signals, table rebuild, dilution switch.
    void changeTemplate(Workspace::EvaluationTemplate evaluationTemplate);
    // Curve or classification refresh by assay type; both owners debounce.
    void recalculateResultData();
    void updateStandardCurve();
    void connectToVisibilityObject();
    void watchStandardsModel();
    void reactToSampleChange(const QVector<int>& roles);
    // A samples table as a new assay gets it, added to the workspace.
    QSharedPointer<DataModel> newSamplesModel();
    // The workspace's first table of samples, or none.
    QSharedPointer<DataModel> workspaceSamples() const;
    // The evaluation's samples table becomes model, whose changes it follows.
    void useSamplesModel(QSharedPointer<DataModel> model);
    // A table display item showing `table`, appended to the workspace.
    void appendDisplay(QSharedPointer<CompoundTableModel> table);
    void removeDisplays();
    void setExtraColumns();
    // What a stored content older than the current version still needs.
    void migrateCutOff(UnserializationHelper& context, const QJsonObject& content);
    void restructureVersion1();
    void renameVersion2Controls();

    // The short name the program gives the control of a role, and the role of the control the
    // program gives a short name, if any (see evaluationtables.cpp).
    static QString controlShortName(DataRoles::LabelRole role);
    static std::optional<DataRoles::LabelRole> controlRoleOf(const QString& shortName);

    // The tables that bind to the plate and classification (see evaluationtables.cpp).
    static QSharedPointer<QSortFilterProxyModel> makeControlsFilter();
    void giveCurveToTables();
    void bindTablesToWorkspace();
    void giveClassificationToTables();
    void setSamplesTableSource(QSharedPointer<DataModel> model);
    // A read workspace holds the plate its stored curve names and no other: the others are left
    // out before the items bind to the workspace's first plate (see evaluationlinks.cpp).
    void keepStoredPlate(Workspace& workspace);

    Evaluation* const q;
    QSharedPointer<StandardCurve> standardCurve;
    QSharedPointer<StandardsTableModel> standardsTable;
    QSharedPointer<SamplesTableModel> samplesTable;
    QSharedPointer<QualitativeLabelsTableModel> qualitativeLabelsTable;
    QSharedPointer<QualitativeSamplesTableModel> qualitativeSamplesTable;
    QSharedPointer<DataModel> samplesModel;
    // The stored link to the samples table named none: the item takes the workspace's samples
    // table when it binds.
    bool samplesLinkLost = false;
    // The plate the stored curve named, until the read is checked: the item binds to the
    // workspace's first plate once read, and the other plates are left out before it does.
    QSharedPointer<Plate> storedPlate;
    // Plates read beside the stored one, left out of the workspace and named when the read is
    // checked.
    QList<QSharedPointer<Plate>> platesLeftOut;
    // The losses the read had reported when it came to this item: the tables and readouts
    // were read before it, and the plate reduced with them as read.
    qint64 lossesBeforeRead = 0;
    std::function<double(double)> curveFunction;
    Workspace::EvaluationTemplate evaluationTemplate = Workspace::InvalidTemplate;
    QSharedPointer<Classification> classification;
    double b0MeasuredQuantity;
    QTimer b0Timer;
    QSharedPointer<QSortFilterProxyModel> controlsFilter;
    // Borrowed from the result view; a guarded pointer so a view that goes away
    // without clearing it leaves nothing dangling.
    QPointer<QQuickPaintedItem> plotItem;
    QSharedPointer<EvaluationVisibility> visibility;
    bool limitExtrapolation = false;
    double extrapolationFactor = 1.0;

    QMetaObject::Connection standardsConnection;
    QMetaObject::Connection samplesConnection;
};
