// The hard cases of the crmath verification, each re-measured by the test
// (MPFR at 300 bits: the run of identical bits after the round bit, or after
// the rounding position) before the functions are checked on it and on its
// neighbours.
//
// Published (Origin::kPublished): worst cases of correct rounding in binary64
// found by exhaustive search, V. Lefevre and J.-M. Muller, "Worst cases for
// correct rounding of the elementary functions in double precision",
// ARITH-15, 2001 (also in J.-M. Muller, "Elementary Functions", the "Handbook
// of Floating-Point Arithmetic", and the CRlibm documentation, Daramy-Loirat,
// de Dinechin, Lauter, Muller et al., 2006): log(0x1.62a88613629b6p+678),
// 65 identical bits after the rounding position, log(0x1.ea71d85cee020p-509),
// 61, and exp(7.5417527749959590085206221e-10), 57 after the round bit. Other
// values recalled from those tables that MPFR did not confirm as hard (their
// runs were 1 to 3 bits: misremembered) were left out.
//
// Found (Origin::kFound) by the search of soak.cpp (--hard-cases), which
// measures every member of families whose expansion makes the bits after the
// rounding position predictable and keeps those with at least 40 identical
// bits (this table holds a selection of its output, a few per family and
// kind, small k first): exp(+-m 2^-k) = 1 + x + x^2/2 + ..., log(1 +- m 2^-k),
// sin and cos of m 2^-k, atan2(m 2^-k, 1) and atan2(-1, +-2^k/m) (near pi),
// pow(1 +- m 2^-k, n) for n = 2..8 (m odd below 32, k = 20..80), and
// pow(x, 2) for the x whose square has the tail 2^52 + d (d small) after its
// 53 bits, solved for by Hensel lifting of x^2 = 2^52 + d mod 2^53, and
// pow(x, 0.5) for x = (s^2 - r) / 2^54 with s odd and s^2 = r mod 2^54 (the
// square root r 2^-55 ulp from the midpoint s 2^-27), both with full
// significands, not powers of two. Sin, cos and atan2 of small arguments come
// out mostly near a double: x^3/6 and x^3/3 have a periodic binary expansion,
// which gives no long run after the round bit unless m takes the 3 away
// (atan2(+-3 2^-25, 1), 46 bits after the round bit). Then the exact cases,
// which no precision decides and which the accurate paths must detect: ties
// of pow (x odd and x^n of 54 bits, 3^34), exact powers and roots, log10 of
// the powers of ten that are doubles. log10 has no case of its own near a
// midpoint: its results are the others' divided by ln 10, whose expansion no
// family makes predictable.
#include "frame/crmath/hard_cases.h"

