/*
 * Implements the luminescence reader's workflow item. The setup values (integration time and its
 * preset, desired orientation, visibility switches) live in the private object, and each setter
 * stores the value, emits its change signal and marks the setup view dirty. Binding a device
 * happens again on every deviceChanged and connects its descriptor changes, so orientation,
 * temperature and firmware warnings follow the reader. Settings are written as JSON with the
 * integration time in seconds, and reading them back goes through the same checks, so out-of-range
 * values are refused. The item also supplies QML sources, its QML registration and a printed table
 * of the assigned wells' values.
 */
#include "workflows/kelvor96workflow.h"

#include "data/settingranges.h"

#include "data/aggregatemodel.h"
#include "data/dataroles.h"
#include "data/numberdisplay.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "devices/luminescencemeasurement_config.h"
#include "devices/orientation_result.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "report/tableelement.h"
#include "report/textelement.h"
#include "serialization/factories.h"
#include "serialization/unserializationhelper.h"
#include "update/deviceupdater.h"
#include "workflows/kelvor96workflow_p.h"
#include "workspace/gradientsampler.h"

#include <QJsonObject>
#include <QLinearGradient>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

using qel::devices::Device;
using qel::devices::Orientation_result;
using namespace std::chrono;

namespace {
// Keys of the JSON object written by serializeContent and read by unserializeContent; renaming one
// makes stored content lose that value.
const QString KeyVisibility = QStringLiteral("visibility");
const QString KeyIntegrationPreset = QStringLiteral("integration_preset");
const QString KeyIntegrationTime = QStringLiteral("integration_time");
const QString KeyDesiredOrientation = QStringLiteral("desired_orientation");

// Fixed times of the three timed presets. Custom has no entry and keeps whatever time is set, so a
// lookup miss for any other value means an unknown preset.
const std::map<Kelvor96Workflow::IntegrationTimePreset, milliseconds>& presetTimes()
{
    static const std::map<Kelvor96Workflow::IntegrationTimePreset, milliseconds> table{
        {Kelvor96Workflow::Fast, milliseconds(100)},
        {Kelvor96Workflow::Standard, milliseconds(2000)},
        {Kelvor96Workflow::HighSensitivity, milliseconds(20000)},
    };
    return table;
}

// Both bounds are inclusive: 1 ms and 4294967 ms pass, while 0 ms and 4294968 ms do not.
bool inRange(milliseconds time)
{
    return time >= Kelvor96Workflow::MinimumIntegrationTime &&
           time <= Kelvor96Workflow::MaximumIntegrationTime;
}
} // namespace

constexpr milliseconds Kelvor96Workflow::MinimumIntegrationTime;
constexpr milliseconds Kelvor96Workflow::MaximumIntegrationTime;
// The setting ranges are in seconds and these bounds are in milliseconds; the build fails if the
// two disagree.
static_assert(Kelvor96Workflow::MinimumIntegrationTime.count() ==
                      settingranges::IntegrationTime.minimum * 1000 &&
                  Kelvor96Workflow::MaximumIntegrationTime.count() ==
                      settingranges::IntegrationTime.maximum * 1000,
              "the integration time field takes what the reader runs");

// Temperature starts as NaN, meaning no reading is known, and visibility starts with a default
// object so it is never null.
Kelvor96WorkflowPrivate::Kelvor96WorkflowPrivate(Kelvor96Workflow* q)
    : q(q)
    , temperature(std::numeric_limits<double>::quiet_NaN())
    , visibility(new_shared<Kelvor96WorkflowVisibility>())
{
    // Both timers fire once per start.
    retryTimer.setSingleShot(true);
    orientationRecheckTimer.setSingleShot(true);
    orientationRecheckTimer.setInterval(1000);
    // Named and parented so that a test can find it.
    orientationRecheckTimer.setObjectName(QStringLiteral("orientationRecheckTimer"));
    orientationRecheckTimer.setParent(q);
}

