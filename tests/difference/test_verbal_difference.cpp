// Words of the verbal colour difference: the choice of word per axis and hue
// sector, and the export's modes, buffers and validation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "difference/difference_test_spectra.h"
#include "difference/verbal_difference.h"
#include "frame/narrow.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using difference_test::RisingEdge;
using tintora_test::Flat;
using tintora_test::Spectrum;

constexpr int32_t kD65_10 = 7;

// ---- Choice of word ----------------------------------------------------------

TEST(AxisWord, ThresholdIsHalfAUnitInclusive) {
    const float justAbove = std::nextafter(0.5f, 1.0f);
    struct Case {
        float difference;
        const char *expected;
    };
    const Case cases[] = {
        {0.0f, "On Target"},   {0.5f, "On Target"},
        {-0.5f, "On Target"},  {justAbove, "Plus"},
        {-justAbove, "Minus"}, {40.0f, "Plus"},
        {-40.0f, "Minus"},     {std::numeric_limits<float>::infinity(), "Plus"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(tintora::AxisWord(c.difference, "Plus", "Minus"), c.expected) << c.difference;
    }
}

TEST(HueTurnWord, SectorsExcludeLowerAndIncludeUpperBound) {
    struct Case {
        float standardHue;
        float hueDifference;
        const char *expected;
    };
    const Case cases[] = {
        {30.0f, 0.5f, "On Target"},
        {30.0f, -0.5f, "On Target"},
        // Just beyond half a degree the hue has turned.
        {30.0f, std::nextafter(0.5f, 1.0f), "Too Yellow"},
        {30.0f, -std::nextafter(0.5f, 1.0f), "Too Blue"},
        {55.0f, 2.0f, "Too Yellow"},
        {55.0f, -2.0f, "Too Red"},  // 35 < h <= 55
        {35.0f, 2.0f, "Too Yellow"},
        {35.0f, -2.0f, "Too Blue"},  // last row
        {0.0f, 2.0f, "Too Yellow"},
        {0.0f, -2.0f, "Too Blue"},
        {80.0f, 2.0f, "Too Green"},
        {80.0f, -2.0f, "Too Red"},
        {125.0f, 1.0f, "Too Green"},
        {125.0f, -1.0f, "Too Red"},
        {140.0f, 1.0f, "Too Green"},
        {140.0f, -1.0f, "Too Yellow"},
        {200.0f, 1.0f, "Too Blue"},
        {200.0f, -1.0f, "Too Yellow"},
        {230.0f, 1.0f, "Too Blue"},
        {230.0f, -1.0f, "Too Green"},
        {300.0f, 1.0f, "Too Red"},
        {300.0f, -1.0f, "Too Green"},
        {325.0f, 1.0f, "Too Red"},
        {325.0f, -1.0f, "Too Blue"},  // 305 < h <= 325
        {std::nextafter(325.0f, 400.0f), 1.0f, "Too Yellow"},
        // Standard at 359, sample at 1: the plain difference -358 is a
        // clockwise turn.
        {359.0f, -358.0f, "Too Blue"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(tintora::HueTurnWord(c.standardHue, c.hueDifference), c.expected)
            << c.standardHue << " " << c.hueDifference;
    }
}

// ---- Per-spectrum values -----------------------------------------------------

TEST(ReflToVerbalValues, AreLabThenChromaAndHueInSinglePrecision) {
    const Spectrum s = RisingEdge(580.0);
    float v[tintora::kNumVerbalValues];
    double lab[3], lch[3];
    ASSERT_TRUE(tintora::ReflToVerbalValues(s.data(), kD65_10, v));
    ReflToCIELAB(s.data(), kD65_10, lab);
    ReflToCIELCH(s.data(), kD65_10, lch);
    const double expected[] = {lab[0], lab[1], lab[2], lch[1], lch[2]};
    for (int i = 0; i < tintora::kNumVerbalValues; ++i) {
        EXPECT_EQ(v[i], static_cast<float>(expected[i])) << i;
    }
    EXPECT_FALSE(tintora::ReflToVerbalValues(s.data(), 18, v));
    EXPECT_FALSE(tintora::ReflToVerbalValues(nullptr, kD65_10, v));
}

// A lightness beyond the float range becomes +infinity, not undefined
// behaviour, and still reads as too light.
TEST(ReflToVerbalValues, ValuesBeyondFloatRangeSaturate) {
    const Spectrum huge = Flat(1e200);
    const Spectrum grey = Flat(50.0);
    float v[tintora::kNumVerbalValues];
    ASSERT_TRUE(tintora::ReflToVerbalValues(huge.data(), kD65_10, v));
    EXPECT_EQ(v[tintora::kVerbalL], std::numeric_limits<float>::infinity());

    char text[16] = {};
    EXPECT_EQ(VerbalColorDifference(grey.data(), huge.data(), kD65_10, 2, text, nullptr, nullptr),
              1);
    EXPECT_STREQ(text, "Too Light");
}

// ---- The export --------------------------------------------------------------

// Three buffers pre-filled with a marker, so that writes beyond the text and
// buffers that must stay untouched show.
class VerbalColorDifferenceTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 16;
    char light[kSize];
    char second[kSize];
    char third[kSize];

    void SetUp() override {
        std::memset(light, '#', kSize);
        std::memset(second, '#', kSize);
        std::memset(third, '#', kSize);
    }
    static bool Untouched(const char *buffer) {
        for (int i = 0; i < kSize; ++i) {
            if (buffer[i] != '#') return false;
        }
        return true;
    }
    // The text with its terminating zero and nothing written after it.
    static void ExpectText(const char *buffer, const char *text) {
        const size_t n = std::strlen(text) + 1;
        EXPECT_EQ(std::memcmp(buffer, text, n), 0) << text;
        for (size_t i = n; i < kSize; ++i) EXPECT_EQ(buffer[i], '#') << text;
    }
    int32_t Run(const Spectrum &standard, const Spectrum &sample, int32_t mode) {
        return VerbalColorDifference(standard.data(), sample.data(), kD65_10, mode, light, second,
                                     third);
    }
};

TEST_F(VerbalColorDifferenceTest, IdenticalSpectraAreOnTarget) {
    const Spectrum s = RisingEdge(580.0);
    for (int32_t mode : {0, 1}) {
        ASSERT_EQ(Run(s, s, mode), 1);
        ExpectText(light, "On Target");
        ExpectText(second, "On Target");
        ExpectText(third, "On Target");
    }
}

// Standard with an edge at 580 nm (hue about 49), sample at 560 nm (hue about
// 61, lighter, more chromatic, less red, more yellow), and the other way round.
// The hue word comes from the standard's sector: Delta h = +12 from 49 is
// "Too Yellow", where the sample's sector would give "Too Green".
TEST_F(VerbalColorDifferenceTest, DescribesTheSampleAgainstTheStandard) {
    struct Case {
        double standardEdge;
        double sampleEdge;
        int32_t mode;
        const char *texts[3];
    };
    const Case cases[] = {
        {580.0, 560.0, 0, {"Too Light", "Too Green", "Too Yellow"}},
        {580.0, 560.0, 1, {"Too Light", "Too Bright", "Too Yellow"}},
        {560.0, 580.0, 0, {"Too Dark", "Too Red", "Too Blue"}},
        {560.0, 580.0, 1, {"Too Dark", "Too Dull", "Too Red"}},
    };
    for (const Case &c : cases) {
        SetUp();
        ASSERT_EQ(Run(RisingEdge(c.standardEdge), RisingEdge(c.sampleEdge), c.mode), 1);
        ExpectText(light, c.texts[0]);
        ExpectText(second, c.texts[1]);
        ExpectText(third, c.texts[2]);
    }
}

TEST_F(VerbalColorDifferenceTest, OtherModesWriteOnlyTheLightness) {
    for (int32_t mode : {2, -1, 1000}) {
        SetUp();
        ASSERT_EQ(Run(Flat(50.0), Flat(60.0), mode), 1);
        ExpectText(light, "Too Light");
        EXPECT_TRUE(Untouched(second));
        EXPECT_TRUE(Untouched(third));
        // The two other buffers are not needed and may be null.
        SetUp();
        EXPECT_EQ(VerbalColorDifference(Flat(50.0).data(), Flat(40.0).data(), kD65_10, mode, light,
                                        nullptr, nullptr),
                  1);
        ExpectText(light, "Too Dark");
    }
}

TEST_F(VerbalColorDifferenceTest, InvalidArgumentsWriteNothing) {
    const Spectrum s = Flat(50.0);
    const double *p = s.data();
    struct Case {
        const double *standard;
        const double *sample;
        int32_t illuminant;
        int32_t mode;
        bool light, second, third;  // which buffers are passed
    };
    const Case cases[] = {
        {nullptr, p, kD65_10, 0, true, true, true},
        {p, nullptr, kD65_10, 0, true, true, true},
        {p, p, 18, 0, true, true, true},
        {p, p, -1, 1, true, true, true},
        {p, p, kD65_10, 0, false, true, true},
        {p, p, kD65_10, 2, false, true, true},
        {p, p, kD65_10, 0, true, false, true},
        {p, p, kD65_10, 1, true, true, false},
    };
    for (const Case &c : cases) {
        SetUp();
        EXPECT_EQ(VerbalColorDifference(c.standard, c.sample, c.illuminant, c.mode,
                                        c.light ? light : nullptr, c.second ? second : nullptr,
                                        c.third ? third : nullptr),
                  0);
        EXPECT_TRUE(Untouched(light));
        EXPECT_TRUE(Untouched(second));
        EXPECT_TRUE(Untouched(third));
    }
}

}  // namespace
