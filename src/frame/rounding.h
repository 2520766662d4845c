// Rounding and companding operations of the colorimetry, shared with the
// densitometry (RoundToInt builds the HiFi and Hexachrome band rows).
#ifndef TINTORA_FRAME_ROUNDING_H
#define TINTORA_FRAME_ROUNDING_H

#include <cstdint>

namespace tintora {

// The exponent of the cube root: the ten-digit decimal, not 1/3.
constexpr double kCubeRootExponent = 0.3333333333;

// exp(kCubeRootExponent * ln t); called only with t > 0.008856.
double ApproxCubeRoot(double t);
// Half away from zero to two decimals; -0 becomes +0, NaN stays NaN.
double RoundToHundredths(double v);
// trunc(v * 1000000 + 0.5) * 0.000001.
double RoundToMillionths(double v);
// Nearest integer, halves away from zero. Defined for |x| < 2^31; NaN, values
// beyond that and x >= 2^31 - 0.5 (whose nearest integer does not fit) return 0
// (callers guard before calling).
int32_t RoundToInt(double x);

}  // namespace tintora

#endif
