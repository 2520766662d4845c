// Metamerism as a sum of differences and the DIN 6172 index.
#include <gtest/gtest.h>

#include <cmath>

#include "difference/difference_test_spectra.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using difference_test::Band;
using difference_test::RisingEdge;
using tintora_test::Flat;
using tintora_test::Spectrum;

using tintora_test::kSentinel;
constexpr int32_t kD65_10 = 7;
constexpr int32_t kA_2 = 0;
constexpr int32_t kF11_2 = 12;

struct IndexPair {
    int32_t first;
    int32_t second;
};
// Each pair holds two different indices, so the loops below always compare a real change of
// condition. The pair with 17 covers the top of the range, as 18 is refused in the last test.
const IndexPair kConditions[] = {{kD65_10, kA_2}, {kA_2, kF11_2}, {kF11_2, 17}, {1, 14}};

// Uses EXPECT, not ASSERT, because a fatal assertion cannot return from a function with a result.
// If the call fails without writing, the sentinel comes back and the caller's comparison fails
// too.
double MetamerismOf(const Spectrum &r1, const Spectrum &r2, IndexPair c) {
    double m = kSentinel;
    EXPECT_EQ(Metamerism(r1.data(), r2.data(), c.first, c.second, &m), 1);
    return m;
}

double Din6172Of(const Spectrum &r1, const Spectrum &r2, IndexPair c) {
    double m = kSentinel;
    EXPECT_EQ(ReflToDIN6172(r1.data(), r2.data(), c.first, c.second, &m), 1);
    return m;
}

TEST(MetamerismAndReflToDIN6172, IdenticalSpectraGiveZero) {
    const Spectrum s = Band(520.0);
    for (IndexPair c : kConditions) {
        EXPECT_EQ(MetamerismOf(s, s, c), 0.0);
        EXPECT_EQ(Din6172Of(s, s, c), 0.0);
    }
}

// One condition twice: the difference vector does not change, and the sum is
// twice the CIE 1976 difference under that condition.
TEST(MetamerismAndReflToDIN6172, SameConditionTwiceGivesTwiceDElabAndNoChange) {
    const Spectrum r1 = RisingEdge(580.0);
    const Spectrum r2 = RisingEdge(560.0);
    double lab1[3], lab2[3], de = 0.0;
    ASSERT_EQ(ReflToCIELAB(r1.data(), kD65_10, lab1), 1);
    ASSERT_EQ(ReflToCIELAB(r2.data(), kD65_10, lab2), 1);
    ASSERT_EQ(LabToDElab(lab2, lab1, &de), 1);
    // Without a clear difference between the spectra, the zero expected from the DIN index below
    // would prove nothing.
    ASSERT_GT(de, 1.0);

    // Exact equality is fair here: both addends are the same double, and doubling it does not
    // round.
    EXPECT_EQ(MetamerismOf(r1, r2, {kD65_10, kD65_10}), de + de);
    EXPECT_EQ(Din6172Of(r1, r2, {kD65_10, kD65_10}), 0.0);
}

// Swapping the spectra negates each component of both difference vectors, which squaring hides;
// swapping the conditions only reverses a sum or the sign of the change. Neither alters the
// rounding, so the results are compared exactly.
TEST(MetamerismAndReflToDIN6172, SwappingSpectraOrConditionsChangesNothing) {
    const Spectrum r1 = Band(500.0);
    const Spectrum r2 = RisingEdge(600.0);
    for (IndexPair c : kConditions) {
        const IndexPair swapped = {c.second, c.first};
        const double m = MetamerismOf(r1, r2, c);
        EXPECT_EQ(MetamerismOf(r2, r1, c), m);
        EXPECT_EQ(MetamerismOf(r1, r2, swapped), m);
        const double din = Din6172Of(r1, r2, c);
        EXPECT_EQ(Din6172Of(r2, r1, c), din);
        EXPECT_EQ(Din6172Of(r1, r2, swapped), din);
    }
}

// The DIN index is the length of the change of the difference vector: at most
// the sum of the two vectors' lengths, which is the other index.
TEST(ReflToDIN6172, IsTheChangeOfTheDifferenceVector) {
    const Spectrum r1 = Band(480.0);
    const Spectrum r2 = Flat(40.0);
    for (IndexPair c : kConditions) {
        double ref1[3], ref2[3], test1[3], test2[3];
        ReflToCIELAB(r1.data(), c.first, ref1);
        ReflToCIELAB(r2.data(), c.first, ref2);
        ReflToCIELAB(r1.data(), c.second, test1);
        ReflToCIELAB(r2.data(), c.second, test2);
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            // With L* differences of 5 under the first condition and 3 under the second, the
            // change is 2.
            const double change = (ref2[i] - ref1[i]) - (test2[i] - test1[i]);
            sum += change * change;
        }
        const double din = Din6172Of(r1, r2, c);
        EXPECT_NEAR(din, std::sqrt(sum), 1e-12);
        EXPECT_GT(din, 0.0);
        // This is the triangle inequality: difference vectors of lengths 3 and 4 can differ by 1
        // to 7, never by more than their sum.
        EXPECT_LE(din, MetamerismOf(r1, r2, c));
    }
}

TEST(MetamerismAndReflToDIN6172, InvalidArgumentsFailWithoutWriting) {
    const Spectrum s = Flat(50.0);
    const double *p = s.data();
    struct Case {
        const double *r1;
        const double *r2;
        int32_t i1;
        int32_t i2;
    };
    // Each case breaks one argument only, so no other check can account for the failure. 18 and -1
    // lie just outside the index range and are tried in both positions.
    const Case cases[] = {
        {nullptr, p, 0, 1}, {p, nullptr, 0, 1}, {p, p, 18, 1},
        {p, p, -1, 1},      {p, p, 0, 18},      {p, p, 0, -1},
    };
    for (const Case &c : cases) {
        // Both calls share this variable, so a write by either one shows in the final check.
        double m = kSentinel;
        EXPECT_EQ(Metamerism(c.r1, c.r2, c.i1, c.i2, &m), 0);
        EXPECT_EQ(ReflToDIN6172(c.r1, c.r2, c.i1, c.i2, &m), 0);
        EXPECT_EQ(m, kSentinel);
    }
    EXPECT_EQ(Metamerism(p, p, 0, 1, nullptr), 0);
    EXPECT_EQ(ReflToDIN6172(p, p, 0, 1, nullptr), 0);
}

}  // namespace
