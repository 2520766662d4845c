// Every batch form against its export, item by item: one table over all
// entry points (the generated forms from their own table, the kernel forms
// by hand), each run on random and hostile items at 1, 3 and all threads and
// over the per-call indices in and out of range. The per-item results must
// equal the export's returns and every output byte must be what the export
// writes into the same starting bytes, failing items included; a batch that
// refuses a per-call index must write nothing, and the export must fail on
// every item with that index.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "batch_form_table.h"
#include "item_form.h"
#include "reliability/call_frame.h"
#include "reliability/export_catalog.h"
#include "tintora.h"
#include "tintora_batch.h"

namespace {

using namespace tintora::batch;

constexpr unsigned char kUnwritten = 0xA5;

using batch_table::Adjust;
using batch_table::Case;
using batch_table::Fill;
using batch_table::Values;

// One per-item array: count blocks of k elements of T (bytes, to compare).
struct Block {
    std::vector<unsigned char> bytes;
    std::size_t k = 0;
};

// Count of items: past several chunks of the thread split at 3 threads.
constexpr std::size_t kCount = 1031;

// Values of a per-call parameter to try: the catalogue's baseline, and for an
// index its ends and one step outside each.
template <class A, class Role>
std::vector<A> ParamValues(const catalog::Arg &arg, const catalog::Slot &baseline) {
    if constexpr (std::is_same<A, int32_t>::value) {
        std::vector<int32_t> v{baseline.i};
        if constexpr (!std::is_same<Role, Param>::value) {
            const int32_t hi = std::is_same<Role, StatusIndex>::value
                                   ? TINTORA_NUM_STATUSES - 1
                                   : TINTORA_NUM_ILLUMINANT_OBSERVERS - 1;
            for (int32_t x : {0, hi, -1, hi + 1}) v.push_back(x);
        }
        return v;
    } else if constexpr (std::is_same<A, double>::value) {
        return {baseline.d};
    } else {
        static_assert(std::is_pointer<A>::value, "parameters are numbers or pointers");
        // A shared pointer (reference, substrate, weights): the baseline, and
        // null where the export takes null.
        if (arg.kind == catalog::Kind::SpectrumInOptional)
            return {static_cast<A>(baseline.p), nullptr};
        return {static_cast<A>(baseline.p)};
    }
}

template <auto Batch, auto Export, Returns R, class... Roles>
class FormCheck {
    using Layout = FormLayout<Export, Roles...>;
    static constexpr std::size_t kArgs = Layout::kArgs;
    template <std::size_t I>
    using Arg = typename Layout::template Arg<I>;
    template <std::size_t I>
    using ExportArg = std::tuple_element_t<I, typename Layout::ExportArgs>;
    template <std::size_t I>
    using Role = std::tuple_element_t<I, std::tuple<Roles...>>;

    template <std::size_t I>
    static constexpr bool IsItem() {
        return Arg<I>::kGroup != kParams;
    }
    template <std::size_t I>
    static constexpr bool IsOutput() {
        return Arg<I>::kGroup == kOutputs;
    }
    template <std::size_t I>
    using Element =
        std::remove_const_t<std::conditional_t<std::is_pointer<ExportArg<I>>::value,
                                               std::remove_pointer_t<ExportArg<I>>, ExportArg<I>>>;
    template <std::size_t I>
    static constexpr std::size_t PerItem() {
        return Arg<I>::kItemBytes / sizeof(Element<I>);
    }

  public:
    static void Run(const char *name, Adjust adjust) {
        const catalog::Export *e = catalog::Find(name);
        ASSERT_NE(e, nullptr) << name;
        catalog::CallFrame frame(*e);
        Values values(static_cast<uint32_t>(std::hash<std::string>()(name)));
        std::array<Block, kArgs> items;
        FillItems(items, values, std::make_index_sequence<kArgs>());
        if (adjust != nullptr) {
            std::vector<unsigned char> blocks[kArgs];
            for (std::size_t i = 0; i < kArgs; ++i) blocks[i] = items[i].bytes;
            adjust(blocks);
            for (std::size_t i = 0; i < kArgs; ++i) items[i].bytes = blocks[i];
        }
        args_ = &e->args;
        std::array<catalog::Slot, kArgs> params{};
        for (std::size_t i = 0; i < kArgs; ++i) params[i] = frame.slots()[i];
        Sweep<0>(name, items, params);
    }

