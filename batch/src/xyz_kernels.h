// Tristimulus sums of many spectra. Every kernel computes, for each spectrum
// and component, s = 0; s = s + R[i] * W[i] for i = 0..30; s * 0.00001, in
// IEEE double without contraction: the operations of ReflToXYZ, lane by lane.
#ifndef TINTORA_BATCH_XYZ_KERNELS_H
#define TINTORA_BATCH_XYZ_KERNELS_H

#include <cstddef>

#include "frame/ordered_add.h"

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

}  // namespace batch
}  // namespace tintora

#endif
