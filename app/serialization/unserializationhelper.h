#pragma once

#include "serialization/persistantobjectcache.h"

#include <functional>
#include <vector>

// The context of one read of an object graph: the cache of the objects read
// and the cleanup tasks that need the whole graph (resolving references to
// objects read later, migrating older versions). The reader makes one per
// document on its stack, reads through it, calls finalize() and destroys it.
// Destroying it drops the tasks unrun, then the cached objects.
class UnserializationHelper : public PersistantObjectCache
{
public:
    UnserializationHelper();
    ~UnserializationHelper();

    // Queues `task` to run in finalize(). Tasks run only inside finalize() and
    // die with the context, so a task may hold the context by reference for its
    // lookups. It captures the object that queued it.
    void addCleanupTask(std::function<void()>&& task);

    // Runs the tasks once each, in the order they were queued (tasks queued by
    // a running task run after it). An unserialization_exception from a task is
    // logged and thrown on; the remaining tasks do not run. Calling it again
    // runs every task again.
    void finalize();

    // How deep envelopes may nest in one document; far above any real one.
    static constexpr int MaximumNestingDepth = 128;

    // Refuses a stored list of more than maximum elements before any of it is read: throws
    // unserialization_too_large, with what it was logged. Lists are capped at a generous
    // multiple of what the program makes, so that reading cost stays bounded.
    static void checkCount(int count, int maximum, const char* what);

    // The formula text one document may hold in all. A parsed formula costs a hundred bytes and
    // more per character of its text, and a document holds many formulas (the rules, the
    // bounds of a classification): past this, reading them would cost far more memory and time
    // than the program's editors let a workspace hold, and the formulas past it are left out.
    static constexpr qint64 MaximumFormulaText = 500 * 1000;
    // Counts the text of one formula about to be parsed against MaximumFormulaText. False, with
    // nothing counted, for a formula that would take the document's formulas past it: the
    // reader leaves that one out, and the formulas after it that still fit are read.
    bool chargeFormulaText(qint64 characters);

private:
    Q_DISABLE_COPY(UnserializationHelper)
    friend class Serializeable;

    std::vector<std::function<void()>> cleanupTasks;
    int nestingDepth = 0;
    qint64 formulaText = 0;
};
