#pragma once

#include "devices/deviceinfo.h"
#include "devices/qeldevices_export.h"

#include <QFlags>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace qel::devices {

// A plate reader as the application sees it. A driver creates a subclass for
// one physical reader; the application reads its state, writes a configuration
// per feature, executes features and listens to the signals.
//
// The class holds the state both sides share and runs the checks every
// execution passes through; the subclass does everything that touches
// hardware. Whoever asked the broker for a device owns it.
//
// All operations and signals belong to the thread the object lives in (the
// main thread); drivers with I/O threads marshal back before calling the
// driver-side operations. Nothing here throws: failures end up in the error
// slot and in executed(feature, false).
class QELDEVICES_EXPORT Device : public QObject, public std::enable_shared_from_this<Device>
{
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString serial READ serial NOTIFY serialChanged)
    Q_PROPERTY(QString location READ location CONSTANT)
    Q_PROPERTY(QString driver READ driver CONSTANT)
    Q_PROPERTY(int errorCode READ errorCode NOTIFY errorChanged)
    Q_PROPERTY(QString errorTrId READ errorTrId NOTIFY errorChanged)
    Q_PROPERTY(QString errorAdditionalInfoTrId READ errorAdditionalInfoTrId NOTIFY errorChanged)
    Q_PROPERTY(QList<int> availableFeatures READ availableFeatures NOTIFY featuresChanged FINAL)

public:
    enum DeviceFeature
    {
        DF_None = 0,
        DF_AmbientTemperature = 1,
        DF_AbsorbanceMeasurement = 2,
        DF_LuminescenceMeasurement = 3,
        DF_Calibration = 4,
        DF_PlateDetection = 5,
        DF_FirmwareInfo = 6,
        DF_FirmwareUpdate = 7,
        DF_ReferenceNumber = 8,
        DF_Orientation = 9,
        DF_PartsAligned = 10,
        DF_LedBarEffect = 11,
        DF_Diagnostics = 12,
    };
    Q_ENUM(DeviceFeature)

    enum StatusFlag
    {
        SF_Open = 1,
        SF_Busy = 2,
    };
    Q_DECLARE_FLAGS(StatusFlags, StatusFlag)
    Q_FLAG(StatusFlags)

    // How an execution that did not bring its result ended, for whoever judges
    // the reader by it.
    enum FailureKind
    {
        // The reader fell silent or its connection went before it finished.
        FK_Unfinished,
        // It never began (the device was closed, the feature unavailable), or
        // the reader refused it for a reason of its own (an open lid, no
        // plate): the reader still stands.
        FK_Refused,
    };
    Q_ENUM(FailureKind)

    // One record per feature that was ever written to.
    struct FeatureState
    {
        bool available = false;
        QVariant descriptor;    // what the reader offers or last reported (driver side)
        QVariant configuration; // how the application wants the feature executed
    };

    // The identifier the next user action gets; one sequence for all devices.
    static int NEXT_ACTION_ID;

    Device(const DeviceInfo& info, QObject* parent);
    ~Device() override;

    // --- reading side --------------------------------------------------------
    QString name() const;
    QString serial() const;
    QString location() const;
    QString driver() const;
    // The description the device was made from, with the current name and serial.
    DeviceInfo deviceInfo() const;

    bool isOpen() const;
    bool isBusy() const;

    Q_INVOKABLE bool hasFeature(qel::devices::Device::DeviceFeature feature) const;
    Q_INVOKABLE QVariant descriptor(qel::devices::Device::DeviceFeature feature) const;
    Q_INVOKABLE QVariant configuration(qel::devices::Device::DeviceFeature feature) const;
    // Values of the available features, ascending.
    QList<int> availableFeatures() const;

    // Whether an execution of the feature began and has not ended: its end not
    // reported yet, and the device neither reset nor opened anew since it began.
    bool isExecuting(DeviceFeature feature) const;
    // Whether an execution's result is its request's own (a measurement with
    // the request's configuration, a calibration, a diagnostics run, a
    // firmware update), so that an execution under way cannot serve another
    // request. Readings of the reader's state (temperature, slot, orientation,
    // versions) can: a reading under way answers a second request as well.
    static bool resultBelongsToRequest(DeviceFeature feature);
    // How the feature's last execution that failed ended; valid while
    // executed(feature, false) is delivered and after.
    FailureKind lastFailure(DeviceFeature feature) const;

    int errorCode() const;
    // Translation id of the current error code.
    QString errorTrId() const;
    // What the setter of the error gave with it: a translation id or plain text.
    QString errorAdditionalInfoTrId() const;

    // --- commands --------------------------------------------------------------
    // Stores the configuration (no comparison), emits configurationChanged and
    // then validates it; an invalid configuration is kept and reported as error 0x8007.
    Q_INVOKABLE void setConfiguration(qel::devices::Device::DeviceFeature feature,
                                      const QVariant& configuration);
    // Clears any error, then checks an absorbance wavelength selection against
    // the descriptor (the first two wavelengths: signal and reference).
    Q_INVOKABLE virtual bool validateConfiguration(qel::devices::Device::DeviceFeature feature,
                                                   const QVariant& configuration);

    // --- driver side ---------------------------------------------------------
    // Public so that a driver's helper objects (connections, features) can call them.
    void setName(const QString& name);
    void setSerial(const QString& serial);
    void setOpen(bool open);
    void setBusy(bool busy);
    // Open flag first, then busy flag, each signalled only on change.
    void setStatus(StatusFlags status);
    // featuresChanged() once per feature whose available flag changed.
    void addFeature(DeviceFeature feature);
    void addFeature(const QList<DeviceFeature>& features);
    void removeFeature(DeviceFeature feature);
    void removeFeature(const QList<DeviceFeature>& features);
    // Clears every available flag; descriptors and configurations stay.
    void removeAllFeatures();
    // Emits descriptorChanged only when the value differs.
    void setDescriptor(DeviceFeature feature, const QVariant& descriptor);
    // The single error slot: the newest error replaces the previous one. A
    // non-zero code is logged; code 0 with empty info clears the error.
    void setError(int code, const QString& additionalInfo);
    // Asks the user to do something (action is a translation id); returns the
    // action's identifier for confirmAction / abortAction.
    int emitActionRequired(QString&& action);
    // Says, before executed(feature, false), how the execution ended; a
    // driver that says nothing leaves it FK_Unfinished.
    void setFailureKind(DeviceFeature feature, FailureKind kind);
    // A reset ends the executions under way without reporting their ends: a
    // driver's reset() calls it.
    void forgetExecutions();

