#include "readerjudge.h"

#include <algorithm>

namespace {
// How many readers that were bound the judge keeps a record of.
constexpr int RecordedReaders = 256;
} // namespace

qint64 ReaderJudge::failedToStart(const QString& key, qint64 now)
{
    return holdBack(key, Outcome::Failed, now, Connection());
}

qint64 ReaderJudge::gaveWay(const QString& key, qint64 now)
{
    return holdBack(key, Outcome::CutShort, now, Connection());
}

void ReaderJudge::bound(const QString& key)
{
    m_connection = Connection{key};
    record(key).bound = ++m_bindings;
}

ReaderJudge::Connection* ReaderJudge::connection(const QString& key)
{
    return !key.isEmpty() && m_connection.key == key ? &m_connection : nullptr;
}

void ReaderJudge::carriedOut(const QString& key)
{
    if (Connection* const bound = connection(key)) {
        bound->worked = true;
    }
}

void ReaderJudge::readoutEnded(const QString& key, ReadoutEnd end)
{
    Connection* const bound = connection(key);
    if (!bound) {
        return;
    }
    // A readout the reader refused for a reason of its own leaves it as sound
    // as one that read its plate.
    bound->readoutUnfinished = end == ReadoutEnd::Unfinished;
    if (end != ReadoutEnd::Plate) {
        return;
    }
    Record& read = record(key);
    read.readPlates = true;
    read.readoutFailed = false;
    // A connection that held for more than one plate shows that the loss
    // before it was an ordinary fault: its losses are cleared, so that a good
    // reader that drops now and then comes back at once each time, while one
    // that drops after every plate does not.
    const auto held = m_held.find(key);
    if (++bound->plates > 1 && held != m_held.end()) {
        held->losses = 0;
        held->failures = 0;
    }
}

void ReaderJudge::fellSilent(const QString& key)
{
    if (Connection* const bound = connection(key)) {
        bound->silent = true;
    }
}

ReaderJudge::Loss ReaderJudge::lost(const QString& key, qint64 now)
{
    const Connection ended = connection(key) ? std::exchange(m_connection, {}) : Connection{key};
    const Outcome outcome = !ended.silent  ? Outcome::Served
                            : ended.worked ? Outcome::GivenUp
                                           : Outcome::Stalled;
    // Lost during a readout, or after one it did not finish, or silent: it
    // stays behind every reader that has failed nothing.
    if (ended.readoutUnfinished || ended.silent) {
        Record& failed = record(key);
        failed.readoutFailed = failed.readoutFailed || ended.readoutUnfinished;
        failed.fellSilent = failed.fellSilent || ended.silent;
        failed.failedAt = ++m_failures;
    }
    return {holdBack(key, outcome, now, ended), ended.silent, ended.readoutUnfinished};
}

qint64 ReaderJudge::holdBack(const QString& key, Outcome outcome, qint64 now, const Connection& connection)
{
    Held& held = m_held[key];
    if (isForgotten(held, now)) {
        held = Held();
    }
    const bool lost =
        outcome == Outcome::Served || outcome == Outcome::GivenUp || outcome == Outcome::Stalled;
    // A reader whose binding came to nothing has not started up for what the
    // search is concerned: it waits for a pass of its own.
    held.startedUp = outcome != Outcome::Stalled && (held.startedUp || lost);
    held.cutShort = outcome == Outcome::CutShort ? std::min(held.cutShort + 1, 16) : 0;
    // A reader that read a plate since it was bound starts its count of
    // failures in a row afresh; its losses count on.
    if (lost && connection.plates > 0) {
        held.failures = 0;
    }
    // A request the driver gave up, once the reader did some work, says
    // nothing of whether the reader can be reached: its next try does.
    if (outcome != Outcome::GivenUp) {
        held.failures = std::min(held.failures + 1, 16);
    }
    const bool firstLoss = lost && held.losses == 0;
    if (lost) {
        held.losses = std::min(held.losses + 1, 16);
    }
    // A reader lost once, or after it did some work, is taken back at once:
    // its standing says where, and alone nothing keeps it waiting. Giving way
    // to others is no failure of the reader's: its pause does not grow.
    const int doublings = outcome == Outcome::CutShort || outcome == Outcome::GivenUp ? 0 : held.failures - 1;
    const qint64 pause = lost && (firstLoss || connection.worked)
                             ? 0
                             : std::min<qint64>(m_pollInterval << doublings, m_remembered);
    held.retryAt = now + pause;
    return pause;
}

