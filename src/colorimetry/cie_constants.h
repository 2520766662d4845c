// Constants of the CIE 1976 lightness and companding, as decimals of their
// own: 0.137931034, 903.292 and the inverses below are not the exact
// fractions 16/116, 24389/27 and their reciprocals, and results depend on it.
#ifndef TINTORA_COLORIMETRY_CIE_CONSTANTS_H
#define TINTORA_COLORIMETRY_CIE_CONSTANTS_H

namespace tintora {

// Ratio at and below which the linear segment replaces the cube root.
constexpr double kCieThreshold = 0.008856;
constexpr double kCieLinearSlope = 7.787;
constexpr double kCieForwardOffset = 0.137931034;
constexpr double kCieLightnessSlope = 903.292;

// The way back from L*a*b*.
constexpr double kCieReverseOffset = 0.13793103448275862;            // 16/116
constexpr double kCieReverseLightnessSlope = 0.0011070617253335577;  // 1/903.292
constexpr double kCieInverse116 = 0.008620689655172414;
constexpr double kCieInverse500 = 0.002;
constexpr double kCieInverse200 = 0.005;
constexpr double kCieInverseLinearSlope = 0.1284191601386927;  // 1/7.787

}  // namespace tintora

#endif
