/*
 * A bounded thread pool: submit queues a task and starts a detached thread only when queued tasks
 * outnumber idle threads, and each thread runs State::serve until the pool stops and the queue is
 * empty. All counters live in a shared State under one mutex, so threads, follower places and the
 * pool's destructor can each finish in any order. admitFollower hands out counted places whose
 * release goes back to the State rather than the pool.
 */
#include "executionpool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace qel {
namespace sila {

struct ExecutionPool::State
{
    std::mutex mutex;
    std::condition_variable work;
    std::deque<std::function<void()>> queue;
    std::size_t maximalThreads = 1;
    std::size_t maximalPending = 1;
    std::size_t threads = 0;
    // Threads waiting in serve; submit compares it with the queue length to decide whether a new
    // thread is needed.
    std::size_t idle = 0;
    std::size_t running = 0;
    std::size_t maximalFollowers = 1;
    std::size_t followers = 0;
    bool stopping = false;

    // The threads hold the state, never the pool: a task may outlive the pool.
    static void serve(std::shared_ptr<State> state)
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        for (;;) {
            ++state->idle;
            // The queue is checked before stopping, so tasks still queued when the pool is
            // destroyed are run before the threads end.
            state->work.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
            --state->idle;
            // Only reached with an empty queue once stopping is set: the thread leaves and gives
            // its count back.
            if (state->queue.empty()) {
                --state->threads;
                return;
            }
            std::function<void()> task = std::move(state->queue.front());
            state->queue.pop_front();
            ++state->running;
            lock.unlock();
            task();
            // What the task holds goes before the next one starts.
            task = nullptr;
            lock.lock();
            --state->running;
        }
    }
};

ExecutionPool::ExecutionPool(std::size_t threads, std::size_t maximalPending, std::size_t maximalFollowers)
    : m_state(std::make_shared<State>())
{
    // A bound of zero becomes one, so the pool can always take at least one task.
    m_state->maximalThreads = threads > 0 ? threads : 1;
    m_state->maximalPending = maximalPending > 0 ? maximalPending : 1;
    m_state->maximalFollowers = maximalFollowers > 0 ? maximalFollowers : 1;
}

ExecutionPool::~ExecutionPool()
{
    {
        std::lock_guard<std::mutex> guard(m_state->mutex);
        m_state->stopping = true;
    }
    // No join: idle threads wake, drain the queue and return on their own.
    m_state->work.notify_all();
}

bool ExecutionPool::submit(std::function<void()> task)
{
    bool startThread = false;
    {
        std::lock_guard<std::mutex> guard(m_state->mutex);
        // Queued and running tasks count together: with maximalPending 4 and 3 running, only one
        // more may wait.
        if (m_state->stopping || m_state->queue.size() + m_state->running >= m_state->maximalPending) {
            return false;
        }
        m_state->queue.push_back(std::move(task));
        // With two idle threads and a queue of three, a third thread is started if maximalThreads
        // allows.
        if (m_state->idle < m_state->queue.size() && m_state->threads < m_state->maximalThreads) {
            ++m_state->threads;
            startThread = true;
        }
    }
    // A freshly started thread sees the task through its wait predicate, so only an existing one
    // needs waking.
    if (!startThread) {
        m_state->work.notify_one();
        return true;
    }
    try {
        std::thread(&State::serve, m_state).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the running ones take the task, or nobody can.
        std::lock_guard<std::mutex> guard(m_state->mutex);
        --m_state->threads;
        if (m_state->threads == 0) {
            m_state->queue.pop_back();
            return false;
        }
    }
    return true;
}

std::shared_ptr<void> ExecutionPool::admitFollower()
{
    std::lock_guard<std::mutex> guard(m_state->mutex);
    if (m_state->followers >= m_state->maximalFollowers) {
        return nullptr;
    }
    ++m_state->followers;
    // The pointer aliases the state and deletes nothing; the deleter keeps its own copy of the
    // state, so giving the place back works even after the pool is gone.
    return std::shared_ptr<void>(m_state.get(), [state = m_state](void*) {
        std::lock_guard<std::mutex> guard(state->mutex);
        --state->followers;
    });
}

std::size_t ExecutionPool::pending() const
{
    std::lock_guard<std::mutex> guard(m_state->mutex);
    return m_state->queue.size() + m_state->running;
}

std::size_t ExecutionPool::threadCount() const
{
    std::lock_guard<std::mutex> guard(m_state->mutex);
    return m_state->threads;
}

} // namespace sila
} // namespace qel
