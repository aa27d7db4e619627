/*
 * Runs the absorbance plate reader's workflow. A private object holds the signal and reference
 * wavelengths, the multi-selection and rapid-mode switches, and the view options. A device change
 * rebinds the reader, and its descriptor changes drive automation, the application edition and the
 * wavelength list. Every change of the available, signal or reference wavelengths rebuilds the
 * wavelength choices. The gradient is coloured by the current wavelength. Content is written as
 * version 5, and older forms are read with their own defaults.
 */
#include "workflows/oramix96workflow.h"

#include "data/plate.h"
#include "devices/absorbancemeasurement_config.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "serialization/factories.h"
#include "serialization/unserializationhelper.h"
#include "workflows/oramix96workflow_p.h"
#include "workspace/gradientsampler.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPointer>
#include <QQmlEngine>

#include <algorithm>

using qel::devices::Device;
using namespace std::chrono;

namespace {
const QString KeySignalWavelength = QStringLiteral("signalWavelength");
const QString KeyMultiselection = QStringLiteral("signalWavelengthMultiselection");
const QString KeyReferenceWavelength = QStringLiteral("referenceWavelength");
const QString KeyRapidMode = QStringLiteral("rapidMode");
const QString KeyOramixVisibility = QStringLiteral("visibility");

// Plate detection is polled at this interval while monitoring is on.
constexpr int PlateMonitoringMs = 10000;
// Rapid mode lowers the minimum from 5 to 3; setRapidMode switches between the two.
constexpr int MinimumKineticInterval = 5;
constexpr int MinimumRapidKineticInterval = 3;

// Catalogue numbers of the customer variant of the reader that selects its edition.
const QStringList ArdwinPellamReferenceNumbers{QStringLiteral("40960021"), QStringLiteral("40960022")};

// The colours of the wavelengths from 405 nm to 630 nm; one for the process.
GradientSampler* wavelengthColours()
{
    // A function-local static is built once, and C++11 makes its initialisation thread-safe. The
    // sampler is never deleted. The stop positions 0 to 1 span the 405 to 630 nm range that
    // updateGradient maps onto them.
    static GradientSampler* const sampler = [] {
        auto* created = new GradientSampler();
        QLinearGradient gradient;
        gradient.setColorAt(0.0, QColor(QStringLiteral("#FADE00")));
        gradient.setColorAt(0.2, QColor(QStringLiteral("#FFC000")));
        gradient.setColorAt(0.6, QColor(QStringLiteral("#7030A0")));
        gradient.setColorAt(1.0, QColor(QStringLiteral("#558ED5")));
        created->setGradient(gradient);
        return created;
    }();
    return sampler;
}

// Takes a QList<int> as it is, or converts each entry of a variant list. An entry that is no
// number becomes 0, which availableWavelengths then drops.
QList<int> intList(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        return value.value<QList<int>>();
    }
    QList<int> result;
    for (const QVariant& entry : value.toList()) {
        result << entry.toInt();
    }
    return result;
}
} // namespace

// An out-of-class definition of the constexpr static member. Before C++17 it is needed when the
// member is odr-used, as in the chrono arithmetic below.
constexpr seconds Oramix96Workflow::CalibrationPeriod;

Oramix96WorkflowPrivate::Oramix96WorkflowPrivate(Oramix96Workflow* q)
    : q(q)
    , visibility(new_shared<Oramix96WorkflowVisibility>())
{
    // The shared sampler is built here, when a workflow is constructed, not on first colouring.
    wavelengthColours();
    plateMonitoringTimer.setInterval(PlateMonitoringMs);
    // Single-shot: each firing must be armed again.
    recalibrationTimer.setSingleShot(true);
    recalibrationTimer.setObjectName(QStringLiteral("recalibrationTimer"));
    recalibrationTimer.setParent(q);
}

// The stored flag counts only in a kinetic workspace. In any other workspace the device runs
// without rapid mode, but the flag is kept.
bool Oramix96WorkflowPrivate::effectiveRapidMode() const
{
    return rapidMode && q->workflowType() == Workspace::Kinetic;
}

