// The readout states of Oramix96Workflow.

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "logging.h"
#include "serialization/factories.h"
#include "workflows/devicetransition.h"
#include "workflows/oramix96workflow_p.h"
#include "workflows/resultheader.h"
#include "workflows/signaltransition.h"
#include "workflows/slotstatusvalue.h"

#include <QFinalState>
#include <QMetaEnum>
#include <QPointer>
#include <QState>

#include <cmath>

using qel::devices::Device;
using qel::devices::SlotStatus;
using namespace std::chrono;

// Without a device an empty state is returned, so each builder below returns it at once and only
// builds its chain when a device is bound.
QState* Oramix96WorkflowPrivate::makeMisconfigurationTrap()
{
    const auto device = q->device();
    if (!device) {
        return new QState();
    }
    const char* title = nullptr;
    const char* mitigation = nullptr;
    const QList<int> available = q->availableWavelengths();
    // A wavelength counts as unavailable when the bound reader does not list it; the reference is
    // checked only when it is set above zero.
    const bool unavailable = std::any_of(signalWavelengths.cbegin(), signalWavelengths.cend(),
                                         [&available](int w) { return !available.contains(w); }) ||
                             (referenceWavelength > 0 && !available.contains(referenceWavelength));
    // An empty selection is reported first, even when the reference is also unavailable.
    if (signalWavelengths.isEmpty()) {
        title = QT_TRID_NOOP("no-signal-wavelength-selected");
        mitigation = QT_TRID_NOOP("no-signal-wavelength-selected-mitigation");
    } else if (unavailable) {
        title = QT_TRID_NOOP("unavailable-wavelength-selected");
        mitigation = QT_TRID_NOOP("unavailable-wavelength-selected-mitigation");
    } else {
        return nullptr;
    }
    auto* trap = new QState();
    // Only the translation ids are captured; the texts are looked up when the trap is entered, and
    // the error is marked not recoverable.
    QObject::connect(trap, &QState::entered, q, [this, title, mitigation] {
        q->setErrorTitle(qtTrId(title));
        q->setErrorDescription(qtTrId(mitigation));
        q->setErrorRecoverable(false);
        q->setStatus(SingleDeviceWorkflow::Error);
    });
    return trap;
}

QList<QState*> Oramix96WorkflowPrivate::makeMeasurementExecutionChain(Device* device,
                                                                      Device::DeviceFeature feature,
                                                                      QState* parent, QAbstractState* target,
                                                                      const ActionFactory& actionFactory)
{
    // A reference is used only with at most one signal wavelength: signals {450, 620} with
    // reference 690 read both at reference -1, and the states are named like
    // "DF_Calibration@450nm/-1nm".
    const int reference = signalWavelengths.size() <= 1 ? referenceWavelength : -1;
    const QString featureName =
        QString::fromLatin1(QMetaEnum::fromType<Device::DeviceFeature>().valueToKey(feature));
    // Guarded pointer: if the reader is destroyed before a state is entered, that state configures
    // and executes nothing and waits.
    const QPointer<Device> reader(device);
    QList<QState*> chain;
    for (int wavelength : qAsConst(signalWavelengths)) {
        auto* state = new QState(parent);
        state->setObjectName(QStringLiteral("%1@%2nm/%3nm").arg(featureName).arg(wavelength).arg(reference));
        // Each state writes its own wavelength pair to the reader just before executing, so the
        // configuration matches the step being run.
        QObject::connect(state, &QState::entered, q, [this, reader, feature, wavelength, reference] {
            if (reader) {
                commitDeviceConfiguration(reader, wavelength, reference);
                reader->execute(feature);
            }
        });
        chain << state;
    }
    // A second pass is needed because each transition targets the next state, which the first pass
    // creates; the last one leads to target. Index i matches signalWavelengths because the chain
    // was built from that list.
    for (int i = 0; i < chain.size(); ++i) {
        auto* done = new DeviceTransition(feature, DeviceTransitionEvent::FeatureExecuted,
                                          actionFactory ? actionFactory(signalWavelengths.at(i))
                                                        : DeviceTransition::Action());
        if (i + 1 < chain.size()) {
            done->setTargetState(chain.at(i + 1));
        } else {
            done->setTargetState(target);
        }
        chain.at(i)->addTransition(done);
    }
    return chain;
}

