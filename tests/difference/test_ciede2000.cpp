// CIEDE2000 against the published test data, its symmetry, the weight floor
// and the use of the general power function for its squares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

// ---- Squares by the general power function ---------------------------------
//
// The formula's squares are powers, and pow(x, 2.0) differs from x*x in the
// last bit for about one argument in a thousand. The reference below computes
// the formula step by step with the C library called through volatile
// pointers (so that this file's compiler cannot fold pow(x, 2.0) either), once
// with pow and once with products. For the pairs below the two differ, so a
// library whose squares had become products would fail.

double (*volatile g_pow)(double, double) = ::pow;
double (*volatile g_sin)(double) = ::sin;
double (*volatile g_cos)(double) = ::cos;
double (*volatile g_exp)(double) = ::exp;
double (*volatile g_atan2)(double, double) = ::atan2;

double ReferenceDE2000(const double *lab1, const double *lab2, bool squareByPow) {
    auto sq = [squareByPow](double x) { return squareByPow ? g_pow(x, 2.0) : x * x; };
    const double rad = 0.017453292519943295;
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        double h = g_atan2(b, a) * 0.3183098861837907 * 180.0;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double p25 = g_pow(25.0, 7.0);
    const double c1 = std::sqrt(sq(lab1[1]) + sq(lab1[2]));
    const double c2 = std::sqrt(sq(lab2[1]) + sq(lab2[2]));
    const double cm7 = g_pow((c1 + c2) * 0.5, 7.0);
    const double g = 1.0 + 0.5 * (1.0 - std::sqrt(cm7 / (cm7 + p25)));
    const double a1 = g * lab1[1], a2 = g * lab2[1];
    const double c1p = std::sqrt(sq(a1) + sq(lab1[2]));
    const double c2p = std::sqrt(sq(a2) + sq(lab2[2]));
    const double h1 = hue(lab1[2], a1), h2 = hue(lab2[2], a2);
    const double cc = c1p * c2p;
    double dh = 0.0, hm = h1 + h2;
    if (cc != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
        if (std::fabs(h1 - h2) <= 180.0)
            hm = (h1 + h2) * 0.5;
        else if (h1 + h2 < 360.0)
            hm = (h1 + h2 + 360.0) * 0.5;
        else
            hm = (h1 + h2 - 360.0) * 0.5;
    }
    const double dH = 2.0 * std::sqrt(cc) * g_sin(dh / 2.0 * rad);
    const double cmp = (c1p + c2p) * 0.5;
    const double t = 1.0 - 0.17 * g_cos((hm - 30.0) * rad) + 0.32 * g_cos((3.0 * hm + 6.0) * rad) +
                     0.24 * g_cos((2.0 * hm) * rad) - 0.2 * g_cos((4.0 * hm - 63.0) * rad);
    const double sH = 1.0 + t * cmp * 0.015;
    const double lo = sq((lab1[0] + lab2[0]) * 0.5 - 50.0);
    const double sL = 1.0 + 0.015 * lo / std::sqrt(20.0 + lo);
    const double sC = 1.0 + 0.045 * cmp;
    const double theta = 30.0 * g_exp(-sq((hm - 275.0) * 0.04));
    const double cmp7 = g_pow(cmp, 7.0);
    const double rT = -g_sin(2.0 * theta * rad) * (2.0 * std::sqrt(cmp7 / (cmp7 + p25)));
    const double tC = (c2p - c1p) / (1.0 * sC);
    const double tH = dH / sH;
    const double tL = (lab2[0] - lab1[0]) / (1.0 * sL);
    return std::sqrt(sq(tL) + sq(tH) + sq(tC) + tH * tC * rT);
}

TEST(LabToDE2000, SquaresArePowersNotProducts) {
    // Found by searching random pairs for a pow/product difference in the result.
    const double pairs[][2][3] = {
        {{8.5985, -57.6595, 55.7565}, {23.0043, -35.0532, 98.8812}},
        {{92.2058, 61.5370, 34.0151}, {29.6228, 18.7936, -26.7293}},
        {{34.0267, 54.1305, 57.9285}, {76.1499, 41.8758, -11.7440}},
        {{12.3681, -73.9819, -17.2159}, {8.6004, 84.0779, 81.5357}},
    };
    for (const auto &p : pairs) {
        const double byPow = ReferenceDE2000(p[0], p[1], true);
        const double byProduct = ReferenceDE2000(p[0], p[1], false);
        // If this fails the pair no longer tells the two apart on this C library.
        ASSERT_FALSE(SameBits(byPow, byProduct)) << p[0][0];
        EXPECT_TRUE(SameBits(DE2000(p[0], p[1]), byPow)) << p[0][0];
    }
}

}  // namespace