void Oramix96WorkflowPrivate::commitDeviceConfiguration(Device* device, int signal, int reference) const
{
    qel::devices::AbsorbanceMeasurement_config config;
    // A reference of 0 or below is sent as -1. For example, signal 450 with reference 0 becomes
    // {450, -1}.
    config.setWavelengths({signal, reference > 0 ? reference : -1});
    config.setRapidModeEnabled(effectiveRapidMode());
    device->setConfiguration(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(config));
}

void Oramix96WorkflowPrivate::updateGradient()
{
    // The first signal wavelength is used, or 0 when there is none.
    double wavelength = signalWavelengths.value(0, 0);
    if (const auto plate = q->plate()) {
        // A slot name comes from a file like any stored number.
        bool ok = false;
        const qlonglong slotWavelength = plate->currentMeasurementSlotName().toLongLong(&ok);
        // The slot name overrides the signal wavelength only when it parses as 1 to
        // MaximumWavelength.
        if (ok && slotWavelength > 0 && slotWavelength <= Oramix96Workflow::MaximumWavelength) {
            wavelength = double(slotWavelength);
        }
    }
    // For example, 450 nm gives (450 - 405) / 225 = 0.2. Values at or below 405 clamp to 0, and
    // those at or above 630 clamp to 1.
    QColor colour = wavelengthColours()->colorAt(qBound(0.0, (wavelength - 405.0) / 225.0, 1.0));
    QColor transparent = colour;
    // The gradient runs from the colour at alpha 15 of 255 to the opaque colour.
    transparent.setAlpha(15);
    QLinearGradient gradient;
    gradient.setColorAt(0.0, transparent);
    gradient.setColorAt(1.0, colour);
    q->gradient()->setGradient(gradient);
    emit q->gradientChanged();
}

void Oramix96WorkflowPrivate::setOramix96Automate(bool automate)
{
    if (oramix96Automate == automate) {
        return;
    }
    oramix96Automate = automate;
    // Retry reset is always the inverse of automation.
    q->setResetOnRetry(!automate);
    emit q->oramix96AutomateChanged();
}

void Oramix96WorkflowPrivate::handleDeviceDescriptorChange(Device::DeviceFeature feature)
{
    const auto device = q->device();
    switch (feature) {
    case Device::DF_PartsAligned:
        // This descriptor only ever turns automation on. bindDevice is where it can be turned off.
        setOramix96Automate(true);
        break;
    case Device::DF_ReferenceNumber:
        if (OstrelContext* context = OstrelContext::instance(); device && context) {
            const QString reference = device->descriptor(feature).toString();
            // Either catalogue number selects the customer edition. Any other reference resets it
            // to None. Both the device and the context must exist.
            context->setCustomApplication(ArdwinPellamReferenceNumbers.contains(reference)
                                              ? OstrelContext::ArdwinPellam
                                              : OstrelContext::None);
        }
        break;
    case Device::DF_AbsorbanceMeasurement:
        emit q->availableWavelengthsChanged();
        break;
    default:
        break;
    }
}

void Oramix96WorkflowPrivate::bindDevice()
{
    // The old reader's connections are dropped first, so its descriptor changes no longer reach
    // this workflow.
    deviceConnections.clear();
    if (const auto device = q->device()) {
        // Without a device, automation keeps its last value.
        setOramix96Automate(device->hasFeature(Device::DF_PartsAligned));
        deviceConnections.connect(
            device.data(), &Device::descriptorChanged, q,
            [this](Device::DeviceFeature feature) { handleDeviceDescriptorChange(feature); });
    }
    // This is emitted in every case, and the constructor's connection turns it into a rebuild of
    // the choices.
    emit q->availableWavelengthsChanged();
}

