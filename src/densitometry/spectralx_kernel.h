// The smoothing kernel of the Spectral X density: a reflectance taken with
// its two neighbours on each side, weighted by the current kernel.
#ifndef TINTORA_DENSITOMETRY_SPECTRALX_KERNEL_H
#define TINTORA_DENSITOMETRY_SPECTRALX_KERNEL_H

#include <cstdint>

namespace tintora {

// Kernel-weighted reflectance sum of a spectrum at a wavelength index 0..30,
// not divided by the weight sum (a flat 50 % spectrum gives 110 with the
// default kernel). Samples that fall outside 400..700 nm are left out.
double SpectralXReflSumAt(const double *spectrum, int32_t index);

// Smoothed density -log10(Sr / (100 Sw)) at a wavelength index 0..30, 0 when
// the weighted sum Sr is not positive. Near 700 nm the kernel reaches past
// the spectrum; those samples are left out of both Sr and the weight sum Sw,
// so that a flat spectrum keeps its density up to the last index.
double SpectralXDensityAt(const double *spectrum, int32_t index);

// The density of a weighted sum Sr and a weight sum Sw, as above.
double SpectralXDensityOfSums(double weighted, double weights);

// Sr at an index 2..28, where the whole kernel lies inside the spectrum:
// w0*R[i-2] + w1*R[i-1] + w2*R[i] + w3*R[i+1] + w4*R[i+2] from the left,
// exactly the sum SpectralXReflSumAt forms there.
inline double SpectralXFullKernelSum(const double *spectrum, int32_t index, const double *kernel) {
    const double *r = spectrum + index - 2;
    double s = kernel[0] * r[0];
    s = s + kernel[1] * r[1];
    s = s + kernel[2] * r[2];
    s = s + kernel[3] * r[3];
    s = s + kernel[4] * r[4];
    return s;
}

// Sw of the whole kernel, w0 + w1 + w2 + w3 + w4 from the left.
inline double SpectralXFullKernelWeights(const double *kernel) {
    double w = kernel[0];
    w = w + kernel[1];
    w = w + kernel[2];
    w = w + kernel[3];
    w = w + kernel[4];
    return w;
}

}  // namespace tintora

#endif
