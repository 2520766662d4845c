// The chromatic test and the process-wide achromatic constants.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "difference/difference_test_spectra.h"
#include "difference/is_chromatic.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using difference_test::Band;
using tintora_test::Flat;

int32_t ChromaticLCH(double lightness, double chroma) {
    const double lch[3] = {lightness, chroma, 123.0};
    return IsChromaticLCH(lch);
}

// Every test that changes the constants runs in this fixture, which restores
// the load-time values (including the built-in slope, which no call of the
// setter reproduces), so the order of the tests does not matter.
class AChromaticConstantsTest : public ::testing::Test {
  protected:
    tintora::AchromaticConstants saved;
    void SetUp() override { saved = tintora::g_achromaticConstants; }
    void TearDown() override { tintora::g_achromaticConstants = saved; }

    static void Set(double l1, double l2, double c1, double c2) {
        SetAChromaticConstants(&l1, &l2, &c1, &c2);
    }
    static void ExpectStored(double l1, double l2, double c1, double c2) {
        double v[4] = {-1.0, -1.0, -1.0, -1.0};
        GetAChromaticConstants(&v[0], &v[1], &v[2], &v[3]);
        EXPECT_EQ(v[0], l1);
        EXPECT_EQ(v[1], l2);
        EXPECT_EQ(v[2], c1);
        EXPECT_EQ(v[3], c2);
    }
};

TEST_F(AChromaticConstantsTest, LoadValues) {
    ExpectStored(84.0, 14.0, 3.0, 11.0);
    EXPECT_EQ(tintora::g_achromaticConstants.chromaSlope, -0.11428571428571);
    EXPECT_EQ(tintora::g_achromaticConstants.chromaIntercept, 12.6);
}

TEST_F(AChromaticConstantsTest, DefaultLimitLine) {
    struct Case {
        double lightness;
        double chroma;
        int32_t chromatic;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {50.0, 6.8, 0},  {50.0, 7.0, 1},                        // limit about 6.8857
        {84.0, 3.0, 0},  {84.0, 3.0001, 1},                     // on the line: achromatic
        {0.0, 12.6, 0},  {0.0, std::nextafter(12.6, 13.0), 1},  // exactly the intercept
        {100.0, 1.1, 0}, {100.0, 1.2, 1},
        {nan, 0.0, 1},   {50.0, nan, 1},  // unordered: chromatic
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChromaticLCH(c.lightness, c.chroma), c.chromatic)
            << c.lightness << " " << c.chroma;
        EXPECT_EQ(tintora::ExceedsAchromaticLimit(c.lightness, c.chroma), c.chromatic == 1);
    }
    EXPECT_EQ(IsChromaticLCH(nullptr), 0);
}

// Setting the default points computes -8/70, which differs from the built-in
// 14-decimal slope in the 15th decimal. Far out on the line that shows:
// at L* 1e15 the two limits are about 4.3 apart.
TEST_F(AChromaticConstantsTest, SetterComputesTheSlope) {
    const double probe = -114285714285699.0;
    EXPECT_EQ(ChromaticLCH(1e15, probe), 0);
    Set(84.0, 14.0, 3.0, 11.0);
    EXPECT_EQ(tintora::g_achromaticConstants.chromaSlope, (11.0 - 3.0) / (14.0 - 84.0));
    EXPECT_NE(tintora::g_achromaticConstants.chromaSlope, -0.11428571428571);
    EXPECT_EQ(ChromaticLCH(1e15, probe), 1);
    EXPECT_EQ(ChromaticLCH(50.0, 6.8), 0);
    EXPECT_EQ(ChromaticLCH(50.0, 7.0), 1);
}

TEST_F(AChromaticConstantsTest, ZeroLimitEverywhere) {
    Set(100.0, 0.0, 0.0, 0.0);
    ExpectStored(100.0, 0.0, 0.0, 0.0);
    for (double lightness : {0.0, 50.0, 100.0}) {
        EXPECT_EQ(ChromaticLCH(lightness, 0.0), 0);
        EXPECT_EQ(ChromaticLCH(lightness, 1e-9), 1);
    }
}

TEST_F(AChromaticConstantsTest, PointOrderDoesNotMatter) {
    Set(20.0, 80.0, 10.0, 4.0);
    const int32_t below = ChromaticLCH(50.0, 6.9);
    const int32_t above = ChromaticLCH(50.0, 7.1);
    Set(80.0, 20.0, 4.0, 10.0);
    EXPECT_EQ(ChromaticLCH(50.0, 6.9), below);
    EXPECT_EQ(ChromaticLCH(50.0, 7.1), above);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
}

// Equal lightnesses define no line; null pointers leave nothing to copy.
// Either way the stored and the derived values stay.
TEST_F(AChromaticConstantsTest, RejectedSettingsChangeNothing) {
    Set(60.0, 20.0, 2.0, 10.0);
    const tintora::AchromaticConstants before = tintora::g_achromaticConstants;
    double l1 = 50.0, l2 = 50.0, c1 = 1.0, c2 = 2.0;
    SetAChromaticConstants(&l1, &l2, &c1, &c2);
    l2 = 40.0;
    SetAChromaticConstants(nullptr, &l2, &c1, &c2);
    SetAChromaticConstants(&l1, nullptr, &c1, &c2);
    SetAChromaticConstants(&l1, &l2, nullptr, &c2);
    SetAChromaticConstants(&l1, &l2, &c1, nullptr);

    const tintora::AchromaticConstants &now = tintora::g_achromaticConstants;
    EXPECT_EQ(now.lightness1, before.lightness1);
    EXPECT_EQ(now.lightness2, before.lightness2);
    EXPECT_EQ(now.chroma1, before.chroma1);
    EXPECT_EQ(now.chroma2, before.chroma2);
    EXPECT_EQ(now.chromaSlope, before.chromaSlope);
    EXPECT_EQ(now.chromaIntercept, before.chromaIntercept);
}

TEST_F(AChromaticConstantsTest, GetterSkipsNullPointers) {
    for (int skipped = 0; skipped < 4; ++skipped) {
        double v[4] = {-1.0, -1.0, -1.0, -1.0};
        double *p[4] = {&v[0], &v[1], &v[2], &v[3]};
        p[skipped] = nullptr;
        GetAChromaticConstants(p[0], p[1], p[2], p[3]);
        const double expected[4] = {84.0, 14.0, 3.0, 11.0};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], i == skipped ? -1.0 : expected[i]);
    }
    GetAChromaticConstants(nullptr, nullptr, nullptr, nullptr);
}

// ---- Spectra -----------------------------------------------------------------

TEST(IsChromatic, GreyIsAchromaticAndAColourChromatic) {
    const auto grey = Flat(50.0);
    const auto green = Band(520.0);
    EXPECT_EQ(IsChromatic(grey.data(), 7), 0);
    EXPECT_EQ(IsChromatic(green.data(), 7), 1);
}

// Only the low eight bits select the index: 256 is 0 and 263 is 7, while 18
// and a null sample fail.
TEST(IsChromatic, IndexUsesTheLowEightBits) {
    const auto green = Band(520.0);
    EXPECT_EQ(IsChromatic(green.data(), 256), 1);
    EXPECT_EQ(IsChromatic(green.data(), 263), 1);
    EXPECT_EQ(IsChromatic(green.data(), 18), 0);
    EXPECT_EQ(IsChromatic(green.data(), 18 + 256), 0);
    EXPECT_EQ(IsChromatic(green.data(), -1), 0);
    EXPECT_EQ(IsChromatic(nullptr, 7), 0);
}

}  // namespace
