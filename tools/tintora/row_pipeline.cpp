#include "row_pipeline.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>

#include "command.h"

namespace tool {

namespace {

// The input in flight at once. A block's samples, their spectra for the
// batch call and its output take a few times its bytes (up to ten times for
// the shortest lines a spectral file can have), so this keeps the run well
// within 64 MB whatever the file.
constexpr size_t kBytesInFlight = size_t(2560) << 10;
// Blocks of 64 to 256 KiB: about a thousand sets of 31 values in the
// largest, a millisecond of work, which pays for handing the block to a
// thread many times over.
constexpr size_t kMinBlockBytes = size_t(64) << 10, kMaxBlockBytes = size_t(256) << 10;
// A few blocks more than workers keep every worker busy while the oldest
// block waits to be written; the cap bounds memory on machines of many cores.
constexpr size_t kMaxSlots = 48;

// A whole number from the environment within [low, high], or 0.
size_t EnvironmentCount(const char *name, unsigned long long low, unsigned long long high) {
    const char *text = std::getenv(name);
    if (text == nullptr || *text < '0' || *text > '9') return 0;
    char *end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (*end != '\0' || errno != 0 || value < low || value > high) return 0;
    return static_cast<size_t>(value);
}

struct Slot {
    RowBlock block;
    size_t sequence = 0;
    std::atomic<bool> done{false};
    std::exception_ptr error;  // a hook's
};

class Pipeline {
  public:
    Pipeline(TableReader &table, RowConsumer &consumer, const PipelineShape &shape)
        : table_(table),
          consumer_(consumer),
          shape_(shape),
          slots_(shape.slots),
          placing_(shape.slots) {}
    ~Pipeline() { stop(); }
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    void run();

  private:
    void start();
    void work();
    void process(size_t index);
    void stop();

    TableReader &table_;
    RowConsumer &consumer_;
    const PipelineShape &shape_;
    std::vector<Slot> slots_;
    std::mutex lock_;
    std::condition_variable queued_, finished_;
    std::deque<size_t> queue_;
    bool closing_ = false;
    // Set when the run ends early: the blocks still queued are passed
    // through their turns without work, so that no worker waits for them.
    std::atomic<bool> abandon_{false};
    std::vector<std::thread> threads_;
    SequenceTurn placing_;
};

void Pipeline::start() {
    for (size_t w = 0; w < shape_.workers; ++w) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error &) {
            if (threads_.empty()) throw ToolError("cannot start a thread to read the input");
            break;  // fewer workers do the same work
        }
    }
}

void Pipeline::work() {
    while (true) {
        size_t index;
        {
            std::unique_lock<std::mutex> guard(lock_);
            queued_.wait(guard, [this] { return closing_ || !queue_.empty(); });
            if (queue_.empty()) return;
            index = queue_.front();
            queue_.pop_front();
        }
        process(index);
        {
            std::lock_guard<std::mutex> guard(lock_);
            slots_[index].done.store(true, std::memory_order_release);
        }
        finished_.notify_one();
    }
}

void Pipeline::process(size_t index) {
    Slot &slot = slots_[index];
    RowBlock &block = slot.block;
    slot.error = nullptr;
    RowVisitor visit = [this, index](size_t row, std::vector<RawCell> &cells, long long line) {
        consumer_.row(index, row, cells, line);
    };
    table_.inspectBlock(block);
    if (!table_.needsOrderedScan(block) && !abandon_.load()) {
        consumer_.beginScan(index);
        table_.scanBlock(block, visit);
    }
    placing_.wait(slot.sequence);
    if (abandon_.load()) {
        block.used = false;
        block.endsTable = true;
        block.error = nullptr;
    } else {
        if (table_.needsRescanInOrder(block)) {
            consumer_.beginScan(index);
            table_.scanBlockInOrder(block, visit);
        }
        table_.placeBlock(block);
    }
    placing_.done(slot.sequence);
    try {
        consumer_.placed(index, slot.sequence, block);
    } catch (...) {
        if (!slot.error) slot.error = std::current_exception();
    }
}

