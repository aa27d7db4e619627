// The readout settings of SingleDeviceWorkflow (its readout type, automatic mode and
// export, kinetic interval and duration) and how a workspace file stores them.

#include "data/measurementmodel.h"
#include "data/settingranges.h"
#include "serialization/unserializationhelper.h"
#include "workflows/singledeviceworkflow_p.h"

#include <QJsonObject>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

const QString KeyKineticInterval = QStringLiteral("kineticInterval");
const QString KeyKineticDuration = QStringLiteral("kineticDuration");
const QString KeyAutoMode = QStringLiteral("autoMode");
const QString KeyAutoExportDirectory = QStringLiteral("autoExportDirectory");
const QString KeyAutoExportFlags = QStringLiteral("autoExportFlags");
} // namespace

QUrl SingleDeviceWorkflowPrivate::documentsFolder()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

Workspace::WorkflowType SingleDeviceWorkflow::workflowType() const
{
    const auto bound = workspace();
    return bound ? bound->workflowType() : Workspace::Endpoint;
}

bool SingleDeviceWorkflow::workflowTypeChangeDiscardsWork(Workspace::WorkflowType workflowType) const
{
    const auto bound = workspace();
    return bound && bound->workflowType() != workflowType &&
           bound->evaluationTemplate() != Workspace::EmptyTemplate &&
           bound->evaluationTemplate() != Workspace::InvalidTemplate;
}

void SingleDeviceWorkflow::setWorkflowType(Workspace::WorkflowType workflowType)
{
    if (const auto bound = workspace()) {
        bound->setWorkflowType(workflowType);
        markSetupViewDirty();
    }
}

int SingleDeviceWorkflow::minimumKineticInterval() const
{
    return 1;
}

int SingleDeviceWorkflow::measurementListsPerReadout() const
{
    return 1;
}

int SingleDeviceWorkflow::maximumKineticReadouts() const
{
    return MeasurementModel::MaximumMeasurements / std::max(1, measurementListsPerReadout());
}

bool SingleDeviceWorkflow::autoMode() const
{
    return d->autoMode;
}

QUrl SingleDeviceWorkflow::autoExportDirectory() const
{
    return d->autoExportDirectory;
}
SingleDeviceWorkflow::AutoExportFlags SingleDeviceWorkflow::autoExportFlags() const
{
    return d->autoExportFlags;
}
int SingleDeviceWorkflow::kineticInterval() const
{
    return d->kineticInterval;
}
int SingleDeviceWorkflow::kineticDuration() const
{
    return d->kineticDuration;
}

bool SingleDeviceWorkflow::isAutoExportFlagSet(AutoExport flag) const
{
    return d->autoExportFlags.testFlag(flag);
}

void SingleDeviceWorkflow::setAutoMode(bool autoMode)
{
    if (d->autoMode == autoMode) {
        return;
    }
    d->autoMode = autoMode;
    emit autoModeChanged(autoMode);
    d->reviewAutoModeProblem();
    markSetupViewDirty();
}

void SingleDeviceWorkflow::setAutoExportDirectory(const QUrl& directory)
{
    if (d->autoExportDirectory == directory) {
        return;
    }
    d->autoExportDirectory = directory;
    emit autoExportDirectoryChanged(directory);
    d->reviewAutoModeProblem();
    markSetupViewDirty();
}

void SingleDeviceWorkflow::setAutoExportFlags(AutoExportFlags flags)
{
    if (d->autoExportFlags == flags) {
        return;
    }
    d->autoExportFlags = flags;
    emit autoExportFlagsChanged(flags);
    d->reviewAutoModeProblem();
    markSetupViewDirty();
}

void SingleDeviceWorkflow::setAutoExportFlag(AutoExport flag, bool on)
{
    if (d->autoExportFlags.testFlag(flag) == on) {
        return;
    }
    d->autoExportFlags.setFlag(flag, on);
    emit autoExportFlagsChanged(d->autoExportFlags);
    d->reviewAutoModeProblem();
    markSetupViewDirty();
}

