#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// The program's one set of worker threads, shared by everything whose work
// splits into independent pieces: the sweep's lines, a table's rows, a plot's
// curves. ForEach hands out the pieces to the pool's threads and the caller's
// own, and returns once every piece is done; the pieces' results are the
// caller's to put in order, so the output never depends on how many threads
// there were. A pool busy with one caller's work runs another's (a second
// thread's, or work started from inside a piece) on that caller's thread
// alone: never a wait for the pool, so never a deadlock.
class WorkerPool {
public:
    // A pool of `threads` threads, the caller's counted: threads - 1 workers.
    // 0 is taken as 1 (no workers: the caller does everything).
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the whole program: as many threads as ThreadsWanted says,
    // made at the first use.
    static WorkerPool& Shared();

    // How many threads the pool's work runs on, the caller's included.
    unsigned Threads() const;

    // Runs piece(i) for every i in [0, count), each once, on the pool's
    // threads and the caller's; returns when all have run. Where pieces
    // throw, every piece still runs, and the first exception in index order
    // is rethrown here.
    //   ForEach(3, [&](size_t i) { out[i] = i * i; })  ->  out = {0, 1, 4}
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& piece);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The threads the shared pool takes: the TABULATOR_THREADS variable's whole
// number where it names one from 1 to 256, else the processor's count
// (std::thread::hardware_concurrency, at least 1).
//   ThreadsWanted("3", 8) -> 3;  ThreadsWanted(nullopt, 8) -> 8;  ThreadsWanted("0", 2) -> 2;
//   ThreadsWanted("many", 2) -> 2;  ThreadsWanted(nullopt, 0) -> 1
unsigned ThreadsWanted(std::optional<std::string_view> variable, unsigned processors);

// Splits [0, count) into pieces of `size` (the last may be shorter) and runs
// piece(first, last) for each on `pool`, as ForEach runs its pieces.
void ForEachBlock(WorkerPool& pool, std::size_t count, std::size_t size,
                  const std::function<void(std::size_t first, std::size_t last)>& piece);
