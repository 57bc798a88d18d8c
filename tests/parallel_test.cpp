/*
 * Checks the worker pool and the sweep that runs on it. ThreadsWanted turns an optional text
 * setting and a processor count into a thread count. WorkerPool::ForEach and ForEachBlock hand
 * indices or index ranges to the pool's threads, return when all are done, and rethrow a failure.
 * Each sweep case runs first on a one-thread pool, which serves as the reference for the
 * multi-thread runs.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "evaluation/sweep.h"
#include "parallel/workerpool.h"
#include "support/pooledrun.h"

namespace {

// Each row is a setting, a processor count and the threads expected. A count up to 256 is taken as
// written. Zero, 257, text with letters, an empty or negative value, or no setting falls back to
// the processor count, and 0 processors still gives one thread.
TEST(ThreadsWanted, HeaderExamples) {
    const struct {
        std::optional<std::string_view> variable;
        unsigned processors;
        unsigned wanted;
    } rows[] = {
        {"3", 8, 3},     {std::nullopt, 8, 8}, {"0", 2, 2},  {"many", 2, 2}, {std::nullopt, 0, 1},
        {"256", 2, 256}, {"257", 2, 2},        {"4x", 2, 2}, {"", 4, 4},     {"-1", 4, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.variable.value_or("(none)")));
        EXPECT_EQ(ThreadsWanted(row.variable, row.processors), row.wanted);
    }
}

TEST(WorkerPool, RunsEveryPieceOnceOnItsThreads) {
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads);
        // Atomic counters, since pieces on different threads bump their slots concurrently; each
        // must end at exactly 1.
        std::vector<std::atomic<int>> runs(1000);
        std::mutex seen;
        std::set<std::thread::id> ids;
        pool.ForEach(runs.size(), [&](size_t i) {
            ++runs[i];
            // The short sleep keeps a piece busy long enough for other threads to take pieces too.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            const std::lock_guard lock(seen);
            ids.insert(std::this_thread::get_id());
        });
        for (const std::atomic<int>& count : runs) {
            EXPECT_EQ(count, 1);
        }
        EXPECT_LE(ids.size(), threads);
        pool.ForEach(0, [](size_t) { ADD_FAILURE() << "no piece to run"; });
    }
}

TEST(WorkerPool, BlocksCoverTheRangeOnce) {
    WorkerPool pool(3);
    std::vector<int> covered(10'001);
    // 10,001 is not a multiple of 256. 39 full blocks cover 9,984 indices, and a last block of 17
    // covers the rest.
    ForEachBlock(pool, covered.size(), 256, [&](size_t first, size_t last) {
        EXPECT_LE(last - first, 256u);
        for (size_t i = first; i < last; ++i) {
            ++covered[i];
        }
    });
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 10'001);
}

TEST(WorkerPool, EveryPieceRunsAndTheFirstFailureIsRethrown) {
    WorkerPool pool(4);
    std::atomic<int> ran = 0;
    try {
        pool.ForEach(200, [&](size_t i) {
            ++ran;
            // Threads may reach the three throwing pieces in any order, yet the one rethrown is
            // always piece 40, the lowest index. The counter shows that all 200 pieces still ran.
            if (i == 150 || i == 40 || i == 199) {
                throw std::runtime_error("piece " + std::to_string(i));
            }
        });
        ADD_FAILURE() << "no failure rethrown";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "piece 40");
    }
    EXPECT_EQ(ran, 200);
    // The pool works on after a failure.
    std::atomic<int> after = 0;
    pool.ForEach(10, [&](size_t) { ++after; });
    EXPECT_EQ(after, 10);
}

// Work given from inside a piece, or by a second thread while the pool is
// busy, runs on its caller's thread: it finishes, and nothing waits forever.
TEST(WorkerPool, WorkWithinWorkAndFromTwoThreadsFinishes) {
    WorkerPool pool(3);
    std::atomic<int> inner = 0;
    // Each of the 8 outer pieces calls ForEach on the pool running it: 8 × 5 = 40 inner pieces.
    pool.ForEach(8, [&](size_t) { pool.ForEach(5, [&](size_t) { ++inner; }); });
    EXPECT_EQ(inner, 40);
    std::atomic<int> total = 0;
    std::thread other([&] {
        for (int k = 0; k < 50; ++k) {
            pool.ForEach(20, [&](size_t) { ++total; });
        }
    });
    for (int k = 0; k < 50; ++k) {
        pool.ForEach(20, [&](size_t) { ++total; });
    }
    other.join();
    // Two threads, 50 calls each, 20 pieces a call: 2 × 50 × 20 = 2,000.
    EXPECT_EQ(total, 2000);
}

// The runs a sweep can make, each the same to the bit on 1, 2, 3 and 8
// threads: its text, record, outcome, fault and the state it leaves.
struct SweepCase {
    const char* name;
    Answer choice;
    Replies replies;
    std::optional<RunReason> reason;  // how it ends; none: by a fault
    RunLimits limits = {};
};

// Checks that the one-thread run ends as the case says: with an outcome of the given reason, or
// with none for a fault. Runs on 2, 3 and 8 threads must then match it, and FirstDifference gives
// an empty string when nothing differs.
void ExpectTheSameOnEveryPool(const SweepCase& sweep) {
    SCOPED_TRACE(sweep.name);
    WorkerPool one(1);
    const PooledRun alone = RunOnPool(one, sweep.choice, sweep.replies, sweep.limits);
    // Stops this case when the presence of an outcome disagrees with the case, before the outcome
    // is read below.
    ASSERT_EQ(alone.outcome.has_value(), sweep.reason.has_value());
    if (sweep.reason) {
        EXPECT_EQ(alone.outcome->reason, *sweep.reason);
    }
    for (unsigned threads : {2u, 3u, 8u}) {
        WorkerPool pool(threads);
        const PooledRun shared = RunOnPool(pool, sweep.choice, sweep.replies, sweep.limits);
        EXPECT_EQ(FirstDifference(alone, shared), "") << threads << " threads";
    }
}

TEST(ParallelSweep, EveryKindOfEndIsTheSameOnAnyNumberOfThreads) {
    // A run that reaches its end reports RunReason::None. In the text-limit case below, the second
    // limit works out to 3,754 × 32 = 120,128.
    constexpr RunReason kCompleted = RunReason::None;
    const SweepCase cases[] = {
        {"defaults, series", Answer::Yes, DefaultReplies(Answer::Yes), kCompleted},
        {"defaults, closed form", Answer::No, DefaultReplies(Answer::No), kCompleted},
        {"not guaranteed from 11.25",
         Answer::Yes,
         {"-16", "16", "0.0005", std::nullopt},
         kCompleted},
        {"downwards", Answer::No, {"100", "-100", "-0.003"}, kCompleted},
        // A power overflows near x = 33, some 3,300 lines in, while other
        // threads have made later lines.
        {"fault in its middle", Answer::Yes, {"0", "300", "0.01", std::nullopt}, std::nullopt},
        {"the step stops moving x",
         Answer::No,
         {"9007199254740000", "1e17", "1"},
         RunReason::StepTooSmall},
        {"the step leaves the reals", Answer::No, {"1.5e308", "1.79e308", "1e307"}, std::nullopt},
        // 3,754 lines foreseen at 32 bytes; far from zero the values are wider.
        {"the text limit",
         Answer::Yes,
         {"28.123456789", "30", "0.0005", "1"},
         RunReason::TextLimitReached,
         {1'000'000, 3754 * 32}},
        {"refused", Answer::No, {"0", "1", "0"}, RunReason::ZeroStep},
    };
    for (const SweepCase& sweep : cases) {
        ExpectTheSameOnEveryPool(sweep);
    }
}

// The million-line runs: the lesson's slow series and the closed form.
TEST(ParallelSweep, MillionLineRunsAreTheSameOnAnyNumberOfThreads) {
    // Each range holds a million x values: 0 to 0.999999 in steps of 1e-6 is 1,000,000 points, and
    // the second range does the same from 25.
    ExpectTheSameOnEveryPool(
        {"closed form", Answer::No, {"0", "0.999999", "1e-6"}, RunReason::None});
    ExpectTheSameOnEveryPool(
        {"series from 25", Answer::Yes, {"25", "25.999999", "1e-6", "1e-12"}, RunReason::None});
}

}  // namespace