void Pipeline::run() {
    start();
    size_t nextRead = 0, nextCommit = 0;
    bool reading = true;
    while (true) {
        // Read ahead while a slot is free; commit the oldest block otherwise.
        if (reading && nextRead - nextCommit < slots_.size() && !table_.blocksFinished()) {
            size_t index = nextRead % slots_.size();
            Slot &slot = slots_[index];
            if (!table_.readBlock(slot.block, shape_.blockBytes)) {
                reading = false;
                continue;
            }
            slot.sequence = nextRead++;
            slot.done.store(false, std::memory_order_relaxed);
            if (slot.block.last) reading = false;
            {
                std::lock_guard<std::mutex> guard(lock_);
                queue_.push_back(index);
            }
            queued_.notify_one();
            continue;
        }
        if (nextCommit == nextRead) break;
        size_t index = nextCommit % slots_.size();
        Slot &slot = slots_[index];
        auto finished = [&slot] { return slot.done.load(std::memory_order_acquire); };
        if (!SpinUntil(finished)) {
            std::unique_lock<std::mutex> guard(lock_);
            finished_.wait(guard, finished);
        }
        // A block's notes are said as it is committed, in file order: a
        // reading line by line says them before it meets a fault further on,
        // and none after a fault.
        constexpr long long kAll = std::numeric_limits<long long>::max();
        RowBlock &block = slot.block;
        if (block.error) {
            consumer_.sayNotes(index, block, table_, block.errorLine, block.errorLine - 1);
            std::rethrow_exception(block.error);
        }
        if (slot.error) {
            if (block.used) consumer_.sayNotes(index, block, table_, kAll, kAll);
            std::rethrow_exception(slot.error);
        }
        if (block.used) {
            try {
                consumer_.commit(index, block);
            } catch (...) {
                long long line = consumer_.commitFaultLine(index);
                if (line == 0) line = kAll;
                consumer_.sayNotes(index, block, table_, line, line);
                throw;
            }
            consumer_.sayNotes(index, block, table_, kAll, kAll);
        }
        if (block.endsTable) reading = false;
        ++nextCommit;
    }
}

void Pipeline::stop() {
    abandon_.store(true);
    {
        std::lock_guard<std::mutex> guard(lock_);
        closing_ = true;
    }
    queued_.notify_all();
    for (std::thread &thread : threads_) thread.join();
}

}  // namespace

const PipelineShape &Shape() {
    static const PipelineShape shape = [] {
        PipelineShape s;
        size_t threads = EnvironmentCount("TINTORA_THREADS", 1, 1024);
        if (threads == 0) threads = std::thread::hardware_concurrency();
        if (threads == 0) threads = 1;
        // One of the threads reads and writes; the others are workers.
        size_t workers = threads > 1 ? threads - 1 : 1;
        s.slots = std::min(kMaxSlots, workers + workers / 4 + 2);
        s.workers = std::min(workers, s.slots);
        size_t bytes = EnvironmentCount("TINTORA_TOOL_BLOCK_BYTES", 1, size_t(1) << 30);
        s.blockBytes = bytes != 0
                           ? bytes
                           : std::clamp(kBytesInFlight / s.slots, kMinBlockBytes, kMaxBlockBytes);
        return s;
    }();
    return shape;
}

void RunRows(TableReader &table, RowConsumer &consumer, const PipelineShape &shape) {
    Pipeline pipeline(table, consumer, shape);
    pipeline.run();
}

void SequenceTurn::wait(size_t sequence) {
    auto turn = [this, sequence] { return next_.load(std::memory_order_acquire) == sequence; };
    if (SpinUntil(turn)) return;
    std::unique_lock<std::mutex> guard(lock_);
    waiting_[sequence % waiting_.size()].wait(guard, turn);
}

void SequenceTurn::done(size_t sequence) {
    {
        // Under the lock, so that a waiter between its test and its sleep
        // is not missed.
        std::lock_guard<std::mutex> guard(lock_);
        next_.store(sequence + 1, std::memory_order_release);
    }
    waiting_[(sequence + 1) % waiting_.size()].notify_one();
}

}  // namespace tool
