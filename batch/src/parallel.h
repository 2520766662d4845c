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
// below twice its grain it runs on the calling thread alone. Handing work to
// a sleeping worker costs the caller about 10 us on the 15 shared vCPUs
// measured (the wake-up is a system call and an interrupt to another core),
// and a second thread first wins at about 60 us of one thread's work
// whatever the kind (bench_batch.cpp, Batch/Threshold/...): a grain is the
// count of items that take one thread about 30 us, rounded to a power of two.
constexpr std::size_t kGrainPairDeltaEab = 32768;  // ~1.1 ns an item in cache
constexpr std::size_t kGrainXyz = 8192;            // ~5.5 ns: three sums
constexpr std::size_t kGrainColour = 1024;         // ~30 to 40 ns: sums, roots or logs
constexpr std::size_t kGrainColorimetry = 512;     // ~50 ns: XYZ, L*a*b* and L*C*h
constexpr std::size_t kGrainCiede2000 = 512;       // ~250 ns
constexpr std::size_t kGrainHeavy = 256;           // ~1.2 us: all four metrics
// The forms that call an export per item cost from 5 ns (XYZToxyz) to 7 us
// an item: their grain is measured in each call, by timing its first items
// on the calling thread (kThreadWorkNs of work per thread).
constexpr std::size_t kGrainMeasured = 0;
constexpr double kThreadWorkNs = 30000.0;

// Runs work(begin, end) over count items. threads 1: the calling thread only,
// in one call. threads n > 1: up to n threads (the calling thread and pool
// workers), each with at least a few hundred items. threads 0 or less: the
// pool's size, but no more than count / grain threads (kGrainMeasured: the
// first items are computed first, timed, and decide the split of the rest).
// The pool is started on the first call that needs it, with TINTORA_THREADS
// threads (see ThreadCountSetting) or one per hardware thread, and is never
// larger than that. The ranges are contiguous, disjoint, in increasing order per thread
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
