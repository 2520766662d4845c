// The bits of a binary64 value and back, through memcpy (the one way to
// reinterpret an object that every compiler keeps exact and free).
#ifndef TINTORA_FRAME_CRMATH_BITS_H
#define TINTORA_FRAME_CRMATH_BITS_H

#include <stdint.h>
#include <string.h>

namespace tintora {
namespace crmath {

inline uint64_t Bits(double x) {
    uint64_t u;
    memcpy(&u, &x, sizeof u);
    return u;
}

inline double FromBits(uint64_t u) {
    double x;
    memcpy(&x, &u, sizeof x);
    return x;
}

// |x|: the sign bit cleared, an exact bit operation.
inline double Abs(double x) { return FromBits(Bits(x) & 0x7fffffffffffffffULL); }

}  // namespace crmath
}  // namespace tintora

#endif