// Splits the plate into 16 groups by column modulo 4, mirrored between the upper and lower four
// rows. Well 13 (row 1, column 1) is group 1*4+1 = 5, and well 95 (row 7, column 11) is group
// 0*4+(3-3) = 0. Wells 36 (row 3, column 0) and 51 (row 4, column 3) share group 12.
int Kelvor96WorkflowPrivate::wellGroup(int index)
{
    const int row = index / 12;
    const int column = index % 12;
    if (row < 4) {
        return row * 4 + column % 4;
    }
    return (7 - row) * 4 + (3 - column % 4);
}

Kelvor96Workflow::Orientation Kelvor96WorkflowPrivate::currentDeviceOrientation() const
{
    const auto device = q->device();
    if (!device || !device->hasFeature(Device::DF_Orientation)) {
        return Kelvor96Workflow::Whatever;
    }
    // Only the reported top side decides; any side other than Top or Bottom counts as Airborne.
    const auto result = device->descriptor(Device::DF_Orientation).value<Orientation_result>();
    switch (result.topSide()) {
    case Orientation_result::Top:
        return Kelvor96Workflow::Top;
    case Orientation_result::Bottom:
        return Kelvor96Workflow::Bottom;
    default:
        return Kelvor96Workflow::Airborne;
    }
}

void Kelvor96WorkflowPrivate::updateActualOrientation()
{
    const auto orientation = currentDeviceOrientation();
    // Signals go out only on a real change. Both go out together because
    // desiredOrientationSatisfied depends on the actual orientation.
    if (orientation == actualOrientation) {
        return;
    }
    actualOrientation = orientation;
    emit q->actualOrientationChanged();
    emit q->desiredOrientationSatisfiedChanged();
}

void Kelvor96WorkflowPrivate::updateTemperature()
{
    const auto device = q->device();
    // NaN stands for no reading, both without a device and without the temperature feature.
    double value = std::numeric_limits<double>::quiet_NaN();
    if (device && device->hasFeature(Device::DF_AmbientTemperature)) {
        value = device->descriptor(Device::DF_AmbientTemperature).toDouble();
    }
    const bool bothNumbers = !std::isnan(value) && !std::isnan(temperature);
    // NaN never equals NaN, so two missing readings are caught here explicitly; otherwise every
    // call would emit.
    if (std::isnan(value) && std::isnan(temperature)) {
        return;
    }
    // Changes smaller than a relative 1e-12 are ignored: going from 20.0 to 20.0 + 1e-12 gives a
    // difference times 1e12 of 1, which is below 20. A switch between NaN and a number always
    // emits.
    if (bothNumbers &&
        std::abs(value - temperature) * 1e12 <= std::min(std::abs(value), std::abs(temperature))) {
        return;
    }
    temperature = value;
    emit q->temperatureChanged();
}

QVector<bool> Kelvor96WorkflowPrivate::selectedWells() const
{
    const auto plate = q->plate();
    // Each missing link (no plate, no layout or no model) ends in the 96-entry vector with every
    // well unselected.
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    const auto model = layout ? layout->model() : QSharedPointer<AggregateModel>();
    if (!model) {
        return QVector<bool>(96, false);
    }
    // With a model, the vector has one entry per layout well, read in index order from the
    // assigned role of column 0.
    const int count = layout->rows() * layout->columns();
    QVector<bool> wells(count, false);
    for (int i = 0; i < count; ++i) {
        wells[i] = model->data(model->index(i, 0), DataRoles::AssignedRole).toBool();
    }
    return wells;
}

void Kelvor96WorkflowPrivate::updateReadoutDurationEstimate()
{
    const QVector<bool> wells = selectedWells();
    std::set<int> groups;
    // Only the first 96 indices count, and value() treats indices past the vector's end as not
    // selected, so a smaller layout gives fewer groups.
    for (int i = 0; i < 96; ++i) {
        if (wells.value(i, false)) {
            groups.insert(wellGroup(i));
        }
    }
    // The time grows with distinct groups, not with wells. Three selected wells in groups 0, 0 and
    // 5 make 2 groups, and at 2000 ms that gives 2 * 2000 * 1.85 = 7400 ms.
    const double estimate = static_cast<double>(groups.size()) * (integrationTime.count() * 1.85);
    readoutDurationEstimate = milliseconds(static_cast<qint64>(std::nearbyint(estimate)));
    // Emitted even when the estimate equals the previous one.
    emit q->readoutDurationEstimateChanged();
}