void ReaderJudge::forget(qint64 now)
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        it = isForgotten(*it, now) ? m_held.erase(it) : std::next(it);
    }
}

bool ReaderJudge::isForgotten(const Held& held, qint64 now) const
{
    return now - held.retryAt > m_remembered;
}

ReaderJudge::Record& ReaderJudge::record(const QString& key)
{
    if (!m_records.contains(key) && m_records.size() >= RecordedReaders) {
        const auto oldest =
            std::min_element(m_records.begin(), m_records.end(),
                             [](const Record& a, const Record& b) { return a.bound < b.bound; });
        m_records.erase(oldest);
    }
    return m_records[key];
}

ReaderJudge::Standing ReaderJudge::standing(const QString& key) const
{
    const Record done = m_records.value(key);
    // Whatever it did before, a reader whose readout failed comes after every
    // reader that has not failed since it last read a plate: tried beside
    // them, it could win their start-up race again and again.
    if (done.readoutFailed) {
        return Standing::Failed;
    }
    const auto held = m_held.constFind(key);
    if (held != m_held.constEnd() && !held->startedUp) {
        return held->cutShort > 0 ? Standing::GaveWay : Standing::Broken;
    }
    // However many plates it read on each connection, a reader that fell
    // silent would cost a robot a command each time it is taken back.
    if (done.fellSilent) {
        return Standing::Failed;
    }
    // A reader that read plates has earned one loss of its connection, an
    // ordinary fault: it comes back ahead of readers that never read one.
    if (held != m_held.constEnd() && held->losses > (done.readPlates ? 1 : 0)) {
        return Standing::Failing;
    }
    return done.readPlates ? Standing::Proven : Standing::Untried;
}

ReaderJudge::Place ReaderJudge::place(const QString& key) const
{
    const Standing each = standing(key);
    return {each, each == Standing::Failed ? m_records.value(key).failedAt : 0};
}

ReaderJudge::Place ReaderJudge::order(const QString& key) const
{
    Place each = place(key);
    if (each.first == Standing::GaveWay) {
        each.first = Standing::Untried;
    }
    return each;
}

bool ReaderJudge::waitsFor(const Place& later, const Place& earlier)
{
    // A reader whose start-up was cut short has had its turn, and one that
    // failed on its own comes when no other reader waits: neither is waited
    // for, nor waits.
    const auto ownWay = [](Standing standing) {
        return standing == Standing::GaveWay || standing == Standing::Broken;
    };
    return !ownWay(later.first) && !ownWay(earlier.first) && earlier < later;
}

QString ReaderJudge::reason(const QString& key) const
{
    switch (standing(key)) {
    case Standing::Proven:
        return QStringLiteral("it read a plate and has not failed since");
    case Standing::Untried:
        return QStringLiteral("it has failed nothing");
    case Standing::GaveWay:
        return QStringLiteral("its start-up was cut short by its bound");
    case Standing::Failing:
        return QStringLiteral("its connection was lost since it last read a plate");
    case Standing::Failed:
        return m_records.value(key).readoutFailed ? QStringLiteral("its last readout failed")
                                                  : QStringLiteral("it fell silent");
    case Standing::Broken:
        return QStringLiteral("it failed on its own");
    }
    return {};
}

bool ReaderJudge::isPaused(const QString& key, qint64 now) const
{
    const auto held = m_held.constFind(key);
    return held != m_held.constEnd() && held->retryAt > now;
}

int ReaderJudge::boundDoublings(const QString& key) const
{
    return std::min(m_held.value(key).cutShort, 2);
}