void Oramix96WorkflowPrivate::storeResult(int wavelength, const QVariant& result)
{
    const auto plate = q->plate();
    if (!plate) {
        return;
    }
    // Every wavelength of a readout shares its time; a series' offsets count from its first
    // result, as they do once it is read from a file.
    const QDateTime time = q->readoutTime();
    // The slots are started only when slot 0 is missing or still empty, that is with a series'
    // first result, named by each signal wavelength in decimal, such as "450", and stamped with
    // this readout's time.
    const auto first = plate->measurementsForSlot(0);
    if (!first || first->rowCount() == 0) {
        QStringList names;
        for (int each : qAsConst(signalWavelengths)) {
            names << QString::number(each);
        }
        plate->startMeasurementsForSlots(names, time);
    }
    QList<double> values;
    // Rounds to three decimals, halves upward: 0.12345 gives floor(123.95) / 1000 = 0.123, and
    // 0.1236 gives 0.124.
    const auto append = [&values](double value) { values << std::floor(value * 1000.0 + 0.5) / 1000.0; };
    // The reader may deliver float or double lists; anything else is read as a variant list, and a
    // value that does not convert to a list yields an empty measurement.
    if (result.userType() == qMetaTypeId<QList<float>>()) {
        for (float value : result.value<QList<float>>()) {
            append(static_cast<double>(value));
        }
    } else if (result.userType() == qMetaTypeId<QList<double>>()) {
        for (double value : result.value<QList<double>>()) {
            append(value);
        }
    } else {
        for (const QVariant& value : result.toList()) {
            append(value.toDouble());
        }
    }
    // The slot is looked up by the same decimal name, so a wavelength not among the names the
    // slots were started with is warned about and dropped.
    const auto list = plate->measurementsForSlot(QString::number(wavelength));
    if (!list) {
        qCWarning(LogCApp) << "No measurement slot for" << wavelength << "nm; the result is not stored.";
        return;
    }
    list->append(new_shared<Measurement>(values, time, Measurement::Absorbance, Measurement::Auto));
    // Selects the last row of the plate's measurement model.
    if (const auto current = plate->measurements()) {
        plate->setCurrentMeasurementIndex(current->rowCount() - 1);
    }
}

// Records the set-up in the workspace's result header, if there is one. The keys are the
// untranslated ids; only the rapid-mode value is translated here.
void Oramix96WorkflowPrivate::recordMetadata(const QString& serial)
{
    const auto bound = q->workspace();
    const auto header = bound ? bound->item<ResultHeader>() : QSharedPointer<ResultHeader>();
    if (!header) {
        return;
    }
    QList<QPair<QString, QString>> meta;
    // Multiple mode lists every signal wavelength joined by ", ", such as "450, 620", and records
    // no reference.
    if (multipleSignalWavelengths) {
        QStringList texts;
        for (int wavelength : qAsConst(signalWavelengths)) {
            texts << QString::number(wavelength);
        }
        meta.append({QStringLiteral(QT_TRID_NOOP("signal-wavelength")), texts.join(QStringLiteral(", "))});
    } else {
        // Single mode records the first wavelength, 0 for an empty list, and the reference only
        // when it is set above zero.
        meta.append(
            {QStringLiteral(QT_TRID_NOOP("signal-wavelength")), QString::number(signalWavelengths.value(0))});
        if (referenceWavelength > 0) {
            meta.append(
                {QStringLiteral(QT_TRID_NOOP("reference-wavelength")), QString::number(referenceWavelength)});
        }
    }
    if (effectiveRapidMode()) {
        meta.append({QStringLiteral(QT_TRID_NOOP("workflow-enable-rapid-measurements")), qtTrId("enabled")});
    }
    meta.append({QStringLiteral(QT_TRID_NOOP("device-serial")), serial});
    header->recordState(meta);
}

QState* Oramix96Workflow::makeInitializeState()
{
    if (QState* trap = d->makeMisconfigurationTrap()) {
        return trap;
    }
    auto* state = new QState();
    connect(state, &QState::entered, this, [this] { setCurrentStep(EmptySlotStep); });
    auto* finished = new QFinalState(state);
    finished->setObjectName(QStringLiteral("finished"));
    const QList<QState*> chain =
        d->makeMeasurementExecutionChain(device().data(), Device::DF_Calibration, state, finished, {});
    state->setInitialState(chain.first());

    // The slot transitions below are added to the first calibration state only, so they act only
    // while that state is active. A plate-detection result moves the step to calibration and, when
    // slotStatusValue gives Empty, shows the calibration progress text.
    auto* slotResult = new DeviceTransition(
        Device::DF_PlateDetection, DeviceTransitionEvent::FeatureExecuted, [this](const QVariant& result) {
            setCurrentStep(CalibrationStep);
            if (slotStatusValue(result, SlotStatus::Empty) == SlotStatus::Empty) {
                d->setInCalibrationProgressText();
            }
        });
    chain.first()->addTransition(slotResult);
    auto* slotEmptied = new DeviceTransition(
        Device::DF_PlateDetection, DeviceTransitionEvent::DescriptorValue,
        QVariant::fromValue(SlotStatus::Empty), [this](const QVariant&) { confirmAction(); });
    chain.first()->addTransition(slotEmptied);
    chain.first()->addTransition(new SignalTransition(this, &SingleDeviceWorkflow::actionConfirmed,
                                                      [this] { d->setInCalibrationProgressText(); }));

    // Only the initial calibration sets lastCalibration; the due time starts one
    // CalibrationPeriod, 900 s, after it.
    connect(finished, &QState::entered, this, [this] {
        d->lastCalibration = monotonicNow();
        d->nextCalibrationDue = d->lastCalibration + CalibrationPeriod;
        setStatus(Done);
    });
    return state;
}

