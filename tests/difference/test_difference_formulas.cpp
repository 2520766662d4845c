// CIE 1976, CIE 1994, CMC(l:c) and the signed hue difference.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "difference/difference_formulas.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::kSentinel;
constexpr double kRad = 0.017453292519943295;

// Pairs with their expected values, from an independent implementation of the
// published formulas (with a*, b* rounded to hundredths for the CMC chroma and
// hue). lab1 is the sample, lab2 the standard.
struct WeightedCase {
    double lab1[3];
    double lab2[3];
    double de94_1_1;
    double de94_2_1;
    double cmc_2_1;
    double cmc_1_1;
};

const WeightedCase kWeightedCases[] = {
    // Standard hue near 131 degrees: the T curve outside the blue-red arc.
    {{60.2574, -34.0099, 36.2677},
     {60.4626, -34.1751, 39.4387},
     1.3576187100641364,
     1.3459376961494942,
     1.3928184767580738,
     1.4006890218794728},
    // Standard hue near 289 degrees: the T curve of the arc 164..345.
    {{22.7233, 20.0904, -46.6940},
     {23.0331, 14.9730, -42.5619},
     2.72514857851166,
     2.7119094278688807,
     3.267134265492975,
     3.2915105701034255},
    // Large difference, standard at 324 degrees.
    {{50.0, 2.5, 0.0},
     {73.0, 25.0, -18.0},
     26.139751644518924,
     16.927392476017378,
     16.87395886789114,
     22.73673953367155},
};

TEST(LabToDE94AndLabToDEcmc, MatchAnIndependentImplementation) {
    for (const WeightedCase &c : kWeightedCases) {
        double de = 0.0;
        ASSERT_EQ(LabToDE94(c.lab1, c.lab2, 1.0, 1.0, &de), 1);
        EXPECT_NEAR(de, c.de94_1_1, 1e-12);
        ASSERT_EQ(LabToDE94(c.lab1, c.lab2, 2.0, 1.0, &de), 1);
        EXPECT_NEAR(de, c.de94_2_1, 1e-12);
        ASSERT_EQ(LabToDEcmc(c.lab1, c.lab2, 2.0, 1.0, &de), 1);
        EXPECT_NEAR(de, c.cmc_2_1, 1e-12);
        ASSERT_EQ(LabToDEcmc(c.lab1, c.lab2, 1.0, 1.0, &de), 1);
        EXPECT_NEAR(de, c.cmc_1_1, 1e-12);
    }
}

// The weighted formulas take their weighting from the standard, so swapping
// the colours changes them when the chromas differ; Delta E*ab and the
// magnitude of Delta H* stay, and the sign of Delta H* flips.
TEST(LabDifferenceFormulas, SwappingTheStandardChangesOnlyTheWeightedOnes) {
    const double sample[3] = {50.0, 2.5, 0.0};
    const double standard[3] = {73.0, 25.0, -18.0};
    double forward = 0.0, backward = 0.0;

    LabToDE94(sample, standard, 1.0, 1.0, &forward);
    LabToDE94(standard, sample, 1.0, 1.0, &backward);
    EXPECT_NEAR(backward, 34.68916319804271, 1e-12);
    EXPECT_NE(forward, backward);

    LabToDEcmc(sample, standard, 2.0, 1.0, &forward);
    LabToDEcmc(standard, sample, 2.0, 1.0, &backward);
    EXPECT_NEAR(backward, 37.923276169430395, 1e-12);
    EXPECT_NE(forward, backward);

    LabToDElab(sample, standard, &forward);
    LabToDElab(standard, sample, &backward);
    EXPECT_EQ(forward, backward);

    LabToDH(sample, standard, &forward);
    LabToDH(standard, sample, &backward);
    EXPECT_EQ(forward, -backward);
    EXPECT_NE(forward, 0.0);
}

TEST(LabDifferenceFormulas, IdenticalColoursGiveZero) {
    const double colours[][3] = {{50.0, 20.0, -30.0}, {0.0, 0.0, 0.0}, {16.0, -0.004, 0.003}};
    for (const auto &lab : colours) {
        double de = kSentinel;
        ASSERT_EQ(LabToDElab(lab, lab, &de), 1);
        EXPECT_EQ(de, 0.0);
        ASSERT_EQ(LabToDE94(lab, lab, 1.0, 1.0, &de), 1);
        EXPECT_EQ(de, 0.0);
        ASSERT_EQ(LabToDEcmc(lab, lab, 2.0, 1.0, &de), 1);
        EXPECT_EQ(de, 0.0);
        ASSERT_EQ(LabToDH(lab, lab, &de), 1);
        EXPECT_EQ(de, 0.0);
    }
}