// Rebuilds the offered wavelengths. For example, with a reader offering 405 and 450, signals {450,
// 492} and reference 620, unavailable becomes {492, 620} and choices become {405, 450, 492, 620}.
void Oramix96WorkflowPrivate::updateWavelengthChoices()
{
    QList<int> held = signalWavelengths;
    if (referenceWavelength > 0) {
        held << referenceWavelength;
    }
    const QList<int> available = q->availableWavelengths();
    QList<int> unavailable;
    // Unavailability is only judged against a bound reader. Without one the list is empty.
    if (q->device()) {
        for (int wavelength : qAsConst(held)) {
            if (!available.contains(wavelength) && !unavailable.contains(wavelength)) {
                unavailable << wavelength;
            }
        }
        std::sort(unavailable.begin(), unavailable.end());
    }
    // Without a reader nothing else can be offered: a wavelength once held stays on offer, so
    // that one chosen in place of another can be chosen back.
    for (int wavelength : qAsConst(held)) {
        if (!heldBefore.contains(wavelength)) {
            heldBefore << wavelength;
        }
    }
    QList<int> choices = available + held;
    if (!q->device()) {
        choices += heldBefore;
    }
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    // The signal fires only when either list really changed.
    if (choices == wavelengthChoices && unavailable == unavailableWavelengths) {
        return;
    }
    wavelengthChoices = choices;
    unavailableWavelengths = unavailable;
    emit q->wavelengthChoicesChanged();
}

void Oramix96WorkflowPrivate::setInCalibrationProgressText()
{
    q->setCurrentInfoText(qtTrId(oramix96Automate
                                     ? QT_TRID_NOOP("o96auto-step-info-intialization-in-progress")
                                     : QT_TRID_NOOP("o96-step-info-intialization-in-progress")));
}

// Finds the first multiple of CalibrationPeriod after lastCalibration that is reached by the
// elapsed time plus 899 s, and never less than one period. It returns the milliseconds until then
// plus one second, so the single-shot timer fires just after that point.
qint64 Oramix96WorkflowPrivate::nextRecalibrationTrigger() const
{
    const TimePoint now = q->monotonicNow();
    const auto elapsed = now - lastCalibration;
    const auto periods =
        std::max<std::int64_t>(1, (elapsed + seconds(899)) / Oramix96Workflow::CalibrationPeriod);
    const auto next = lastCalibration + periods * Oramix96Workflow::CalibrationPeriod;
    return duration_cast<milliseconds>(next - now).count() + 1000;
}

// --- item --------------------------------------------------------------------

Oramix96Workflow::Oramix96Workflow()
    : d(new Oramix96WorkflowPrivate(this))
{
    // Each poll executes plate detection on whichever reader is bound at that moment.
    connect(&d->plateMonitoringTimer, &QTimer::timeout, this, [this] {
        if (const auto reader = device()) {
            reader->execute(Device::DF_PlateDetection);
        }
    });
    connect(&d->recalibrationTimer, &QTimer::timeout, this,
            &SingleDeviceWorkflow::autoModeNeedsRepreparation);
    // One shared recompute follows all three inputs of the choices.
    const auto updateChoices = [this] { d->updateWavelengthChoices(); };
    connect(this, &Oramix96Workflow::availableWavelengthsChanged, this, updateChoices);
    connect(this, &Oramix96Workflow::signalWavelengthsChanged, this, updateChoices);
    connect(this, &Oramix96Workflow::referenceWavelengthChanged, this, updateChoices);
}

Oramix96Workflow::~Oramix96Workflow()
{
    // discardReadout runs while d still exists.
    discardReadout();
    delete d;
}

void Oramix96Workflow::registerTypes()
{
    qmlRegisterUncreatableType<Oramix96Workflow>("Zelvat.Infrastructure", 1, 0, "Oramix96Workflow",
                                                 QStringLiteral("Can only be created by a workspace."));
}

void Oramix96Workflow::initialize(QSharedPointer<Workspace> workspace)
{
    // This is compared before the base call, so it reflects the workspace held until now. A null
    // workspace or the same one again changes no connections.
    const bool rebind = workspace && workspace != this->workspace();
    SingleDeviceWorkflow::initialize(workspace);
    if (!rebind) {
        return;
    }
    connect(this, &SingleDeviceWorkflow::deviceChanged, this, [this] { d->bindDevice(); });
    if (const auto currentPlate = plate()) {
        // The gradient follows slot changes only of the plate present at this time.
        connect(currentPlate.data(), &Plate::currentMeasurementSlotChanged, this,
                [this] { d->updateGradient(); });
    }
    // The reader bound by the base's initialize is handled at once.
    d->bindDevice();
    d->updateGradient();
}

