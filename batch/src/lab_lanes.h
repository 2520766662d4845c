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

// Cube roots of the lanes of t whose ratio is above the threshold, into
// root[0..V::kLanes); the other lanes are left unspecified.
template <class V>
void CubeRoots(typename V::D t, double *root) {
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
    V::Store(root, V::Mul(exp_up, scale));

    // The lanes the tests leave open, and +inf: the scalar function.
    const unsigned lanes_above = V::Bits(above);
    const unsigned decided = V::Bits(V::And(lane, V::And(log_ok, exp_ok)));
    unsigned open = lanes_above & ~decided;
    if (open == 0) return;
    const unsigned log_decided = V::Bits(V::And(lane, log_ok));
    double ts_[V::kLanes], ys[V::kLanes];
    V::Store(ts_, t);
    V::Store(ys, y);
    for (int k = 0; k < V::kLanes; ++k) {
        if (!(open >> k & 1u)) continue;
        // The lane's log is the scalar one when its test decided: only exp
        // remains.
        root[k] = (log_decided >> k & 1u) ? libm::Exp(ys[k]) : ApproxCubeRoot(ts_[k]);
    }
}

// L*a*b* of count triples (count a multiple of V::kLanes) relative to white.
template <class V>
void Lab(const double *xyz, std::size_t count, const double *white, double *lab) {
    using D = typename V::D;
    constexpr int kLanes = V::kLanes;
    const D wx = V::Set(white[0]), wy = V::Set(white[1]), wz = V::Set(white[2]);
    const D threshold = V::Set(kCieThreshold);
    const D slope = V::Set(kCieLinearSlope), offset = V::Set(kCieForwardOffset);
    for (std::size_t n = 0; n + kLanes <= count; n += kLanes) {
        const double *p = xyz + n * 3;
        const D xr = V::Div(V::Component(p, 0), wx);
        const D yr = V::Div(V::Component(p, 1), wy);
        const D zr = V::Div(V::Component(p, 2), wz);
        double rx[kLanes], ry[kLanes], rz[kLanes];
        CubeRoots<V>(xr, rx);
        CubeRoots<V>(yr, ry);
        CubeRoots<V>(zr, rz);
        // Cube root above the threshold, the linear segment at and below it
        // (a zero, negative or NaN ratio takes the linear segment).
        const D yabove = V::Gt(yr, threshold);
        const D fy = V::Blend(yabove, V::Load(ry), V::Add(V::Mul(yr, slope), offset));
        const D lightness =
            V::Blend(yabove, V::Sub(V::Mul(V::Load(ry), V::Set(116.0)), V::Set(16.0)),
                     V::Mul(yr, V::Set(kCieLightnessSlope)));
        const D fx = V::Blend(V::Gt(xr, threshold), V::Load(rx), V::Add(V::Mul(slope, xr), offset));
        const D fz = V::Blend(V::Gt(zr, threshold), V::Load(rz), V::Add(V::Mul(slope, zr), offset));
        double l[kLanes], a[kLanes], b[kLanes];
        V::Store(l, lightness);
        V::Store(a, V::Mul(V::Sub(fx, fy), V::Set(500.0)));
        V::Store(b, V::Mul(V::Sub(fy, fz), V::Set(200.0)));
        for (int k = 0; k < kLanes; ++k) {
            lab[(n + k) * 3 + 0] = l[k];
            lab[(n + k) * 3 + 1] = a[k];
            lab[(n + k) * 3 + 2] = b[k];
        }
    }
}

}  // namespace lanes
}  // namespace batch
}  // namespace tintora

#endif
