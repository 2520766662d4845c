#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "frame/fp_firewall.h"

namespace tintora {
namespace batch {

void ParallelChunks(std::size_t count, int32_t threads,
                    const std::function<void(std::size_t, std::size_t)> &work) {
    std::size_t n = threads > 0 ? static_cast<std::size_t>(threads)
                                : std::max(1u, std::thread::hardware_concurrency());
    // Chunks below a few hundred items cost more to hand out than to compute.
    constexpr std::size_t kMinChunk = 256;
    if (n > 1 && count / n < kMinChunk) n = std::max<std::size_t>(1, count / kMinChunk);
    if (n <= 1 || count == 0) {
        work(0, count);
        return;
    }
    // About sixteen contiguous chunks per thread, handed out in order to
    // whichever thread is free: a thread that the system delays (another
    // process on its core) holds up only the chunk it is working on, not a
    // whole share of the batch.
    const std::size_t chunk = std::max(kMinChunk, (count / (n * 16) + 63) / 64 * 64);
    std::atomic<std::size_t> next{0};
    auto worker = [&]() {
        // Each thread has an environment of its own, which a new thread takes
        // from the system or from its creator depending on the platform.
        tintora::FpFirewall firewall;
        for (;;) {
            const std::size_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) return;
            work(begin, std::min(count, begin + chunk));
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(n - 1);  // the only allocation that may fail, before any work
    for (std::size_t t = 1; t < n; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (...) {
            // std::system_error when the system refuses a thread, bad_alloc
            // for its state: the threads already running and the calling
            // thread do the rest.
            break;
        }
    }
    worker();
    for (std::thread &th : pool) th.join();
}

}  // namespace batch
}  // namespace tintora
