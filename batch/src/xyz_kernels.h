// Tristimulus sums of many spectra. Every kernel computes, for each spectrum
// and component, s = 0; s = s + R[i] * W[i] for i = 0..30; s * 0.00001, in
// IEEE double without contraction: the operations of ReflToXYZ, lane by lane.
#ifndef TINTORA_BATCH_XYZ_KERNELS_H
#define TINTORA_BATCH_XYZ_KERNELS_H

#include <cstddef>

namespace tintora {
namespace batch {

constexpr int kWavelengths = 31;

// Weights of one illuminant and observer, converted to double (exactly).
struct XyzWeights {
    double w[3][kWavelengths];
};

void XyzScalar(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz);
void XyzSse2(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz);
void XyzAvx2(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz);

// sum + term with the running sum as the first operand. Where both are NaN
// (a NaN sample met earlier, then an infinite sample times a zero weight),
// x86 returns the first operand's NaN, and ReflToXYZ accumulates sum-first;
// the compiler treats the addition as commutative and may swap the operands,
// which flips the sign bit of such a NaN. The assembly pins the order.
inline double AddInOrder(double sum, double term) {
#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
    __asm__("addsd %1, %0" : "+x"(sum) : "x"(term));
    return sum;
#else
    return sum + term;
#endif
}

}  // namespace batch
}  // namespace tintora

#endif
