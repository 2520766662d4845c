// The export list is the single source of names, ordinals and stdcall
// argument sizes. These checks tie it to the public header at compile time
// and pin the ordinal layout that hosts bind to.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>

#include "tintora.h"

namespace {

// Bytes a 32-bit stdcall caller pushes for one argument: doubles take 8,
// pointers and 32-bit integers 4.
template <class T>
constexpr int StackBytes() {
    static_assert(std::is_pointer<T>::value || std::is_same<T, int32_t>::value ||
                      std::is_same<T, double>::value,
                  "exports take only pointers, 32-bit integers and doubles");
    return std::is_same<T, double>::value ? 8 : 4;
}

template <class R, class... A>
constexpr int ArgBytes(R (*)(A...)) {
    return (0 + ... + StackBytes<A>());
}

struct ExportEntry {
    const char *name;
    int ordinal;
    int listedBytes;
    int declaredBytes;
};

// decltype keeps the address unevaluated: the header's declaration is
// checked without linking the function.
#define TINTORA_EXPORT(name, ordinal, bytes) \
    {#name, ordinal, bytes, ArgBytes(static_cast<decltype(&name)>(nullptr))},
constexpr ExportEntry kExports[] = {
#include "frame/export_list.h"
};
#undef TINTORA_EXPORT

TEST(ExportList, HoldsEightySixUniqueNames) {
    std::set<std::string> names;
    for (const ExportEntry &e : kExports) names.insert(e.name);
    EXPECT_EQ(std::size(kExports), 86u);
    EXPECT_EQ(names.size(), 86u);
}

TEST(ExportList, OrdinalsFillFiftyToOneFortyFourExceptTheUnassigned) {
    const std::set<int> unassigned = {59, 63, 66, 68, 82, 99, 100, 101, 121};
    std::set<int> ordinals;
    for (const ExportEntry &e : kExports) {
        EXPECT_TRUE(ordinals.insert(e.ordinal).second) << "duplicate ordinal " << e.ordinal;
    }
    for (int o = 50; o <= 144; ++o) {
        EXPECT_EQ(ordinals.count(o), unassigned.count(o) ? 0u : 1u) << "ordinal " << o;
    }
    EXPECT_EQ(*ordinals.begin(), 50);
    EXPECT_EQ(*ordinals.rbegin(), 144);
}

TEST(ExportList, StdcallSizesMatchTheHeader) {
    for (const ExportEntry &e : kExports) {
        EXPECT_EQ(e.listedBytes, e.declaredBytes) << e.name;
    }
}

TEST(ExportList, KnownOrdinals) {
    struct {
        const char *name;
        int ordinal;
    } const known[] = {{"ReflToXYZ", 50},       {"GetNumIlluminantObservers", 64},
                       {"LabToXYZ", 98},        {"LabToDE2000", 128},
                       {"IsChromaticLCH", 141}, {"EstimateReflsExForBestVisualColor", 144}};
    for (const auto &k : known) {
        bool found = false;
        for (const ExportEntry &e : kExports) {
            if (std::string(e.name) == k.name) {
                EXPECT_EQ(e.ordinal, k.ordinal) << k.name;
                found = true;
            }
        }
        EXPECT_TRUE(found) << k.name;
    }
}

TEST(SharedTypes, SpectralXPointIsAPackedTwelveByteEntry) {
    SpectralXPoint points[2];
    EXPECT_EQ(sizeof(SpectralXPoint), 12u);
    EXPECT_EQ(
        reinterpret_cast<const char *>(&points[1]) - reinterpret_cast<const char *>(&points[0]),
        12);
    EXPECT_EQ(offsetof(SpectralXPoint, wavelengthIndex), 8u);
    EXPECT_EQ(sizeof(PolWeights), 4 * sizeof(const double *));
}

}  // namespace
