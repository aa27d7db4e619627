#pragma once

#include "evaluation/platevalidator.h"
#include "workspace/abstractworkspaceitem.h"

#include <QSharedPointer>

class CompoundPlateValidator;
class FormulaPlateValidationCollection;
class PlateValidationPrivate;
class QAbstractItemModel;

// The workspace item that judges the measured plate: the three smart rules,
// switched on or off as a whole, and the user's formula rules. Every trigger
// only restarts a 1 ms timer, so a burst of changes ends in one validation.
// The smart rules may prepare asynchronously (curve fits); the finishing step
// then runs when the last of them is ready, unless a newer validation has
// started meanwhile. Each finishing step ends with visibilityChanged(), as
// the result view's visibility follows the results. GUI thread only.
class PlateValidation : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(FormulaPlateValidationCollection* customValidation READ customValidation_raw CONSTANT)
    Q_PROPERTY(bool smartValidationEnabled READ smartValidationEnabled WRITE setSmartValidationEnabled NOTIFY
                   smartValidationEnabledChanged)
    Q_PROPERTY(CompoundPlateValidator* smartValidation READ smartValidation_raw CONSTANT)
    Q_PROPERTY(QAbstractItemModel* validationControls READ validationControls_raw CONSTANT)
    Q_PROPERTY(QString concentrationUnit READ concentrationUnit NOTIFY concentrationUnitChanged)

public:
    PlateValidation();
    ~PlateValidation() override;

    // Registers the type in the QML module (uncreatable) and the alias of its
    // former type name.
    static void registerTypes();

    static QString resultTypeToSymbol(PlateValidator::ResultType type);
    static QString resultTypeToLocalizedString(PlateValidator::ResultType type);

    QSharedPointer<CompoundPlateValidator> smartValidation() const;
    QSharedPointer<FormulaPlateValidationCollection> customValidation() const;
    bool smartValidationEnabled() const;
    // The standards' concentration unit of the workspace's evaluation; empty when there is none.
    QString concentrationUnit() const;

    void initialize(QSharedPointer<Workspace> workspace) override;
    void settleData() override;
    bool isSettled() const override;
    qint64 formulaText(const Formula* except) const override;
    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;
    void print(qel::report::Report& report, const FontCollection& fonts) override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setSmartValidationEnabled(bool enabled);
    void updateValidation();

signals:
    void smartValidationEnabledChanged(bool enabled);
    void concentrationUnitChanged();

private:
    FormulaPlateValidationCollection* customValidation_raw() const;
    CompoundPlateValidator* smartValidation_raw() const;
    QAbstractItemModel* validationControls_raw() const;

    PlateValidationPrivate* const d;
    friend class PlateValidationPrivate;
};
