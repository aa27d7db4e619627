#include "workflows/readoutstatus.h"

#include "workflows/singledeviceworkflow.h"

#include <QQmlEngine>

#include <algorithm>
#include <iterator>

namespace {
constexpr char Waiting[] = "hourglass_empty";
constexpr char Failure[] = "error_outline";
constexpr char Notice[] = "info_outline";
constexpr char Done[] = "check_circle";

// The count a status line names.
enum class Count
{
    None,
    StoppedReadouts,
    AutoModePlates,
};

struct Row
{
    ReadoutStatus::Stand stand;
    // Where the readout says what it does (its info text), that comes first.
    bool infoFirst;
    // Else this text; none where the error's own lines say what is wrong.
    const char* textId;
    // The text in automatic mode, where it differs: what holds it and what goes on.
    const char* autoTextId;
    Count count;
    const char* sign;
    ReadoutStatus::MainButton main;
    bool continueShown;
    bool abortShown;
};

using S = ReadoutStatus;
// clang-format off
constexpr char AutoModeFailed[] = QT_TRID_NOOP("readout-auto-mode-failed");
constexpr Row Table[] = {
    // stand                  info   text                                           auto text       count                   sign     main                 continue abort
    {S::Ready,                false, QT_TRID_NOOP("readout-ready"),                 nullptr,        Count::None,            Waiting, S::StartButton,      false, false},
    {S::Underway,             true,  QT_TRID_NOOP("readout-preparing"),             nullptr,        Count::None,            Waiting, S::NoMainButton,     false, true},
    {S::Prompting,            true,  nullptr,                                       nullptr,        Count::None,            Waiting, S::NoMainButton,     true,  true},
    {S::AwaitingPlate,        true,  nullptr,                                       nullptr,        Count::None,            Waiting, S::NoMainButton,     false, true},
    {S::FailedRetriable,      false, QT_TRID_NOOP("readout-failed-retry"),          AutoModeFailed, Count::None,            Failure, S::RetryButton,      false, true},
    {S::FailedSingle,         false, QT_TRID_NOOP("readout-failed-restart"),        AutoModeFailed, Count::None,            Failure, S::RestartButton,    false, true},
    {S::FailedSeries,         false, QT_TRID_NOOP("readout-failed-series"),         AutoModeFailed, Count::None,            Failure, S::NewSeriesButton,  false, true},
    {S::ReaderAwaySingle,     false, QT_TRID_NOOP("readout-reader-lost"),           nullptr,        Count::None,            Failure, S::RestartButton,    false, true},
    {S::ReaderAwaySeries,     false, QT_TRID_NOOP("readout-series-waits-for-reader"), nullptr,      Count::None,            Failure, S::NoMainButton,     false, true},
    {S::ReaderAwayEndedSeries, false, QT_TRID_NOOP("readout-series-reader-lost"),   AutoModeFailed, Count::None,            Failure, S::NewSeriesButton,  false, true},
    {S::ReaderAwayAwaitingPlate, false, QT_TRID_NOOP("readout-auto-mode-reader-lost"), nullptr,     Count::None,            Failure, S::RestartButton,    false, true},
    {S::AutoModeWaitsForReader, false, QT_TRID_NOOP("readout-auto-mode-waits-for-reader"), nullptr, Count::None,            Failure, S::NoMainButton,     false, true},
    {S::AutoModeWaitsForReaderThenRemoval, false, QT_TRID_NOOP("readout-auto-mode-waits-for-reader-removal"), nullptr, Count::None, Failure, S::NoMainButton, false, true},
    {S::AutoModeWaitsForReaderThenReread, false, QT_TRID_NOOP("readout-auto-mode-waits-for-reader-reread"), nullptr, Count::None, Failure, S::NoMainButton, false, true},
    {S::NoReader,             false, nullptr,                                       nullptr,        Count::None,            Failure, S::NoMainButton,     false, false},
    {S::Finished,             false, QT_TRID_NOOP("readout-done"),                  nullptr,        Count::None,            Done,    S::StartButton,      false, false},
    {S::Aborted,              false, QT_TRID_NOOP("readout-aborted"),               nullptr,        Count::None,            Notice,  S::StartButton,      false, false},
    {S::SeriesStopped,        false, QT_TRID_NOOP("readout-series-stopped"),        nullptr,        Count::StoppedReadouts, Notice,  S::StartButton,      false, false},
    {S::SeriesCutShort,       false, QT_TRID_NOOP("readout-series-cut-short"),      nullptr,        Count::StoppedReadouts, Notice,  S::StartButton,      false, false},
    {S::AutoModeStopped,      false, QT_TRID_NOOP("readout-auto-mode-stopped"),     nullptr,        Count::AutoModePlates,  Notice,  S::StartButton,      false, false},
    {S::AutoModeStoppedSeries, false, QT_TRID_NOOP("readout-auto-mode-stopped-series"), nullptr,    Count::AutoModePlates,  Notice,  S::StartButton,      false, false},
    {S::AutoModeExportFailed, false, QT_TRID_NOOP("readout-auto-mode-export-failed"), nullptr,      Count::AutoModePlates,  Failure, S::StartButton,      false, false},
    {S::AutoModeHalted,       false, QT_TRID_NOOP("readout-auto-mode-halted"),      nullptr,        Count::AutoModePlates,  Failure, S::StartButton,      false, false},
    {S::AutoModeUnready,      false, QT_TRID_NOOP("readout-auto-mode-needs-folder"),  nullptr,      Count::None,            Notice,  S::StartButton,      false, false},
};
// clang-format on
} // namespace

