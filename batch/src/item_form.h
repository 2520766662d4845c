// The batch form of an export, generated from the export itself and one role
// per argument: which arguments are per-item arrays (one block of K elements
// per item), which are per-call parameters given to every item, and which
// per-call indices the batch checks before it starts.
//
// The batch entry point takes, in this order: the per-item inputs in the
// export's order, count, the per-call parameters in the export's order, the
// per-item outputs in the export's order, results and threads. Each item is
// one call of the export on its own blocks, so results and outputs are the
// export's by construction, failing items included (their outputs are left as
// the export leaves them).
#ifndef TINTORA_BATCH_ITEM_FORM_H
#define TINTORA_BATCH_ITEM_FORM_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "frame/fp_firewall.h"
#include "parallel.h"
#include "tintora.h"

namespace tintora {
namespace batch {

// ---- Roles of the export's arguments ---------------------------------------

template <std::size_t K>
struct Item {};  // count * K elements, required
template <std::size_t K>
struct OptionalItem {};  // count * K elements, or null: every item gets null
struct ItemValue {};     // a by-value argument taken from an array of count values
struct Param {};         // one value (or one array) for every item, passed as given
template <int32_t Lowest, int32_t Highest>
struct Index {};  // a per-call index that the batch rejects outside [Lowest, Highest]

using IlluminantIndex = Index<0, TINTORA_NUM_ILLUMINANT_OBSERVERS - 1>;
using StatusIndex = Index<0, TINTORA_NUM_STATUSES - 1>;

// What the export's return value is to the caller.
enum class Returns {
    Status,  // 1 or 0: results may be null
    Value,   // a response, flag or position: results is the answer, required
};

// Groups in the order of the batch arguments (count stands between the
// inputs and the parameters).
enum Group { kInputs = 0, kParams = 2, kOutputs = 3 };

template <class T>
bool IsAlignedFor(const T *p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(T) == 0;
}

template <class ExportArg, class Role>
struct ArgOf;

template <class A>
struct ArgOf<A, Param> {
    using Batch = A;
    static constexpr int kGroup = kParams;
    static constexpr std::size_t kItemBytes = 0;
    static bool Acceptable(A) { return true; }
    static A At(A value, std::size_t) { return value; }
};

template <class A, int32_t Lowest, int32_t Highest>
struct ArgOf<A, Index<Lowest, Highest>> : ArgOf<A, Param> {
    static_assert(std::is_same<A, int32_t>::value, "an index is an int32_t");
    static bool Acceptable(A v) { return v >= Lowest && v <= Highest; }
};

template <class T, std::size_t K, bool Optional>
struct PointerItem {
    using Batch = T *;
    static constexpr int kGroup = std::is_const<T>::value ? kInputs : kOutputs;
    static constexpr std::size_t kItemBytes = K * sizeof(T);
    // A block is read through T pointers by the export, so the base must be
    // aligned for T; then every block is.
    static bool Acceptable(T *base) { return base == nullptr ? Optional : IsAlignedFor<T>(base); }
    static T *At(T *base, std::size_t n) { return base == nullptr ? nullptr : base + n * K; }
};

template <class T, std::size_t K>
struct ArgOf<T *, Item<K>> : PointerItem<T, K, false> {};
template <class T, std::size_t K>
struct ArgOf<T *, OptionalItem<K>> : PointerItem<T, K, true> {};

template <class V>
struct ArgOf<V, ItemValue> {
    static_assert(std::is_arithmetic<V>::value, "per-item values are numbers");
    using Batch = const V *;
    static constexpr int kGroup = kInputs;
    static constexpr std::size_t kItemBytes = sizeof(V);
    static bool Acceptable(const V *base) { return base != nullptr && IsAlignedFor<V>(base); }
    static V At(const V *base, std::size_t n) { return base[n]; }
};

// The largest count whose per-item blocks of itemBytes each fit in the
// address space; a larger count would wrap the offsets.
constexpr std::size_t MaxCount(std::size_t itemBytes) {
    return itemBytes == 0 ? SIZE_MAX : static_cast<std::size_t>(PTRDIFF_MAX) / itemBytes;
}

// Runs chunk(begin, end) over [0, count) on the threads, with the default
// split's grain of the form's kind (parallel.h). Always 1: the work is done
// completely, on the calling thread when no other can help.
template <class Chunk>
int32_t ForEachChunk(std::size_t count, int32_t threads, std::size_t grain, const Chunk &chunk) {
    ParallelChunks(count, threads, grain, ChunkWork(chunk));
    return 1;
}

// Runs item(n) for every n in [0, count) and stores its return in results
// when there is one.
template <class ItemCall>
int32_t ForEachItem(std::size_t count, int32_t threads, int32_t *results, const ItemCall &item) {
    return ForEachChunk(count, threads, kGrainMeasured, [&](std::size_t begin, std::size_t end) {
        for (std::size_t n = begin; n < end; ++n) {
            const int32_t r = item(n);
            if (results != nullptr) results[n] = r;
        }
    });
}

template <class Signature>
struct ExportSignature;
template <class... A>
struct ExportSignature<int32_t(TINTORA_CALL *)(A...)> {
    using Args = std::tuple<A...>;
};

// Where each export argument stands among the batch arguments.
template <auto Export, class... Roles>
struct FormLayout {
    using ExportArgs = typename ExportSignature<decltype(Export)>::Args;
    static constexpr std::size_t kArgs = sizeof...(Roles);
    static_assert(std::tuple_size<ExportArgs>::value == kArgs, "one role per export argument");

