// The data section of a table on every core. One thread reads the input in
// blocks of whole lines and writes the results; worker threads split and
// convert the blocks, compute and format them, each block on one thread,
// while the next blocks are read. The blocks are counted and committed in
// file order, so the rows, their numbers and the first fault are those of a
// reading line by line, and memory holds a fixed number of blocks.
#ifndef TINTORA_TOOL_ROW_PIPELINE_H
#define TINTORA_TOOL_ROW_PIPELINE_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "table_reader.h"

namespace tool {

// How a run is laid out: the worker threads (TINTORA_THREADS, else one per
// hardware thread), the blocks in flight (each has a slot, its index in
// [0, slots)) and their size. TINTORA_TOOL_BLOCK_BYTES sets the size, from
// 1 (a block per line, which the tests use to put a block boundary between
// any two lines) up. Shape() is the run's; tests pass others.
struct PipelineShape {
    size_t workers = 1;
    size_t slots = 2;
    size_t blockBytes = 0;
};
const PipelineShape &Shape();

// Samples of a block computed per batch call: the batch arrays stay in the
// cache and small beside the block, whose lines may be short.
constexpr size_t kBatchItems = 512;

// What a command does with the blocks. Every hook but commit runs on a worker
// thread, on the block of one slot at a time; a hook that throws ends the run
// with its error once the blocks before have been committed.
class RowConsumer {
  public:
    virtual ~RowConsumer() = default;
    // Before each scan of the block in `slot` (a block may be scanned twice:
    // see TableReader::needsRescanInOrder).
    virtual void beginScan(size_t slot) { (void)slot; }
    // Each set of the block in `slot` (index: 0-based within the block; line
    // in the scan's numbering: add the block's lineOffset once it is placed).
    virtual void row(size_t slot, size_t index, std::vector<RawCell> &cells, long long line) = 0;
    // On the reading thread, in file order, for each block whose sets are
    // used: says the block's notes of its text up to line `textUpTo` and of
    // its sets up to `setsUpTo`, the notes a reading line by line says
    // before the block's fault (all of them when there is none); a consumer
    // with notes of its own says them all in line order.
    virtual void sayNotes(size_t slot, const RowBlock &block, const TableReader &table,
                          long long textUpTo, long long setsUpTo) {
        (void)slot;
        (void)setsUpTo;
        for (const auto &note : block.notes) {
            if (note.first <= textUpTo) table.say(note.second);
        }
    }
    // The line of the set whose commit failed (its notes and those before it
    // are said), or 0 for the whole block.
    virtual long long commitFaultLine(size_t slot) const {
        (void)slot;
        return 0;
    }
    // The block's place is known (its RowBlock::rowsBefore). Called for
    // every block in file order of their `sequence` numbers being handed out,
    // also for one whose sets are not used (block.used false, after the end
    // of the table or a fault), so that a consumer may keep orders of its own.
    virtual void placed(size_t slot, size_t sequence, const RowBlock &block) = 0;
    // On the reading thread, in file order, for each block whose sets are
    // used, before the next is committed.
    virtual void commit(size_t slot, const RowBlock &block) = 0;
};

// Reads the rest of the table through `consumer`. Throws the first fault in
// file order: the table's (a bad value, a wrong count, a truncated file) or a
// hook's.
void RunRows(TableReader &table, RowConsumer &consumer, const PipelineShape &shape = Shape());

// Turns taken in sequence: wait(n) returns once every number below n has
// been done. For the orders a consumer keeps within placed(). At most `ways`
// consecutive numbers wait at a time (the blocks in flight), each woken alone.
class SequenceTurn {
  public:
    explicit SequenceTurn(size_t ways) : waiting_(ways) {}
    void wait(size_t sequence);
    void done(size_t sequence);

  private:
    std::atomic<size_t> next_{0};
    std::mutex lock_;
    std::vector<std::condition_variable> waiting_;
};

// Waits on the processor for a short while until `ready` holds, then
// returns false if it still does not: for hand-overs expected within
// microseconds, where a sleep and a wake-up (tens of microseconds on a
// virtual machine) would hold up every block after.
template <typename Ready>
bool SpinUntil(const Ready &ready);

inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

template <typename Ready>
bool SpinUntil(const Ready &ready) {
    constexpr auto kSpin = std::chrono::microseconds(50);
    auto start = std::chrono::steady_clock::now();
    for (unsigned i = 1;; ++i) {
        if (ready()) return true;
        SpinPause();
        if (i % 64 == 0 && std::chrono::steady_clock::now() - start > kSpin) return false;
    }
}

}  // namespace tool

#endif  // TINTORA_TOOL_ROW_PIPELINE_H
