// Kernel sums of the Spectral X density.
#include "densitometry/spectralx_kernel.h"

#include "frame/domain.h"
#include "frame/libm.h"
#include "densitometry/spectralx_constants.h"

namespace tintora {
namespace {

constexpr int32_t kKernelReach = kSpectralXKernelWidth / 2;

struct KernelSums {
    double weighted;  // Sr: sum of w[k] * R[index - 2 + k], from the left
    double weights;   // Sw: sum of the w[k] that met a sample
};

// Both sums in kernel order k = 0..4, starting from the first term that has
// a sample (so a full kernel adds exactly w0*R + w1*R + ... from the left).
KernelSums SumsAt(const double *spectrum, int32_t index) {
    const SpectralXConstants constants = spectralXConstants;
    KernelSums sums = {0.0, 0.0};
    bool first = true;
    for (int32_t k = 0; k < kSpectralXKernelWidth; ++k) {
        const int32_t j = index - kKernelReach + k;
        if (j < 0 || j > kLastWavelengthIndex) continue;
        const double term = constants.kernel[k] * spectrum[j];
        if (first) {
            sums.weighted = term;
            sums.weights = constants.kernel[k];
            first = false;
        } else {
            sums.weighted = sums.weighted + term;
            sums.weights = sums.weights + constants.kernel[k];
        }
    }
    return sums;
}

}  // namespace

double SpectralXReflSumAt(const double *spectrum, int32_t index) {
    return SumsAt(spectrum, index).weighted;
}

double SpectralXDensityOfSums(double weighted, double weights) {
    // A black stretch (or a NaN) gives 0 rather than an infinite density.
    if (!(weighted > 0.0)) return 0.0;
    return -libm::Log10(weighted / (100.0 * weights));
}

double SpectralXDensityAt(const double *spectrum, int32_t index) {
    const KernelSums sums = SumsAt(spectrum, index);
    return SpectralXDensityOfSums(sums.weighted, sums.weights);
}

}  // namespace tintora