class ReadoutStatusPrivate
{
public:
    ReadoutStatus::Stand classify() const;
    // What the table reads of automatic mode's stand.
    bool autoMode() const { return autoModeStand != SingleDeviceWorkflow::AM_Off; }
    bool autoModeWaitsForReader() const { return autoModeStand == SingleDeviceWorkflow::AM_WaitsForReader; }
    bool startBlocked() const { return autoModeStand == SingleDeviceWorkflow::AM_Unready; }
    const Row& row() const;
    template<typename T>
    void set(T& member, const T& value);

    ReadoutStatus* q = nullptr;
    int state = SingleDeviceWorkflow::Pending;
    int end = SingleDeviceWorkflow::ReadoutFinished;
    bool active = false;
    bool deviceBound = false;
    bool seriesWaitsForReader = false;
    bool seriesUnderWay = false;
    QString infoText;
    bool actionRequired = false;
    bool errorRecoverable = false;
    int stoppedReadouts = 0;
    int autoModePlates = 0;
    int autoModeStand = SingleDeviceWorkflow::AM_Off;
    int autoModeWait = SingleDeviceWorkflow::AW_None;
    bool promptAwaitsPlate = false;
    bool failedWhileReading = false;
};

ReadoutStatus::Stand ReadoutStatusPrivate::classify() const
{
    // A question waits whatever else holds: it is what the readout waits on.
    if (actionRequired) {
        return autoMode() && promptAwaitsPlate ? ReadoutStatus::AwaitingPlate : ReadoutStatus::Prompting;
    }
    // Automatic mode whose reader went goes on by itself once it is back, also where its
    // machine went with the reader: it says what it does then, and offers Abort. A series
    // under way that waits for its reader says so below.
    if (autoModeWaitsForReader() && !deviceBound && !(seriesWaitsForReader && seriesUnderWay)) {
        switch (autoModeWait) {
        case SingleDeviceWorkflow::AW_Removal:
            return ReadoutStatus::AutoModeWaitsForReaderThenRemoval;
        case SingleDeviceWorkflow::AW_Reading:
            return ReadoutStatus::AutoModeWaitsForReaderThenReread;
        default:
            return ReadoutStatus::AutoModeWaitsForReader;
        }
    }
    const bool error = state == SingleDeviceWorkflow::Error;
    if (error && active) {
        if (!deviceBound) {
            // Automatic mode between plates has no series that waits: it waits for its
            // reader (by itself where it waits for a series' reader), then for a plate.
            if (autoMode() && !failedWhileReading && !seriesUnderWay) {
                return seriesWaitsForReader || autoModeWaitsForReader()
                           ? ReadoutStatus::AutoModeWaitsForReader
                           : ReadoutStatus::ReaderAwayAwaitingPlate;
            }
            if (seriesWaitsForReader) {
                return ReadoutStatus::ReaderAwaySeries;
            }
            return seriesUnderWay ? ReadoutStatus::ReaderAwayEndedSeries : ReadoutStatus::ReaderAwaySingle;
        }
        // A retry that the failure allows goes on where the readout stopped:
        // a series keeps its readouts and its grid.
        if (errorRecoverable) {
            return ReadoutStatus::FailedRetriable;
        }
        return seriesUnderWay ? ReadoutStatus::FailedSeries : ReadoutStatus::FailedSingle;
    }
    if (active || state == SingleDeviceWorkflow::InProgress) {
        return ReadoutStatus::Underway;
    }
    // Start greyed says why, in place of how automatic mode ended last: its cause (an
    // export that failed, a folder gone) still shows beneath, in the error's own lines.
    if (startBlocked() && deviceBound) {
        return ReadoutStatus::AutoModeUnready;
    }
    // How the last readout ended, told also while no reader is there.
    switch (end) {
    case SingleDeviceWorkflow::AutoModeHalted:
        return ReadoutStatus::AutoModeHalted;
    case SingleDeviceWorkflow::AutoExportFailed:
        return ReadoutStatus::AutoModeExportFailed;
    case SingleDeviceWorkflow::AutoModeStopped:
        return stoppedReadouts > 0 ? ReadoutStatus::AutoModeStoppedSeries : ReadoutStatus::AutoModeStopped;
    case SingleDeviceWorkflow::SeriesCutShort:
        return ReadoutStatus::SeriesCutShort;
    case SingleDeviceWorkflow::SeriesStopped:
        return ReadoutStatus::SeriesStopped;
    default:
        break;
    }
    if (error) {
        return ReadoutStatus::NoReader;
    }
    if (end == SingleDeviceWorkflow::ReadoutAborted) {
        return ReadoutStatus::Aborted;
    }
    // Done also shows an earlier readout's results: finished only as it ended.
    if (state == SingleDeviceWorkflow::Done && end == SingleDeviceWorkflow::ReadoutFinished) {
        return ReadoutStatus::Finished;
    }
    return ReadoutStatus::Ready;
}