QList<int> Oramix96Workflow::signalWavelengths() const
{
    return d->signalWavelengths;
}
int Oramix96Workflow::referenceWavelength() const
{
    return d->referenceWavelength;
}
bool Oramix96Workflow::multipleSignalWavelengths() const
{
    return d->multipleSignalWavelengths;
}
bool Oramix96Workflow::rapidMode() const
{
    return d->rapidMode;
}
QSharedPointer<Oramix96WorkflowVisibility> Oramix96Workflow::visibility() const
{
    return d->visibility;
}
Oramix96WorkflowVisibility* Oramix96Workflow::visibility_raw() const
{
    return d->visibility.data();
}
bool Oramix96Workflow::oramix96Automate() const
{
    return d->oramix96Automate;
}

QList<int> Oramix96Workflow::availableWavelengths() const
{
    const auto reader = device();
    if (!reader) {
        return {};
    }
    // Non-positive entries are dropped, then the rest is sorted and made unique. For example, a
    // descriptor of {630, 0, 405, 405} gives {405, 630}. Without a reader the list is empty.
    QList<int> wavelengths = intList(reader->descriptor(Device::DF_AbsorbanceMeasurement));
    wavelengths.erase(std::remove_if(wavelengths.begin(), wavelengths.end(), [](int w) { return w <= 0; }),
                      wavelengths.end());
    std::sort(wavelengths.begin(), wavelengths.end());
    wavelengths.erase(std::unique(wavelengths.begin(), wavelengths.end()), wavelengths.end());
    return wavelengths;
}

QList<int> Oramix96Workflow::wavelengthChoices() const
{
    return d->wavelengthChoices;
}

QList<int> Oramix96Workflow::unavailableWavelengths() const
{
    return d->unavailableWavelengths;
}

void Oramix96Workflow::chooseSignalWavelength(int wavelength, bool chosen)
{
    if (wavelength <= 0) {
        return;
    }
    QList<int> wavelengths = d->signalWavelengths;
    // In single selection, choosing replaces the whole list, so {450} with 405 chosen becomes
    // {405}.
    if (chosen && !d->multipleSignalWavelengths) {
        wavelengths = {wavelength};
    } else if (chosen && !wavelengths.contains(wavelength)) {
        wavelengths << wavelength;
    } else if (!chosen) {
        // Unchoosing removes every copy. In single selection this can leave the list empty.
        wavelengths.removeAll(wavelength);
    }
    setSignalWavelengths(wavelengths);
}

void Oramix96Workflow::setSignalWavelengths(const QList<int>& wavelengths)
{
    if (d->signalWavelengths == wavelengths) {
        return;
    }
    // The maximum is read before and after the change, and its signal fires only if it moved.
    const int readouts = maximumKineticReadouts();
    d->signalWavelengths = wavelengths;
    emit signalWavelengthsChanged(wavelengths);
    if (maximumKineticReadouts() != readouts) {
        emit maximumKineticReadoutsChanged();
    }
    d->updateGradient();
    markSetupViewDirty();
}

void Oramix96Workflow::setReferenceWavelength(int wavelength)
{
    // Any value is stored as it is. Only unserializeContent bounds it to -1 to MaximumWavelength.
    if (d->referenceWavelength == wavelength) {
        return;
    }
    d->referenceWavelength = wavelength;
    emit referenceWavelengthChanged(wavelength);
    markSetupViewDirty();
}

void Oramix96Workflow::setMultipleSignalWavelengths(bool multiple)
{
    if (d->multipleSignalWavelengths == multiple) {
        return;
    }
    d->multipleSignalWavelengths = multiple;
    emit multipleSignalWavelengthsChanged(multiple);
    if (const auto bound = workspace()) {
        bound->setMultipleWavelengths(multiple);
    }
    // Switching between single and multiple selection always clears the signal wavelengths.
    setSignalWavelengths({});
    markSetupViewDirty();
}

