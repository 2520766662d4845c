// CIEDE2000 against the published test data, its symmetry, the weight floor
// and its squares as products.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "difference/ciede2000.h"
#include "frame/crmath/crmath.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::kSentinel;
using tintora_test::SameBits;

double DE2000(const double *lab1, const double *lab2, double kL = 1.0, double kC = 1.0) {
    double de = kSentinel;
    EXPECT_EQ(LabToDE2000(lab1, lab2, kL, kC, &de), 1);
    return de;
}

struct PublishedPair {
    int pair;
    double lab1[3];
    double lab2[3];
    double dE00;
};

// G. Sharma, W. Wu, E. N. Dalal, "The CIEDE2000 color-difference formula:
// implementation notes, supplementary test data, and mathematical
// observations", Color Research and Application 30(1), 2005; kL = kC = kH = 1.
// Transcribed as in colour-science, colour/difference/tests/test_delta_e.py
// (BSD-3-Clause).
const PublishedPair kSharmaPairs[] = {
    {1, {50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {2, {50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {3, {50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {4, {50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {5, {50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {6, {50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {7, {50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {8, {50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {9, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {10, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {11, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {12, {50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {13, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {14, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {15, {50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {16, {50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {17, {50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {18, {50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {19, {50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {20, {50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {21, {50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {22, {50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {23, {50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {24, {50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {26, {63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {27, {61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {28, {35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {29, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {30, {36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {31, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {32, {90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {33, {6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {34, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(LabToDE2000, ReproducesPublishedTestData) {
    for (const PublishedPair &p : kSharmaPairs) {
        EXPECT_NEAR(DE2000(p.lab1, p.lab2), p.dE00, 0.00005) << "pair " << p.pair;
    }
}

TEST(LabToDE2000, IsSymmetric) {
    for (const PublishedPair &p : kSharmaPairs) {
        EXPECT_TRUE(SameBits(DE2000(p.lab1, p.lab2), DE2000(p.lab2, p.lab1))) << "pair " << p.pair;
        EXPECT_TRUE(SameBits(DE2000(p.lab1, p.lab2, 2.0, 0.5), DE2000(p.lab2, p.lab1, 2.0, 0.5)))
            << "pair " << p.pair;
    }
}

TEST(LabToDE2000, IdenticalColoursGiveZero) {
    const double colours[][3] = {{50.0, 20.0, -30.0}, {0.0, 0.0, 0.0}, {90.0, -0.001, 0.0}};
    for (const auto &lab : colours) EXPECT_EQ(DE2000(lab, lab), 0.0);
}

// Two neutrals: no hue, no chroma; the lightness term alone, with S_L = 1 at
// a mean L* of 50.
TEST(LabToDE2000, NeutralPairIsTheWeightedLightnessDifference) {
    const double dark[3] = {40.0, 0.0, 0.0};
    const double light[3] = {60.0, 0.0, 0.0};
    EXPECT_EQ(DE2000(dark, light), 20.0);
    EXPECT_EQ(DE2000(dark, light, 2.0, 1.0), 10.0);
}

// Weights below 0.001 act as the single-precision 0.001; 0.001 itself is used
// as given.
TEST(LabToDE2000, WeightsAreFlooredAtSinglePrecisionThousandth) {
    const double lab1[3] = {50.0, 2.5, 0.0};
    const double lab2[3] = {58.0, 24.0, 15.0};
    const double floor = 0.0010000000474974513;
    ASSERT_EQ(floor, static_cast<double>(0.001f));

    const double floorL = DE2000(lab1, lab2, floor, 1.0);
    const double floorC = DE2000(lab1, lab2, 1.0, floor);
    for (double w : {0.0, -0.0, -1.0, 0.0005, std::nextafter(0.001, 0.0)}) {
        EXPECT_TRUE(SameBits(DE2000(lab1, lab2, w, 1.0), floorL)) << w;
        EXPECT_TRUE(SameBits(DE2000(lab1, lab2, 1.0, w), floorC)) << w;
    }
    EXPECT_NE(DE2000(lab1, lab2, 0.001, 1.0), floorL);
    EXPECT_NE(DE2000(lab1, lab2, 1.0, 0.001), floorC);
}

TEST(LabToDE2000, NullPointersFailWithoutWriting) {
    const double lab[3] = {50.0, 10.0, 10.0};
    double de = kSentinel;
    EXPECT_EQ(LabToDE2000(nullptr, lab, 1.0, 1.0, &de), 0);
    EXPECT_EQ(LabToDE2000(lab, nullptr, 1.0, 1.0, &de), 0);
    EXPECT_EQ(de, kSentinel);
    EXPECT_EQ(LabToDE2000(lab, lab, 1.0, 1.0, nullptr), 0);
}

// ---- Squares as products ---------------------------------------------------
//
// The formula's squares are products. The power function is correctly
// rounded, so pow(x, 2.0) is the rounded square, which is what x*x is: the
// formula written with pow(x, 2.0) for each square must give the export's
// bits. Colour pairs over and beyond the L*a*b* range, with signed zeros,
// tiny, huge and non-finite components.

std::vector<std::array<double, 6>> SamplePairs(std::size_t count) {
    std::mt19937_64 rng(20270102u);
    std::uniform_real_distribution<double> l(-5.0, 105.0), ab(-150.0, 150.0), unit(0.0, 1.0);
    const double special[] = {0.0,    -0.0,  1e-300,   -1e-300,   4.9e-324, 1e150,
                              -1e155, 1e200, INFINITY, -INFINITY, NAN};
    std::vector<std::array<double, 6>> pairs(count);
    for (auto &p : pairs) {
        p = {l(rng), ab(rng), ab(rng), l(rng), ab(rng), ab(rng)};
        if (unit(rng) < 0.1) p[3] = p[0], p[4] = p[1] * (1.0 + 1e-9), p[5] = p[2];  // near pairs
        if (unit(rng) < 0.02) p[rng() % 6] = special[rng() % 11];
    }
    return pairs;
}

TEST(LabToDE2000, SquaresAsProductsGiveTheBitsOfThePowerForm) {
    using namespace tintora::ciede2000;
    const auto byPow = [](double x) { return tintora::crmath::Pow(x, 2.0); };
    std::size_t compared = 0;
    for (const auto &p : SamplePairs(300000)) {
        for (const double w : {1.0, 2.0}) {
            const double expected = DeltaE(&p[0], &p[3], Pow(25.0, 7.0), w, 1.0, byPow);
            ASSERT_TRUE(SameBits(DE2000(&p[0], &p[3], w, 1.0), expected))
                << p[0] << " " << p[1] << " " << p[2] << " / " << p[3] << " " << p[4] << " " << p[5]
                << " kL " << w;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 600000u);
}

// pow(x, 2.0) == x*x over the whole range of doubles: random bit patterns
// (every exponent, subnormals, values whose square overflows or underflows)
// and the chromas and lightness offsets that CIEDE2000 squares.
TEST(LabToDE2000, PowerOfTwoIsTheProduct) {
    std::mt19937_64 rng(7u);
    std::uniform_real_distribution<double> component(-200.0, 200.0);
    for (int n = 0; n < 1000000; ++n) {
        uint64_t bits = rng();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isnan(x)) continue;
        ASSERT_TRUE(SameBits(tintora::crmath::Pow(x, 2.0), x * x)) << std::hexfloat << x;
        const double c = component(rng);
        ASSERT_TRUE(SameBits(tintora::crmath::Pow(c, 2.0), c * c)) << std::hexfloat << c;
    }
}

}  // namespace
