// L*a*b* of XYZ triples, several items per step, one in each lane of a SIMD
// register. The formula is XYZToCIELab's, and each cube root is the
// library's exp(0.3333333333 * log(t)) with the first, single-double stages
// of crmath::Log and crmath::Exp (LogFast, ExpFast and their rounding tests in
// frame/crmath/exp_log_tables.h) evaluated lane by lane: the same operations
// on the same operands in the same order, so a lane whose test decides holds
// the bits that the scalar function returns. A lane that the test leaves open
// (a few in a million for log, about 2 % for exp) or whose ratio is +inf
// takes the scalar function for that item, so every result is the scalar
// one.
//
// The kernels are templates over a lane type V of the including file (SSE2:
// two doubles, AVX2: four), defined there in an unnamed namespace: every
// instantiation is local to the file compiled for its instruction set, and
// no inline function of this header is shared between files built with
// different flags.
#ifndef TINTORA_BATCH_LAB_LANES_H
#define TINTORA_BATCH_LAB_LANES_H

#include <cstddef>
#include <cstdint>
#include <limits>

#include "colorimetry/cie_constants.h"
#include "frame/crmath/exp_log_tables.h"
#include "frame/libm.h"
#include "frame/rounding.h"

namespace tintora {
namespace batch {
namespace lanes {

// Cube roots of the lanes of t whose ratio is above the threshold; the other
// lanes are left unspecified.
template <class V>
typename V::D CubeRoots(typename V::D t) {
    using D = typename V::D;
    using I = typename V::I;
    namespace tb = crmath::tables;
    const D above = V::Gt(t, V::Set(kCieThreshold));
    // Positive normal and finite: LogFast's domain (with extra_exponent 0).
    // (A constant: no inline function of the standard library is emitted
    // into the AVX2 file.)
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const D lane = V::And(above, V::Lt(t, V::Set(kInfinity)));
    // Lanes outside it compute log(1), so that nothing they hold can raise a
    // flag that the scalar code would not.
    const D x = V::Blend(lane, t, V::Set(1.0));

    // LogFast(x, 0).
    const I u = V::AsInt(x);
    const I tu = V::AddI(u, 1ULL << 43);
    const I exponent_field = V::AndI(tu, 0xfff0000000000000ULL);
    const I i = V::AndI(V::Srl44(tu), 255);
    // (tu >> 52) - 1023 as a double: the biased exponent placed in the
    // significand of 2^52 is exactly 2^52 + it; both subtractions are exact.
    const D ed =
        V::Sub(V::Sub(V::AsDouble(V::OrI(V::Srl52(tu), 0x4330000000000000ULL)), V::Set(0x1p52)),
               V::Set(1023.0));
    const D m = V::AsDouble(V::AddI(V::SubI(u, exponent_field), 0x3ff0000000000000ULL));
    const D c = V::AsDouble(V::OrI(V::AndI(tu, 0x000ff00000000000ULL), 0x3ff0000000000000ULL));
    D er, edelta, ehi, elo;
    V::LogEntries(i, &er, &edelta, &ehi, &elo);
    const D fr = V::Mul(V::Sub(m, c), er);
    const D zd = V::Add(fr, edelta);
    const D big = V::Add(V::Mul(ed, V::Set(tb::kLn2Hi)), ehi);
    const D head_hi = V::Add(big, fr);
    const D head_lo = V::Sub(fr, V::Sub(head_hi, big));
    const D z2 = V::Mul(zd, zd);
    const D z4 = V::Mul(z2, z2);
    const D q = V::Add(V::Add(V::Sub(V::Set(0x1.5555555555555p-2), V::Mul(V::Set(0.25), zd)),
                              V::Mul(z2, V::Sub(V::Set(0x1.999999999999ap-3),
                                                V::Mul(V::Set(0x1.5555555555555p-3), zd)))),
                       V::Mul(z4, V::Set(0x1.2492492492492p-3)));
    const D poly = V::Add(V::Mul(V::Set(-0.5), z2), V::Mul(V::Mul(z2, zd), q));
    const D lo = V::Add(head_lo, V::Add(V::Add(elo, V::Mul(ed, V::Set(tb::kLn2Lo))), poly));
    const D error =
        V::Add(V::Mul(V::Set(0x1.6a09e667f3bcdp-51), z2), V::Mul(V::Set(0x1p-79), V::Abs(head_hi)));
    const D log_up = V::Add(head_hi, V::Add(lo, error));
    const D log_ok = V::Eq(log_up, V::Add(head_hi, V::Sub(lo, error)));

    // Exp's argument: as in ApproxCubeRoot. For a finite positive normal t,
    // |log t| < 710, so it is inside Exp's fast range [-708, 708].
    const D y = V::Mul(V::Set(kCubeRootExponent), log_up);

    // ExpFast(y) and RoundsUnambiguouslyPositive.
    const D shift = V::Set(0x1.8p52);
    const D ts = V::Add(V::Mul(y, V::Set(tb::kExpInvLn2Over256)), shift);
    const D kd = V::Sub(ts, shift);
    // ts = 1.5 * 2^52 + kd with |kd| < 2^18: its bits are those of 1.5 *
    // 2^52 plus kd, the integer that the scalar code converts.
    const I ki = V::SubI(V::AsInt(ts), 0x4338000000000000ULL);
    const D r0 = V::Sub(y, V::Mul(kd, V::Set(tb::kExpLn2Part1)));
    const D r = V::Sub(r0, V::Mul(kd, V::Set(tb::kExpLn2Rest)));
    const D r2 = V::Mul(r, r);
    const D epoly = V::Add(
        V::Add(V::Set(0.5), V::Mul(r, V::Set(0x1.5555555555555p-3))),
        V::Mul(r2, V::Add(V::Set(0x1.5555555555555p-5), V::Mul(r, V::Set(0x1.1111111111111p-7)))));
    const D p = V::Add(r, V::Mul(r2, epoly));
    D thi, tlo;
    V::Exp2Entries(V::AndI(ki, 255), &thi, &tlo);
    const D exp_lo = V::Add(tlo, V::Mul(thi, p));
    const D e = V::Mul(V::Set(crmath::detail::kExpFastRelativeError), thi);
    const D exp_up = V::Add(thi, V::Add(exp_lo, e));
    const D exp_ok = V::Eq(exp_up, V::Add(thi, V::Sub(exp_lo, e)));
    // Exp2Scale: 2^k from kd = 256 k + j, exact for these normal results.
    const D scale = V::AsDouble(V::Sll52(V::Srl8(V::AddI(ki, 1023 * 256))));
    const D root = V::Mul(exp_up, scale);

    // The lanes the tests leave open, and +inf: the scalar function.
    const unsigned lanes_above = V::Bits(above);
    const unsigned decided = V::Bits(V::And(lane, V::And(log_ok, exp_ok)));
    const unsigned open = lanes_above & ~decided;
    if (open == 0) return root;
    const unsigned log_decided = V::Bits(V::And(lane, log_ok));
    double roots[V::kLanes], ts_[V::kLanes], ys[V::kLanes];
    V::Store(roots, root);
    V::Store(ts_, t);
    V::Store(ys, y);
    for (int k = 0; k < V::kLanes; ++k) {
        if (!(open >> k & 1u)) continue;
        // The lane's log is the scalar one when its test decided: only exp
        // remains.
        roots[k] = (log_decided >> k & 1u) ? libm::Exp(ys[k]) : ApproxCubeRoot(ts_[k]);
    }
    return V::Load(roots);
}

// L*a*b* of count triples (count a multiple of V::kLanes) relative to white.
//
// Block by block, the components are taken as they lie in memory, X, Y, Z,
// X, ... across the lanes: each is divided by its white component, companded
// (cube root above the threshold, the linear segment at and below it: a
// zero, negative or NaN ratio takes the linear segment) and, for the Y among
// them, turned into a lightness; then each item's three values are combined.
// The steps of the cube roots of a block are independent of one another, so
// the processor overlaps their long chains of dependent operations.
template <class V>
void Lab(const double *xyz, std::size_t count, const double *white, double *lab) {
    using D = typename V::D;
    constexpr int kLanes = V::kLanes;
    constexpr std::size_t kItems = 64;
    static_assert(kItems % kLanes == 0, "whole steps per block");
    // Lane k of step v holds component (v * kLanes + k) % 3: the pattern of
    // white components repeats every three steps.
    D whites[3];
    for (int v = 0; v < 3; ++v) {
        double w[kLanes];
        for (int k = 0; k < kLanes; ++k) w[k] = white[(v * kLanes + k) % 3];
        whites[v] = V::Load(w);
    }
    const D threshold = V::Set(kCieThreshold);
    const D slope = V::Set(kCieLinearSlope), offset = V::Set(kCieForwardOffset);
    const D lightness_slope = V::Set(kCieLightnessSlope);
    for (std::size_t b = 0; b < count; b += kItems) {
        const std::size_t items = count - b < kItems ? count - b : kItems;
        const double *in = xyz + b * 3;
        double f[3 * kItems], lightness[3 * kItems];
        for (std::size_t v = 0; v * kLanes < 3 * items; ++v) {
            const D t = V::Div(V::Load(in + v * kLanes), whites[v % 3]);
            const D root = CubeRoots<V>(t);
            const D above = V::Gt(t, threshold);
            // slope * t + offset and t * slope + offset are the same bits.
            V::Store(f + v * kLanes, V::Blend(above, root, V::Add(V::Mul(slope, t), offset)));
            V::Store(lightness + v * kLanes,
                     V::Blend(above, V::Sub(V::Mul(root, V::Set(116.0)), V::Set(16.0)),
                              V::Mul(t, lightness_slope)));
        }
        for (std::size_t k = 0; k < items; ++k) {
            const double *fk = f + k * 3;
            double *out = lab + (b + k) * 3;
            out[0] = lightness[k * 3 + 1];
            out[1] = (fk[0] - fk[1]) * 500.0;
            out[2] = (fk[1] - fk[2]) * 200.0;
        }
    }
}

}  // namespace lanes
}  // namespace batch
}  // namespace tintora

#endif