void Oramix96Workflow::setRapidMode(bool rapid)
{
    if (d->rapidMode == rapid) {
        return;
    }
    d->rapidMode = rapid;
    emit rapidModeChanged(rapid);
    // The interval is set together with the mode, and its signal fires on each change of the mode.
    d->minimumKineticInterval = rapid ? MinimumRapidKineticInterval : MinimumKineticInterval;
    emit minimumKineticIntervalChanged();
    markSetupViewDirty();
}

void Oramix96Workflow::setVisibility(QSharedPointer<Oramix96WorkflowVisibility> visibility)
{
    // A null argument is replaced by a fresh default, so d->visibility is never null.
    d->visibility = visibility ? std::move(visibility) : new_shared<Oramix96WorkflowVisibility>();
    emit visibilityOptionsChanged();
}

QString Oramix96Workflow::delegateSource(ViewMode viewMode) const
{
    switch (viewMode) {
    case SetupView:
        return QStringLiteral("qrc:/app/Oramix96WorkflowSetupItem.qml");
    case MeasurementView:
        return QStringLiteral("qrc:/app/Oramix96WorkflowMeasurementItem.qml");
    case ResultView:
        return QStringLiteral("qrc:/app/Oramix96WorkflowResult.qml");
    case Synopsis:
        return QStringLiteral("qrc:/app/Oramix96WorkflowSynopsis.qml");
    }
    // View modes the switch does not name fall back to the base.
    return SingleDeviceWorkflow::delegateSource(viewMode);
}

bool Oramix96Workflow::delegateVisible(ViewMode viewMode) const
{
    // This relies on the enum order: every mode from SetupView to Synopsis is visible.
    return viewMode >= SetupView && viewMode <= Synopsis;
}

bool Oramix96Workflow::delegateEditable(ViewMode viewMode) const
{
    return viewMode == SetupView;
}

Device::DeviceFeature Oramix96Workflow::measurementFeature() const
{
    return Device::DF_AbsorbanceMeasurement;
}

int Oramix96Workflow::minimumKineticInterval() const
{
    return d->minimumKineticInterval;
}

int Oramix96Workflow::measurementListsPerReadout() const
{
    // At least one list, even with no wavelengths chosen. Three wavelengths give three lists.
    return std::max(1, int(d->signalWavelengths.size()));
}

void Oramix96Workflow::setPlateMonitoring(bool on)
{
    // In automation, requests are ignored, as are requests that match the timer's current state.
    if (d->oramix96Automate || d->plateMonitoringTimer.isActive() == on) {
        return;
    }
    if (on) {
        d->plateMonitoringTimer.start();
    } else {
        d->plateMonitoringTimer.stop();
    }
}

QString Oramix96Workflow::awaitEmptyPrompt() const
{
    return d->oramix96Automate ? QStringLiteral(QT_TRID_NOOP("o96auto-step-info-insert-plate-remove-plate"))
                               : QStringLiteral(QT_TRID_NOOP("o96-step-info-insert-plate-remove-plate"));
}

QString Oramix96Workflow::awaitPlatePrompt() const
{
    if (readsPlatesByItself()) {
        return d->oramix96Automate
                   ? QStringLiteral(QT_TRID_NOOP("o96auto-step-info-insert-plate-auto-measure"))
                   : QStringLiteral(QT_TRID_NOOP("o96-step-info-insert-plate-auto-measure"));
    }
    return d->oramix96Automate ? QStringLiteral(QT_TRID_NOOP("o96auto-step-info-insert-plate"))
                               : QStringLiteral(QT_TRID_NOOP("o96-step-info-insert-plate"));
}

QString Oramix96Workflow::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Oramix96Workflow");
}

int Oramix96Workflow::version() const
{
    // unserializeContent reads versions up to 2 in one form and versions 3 to 4 with their own
    // export defaults.
    return 5;
}

