// Weighted sums of many spectra through three rows of weights. Every kernel
// computes, for each spectrum and row, s = 0; s = s + R[i] * W[i] for
// i = 0..30; s * scale, in IEEE double without contraction: the operations of
// ReflToXYZ (scale 0.00001) and of a density row sum (scale 1e-7), lane by
// lane.
#ifndef TINTORA_BATCH_XYZ_KERNELS_H
#define TINTORA_BATCH_XYZ_KERNELS_H

#include <cstddef>

#include "frame/ordered_add.h"

namespace tintora {
namespace batch {

constexpr int kWavelengths = 31;

// Three rows of weights converted to double (exactly): the weights of one
// illuminant and observer, or density response rows; and the factor of the
// sums.
struct XyzWeights {
    double w[3][kWavelengths];
    double scale = 0.00001;
};

void XyzScalar(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz);
void XyzSse2(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz);
void XyzAvx2(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz);

}  // namespace batch
}  // namespace tintora

#endif