namespace crmath_test {

namespace {

// Arguments are stored as binary64 bit patterns, so no decimal conversion can move them; the
// second is zero bits for one-argument functions. The number is the run for the stated kind: after
// the round bit for kMidpoint, from the first bit after the significand for kDouble. exp(2^-53) =
// 1 + 2^-53 + 2^-107 + ... has round bit 2^-53, then zeros from 2^-54 to 2^-106: 53. cos(2^-24) =
// 1 - 2^-49 + 2^-96/24 - ... has ulp 2^-53 and its next set bit at 2^-101, so zeros from 2^-54 to
// 2^-100: 47. Exact kinds carry 0, since no finite run exists. A changed argument needs its run
// measured again.
const HardCase kHardCases[] = {
    // Log(0x1.62a88613629b6p+678)
    {Function::kLog, 0x6a562a88613629b6u, 0x0000000000000000u, Closest::kDouble, 65,
     Origin::kPublished, "Lefevre and Muller 2001: worst case of log"},
    // Log(0x1.ea71d85cee02p-509)
    {Function::kLog, 0x202ea71d85cee020u, 0x0000000000000000u, Closest::kDouble, 61,
     Origin::kPublished, "Lefevre and Muller: worst cases of log (CRlibm documentation)"},
    // Exp(0x1.9e9cbbfd6080bp-31)
    {Function::kExp, 0x3e09e9cbbfd6080bu, 0x0000000000000000u, Closest::kMidpoint, 57,
     Origin::kPublished, "Lefevre and Muller 2001: exp(7.5417527749959590085206221e-10)"},
    // Cos(-0x1p-24)
    {Function::kCos, 0xbe70000000000000u, 0x0000000000000000u, Closest::kDouble, 47, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Cos(0x1p-24)
    {Function::kCos, 0x3e70000000000000u, 0x0000000000000000u, Closest::kDouble, 47, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(-0x1.8p-25, 0x1p+0)
    {Function::kAtan2, 0xbe68000000000000u, 0x3ff0000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Atan2(0x1.8p-25, 0x1p+0)
    {Function::kAtan2, 0x3e68000000000000u, 0x3ff0000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Exp(-0x1p-46)
    {Function::kExp, 0xbd10000000000000u, 0x0000000000000000u, Closest::kDouble, 40, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.fffffffffff8p-1)
    {Function::kLog, 0x3fefffffffffff80u, 0x0000000000000000u, Closest::kDouble, 41, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(0x1p-46)
    {Function::kExp, 0x3d10000000000000u, 0x0000000000000000u, Closest::kDouble, 40, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.000000000004p+0)
    {Function::kLog, 0x3ff0000000000040u, 0x0000000000000000u, Closest::kDouble, 40, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(-0x1p-47)
    {Function::kExp, 0xbd00000000000000u, 0x0000000000000000u, Closest::kDouble, 42, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.fffffffffffcp-1)
    {Function::kLog, 0x3fefffffffffffc0u, 0x0000000000000000u, Closest::kDouble, 43, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Pow(0x1.fffffffffffcp-1, 0x1p+1)
    {Function::kPow, 0x3fefffffffffffc0u, 0x4000000000000000u, Closest::kDouble, 40, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Exp(0x1p-47)
    {Function::kExp, 0x3d00000000000000u, 0x0000000000000000u, Closest::kDouble, 42, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.000000000002p+0)
    {Function::kLog, 0x3ff0000000000020u, 0x0000000000000000u, Closest::kDouble, 42, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Pow(0x1.000000000002p+0, 0x1p+1)
    {Function::kPow, 0x3ff0000000000020u, 0x4000000000000000u, Closest::kDouble, 41, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Exp(-0x1p-48)
    {Function::kExp, 0xbcf0000000000000u, 0x0000000000000000u, Closest::kDouble, 44, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.fffffffffffep-1)
    {Function::kLog, 0x3fefffffffffffe0u, 0x0000000000000000u, Closest::kDouble, 45, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Sin(-0x1p-48)
    {Function::kSin, 0xbcf0000000000000u, 0x0000000000000000u, Closest::kDouble, 45, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(-0x1p-48)
    {Function::kCos, 0xbcf0000000000000u, 0x0000000000000000u, Closest::kDouble, 44, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(-0x1p-48, 0x1p+0)
    {Function::kAtan2, 0xbcf0000000000000u, 0x3ff0000000000000u, Closest::kDouble, 44,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Exp(0x1p-48)
    {Function::kExp, 0x3cf0000000000000u, 0x0000000000000000u, Closest::kDouble, 44, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.000000000001p+0)
    {Function::kLog, 0x3ff0000000000010u, 0x0000000000000000u, Closest::kDouble, 44, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Sin(0x1p-48)
    {Function::kSin, 0x3cf0000000000000u, 0x0000000000000000u, Closest::kDouble, 45, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(0x1p-48)
    {Function::kCos, 0x3cf0000000000000u, 0x0000000000000000u, Closest::kDouble, 44, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(0x1p-48, 0x1p+0)
    {Function::kAtan2, 0x3cf0000000000000u, 0x3ff0000000000000u, Closest::kDouble, 44,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Atan2(-0x1p+0, 0x1p+48)
    {Function::kAtan2, 0xbff0000000000000u, 0x42f0000000000000u, Closest::kDouble, 44,
     Origin::kFound, "atan2(-1, +-2^k/m): pi - 1/x"},
    // Pow(0x1.000000000001p+0, 0x1.8p+2)
    {Function::kPow, 0x3ff0000000000010u, 0x4018000000000000u, Closest::kDouble, 40, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Exp(-0x1.8p-47)
    {Function::kExp, 0xbd08000000000000u, 0x0000000000000000u, Closest::kDouble, 40, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.fffffffffffap-1)
    {Function::kLog, 0x3fefffffffffffa0u, 0x0000000000000000u, Closest::kDouble, 41, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(0x1.8p-47)
    {Function::kExp, 0x3d08000000000000u, 0x0000000000000000u, Closest::kDouble, 41, Origin::kFound,
     "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.000000000003p+0)
    {Function::kLog, 0x3ff0000000000030u, 0x0000000000000000u, Closest::kDouble, 41, Origin::kFound,
     "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Sin(-0x1.4p-46)
    {Function::kSin, 0xbd14000000000000u, 0x0000000000000000u, Closest::kDouble, 41, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Atan2(-0x1.4p-46, 0x1p+0)
    {Function::kAtan2, 0xbd14000000000000u, 0x3ff0000000000000u, Closest::kDouble, 40,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Sin(0x1.4p-46)
    {Function::kSin, 0x3d14000000000000u, 0x0000000000000000u, Closest::kDouble, 41, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Atan2(0x1.4p-46, 0x1p+0)
    {Function::kAtan2, 0x3d14000000000000u, 0x3ff0000000000000u, Closest::kDouble, 40,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Sin(-0x1.2p-45)
    {Function::kSin, 0xbd22000000000000u, 0x0000000000000000u, Closest::kDouble, 40, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Sin(0x1.2p-45)
    {Function::kSin, 0x3d22000000000000u, 0x0000000000000000u, Closest::kDouble, 40, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Pow(0x1.ffffffffffffp-1, 0x1.4p+2)
    {Function::kPow, 0x3feffffffffffff0u, 0x4014000000000000u, Closest::kDouble, 41, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Pow(0x1.0000000000008p+0, 0x1.4p+2)
    {Function::kPow, 0x3ff0000000000008u, 0x4014000000000000u, Closest::kDouble, 42, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Pow(0x1.fffffffffffdp-1, 0x1.8p+1)
    {Function::kPow, 0x3fefffffffffffd0u, 0x4008000000000000u, Closest::kDouble, 40, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Pow(0x1.0000000000018p+0, 0x1.8p+1)
    {Function::kPow, 0x3ff0000000000018u, 0x4008000000000000u, Closest::kDouble, 41, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Log(0x1.fffffffffff7p-1)
    {Function::kLog, 0x3fefffffffffff70u, 0x0000000000000000u, Closest::kMidpoint, 40,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.0000000000048p+0)
    {Function::kLog, 0x3ff0000000000048u, 0x0000000000000000u, Closest::kMidpoint, 40,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Pow(0x1.ffffffffffff8p-1, 0x1p+2)
    {Function::kPow, 0x3feffffffffffff8u, 0x4010000000000000u, Closest::kDouble, 44, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Pow(0x1.0000000000004p+0, 0x1p+2)
    {Function::kPow, 0x3ff0000000000004u, 0x4010000000000000u, Closest::kDouble, 45, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Pow(0x1.fffffffffffe8p-1, 0x1p+1)
    {Function::kPow, 0x3fefffffffffffe8u, 0x4000000000000000u, Closest::kDouble, 43, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Pow(0x1.000000000000cp+0, 0x1p+1)
    {Function::kPow, 0x3ff000000000000cu, 0x4000000000000000u, Closest::kDouble, 44, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Pow(0x1.000000000000cp+0, 0x1.cp+2)
    {Function::kPow, 0x3ff000000000000cu, 0x401c000000000000u, Closest::kDouble, 40, Origin::kFound,
     "pow(1 +- m 2^-k, n), n = 2..8: binomial expansion"},
    // Log(0x1.fffffffffffd8p-1)
    {Function::kLog, 0x3fefffffffffffd8u, 0x0000000000000000u, Closest::kMidpoint, 43,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.0000000000014p+0)
    {Function::kLog, 0x3ff0000000000014u, 0x0000000000000000u, Closest::kMidpoint, 43,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.fffffffffffc8p-1)
    {Function::kLog, 0x3fefffffffffffc8u, 0x0000000000000000u, Closest::kMidpoint, 42,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.000000000001cp+0)
    {Function::kLog, 0x3ff000000000001cu, 0x0000000000000000u, Closest::kMidpoint, 42,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Sin(-0x1p-51)
    {Function::kSin, 0xbcc0000000000000u, 0x0000000000000000u, Closest::kDouble, 51, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(-0x1p-51)
    {Function::kCos, 0xbcc0000000000000u, 0x0000000000000000u, Closest::kDouble, 50, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(-0x1p-51, 0x1p+0)
    {Function::kAtan2, 0xbcc0000000000000u, 0x3ff0000000000000u, Closest::kDouble, 50,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Sin(0x1p-51)
    {Function::kSin, 0x3cc0000000000000u, 0x0000000000000000u, Closest::kDouble, 51, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(0x1p-51)
    {Function::kCos, 0x3cc0000000000000u, 0x0000000000000000u, Closest::kDouble, 50, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(0x1p-51, 0x1p+0)
    {Function::kAtan2, 0x3cc0000000000000u, 0x3ff0000000000000u, Closest::kDouble, 50,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Atan2(-0x1p+0, 0x1p+51)
    {Function::kAtan2, 0xbff0000000000000u, 0x4320000000000000u, Closest::kDouble, 50,
     Origin::kFound, "atan2(-1, +-2^k/m): pi - 1/x"},
    // Log(0x1.ffffffffffff4p-1)
    {Function::kLog, 0x3feffffffffffff4u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.0000000000006p+0)
    {Function::kLog, 0x3ff0000000000006u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Sin(-0x1.4p-49)
    {Function::kSin, 0xbce4000000000000u, 0x0000000000000000u, Closest::kDouble, 47, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(-0x1.4p-49)
    {Function::kCos, 0xbce4000000000000u, 0x0000000000000000u, Closest::kDouble, 45, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(-0x1.4p-49, 0x1p+0)
    {Function::kAtan2, 0xbce4000000000000u, 0x3ff0000000000000u, Closest::kDouble, 46,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Sin(0x1.4p-49)
    {Function::kSin, 0x3ce4000000000000u, 0x0000000000000000u, Closest::kDouble, 47, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(0x1.4p-49)
    {Function::kCos, 0x3ce4000000000000u, 0x0000000000000000u, Closest::kDouble, 45, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(0x1.4p-49, 0x1p+0)
    {Function::kAtan2, 0x3ce4000000000000u, 0x3ff0000000000000u, Closest::kDouble, 46,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Sin(-0x1.2p-48)
    {Function::kSin, 0xbcf2000000000000u, 0x0000000000000000u, Closest::kDouble, 46, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(-0x1.2p-48)
    {Function::kCos, 0xbcf2000000000000u, 0x0000000000000000u, Closest::kDouble, 43, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(-0x1.2p-48, 0x1p+0)
    {Function::kAtan2, 0xbcf2000000000000u, 0x3ff0000000000000u, Closest::kDouble, 45,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Sin(0x1.2p-48)
    {Function::kSin, 0x3cf2000000000000u, 0x0000000000000000u, Closest::kDouble, 46, Origin::kFound,
     "sin(+-m 2^-k), m odd < 32: x - x^3/6 + ..."},
    // Cos(0x1.2p-48)
    {Function::kCos, 0x3cf2000000000000u, 0x0000000000000000u, Closest::kDouble, 43, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Atan2(0x1.2p-48, 0x1p+0)
    {Function::kAtan2, 0x3cf2000000000000u, 0x3ff0000000000000u, Closest::kDouble, 45,
     Origin::kFound, "atan2(+-m 2^-k, 1), m odd < 32: t - t^3/3 + ..."},
    // Cos(-0x1.ap-48)
    {Function::kCos, 0xbcfa000000000000u, 0x0000000000000000u, Closest::kDouble, 42, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Cos(0x1.ap-48)
    {Function::kCos, 0x3cfa000000000000u, 0x0000000000000000u, Closest::kDouble, 42, Origin::kFound,
     "cos(+-m 2^-k), m odd < 32: 1 - x^2/2 + x^4/24 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(0x1p-53)
    {Function::kExp, 0x3ca0000000000000u, 0x0000000000000000u, Closest::kMidpoint, 53,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.8p-52)
    {Function::kExp, 0x3cb8000000000000u, 0x0000000000000000u, Closest::kMidpoint, 50,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.4p-51)
    {Function::kExp, 0x3cc4000000000000u, 0x0000000000000000u, Closest::kMidpoint, 49,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.cp-51)
    {Function::kExp, 0x3ccc000000000000u, 0x0000000000000000u, Closest::kMidpoint, 48,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.2p-50)
    {Function::kExp, 0x3cd2000000000000u, 0x0000000000000000u, Closest::kMidpoint, 47,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.6p-50)
    {Function::kExp, 0x3cd6000000000000u, 0x0000000000000000u, Closest::kMidpoint, 47,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.0000000000006p+0)
    {Function::kLog, 0x3ff0000000000006u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(0x1.ap-50)
    {Function::kExp, 0x3cda000000000000u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.0000000000006p+0)
    {Function::kLog, 0x3ff0000000000006u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(0x1.ep-50)
    {Function::kExp, 0x3cde000000000000u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.1p-49)
    {Function::kExp, 0x3ce1000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.3p-49)
    {Function::kExp, 0x3ce3000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.5p-49)
    {Function::kExp, 0x3ce5000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.7p-49)
    {Function::kExp, 0x3ce7000000000000u, 0x0000000000000000u, Closest::kMidpoint, 44,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.9p-49)
    {Function::kExp, 0x3ce9000000000000u, 0x0000000000000000u, Closest::kMidpoint, 44,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.bp-49)
    {Function::kExp, 0x3ceb000000000000u, 0x0000000000000000u, Closest::kMidpoint, 44,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.dp-49)
    {Function::kExp, 0x3ced000000000000u, 0x0000000000000000u, Closest::kMidpoint, 44,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(0x1.fp-49)
    {Function::kExp, 0x3cef000000000000u, 0x0000000000000000u, Closest::kMidpoint, 44,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1p-54)
    {Function::kExp, 0xbc90000000000000u, 0x0000000000000000u, Closest::kMidpoint, 55,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Atan2(-0x1p+0, 0x1p+54)
    {Function::kAtan2, 0xbff0000000000000u, 0x4350000000000000u, Closest::kDouble, 56,
     Origin::kFound, "atan2(-1, +-2^k/m): pi - 1/x"},
    // Exp(-0x1.8p-53)
    {Function::kExp, 0xbca8000000000000u, 0x0000000000000000u, Closest::kMidpoint, 51,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(-0x1.4p-52)
    {Function::kExp, 0xbcb4000000000000u, 0x0000000000000000u, Closest::kMidpoint, 50,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(-0x1.cp-52)
    {Function::kExp, 0xbcbc000000000000u, 0x0000000000000000u, Closest::kMidpoint, 49,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.2p-51)
    {Function::kExp, 0xbcc2000000000000u, 0x0000000000000000u, Closest::kMidpoint, 48,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.6p-51)
    {Function::kExp, 0xbcc6000000000000u, 0x0000000000000000u, Closest::kMidpoint, 48,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.ap-51)
    {Function::kExp, 0xbcca000000000000u, 0x0000000000000000u, Closest::kMidpoint, 47,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.ep-51)
    {Function::kExp, 0xbcce000000000000u, 0x0000000000000000u, Closest::kMidpoint, 47,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.1p-50)
    {Function::kExp, 0xbcd1000000000000u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.3p-50)
    {Function::kExp, 0xbcd3000000000000u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.5p-50)
    {Function::kExp, 0xbcd5000000000000u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.7p-50)
    {Function::kExp, 0xbcd7000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.ffffffffffff4p-1)
    {Function::kLog, 0x3feffffffffffff4u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.0000000000006p+0)
    {Function::kLog, 0x3ff0000000000006u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(-0x1.9p-50)
    {Function::kExp, 0xbcd9000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.ffffffffffff4p-1)
    {Function::kLog, 0x3feffffffffffff4u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.0000000000006p+0)
    {Function::kLog, 0x3ff0000000000006u, 0x0000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Exp(-0x1.bp-50)
    {Function::kExp, 0xbcdb000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.dp-50)
    {Function::kExp, 0xbcdd000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Exp(-0x1.fp-50)
    {Function::kExp, 0xbcdf000000000000u, 0x0000000000000000u, Closest::kMidpoint, 45,
     Origin::kFound, "exp(+-m 2^-k), m odd < 32: 1 + x + x^2/2 + ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Atan2(-0x1p+0, 0x1p+57)
    {Function::kAtan2, 0xbff0000000000000u, 0x4380000000000000u, Closest::kDouble, 62,
     Origin::kFound, "atan2(-1, +-2^k/m): pi - 1/x"},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Log(0x1.ffffffffffffep-1)
    {Function::kLog, 0x3feffffffffffffeu, 0x0000000000000000u, Closest::kMidpoint, 52,
     Origin::kFound, "log(1 +- m 2^-k), m odd < 32: t - t^2/2 + t^3/3 - ..."},
    // Pow(0x1.0bb639c98c0b5p+0, 0x1p+1)
    {Function::kPow, 0x3ff0bb639c98c0b5u, 0x4000000000000000u, Closest::kMidpoint, 48,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.cbb639c98c0b5p+0, 0x1p+1)
    {Function::kPow, 0x3ffcbb639c98c0b5u, 0x4000000000000000u, Closest::kMidpoint, 49,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.641f333d326e9p+0, 0x1p+1)
    {Function::kPow, 0x3ff641f333d326e9u, 0x4000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.a95807dee44d9p+0, 0x1p+1)
    {Function::kPow, 0x3ffa95807dee44d9u, 0x4000000000000000u, Closest::kMidpoint, 48,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.ecaf8da42986fp+0, 0x1p+1)
    {Function::kPow, 0x3ffecaf8da42986fu, 0x4000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.040ee0c2693d3p+0, 0x1p+1)
    {Function::kPow, 0x3ff040ee0c2693d3u, 0x4000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.bbf11f3d96c2dp+0, 0x1p+1)
    {Function::kPow, 0x3ffbbf11f3d96c2du, 0x4000000000000000u, Closest::kMidpoint, 47,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.7ffffffffffffp+0, 0x1p+1)
    {Function::kPow, 0x3ff7ffffffffffffu, 0x4000000000000000u, Closest::kMidpoint, 51,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(-0x1.0bb639c98c0b5p-500, 0x1p+1)
    {Function::kPow, 0xa0b0bb639c98c0b5u, 0x4000000000000000u, Closest::kMidpoint, 48,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.cbb639c98c0b5p+300, 0x1p+1)
    {Function::kPow, 0x52bcbb639c98c0b5u, 0x4000000000000000u, Closest::kMidpoint, 49,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(-0x1.641f333d326e9p+99, 0x1p+1)
    {Function::kPow, 0xc62641f333d326e9u, 0x4000000000000000u, Closest::kMidpoint, 46,
     Origin::kFound, "pow(x, 2): x^2 mod 2^53 = 2^52 + d, d small, solved for x (Hensel)"},
    // Pow(0x1.256565cadcbf4p+0, 0x1p-1)
    {Function::kPow, 0x3ff256565cadcbf4u, 0x3fe0000000000000u, Closest::kMidpoint, 50,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.d407bb3641da5p+0, 0x1p-1)
    {Function::kPow, 0x3ffd407bb3641da5u, 0x3fe0000000000000u, Closest::kMidpoint, 51,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.5b95344972fe2p+1, 0x1p-1)
    {Function::kPow, 0x4005b95344972fe2u, 0x3fe0000000000000u, Closest::kMidpoint, 51,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.4eb5f85e783a9p+1, 0x1p-1)
    {Function::kPow, 0x4004eb5f85e783a9u, 0x3fe0000000000000u, Closest::kMidpoint, 50,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.1dad9cfe3d12ap+0, 0x1p-1)
    {Function::kPow, 0x3ff1dad9cfe3d12au, 0x3fe0000000000000u, Closest::kMidpoint, 48,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.8444088dbdcb5p+1, 0x1p-1)
    {Function::kPow, 0x4008444088dbdcb5u, 0x3fe0000000000000u, Closest::kMidpoint, 49,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.2b035c1197f48p-600, 0x1p-1)
    {Function::kPow, 0x1a72b035c1197f48u, 0x3fe0000000000000u, Closest::kMidpoint, 50,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.ba44c2a0737a2p+400, 0x1p-1)
    {Function::kPow, 0x58fba44c2a0737a2u, 0x3fe0000000000000u, Closest::kMidpoint, 49,
     Origin::kFound,
     "pow(x, 0.5): x = (s^2 - r) / 2^54 with s^2 = r mod 2^54, r small, solved for s (Hensel)"},
    // Pow(0x1.6a09e6cp+26, 0x1p+1)
    {Function::kPow, 0x4196a09e6c000000u, 0x4000000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.9c0699cp+26, 0x1p+1)
    {Function::kPow, 0x4199c0699c000000u, 0x4000000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.ce034ccp+26, 0x1p+1)
    {Function::kPow, 0x419ce034cc000000u, 0x4000000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.ffffffcp-274, 0x1p+1)
    {Function::kPow, 0x2edffffffc000000u, 0x4000000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.96608p+17, 0x1.8p+1)
    {Function::kPow, 0xc109660800000000u, 0x4008000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.b9958p+17, 0x1.8p+1)
    {Function::kPow, 0xc10b995800000000u, 0x4008000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.dcca8p+17, 0x1.8p+1)
    {Function::kPow, 0xc10dcca800000000u, 0x4008000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.ffff8p-283, 0x1.8p+1)
    {Function::kPow, 0x2e4ffff800000000u, 0x4008000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.4398p+13, 0x1p+2)
    {Function::kPow, 0x40c4398000000000u, 0x4010000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.56d8p+13, 0x1p+2)
    {Function::kPow, 0x40c56d8000000000u, 0x4010000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.6a08p+13, 0x1p+2)
    {Function::kPow, 0x40c6a08000000000u, 0x4010000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.844p+10, 0x1.4p+2)
    {Function::kPow, 0xc098440000000000u, 0x4014000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.974p+10, 0x1.4p+2)
    {Function::kPow, 0xc099740000000000u, 0x4014000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.aa4p+10, 0x1.4p+2)
    {Function::kPow, 0xc09aa40000000000u, 0x4014000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.c9p+8, 0x1.8p+2)
    {Function::kPow, 0x407c900000000000u, 0x4018000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.dbp+8, 0x1.8p+2)
    {Function::kPow, 0x407db00000000000u, 0x4018000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.edp+8, 0x1.8p+2)
    {Function::kPow, 0x407ed00000000000u, 0x4018000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.7ep+7, 0x1.cp+2)
    {Function::kPow, 0xc067e00000000000u, 0x401c000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.86p+7, 0x1.cp+2)
    {Function::kPow, 0xc068600000000000u, 0x401c000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(-0x1.92p+7, 0x1.cp+2)
    {Function::kPow, 0xc069200000000000u, 0x401c000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.8cp+6, 0x1p+3)
    {Function::kPow, 0x4058c00000000000u, 0x4020000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.94p+6, 0x1p+3)
    {Function::kPow, 0x4059400000000000u, 0x4020000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.a4p+6, 0x1p+3)
    {Function::kPow, 0x405a400000000000u, 0x4020000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(x, n) with x odd and x^n of 54 bits: an exact tie"},
    // Pow(0x1.8p+1, 0x1.1p+5)
    {Function::kPow, 0x4008000000000000u, 0x4041000000000000u, Closest::kExactMidpoint, 0,
     Origin::kFound, "pow(3, 34): 3^34 has 54 bits, an exact tie"},
    // Pow(0x1.8p-536, 0x1p+1)
    {Function::kPow, 0x1e78000000000000u, 0x4000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "pow(3 2^-537, 2) = 9 2^-1074: an exact subnormal"},
    // Pow(0x1.2p+3, 0x1p-1)
    {Function::kPow, 0x4022000000000000u, 0x3fe0000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "pow(9, 0.5) = 3: exact root"},
    // Pow(0x1.9p+6, 0x1.8p+0)
    {Function::kPow, 0x4059000000000000u, 0x3ff8000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "pow(100, 1.5) = 1000: exact root"},
    // Pow(0x1.44p-394, 0x1p-2)
    {Function::kPow, 0x2754400000000000u, 0x3fd0000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "pow(81 2^-400, 0.25) = 3 2^-100: exact root"},
    // Log10(0x1.4p+3)
    {Function::kLog10, 0x4024000000000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.9p+6)
    {Function::kLog10, 0x4059000000000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.f4p+9)
    {Function::kLog10, 0x408f400000000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.388p+13)
    {Function::kLog10, 0x40c3880000000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.86ap+16)
    {Function::kLog10, 0x40f86a0000000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.e848p+19)
    {Function::kLog10, 0x412e848000000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.312dp+23)
    {Function::kLog10, 0x416312d000000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.7d784p+26)
    {Function::kLog10, 0x4197d78400000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.dcd65p+29)
    {Function::kLog10, 0x41cdcd6500000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.2a05f2p+33)
    {Function::kLog10, 0x4202a05f20000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.74876e8p+36)
    {Function::kLog10, 0x42374876e8000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.d1a94a2p+39)
    {Function::kLog10, 0x426d1a94a2000000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.2309ce54p+43)
    {Function::kLog10, 0x42a2309ce5400000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.6bcc41e9p+46)
    {Function::kLog10, 0x42d6bcc41e900000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.c6bf52634p+49)
    {Function::kLog10, 0x430c6bf526340000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.1c37937e08p+53)
    {Function::kLog10, 0x4341c37937e08000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.6345785d8ap+56)
    {Function::kLog10, 0x4376345785d8a000u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.bc16d674ec8p+59)
    {Function::kLog10, 0x43abc16d674ec800u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.158e460913dp+63)
    {Function::kLog10, 0x43e158e460913d00u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.5af1d78b58c4p+66)
    {Function::kLog10, 0x4415af1d78b58c40u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.b1ae4d6e2ef5p+69)
    {Function::kLog10, 0x444b1ae4d6e2ef50u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
    // Log10(0x1.0f0cf064dd592p+73)
    {Function::kLog10, 0x4480f0cf064dd592u, 0x0000000000000000u, Closest::kExactDouble, 0,
     Origin::kFound, "log10(10^k), k = 0..22: exact"},
};

}  // namespace

// Gives other translation units their way to the table, which has internal linkage through the
// unnamed namespace. The count is written without a check, so it must point to a valid size_t. It
// comes from the array's own size, so an added or removed entry changes it with no constant to
// update. It counts entries, not distinct arguments: log(0x1.ffffffffffffep-1), for one, occurs
// several times. The table has no end marker, so a loop must stop at the count.
const HardCase *HardCases(std::size_t *count) {
    *count = sizeof kHardCases / sizeof kHardCases[0];
    // The array decays to a pointer to its first entry here and its length is lost to the caller,
    // which is why the count is taken above, where sizeof still sees the whole array. The table
    // has static storage duration: the pointer stays valid after the return, and the caller must
    // not free it or write through it.
    return kHardCases;
}

}  // namespace crmath_test
