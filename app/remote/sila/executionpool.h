#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace qel {
namespace sila {

// A bounded set of executor threads for observable command executions. At most
// `threads` tasks run at once; at most `maximalPending` tasks are queued or
// running, and a task past that bound is refused, so no caller can make the
// server grow threads or queues without end. Threads start when work comes and
// end when the pool is destroyed; a task still running then finishes on its
// own, and queued tasks are still run (each checks whether it is still wanted).
// It also bounds the clients following executions (_Info streams), each of
// which holds one of the server's call threads while its stream is open.
class ExecutionPool
{
public:
    static constexpr std::size_t DefaultMaximalFollowers = 24;

    ExecutionPool(std::size_t threads, std::size_t maximalPending,
                  std::size_t maximalFollowers = DefaultMaximalFollowers);
    ~ExecutionPool();
    ExecutionPool(const ExecutionPool&) = delete;
    ExecutionPool& operator=(const ExecutionPool&) = delete;

    // False when the pool is full (or being destroyed): the task is not taken.
    bool submit(std::function<void()> task);

    // A place for one follower, held until the last copy goes; empty when
    // every place is taken.
    std::shared_ptr<void> admitFollower();

    // Queued and running tasks, for tests and logs.
    std::size_t pending() const;
    std::size_t threadCount() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace sila
} // namespace qel
