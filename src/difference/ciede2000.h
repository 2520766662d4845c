// CIEDE2000 colour difference (CIE 142-2001) with parametric factors kL, kC
// and kH = 1, shared by the export and the batch path so that the two cannot
// drift apart. Chromas and hue angles come from the unrounded a*, b*.
//
// Squares are products. The power function is correctly rounded, so
// pow(x, 2.0) is x*x rounded once, which is the product's own rounding: the
// formula written with pow(x, 2.0) gives the same bits (a test checks the
// export against that form). x^7 stays a call of the power function.
#ifndef TINTORA_DIFFERENCE_CIEDE2000_H
#define TINTORA_DIFFERENCE_CIEDE2000_H

#include <cmath>

#include "colorimetry/angle_constants.h"
#include "frame/libm.h"

namespace tintora {
namespace ciede2000 {

using tintora::kInversePi;
using tintora::kRadiansPerDegree;
using tintora::libm::Cos;
using tintora::libm::Pow;
using tintora::libm::Sin;

inline double Square(double x) { return x * x; }

// The single-precision number nearest to 0.001: the floor of both weights.
constexpr double kSmallestWeight = 0.0010000000474974513;

inline double FloorWeight(double weight) { return (weight < 0.001) ? kSmallestWeight : weight; }

// Hue angle in degrees, 0 <= h < 360; a colour at the origin has hue 0 (also
// for signed zeros, where atan2 would give +-180).
inline double HueAngle(double b, double aPrime) {
    if (aPrime == 0.0 && b == 0.0) return 0.0;
    double h = tintora::libm::Atan2(b, aPrime) * kInversePi * 180.0;
    if (h < 0.0) h += 360.0;
    return h;
}

// Hue-angle difference h2 - h1 taken the short way round; +180 stays +180.
inline double HueDifference(double h1, double h2, double chromaProduct) {
    if (chromaProduct == 0.0) return 0.0;
    const double d = h2 - h1;
    if (d > 180.0) return d - 360.0;
    if (d < -180.0) return d + 360.0;
    return d;
}

// Mean hue angle on the shorter arc; with a neutral colour the sum is the
// chromatic colour's hue (the neutral one counts 0).
inline double MeanHue(double h1, double h2, double chromaProduct) {
    if (chromaProduct == 0.0) return h1 + h2;
    if (std::fabs(h1 - h2) <= 180.0) return (h1 + h2) * 0.5;
    if (h1 + h2 < 360.0) return (h1 + h2 + 360.0) * 0.5;
    return (h1 + h2 - 360.0) * 0.5;
}

inline double HueWeightingT(double meanHue) {
    return 1.0 - 0.17 * Cos((meanHue - 30.0) * kRadiansPerDegree) +
           0.32 * Cos((3.0 * meanHue + 6.0) * kRadiansPerDegree) +
           0.24 * Cos((2.0 * meanHue) * kRadiansPerDegree) -
           0.2 * Cos((4.0 * meanHue - 63.0) * kRadiansPerDegree);
}

// The difference of lab2 from lab1. pow25To7 is Pow(25.0, 7.0) and kL, kC the
// floored weights: constant for a call, so a caller of many pairs computes
// them once. square(x) is x^2; the library passes Square.
template <class SquareFunction>
inline double DeltaE(const double *lab1, const double *lab2, double pow25To7, double kL, double kC,
                     SquareFunction square) {
    const double l1 = lab1[0], a1 = lab1[1], b1 = lab1[2];
    const double l2 = lab2[0], a2 = lab2[1], b2 = lab2[2];
    // Each b* is squared once for C*ab and once for C'; the same operands
    // give the same power, so one call serves both.
    const double b1Squared = square(b1), b2Squared = square(b2);

    // Rescale a* so that near-neutral colours get their hue differences
    // weighted like saturated ones.
    const double c1 = std::sqrt(square(a1) + b1Squared);
    const double c2 = std::sqrt(square(a2) + b2Squared);
    const double cMean = (c1 + c2) * 0.5;
    const double cMean7 = Pow(cMean, 7.0);
    const double g = 1.0 + 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + pow25To7)));
    const double a1p = g * a1;
    const double a2p = g * a2;

    const double c1p = std::sqrt(square(a1p) + b1Squared);
    const double c2p = std::sqrt(square(a2p) + b2Squared);
    const double h1p = HueAngle(b1, a1p);
    const double h2p = HueAngle(b2, a2p);
    const double chromaProduct = c1p * c2p;

    const double dLp = l2 - l1;
    const double dCp = c2p - c1p;
    const double dhp = HueDifference(h1p, h2p, chromaProduct);
    const double dHp = 2.0 * std::sqrt(chromaProduct) * Sin(dhp / 2.0 * kRadiansPerDegree);

    const double lMeanP = (l1 + l2) * 0.5;
    const double cMeanP = (c1p + c2p) * 0.5;
    const double hMeanP = MeanHue(h1p, h2p, chromaProduct);

    const double t = HueWeightingT(hMeanP);
    const double sH = 1.0 + t * cMeanP * 0.015;
    const double lOffsetSquared = square(lMeanP - 50.0);
    const double sL = 1.0 + 0.015 * lOffsetSquared / std::sqrt(20.0 + lOffsetSquared);
    const double sC = 1.0 + 0.045 * cMeanP;

    // Rotation term for the blue region, where chroma and hue differences
    // interact.
    const double dTheta = 30.0 * tintora::libm::Exp(-square((hMeanP - 275.0) * 0.04));
    const double cMeanP7 = Pow(cMeanP, 7.0);
    const double rC = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + pow25To7));
    const double rT = -Sin(2.0 * dTheta * kRadiansPerDegree) * rC;

    const double tC = dCp / (kC * sC);
    const double tH = dHp / sH;
    const double tL = dLp / (kL * sL);

    return std::sqrt(square(tL) + square(tH) + square(tC) + tH * tC * rT);
}

inline double DeltaE(const double *lab1, const double *lab2, double pow25To7, double kL,
                     double kC) {
    return DeltaE(lab1, lab2, pow25To7, kL, kC, Square);
}

}  // namespace ciede2000
}  // namespace tintora

#endif