public slots:
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual void update() = 0;
    virtual void reset() = 0;

    // Runs the checks and hands the feature to executeImpl. Every call ends in
    // executed(feature, ...), at once when a check fails.
    //
    // What an execution measures or does for its request (see
    // resultBelongsToRequest) is that request's alone: a request for such a
    // feature while an execution of it is still under way (begun, not ended,
    // not forgotten by a reset) fails at once with executed(feature, false),
    // error ERROR_DEVICE_NOT_READY with EXECUTION_UNDER_WAY_TRID as its
    // additional info, and failure kind FK_Refused. The execution under way
    // goes on, and its end is emitted as executed() as usual. While such a
    // refusal is delivered, isExecuting(feature) stays true: a receiver waiting
    // for the end of the execution under way can tell that this is not it.
    void execute(qel::devices::Device::DeviceFeature feature);
    // Clears an invalid-configuration or not-calibrated error; other errors stay.
    void clearFeatureErrors();
    void confirmAction(int actionId);
    void abortAction(int actionId);

signals:
    void openChanged(bool open);
    void busyChanged(bool isBusy);
    void transientValue(qel::devices::Device::DeviceFeature feature, const QVariant& value);
    void executed(qel::devices::Device::DeviceFeature feature, bool ok, const QVariant& result = QVariant());
    void nameChanged();
    void serialChanged();
    void descriptorChanged(qel::devices::Device::DeviceFeature feature);
    // Emitted on every setConfiguration, also for an unchanged value.
    void configurationChanged(qel::devices::Device::DeviceFeature feature);
    void featuresChanged();
    void errorChanged();
    void actionRequired(int actionId, const QString& action);
    void actionConfirmed(int actionId);

protected:
    // Starts an accepted execution; the subclass ends it with executed(feature, ok, result).
    virtual void executeImpl(DeviceFeature feature) = 0;
    // The default logs that nobody handled the confirmation.
    virtual void confirmActionImpl(int actionId);
    virtual void abortActionImpl(int actionId);

private:
    FeatureState featureState(DeviceFeature feature) const;
    void clearErrorSilently();
    void setAvailable(DeviceFeature feature, bool available);

    bool m_open = false;
    bool m_busy = false;
    int m_errorCode = 0;
    QString m_errorAdditionalInfo;
    DeviceInfo m_info;
    QMap<DeviceFeature, FeatureState> m_features;
    // Executions that began and have not ended, and how each feature's last
    // failure ended.
    QList<DeviceFeature> m_executing;
    QMap<DeviceFeature, FailureKind> m_failures;
    // A refusal of execute() ends no execution that began before it.
    bool m_refusing = false;
};

// Shorter spelling for code outside the class: qel::devices::DeviceFeature::DF_FirmwareInfo.
using DeviceFeature = Device::DeviceFeature;

} // namespace qel::devices

Q_DECLARE_OPERATORS_FOR_FLAGS(qel::devices::Device::StatusFlags)
