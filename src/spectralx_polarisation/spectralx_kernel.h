// The smoothing kernel of the Spectral X density: a reflectance taken with
// its two neighbours on each side, weighted by the current kernel.
#ifndef TINTORA_SPECTRALX_POLARISATION_SPECTRALX_KERNEL_H
#define TINTORA_SPECTRALX_POLARISATION_SPECTRALX_KERNEL_H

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

}  // namespace tintora

#endif