void Kelvor96WorkflowPrivate::commitDeviceConfiguration(Device* device, milliseconds time,
                                                        const QVector<bool>& wells)
{
    // One configuration holds both settings and is sent to the device in a single call for the
    // luminescence measurement feature.
    qel::devices::LuminescenceMeasurement_config config;
    config.setIntegrationTime(time);
    config.setSelectedWells(wells);
    device->setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(config));
}

void Kelvor96WorkflowPrivate::handleDeviceDescriptorChange(Device::DeviceFeature feature)
{
    const auto device = q->device();
    switch (feature) {
    case Device::DF_AmbientTemperature:
        updateTemperature();
        break;
    // Firmware versions up to 42 raise the old-firmware warning, and a newer version clears both
    // warnings. A descriptor that does not read as an integer clears the old-firmware warning and
    // raises the broken-firmware warning unless an update is in progress. Without a device, ok
    // stays false and that last case applies.
    case Device::DF_FirmwareInfo: {
        OstrelContext* context = OstrelContext::instance();
        // Without a context there is nowhere to show the warnings, so the firmware is not judged.
        if (!context) {
            break;
        }
        bool ok = false;
        const int version = device ? device->descriptor(feature).toInt(&ok) : 0;
        if (ok && version <= 42) {
            context->setShowOldFirmwareWarning(true);
        } else if (ok) {
            context->setShowOldFirmwareWarning(false);
            context->setShowBrokenFirmwareWarning(false);
        } else {
            context->setShowOldFirmwareWarning(false);
            const DeviceUpdater* updater = context->deviceUpdater();
            context->setShowBrokenFirmwareWarning(!updater ||
                                                  updater->status() != DeviceUpdater::UpdateInProgress);
        }
        break;
    }
    case Device::DF_Orientation:
        updateActualOrientation();
        break;
    default:
        break;
    }
}

void Kelvor96WorkflowPrivate::bindDevice()
{
    // Dropping the old connections first stops a previous device from still feeding this workflow.
    deviceConnections.clear();
    if (const auto device = q->device()) {
        deviceConnections.connect(
            device.data(), &Device::descriptorChanged, q,
            [this](Device::DeviceFeature feature) { handleDeviceDescriptorChange(feature); });
        // A reader that finished its start-up before it was bound has read its
        // firmware version already: judge it now, no change will come.
        if (device->descriptor(Device::DF_FirmwareInfo).isValid())
            handleDeviceDescriptorChange(Device::DF_FirmwareInfo);
    } else if (OstrelContext* context = OstrelContext::instance()) {
        // With no device, neither firmware warning is left standing.
        context->setShowOldFirmwareWarning(false);
        context->setShowBrokenFirmwareWarning(false);
    }
    // Runs in both cases: without a device these give Whatever and NaN, and with one they take its
    // current state.
    updateActualOrientation();
    updateTemperature();
}

bool Kelvor96WorkflowPrivate::storeIntegrationTime(milliseconds time)
{
    // Returns true only when the time was stored; a refused or unchanged time emits nothing. The
    // preset is not touched here.
    if (!inRange(time)) {
        qCWarning(LogCApp) << "Integration time out of range refused:" << time.count() << "ms";
        return false;
    }
    if (time == integrationTime) {
        return false;
    }
    integrationTime = time;
    emit q->integrationTimeChanged();
    q->markSetupViewDirty();
    return true;
}

// --- item --------------------------------------------------------------------

Kelvor96Workflow::Kelvor96Workflow()
    : d(new Kelvor96WorkflowPrivate(this))
{
    QLinearGradient scale;
    scale.setColorAt(0.0, QColor(0, 0, 0));
    scale.setColorAt(1.0, QColor(255, 255, 215));
    gradient()->setGradient(scale);
    // The private object starts with preset Standard but a time of 0, so this call passes its
    // early-return check, sets 2000 ms and emits.
    setIntegrationTimePreset(Standard);
    // Each device change rebinds, connecting the new reader's descriptor changes.
    connect(this, &SingleDeviceWorkflow::deviceChanged, this, [this] { d->bindDevice(); });
    setResetOnRetry(false);
    setResetKineticOnReconnect(false);
}

