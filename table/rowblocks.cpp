/*
 * Cuts the rows into rounds of one block per pool thread, makes a round's blocks at once and
 * writes them in row order, so the output reads as if one thread had made it.
 */
#include "table/rowblocks.h"

#include <algorithm>
#include <vector>

#include "parallel/workerpool.h"
#include "table/csv.h"
#include "table/workprogress.h"

bool WriteRowBlocks(std::size_t lines,
                    const std::function<std::string(std::size_t first, std::size_t last)>& rows,
                    ByteSink& sink, WorkProgress* progress) {
    WorkerPool& pool = WorkerPool::Shared();
    const std::size_t round = kBlockRows * pool.Threads();
    // One text per block of a round, reused from round to round; each block's text goes to slot
    // from / kBlockRows, so no two threads write the same string.
    std::vector<std::string> texts(pool.Threads());
    for (std::size_t first = 0; first < lines; first += round) {
        const std::size_t last = std::min(first + round, lines);
        ForEachBlock(pool, last - first, kBlockRows, [&](std::size_t from, std::size_t to) {
            texts[from / kBlockRows] = rows(first + from, first + to);
        });
        // Only this round's blocks are written, so texts left over from a fuller round are never
        // written again. For 5000 lines on two threads, the last round has 904 rows and one block.
        for (std::size_t block = 0; block * kBlockRows < last - first; ++block) {
            if (!sink.Write(texts[block])) {
                return false;
            }
        }
        // Told the rows done so far: 4096 of 5000, then 5000 of 5000.
        if (progress != nullptr && !progress->Advance(last, lines)) {
            return false;
        }
    }
    return true;
}
