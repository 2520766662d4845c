// The process-wide Spectral X constants: the candidate tolerance, a stored
// auxiliary value and the five-weight smoothing kernel.
#ifndef TINTORA_DENSITOMETRY_SPECTRALX_CONSTANTS_H
#define TINTORA_DENSITOMETRY_SPECTRALX_CONSTANTS_H

namespace tintora {

// Kernel weights at offsets -2, -1, 0, +1, +2 around a wavelength index. The
// setter keeps the kernel symmetric: both near weights and both far weights
// are always the same value.
constexpr int kSpectralXKernelWidth = 5;

struct SpectralXConstants {
    // How far a weighted reflectance sum may lie above that of the densest
    // wavelength and still count as a near-maximum point (units of the sum).
    double tolerance;
    // Stored and reported back; no computation reads it.
    double auxiliaryConstant;
    double kernel[kSpectralXKernelWidth];
};

// Values held from load until SetSpectralXConstants replaces them.
constexpr SpectralXConstants kDefaultSpectralXConstants = {2.0, 84.0, {0.1, 0.5, 1.0, 0.5, 0.1}};

// The live set. Constant-initialised from the defaults, so it holds them
// before any code of the library runs. Written only by SetSpectralXConstants.
extern SpectralXConstants spectralXConstants;

}  // namespace tintora

#endif
