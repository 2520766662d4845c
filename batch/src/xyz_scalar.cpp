/*
 * Sums one spectrum at a time; the SSE2 kernel passes it the zero or one spectra left over, and
 * the AVX2 kernel reaches it through that one.
 */
#include "xyz_kernels.h"

namespace tintora {
namespace batch {

void XyzScalar(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz) {
    for (std::size_t n = 0; n < count; ++n) {
        const double *r = spectra + n * kWavelengths;
        double x = 0.0, y = 0.0, z = 0.0;
        for (int i = 0; i < kWavelengths; ++i) {
            x = tintora::AddInOrder(x, r[i] * w.w[0][i]);
            y = tintora::AddInOrder(y, r[i] * w.w[1][i]);
            z = tintora::AddInOrder(z, r[i] * w.w[2][i]);
        }
        // Scaled once, after the sum, as in the vector kernels; scaling each term could round
        // differently.
        xyz[n * 3 + 0] = x * w.scale;
        xyz[n * 3 + 1] = y * w.scale;
        xyz[n * 3 + 2] = z * w.scale;
    }
}

}  // namespace batch
}  // namespace tintora
