#pragma once

#include "workflows/oramix96workflowvisibility.h"
#include "workflows/singledeviceworkflow.h"

#include <QList>
#include <QSharedPointer>

class Oramix96WorkflowPrivate;

// The absorbance reader's workflow: calibrates the reader at the selected
// wavelengths before the first readout and again when the calibration is due,
// measures the plate once per signal wavelength and stores each result in the
// plate's measurement slot of that wavelength.
class Oramix96Workflow : public SingleDeviceWorkflow
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QList<int> signalWavelengths READ signalWavelengths WRITE setSignalWavelengths NOTIFY
                   signalWavelengthsChanged)
    Q_PROPERTY(int referenceWavelength READ referenceWavelength WRITE setReferenceWavelength NOTIFY
                   referenceWavelengthChanged)
    Q_PROPERTY(bool multipleSignalWavelengths READ multipleSignalWavelengths WRITE
                   setMultipleSignalWavelengths NOTIFY multipleSignalWavelengthsChanged)
    Q_PROPERTY(bool rapidMode READ rapidMode WRITE setRapidMode NOTIFY rapidModeChanged)
    Q_PROPERTY(QList<int> availableWavelengths READ availableWavelengths NOTIFY availableWavelengthsChanged)
    Q_PROPERTY(Oramix96WorkflowVisibility* visibility READ visibility_raw NOTIFY visibilityOptionsChanged)
    Q_PROPERTY(bool oramix96Automate READ oramix96Automate NOTIFY oramix96AutomateChanged)
    // What the set-up offers to choose from, ascending: the bound reader's wavelengths and those
    // the workflow holds, so that an opened file shows what it stores with any reader or none;
    // without a reader also those it held before.
    Q_PROPERTY(QList<int> wavelengthChoices READ wavelengthChoices NOTIFY wavelengthChoicesChanged)
    // The held signal and reference wavelengths that the bound reader does not offer; empty
    // without a reader, which offers nothing and refuses nothing yet.
    Q_PROPERTY(QList<int> unavailableWavelengths READ unavailableWavelengths NOTIFY wavelengthChoicesChanged)

public:
    enum Step
    {
        IdleStep = 0,
        EmptySlotStep = 1,
        CalibrationStep = 2,
        InsertPlateStep = 3,
        ReadPlateStep = 4,
    };
    Q_ENUM(Step)

    // The calibration is renewed on this grid after the initial one.
    static constexpr std::chrono::seconds CalibrationPeriod{900};
    // Wavelengths read from files and slot names lie within (0, MaximumWavelength] nm; far above
    // any filter a reader carries, and small enough that no arithmetic on them can overflow.
    static constexpr int MaximumWavelength = 100000;
    // The signal wavelengths a stored workflow may list: as many lists as a plate may hold.
    static constexpr int MaximumSignalWavelengths = 256;

    Oramix96Workflow();
    ~Oramix96Workflow() override;

    static void registerTypes();

    QList<int> signalWavelengths() const;
    int referenceWavelength() const;
    bool multipleSignalWavelengths() const;
    bool rapidMode() const;
    QList<int> availableWavelengths() const;
    QSharedPointer<Oramix96WorkflowVisibility> visibility() const;
    Oramix96WorkflowVisibility* visibility_raw() const;
    bool oramix96Automate() const;
    QList<int> wavelengthChoices() const;
    QList<int> unavailableWavelengths() const;

    // A signal wavelength ticked or unticked in the set-up: added to or removed from the list in
    // multiple-wavelength mode, otherwise the one chosen (or none).
    Q_INVOKABLE void chooseSignalWavelength(int wavelength, bool chosen);

    void initialize(QSharedPointer<Workspace> workspace) override;
    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateEditable(AbstractWorkspaceItem::ViewMode viewMode) const override;

    qel::devices::Device::DeviceFeature measurementFeature() const override;
    int minimumKineticInterval() const override;
    // One list per signal wavelength.
    int measurementListsPerReadout() const override;
    QState* makeInitializeState() override;
    QState* makePrepareState() override;
    QState* makeMeasureState() override;
    void setPlateMonitoring(bool on) override;
    QString awaitEmptyPrompt() const override;
    QString awaitPlatePrompt() const override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setSignalWavelengths(const QList<int>& wavelengths);
    void setReferenceWavelength(int wavelength);
    void setMultipleSignalWavelengths(bool multiple);
    void setRapidMode(bool rapid);
    // A null object is replaced by one with the default switches.
    void setVisibility(QSharedPointer<Oramix96WorkflowVisibility> visibility);

signals:
    void signalWavelengthsChanged(const QList<int>& wavelengths);
    void referenceWavelengthChanged(int wavelength);
    void multipleSignalWavelengthsChanged(bool multiple);
    void rapidModeChanged(bool rapid);
    void availableWavelengthsChanged();
    void visibilityOptionsChanged();
    void oramix96AutomateChanged();
    void wavelengthChoicesChanged();
    void recalibrationNeeded();
    void skipRecalibration();

private:
    friend class Oramix96WorkflowPrivate;
    Oramix96WorkflowPrivate* const d;
};
