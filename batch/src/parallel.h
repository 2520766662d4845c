// Splits [0, count) into contiguous chunks, one per thread.
#ifndef TINTORA_BATCH_PARALLEL_H
#define TINTORA_BATCH_PARALLEL_H

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tintora {
namespace batch {

// Runs work(begin, end) over count items on up to `threads` threads (0 or
// less: one per hardware thread; 1: the calling thread only). A thread that
// cannot be started leaves its chunk to the calling thread, so the work is
// always done completely.
void ParallelChunks(std::size_t count, int32_t threads,
                    const std::function<void(std::size_t, std::size_t)> &work);

}  // namespace batch
}  // namespace tintora

#endif
