#pragma once

#include <QHash>
#include <QString>

#include <utility>

// The judgment behind the search for a reader: what each reader did, where
// that puts it in the order readers are tried in, and how long it waits before
// it is tried again. The search tells it what happened (a reader failed to
// start up, was bound, read a plate, fell silent, was lost ...) and asks it;
// it knows readers by a key (driver and location) and touches no device.
// Times are ms of the steady clock the search remembers failures by, given
// with each event that needs one. Main thread only, as the search.
class ReaderJudge
{
public:
    // Where a reader stands, by what it did: readers are tried in this order
    // (one that gave way among those that failed nothing), in the listing's
    // order among equals.
    enum class Standing
    {
        // It read a plate and has failed nothing since, but for one loss of its
        // connection, and it never fell silent.
        Proven,
        // It has failed nothing: never tried, or bound and not lost.
        Untried,
        // Its start-up was still going when its bound made it give way to
        // others: it has had its turn and waits for a place that falls free.
        GaveWay,
        // It was lost since it last read more than one plate on one connection
        // (or since it was first bound, if it never did), more than once if it
        // did read a plate.
        Failing,
        // Its last readout failed (it was lost during a readout, or after one
        // it did not finish, in whatever order its driver told the two), or it
        // ever fell silent while bound: its driver gave up a request of it,
        // whatever that was waiting for (a status, a preparation, a readout).
        // Plates it read before a silence, or after it, do not undo the
        // silence; a plate read undoes a failed readout alone. Among such
        // readers the one whose last failure is the oldest goes first, so that
        // each has its turn.
        Failed,
        // It failed on its own (refused, never answered, closed before its
        // start-up was done, or was given up before it did any work): it comes
        // in a pass of its own, once no other reader waits.
        Broken,
    };
    // A reader's place in the order: its standing, then among readers that
    // failed, when they last failed (older first).
    using Place = std::pair<Standing, quint64>;

    // How a readout of the bound reader ended.
    enum class ReadoutEnd
    {
        Plate,
        // Refused for a reason of the reader's own (an open lid, no plate), or
        // aborted: no failure of the reader's.
        Refused,
        // It did not bring its plate: the reader fell silent or its connection
        // went, or the connection ended while the readout was under way.
        Unfinished,
    };

    // What the loss of the bound reader came to.
    struct Loss
    {
        // How long it waits before it is tried again (ms).
        qint64 pause = 0;
        // Its driver ended the connection after a request it gave up.
        bool fellSilent = false;
        // Its last readout did not bring its plate.
        bool readoutFailed = false;
    };

    // The shortest pause before a reader that failed is tried again, and how
    // long a failure is remembered after that pause: a reader's failures of
    // its connection are forgotten then, a failed readout or a silence never.
    void setPollInterval(qint64 ms) { m_pollInterval = ms; }
    void setRemembered(qint64 ms) { m_remembered = ms; }

    // --- what readers did; each returns the pause before it is tried again.
    // It refused to open, never answered, closed before its start-up was
    // done, or left its place to a reader not tried yet.
    qint64 failedToStart(const QString& key, qint64 now);
    // Its start-up went on when its bound made it give way to others.
    qint64 gaveWay(const QString& key, qint64 now);
    // It became the bound reader: what follows, up to its loss, is of this
    // connection.
    void bound(const QString& key);
    // The bound reader carried out a request (a readout that read its plate
    // among them).
    void carriedOut(const QString& key);
    void readoutEnded(const QString& key, ReadoutEnd end);
    // The bound reader's driver gave up a request of it: it fell silent.
    void fellSilent(const QString& key);
    // The bound reader's connection has ended, and its driver has said why.
    Loss lost(const QString& key, qint64 now);
    // Failures of connections long past are forgotten; those whose pause
    // still runs are not.
    void forget(qint64 now);

    // --- what the search asks.
    Standing standing(const QString& key) const;
    Place place(const QString& key) const;
    // Its place in the order readers are tried in: one that gave way among
    // those that failed nothing.
    Place order(const QString& key) const;
    // Whether a reader at place `later` is opened only once every reader at
    // place `earlier` being tried has bound, failed or had the time its
    // start-up may take, so that it cannot win the start-up race against it.
    static bool waitsFor(const Place& later, const Place& earlier);
    // Why the reader stands where it does, for the log.
    QString reason(const QString& key) const;
    // Its pause still runs.
    bool isPaused(const QString& key, qint64 now) const;
    // It failed, and the failure is not forgotten yet (a failed readout or a
    // silence alone do not count here).
    bool failedLately(const QString& key) const { return m_held.contains(key); }
    // How many times its start-up bound doubles on its next try.
    int boundDoublings(const QString& key) const;

private:
    // What the search does with a reader whose try ended.
    enum class Outcome
    {
        Failed,
        CutShort,
        // It was bound, and its connection was lost.
        Served,
        // It was bound, did some work, and then fell silent.
        GivenUp,
        // It was bound and fell silent before it did any work: its binding
        // came to nothing, as a start-up that failed.
        Stalled,
    };
    // Failures of a reader's connection, remembered for m_remembered after it
    // may be tried again. A reader that failed on its own is held back longer
    // after each failure in a row, so that broken readers can neither take the
    // place of a working one nor fill the log; a start-up cut short gets twice
    // the bound on its next try and four times on the tries after. A reader
    // that was bound and is lost is taken back at once, where its standing
    // puts it, unless it was lost again before it did anything.
    struct Held
    {
        qint64 retryAt = 0;
        int failures = 0;
        int cutShort = 0;
        // Times it was lost after it was bound, since its connection last held
        // for more than one plate.
        int losses = 0;
        // It has been bound since it was first held back, and its last binding
        // did not stall before any work.
        bool startedUp = false;
    };
    // What a reader did with plates and requests, kept for as long as the
    // program runs (for the last few hundred readers bound).
    struct Record
    {
        bool readPlates = false;
        bool readoutFailed = false;
        bool fellSilent = false;
        // When it last failed, in the order of failures.
        quint64 failedAt = 0;
        // When it was last bound, in the order of bindings.
        quint64 bound = 0;
    };
    // The bound reader's connection.
    struct Connection
    {
        QString key;
        bool worked = false;
        int plates = 0;
        bool readoutUnfinished = false;
        bool silent = false;
    };

    qint64 holdBack(const QString& key, Outcome outcome, qint64 now, const Connection& connection);
    bool isForgotten(const Held& held, qint64 now) const;
    Record& record(const QString& key);
    Connection* connection(const QString& key);

    qint64 m_pollInterval = 2000;
    qint64 m_remembered = 60000;
    QHash<QString, Held> m_held;
    QHash<QString, Record> m_records;
    Connection m_connection;
    quint64 m_bindings = 0;
    quint64 m_failures = 0;
};
