// The batch library's thread pool: started by the first call that wants
// threads, then reused, so a call pays for waking its workers, not for
// creating them (about 50 us a thread on Linux, more than 10^4 spectra of
// XYZ take on one thread).
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>
#else
#include <pthread.h>
#endif

#include "frame/fp_firewall.h"

namespace tintora {
namespace batch {
namespace {

// Chunks below a few hundred items cost more to hand out than to compute.
constexpr std::size_t kMinChunk = 256;

const auto kNoWork = [](std::size_t, std::size_t) {};

// The call the pool is running, in the pool (not on the caller's stack), so
// that a worker that wakes late can still look at it safely.
struct Job {
    ChunkWork work{kNoWork};  // replaced by each call
    std::size_t count = 0, chunk = 1;
    std::atomic<std::size_t> next{0};

    void RunChunks() {
        for (;;) {
            const std::size_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) return;
            work(begin, std::min(count, begin + chunk));
        }
    }
};

// Admission to the current call, one atomic word: the call's number (upper
// 32 bits), a closed flag, how many workers the call takes and how many have
// joined. A worker joins by incrementing it while the number is the one it
// was woken for, the call is open and not full; the caller closes it when it
// runs out of chunks, and then knows exactly how many workers to wait for.
namespace ticket {
constexpr uint64_t kClosed = uint64_t{1} << 31;
constexpr int kWorkersShift = 16;
constexpr uint64_t kCountMask = 0xffff;
inline uint64_t Open(uint64_t call, std::size_t workers) {
    return call << 32 | static_cast<uint64_t>(workers) << kWorkersShift;
}
inline bool IsCall(uint64_t t, uint64_t call) { return t >> 32 == (call & 0xffffffffu); }
inline std::size_t Workers(uint64_t t) {
    return static_cast<std::size_t>(t >> kWorkersShift & kCountMask >> 1);
}
inline std::size_t Joined(uint64_t t) { return static_cast<std::size_t>(t & kCountMask); }
}  // namespace ticket

class Pool {
  public:
    // Starts threads - 1 workers (the calling thread is the other one); a
    // worker the system refuses leaves a smaller pool.
    explicit Pool(unsigned threads) {
        try {
            workers_.reserve(threads - 1);
            for (unsigned k = 1; k < threads; ++k) workers_.emplace_back(&Pool::Work, this);
        } catch (...) {
            // std::system_error when the system refuses a thread, bad_alloc
            // for the vector or a thread's state: the workers running stay.
        }
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread &t : workers_) t.join();
    }

    Pool(const Pool &) = delete;
    Pool &operator=(const Pool &) = delete;

    std::size_t Threads() const { return workers_.size() + 1; }

    // Runs work on the calling thread and up to `workers` pool workers; false, with
    // nothing done, while another host thread's call has the pool (that
    // caller then computes alone: no call ever waits for another's).
    bool Run(ChunkWork work, std::size_t count, std::size_t chunk, std::size_t workers) {
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        // Every worker of the previous call has left it (the previous caller
        // waited for them), so its fields are free to rewrite.
        job_.work = work;
        job_.count = count;
        job_.chunk = chunk;
        job_.next.store(0, std::memory_order_relaxed);
        finished_.store(0, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++call_;
            ticket_.store(ticket::Open(call_, workers), std::memory_order_release);
        }
        // One worker is woken here; each worker that joins wakes two more
        // while the call has room. A wake-up costs the waker a system call
        // and, on a virtual machine, an interrupt to another core (about 5
        // us each on the 15 vCPUs measured): woken in a tree, the workers
        // share that cost and the caller starts on its chunks at once.
        wake_.notify_one();
        job_.RunChunks();
        // No chunk is left to start: close the call to latecomers and wait
        // for the workers inside, each at most a chunk from its end. Their
        // writes are visible here through finished_.
        const std::size_t joined =
            ticket::Joined(ticket_.fetch_or(ticket::kClosed, std::memory_order_acq_rel));
        for (unsigned spin = 0; finished_.load(std::memory_order_acquire) != joined; ++spin) {
            if (spin >= 64) std::this_thread::yield();
        }
        return true;
    }

  private:
    // Joins the call it was woken for, if that is still open and not full.
    bool Join(uint64_t call) {
        uint64_t t = ticket_.load(std::memory_order_acquire);
        while (ticket::IsCall(t, call) && (t & ticket::kClosed) == 0 &&
               ticket::Joined(t) < ticket::Workers(t)) {
            if (ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel)) return true;
        }
        return false;
    }

    // Wakes one more worker if the call still has room for one.
    void WakeMore(uint64_t call) {
        const uint64_t t = ticket_.load(std::memory_order_relaxed);
        if (ticket::IsCall(t, call) && (t & ticket::kClosed) == 0 &&
            ticket::Joined(t) < ticket::Workers(t)) {
            wake_.notify_one();
        }
    }