const Row& ReadoutStatusPrivate::row() const
{
    const ReadoutStatus::Stand stand = classify();
    const auto found = std::find_if(std::begin(Table), std::end(Table),
                                    [stand](const Row& row) { return row.stand == stand; });
    Q_ASSERT(found != std::end(Table));
    return *found;
}

template<typename T>
void ReadoutStatusPrivate::set(T& member, const T& value)
{
    if (member == value) {
        return;
    }
    member = value;
    emit q->changed();
}

ReadoutStatus::ReadoutStatus(QObject* parent)
    : QObject(parent)
    , d(new ReadoutStatusPrivate)
{
    d->q = this;
}

ReadoutStatus::~ReadoutStatus()
{
    delete d;
}

void ReadoutStatus::registerTypes()
{
    qmlRegisterType<ReadoutStatus>("Zelvat.Infrastructure", 1, 0, "ReadoutStatus");
}

int ReadoutStatus::readoutState() const
{
    return d->state;
}
int ReadoutStatus::readoutEnd() const
{
    return d->end;
}
bool ReadoutStatus::readoutActive() const
{
    return d->active;
}
bool ReadoutStatus::deviceBound() const
{
    return d->deviceBound;
}
bool ReadoutStatus::seriesWaitsForReader() const
{
    return d->seriesWaitsForReader;
}
bool ReadoutStatus::seriesUnderWay() const
{
    return d->seriesUnderWay;
}
QString ReadoutStatus::infoText() const
{
    return d->infoText;
}
bool ReadoutStatus::actionRequired() const
{
    return d->actionRequired;
}
bool ReadoutStatus::errorRecoverable() const
{
    return d->errorRecoverable;
}
int ReadoutStatus::stoppedReadouts() const
{
    return d->stoppedReadouts;
}
int ReadoutStatus::autoModePlates() const
{
    return d->autoModePlates;
}
int ReadoutStatus::autoModeStand() const
{
    return d->autoModeStand;
}
int ReadoutStatus::autoModeWait() const
{
    return d->autoModeWait;
}
bool ReadoutStatus::promptAwaitsPlate() const
{
    return d->promptAwaitsPlate;
}
bool ReadoutStatus::failedWhileReading() const
{
    return d->failedWhileReading;
}