QJsonValue Oramix96Workflow::serializeContent(ContentFlags flags) const
{
    QJsonObject content = SingleDeviceWorkflow::serializeContent(flags).toObject();
    QJsonArray wavelengths;
    // Wavelengths are written in list order, which is the order they were chosen.
    for (int wavelength : d->signalWavelengths) {
        wavelengths.append(wavelength);
    }
    content.insert(KeySignalWavelength, wavelengths);
    content.insert(KeyMultiselection, d->multipleSignalWavelengths);
    content.insert(KeyReferenceWavelength, d->referenceWavelength);
    content.insert(KeyRapidMode, d->rapidMode);
    content.insert(KeyOramixVisibility, d->visibility->serialize(flags));
    return content;
}

void Oramix96Workflow::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                          int version, ContentFlags flags)
{
    SingleDeviceWorkflow::unserializeContent(context, content, version, flags);
    const QJsonObject object = content.toObject();
    if (version > 2) {
        QList<int> wavelengths;
        const QJsonArray storedWavelengths = object.value(KeySignalWavelength).toArray();
        UnserializationHelper::checkCount(storedWavelengths.size(), MaximumSignalWavelengths, "wavelengths");
        for (const QJsonValue& entry : storedWavelengths) {
            // A wavelength names the list its readouts go to: a damaged one is named, not read.
            if (const auto wavelength =
                    context.storedNumber(entry, 1, MaximumWavelength, *this, KeySignalWavelength)) {
                wavelengths << *wavelength;
            }
        }
        const QJsonValue multiselection = object.value(KeyMultiselection);
        // Multi-selection must be set before the wavelengths, because setMultipleSignalWavelengths
        // clears the list.
        setMultipleSignalWavelengths(
            !multiselection.isUndefined() &&
            context.storedBool(multiselection, *this, KeyMultiselection).value_or(false));
        setSignalWavelengths(wavelengths);
        QSharedPointer<Oramix96WorkflowVisibility> visibility;
        if (object.contains(KeyOramixVisibility)) {
            Serializeable::unserialize(context, object.value(KeyOramixVisibility), flags, visibility);
        }
        // A missing visibility key leaves the pointer null, and setVisibility then installs a
        // default.
        setVisibility(visibility);
    } else {
        // The old form keeps one number, from 0 to MaximumWavelength. A missing or rejected value
        // gives 0.
        const int wavelength = context
                                   .storedNumber(object.value(KeySignalWavelength), 0, MaximumWavelength,
                                                 *this, KeySignalWavelength)
                                   .value_or(0);
        setSignalWavelengths({wavelength});
        const QPointer<Oramix96Workflow> self(this);
        // The slot is named after reading completes. QPointer skips the task if the workflow is
        // gone by then.
        context.addCleanupTask([self, wavelength] {
            if (self && self->plate()) {
                self->plate()->setCurrentSlotName(QString::number(wavelength));
            }
        });
    }
    // -1 and 0 both stand for "no reference".
    const int reference = context
                              .storedNumber(object.value(KeyReferenceWavelength), -1, MaximumWavelength,
                                            *this, KeyReferenceWavelength)
                              .value_or(0);
    if (reference != d->referenceWavelength) {
        setReferenceWavelength(reference);
    }
    const QJsonValue rapidMode = object.value(KeyRapidMode);
    // A missing key turns rapid mode off.
    setRapidMode(!rapidMode.isUndefined() &&
                 context.storedBool(rapidMode, *this, KeyRapidMode).value_or(false));
    // The base has read the kinetic and export settings, which older forms kept under the same
    // names; these forms differ only in their defaults and in the export flags they knew.
    if (version <= 4 && version > 2) {
        // A file of version 3 or 4 without an export directory gets the current working directory.
        if (!object.contains(QStringLiteral("autoExportDirectory"))) {
            setAutoExportDirectory(QUrl::fromLocalFile(QDir::currentPath()));
        }
        if (version < 4) {
            AutoExportFlags exportFlags = autoExportFlags();
            // Version 3 forms always start with the German CSV export off.
            exportFlags.setFlag(AE_CsvDe, false);
            setAutoExportFlags(exportFlags);
        }
    }
}