TEST(LabToDElab, IsTheEuclideanDistance) {
    const double lab1[3] = {50.0, 10.0, -20.0};
    const double lab2[3] = {53.0, 6.0, -8.0};
    double de = 0.0;
    ASSERT_EQ(LabToDElab(lab1, lab2, &de), 1);
    EXPECT_EQ(de, 13.0);
}

// A neutral standard has SC = SH = 1: only the weights divide.
TEST(LabToDE94, NeutralStandardUsesUnitWeighting) {
    const double sample[3] = {55.0, 3.0, 4.0};
    const double standard[3] = {50.0, 0.0, 0.0};
    double de = 0.0;
    ASSERT_EQ(LabToDE94(sample, standard, 2.0, 0.5, &de), 1);
    // Delta L 5 over 2, Delta H 0, Delta C 5 over 0.5.
    EXPECT_EQ(de, std::sqrt(2.5 * 2.5 + 0.0 + 10.0 * 10.0));
}

TEST(LabToDE94, ZeroWeightIsNotRejected) {
    const double sample[3] = {55.0, 3.0, 4.0};
    const double standard[3] = {50.0, 1.0, 1.0};
    double de = 0.0;
    EXPECT_EQ(LabToDE94(sample, standard, 0.0, 1.0, &de), 1);
    EXPECT_FALSE(std::isfinite(de));
    EXPECT_EQ(LabToDE94(sample, standard, 1.0, 0.0, &de), 1);
    EXPECT_FALSE(std::isfinite(de));
}

// Weighting functions at the bounds where they change form.
TEST(CmcLightnessWeight, ConstantUpTo16ThenTheCurve) {
    EXPECT_EQ(tintora::CmcLightnessWeight(16.0), 0.511);
    EXPECT_EQ(tintora::CmcLightnessWeight(5.0), 0.511);
    EXPECT_EQ(tintora::CmcLightnessWeight(-20.0), 0.511);
    const double above = std::nextafter(16.0, 17.0);
    EXPECT_EQ(tintora::CmcLightnessWeight(above), 0.040975 * above / (1.0 + 0.01765 * above));
    EXPECT_GT(tintora::CmcLightnessWeight(above), 0.511);
    EXPECT_NEAR(tintora::CmcLightnessWeight(50.0), 1.0883134130146084, 1e-15);
}

TEST(CmcHueTerm, BoundsBelongToTheOuterCurve) {
    struct Case {
        double hue;
        bool innerArc;
    };
    const Case cases[] = {
        {164.0, false}, {std::nextafter(164.0, 165.0), true},
        {250.0, true},  {std::nextafter(345.0, 0.0), true},
        {345.0, false}, {0.0, false},
        {100.0, false},
    };
    for (const Case &c : cases) {
        const double inner = 0.56 + std::fabs(0.2 * std::cos((c.hue + 168.0) * kRad));
        const double outer = 0.36 + std::fabs(0.4 * std::cos((c.hue + 35.0) * kRad));
        EXPECT_NEAR(tintora::CmcHueTerm(c.hue), c.innerArc ? inner : outer, 1e-15) << c.hue;
    }
}

// A pure lightness difference isolates S_L: Delta E = |Delta L| / (l * S_L).
TEST(LabToDEcmc, StandardAtLightness16UsesTheConstant) {
    const double standard[3] = {16.0, 0.0, 0.0};
    const double sample[3] = {17.0, 0.0, 0.0};
    double de = 0.0;
    ASSERT_EQ(LabToDEcmc(sample, standard, 1.0, 1.0, &de), 1);
    const double t = 1.0 / (1.0 * 0.511);
    EXPECT_EQ(de, std::sqrt(0.0 + t * t + 0.0));
    ASSERT_EQ(LabToDEcmc(sample, standard, 2.0, 1.0, &de), 1);
    EXPECT_NEAR(de, 1.0 / (2.0 * 0.511), 1e-15);
}

