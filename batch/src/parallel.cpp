#include "parallel.h"

#include <system_error>
#include <thread>
#include <vector>

namespace tintora {
namespace batch {

void ParallelChunks(std::size_t count, int32_t threads,
                    const std::function<void(std::size_t, std::size_t)> &work) {
    std::size_t n = threads > 0 ? static_cast<std::size_t>(threads)
                                : std::max(1u, std::thread::hardware_concurrency());
    // Chunks below a few hundred spectra cost more to hand out than to compute.
    constexpr std::size_t kMinChunk = 256;
    if (n > 1 && count / n < kMinChunk) n = std::max<std::size_t>(1, count / kMinChunk);
    if (n <= 1 || count == 0) {
        work(0, count);
        return;
    }
    std::vector<std::thread> pool;
    pool.reserve(n - 1);
    std::vector<std::pair<std::size_t, std::size_t>> leftover;
    const std::size_t chunk = count / n, extra = count % n;
    std::size_t begin = 0;
    for (std::size_t t = 0; t < n; ++t) {
        const std::size_t end = begin + chunk + (t < extra ? 1 : 0);
        if (t + 1 == n) {
            leftover.emplace_back(begin, end);  // the calling thread's own chunk
        } else {
            try {
                pool.emplace_back(work, begin, end);
            } catch (const std::system_error &) {
                leftover.emplace_back(begin, end);
            }
        }
        begin = end;
    }
    for (const auto &range : leftover) work(range.first, range.second);
    for (std::thread &th : pool) th.join();
}

}  // namespace batch
}  // namespace tintora
