// Splits [0, count) into contiguous chunks that the calling thread and the
// library's thread pool share out.
#ifndef TINTORA_BATCH_PARALLEL_H
#define TINTORA_BATCH_PARALLEL_H

#include <cstddef>
#include <cstdint>

namespace tintora {
namespace batch {

// A reference to a callable work(begin, end) that lives for the call: no
// allocation, so handing work to the pool cannot fail.
class ChunkWork {
  public:
    template <class F>
    explicit ChunkWork(const F &f) : object_(&f), call_(&Call<F>) {}
    void operator()(std::size_t begin, std::size_t end) const { call_(object_, begin, end); }

  private:
    template <class F>
    static void Call(const void *f, std::size_t begin, std::size_t end) {
        (*static_cast<const F *>(f))(begin, end);
    }
    const void *object_;
    void (*call_)(const void *, std::size_t, std::size_t);
};

// Items per thread below which the default split (threads 0 or less) leaves
// a thread out: a call takes min(pool threads, count / grain) threads, so
// below twice its grain it runs on the calling thread alone. Handing chunks
// to the pool's sleeping workers costs some tens of microseconds (waking
// them, and their first cache misses); a cheap item must come in larger
// numbers to pay for a thread. Measured on 15 shared vCPUs as the item
// counts at which all threads first beat one thread for each kind
// (bench_batch.cpp, Batch/Threshold/...), and rounded up to a power of two.
constexpr std::size_t kGrainPairDeltaEab = 16384;  // ~2 ns an item: memory only
constexpr std::size_t kGrainXyz = 4096;            // ~10 to 30 ns: three sums
constexpr std::size_t kGrainColour = 1024;         // ~100 ns: sums and cube roots
constexpr std::size_t kGrainExport = 1024;         // an export per item: 5 ns to 7 us
constexpr std::size_t kGrainHeavy = 256;           // CIEDE2000, all four metrics

// Runs work(begin, end) over count items. threads 1: the calling thread only,
// in one call. threads n > 1: up to n threads (the calling thread and pool
// workers), each with at least a few hundred items. threads 0 or less: the
// pool's size, but no more than count / grain threads. The pool is started
// on the first call that needs it, with TINTORA_THREADS threads (see
// ThreadCountSetting) or one per hardware thread, and is never larger than
// that. The ranges are contiguous, disjoint, in increasing order per thread
// and cover [0, count); each thread takes the next free chunk when it has
// finished one, so which thread computes an item never decides its bits.
// When the pool cannot run the call (its threads could not be started, or
// another host thread is using it) the calling thread does all the work.
// Every task a worker takes runs behind a floating-point firewall of its own.
void ParallelChunks(std::size_t count, int32_t threads, std::size_t grain, ChunkWork work) noexcept;

// The largest pool TINTORA_THREADS may ask for.
constexpr unsigned kMaxPoolThreads = 1024;

// TINTORA_THREADS as a thread count: decimal digits only, 1 to
// kMaxPoolThreads; 0 (use one thread per hardware thread) for an unset,
// empty, signed, non-numeric, zero or larger value.
inline unsigned ThreadCountSetting(const char *value) {
    if (value == nullptr || *value == '\0') return 0;
    unsigned n = 0;
    for (const char *p = value; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return 0;
        n = n * 10 + static_cast<unsigned>(*p - '0');
        if (n > kMaxPoolThreads) return 0;  // before it could wrap
    }
    return n;
}

}  // namespace batch
}  // namespace tintora

#endif
