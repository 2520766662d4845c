// XYZ to the packed device colour.
#include <gtest/gtest.h>

#include <limits>

#include "colorimetry/rgb_encoding_table.h"
#include "frame/rounding.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

// Red sits in the low byte, green in the next and blue in the third, so Pack(169, 152, 147) is 169
// + 38912 + 9633792 = 9672873. Nothing is masked here, so each argument must already lie in
// 0..255.
constexpr int32_t Pack(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct Case {
    const char *what;
    double xyz[3];
    int32_t colour;
};

TEST(XYZtoRGB, KnownColoursGiveTheirPackedRGB) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"black", {0.0, 0.0, 0.0}, 0},
        {"D65 white clamps every channel", {95.047, 100.0, 108.883}, 16777215},
        // Linear 0.31647, 0.22815, 0.20597: indices 316, 228, 206.
        {"L* 50 grey", {17.506421789, 18.4187, 20.054833121}, Pack(169, 152, 147)},
        // r = 0.565079577 (index 565), g below 0, b = 0.00739 (index 7).
        {"pure X", {10.0, 0.0, 0.0}, Pack(207, 0, 20)},
        {"huge X saturates, negative g clamps", {1e300, 0.0, 0.0}, Pack(255, 0, 255)},
        {"infinite X", {inf, 0.0, 0.0}, Pack(255, 0, 255)},
        {"NaN channels become 0", {nan, nan, nan}, 0},
        {"negative XYZ", {-10.0, -10.0, -10.0}, Pack(0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect colour 0, so a start value of 0 would let a call that returns 1 without
        // writing pass.
        int32_t colour = tintora_test::kSentinelInt;
        ASSERT_EQ(XYZtoRGB(c.xyz, &colour), 1);
        EXPECT_EQ(colour, c.colour);
    }
    // Pins Pack itself to a literal. Without it, swapped channel factors in the helper could only
    // show up as failures blamed on XYZtoRGB.
    EXPECT_EQ(Pack(169, 152, 147), 9672873);
}

TEST(XYZtoRGB, GreenOnEveryRoundingBoundaryOfTheTable) {
    // Y where 1000 * 0.026018255 * Y falls on k + 0.5: the rounding to a table
    // index there turns on the last digit of the green coefficient (one unit
    // more or less moves 1000 g by about (k + 0.5) * 4e-8), so each entry
    // pins it. With X = Z = 0, red and blue are negative and encode as 0.
    int checked = 0;
    for (int k = 0; k < 999; ++k) {
        const double y = (k + 0.5) / 1000.0 / 0.026018255;
        const double xyz[3] = {0.0, y, 0.0};
        int32_t colour = 0;
        ASSERT_EQ(XYZtoRGB(xyz, &colour), 1);
        const int32_t index = tintora::RoundToInt((y * 0.026018255) * 1000.0);
        ASSERT_EQ(colour, Pack(0, tintora::kRgbEncodingTable[index], 0)) << "k " << k;
        checked += tintora::kRgbEncodingTable[k] != tintora::kRgbEncodingTable[k + 1];
    }
    EXPECT_GT(checked, 200);  // boundaries where the byte changes
}

TEST(ReflToRGB, MatchesXYZtoRGBOfTheSpectrum) {
    tintora_test::Spectrum s;
    for (int i = 0; i < 31; ++i) s[i] = i < 10 ? 60.0 : 8.0;  // a blue
    // ReflToRGB has to agree with the two-step route through ReflToXYZ under several illuminants,
    // so the index must reach the integration and not be fixed to one entry.
    for (int e : {0, 6, 15}) {
        SCOPED_TRACE(e);
        double xyz[3];
        ASSERT_EQ(ReflToXYZ(s.data(), e, xyz), 1);
        int32_t direct = 0;
        int32_t colour = 0;
        ASSERT_EQ(XYZtoRGB(xyz, &direct), 1);
        ASSERT_EQ(ReflToRGB(s.data(), e, &colour), 1);
        EXPECT_EQ(colour, direct);
    }
    // A flat 100 % sample drives each channel to 255: 255 + 65280 + 16711680 = 16777215.
    const auto white = tintora_test::Flat(100.0);
    int32_t colour = 0;
    ASSERT_EQ(ReflToRGB(white.data(), 6, &colour), 1);
    EXPECT_EQ(colour, 16777215);
}

}  // namespace