    template <std::size_t I>
    using Arg =
        ArgOf<std::tuple_element_t<I, ExportArgs>, std::tuple_element_t<I, std::tuple<Roles...>>>;

    template <std::size_t... I>
    static constexpr std::array<int, kArgs> GroupsOf(std::index_sequence<I...>) {
        return {{Arg<I>::kGroup...}};
    }
    static constexpr std::array<int, kArgs> kGroups = GroupsOf(std::make_index_sequence<kArgs>());

    // Position of export argument i among the batch arguments.
    static constexpr std::size_t Position(std::size_t i) {
        std::size_t p = kGroups[i] >= kParams ? 1 : 0;  // count precedes parameters and outputs
        for (std::size_t j = 0; j < kArgs; ++j) {
            if (kGroups[j] < kGroups[i] || (kGroups[j] == kGroups[i] && j < i)) ++p;
        }
        return p;
    }
    static constexpr std::size_t CountPosition() {
        std::size_t p = 0;
        for (int g : kGroups) p += g == kInputs ? 1 : 0;
        return p;
    }
    static constexpr std::size_t kResultsPosition = kArgs + 1;
    static constexpr std::size_t kThreadsPosition = kArgs + 2;
};

template <auto Export, Returns R, class... Roles>
class Form : FormLayout<Export, Roles...> {
    using Layout = FormLayout<Export, Roles...>;
    using Layout::CountPosition;
    using Layout::kArgs;
    using Layout::Position;
    template <std::size_t I>
    using Arg = typename Layout::template Arg<I>;

    template <class Batch, std::size_t... I>
    static int32_t RunOn(const Batch &b, std::index_sequence<I...>) {
        static_assert((std::is_same<std::tuple_element_t<Position(I), Batch>,
                                    typename Arg<I>::Batch>::value &&
                       ...),
                      "batch arguments out of the order inputs, count, parameters, outputs");
        static_assert(std::is_same<std::tuple_element_t<CountPosition(), Batch>, size_t>::value &&
                          std::is_same<std::tuple_element_t<kArgs + 1, Batch>, int32_t *>::value &&
                          std::is_same<std::tuple_element_t<kArgs + 2, Batch>, int32_t>::value,
                      "count, results and threads where they belong");
        const std::size_t count = std::get<CountPosition()>(b);
        int32_t *results = std::get<kArgs + 1>(b);
        const int32_t threads = std::get<kArgs + 2>(b);
        const bool acceptable =
            (Arg<I>::Acceptable(std::get<Position(I)>(b)) && ...) &&
            ((count <= MaxCount(Arg<I>::kItemBytes)) && ...) &&
            (results != nullptr ? IsAlignedFor<int32_t>(results) : R == Returns::Status);
        if (!acceptable) return 0;
        return ForEachItem(count, threads, results, [&b](std::size_t n) {
            return Export(Arg<I>::At(std::get<Position(I)>(b), n)...);
        });
    }

  public:
    template <class... B>
    static int32_t Run(B... batchArgs) {
        static_assert(sizeof...(B) == kArgs + 3, "the export's arguments, count, results, threads");
        tintora::FpFirewall firewall;
        return RunOn(std::tuple<B...>(batchArgs...), std::make_index_sequence<kArgs>());
    }
};

}  // namespace batch
}  // namespace tintora

#endif