  private:
    template <std::size_t... I>
    static void FillItems(std::array<Block, kArgs> &items, Values &v, std::index_sequence<I...>) {
        (FillItem<I>(items[I], v), ...);
        // Every seventh item repeats its first input block in the other
        // inputs of the same shape: identical pairs (a zero difference).
        MakePairs<I...>(items);
    }
    template <std::size_t I>
    static void FillItem(Block &b, Values &v) {
        if constexpr (IsItem<I>()) {
            using T = Element<I>;
            b.k = PerItem<I>();
            b.bytes.assign(kCount * b.k * sizeof(T), kUnwritten);
            if constexpr (!IsOutput<I>()) {
                T *p = reinterpret_cast<T *>(b.bytes.data());
                Fill(p, kCount * b.k, b.k, v);
                // Some measured-like spectra among the random ones, and
                // triples with every pair of hostile values in a* and b*
                // (where two NaNs of different signs meet, the order of an
                // addition shows in the result's sign).
                if constexpr (std::is_same<T, double>::value) {
                    if (b.k == 3) {
                        const std::size_t h = std::size(Values::kHostile);
                        for (std::size_t n = 0; n < h * h; ++n) {
                            p[n * 3 + 0] = Values::kHostile[(n * 7 + I) % h];
                            p[n * 3 + 1] = Values::kHostile[(n + I * 5) % h];
                            p[n * 3 + 2] = Values::kHostile[(n / h) % h];
                        }
                    }
                    if (b.k == TINTORA_NUM_WAVELENGTHS) {
                        for (std::size_t n = 1; n < kCount; n += 5) {
                            std::memcpy(p + n * b.k, catalog::BaselineSpectrum(static_cast<int>(n)),
                                        sizeof(double) * b.k);
                        }
                    }
                }
            }
        }
    }
    template <std::size_t... I>
    static void MakePairs(std::array<Block, kArgs> &items) {
        int first = -1;
        const bool inputs[] = {(IsItem<I>() && !IsOutput<I>())...};
        for (std::size_t i = 0; i < kArgs; ++i) {
            if (!inputs[i]) continue;
            if (first < 0) {
                first = static_cast<int>(i);
                continue;
            }
            Block &a = items[static_cast<std::size_t>(first)], &b = items[i];
            if (a.k != b.k || a.bytes.size() != b.bytes.size()) continue;
            const std::size_t stride = a.bytes.size() / kCount;
            for (std::size_t n = 0; n < kCount; n += 7) {
                std::memcpy(&b.bytes[n * stride], &a.bytes[n * stride], stride);
            }
        }
    }

    // Tries every value of parameter P (and the values of the later ones
    // for each), then runs the comparison.
    template <std::size_t P>
    static void Sweep(const char *name, const std::array<Block, kArgs> &items,
                      std::array<catalog::Slot, kArgs> params) {
        if constexpr (P == kArgs) {
            Compare(name, items, params, std::make_index_sequence<kArgs>());
        } else if constexpr (IsItem<P>()) {
            Sweep<P + 1>(name, items, params);
        } else {
            for (ExportArg<P> v : ParamValues<ExportArg<P>, Role<P>>((*args_)[P], params[P])) {
                std::array<catalog::Slot, kArgs> p = params;
                Store(p[P], v);
                Sweep<P + 1>(name, items, p);
            }
        }
    }
    template <class A>
    static void Store(catalog::Slot &s, A v) {
        if constexpr (std::is_same<A, int32_t>::value) {
            s.i = v;
        } else if constexpr (std::is_same<A, double>::value) {
            s.d = v;
        } else {
            s.p = const_cast<void *>(static_cast<const void *>(v));
        }
    }

    // The export's argument I for item n, from the blocks or the parameter.
    template <std::size_t I>
    static ExportArg<I> ItemArg(std::array<Block, kArgs> &blocks,
                                const std::array<catalog::Slot, kArgs> &params, std::size_t n) {
        if constexpr (!IsItem<I>()) {
            return catalog::FromSlot<ExportArg<I>>(params[I]);
        } else {
            auto *base = reinterpret_cast<Element<I> *>(blocks[I].bytes.data());
            if constexpr (std::is_pointer<ExportArg<I>>::value) {
                return base + n * blocks[I].k;
            } else {
                return base[n];
            }
        }
    }
    // The batch's argument for export argument I.
    template <std::size_t I>
    static typename Arg<I>::Batch BatchArg(std::array<Block, kArgs> &blocks,
                                           const std::array<catalog::Slot, kArgs> &params) {
        if constexpr (!IsItem<I>()) {
            return catalog::FromSlot<ExportArg<I>>(params[I]);
        } else {
            return reinterpret_cast<typename Arg<I>::Batch>(blocks[I].bytes.data());
        }
    }

