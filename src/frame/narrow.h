// Conversions that C++ leaves undefined outside the target's range.
#ifndef TINTORA_FRAME_NARROW_H
#define TINTORA_FRAME_NARROW_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tintora {

// double -> float as IEEE round-to-nearest does it, but without relying on the
// conversion of values beyond the float range: those saturate to +-infinity.
// 0x1.ffffffp127 is the midpoint between FLT_MAX and the next power of two;
// from there on, round-to-nearest-even gives infinity.
inline float NarrowToFloat(double v) {
    if (v >= 0x1.ffffffp127) return std::numeric_limits<float>::infinity();
    if (v <= -0x1.ffffffp127) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);  // NaN stays NaN
}

// True when v truncated toward zero fits a 32-bit signed integer.
inline bool FitsInt32(double v) {
    return v > -2147483649.0 && v < 2147483648.0;  // false for NaN
}

}  // namespace tintora

#endif
