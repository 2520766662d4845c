// Constants and tables of the sin, cos and atan2 fast paths, each value the
// exact one rounded to nearest by MPFR (scripts/crmath/gen_trig_tables.c
// writes trig_tables.cpp).
#ifndef TINTORA_FRAME_CRMATH_TRIG_TABLES_H
#define TINTORA_FRAME_CRMATH_TRIG_TABLES_H

#include <stdint.h>

#include "frame/crmath/double_double.h"

namespace tintora {
namespace crmath {
namespace trig {

// pi/1024 in three parts for Cody and Waite's reduction: the first two have 27
// significant bits each, so their products with an integer below 2^26 are
// exact; the sum of the three is within 2^-123.1 of pi/1024 and |part 3| is
// below 2^-66.2.
extern const double kPiOver1024Part1;
extern const double kPiOver1024Part2;
extern const double kPiOver1024Part3;
// 1024/pi rounded to a double: only used to choose the nearest multiple.
extern const double k1024OverPi;
// pi/1024 as a double-double.
extern const DoubleDouble kPiOver1024;
// The binary expansion of 1024/pi for Payne and Hanek's reduction: two zero
// words, then word j + 2 holds the bits of weights 2^(8 - 32 j) down to
// 2^(-23 - 32 j), 1344 bits in all.
extern const uint32_t k1024OverPiBits[44];

// pi and pi/2 as double-doubles (within 2^-107 relative of the exact values).
extern const DoubleDouble kPi;
extern const DoubleDouble kPiOver2;
// atan2's offsets by quadrant, (|y| > |x|) * 2 + (x < 0): 0, pi, pi/2, pi/2.
extern const DoubleDouble kAtan2Offset[4];
// 3 pi/4 rounded to nearest (pi/4 rounded is kPi.hi / 4).
extern const double kThreePiOver4;

// sin(i pi/1024) and cos(i pi/1024) for i = 0..512 as {sin hi, sin lo, cos
// head, cos rest}: sin within 2^-106 relative of the exact value; the head of
// cos has 26 bits and the sum of the two is within 2^-79 of it.
extern const double kSinCos[513][4];

// atan(i/128) for i = 0..128 as double-doubles.
extern const DoubleDouble kAtan[129];

}  // namespace trig
}  // namespace crmath
}  // namespace tintora

#endif
