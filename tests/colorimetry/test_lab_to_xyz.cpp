// L*a*b* back to XYZ with its millionth-rounded ratios.
#include <gtest/gtest.h>

#include "tintora.h"

namespace {

struct Case {
    double lab[3];
    int index;
    double xyz[3];
    double tolerance;
};

TEST(LabToXYZ, KnownValues) {
    const Case cases[] = {
        // Y/Yn 0.184186... rounded to 0.184187 before it is scaled.
        {{50.0, 0.0, 0.0}, 6, {17.506421789, 18.4187, 20.054833121}, 5e-10},
        // The linear candidate -0.0088564938 of Z rounds toward zero to -0.008855.
        {{50.0, 0.0, 100.0}, 6, {17.506421789, 18.4187, -0.964158965}, 5e-10},
        {{0.0, 0.0, 0.0}, 6, {0.0, 0.0, 0.0}, 0.0},
        {{100.0, 0.0, 0.0}, 6, {95.047, 100.0, 108.883}, 0.0},
        {{100.0, 0.0, 0.0}, 14, {108.112, 100.005, 39.245}, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lab[0] << " " << c.lab[1] << " " << c.lab[2]);
        double xyz[3];
        ASSERT_EQ(LabToXYZ(c.lab, c.index, xyz), 1);
        for (int k = 0; k < 3; ++k) {
            if (c.tolerance == 0.0) {
                EXPECT_EQ(xyz[k], c.xyz[k]);
            } else {
                EXPECT_NEAR(xyz[k], c.xyz[k], c.tolerance);
            }
        }
    }
}

TEST(LabToXYZ, YIsTheRoundedRatioTimesTheWhite) {
    const double lab[3] = {50.0, 0.0, 0.0};
    double xyz[3];
    ASSERT_EQ(LabToXYZ(lab, 6, xyz), 1);
    EXPECT_EQ(xyz[1], 184187.0 * 0.000001 * 100.0);
    // Z of (50, 0, 100): the rounded linear ratio times Zn.
    const double yellow[3] = {50.0, 0.0, 100.0};
    ASSERT_EQ(LabToXYZ(yellow, 6, xyz), 1);
    EXPECT_EQ(xyz[2], -8855.0 * 0.000001 * 108.883);
}

TEST(LabToXYZ, DarkLightnessTakesTheLinearSegment) {
    // L* = 5: t = 0.005535 (rounded) is below the threshold, so Y/Yn = t.
    const double lab[3] = {5.0, 0.0, 0.0};
    double xyz[3];
    ASSERT_EQ(LabToXYZ(lab, 6, xyz), 1);
    EXPECT_EQ(xyz[1], 5535.0 * 0.000001 * 100.0);
}

TEST(LabToXYZ, LightnessEightIsStillOnTheLinearSegment) {
    // L* = 8: t = 8 / 903.292 rounds to 0.008856, the threshold itself, and
    // only t above it takes the cube root. On the linear segment fy is
    // 0.008856 * 7.787 + 16/116 = 0.206893 (rounded), so under C/2 X is the
    // rounded cube of 0.124 + 0.206893, 0.036230, times Xn 98.074; the cube
    // branch would give fy = 24/116 and X = 0.036231 * 98.074.
    const double lab[3] = {8.0, 62.0, 100.0};
    double xyz[3];
    ASSERT_EQ(LabToXYZ(lab, TINTORA_C_2, xyz), 1);
    EXPECT_NEAR(xyz[0], 0.036230 * 98.074, 1e-9);
    EXPECT_EQ(xyz[1], 8856.0 * 0.000001 * 100.0);
}

TEST(LabToXYZ, RoundTripIsCloseButNotExact) {
    const double lab[3] = {50.0, 20.0, -30.0};
    double xyz[3];
    ASSERT_EQ(LabToXYZ(lab, 6, xyz), 1);
    double back[3];
    ASSERT_EQ(XYZToCIELab(xyz, 6, back), 1);
    EXPECT_NEAR(back[0], 50.000058, 5e-7);
    EXPECT_NEAR(back[1], 19.999678, 5e-7);
    EXPECT_NEAR(back[2], -29.999839, 5e-7);
}

}  // namespace