Kelvor96Workflow::~Kelvor96Workflow()
{
    // Runs before d is deleted, while the private state still exists.
    discardReadout();
    delete d;
}

void Kelvor96Workflow::registerTypes()
{
    // QML knows the type's properties and enums but cannot create it.
    qmlRegisterUncreatableType<Kelvor96Workflow>("Zelvat.Infrastructure", 1, 0, "Kelvor96Workflow",
                                                 QStringLiteral("Can only be created by a workspace."));
}

milliseconds Kelvor96Workflow::integrationTime() const
{
    return d->integrationTime;
}
double Kelvor96Workflow::integrationTimeInSeconds() const
{
    return d->integrationTime.count() / 1000.0;
}
Kelvor96Workflow::IntegrationTimePreset Kelvor96Workflow::integrationTimePreset() const
{
    return d->integrationTimePreset;
}
Kelvor96Workflow::Orientation Kelvor96Workflow::desiredOrientation() const
{
    return d->desiredOrientation;
}
Kelvor96Workflow::Orientation Kelvor96Workflow::actualOrientation() const
{
    return d->actualOrientation;
}
double Kelvor96Workflow::temperature() const
{
    return d->temperature;
}
milliseconds Kelvor96Workflow::readoutDurationEstimate() const
{
    return d->readoutDurationEstimate;
}
double Kelvor96Workflow::readoutDurationEstimateInSeconds() const
{
    return d->readoutDurationEstimate.count() / 1000.0;
}
QSharedPointer<Kelvor96WorkflowVisibility> Kelvor96Workflow::visibility() const
{
    return d->visibility;
}
Kelvor96WorkflowVisibility* Kelvor96Workflow::visibility_raw() const
{
    return d->visibility.data();
}

bool Kelvor96Workflow::isOrientationSettled() const
{
    // Whatever and Airborne both count as unsettled.
    return d->actualOrientation == Top || d->actualOrientation == Bottom;
}

bool Kelvor96Workflow::isDesiredOrientationSatisfied() const
{
    // An unsettled reader never satisfies the wish, even when any orientation is desired.
    return isOrientationSettled() &&
           (d->desiredOrientation == Whatever || d->desiredOrientation == d->actualOrientation);
}

void Kelvor96Workflow::setVisibility(QSharedPointer<Kelvor96WorkflowVisibility> visibility)
{
    // Views and the settings store read the switches at any time: never leave none.
    d->visibility = visibility ? std::move(visibility) : new_shared<Kelvor96WorkflowVisibility>();
    emit visibilityOptionsChanged();
}

void Kelvor96Workflow::setIntegrationTimeInSeconds(double seconds)
{
    // NaN fails every comparison, so the range check below would let it through; infinities are
    // refused here as well.
    if (!std::isfinite(seconds)) {
        qCWarning(LogCApp) << "Integration time out of range refused:" << seconds << "s";
        return;
    }
    // Truncated to whole milliseconds; the small allowance keeps 1.001 s from becoming 1000 ms
    // through the binary representation of the decimal.
    const double ms = std::floor(seconds * 1000.0 + 1e-6);
    // Worked example: 0.0004 s gives floor(0.4) = 0 ms and is refused, while 4294.9679 s gives
    // 4294967 ms and is accepted.
    if (ms < static_cast<double>(MinimumIntegrationTime.count()) ||
        ms > static_cast<double>(MaximumIntegrationTime.count())) {
        qCWarning(LogCApp) << "Integration time out of range refused:" << seconds << "s";
        return;
    }
    // The preset is left as it is, and a time equal to the current one changes nothing.
    d->storeIntegrationTime(milliseconds(static_cast<qint64>(ms)));
}

void Kelvor96Workflow::setIntegrationTime(milliseconds time)
{
    d->storeIntegrationTime(time);
}