    void Work() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || call_ != seen; });
                if (stop_) return;
                seen = call_;
            }
            if (!Join(seen)) continue;
            WakeMore(seen);
            WakeMore(seen);
            {
                // The library's environment for every task, whatever the
                // thread inherited when it was created.
                tintora::FpFirewall firewall;
                job_.RunChunks();
            }
            finished_.fetch_add(1, std::memory_order_release);
        }
    }

    std::mutex busy_;  // held by the one call that has the pool
    Job job_;
    std::atomic<uint64_t> ticket_{0};
    std::atomic<std::size_t> finished_{0};  // workers of the call that are done
    std::mutex mutex_;                      // for call_ and stop_, and the sleep
    std::condition_variable wake_;
    uint64_t call_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

unsigned PoolSize() {
    const unsigned set = ThreadCountSetting(std::getenv("TINTORA_THREADS"));
    return set != 0 ? set : std::max(1u, std::thread::hardware_concurrency());
}

std::mutex g_start;  // held while the pool is created (and across fork)
std::atomic<Pool *> g_pool{nullptr};
std::atomic<bool> g_unloaded{false};

#if !defined(_WIN32)
// A child of fork has only the forking thread: the parent's workers do not
// exist there, so the child forgets the pool (its memory is left: its threads
// cannot be joined and its mutexes may be held) and starts its own when it
// needs one. g_start is held across the fork so that the child never
// inherits it locked by a thread that is not there.
void BeforeFork() { g_start.lock(); }
void AfterForkInParent() { g_start.unlock(); }
void AfterForkInChild() {
    g_pool.store(nullptr, std::memory_order_relaxed);
    g_start.unlock();
}
#endif

Pool *SharedPool() {
    Pool *pool = g_pool.load(std::memory_order_acquire);
    if (pool != nullptr || g_unloaded.load(std::memory_order_relaxed)) return pool;
    std::lock_guard<std::mutex> lock(g_start);
    pool = g_pool.load(std::memory_order_relaxed);
    if (pool != nullptr) return pool;
#if defined(_WIN32)
    // A DLL's static destructors run under the loader lock, where no worker
    // can finish (a thread's exit takes that lock too), and at process exit
    // the workers are already gone. So the DLL stays loaded once the pool
    // exists (FreeLibrary leaves it in place) and the pool is never joined.
    HMODULE self;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&g_start), &self);
#else
    static const bool forkHandlers =
        pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild) == 0;
    if (!forkHandlers) return nullptr;  // a child could not tell the pool is gone
#endif
    pool = new (std::nothrow) Pool(PoolSize());
    g_pool.store(pool, std::memory_order_release);
    return pool;
}

#if !defined(_WIN32)
// Joins the workers when the library is unloaded (dlclose, or the end of the
// process): no thread may run the library's code once it is unmapped. Calls
// after this (from a host's own static destructors) run on the calling
// thread.
struct PoolCloser {
    ~PoolCloser() {
        g_unloaded.store(true);
        delete g_pool.exchange(nullptr);
    }
} g_poolCloser;
#endif

}  // namespace

void ParallelChunks(std::size_t count, int32_t threads, std::size_t grain,
                    ChunkWork work) noexcept {
    if (threads == 1 || count < 2 * kMinChunk) {
        work(0, count);
        return;
    }
    // Threads wanted, before the pool says how many it has; items [0, first)
    // are already done (the timed ones of a measured grain).
    std::size_t n, first = 0;
    if (threads > 1) {
        n = std::min(static_cast<std::size_t>(threads), count / kMinChunk);
    } else if (grain != kGrainMeasured) {
        n = count / std::max(grain, kMinChunk);
    } else {
        constexpr std::size_t kTimed = 16;
        const auto start = std::chrono::steady_clock::now();
        work(0, kTimed);
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count();
        first = kTimed;
        const double wanted = ns / kTimed * static_cast<double>(count - first) / kThreadWorkNs;
        // Guarded conversion: no more than the largest pool (NaN included).
        n = wanted < kMaxPoolThreads ? static_cast<std::size_t>(wanted) : kMaxPoolThreads;
        n = std::min(n, (count - first) / kMinChunk);
    }
    Pool *pool = n > 1 ? SharedPool() : nullptr;
    if (pool != nullptr) n = std::min(n, pool->Threads());
    const std::size_t rest = count - first;
    const auto shifted = [&work, first](std::size_t b, std::size_t e) {
        work(first + b, first + e);
    };
    if (n <= 1) {
        shifted(0, rest);
        return;
    }
    // About sixteen contiguous chunks per thread, handed out in order to
    // whichever thread is free: a thread that the system delays (another
    // process on its core) holds up only the chunk it is working on, not a
    // whole share of the batch.
    const std::size_t chunk = std::max(kMinChunk, (rest / (n * 16) + 63) / 64 * 64);
    if (!pool->Run(ChunkWork(shifted), rest, chunk, n - 1)) shifted(0, rest);
}

}  // namespace batch
}  // namespace tintora
