/*
 * Splits a range into nearly equal slices and runs each on its own thread, or on the calling
 * thread when one slice is enough. ParallelFor returns only after joining all of them, so the body
 * may refer to the caller's locals.
 */
#include "parallel_for.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tool {

namespace {

// Below this many samples a slice costs more to start than it saves.
constexpr size_t kMinSlice = 256;

}  // namespace

size_t SliceCount(size_t count) {
    size_t threads = std::thread::hardware_concurrency();
    if (threads == 0) threads = 1;
    // Rounded up, so 600 samples make 3 slices if there are that many cores.
    size_t slices = (count + kMinSlice - 1) / kMinSlice;
    return slices < threads ? (slices == 0 ? 1 : slices) : threads;
}

void ParallelFor(size_t count, const std::function<void(size_t, size_t, size_t)> &body) {
    size_t slices = SliceCount(count);
    if (slices <= 1) {
        body(0, 0, count);
        return;
    }
    std::exception_ptr failure;
    std::mutex failureLock;
    std::vector<std::thread> threads;
    for (size_t s = 0; s < slices; ++s) {
        // Neighbouring slices share a bound, leaving no gap or overlap: 1000 samples in 3 slices
        // split at 333 and 666.
        size_t begin = count * s / slices, end = count * (s + 1) / slices;
        threads.emplace_back([&, s, begin, end] {
            try {
                body(s, begin, end);
            } catch (...) {
                std::lock_guard<std::mutex> guard(failureLock);
                if (!failure) failure = std::current_exception();
            }
        });
    }
    for (std::thread &thread : threads) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tool
