// Runs the per-sample work of a chunk on all cores. The library's exports
// keep no state, so any number of threads may call them at once; each slice
// writes only its own part of the results.
#ifndef TINTORA_TOOL_PARALLEL_FOR_H
#define TINTORA_TOOL_PARALLEL_FOR_H

#include <cstddef>
#include <functional>

namespace tool {

// body(slice, begin, end) over SliceCount(count) contiguous slices of
// [0, count), in order of slice; the first exception a slice throws is
// rethrown here once all slices have ended.
void ParallelFor(size_t count, const std::function<void(size_t, size_t, size_t)> &body);

// Number of slices ParallelFor uses for a count.
size_t SliceCount(size_t count);

}  // namespace tool

#endif  // TINTORA_TOOL_PARALLEL_FOR_H
