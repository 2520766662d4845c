// Many threads calling every export that is not a setter, on input arrays
// they all share, must get exactly the single-threaded results. Built with
// ThreadSanitizer this also proves that no export writes shared state: the
// library takes no locks, so any such write would be a data race.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "../call_frame.h"
#include "../export_catalog.h"

namespace {

using catalog::CallFrame;
using catalog::Export;
using catalog::Slot;

struct Expected {
    const CallFrame *frame;  // shared inputs
    int64_t result;
    std::vector<unsigned char> outputs;
};

// Calls the export with the frame's (shared) inputs and private outputs.
bool CallMatches(const Expected &x, std::vector<unsigned char> &scratch) {
    const Export &e = x.frame->exported();
    std::vector<Slot> slots = x.frame->slots();
    std::vector<std::unique_ptr<unsigned char[]>> own;
    std::size_t offset = 0;
    scratch.assign(x.outputs.size(), catalog::kSentinel);
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        if (!catalog::IsOutput(e.args[i].kind)) continue;
        const std::size_t n = x.frame->BufferSize(i);
        own.emplace_back(new unsigned char[n ? n : 1]);
        std::memset(own.back().get(), catalog::kSentinel, n);
        slots[i].p = own.back().get();
    }
    const int64_t result = e.invoke(slots.data());
    std::size_t k = 0;
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        if (!catalog::IsOutput(e.args[i].kind)) continue;
        const std::size_t n = x.frame->BufferSize(i);
        std::memcpy(scratch.data() + offset, own[k++].get(), n);
        offset += n;
    }
    return result == x.result && scratch == x.outputs;
}

TEST(Concurrency, EightThreadsReproduceTheSingleThreadedResultsBitForBit) {
    std::vector<std::unique_ptr<CallFrame>> frames;
    std::vector<Expected> expected;
    for (const Export &e : catalog::Exports()) {
        if (e.setter) continue;
        frames.emplace_back(new CallFrame(e));
        CallFrame &f = *frames.back();
        f.ArmOutputs();
        const int64_t r = f.Call();
        expected.push_back(Expected{&f, r, f.OutputBytes()});
    }
    ASSERT_EQ(expected.size(), 82u);

    constexpr int kThreads = 8;
    constexpr int kRounds = 20;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<unsigned char> scratch;
            for (int round = 0; round < kRounds; ++round) {
                // Each thread walks the exports from its own starting point so
                // that different exports overlap in time.
                for (std::size_t j = 0; j < expected.size(); ++j) {
                    const Expected &x =
                        expected[(j + static_cast<std::size_t>(t) * 11) % expected.size()];
                    if (!CallMatches(x, scratch)) ++mismatches[t];
                }
            }
        });
    }
    for (std::thread &th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
