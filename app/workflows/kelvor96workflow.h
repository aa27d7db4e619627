#pragma once

#include "workflows/kelvor96workflowvisibility.h"
#include "workflows/singledeviceworkflow.h"

#include <QSharedPointer>

#include <chrono>

class Kelvor96WorkflowPrivate;

// The luminescence reader's workflow: checks that wells are assigned and that
// the reader lies the right way up, configures and triggers the measurement,
// stores the 96 values as a measurement of the plate, and waits for the same
// reader to come back after a failure. Keeps the integration time, the desired
// and actual orientation, the reader's temperature and a duration estimate.
class Kelvor96Workflow : public SingleDeviceWorkflow
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(double integrationTime READ integrationTimeInSeconds WRITE setIntegrationTimeInSeconds NOTIFY
                   integrationTimeChanged)
    Q_PROPERTY(IntegrationTimePreset integrationTimePreset READ integrationTimePreset WRITE
                   setIntegrationTimePreset NOTIFY integrationTimePresetChanged)
    Q_PROPERTY(Orientation desiredOrientation READ desiredOrientation WRITE setDesiredOrientation NOTIFY
                   desiredOrientationChanged)
    Q_PROPERTY(Orientation actualOrientation READ actualOrientation NOTIFY actualOrientationChanged)
    Q_PROPERTY(bool desiredOrientationSatisfied READ isDesiredOrientationSatisfied NOTIFY
                   desiredOrientationSatisfiedChanged)
    Q_PROPERTY(bool orientationSettled READ isOrientationSettled NOTIFY actualOrientationChanged)
    Q_PROPERTY(double temperature READ temperature NOTIFY temperatureChanged)
    Q_PROPERTY(double readoutDurationEstimate READ readoutDurationEstimateInSeconds NOTIFY
                   readoutDurationEstimateChanged)
    Q_PROPERTY(Kelvor96WorkflowVisibility* visibility READ visibility_raw NOTIFY visibilityOptionsChanged)

public:
    enum Step
    {
        IdleStep = 0,
        CheckOrientationStep = 1,
        InsertPlateStep = 2,
        ReadPlateStep = 3,
    };
    Q_ENUM(Step)

    enum IntegrationTimePreset
    {
        Custom = 0,
        Fast = 1,
        Standard = 2,
        HighSensitivity = 3,
    };
    Q_ENUM(IntegrationTimePreset)

    enum Orientation
    {
        Whatever = 0,
        Top = 1,
        Bottom = 2,
        Airborne = 3,
    };
    Q_ENUM(Orientation)

    // What the reader accepts: more than 0 and at most what 32 bits of
    // microseconds hold.
    static constexpr std::chrono::milliseconds MinimumIntegrationTime{1};
    static constexpr std::chrono::milliseconds MaximumIntegrationTime{4294967};

    Kelvor96Workflow();
    ~Kelvor96Workflow() override;

    static void registerTypes();

    std::chrono::milliseconds integrationTime() const;
    double integrationTimeInSeconds() const;
    IntegrationTimePreset integrationTimePreset() const;
    Orientation desiredOrientation() const;
    Orientation actualOrientation() const;
    bool isDesiredOrientationSatisfied() const;
    bool isOrientationSettled() const;
    double temperature() const;
    std::chrono::milliseconds readoutDurationEstimate() const;
    double readoutDurationEstimateInSeconds() const;
    QSharedPointer<Kelvor96WorkflowVisibility> visibility() const;
    Kelvor96WorkflowVisibility* visibility_raw() const;

    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateEditable(AbstractWorkspaceItem::ViewMode viewMode) const override;
    void print(qel::report::Report& report, const FontCollection& fonts) override;

    qel::devices::Device::DeviceFeature measurementFeature() const override;
    int minimumKineticInterval() const override;
    QState* makeInitializeState() override;
    QState* makePrepareState() override;
    QState* makeMeasureState() override;
    QState* makeMeasureRetryState() override;
    void setPlateMonitoring(bool on) override;
    QString awaitEmptyPrompt() const override;
    QString awaitPlatePrompt() const override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    // A null object is replaced by one with the default switches.
    void setVisibility(QSharedPointer<Kelvor96WorkflowVisibility> visibility);
    // Out-of-range times (see above) are refused and change nothing.
    void setIntegrationTimeInSeconds(double seconds);
    void setIntegrationTime(std::chrono::milliseconds time);
    void setIntegrationTimePreset(Kelvor96Workflow::IntegrationTimePreset preset);
    void setDesiredOrientation(Kelvor96Workflow::Orientation orientation);

signals:
    void integrationTimeChanged();
    void integrationTimePresetChanged();
    void desiredOrientationChanged();
    void actualOrientationChanged();
    void visibilityOptionsChanged();
    void temperatureChanged();
    void readoutDurationEstimateChanged();
    void desiredOrientationSatisfiedChanged();

private:
    friend class Kelvor96WorkflowPrivate;
    Kelvor96WorkflowPrivate* const d;
};