    template <std::size_t... I>
    static void Compare(const char *name, const std::array<Block, kArgs> &items,
                        const std::array<catalog::Slot, kArgs> &params, std::index_sequence<I...>) {
        std::array<Block, kArgs> expected = items;
        std::vector<int32_t> expectedResults(kCount);
        for (std::size_t n = 0; n < kCount; ++n) {
            expectedResults[n] = static_cast<int32_t>(Export(ItemArg<I>(expected, params, n)...));
        }
        for (int32_t threads : {1, 3, 0}) {
            std::array<Block, kArgs> got = items;
            std::vector<int32_t> results(kCount, -7);
            // Batch arguments in the batch's order: each export argument at
            // its position, then count, results, threads.
            using BatchTuple = typename FunctionArgs<decltype(Batch)>::Tuple;
            BatchTuple batch;
            ((std::get<Layout::Position(I)>(batch) = BatchArg<I>(got, params)), ...);
            std::get<Layout::CountPosition()>(batch) = kCount;
            std::get<Layout::kResultsPosition>(batch) = results.data();
            std::get<Layout::kThreadsPosition>(batch) = threads;
            const int32_t accepted = std::apply(Batch, batch);
            const std::string where = std::string(name) + " threads " + std::to_string(threads) +
                                      " parameters" + Describe(params);
            if (!accepted) {
                // Only a per-call index the export rejects for every item.
                for (std::size_t n = 0; n < kCount; ++n) {
                    ASSERT_EQ(expectedResults[n], 0) << where << " item " << n;
                }
                for (std::size_t i = 0; i < kArgs; ++i) {
                    ASSERT_EQ(got[i].bytes, items[i].bytes) << where << ": wrote after refusing";
                    ASSERT_EQ(expected[i].bytes, items[i].bytes) << where << ": export wrote";
                }
                ASSERT_EQ(results, std::vector<int32_t>(kCount, -7)) << where;
                continue;
            }
            for (std::size_t n = 0; n < kCount; ++n) {
                ASSERT_EQ(results[n], expectedResults[n]) << where << " item " << n;
            }
            for (std::size_t i = 0; i < kArgs; ++i) {
                if (got[i].bytes == expected[i].bytes) continue;
                const std::size_t stride = got[i].bytes.size() / kCount;
                for (std::size_t n = 0; n < kCount; ++n) {
                    ASSERT_EQ(0, std::memcmp(&got[i].bytes[n * stride],
                                             &expected[i].bytes[n * stride], stride))
                        << where << ": argument " << i << " of item " << n;
                }
            }
        }
    }
    static std::string Describe(const std::array<catalog::Slot, kArgs> &params) {
        std::string s;
        for (std::size_t i = 0; i < kArgs; ++i) s += " " + std::to_string(params[i].i);
        return s;
    }
    static inline const std::vector<catalog::Arg> *args_ = nullptr;

    template <class F>
    struct FunctionArgs;
    template <class... B>
    struct FunctionArgs<int32_t (*)(B...)> {
        using Tuple = std::tuple<B...>;
    };
};

// The batch forms' table, shared with the floating-point environment test.
const std::vector<Case> &Cases() { return batch_table::FormTable<FormCheck>(); }

const Case &Named(const char *name) {
    for (const Case &c : Cases()) {
        if (std::strcmp(c.name, name) == 0) return c;
    }
    throw std::invalid_argument(name);
}

class EveryForm : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryForm, MatchesTheExportItemByItem) {
    const Case &c = Cases()[GetParam()];
    catalog::ResetConstantFamilies();
    c.check(c.name, c.adjust);
}

// The kernels of pairs and density sets under every instruction set (an unavailable one falls
// back, and the bits must not change with it).
TEST(PairKernels, MatchTheExportsUnderEveryInstructionSet) {
    for (int32_t isa : {TINTORA_BATCH_ISA_SCALAR, TINTORA_BATCH_ISA_SSE2, TINTORA_BATCH_ISA_AVX2}) {
        ASSERT_NE(TintoraBatchSetIsa(isa), 0);
        for (const char *name : {"LabToDElab", "LabToDE2000", "ReflToDensities"}) {
            SCOPED_TRACE(std::string(name) + " isa " + std::to_string(isa));
            Named(name).check(name, nullptr);
        }
    }
    TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryForm, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return std::string(Cases()[info.param].name);
                         });

TEST(EveryFormTable, CoversEveryMappingExport) {
    // All exports but the setters, the count getters and the void
    // accessors, plus the three colour forms of the first batch interface.
    std::size_t mapping = 0;
    for (const catalog::Export &e : catalog::Exports()) {
        const bool counts = std::string(e.name).rfind("GetNum", 0) == 0;
        if (!e.setter && !counts && e.result != catalog::ResultKind::None) ++mapping;
    }
    EXPECT_EQ(Cases().size() + 3, mapping);
}

}  // namespace
