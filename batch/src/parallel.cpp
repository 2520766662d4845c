// The batch library's thread pool: started by the first call that wants
// threads, then reused, so a call pays for waking its workers, not for
// creating them (about 50 us a thread on Linux, more than 10^4 spectra of
// XYZ take on one thread).
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(_WIN32)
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

// One call's items, shared by the calling thread and the workers that join.
struct Job {
    ChunkWork work;
    std::size_t count, chunk;
    std::size_t helpers;  // workers 1..helpers may join
    std::atomic<std::size_t> next{0};
    std::size_t joined = 0;  // workers inside RunChunks, under the pool's mutex

    Job(ChunkWork w, std::size_t n, std::size_t c, std::size_t h)
        : work(w), count(n), chunk(c), helpers(h) {}

    void RunChunks() {
        for (;;) {
            const std::size_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) return;
            work(begin, std::min(count, begin + chunk));
        }
    }
};

class Pool {
  public:
    // Starts threads - 1 workers (the calling thread is the other one); a
    // worker the system refuses leaves a smaller pool.
    explicit Pool(unsigned threads) {
        try {
            workers_.reserve(threads - 1);
            for (unsigned k = 1; k < threads; ++k) workers_.emplace_back(&Pool::Work, this, k);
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

    // Runs the job on the calling thread and up to job.helpers workers;
    // false, with nothing done, while another host thread's call has the
    // pool (that caller then computes alone: no call ever waits for
    // another's).
    bool Run(Job &job) {
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            ++generation_;
        }
        wake_.notify_all();
        job.RunChunks();
        // No worker joins once job_ is cleared; those inside finish their
        // chunks. Their writes are visible here through the mutex.
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = nullptr;
        done_.wait(lock, [&job] { return job.joined == 0; });
        return true;
    }

  private:
    void Work(std::size_t index) {
        std::unique_lock<std::mutex> lock(mutex_);
        unsigned long long seen = generation_;
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            Job *job = job_;
            if (job == nullptr || index > job->helpers) continue;
            ++job->joined;
            lock.unlock();
            {
                // The library's environment for every task, whatever the
                // thread inherited when it was created.
                tintora::FpFirewall firewall;
                job->RunChunks();
            }
            lock.lock();
            if (--job->joined == 0) done_.notify_all();
        }
    }

    std::mutex busy_;  // held by the one call that has the pool
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    Job *job_ = nullptr;
    unsigned long long generation_ = 0;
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
    // Threads wanted, before the pool says how many it has.
    std::size_t n;
    if (threads == 1 || count < 2 * kMinChunk) {
        n = 1;
    } else if (threads > 1) {
        n = std::min(static_cast<std::size_t>(threads), count / kMinChunk);
    } else {
        n = count / std::max(grain, kMinChunk);
    }
    Pool *pool = n > 1 ? SharedPool() : nullptr;
    if (pool != nullptr) n = std::min(n, pool->Threads());
    if (n <= 1) {
        work(0, count);
        return;
    }
    // About sixteen contiguous chunks per thread, handed out in order to
    // whichever thread is free: a thread that the system delays (another
    // process on its core) holds up only the chunk it is working on, not a
    // whole share of the batch.
    const std::size_t chunk = std::max(kMinChunk, (count / (n * 16) + 63) / 64 * 64);
    Job job(work, count, chunk, n - 1);
    if (!pool->Run(job)) work(0, count);
}

}  // namespace batch
}  // namespace tintora
