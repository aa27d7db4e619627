#pragma once

#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/settingranges.h"
#include "evaluation/evaluationvisibility.h"
#include "workspace/abstractworkspaceitem.h"
#include "workspace/workspace.h"

#include <QColor>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

class Classification;
class EvaluationPrivate;
class Plate;
class QAbstractItemModel;
class QQuickPaintedItem;
class StandardCurve;

// The workspace item that turns the measured plate into results. It owns the
// plate's standard curve, the classification of a qualitative assay, the four
// result tables, a filter of the plate's control tables and the switches of
// its optional view parts, binds them to the workspace's first plate and data
// collection, builds the control tables and table displays of the chosen
// assay type, and recalculates when the plate's data or the settings change.
// Created by the workspace through the registry; GUI thread only.
class Evaluation : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(Plate* plate READ plate_raw CONSTANT)
    Q_PROPERTY(StandardCurve* standardCurve READ standardCurve_raw NOTIFY standardCurveChanged)
    Q_PROPERTY(
        QAbstractItemModel* samplesTableModel READ samplesTableModel_raw NOTIFY samplesTableModelChanged)
    Q_PROPERTY(
        QAbstractItemModel* controlsTableModel READ controlsTableModel_raw NOTIFY controlsTableModelChanged)
    Q_PROPERTY(QAbstractItemModel* standardsTableModel READ standardsTableModel_raw NOTIFY
                   standardsTableModelChanged)
    Q_PROPERTY(DataModel* samplesModel READ samplesModel_raw NOTIFY samplesModelChanged)
    Q_PROPERTY(Workspace::EvaluationTemplate evaluationTemplate READ evaluationTemplate WRITE setTemplate
                   NOTIFY evaluationTemplateChanged)
    Q_PROPERTY(Classification* classification READ classification_raw CONSTANT)
    Q_PROPERTY(double b0MeasuredQuantity READ b0MeasuredQuantity NOTIFY b0MeasuredQuantityChanged)
    Q_PROPERTY(QQuickPaintedItem* plotItem READ plotItem WRITE setPlotItem)
    Q_PROPERTY(QAbstractItemModel* controls READ controls_raw CONSTANT)
    Q_PROPERTY(EvaluationVisibility* visibility READ visibility_raw NOTIFY visibilityOptionsChanged)
    Q_PROPERTY(bool limitExtrapolation READ limitExtrapolation WRITE setLimitExtrapolation NOTIFY
                   limitExtrapolationChanged)
    Q_PROPERTY(double extrapolationFactor READ extrapolationFactor WRITE setExtrapolationFactor NOTIFY
                   extrapolationFactorChanged)

public:
    Evaluation();
    ~Evaluation() override;

    // The extrapolation factors an assay may hold, typed, set or stored: a limit at zero or
    // below would show every concentration as past it, one beyond these is no limit at all.
    static constexpr double MinimumExtrapolationFactor = settingranges::ExtrapolationFactor.minimum;
    static constexpr double MaximumExtrapolationFactor = settingranges::ExtrapolationFactor.maximum;

    // Registers the type in the QML module (uncreatable) and the aliases of the
    // evaluation's former type names.
    static void registerTypes();

    // The workspace's first plate; null before initialisation.
    QSharedPointer<Plate> plate() const;
    QSharedPointer<StandardCurve> standardCurve() const;
    QSharedPointer<QAbstractItemModel> standardsTableModel() const;
    // The qualitative samples table for a qualitative assay, else the quantitative one.
    QSharedPointer<QAbstractItemModel> samplesTableModel() const;
    QSharedPointer<QAbstractItemModel> controlsTableModel() const;
    QSharedPointer<DataModel> samplesModel() const;
    QSharedPointer<Classification> classification() const;
    QSharedPointer<EvaluationVisibility> visibility() const;
    QSharedPointer<QAbstractItemModel> controls() const;
    // The plate-blank control table in use; null for an empty assay.
    QSharedPointer<DataModel> blanksModel() const;

    Workspace::EvaluationTemplate evaluationTemplate() const;
    double b0MeasuredQuantity() const;
    QQuickPaintedItem* plotItem() const;
    bool limitExtrapolation() const;
    double extrapolationFactor() const;

    // The curve's value at a concentration, as %B0 while the plate converts to it.
    Q_INVOKABLE double standardCurveMapConcentration(double x) const;
    // The classification plot's points, as the qualitative result tables give
    // them (see ClassificationPlotData), and the wells whose input formula
    // gives no value.
    Q_INVOKABLE QVariantList classificationPlotSamples() const;
    Q_INVOKABLE QVariantList classificationPlotControls() const;
    Q_INVOKABLE QStringList classificationFailingWells() const;

    // The assay type's tables (see evaluationtables.cpp).
    void rebuildTables();
    QSharedPointer<DataModel> createControl(DataRoles::LabelRole role);
    QSharedPointer<DataModel> addTable(DataModel::ModelType type, const QString& name,
                                       const QColor& background);
    void addTable(QSharedPointer<DataModel> model);
    void applyDefaultClassification();
    void updateB0();
    void updateUseDilution();
    void retranslateControls();

    void initialize(QSharedPointer<Workspace> workspace) override;
    void settleData() override;
    bool isSettled() const override;
    qint64 formulaText(const Formula* except) const override;
    void checkStoredLinks(PersistantObjectCache& context) override;
    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateEditable(AbstractWorkspaceItem::ViewMode viewMode) const override;
    void print(qel::report::Report& report, const FontCollection& fonts) override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setTemplate(Workspace::EvaluationTemplate evaluationTemplate);
    // Stores the plot the result view shows; the item never deletes it.
    void setPlotItem(QQuickPaintedItem* item);
    // Copies the fit parameters of another document's standard curve into this one.
    void loadCurveParameters(const QUrl& url);
    void setVisibility(QSharedPointer<EvaluationVisibility> visibility);
    void setLimitExtrapolation(bool enable);
    void setExtrapolationFactor(double factor);

signals:
    // Declared for QML; the curve and the controls table are never replaced.
    void standardCurveChanged();
    void controlsTableModelChanged();
    void samplesTableModelChanged();
    void standardsTableModelChanged();
    void samplesModelChanged();
    void evaluationTemplateChanged(Workspace::EvaluationTemplate evaluationTemplate);
    void b0MeasuredQuantityChanged(double b0MeasuredQuantity);
    void visibilityOptionsChanged();
    void limitExtrapolationChanged(bool enable);
    void extrapolationFactorChanged(double factor);
    // The curve's function changed; the result view redraws.
    void standardCurveDataChanged();
    // Emitted by print() before it takes the plot: the result view draws the plot
    // from the evaluation's data at once (a direct connection), so that a report
    // never carries a picture drawn before its data arrived.
    void plotRefreshRequested();

private:
    Plate* plate_raw() const;
    StandardCurve* standardCurve_raw() const;
    QAbstractItemModel* samplesTableModel_raw() const;
    QAbstractItemModel* controlsTableModel_raw() const;
    QAbstractItemModel* standardsTableModel_raw() const;
    DataModel* samplesModel_raw() const;
    Classification* classification_raw() const;
    QAbstractItemModel* controls_raw() const;
    EvaluationVisibility* visibility_raw() const;

    EvaluationPrivate* const d;
    friend class EvaluationPrivate;
};