void Kelvor96Workflow::setIntegrationTimePreset(IntegrationTimePreset preset)
{
    // Custom keeps the current time, so choosing it changes only the preset.
    milliseconds target = d->integrationTime;
    if (preset != Custom) {
        const auto entry = presetTimes().find(preset);
        if (entry == presetTimes().end()) {
            qCWarning(LogCApp) << "Unknown integration time preset refused:" << static_cast<int>(preset);
            return;
        }
        target = entry->second;
    }
    // Returns only if the preset is the same and its time is already in force. Choosing Fast again
    // after setIntegrationTime(500 ms), with the preset still Fast, restores 100 ms.
    if (preset == d->integrationTimePreset && target == d->integrationTime) {
        return;
    }
    d->integrationTimePreset = preset;
    // The time signal goes out only when the time moves; once past the check above, the preset
    // signal always goes out.
    if (target != d->integrationTime) {
        d->integrationTime = target;
        emit integrationTimeChanged();
        markSetupViewDirty();
    }
    emit integrationTimePresetChanged();
    markSetupViewDirty();
}

void Kelvor96Workflow::setDesiredOrientation(Orientation orientation)
{
    if (d->desiredOrientation == orientation) {
        return;
    }
    // desiredOrientationSatisfied is recomputed from the new wish, so its signal goes out too.
    d->desiredOrientation = orientation;
    emit desiredOrientationChanged();
    emit desiredOrientationSatisfiedChanged();
    markSetupViewDirty();
}

QString Kelvor96Workflow::delegateSource(ViewMode viewMode) const
{
    // Every mode not listed falls through to the base class.
    switch (viewMode) {
    case SetupView:
        return QStringLiteral("qrc:/app/Kelvor96WorkflowSetupItem.qml");
    case MeasurementView:
        return QStringLiteral("qrc:/app/Kelvor96WorkflowMeasurementItem.qml");
    case ResultView:
        return QStringLiteral("qrc:/app/Kelvor96WorkflowResult.qml");
    case Synopsis:
        return QStringLiteral("qrc:/app/Kelvor96WorkflowSynopsis.qml");
    }
    return SingleDeviceWorkflow::delegateSource(viewMode);
}

bool Kelvor96Workflow::delegateVisible(ViewMode viewMode) const
{
    // Visible for every mode whose value lies from SetupView to Synopsis, which relies on the
    // order of ViewMode.
    return viewMode >= SetupView && viewMode <= Synopsis;
}

bool Kelvor96Workflow::delegateEditable(ViewMode viewMode) const
{
    return viewMode == SetupView;
}

void Kelvor96Workflow::print(qel::report::Report& report, const FontCollection& fonts)
{
    using namespace qel::report;
    TextElement title(this->title());
    title.setFont(fonts.font(FontCollection::Heading));
    report.addElement(title, Qt::AlignLeft, QColor());
    report.addVerticalSpacing(0);

    TableElement table;
    table.setWidth(100, TableElement::WidthUnit::Percent);
    table.setBorder(1);
    table.setBorderBrush(QBrush(Qt::black, Qt::SolidPattern));
    table.setHeaderRowCount(1);
    table.setHeaderColumnCount(1);
    // Without a layout, the table is added with no cells.
    const auto layout = plate() ? plate()->layout() : QSharedPointer<PlateWellData>();
    if (layout) {
        const QFont headerFont = fonts.font(FontCollection::Subheading);
        QFont valueFont = fonts.font(FontCollection::Monospace);
        valueFont.setPointSizeF(valueFont.pointSizeF() * 0.6);
        // Row headers are letters starting at 1: QChar(64 + 1) is 'A' and row 8 is 'H'. Column
        // headers are numbers. Row 0 and column 0 hold the headers, so data cells are shifted by
        // one.
        for (int r = 1; r <= layout->rows(); ++r) {
            TextElement text(QString(QChar(64 + r)));
            text.setFont(headerFont);
            table.cell(r, 0).addElement(text);
        }
        for (int c = 1; c <= layout->columns(); ++c) {
            TextElement text(QString::number(c));
            text.setFont(headerFont);
            table.cell(0, c).addElement(text);
        }
        const NumberDisplaySpec spec{'f', 3, false, QString(), NumberDisplaySpec::ShowOutOfRange};
        const auto model = layout->model();
        for (int r = 0; r < layout->rows(); ++r) {
            for (int c = 0; c < layout->columns(); ++c) {
                // The well index is row * columns + column, the same order selectedWells uses;
                // unassigned wells leave their cell empty.
                const QModelIndex index = model->index(r * layout->columns() + c, 0);
                if (!model->data(index, DataRoles::AssignedRole).toBool()) {
                    continue;
                }
                TextElement text(numberToString(layout->shownQuantity(index.row()).toDouble(), spec));
                text.setFont(valueFont);
                table.cell(r + 1, c + 1).addElement(text);
            }
        }
    }
    report.addElement(table, Qt::AlignLeft);
}