TEST(LabToDEcmc, ZeroWeightWrites999) {
    const double lab[3] = {50.0, 10.0, 10.0};
    const double weights[][2] = {{0.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}, {-0.0, 1.0}};
    for (const auto &w : weights) {
        double de = kSentinel;
        EXPECT_EQ(LabToDEcmc(lab, lab, w[0], w[1], &de), 0);
        EXPECT_EQ(de, 999.0);
    }
}

// The pointer tests come first: a null colour with a zero weight writes nothing.
TEST(LabToDEcmc, NullPointerBeatsZeroWeight) {
    const double lab[3] = {50.0, 10.0, 10.0};
    double de = kSentinel;
    EXPECT_EQ(LabToDEcmc(nullptr, lab, 0.0, 1.0, &de), 0);
    EXPECT_EQ(LabToDEcmc(lab, nullptr, 0.0, 1.0, &de), 0);
    EXPECT_EQ(de, kSentinel);
    EXPECT_EQ(LabToDEcmc(lab, lab, 0.0, 1.0, nullptr), 0);
}

TEST(LabDifferenceFormulas, NullPointersFailWithoutWriting) {
    const double lab[3] = {50.0, 10.0, 10.0};
    const double *colours[][2] = {{nullptr, lab}, {lab, nullptr}, {nullptr, nullptr}};
    for (const auto &c : colours) {
        double out = kSentinel;
        EXPECT_EQ(LabToDElab(c[0], c[1], &out), 0);
        EXPECT_EQ(LabToDE94(c[0], c[1], 1.0, 1.0, &out), 0);
        EXPECT_EQ(LabToDEcmc(c[0], c[1], 2.0, 1.0, &out), 0);
        EXPECT_EQ(LabToDH(c[0], c[1], &out), 0);
        EXPECT_EQ(out, kSentinel);
    }
    EXPECT_EQ(LabToDElab(lab, lab, nullptr), 0);
    EXPECT_EQ(LabToDE94(lab, lab, 1.0, 1.0, nullptr), 0);
    EXPECT_EQ(LabToDEcmc(lab, lab, 2.0, 1.0, nullptr), 0);
    EXPECT_EQ(LabToDH(lab, lab, nullptr), 0);
}

// Sign of Delta H*: the turn from the hue of lab1 to that of lab2, taken the
// short way round. A half-turn is +180 one way and -180 the other.
TEST(LabToDH, SignFollowsTheShortTurn) {
    struct Case {
        double lab1[3];
        double lab2[3];
        double expected;
    };
    const Case cases[] = {
        // Hue about 350 to about 10: -340 becomes +20.
        {{50.0, 9.85, -1.74}, {50.0, 9.85, 1.74}, 3.48},
        {{50.0, 9.85, 1.74}, {50.0, 9.85, -1.74}, -3.48},
        // Hue 0 to 180 and back.
        {{50.0, 10.0, 0.0}, {50.0, -10.0, 0.0}, 20.0},
        {{50.0, -10.0, 0.0}, {50.0, 10.0, 0.0}, -20.0},
        // Lightness alone does not turn the hue.
        {{40.0, 10.0, 20.0}, {60.0, 10.0, 20.0}, 0.0},
    };
    for (const Case &c : cases) {
        double dh = kSentinel;
        ASSERT_EQ(LabToDH(c.lab1, c.lab2, &dh), 1);
        EXPECT_EQ(dh, c.expected) << c.lab1[1] << "," << c.lab1[2];
    }
}

// b* below a hundredth rounds away in the hue angles (both 0) but not in the
// magnitude: equal hue angles give a positive result in both orders.
TEST(LabToDH, EqualHueAnglesStayPositive) {
    const double lab1[3] = {50.0, 10.0, 0.001};
    const double lab2[3] = {50.0, 20.0, 0.004};
    double forward = 0.0, backward = 0.0;
    ASSERT_EQ(LabToDH(lab1, lab2, &forward), 1);
    ASSERT_EQ(LabToDH(lab2, lab1, &backward), 1);
    EXPECT_GT(forward, 0.0);
    EXPECT_EQ(forward, backward);
    EXPECT_NEAR(forward, 0.003, 1e-9);
}

}  // namespace