void ReadoutStatus::setReadoutState(int state)
{
    d->set(d->state, state);
}
void ReadoutStatus::setReadoutEnd(int end)
{
    d->set(d->end, end);
}
void ReadoutStatus::setReadoutActive(bool active)
{
    d->set(d->active, active);
}
void ReadoutStatus::setDeviceBound(bool bound)
{
    d->set(d->deviceBound, bound);
}
void ReadoutStatus::setSeriesWaitsForReader(bool waits)
{
    d->set(d->seriesWaitsForReader, waits);
}
void ReadoutStatus::setSeriesUnderWay(bool underWay)
{
    d->set(d->seriesUnderWay, underWay);
}
void ReadoutStatus::setInfoText(const QString& text)
{
    d->set(d->infoText, text);
}
void ReadoutStatus::setActionRequired(bool required)
{
    d->set(d->actionRequired, required);
}
void ReadoutStatus::setErrorRecoverable(bool recoverable)
{
    d->set(d->errorRecoverable, recoverable);
}
void ReadoutStatus::setStoppedReadouts(int readouts)
{
    d->set(d->stoppedReadouts, readouts);
}
void ReadoutStatus::setAutoModePlates(int plates)
{
    d->set(d->autoModePlates, plates);
}
void ReadoutStatus::setAutoModeStand(int stand)
{
    d->set(d->autoModeStand, stand);
}
void ReadoutStatus::setAutoModeWait(int wait)
{
    d->set(d->autoModeWait, wait);
}
void ReadoutStatus::setPromptAwaitsPlate(bool awaits)
{
    d->set(d->promptAwaitsPlate, awaits);
}
void ReadoutStatus::setFailedWhileReading(bool whileReading)
{
    d->set(d->failedWhileReading, whileReading);
}

ReadoutStatus::Stand ReadoutStatus::stand() const
{
    return d->classify();
}

QString ReadoutStatus::textId() const
{
    const Row& row = d->row();
    if (row.infoFirst && !d->infoText.isEmpty()) {
        return d->infoText;
    }
    const char* id = d->autoMode() && row.autoTextId ? row.autoTextId : row.textId;
    return id ? QString::fromLatin1(id) : QString();
}

int ReadoutStatus::textArgument() const
{
    const Row& row = d->row();
    if (row.infoFirst && !d->infoText.isEmpty()) {
        return -1;
    }
    switch (row.count) {
    case Count::StoppedReadouts:
        return d->stoppedReadouts;
    case Count::AutoModePlates:
        return d->autoModePlates;
    case Count::None:
        break;
    }
    return -1;
}

QString ReadoutStatus::sign() const
{
    // The sign goes with the status line: none stands above an empty one (the error's
    // own lines say what is wrong).
    if (textId().isEmpty()) {
        return QString();
    }
    // An error shows as one, also where the readout ended before the reader went.
    if (d->state == SingleDeviceWorkflow::Error) {
        return QString::fromLatin1(Failure);
    }
    return QString::fromLatin1(d->row().sign);
}

ReadoutStatus::MainButton ReadoutStatus::mainButton() const
{
    const MainButton main = d->row().main;
    // Nothing is begun without a reader: the place stays empty, the error says to connect one.
    if (main == StartButton && !d->deviceBound) {
        return NoMainButton;
    }
    return main;
}

bool ReadoutStatus::mainEnabled() const
{
    // Retry goes on with the readout that runs; any other main button begins one.
    return d->deviceBound && (d->row().main == RetryButton || !d->startBlocked());
}

bool ReadoutStatus::continueShown() const
{
    // A question of the readout is answered with its reader: one that went answers nothing.
    return d->row().continueShown && d->deviceBound;
}

bool ReadoutStatus::abortShown() const
{
    return d->row().abortShown;
}
