/*
 * Runs a job's numbered pieces on a fixed set of worker threads plus the calling thread, all
 * taking the next index from one shared atomic counter. Workers sleep on a condition variable
 * until ForEach raises the job count. They run pieces until the counter passes the count, then
 * report leaving. ForEach runs pieces too and returns only after every worker has left. A busy
 * mutex lets one caller use the workers at a time; any other caller runs its pieces alone on its
 * own thread, through a local State with no workers.
 */
#include "parallel/workerpool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct WorkerPool::State {
    // Held by the caller whose pieces the workers run.
    std::mutex busy;

    std::mutex mutex;
    std::condition_variable wake;  // a new job, or the end
    std::condition_variable done;  // the last worker left the job
    // Each worker compares this with the last job it ran. It starts at 0, like each worker's seen,
    // so workers wait for the first ForEach. Busy stays held until every worker has left, so each
    // worker sees each job exactly once.
    std::uint64_t job = 0;         // counts the jobs given out
    bool ending = false;
    // Set to the worker count for each job; every worker decrements it, even one that found no
    // piece left.
    unsigned inJob = 0;  // workers yet to leave the job

    const std::function<void(std::size_t)>* piece = nullptr;
    std::size_t count = 0;
    std::atomic<std::size_t> next{0};

    std::mutex failure;
    std::size_t failedAt = 0;
    std::exception_ptr error;

    std::vector<std::thread> workers;

    // Takes pieces until none is left, keeping the first failure by index.
    void RunPieces() {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                (*piece)(i);
            } catch (...) {
                const std::lock_guard lock(failure);
                // Keeps the lowest failing index, whatever order threads fail in: with pieces 2
                // and 5 throwing, 2's exception is kept.
                if (!error || i < failedAt) {
                    error = std::current_exception();
                    failedAt = i;
                }
            }
        }
    }

    void Work() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            // The predicate is checked under the mutex, so an end or a job set before the wait is
            // not missed.
            wake.wait(lock, [&] { return ending || job != seen; });
            if (ending) {
                return;
            }
            seen = job;
            lock.unlock();
            RunPieces();
            lock.lock();
            // The last worker to leave wakes ForEach, which waits for inJob to reach 0.
            if (--inJob == 0) {
                done.notify_one();
            }
        }
    }
};

WorkerPool::WorkerPool(unsigned threads) : state_(std::make_unique<State>()) {
    for (unsigned i = 1; i < threads; ++i) {
        // Workers keep a raw State pointer; the destructor joins them all before state_ is freed.
        state_->workers.emplace_back([state = state_.get()] { state->Work(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(state_->mutex);
        // Set under the mutex so a worker between its predicate check and its wait cannot miss it.
        state_->ending = true;
    }
    state_->wake.notify_all();
    for (std::thread& worker : state_->workers) {
        worker.join();
    }
}

WorkerPool& WorkerPool::Shared() {
    // A function-local static, built once at the first call even when several threads call at
    // once.
    static WorkerPool pool(
        ThreadsWanted(std::getenv("TABULATOR_THREADS") != nullptr
                          ? std::optional<std::string_view>(std::getenv("TABULATOR_THREADS"))
                          : std::nullopt,
                      std::thread::hardware_concurrency()));
    return pool;
}

unsigned WorkerPool::Threads() const {
    return static_cast<unsigned>(state_->workers.size()) + 1;
}

void WorkerPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& piece) {
    State& state = *state_;
    // Deferred so that only try_lock, never a blocking wait, is tried; the lock is released when
    // ForEach returns, after every worker has left.
    std::unique_lock busy(state.busy, std::defer_lock);
    if (count > 1 && !state.workers.empty()) {
        busy.try_lock();
    }
    if (!busy.owns_lock()) {  // one piece, no workers, or the workers taken: run here
        State alone;
        alone.piece = &piece;
        alone.count = count;
        alone.RunPieces();
        if (alone.error) {
            std::rethrow_exception(alone.error);
        }
        return;
    }
    {
        const std::lock_guard lock(state.mutex);
        state.piece = &piece;
        state.count = count;
        state.next = 0;
        state.error = nullptr;
        // The caller is woken only when every worker has left this job.
        state.inJob = static_cast<unsigned>(state.workers.size());
        ++state.job;
    }
    state.wake.notify_all();
    state.RunPieces();
    std::unique_lock lock(state.mutex);
    state.done.wait(lock, [&] { return state.inJob == 0; });
    if (state.error) {
        // exchange clears the stored exception so it does not outlive this call.
        std::rethrow_exception(std::exchange(state.error, nullptr));
    }
}

unsigned ThreadsWanted(std::optional<std::string_view> variable, unsigned processors) {
    constexpr unsigned kMostThreads = 256;
    if (variable) {
        unsigned wanted = 0;
        const auto [end, error] =
            std::from_chars(variable->data(), variable->data() + variable->size(), wanted);
        // from_chars must take the whole text: "3x", " 3", "0" and "300" all fall back to
        // processors.
        if (error == std::errc() && end == variable->data() + variable->size() && wanted >= 1 &&
            wanted <= kMostThreads) {
            return wanted;
        }
    }
    return std::max(processors, 1u);
}

void ForEachBlock(WorkerPool& pool, std::size_t count, std::size_t size,
                  const std::function<void(std::size_t first, std::size_t last)>& piece) {
    // Rounds the block count up: count 10, size 4 gives 3 blocks, [0,4), [4,8) and [8,10).
    const std::size_t blocks = (count + size - 1) / size;
    pool.ForEach(blocks, [&](std::size_t block) {
        const std::size_t first = block * size;
        piece(first, std::min(first + size, count));
    });
}