void SingleDeviceWorkflow::setKineticInterval(int seconds)
{
    // Past the longest the field and the file take, the series' clock would run out of its range.
    if (!settingranges::KineticInterval.contains(seconds)) {
        return;
    }
    const int value = std::max(seconds, minimumKineticInterval());
    if (d->kineticInterval == value) {
        return;
    }
    d->kineticInterval = value;
    emit kineticIntervalChanged(value);
    markSetupViewDirty();
}

void SingleDeviceWorkflow::setKineticDuration(int minutes)
{
    if (d->kineticDuration == minutes || !settingranges::KineticDuration.contains(minutes)) {
        return;
    }
    d->kineticDuration = minutes;
    emit kineticDurationChanged(minutes);
    markSetupViewDirty();
}

QString SingleDeviceWorkflow::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.SingleDeviceWorkflow");
}

int SingleDeviceWorkflow::version() const
{
    return 1;
}

QJsonValue SingleDeviceWorkflow::serializeContent(ContentFlags) const
{
    QJsonObject content;
    content.insert(KeyKineticInterval, d->kineticInterval);
    content.insert(KeyKineticDuration, d->kineticDuration);
    content.insert(KeyAutoMode, d->autoMode);
    content.insert(KeyAutoExportDirectory, d->autoExportDirectory.toString());
    content.insert(KeyAutoExportFlags, static_cast<int>(d->autoExportFlags));
    return content;
}

void SingleDeviceWorkflow::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int,
                                              ContentFlags)
{
    const QJsonObject object = content.toObject();
    // Forms before these settings lack them: they keep their defaults there. A stored setting of
    // another kind is named: read as 0 or off it would change how the next run measures and exports.
    const auto number = [&](const QString& key, int minimum, int maximum) {
        const QJsonValue value = object.value(key);
        return value.isUndefined() ? 0
                                   : context.storedNumber(value, minimum, maximum, *this, key).value_or(0);
    };
    // A kinetic setting past what the editors set (a day between readouts, a week of readouts) is
    // named and lowered to it: beyond, the series' clock and its timer run out of their range.
    const auto kineticSetting = [&](const QString& key, const SettingRange& range) -> std::optional<int> {
        const int maximum = int(range.maximum);
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) {
            return std::nullopt;
        }
        const auto stored =
            context.storedNumber(value, int(range.minimum), std::numeric_limits<int>::max(), *this, key);
        if (stored && *stored > maximum) {
            context.reportDamage(value, *this, key, "past the longest the editors set", "is lowered to it");
            return maximum;
        }
        return stored;
    };
    // The shortest interval depends on settings the reader workflow reads after this one (rapid
    // mode): the interval is checked once the whole item is read. One the reader cannot run is
    // named and raised to the shortest it runs, the nearest to what was stored.
    const QJsonValue storedInterval = object.value(KeyKineticInterval);
    const std::optional<int> interval = kineticSetting(KeyKineticInterval, settingranges::KineticInterval);
    setKineticInterval(interval.value_or(0));
    if (interval) {
        const QPointer<SingleDeviceWorkflow> self(this);
        context.addCleanupTask([self, &context, storedInterval, interval = *interval] {
            if (!self) {
                return;
            }
            if (interval < self->minimumKineticInterval()) {
                context.reportDamage(storedInterval, *self, KeyKineticInterval,
                                     "below the shortest interval the reader runs", "is raised to it");
            }
            self->setKineticInterval(interval);
        });
    }
    // A duration the file does not hold, or one below a minute (named), keeps the default.
    if (const auto minutes = kineticSetting(KeyKineticDuration, settingranges::KineticDuration)) {
        setKineticDuration(*minutes);
    }
    setAutoExportFlags(
        AutoExportFlags(number(KeyAutoExportFlags, AE_All, AE_Csv | AE_CsvDe | AE_Pdf | AE_Qelx)));
    const QJsonValue autoMode = object.value(KeyAutoMode);
    setAutoMode(!autoMode.isUndefined() && context.storedBool(autoMode, *this, KeyAutoMode).value_or(false));
    const QJsonValue directory = object.value(KeyAutoExportDirectory);
    setAutoExportDirectory(
        directory.isUndefined()
            ? SingleDeviceWorkflowPrivate::documentsFolder()
            : QUrl(context.storedText(directory, *this, KeyAutoExportDirectory)
                       .value_or(SingleDeviceWorkflowPrivate::documentsFolder().toString())));
}
