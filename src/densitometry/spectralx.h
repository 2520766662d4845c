// Spectral X density (status 5): the process-wide constants, the smoothing
// kernel, and the scan of the automatic wavelength choice.
#ifndef TINTORA_DENSITOMETRY_SPECTRALX_H
#define TINTORA_DENSITOMETRY_SPECTRALX_H

#include <cstdint>

#include "frame/domain.h"
#include "tintora.h"

namespace tintora {

// The process-wide Spectral X constants: the candidate tolerance, a stored
// auxiliary value and the five-weight smoothing kernel.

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
extern SpectralXConstants g_spectralXConstants;

// The smoothing kernel of the Spectral X density: a reflectance taken with
// its two neighbours on each side, weighted by the current kernel.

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

// One pass over the search range of the automatic Spectral X choice: every
// kernel sum and smoothed density of indices s..28 taken once, for the
// maximum, the candidates, the bands and the density at the chosen index.
struct SpectralXScan {
    int32_t start;                    // s, 2 to 9
    double sum[kNumWavelengths];      // W(i) for s <= i <= 28
    double density[kNumWavelengths];  // D(sample, i) for s <= i <= 28
};

// Fills the scan of a (non-null) sample with the current constants.
void ScanSpectralX(const double *sample, SpectralXScan *scan);

// The near-maximum bands of a scan, as FindMaxDensityPoints writes them
// (points needs 15 entries), the band count into pointCount.
void MaxDensityPointsOfScan(const SpectralXScan &scan, SpectralXPoint *points, int32_t *pointCount);

// The automatic wavelength index of a (non-null) sample: its bands, the one
// that ChooseBPWavelen picks. The scan is left for the caller's densities.
int32_t ChooseSpectralXIndex(const double *sample, SpectralXScan *scan);

// D(sample, index) from the scan where it holds it, computed otherwise.
double ScannedSpectralXDensity(const double *sample, const SpectralXScan &scan, int32_t index);

// Steps of FindMaxDensityPoints, exposed for the tests of their edge cases.

// Last wavelength index the automatic choice looks at: the kernel centred on
// 680 nm still has both of its neighbours within the spectrum.
constexpr int32_t kSpectralXLastSearchIndex = 28;
// Indices s..28 with s >= 2.
constexpr int32_t kSpectralXMaxCandidates = 27;

struct SpectralXCandidate {
    double density;
    int32_t wavelengthIndex;
};

// First index of the search, 2 to 9: the end (below index 10) of a plateau
// of steps smaller than one percentage point among the short-wavelength
// samples, so that the search starts past a flat blue end; 2 when the
// spectrum falls at its first samples or no plateau end is found.
int32_t SpectralXStartIndex(const double *spectrum);

// Gathers candidates (increasing, distinct indices) into bands written to
// points, and returns the number of bands. A run of consecutive indices
// becomes one entry holding the densest of its members but the last (the
// first of equal densities); the entry starts with the run's first index and
// density 0, so it names a real index even when no compared member is
// positive. The entry after the last band gets density 0; its index is kept.
// Needs one entry more than the bands it writes: at most 14 bands arise from
// 27 candidates, so 15 entries always suffice.
int32_t GatherSpectralXBands(const SpectralXCandidate *candidates, int32_t count,
                             SpectralXPoint *points);

}  // namespace tintora

#endif