Device::DeviceFeature Kelvor96Workflow::measurementFeature() const
{
    return Device::DF_LuminescenceMeasurement;
}

int Kelvor96Workflow::minimumKineticInterval() const
{
    return 0;
}

void Kelvor96Workflow::setPlateMonitoring(bool) {}

QString Kelvor96Workflow::awaitEmptyPrompt() const
{
    // QT_TRID_NOOP only marks the id for translation extraction; the id itself is returned and
    // translated where it is shown.
    return QStringLiteral(QT_TRID_NOOP("k96auto-step-info-insert-plate-remove-plate"));
}

QString Kelvor96Workflow::awaitPlatePrompt() const
{
    // The prompt depends on whether the reader takes in plates by itself.
    return readsPlatesByItself() ? QStringLiteral(QT_TRID_NOOP("k96auto-step-info-insert-plate-auto-measure"))
                                 : QStringLiteral(QT_TRID_NOOP("k96auto-step-info-insert-plate"));
}

QString Kelvor96Workflow::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Kelvor96Workflow");
}

int Kelvor96Workflow::version() const
{
    return 1;
}

QJsonValue Kelvor96Workflow::serializeContent(ContentFlags flags) const
{
    // The base class content is extended, not replaced, so its keys sit beside these four.
    QJsonObject content = SingleDeviceWorkflow::serializeContent(flags).toObject();
    content.insert(KeyVisibility, d->visibility->serialize(flags));
    content.insert(KeyIntegrationPreset, static_cast<int>(d->integrationTimePreset));
    // Stored as seconds: 2000 ms is written as 2.0.
    content.insert(KeyIntegrationTime, d->integrationTime.count() / 1000.0);
    content.insert(KeyDesiredOrientation, static_cast<int>(d->desiredOrientation));
    return content;
}

void Kelvor96Workflow::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                          int version, ContentFlags flags)
{
    SingleDeviceWorkflow::unserializeContent(context, content, version, flags);
    const QJsonObject object = content.toObject();

    QSharedPointer<Kelvor96WorkflowVisibility> visibility;
    if (object.contains(KeyVisibility)) {
        // If the key is absent, visibility stays null and setVisibility below substitutes the
        // default switches.
        Serializeable::unserialize(context, object.value(KeyVisibility), flags, visibility);
    }
    setVisibility(visibility);

    // Only values from Custom to HighSensitivity are accepted; when no usable preset comes back,
    // the current one stays.
    if (const auto preset = context.storedChoice(object.value(KeyIntegrationPreset), Custom, HighSensitivity,
                                                 *this, KeyIntegrationPreset)) {
        setIntegrationTimePreset(*preset);
    }
    // Only Custom reads a stored time; a timed preset has already set its fixed time.
    if (d->integrationTimePreset == Custom) {
        // Written as seconds: rounding brings back the whole milliseconds (1.001 s is 1001 ms).
        // A time out of range keeps the default, named: the next run would measure otherwise.
        if (const auto seconds = context.storedReal(
                object.value(KeyIntegrationTime), (MinimumIntegrationTime.count() - 0.5) / 1000.0,
                (MaximumIntegrationTime.count() + 0.5) / 1000.0, *this, KeyIntegrationTime)) {
            const double ms =
                std::clamp(std::round(*seconds * 1000.0), double(MinimumIntegrationTime.count()),
                           double(MaximumIntegrationTime.count()));
            // Goes through the same check as the setters, so an unchanged time emits nothing.
            d->storeIntegrationTime(milliseconds(static_cast<qint64>(ms)));
        }
    }
    // An absent or unusable orientation falls back to Whatever.
    setDesiredOrientation(context
                              .storedChoice(object.value(KeyDesiredOrientation), Whatever, Airborne, *this,
                                            KeyDesiredOrientation)
                              .value_or(Whatever));
}
