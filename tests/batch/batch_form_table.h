// The one table of batch forms that the batch tests drive: the generated
// forms from batch/src/item_forms.def and, described alike, the forms with
// kernels or checks of their own. A test passes its check as a class
// template Check<Batch, Export, Returns, Roles...> with a static
// Run(name, adjust); FormTable<Check>() holds one row per form, so a new
// form reaches every test that uses the table. Also the random and hostile
// values the tests fill the items with.
#ifndef TINTORA_TESTS_BATCH_BATCH_FORM_TABLE_H
#define TINTORA_TESTS_BATCH_BATCH_FORM_TABLE_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "item_form.h"
#include "tintora.h"
#include "tintora_batch.h"

namespace batch_table {

// Inputs a form needs held to its documented range, given the per-item
// blocks (one byte vector per export argument).
using Adjust = void (*)(std::vector<unsigned char> *blocks);

struct Case {
    const char *name;  // the export's name; the batch form is TintoraBatch<name>
    void (*check)(const char *name, Adjust adjust);
    Adjust adjust;
};

// ChooseBPWavelen's items hold TINTORA_MAX_SPECTRALX_POINTS entries each: the
// point counts go from -1 to that (larger ones are refused, tested apart).
inline void PointCountsInRange(std::vector<unsigned char> *blocks) {
    std::vector<unsigned char> &counts = blocks[2];
    for (std::size_t n = 0; n * sizeof(int32_t) < counts.size(); ++n) {
        int32_t c;
        std::memcpy(&c, &counts[n * sizeof(int32_t)], sizeof c);
        c = static_cast<int32_t>((static_cast<uint32_t>(c) % 17u)) - 1;
        std::memcpy(&counts[n * sizeof(int32_t)], &c, sizeof c);
    }
}

template <template <auto, auto, tintora::batch::Returns, class...> class Check>
const std::vector<Case> &FormTable() {
    using namespace tintora::batch;
#define TINTORA_BATCH_CASE(Name, AdjustInputs, Result, ...)                                \
    Case{#Name, &Check<&::TintoraBatch##Name, &::Name, Returns::Result, __VA_ARGS__>::Run, \
         AdjustInputs},
#define TINTORA_BATCH_ITEM_FORM(Name, Params, Args, Result, ...) \
    TINTORA_BATCH_CASE(Name, nullptr, Result, __VA_ARGS__)
    static const std::vector<Case> cases = {
#include "item_forms.def"
        // The forms with kernels or checks of their own.
        // clang-format off
        TINTORA_BATCH_CASE(XYZToCIELab, nullptr, Status, Item<3>, IlluminantIndex, Item<3>)
        TINTORA_BATCH_CASE(XYZToCIELCH, nullptr, Status, Item<3>, IlluminantIndex, Item<3>)
        TINTORA_BATCH_CASE(ReflToDensities, nullptr, Status, Item<31>, Param, StatusIndex,
                           Item<TINTORA_NUM_RESPONSES>)
        TINTORA_BATCH_CASE(LabToDElab, nullptr, Status, Item<3>, Item<3>, Item<1>)
        TINTORA_BATCH_CASE(LabToDE2000, nullptr, Status, Item<3>, Item<3>, Param, Param, Item<1>)
        TINTORA_BATCH_CASE(ChooseBPWavelen, PointCountsInRange, Value, Item<31>,
                           Item<TINTORA_MAX_SPECTRALX_POINTS>, ItemValue)
        // clang-format on
    };
#undef TINTORA_BATCH_ITEM_FORM
#undef TINTORA_BATCH_CASE
    return cases;
}

// Random values of one element type, with hostile ones mixed in.
struct Values {
    std::mt19937 rng;
    explicit Values(uint32_t seed) : rng(seed) {}

    static constexpr double kHostile[] = {std::numeric_limits<double>::quiet_NaN(),
                                          -std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          0.0,
                                          -0.0,
                                          -3.5,
                                          1e300,
                                          -1e300,
                                          5e-324,
                                          1e-310,
                                          100.0};

    double Double(std::size_t k) {
        const int p = Pick(0, 99);
        if (p < 4) return kHostile[static_cast<std::size_t>(Pick(0, std::size(kHostile) - 1))];
        // A spectrum's sample in percent; a triple's component (L* a* b*
        // or XYZ, some negative); a density or target.
        if (k == TINTORA_NUM_WAVELENGTHS) return Uniform(0.0, 110.0);
        if (k == 3) return Uniform(-120.0, 120.0);
        return Uniform(-0.5, 3.0);
    }
    int32_t Int() {
        const int p = Pick(0, 99);
        if (p < 3) return p == 0 ? INT_MIN : p == 1 ? INT_MAX : -1;
        if (p < 60) return Pick(0, 9);  // statuses, responses
        return Pick(0, 100);            // tint percentages
    }
    SpectralXPoint Point() {
        SpectralXPoint pt;
        pt.density = Uniform(0.0, 2.0);
        pt.wavelengthIndex = Pick(-2, 33);
        return pt;
    }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }
};

template <class T>
void Fill(T *p, std::size_t n, std::size_t k, Values &v) {
    for (std::size_t i = 0; i < n; ++i) {
        if constexpr (std::is_same<T, double>::value) {
            p[i] = v.Double(k);
        } else if constexpr (std::is_same<T, int32_t>::value) {
            p[i] = v.Int();
        } else {
            static_assert(std::is_same<T, SpectralXPoint>::value, "unexpected element type");
            p[i] = v.Point();
        }
    }
}

}  // namespace batch_table

#endif