QState* Oramix96Workflow::makePrepareState()
{
    if (QState* trap = d->makeMisconfigurationTrap()) {
        return trap;
    }
    auto* state = new QState();
    auto* waiting = new QState(state);
    auto* finished = new QFinalState(state);
    finished->setObjectName(QStringLiteral("finished"));
    const QList<QState*> chain =
        d->makeMeasurementExecutionChain(device().data(), Device::DF_Calibration, state, waiting, {});
    // Starts in waiting, which decides on entry whether to calibrate; the calibration chain leads
    // back to waiting when it is done.
    state->setInitialState(waiting);

    connect(waiting, &QState::entered, this, [this] {
        const auto reader = device();
        const SlotStatus slot =
            reader ? slotStatusValue(reader->descriptor(Device::DF_PlateDetection), SlotStatus::Empty)
                   : SlotStatus::Empty;
        // Calibration is skipped while it is not yet due or while the slot is not empty, and the
        // recalibration timer is armed for the next trigger instead. Without a reader the slot
        // counts as empty.
        if (monotonicNow() < d->nextCalibrationDue || slot != SlotStatus::Empty) {
            d->recalibrationTimer.start(static_cast<int>(d->nextRecalibrationTrigger()));
            emit skipRecalibration();
        } else {
            emit recalibrationNeeded();
        }
        setCurrentStep(InsertPlateStep);
    });
    // Waiting's own entry handler emits one of these two signals on either branch, so one of them
    // picks the next state; a plate reported as occupied also ends the wait.
    waiting->addTransition(this, &Oramix96Workflow::recalibrationNeeded, chain.first());
    waiting->addTransition(this, &Oramix96Workflow::skipRecalibration, finished);
    auto* plateIn =
        new DeviceTransition(Device::DF_PlateDetection, DeviceTransitionEvent::DescriptorValue,
                             QVariant::fromValue(SlotStatus::Occupied), DeviceTransition::Action());
    plateIn->setTargetState(finished);
    waiting->addTransition(plateIn);

    connect(chain.first(), &QState::entered, this, [this] {
        setCurrentStep(CalibrationStep);
        d->setInCalibrationProgressText();
    });
    // The due time moves on when the last calibration state exits, before waiting is entered
    // again; waiting then finds it not yet due and emits skipRecalibration, so one wait runs at
    // most one calibration pass.
    connect(chain.last(), &QState::exited, this, [this] {
        d->nextCalibrationDue = monotonicNow() + CalibrationPeriod;
        setStatus(Done);
    });
    return state;
}

QState* Oramix96Workflow::makeMeasureState()
{
    if (QState* trap = d->makeMisconfigurationTrap()) {
        return trap;
    }
    // Retry resets unless oramix96Automate is set; the value is taken when this state is built.
    setResetOnRetry(!d->oramix96Automate);
    auto* state = new QState();
    connect(state, &QState::entered, this, [this] {
        setCurrentStep(ReadPlateStep);
        setCurrentInfoText(qtTrId("o96-step-info-reading-in-progress"));
    });
    auto* finished = new QFinalState(state);
    finished->setObjectName(QStringLiteral("finished"));
    // The serial is captured here, as the states are built, and recorded once the chain finishes.
    const QString serial = device()->serial();
    const QList<QState*> chain = d->makeMeasurementExecutionChain(
        device().data(), Device::DF_AbsorbanceMeasurement, state, finished, [this](int wavelength) {
            return [this, wavelength](const QVariant& result) {
                // Each wavelength's result is stored as it arrives, in the slot named by that
                // wavelength.
                takeOverResults();
                d->storeResult(wavelength, result);
            };
        });
    state->setInitialState(chain.first());
    connect(finished, &QState::entered, this, [this, serial] { d->recordMetadata(serial); });
    return state;
}
