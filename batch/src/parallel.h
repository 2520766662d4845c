// Splits [0, count) into contiguous chunks that a few threads share out.
#ifndef TINTORA_BATCH_PARALLEL_H
#define TINTORA_BATCH_PARALLEL_H

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tintora {
namespace batch {

// Runs work(begin, end) over count items on up to `threads` threads (0 or
// less: one per hardware thread; 1: the calling thread only, in one call).
// The ranges are contiguous, disjoint, in increasing order per thread and
// cover [0, count); each thread takes the next free chunk when it has
// finished one. A thread that cannot be started leaves its chunks to the
// calling thread and the threads already running, so the work is always done
// completely. Every thread it starts computes behind a floating-point
// firewall of its own, since a new thread inherits the caller's environment.
// May throw std::bad_alloc before any work is done, never after.
void ParallelChunks(std::size_t count, int32_t threads,
                    const std::function<void(std::size_t, std::size_t)> &work);

}  // namespace batch
}  // namespace tintora

#endif
